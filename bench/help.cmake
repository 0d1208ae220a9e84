# The help viewer: start-up to the first page shown (under a display), the
# full-text search over generated pages, and the memory of the viewer with
# its helper processes. Run under xvfb-run.
if(TARGET velmora_help)
  add_executable(help_bench help_bench.cpp)
  target_link_libraries(help_bench PRIVATE velmora_help)
  if(TARGET VelmoraWebView)
    add_dependencies(help_bench VelmoraWebView help_pages)
  endif()
endif()
