// The fuzz input as a file: the readers under test take file names.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace fuzz {

// A file of this process in /dev/shm (or /tmp), rewritten for every input.
class InputFile {
 public:
  explicit InputFile(const char* tag) {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    path_ = std::string(base) + "/velmora-fuzz-" + tag + "-" + std::to_string(getpid());
  }
  ~InputFile() { unlink(path_.c_str()); }
  const std::string& path() const { return path_; }
  std::string sibling(const char* suffix) const { return path_ + suffix; }

  void write(const uint8_t* data, size_t size) const {
    FILE* f = std::fopen(path_.c_str(), "wb");
    if (!f) std::abort();
    if (size && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
  }

 private:
  std::string path_;
};

inline std::string readAll(const std::string& path) {
  std::string out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  std::fclose(f);
  return out;
}

}  // namespace fuzz
