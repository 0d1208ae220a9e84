# The code viewer on a large generated program through the real Scintilla
# gadget; prints its figures. Run under a display (xvfb-run).
if(TARGET velmora_viewer)
  add_executable(viewer_bench viewer_bench.cpp)
  target_link_libraries(viewer_bench PRIVATE velmora_viewer)
endif()
