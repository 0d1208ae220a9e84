// A temporary directory for one test, removed with everything in it.
#pragma once

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testutil {

class TempDir {
 public:
  explicit TempDir(const std::string& base = "/tmp") {
    std::string tmpl = base + "/velmora-test-XXXXXX";
    path_ = mkdtemp(tmpl.data()) ? tmpl + "/" : "";
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir() {
    if (!path_.empty())
      nftw(
          path_.c_str(), [](const char* p, const struct stat*, int, FTW*) { return ::remove(p); }, 16,
          FTW_DEPTH | FTW_PHYS);
  }
  bool ok() const { return !path_.empty(); }
  // The directory, ending in "/".
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + name; }

 private:
  std::string path_;
};

inline std::string readBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::string& name, const std::string& bytes) {
  std::ofstream(name, std::ios::binary) << bytes;
}

// Files that no reader may take: a FIFO without a writer (reading it would
// block for ever), a device without end, a directory, and a regular file
// one byte larger than `bound` (sparse: it costs no disk). Made in `dir`
// under names starting with `stem`.
struct SpecialFile {
  const char* What;
  std::string Path;
  bool TooLarge = false;  // refused for its size; the others for what they are
};
inline std::vector<SpecialFile> SpecialFiles(const TempDir& dir, const std::string& stem, long long bound) {
  const std::string fifo = dir / (stem + ".fifo"), directory = dir / (stem + ".dir"), big = dir / (stem + ".big");
  mkfifo(fifo.c_str(), 0600);
  mkdir(directory.c_str(), 0700);
  { std::ofstream(big, std::ios::binary) << "x"; }
  if (truncate(big.c_str(), static_cast<off_t>(bound + 1)) != 0) std::abort();
  return {{"a FIFO", fifo}, {"/dev/zero", "/dev/zero"}, {"a directory", directory}, {"an oversized file", big, true}};
}

}  // namespace testutil
