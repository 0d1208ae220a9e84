# A window that holds every gadget kind, for looking at the runtime layer.
if(TARGET velmora_platform_gui)
  add_executable(all_gadgets_demo ${CMAKE_CURRENT_SOURCE_DIR}/all_gadgets_demo.cpp)
  target_link_libraries(all_gadgets_demo PRIVATE velmora_platform_gui)
endif()
