# Designing with the mouse: moving and resizing gadgets, anchors, drag and
# drop, the Gadget Selector. Its arithmetic and rules need no toolkit and
# build in every configuration (the unit tests link them); the live part
# builds on the design forms and the property panel.
add_library(velmora_mouse_logic STATIC mouse_logic.cpp)
target_link_libraries(velmora_mouse_logic PUBLIC velmora_design_records velmora_model)
if(NOT VELMORA_HEADLESS_ONLY)
  add_library(velmora_mouse STATIC
    mouse_editing.cpp
    anchors.cpp
    drag_drop.cpp
    gadget_selector.cpp
    mouse_install.cpp
  )
  target_link_libraries(velmora_mouse PUBLIC
    velmora_mouse_logic velmora_panel velmora_design velmora_shell velmora_model velmora_platform_gui PkgConfig::GTK2)
endif()
