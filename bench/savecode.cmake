# Save Code's update including the event loop on large code files.
if(TARGET velmora_codegen)
  add_executable(savecode_bench savecode_bench.cpp)
  target_link_libraries(savecode_bench PRIVATE velmora_codegen)
endif()
