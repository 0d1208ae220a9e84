# The live design forms: windows, gadgets and bars built from the records,
# Refresh All, and the editing commands that keep records and design in step.
add_library(velmora_design STATIC
  design_objects.cpp
  design_refresh.cpp
  design_bars.cpp
  design_commands.cpp
)
target_link_libraries(velmora_design PUBLIC
  velmora_design_records velmora_mouse_logic velmora_model velmora_codegen velmora_platform_gui PkgConfig::GTK2)
