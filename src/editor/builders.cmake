# The menu, toolbar and status-bar builders. Their row models and Apply
# need no toolkit (velmora_builder_rows, tested headless); the windows over
# them are velmora_builders.
add_library(velmora_builder_rows STATIC
  builder_rows.cpp
  menu_builder_rows.cpp
  toolbar_builder_rows.cpp
  statusbar_builder_rows.cpp
)
target_link_libraries(velmora_builder_rows PUBLIC velmora_model)
if(NOT VELMORA_HEADLESS_ONLY)
  add_library(velmora_builders STATIC
    builder_window.cpp
    menu_builder.cpp
    toolbar_builder.cpp
    statusbar_builder.cpp
    builders_install.cpp
  )
  target_link_libraries(velmora_builders PUBLIC
    velmora_builder_rows velmora_panel velmora_design velmora_model velmora_platform_gui PkgConfig::GTK2)
endif()
