# The GUI half of the runtime layer: windows, gadgets, events, bars,
# requesters, drag and drop, images, drawing and Scintilla over GTK+ 2.
add_library(velmora_platform_gui STATIC
  bars.cpp
  desktop.cpp
  dnd.cpp
  drawing.cpp
  events.cpp
  gadget_kinds.cpp
  gadget_lists.cpp
  gadget_web_gl.cpp
  gadgets.cpp
  images.cpp
  requesters.cpp
  scintilla.cpp
  windows.cpp
  xerrors.cpp
)
target_link_libraries(velmora_platform_gui PUBLIC
  velmora_platform_core velmora_platform_fonts PkgConfig::GTK2 scintilla
  OpenGL::GL X11::X11 ${CMAKE_DL_LIBS})
if(TARGET OpenGL::GLX)
  target_link_libraries(velmora_platform_gui PUBLIC OpenGL::GLX)
endif()
