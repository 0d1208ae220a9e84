# The designer's start-up under a display; prints its figures.
if(TARGET velmora_shell)
  add_executable(shell_startup_bench shell_startup_bench.cpp)
  target_link_libraries(shell_startup_bench PRIVATE velmora_shell)
endif()
