# The GUI shell: start-up, main loop, tool windows, main menu, language
# chooser, Settings window, project commands; and the designer program.
add_library(velmora_shell STATIC
  designer.cpp
  toolwindows.cpp
  language_gui.cpp
  project_commands.cpp
  settings_window.cpp
)
target_link_libraries(velmora_shell PUBLIC velmora_model velmora_codegen_gui velmora_platform_gui)

add_executable(Velmora main.cpp)
target_link_libraries(Velmora PRIVATE velmora_shell)
