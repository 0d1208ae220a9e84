# The object tree and property panel with many records; prints its figures.
if(TARGET velmora_panel)
  add_executable(panel_bench panel_bench.cpp)
  target_link_libraries(panel_bench PRIVATE velmora_panel)
endif()
