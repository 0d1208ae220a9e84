# Code generation of large projects; prints its figures.
if(TARGET velmora_codegen)
  add_executable(codegen_bench codegen_bench.cpp)
  target_link_libraries(codegen_bench PRIVATE velmora_codegen)
endif()
