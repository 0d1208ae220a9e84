# The property panel (window 5) and the object tree (window 6's tree): they
# show the selected record, write edits back into the records and onto the
# live design, and list every record as a row.
add_library(velmora_panel STATIC
  panel_rules.cpp
  tree_rows.cpp
  object_tree.cpp
  property_panel.cpp
  panel_clicks.cpp
  panel_install.cpp
)
target_link_libraries(velmora_panel PUBLIC
  velmora_design velmora_shell velmora_model velmora_codegen velmora_platform_gui PkgConfig::GTK2)
