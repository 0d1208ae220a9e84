# Loading and saving large projects; prints its figures.
if(TARGET velmora_model)
  add_executable(model_bench model_bench.cpp)
  target_link_libraries(model_bench PRIVATE velmora_model)
endif()
