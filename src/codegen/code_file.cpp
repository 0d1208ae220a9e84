#include "codegen/code_file.h"

#include "codegen/code_lines.h"
#include "platform/files.h"

bool WriteCodeFile(const std::string& file, const CodeList& lines, int64_t* dropped) {
  int64_t lost = 0;
  std::string bytes;
  for (const std::string& line : lines) {
    bytes += ToFileText(line, &lost);
    bytes += '\n';
  }
  if (dropped) *dropped = lost;
  // Written beside the file and renamed over it: a full disk or a file-size
  // limit leaves the old file, never a cut one.
  return pb::WriteFileAtomically(file, bytes);
}
