#include "codegen/code_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/text.h"

namespace {

std::string directoryOf(const std::string& path) {
  std::string dir = pb::GetPathPart(path);
  return dir.empty() ? "./" : dir;
}

// Writing through a symbolic link replaces the file it points to, so the
// link stays.
std::string resolved(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string out = real;
  std::free(real);
  return out;
}

mode_t modeFor(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

bool writeAll(int fd, const std::string& bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// A complete file under a fresh name; removed again unless renamed away.
class ScratchFile {
 public:
  ScratchFile(const std::string& directory, const std::string& base) {
    std::string pattern = directory + "." + (base.size() > 200 ? std::string("velmora") : base) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return;
    fd_ = fd;
    path_ = name.data();
  }
  ~ScratchFile() {
    closeFd();
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  bool fill(const std::string& bytes, mode_t mode) {
    if (fd_ < 0) return false;
    bool ok = writeAll(fd_, bytes) && ::fchmod(fd_, mode) == 0 && ::fsync(fd_) == 0;
    return closeFd() && ok;
  }
  bool renameTo(const std::string& path) {
    if (path_.empty() || ::rename(path_.c_str(), path.c_str()) != 0) return false;
    path_.clear();
    return true;
  }

 private:
  bool closeFd() {
    if (fd_ < 0) return true;
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0;
  }
  int fd_ = -1;
  std::string path_;
};

void syncDirectory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ReplaceCodeFile(const CodeFileReplacement& w) {
  if (w.Target.empty() || w.Target.back() == '/') return false;
  const std::string target = resolved(w.Target);
  std::string directory = w.ScratchDirectory.empty() ? directoryOf(target) : w.ScratchDirectory;
  if (directory.back() != '/') directory += '/';
  const std::string base = pb::GetFilePart(target);
  const mode_t mode = modeFor(target);

  ScratchFile fresh(directory, base);
  if (!fresh.fill(w.Bytes, mode)) return false;
  std::unique_ptr<ScratchFile> old;
  if (!w.BackupPath.empty()) {
    old = std::make_unique<ScratchFile>(directory, base);
    if (!old->fill(w.BackupBytes, mode)) return false;
  }
  if (!fresh.renameTo(target)) return false;
  if (old && !old->renameTo(w.BackupPath)) {
    // The old content is still complete in its scratch file: put it back,
    // so the failure leaves the code file as it was.
    old->renameTo(target);
    return false;
  }
  syncDirectory(directoryOf(target));
  return true;
}

std::string BackupPathOf(const std::string& codeFile, const std::string& extension) {
  return pb::GetPathPart(codeFile) + pb::GetFilePart(codeFile, 1) + extension;
}
