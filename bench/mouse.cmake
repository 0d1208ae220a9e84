# Designing with the mouse on a crowded form; prints its figures. Needs a
# display and xdotool (run it under xvfb-run).
if(TARGET velmora_mouse)
  add_executable(mouse_bench mouse_bench.cpp)
  target_link_libraries(mouse_bench PRIVATE velmora_mouse)
endif()
