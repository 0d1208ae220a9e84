#include "codegen/code_file_io.h"

#include <memory>

#include "platform/files.h"
#include "platform/text.h"

namespace {

std::string directoryOf(const std::string& path) {
  std::string dir = pb::GetPathPart(path);
  return dir.empty() ? "./" : dir;
}

}  // namespace

bool ReplaceCodeFile(const CodeFileReplacement& w) {
  if (w.Target.empty() || w.Target.back() == '/') return false;
  const std::string target = pb::ResolvedWriteTarget(w.Target);
  std::string directory = w.ScratchDirectory.empty() ? directoryOf(target) : w.ScratchDirectory;
  if (directory.back() != '/') directory += '/';
  const std::string base = pb::GetFilePart(target);
  // A write-protected code file stays as it is, whoever runs the program.
  if (!pb::PermissionsAllowWriting(target)) return false;
  const unsigned mode = pb::ReplacementMode(target);
  pb::RemoveScratchLeftovers(directory, base);

  pb::ScratchFile fresh(directory, base);
  if (!fresh.Fill(w.Bytes, mode)) return false;
  std::unique_ptr<pb::ScratchFile> old;
  if (!w.BackupPath.empty()) {
    old = std::make_unique<pb::ScratchFile>(directory, base);
    if (!old->Fill(w.BackupBytes, mode)) return false;
  }
  if (!fresh.RenameTo(target)) return false;
  if (old && !old->RenameTo(w.BackupPath)) {
    // The old content is still complete in its scratch file: put it back,
    // so the failure leaves the code file as it was.
    old->RenameTo(target);
    return false;
  }
  pb::SyncDirectory(directoryOf(target));
  return true;
}

bool CodeFileWritable(const std::string& codeFile) {
  return pb::PermissionsAllowWriting(pb::ResolvedWriteTarget(codeFile));
}

std::string BackupPathOf(const std::string& codeFile, const std::string& extension) {
  return pb::GetPathPart(codeFile) + pb::GetFilePart(codeFile, 1) + extension;
}
