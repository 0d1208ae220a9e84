// Files built into the program: bytes that a CMake step copied from the
// resource tree into arrays at build time.
#pragma once

#include <cstddef>
#include <string_view>

namespace resources {

struct EmbeddedFile {
  const char* name;  // file name without directory, e.g. "button.png"
  const unsigned char* data;
  std::size_t size;
};

// The gadget-kind icons (PNG). Unknown names give an empty file.
EmbeddedFile KindIcon(std::string_view name);
// The designer's own icons (PNG): "program.png" (48 x 48), the main
// toolbar's "tb_*.png" (22 x 22) and the main menu's "mn_*.png" (16 x 16).
EmbeddedFile ShellIcon(std::string_view name);
// The help viewer's icons (PNG, 16 x 16): "lifebuoy.png", "book_closed.png",
// "book_open.png", "page.png".
EmbeddedFile HelpIcon(std::string_view name);

}  // namespace resources
