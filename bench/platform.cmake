# Gadget building and idle waiting of the GUI runtime layer; prints its
# figures. Run under a display (xvfb-run).
if(TARGET velmora_platform_gui)
  add_executable(platform_bench platform_bench.cpp)
  target_link_libraries(platform_bench PRIVATE velmora_platform_gui)
endif()
