# Refresh All of large design forms; prints its figures. Needs a display
# (run it under xvfb-run).
if(TARGET velmora_design)
  add_executable(design_bench design_bench.cpp)
  target_link_libraries(design_bench PRIVATE velmora_design)
endif()
