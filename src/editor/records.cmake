# The form editor's record operations: no toolkit, so they build and test
# without a display (the unit tests link them).
add_library(velmora_design_records STATIC records.cpp)
target_link_libraries(velmora_design_records PUBLIC velmora_model)
