#include "codegen/code_viewer_files.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/text.h"

namespace {

// A new, empty file of the viewer's in the temporary directory, with the
// ".pb" extension that the generator reads; empty on failure.
std::string PrivateCopyPath() {
  std::error_code error;
  std::filesystem::path dir = std::filesystem::temp_directory_path(error);
  if (error) dir = "/tmp";
  std::string name = (dir / "Velview-XXXXXX.pb").string();
  const int fd = ::mkstemps(name.data(), 3);
  if (fd < 0) return std::string();
  ::close(fd);
  return name;
}

// The first line, then "\n" + each line: no lines give one empty line.
template <class Convert>
std::string ViewerText(const std::vector<std::string>& lines, Convert convert) {
  std::string text(kViewerFirstLine);
  text += '\n';
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += convert(lines[i]);
  }
  return text;
}

}  // namespace

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

ViewerFileCheck CheckViewerFile(const std::string& path) {
  CodeLines lines;
  if (!ReadCodeFile(path, lines)) return ViewerFileCheck::Unreadable;
  return FindLine(lines, 0, markers::FirstBlockStart) == npos ? ViewerFileCheck::Incompatible
                                                              : ViewerFileCheck::Viewable;
}

std::string ViewerTextFromFile(const CodeLines& fileLines, bool utf8) {
  if (utf8) return ViewerText(fileLines, [](const std::string& line) -> const std::string& { return line; });
  return ViewerText(fileLines, pb::Latin1ToUtf8);
}

std::string ViewerTextFromCode(const CodeList& generated) {
  // The viewer shows the event loop right after the second block's end
  // marker: the empty line a code file has there is left out.
  CodeList shown;
  shown.reserve(generated.size());
  for (std::size_t i = 0; i < generated.size(); ++i) {
    shown.push_back(generated[i]);
    if (generated[i] == markers::SecondBlockEnd && i + 1 < generated.size() && generated[i + 1].empty()) ++i;
  }
  return ViewerText(shown, [](const std::string& line) -> const std::string& { return line; });
}

std::string MakeViewerCopy(const std::string& chosen, const std::string& projectDirectory) {
  // An empty project directory is the working directory; the copy's name
  // is made absolute so that deleting it later reaches the same file.
  std::string copy =
      (projectDirectory.empty() ? pb::GetCurrentDirectory() : projectDirectory) + std::string(kViewerCopyName);
  if (IsSameFile(copy, chosen)) {
    copy = PrivateCopyPath();
    if (copy.empty()) return copy;
  } else {
    // A link named like the copy is removed, never written through.
    pb::DeleteFile(copy);
  }
  if (!pb::CopyFile(chosen, copy)) {
    pb::DeleteFile(copy);
    return std::string();
  }
  return copy;
}
