#include "codegen/code_file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

namespace {

std::string directoryOf(const std::string& path) {
  std::string dir = pb::GetPathPart(path);
  return dir.empty() ? "./" : dir;
}

// A scratch file filled with `bytes`, owned like the file it replaces
// (the super-user saving a user's code file leaves it the user's); a
// change of owner that is not allowed is left out.
bool fillOwnedLike(pb::ScratchFile& file, const std::string& bytes, unsigned mode, const struct stat* owner) {
  return file.FillWith(
      [&](int fd) {
        std::size_t done = 0;
        while (done < bytes.size()) {
          const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
          if (n < 0 && errno == EINTR) continue;
          if (n <= 0) return false;
          done += static_cast<std::size_t>(n);
        }
        if (owner && ::fchown(fd, owner->st_uid, owner->st_gid) != 0 &&
            ::fchown(fd, static_cast<uid_t>(-1), owner->st_gid) != 0) {
          // Neither owner nor group is ours to give: the file stays the saver's.
        }
        return true;
      },
      mode);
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
  struct stat st;
  const struct stat* owner = ::stat(target.c_str(), &st) == 0 ? &st : nullptr;
  pb::RemoveScratchLeftovers(directory, base);

  pb::ScratchFile fresh(directory, base);
  if (!fillOwnedLike(fresh, w.Bytes, mode, owner)) return false;
  // Each backup holds the file as it was; the first of them is the one that
  // goes back should a rename fail.
  std::vector<std::unique_ptr<pb::ScratchFile>> old;
  std::vector<std::string> backups;
  if (!w.BackupPath.empty()) backups.push_back(w.BackupPath);
  backups.insert(backups.end(), w.MoreBackups.begin(), w.MoreBackups.end());
  for (std::size_t i = 0; i < backups.size(); ++i) {
    old.push_back(std::make_unique<pb::ScratchFile>(directory, base));
    if (!fillOwnedLike(*old.back(), w.BackupBytes, mode, owner)) return false;
  }
  if (!fresh.RenameTo(target)) return false;
  for (std::size_t i = 0; i < old.size(); ++i)
    if (!old[i]->RenameTo(backups[i])) {
      // The old content is still complete in a scratch file: put it back,
      // so the failure leaves the code file as it was.
      old.back()->RenameTo(target);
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
