// Numbered files and directories, and file-system commands.
//
// Text formats: PB_UTF8 (the default) and PB_Ascii, the 8-bit format in
// which each character 0-255 is one byte. Characters above 255 cannot be
// written in it; they are left out and counted, so a writer can tell the
// user what was lost.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pb {

enum { PB_UTF8 = 2, PB_Ascii = 24 };
enum { PB_File_Append = 8 };

// --- checked reading ---------------------------------------------------------
// Every file the programs read whole goes through ReadWholeFile (and a copy
// through CopyFile), which checks it first: only a regular file is read (a
// FIFO, a device such as /dev/zero or a directory is refused before a byte
// is taken, and opening never blocks), and only up to the bound that its
// reader names for its kind, beyond which it is refused whole. The bounds
// live beside their readers.

// Why a checked read took nothing.
enum class ReadRefusal {
  NoRefusal,   // read
  Unreadable,  // missing, or not open to this user
  NotRegular,  // a directory, a FIFO, a device or a socket
  TooLarge,    // more bytes than the reader's bound
  Failed,      // an error while reading
};
struct FileRead {
  ReadRefusal Refusal = ReadRefusal::Unreadable;
  int64_t Limit = 0;  // the bound it was read with
  explicit operator bool() const { return Refusal == ReadRefusal::NoRefusal; }
};
// For readers whose kind has no bound of its own: the file must still be a
// regular file.
constexpr int64_t kAnyFileSize = INT64_MAX;

// Reads a file's bytes: a regular file of at most `limit` bytes. On any
// refusal `bytes` is empty.
FileRead ReadWholeFile(const std::string& name, std::string& bytes, int64_t limit = kAnyFileSize);

// Returns the number (or the chosen number for PB_Any), 0 on failure.
int64_t CreateFile(int64_t number, const std::string& name);
int64_t OpenFile(int64_t number, const std::string& name, int flags = 0);
int64_t ReadFile(int64_t number, const std::string& name);
void CloseFile(int64_t number);
bool IsFile(int64_t number);
// Nonzero at the end of the file, and for an unknown number, so that a read
// loop over a file that failed to open ends.
int64_t Eof(int64_t number);
int64_t Loc(int64_t number);
int64_t Lof(int64_t number);
void FileSeek(int64_t number, int64_t position);
void TruncateFile(int64_t number);
int64_t ReadData(int64_t number, void* buffer, int64_t length);
int64_t WriteData(int64_t number, const void* buffer, int64_t length);

// The next line without its end (LF, CR or CR LF).
std::string ReadString(int64_t number, int format = PB_UTF8);
// Writes the text and a LF. Returns nonzero on success.
int64_t WriteStringN(int64_t number, const std::string& text, int format = PB_UTF8);
int64_t WriteString(int64_t number, const std::string& text, int format = PB_UTF8);
// Characters that PB_Ascii writes to this file have left out so far.
int64_t FileDroppedCharacters(int64_t number);

// -1 missing, -2 directory.
int64_t FileSize(const std::string& name);
// The source is checked as ReadWholeFile checks it, against `limit`; `read`
// tells why a refused source was not copied. The copy replaces the
// destination in one step.
int64_t CopyFile(const std::string& source, const std::string& destination, int64_t limit = kAnyFileSize,
                 FileRead* read = nullptr);
int64_t DeleteFile(const std::string& name);
int64_t RenameFile(const std::string& from, const std::string& to);
int64_t CreateDirectory(const std::string& name);

enum { PB_DirectoryEntry_File = 1, PB_DirectoryEntry_Directory = 2 };
// Pattern with * and ?; empty or "*.*" means every entry. "." and ".." are
// not listed.
int64_t ExamineDirectory(int64_t number, const std::string& directory, const std::string& pattern);
int64_t NextDirectoryEntry(int64_t number);
std::string DirectoryEntryName(int64_t number);
int64_t DirectoryEntryType(int64_t number);
void FinishDirectory(int64_t number);

// Ends with "/".
std::string GetCurrentDirectory();
int64_t SetCurrentDirectory(const std::string& directory);
// Full path of the running program.
std::string ProgramFilename();

// A write beyond the process's file-size limit (ulimit -f) kills the
// program with SIGXFSZ unless the signal is ignored; ignored, the write
// fails with EFBIG and is reported like a full disk: the old file stays.
// Called first thing by every program that writes files.
void IgnoreFileSizeSignal();

// --- whole-file writing --------------------------------------------------------
// Whether WriteFileAtomically could write `name`: not a directory, not a
// write-protected file (judged as PermissionsAllowWriting does, so also
// not when the super-user runs the program), and its directory takes new
// files.
bool CanWriteFile(const std::string& name);
// Writes bytes to a new file beside `name` and renames it over `name`, so a
// crash, a full disk or a file-size limit never leaves a truncated file.
// Scratch files that an earlier write of `name` left when it was killed are
// removed first. False on any failure (a write-protected file included, as
// CanWriteFile says), in which case `name` is as it was.
bool WriteFileAtomically(const std::string& name, const std::string& bytes);

// The pieces of such a write, for callers that replace more than one file
// together (a code file and its backup).
//
// A file written completely under a fresh hidden name in `directory` (which
// ends with "/"), named after `base`; removed again unless renamed away.
class ScratchFile {
 public:
  ScratchFile(const std::string& directory, const std::string& base);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // Writes through `write` (given the open descriptor), sets `mode`, and
  // flushes to disk; false on any failure.
  bool FillWith(const std::function<bool(int fd)>& write, unsigned mode);
  bool Fill(const std::string& bytes, unsigned mode);
  bool RenameTo(const std::string& path);

 private:
  bool closeFd();
  int fd_ = -1;
  std::string path_;
};
// The file a write to `name` replaces: a symbolic link is followed, so that
// replacing the file keeps the link.
std::string ResolvedWriteTarget(const std::string& name);
// The mode a replacement of `target` takes: its own, or that of a new file.
unsigned ReplacementMode(const std::string& target);
// Removes the scratch files named after `base` in `directory` that a write
// killed before its rename left behind.
void RemoveScratchLeftovers(const std::string& directory, const std::string& base);
// Whether the permission bits of `name` let this process write it, judged
// as for an ordinary user: a read-only file counts as not writable even
// where the super-user could write it. A missing file counts as writable.
bool PermissionsAllowWriting(const std::string& name);
// Makes the renames in `directory` durable; a failure is ignored.
void SyncDirectory(const std::string& directory);

}  // namespace pb
