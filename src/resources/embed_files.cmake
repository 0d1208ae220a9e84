# Script mode: writes a C++ source that holds files as byte arrays.
#   cmake -DOUTPUT=<file.cpp> -DFUNCTION=<name> -DFILES=<a|b|c> -P embed_files.cmake
# The source defines `resources::EmbeddedFile FUNCTION(std::string_view name)`
# that finds a file by its name without directory. Plain CMake, so no other
# tool is needed at build time.
string(REPLACE "|" ";" files "${FILES}")
set(arrays "")
set(table "")
set(i 0)
foreach(f IN LISTS files)
  get_filename_component(name "${f}" NAME)
  file(READ "${f}" hex HEX)
  string(LENGTH "${hex}" hexlen)
  math(EXPR size "${hexlen} / 2")
  if(size EQUAL 0)
    set(bytes "0")
  else()
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    # 16 bytes a line keeps the generated file readable in a debugger.
    string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  endif()
  string(APPEND arrays "const unsigned char file${i}[] = {\n    ${bytes}\n};\n")
  string(APPEND table "    {\"${name}\", file${i}, ${size}},\n")
  math(EXPR i "${i} + 1")
endforeach()
file(WRITE "${OUTPUT}.tmp"
"// Generated from the resource tree by embed_files.cmake; do not edit.
#include \"resources/embedded.h\"

namespace resources {
namespace {
${arrays}
const EmbeddedFile files[] = {
${table}};
}  // namespace

EmbeddedFile ${FUNCTION}(std::string_view name) {
  for (const EmbeddedFile& f : files)
    if (name == f.name) return f;
  return {\"\", nullptr, 0};
}

}  // namespace resources
")
# Only touch the output when it changed, so dependants do not rebuild.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUTPUT}.tmp" "${OUTPUT}")
file(REMOVE "${OUTPUT}.tmp")
