# Apply of the bar builders on a large menu and toolbar; prints its figures.
# Needs a display (run it under xvfb-run).
if(TARGET velmora_builders)
  add_executable(builders_bench builders_bench.cpp)
  target_link_libraries(builders_bench PRIVATE velmora_builders)
endif()
