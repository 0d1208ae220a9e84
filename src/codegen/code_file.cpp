#include "codegen/code_file.h"

#include "platform/files.h"
#include "platform/objects.h"

bool WriteCodeFile(const std::string& file, const CodeList& lines, int64_t* dropped) {
  const int64_t f = pb::CreateFile(pb::PB_Any, file);
  if (f == 0) return false;
  bool ok = true;
  for (const std::string& line : lines) {
    if (pb::WriteStringN(f, line, pb::PB_Ascii) == 0) {
      ok = false;
      break;
    }
  }
  if (dropped) *dropped = pb::FileDroppedCharacters(f);
  pb::CloseFile(f);
  return ok;
}
