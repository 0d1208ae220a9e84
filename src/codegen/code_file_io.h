// Writing a code file so that no failure loses the user's code.
//
// The new content is written completely into a uniquely named scratch file
// beside the code file and only then renamed over it; the backups of the old
// content are made the same way. The new file and its backups get the code
// file's mode, owner and group. A failure at any step leaves the code file
// and its backups as they were.
#pragma once

#include <string>
#include <vector>

struct CodeFileReplacement {
  std::string Target;  // the code file
  std::string Bytes;   // its new content
  // Directory of the scratch files; empty: the target's own directory. A
  // directory on another file system makes the final rename fail, which is
  // reported and leaves everything as it was.
  std::string ScratchDirectory;
  std::string BackupPath;                // empty: no backup
  std::vector<std::string> MoreBackups;  // further backups of the same bytes
  std::string BackupBytes;               // what the backups hold: the file as it was
};

// False when any step failed; then the target and the backup are unchanged.
bool ReplaceCodeFile(const CodeFileReplacement& write);

// Whether a code file may be replaced: false for a write-protected file
// (also when the super-user runs the program). A missing file may.
bool CodeFileWritable(const std::string& codeFile);

// "<directory><name without extension><extension>" beside a code file, for
// the ".old" and ".org" backups.
std::string BackupPathOf(const std::string& codeFile, const std::string& extension);
