#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/objects.h"
#include "platform/text.h"

namespace pb {
namespace {

// --- low-level helpers -------------------------------------------------------

// A file descriptor that closes itself.
class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  Fd(Fd&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closes now and tells whether the close succeeded (NFS reports late
  // write errors here).
  bool close() {
    int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

int openFile(const std::string& name, int flags) {
  int fd;
  do fd = ::open(name.c_str(), flags | O_CLOEXEC, 0666);
  while (fd < 0 && errno == EINTR);
  return fd;
}

// What a regular file of at most `limit` bytes would be refused for, from
// its status.
ReadRefusal refusalOf(const struct stat& st, int64_t limit) {
  if (!S_ISREG(st.st_mode)) return ReadRefusal::NotRegular;
  if (st.st_size > limit) return ReadRefusal::TooLarge;
  return ReadRefusal::NoRefusal;
}

// Opens `name` for reading when it is a regular file of at most `limit`
// bytes. The path is looked at before it is opened (opening some devices
// does something by itself) and the opened file again (the path may have
// been swapped in between); opening without blocking means a FIFO put
// there meanwhile cannot hold the program up either.
Fd openChecked(const std::string& name, int64_t limit, FileRead& result) {
  result = {ReadRefusal::Unreadable, limit};
  struct stat st;
  if (name.empty() || ::stat(name.c_str(), &st) != 0) return Fd();
  if ((result.Refusal = refusalOf(st, limit)) != ReadRefusal::NoRefusal) return Fd();
  Fd fd(openFile(name, O_RDONLY | O_NONBLOCK | O_NOCTTY));
  if (!fd.ok()) {
    result.Refusal = ReadRefusal::Unreadable;
    return Fd();
  }
  if (::fstat(fd.get(), &st) != 0) {
    result.Refusal = ReadRefusal::Failed;
    return Fd();
  }
  if ((result.Refusal = refusalOf(st, limit)) != ReadRefusal::NoRefusal) return Fd();
  return fd;
}

bool writeAll(int fd, const char* data, std::size_t size, off_t at = -1) {
  while (size > 0) {
    ssize_t n = at < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
    if (at >= 0) at += n;
  }
  return true;
}

ssize_t readSome(int fd, char* buffer, std::size_t size, off_t at) {
  ssize_t n;
  do n = ::pread(fd, buffer, size, at);
  while (n < 0 && errno == EINTR);
  return n;
}

std::string directoryOf(const std::string& path) {
  std::string dir = GetPathPart(path);
  return dir.empty() ? "./" : dir;
}

// Writes a new file beside `target` through `fill` and renames it over
// `target`. The temporary file is removed on every failure.
bool replaceFile(const std::string& target, mode_t mode, const std::function<bool(int)>& fill) {
  ScratchFile fresh(directoryOf(target), GetFilePart(target));
  if (!fresh.FillWith(fill, mode) || !fresh.RenameTo(target)) return false;
  SyncDirectory(directoryOf(target));
  return true;
}

// Hands the file's bytes to `take` in pieces, at most `limit` of them: a
// file that grows past its bound while it is read (or a file of the proc
// file system, which says it is empty) is refused as TooLarge.
ReadRefusal readBounded(int fd, int64_t limit, const std::function<bool(const char*, std::size_t)>& take) {
  std::vector<char> buffer(1 << 16);
  int64_t total = 0;
  for (;;) {
    ssize_t n = ::read(fd, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ReadRefusal::Failed;
    if (n == 0) return ReadRefusal::NoRefusal;
    if (n > limit - total) return ReadRefusal::TooLarge;
    total += n;
    if (!take(buffer.data(), static_cast<std::size_t>(n))) return ReadRefusal::Failed;
  }
}

// --- numbered files ----------------------------------------------------------

// An open file with its own position. Reads go through a buffer; writes go
// straight to the file at the position, so every write reports its own
// failure and reads and writes can be mixed freely.
class OpenedFile {
 public:
  explicit OpenedFile(int fd) : fd_(fd) {}

  int64_t position() const { return pos_; }
  void seek(int64_t at) { pos_ = at < 0 ? 0 : at; }

  int64_t size() const {
    struct stat st;
    return ::fstat(fd_.get(), &st) == 0 ? static_cast<int64_t>(st.st_size) : 0;
  }

  int64_t read(char* out, int64_t length) {
    int64_t done = 0;
    while (done < length) {
      if (fill() == 0) break;
      std::size_t take = std::min<std::size_t>(static_cast<std::size_t>(length - done), available());
      std::memcpy(out + done, bufferAtPos(), take);
      done += static_cast<int64_t>(take);
      pos_ += static_cast<int64_t>(take);
    }
    return done;
  }

  int64_t write(const char* data, int64_t length) {
    if (length <= 0) return 0;
    bufLen_ = 0;  // the buffer may hold the bytes being replaced
    int64_t done = 0;
    while (done < length) {
      ssize_t n = ::pwrite(fd_.get(), data + done, static_cast<std::size_t>(length - done), pos_);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += n;
      pos_ += n;
    }
    return done;
  }

  // The bytes of the next line, without its end (LF, CR or CR LF).
  std::string readLine() {
    std::string line;
    while (fill() > 0) {
      const char* p = bufferAtPos();
      std::size_t n = available();
      std::size_t k = 0;
      while (k < n && p[k] != '\n' && p[k] != '\r') ++k;
      line.append(p, k);
      pos_ += static_cast<int64_t>(k);
      if (k == n) continue;
      const bool cr = p[k] == '\r';
      ++pos_;
      if (cr && fill() > 0 && *bufferAtPos() == '\n') ++pos_;
      break;
    }
    return line;
  }

  bool truncate() {
    bufLen_ = 0;
    return ::ftruncate(fd_.get(), pos_) == 0;
  }

  int64_t dropped = 0;

 private:
  // Makes the buffer cover the position; the number of bytes there.
  std::size_t fill() {
    if (pos_ >= bufStart_ && pos_ < bufStart_ + static_cast<int64_t>(bufLen_)) return available();
    buffer_.resize(1 << 16);
    ssize_t n = readSome(fd_.get(), buffer_.data(), buffer_.size(), pos_);
    bufStart_ = pos_;
    bufLen_ = n > 0 ? static_cast<std::size_t>(n) : 0;
    return bufLen_;
  }
  std::size_t available() const { return bufLen_ - static_cast<std::size_t>(pos_ - bufStart_); }
  const char* bufferAtPos() const { return buffer_.data() + (pos_ - bufStart_); }

  Fd fd_;
  int64_t pos_ = 0;
  std::vector<char> buffer_;
  int64_t bufStart_ = 0;
  std::size_t bufLen_ = 0;
};

NumberedObjects<OpenedFile>& files() {
  static NumberedObjects<OpenedFile> all;
  return all;
}

int64_t openNumbered(int64_t number, const std::string& name, int flags, bool append) {
  number = files().reserve(number);
  if (name.empty()) return 0;
  int fd = openFile(name, flags);
  if (fd < 0) return 0;
  struct stat st;
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    return 0;
  }
  auto file = std::make_unique<OpenedFile>(fd);
  if (append) file->seek(file->size());
  files().put(number, std::move(file));
  return number == 0 ? 1 : number;
}

// --- directories -------------------------------------------------------------

struct ExaminedDirectory {
  DIR* dir = nullptr;
  std::string path;
  std::string pattern;
  std::string name;
  int64_t type = 0;
  ~ExaminedDirectory() {
    if (dir) ::closedir(dir);
  }
};

NumberedObjects<ExaminedDirectory>& directories() {
  static NumberedObjects<ExaminedDirectory> all;
  return all;
}

// "*" any run of characters, "?" one character; everything else literal
// (file names may hold "[" and "\").
bool matches(const std::string& pattern, const std::string& name) {
  std::size_t p = 0, n = 0, starP = std::string::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
      ++p;
      ++n;
    } else if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (starP != std::string::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

int64_t entryType(const ExaminedDirectory& d, const dirent* e) {
  if (e->d_type == DT_DIR) return PB_DirectoryEntry_Directory;
  if (e->d_type != DT_LNK && e->d_type != DT_UNKNOWN) return PB_DirectoryEntry_File;
  struct stat st;  // a link counts as what it points to
  if (::stat((d.path + e->d_name).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return PB_DirectoryEntry_Directory;
  return PB_DirectoryEntry_File;
}

}  // namespace

// --- numbered files ----------------------------------------------------------

int64_t CreateFile(int64_t number, const std::string& name) {
  return openNumbered(number, name, O_RDWR | O_CREAT | O_TRUNC, false);
}

int64_t OpenFile(int64_t number, const std::string& name, int flags) {
  return openNumbered(number, name, O_RDWR | O_CREAT, (flags & PB_File_Append) != 0);
}

int64_t ReadFile(int64_t number, const std::string& name) { return openNumbered(number, name, O_RDONLY, false); }

void CloseFile(int64_t number) { files().free(number); }

bool IsFile(int64_t number) { return files().exists(number); }

int64_t Eof(int64_t number) {
  OpenedFile* f = files().find(number);
  // An unknown file has nothing more to read: a read loop on it ends.
  if (!f) return 1;
  return f->position() >= f->size() ? 1 : 0;
}

int64_t Loc(int64_t number) {
  OpenedFile* f = files().find(number);
  return f ? f->position() : 0;
}

int64_t Lof(int64_t number) {
  OpenedFile* f = files().find(number);
  return f ? f->size() : 0;
}

void FileSeek(int64_t number, int64_t position) {
  if (OpenedFile* f = files().find(number)) f->seek(position);
}

void TruncateFile(int64_t number) {
  if (OpenedFile* f = files().find(number)) f->truncate();
}

int64_t ReadData(int64_t number, void* buffer, int64_t length) {
  OpenedFile* f = files().find(number);
  if (!f || !buffer || length <= 0) return 0;
  return f->read(static_cast<char*>(buffer), length);
}

int64_t WriteData(int64_t number, const void* buffer, int64_t length) {
  OpenedFile* f = files().find(number);
  if (!f || !buffer || length <= 0) return 0;
  return f->write(static_cast<const char*>(buffer), length);
}

std::string ReadString(int64_t number, int format) {
  OpenedFile* f = files().find(number);
  if (!f) return "";
  std::string bytes = f->readLine();
  // 8-bit text: each byte is the character of its value. UTF-8 text: bytes
  // that are not UTF-8 are taken the same way, so the result is always valid.
  return format == PB_Ascii ? Latin1ToUtf8(bytes) : ValidUtf8(bytes);
}

int64_t WriteString(int64_t number, const std::string& text, int format) {
  OpenedFile* f = files().find(number);
  if (!f) return 0;
  if (format != PB_Ascii)
    return f->write(text.data(), static_cast<int64_t>(text.size())) == static_cast<int64_t>(text.size()) ? 1 : 0;
  int64_t dropped = 0;
  std::string bytes = Utf8ToLatin1(text, &dropped);
  f->dropped += dropped;
  return f->write(bytes.data(), static_cast<int64_t>(bytes.size())) == static_cast<int64_t>(bytes.size()) ? 1 : 0;
}

int64_t WriteStringN(int64_t number, const std::string& text, int format) {
  if (!files().exists(number)) return 0;
  return WriteString(number, text + "\n", format);
}

int64_t FileDroppedCharacters(int64_t number) {
  OpenedFile* f = files().find(number);
  return f ? f->dropped : 0;
}

// --- file system -------------------------------------------------------------

int64_t FileSize(const std::string& name) {
  struct stat st;
  if (name.empty() || ::stat(name.c_str(), &st) != 0) return -1;
  if (S_ISDIR(st.st_mode)) return -2;
  return static_cast<int64_t>(st.st_size);
}

int64_t CopyFile(const std::string& source, const std::string& destination, int64_t limit, FileRead* read) {
  FileRead checked;
  Fd from = openChecked(source, limit, checked);
  if (read) *read = checked;
  struct stat src;
  if (destination.empty() || !from.ok() || ::fstat(from.get(), &src) != 0) return 0;
  // Copying a file onto itself (also through a link) leaves it as it is;
  // opening the destination for writing first would empty the source.
  struct stat dst;
  if (::stat(destination.c_str(), &dst) == 0 && dst.st_dev == src.st_dev && dst.st_ino == src.st_ino) return 1;
  // The copy is made beside the destination and renamed over it, so a
  // failed copy never leaves a cut-off destination.
  ReadRefusal copied = ReadRefusal::NoRefusal;
  const bool ok = replaceFile(ResolvedWriteTarget(destination), src.st_mode & 07777, [&](int to) {
    copied =
        readBounded(from.get(), limit, [&](const char* data, std::size_t size) { return writeAll(to, data, size); });
    return copied == ReadRefusal::NoRefusal;
  });
  if (read && copied != ReadRefusal::NoRefusal) read->Refusal = copied;
  return ok ? 1 : 0;
}

int64_t DeleteFile(const std::string& name) {
  if (name.empty()) return 0;
  return ::unlink(name.c_str()) == 0 ? 1 : 0;
}

int64_t RenameFile(const std::string& from, const std::string& to) {
  if (from.empty() || to.empty()) return 0;
  if (::rename(from.c_str(), to.c_str()) == 0) return 1;
  if (errno != EXDEV) return 0;
  // Across file systems: copy, then remove the original only once the copy
  // is complete. A file that cannot be removed stays in both places.
  struct stat st;
  if (::stat(from.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
  if (!CopyFile(from, to)) return 0;
  return DeleteFile(from);
}

int64_t CreateDirectory(const std::string& name) {
  if (name.empty()) return 0;
  return ::mkdir(name.c_str(), 0777) == 0 ? 1 : 0;
}

// --- directories -------------------------------------------------------------

int64_t ExamineDirectory(int64_t number, const std::string& directory, const std::string& pattern) {
  number = directories().reserve(number);
  std::string path = directory.empty() ? "./" : directory;
  if (path.back() != '/') path += '/';
  DIR* dir = ::opendir(path.c_str());
  if (!dir) return 0;
  auto d = std::make_unique<ExaminedDirectory>();
  d->dir = dir;
  d->path = path;
  d->pattern = (pattern == "*.*") ? "" : pattern;
  directories().put(number, std::move(d));
  return number == 0 ? 1 : number;
}

int64_t NextDirectoryEntry(int64_t number) {
  ExaminedDirectory* d = directories().find(number);
  if (!d) return 0;
  d->name.clear();
  d->type = 0;
  // "." and ".." are left out: a walk that descends into every directory
  // entry would otherwise never end.
  while (const dirent* e = ::readdir(d->dir)) {
    std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    if (!d->pattern.empty() && !matches(d->pattern, name)) continue;
    d->name = name;
    d->type = entryType(*d, e);
    return 1;
  }
  return 0;
}

std::string DirectoryEntryName(int64_t number) {
  ExaminedDirectory* d = directories().find(number);
  return d ? d->name : "";
}

int64_t DirectoryEntryType(int64_t number) {
  ExaminedDirectory* d = directories().find(number);
  return d ? d->type : 0;
}

void FinishDirectory(int64_t number) { directories().free(number); }

std::string GetCurrentDirectory() {
  char* cwd = ::getcwd(nullptr, 0);
  if (!cwd) return "";
  std::string out = cwd;
  std::free(cwd);
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

int64_t SetCurrentDirectory(const std::string& directory) {
  if (directory.empty()) return 0;
  return ::chdir(directory.c_str()) == 0 ? 1 : 0;
}

std::string ProgramFilename() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (n < 0) return "";
    if (static_cast<std::size_t>(n) < buffer.size()) return std::string(buffer.data(), static_cast<std::size_t>(n));
    buffer.resize(buffer.size() * 2);
  }
}

// --- whole files -------------------------------------------------------------

FileRead ReadWholeFile(const std::string& name, std::string& bytes, int64_t limit) {
  bytes.clear();
  FileRead result;
  Fd fd = openChecked(name, limit, result);
  if (!fd.ok()) return result;
  struct stat st;
  if (::fstat(fd.get(), &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
  result.Refusal = readBounded(fd.get(), limit, [&](const char* data, std::size_t size) {
    bytes.append(data, size);
    return true;
  });
  if (!result) std::string().swap(bytes);
  return result;
}

void IgnoreFileSizeSignal() { ::signal(SIGXFSZ, SIG_IGN); }

bool CanWriteFile(const std::string& name) {
  if (name.empty() || name.back() == '/') return false;
  std::string target = ResolvedWriteTarget(name);
  if (!PermissionsAllowWriting(target)) return false;
  // The file is written beside itself and renamed, so its directory must
  // take a new file.
  std::string probe = directoryOf(target) + ".velmora-probe-XXXXXX";
  std::vector<char> buf(probe.begin(), probe.end());
  buf.push_back('\0');
  int fd = ::mkostemp(buf.data(), O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(buf.data());
  return true;
}

bool WriteFileAtomically(const std::string& name, const std::string& bytes) {
  if (name.empty() || name.back() == '/') return false;
  std::string target = ResolvedWriteTarget(name);
  if (!PermissionsAllowWriting(target)) return false;
  RemoveScratchLeftovers(directoryOf(target), GetFilePart(target));
  return replaceFile(target, ReplacementMode(target), [&](int fd) { return writeAll(fd, bytes.data(), bytes.size()); });
}

// --- scratch files -------------------------------------------------------------

namespace {

constexpr std::size_t kScratchBaseMax = 200;     // longer names are not put into scratch names
constexpr std::size_t kScratchUniqueLength = 6;  // the XXXXXX that mkostemp fills

std::string scratchBase(const std::string& base) {
  return base.size() > kScratchBaseMax ? std::string("velmora") : base;
}

}  // namespace

void RemoveScratchLeftovers(const std::string& directory, const std::string& base) {
  // Only names this writer makes: "." + base + "." + six letters or digits.
  if (base.empty() || base.size() > kScratchBaseMax) return;
  const std::string prefix = "." + base + ".";
  DIR* d = ::opendir(directory.c_str());
  if (!d) return;
  while (dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name.size() != prefix.size() + kScratchUniqueLength || name.compare(0, prefix.size(), prefix) != 0) continue;
    bool unique = true;
    for (std::size_t i = prefix.size(); i < name.size(); ++i)
      unique = unique && std::isalnum(static_cast<unsigned char>(name[i]));
    if (!unique) continue;
    const std::string path = directory + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()) ::unlink(path.c_str());
  }
  ::closedir(d);
}

bool PermissionsAllowWriting(const std::string& name) {
  struct stat st;
  if (::stat(name.c_str(), &st) != 0) return errno == ENOENT;
  if (S_ISDIR(st.st_mode) || ::access(name.c_str(), W_OK) != 0) return false;
  // The super-user passes access() whatever the mode; a file that nobody
  // may write is still the user's "read-only".
  return ::geteuid() != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

ScratchFile::ScratchFile(const std::string& directory, const std::string& base) {
  // Hidden, and named after the target where the name leaves room.
  std::string pattern = directory + "." + scratchBase(base) + ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return;
  fd_ = fd;
  path_ = name.data();
}

ScratchFile::~ScratchFile() {
  closeFd();
  if (!path_.empty()) ::unlink(path_.c_str());
}

bool ScratchFile::FillWith(const std::function<bool(int fd)>& write, unsigned mode) {
  if (fd_ < 0) return false;
  bool ok = write(fd_) && ::fchmod(fd_, static_cast<mode_t>(mode)) == 0 && ::fsync(fd_) == 0;
  return closeFd() && ok;
}

bool ScratchFile::Fill(const std::string& bytes, unsigned mode) {
  return FillWith([&](int fd) { return writeAll(fd, bytes.data(), bytes.size()); }, mode);
}

bool ScratchFile::RenameTo(const std::string& path) {
  if (path_.empty() || ::rename(path_.c_str(), path.c_str()) != 0) return false;
  path_.clear();
  return true;
}

// Closes now and tells whether the close succeeded (NFS reports late write
// errors here).
bool ScratchFile::closeFd() {
  if (fd_ < 0) return true;
  int rc = ::close(fd_);
  fd_ = -1;
  return rc == 0;
}

std::string ResolvedWriteTarget(const std::string& name) {
  struct stat st;
  if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
  char* real = ::realpath(name.c_str(), nullptr);
  if (!real) return name;
  std::string out = real;
  std::free(real);
  return out;
}

unsigned ReplacementMode(const std::string& target) {
  struct stat st;
  if (::stat(target.c_str(), &st) == 0) return st.st_mode & 07777;
  mode_t mask = ::umask(022);
  ::umask(mask);
  return 0666 & ~mask;
}

void SyncDirectory(const std::string& directory) {
  Fd dir(openFile(directory, O_RDONLY | O_DIRECTORY));
  if (dir.ok()) ::fsync(dir.get());
}

}  // namespace pb
