// Numbered files, the 8-bit text format, and file-system commands.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/objects.h"
#include "temp_dir.h"

using namespace pb;
using testutil::readBytes;
using testutil::TempDir;
using testutil::writeBytes;

namespace {
// Every test gets a fresh TempDir. TearDown closes numbers 1 to 3 so that an assertion that ends a
// test early leaves no file open for the next test. Closing a number that holds nothing does
// nothing, so closing unused numbers is harmless.
struct FilesTest : ::testing::Test {
  TempDir dir;
  void TearDown() override {
    for (int64_t n : {1, 2, 3}) CloseFile(n);
  }
};

// Reads lines until Eof, so a last line break adds no empty line after it. An empty file yields no
// lines, and "\r\n" yields a single empty line.
std::vector<std::string> readAllLines(int64_t number, int format) {
  std::vector<std::string> lines;
  while (!Eof(number)) lines.push_back(ReadString(number, format));
  return lines;
}

// Always uses directory number 0 and frees it again with FinishDirectory. A directory that cannot
// be examined gives the same empty set as an empty one. The tests expect an empty result for ".*"
// in a directory without hidden files, so "." and ".." are never reported.
std::set<std::pair<std::string, int64_t>> listing(const std::string& path, const std::string& pattern) {
  std::set<std::pair<std::string, int64_t>> out;
  if (!ExamineDirectory(0, path, pattern)) return out;
  while (NextDirectoryEntry(0)) out.insert({DirectoryEntryName(0), DirectoryEntryType(0)});
  FinishDirectory(0);
  return out;
}
}  // namespace

// In the 8-bit format, a character with a single byte becomes that byte and any other character is
// dropped and counted. "ä€A" writes two bytes and a line feed, and "😀ÿ" writes one byte and a line
// feed.
TEST_F(FilesTest, EightBitFormatConvertsPerCharacter) {
  const std::string name = dir / "code.pb";
  ASSERT_NE(CreateFile(1, name), 0);
  EXPECT_NE(WriteStringN(1, "ä€A", PB_Ascii), 0);  // € has no byte: left out
  EXPECT_NE(WriteStringN(1, "😀ÿ", PB_Ascii), 0);
  // The count adds up across writes on the same file: € from the first write and 😀 from the
  // second.
  EXPECT_EQ(FileDroppedCharacters(1), 2);
  EXPECT_NE(WriteStringN(1, "ä"), 0);  // UTF-8
  CloseFile(1);
  // Eight bytes: three for the first line, two for the second and three for the UTF-8 line.
  EXPECT_EQ(readBytes(name),
            "\xE4"
            "A\n\xFF\n\xC3\xA4\n");

  // Reading the same file back shows how each format and the default treat each of the three
  // lines.
  ASSERT_NE(ReadFile(1, name), 0);
  EXPECT_EQ(ReadString(1, PB_Ascii), "äA");  // byte E4 reads as "ä"
  EXPECT_EQ(ReadString(1), "ÿ");             // not UTF-8: taken as Latin-1
  EXPECT_EQ(ReadString(1, PB_Ascii), "Ã¤");  // UTF-8 bytes read as 8-bit
  EXPECT_NE(Eof(1), 0);
  // Reading past the end gives an empty string, not an error.
  EXPECT_EQ(ReadString(1), "");
}

// A lone CR, a lone LF or a CR LF each end one line. A CR followed by CR LF ends two lines, the
// second one empty.
TEST_F(FilesTest, ReadStringEndsLinesAtLfCrOrCrLf) {
  const std::string longLine(65535, 'x');  // puts a CR LF across the read buffer's edge
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},      {"a\r\r\nb\n\n", {"a", "", "b", ""}}, {"\r\n", {""}}, {"", {}},
      {longLine + "\r\nnext", {longLine, "next"}},
  };
  // Every case writes over the same path and reuses number 1, which is closed before the next case
  // opens it again.
  for (const Case& c : cases) {
    writeBytes(dir / "lines.txt", c.bytes);
    ASSERT_NE(ReadFile(1, dir / "lines.txt"), 0);
    EXPECT_EQ(readAllLines(1, PB_UTF8), c.lines);
    CloseFile(1);
  }
}

TEST_F(FilesTest, PositionsAppendAndTruncate) {
  const std::string name = dir / "data.bin";
  writeBytes(name, "line1\n");
  // Append mode opens with the position at the end, after the six existing bytes.
  ASSERT_NE(OpenFile(1, name, PB_File_Append), 0);
  EXPECT_EQ(Loc(1), 6);
  WriteStringN(1, "line2");
  // "line2" plus its line feed adds six bytes, making 12.
  EXPECT_EQ(Lof(1), 12);
  FileSeek(1, 0);
  EXPECT_EQ(ReadString(1), "line1");
  EXPECT_EQ(Loc(1), 6);
  // Reads and writes share one position. After "line1\n" the position is 6, so "LINE" overwrites
  // "line" of "line2\n" and leaves the position at 10, before "2\n".
  WriteData(1, "LINE", 4);  // overwrite in the middle, then read on
  EXPECT_EQ(ReadString(1), "2");
  // Cutting at 7 leaves "line1\nL". The position then equals the length, so Eof reports the end.
  FileSeek(1, 7);
  TruncateFile(1);  // cuts at the position
  EXPECT_EQ(Lof(1), 7);
  EXPECT_NE(Eof(1), 0);
  FileSeek(1, 4);
  char buf[8] = {};
  // From position 4 only three bytes remain, so asking for 8 returns 3. buf starts zeroed, so the
  // string ends after those three bytes.
  EXPECT_EQ(ReadData(1, buf, 8), 3);
  EXPECT_EQ(std::string(buf), "1\nL");
  CloseFile(1);
  EXPECT_EQ(readBytes(name), "line1\nL");

  // OpenFile makes a missing file; ReadFile neither makes nor writes one.
  EXPECT_NE(OpenFile(2, dir / "new.txt"), 0);
  // FileSize already sees the new empty file while number 2 still holds it open.
  EXPECT_EQ(FileSize(dir / "new.txt"), 0);
  EXPECT_EQ(ReadFile(3, dir / "absent.txt"), 0);
  ASSERT_NE(ReadFile(3, name), 0);
  // A file opened with ReadFile refuses writes and returns 0.
  EXPECT_EQ(WriteStringN(3, "no"), 0);
  // A failed open leaves the number without a file.
  EXPECT_EQ(ReadFile(1, dir.path()), 0);  // a directory is no file
  EXPECT_FALSE(IsFile(1));
}

TEST_F(FilesTest, NumbersFollowTheNumberedObjectRules) {
  ASSERT_NE(CreateFile(1, dir / "a"), 0);
  WriteString(1, "a");
  ASSERT_NE(CreateFile(1, dir / "b"), 0);  // frees the old file 1 first
  WriteString(1, "b");
  CloseFile(1);
  EXPECT_EQ(readBytes(dir / "a"), "a");
  EXPECT_EQ(readBytes(dir / "b"), "b");
  // After the close, number 1 is free. A create that fails on a missing directory does not take
  // the number.
  EXPECT_EQ(CreateFile(1, dir / "no/dir/c"), 0);
  EXPECT_FALSE(IsFile(1));

  // With PB_Any the result is the chosen number, not just a success flag.
  int64_t any = CreateFile(PB_Any, dir / "any");
  EXPECT_GE(any, kFirstChosenNumber);
  EXPECT_TRUE(IsFile(any));
  CloseFile(any);
  // Number 0 is a real number here and must be closed like any other.
  EXPECT_NE(CreateFile(0, dir / "zero"), 0);  // number 0 still reports success
  CloseFile(0);

  // Unknown numbers: nothing happens, 0 or empty comes back; Eof says the
  // end so that a read loop on a file that failed to open stops.
  const int64_t unknown = 4242;
  char buf[4];
  EXPECT_EQ(ReadString(unknown), "");
  EXPECT_EQ(WriteStringN(unknown, "x"), 0);
  EXPECT_EQ(ReadData(unknown, buf, 4), 0);
  EXPECT_EQ(WriteData(unknown, buf, 4), 0);
  EXPECT_EQ(Loc(unknown), 0);
  EXPECT_EQ(Lof(unknown), 0);
  EXPECT_NE(Eof(unknown), 0);
  EXPECT_EQ(FileDroppedCharacters(unknown), 0);
  FileSeek(unknown, 3);
  TruncateFile(unknown);
  CloseFile(unknown);
  EXPECT_EQ(NextDirectoryEntry(unknown), 0);
  EXPECT_EQ(DirectoryEntryName(unknown), "");
  EXPECT_EQ(DirectoryEntryType(unknown), 0);
  FinishDirectory(unknown);
}

TEST_F(FilesTest, CopyDeleteRenameAndSizes) {
  const std::string a = dir / "a.txt";
  writeBytes(a, "content");
  mkdir((dir / "sub").c_str(), 0777);
  // FileSize gives the byte count, -2 for a directory and -1 for a missing path.
  EXPECT_EQ(FileSize(a), 7);
  EXPECT_EQ(FileSize(dir / "sub"), -2);
  EXPECT_EQ(FileSize(dir / "missing"), -1);

  // Onto itself, directly or through a link: nothing is lost.
  EXPECT_NE(CopyFile(a, a), 0);
  EXPECT_NE(symlink(a.c_str(), (dir / "link").c_str()), -1);
  EXPECT_NE(CopyFile(a, dir / "link"), 0);
  EXPECT_EQ(readBytes(a), "content");

  EXPECT_NE(CopyFile(a, dir / "sub/b.txt"), 0);
  EXPECT_EQ(readBytes(dir / "sub/b.txt"), "content");
  writeBytes(dir / "big", std::string(300000, 'z'));
  // The size afterwards equals the source's 300000 bytes, so the copy replaced the seven-byte file
  // instead of writing into it.
  EXPECT_NE(CopyFile(dir / "big", dir / "sub/b.txt"), 0);  // replaces
  EXPECT_EQ(FileSize(dir / "sub/b.txt"), 300000);
  EXPECT_EQ(CopyFile(dir / "missing", dir / "c"), 0);
  EXPECT_EQ(CopyFile(a, dir / "no/dir/c"), 0);
  // A directory is refused as the destination as well as the source.
  EXPECT_EQ(CopyFile(a, dir / "sub"), 0);
  EXPECT_EQ(CopyFile(dir / "sub", dir / "c"), 0);

  EXPECT_NE(RenameFile(dir / "sub/b.txt", dir / "moved"), 0);
  EXPECT_EQ(FileSize(dir / "sub/b.txt"), -1);
  EXPECT_EQ(FileSize(dir / "moved"), 300000);
  EXPECT_EQ(RenameFile(dir / "missing", dir / "x"), 0);
  EXPECT_NE(DeleteFile(dir / "moved"), 0);
  // The second delete fails because the file is already gone.
  EXPECT_EQ(DeleteFile(dir / "moved"), 0);
  EXPECT_EQ(DeleteFile(dir / "sub"), 0);  // not a file
  // No temporary files were left behind by the failed copies.
  EXPECT_EQ(listing(dir.path(), ".*"), (std::set<std::pair<std::string, int64_t>>{}));
}

// When the two paths sit on different devices, the data still arrives at the target and the source
// is removed. The test is skipped if /dev/shm is unavailable or on the same device.
TEST_F(FilesTest, RenameAcrossFileSystems) {
  TempDir other("/dev/shm");
  struct stat here, there;
  if (!other.ok() || stat(dir.path().c_str(), &here) != 0 || stat(other.path().c_str(), &there) != 0 ||
      here.st_dev == there.st_dev)
    GTEST_SKIP() << "no second file system at hand";
  writeBytes(dir / "f", "data");
  EXPECT_NE(RenameFile(dir / "f", other / "g"), 0);
  EXPECT_EQ(readBytes(other / "g"), "data");
  EXPECT_EQ(FileSize(dir / "f"), -1);
}

TEST_F(FilesTest, ExaminesDirectoriesWithPatterns) {
  for (const char* f : {"a.pb", "b.pbx", "x[1].pb", "noext"}) writeBytes(dir / f, "");
  mkdir((dir / "sub.pb").c_str(), 0777);
  // A link to a directory is reported with the type of its target, as D.
  symlink((dir / "sub.pb").c_str(), (dir / "dirlink").c_str());
  using Set = std::set<std::pair<std::string, int64_t>>;
  const int64_t F = PB_DirectoryEntry_File, D = PB_DirectoryEntry_Directory;
  const Set all = {{"a.pb", F}, {"b.pbx", F}, {"x[1].pb", F}, {"noext", F}, {"sub.pb", D}, {"dirlink", D}};
  struct Case {
    const char* pattern;
    Set want;
  } cases[] = {
      {"", all},
      {"*.*", all},
      {"*", all},
      {"*.pb", {{"a.pb", F}, {"x[1].pb", F}, {"sub.pb", D}}},
      {"?.pb*", {{"a.pb", F}, {"b.pbx", F}}},
      {"x[1]*", {{"x[1].pb", F}}},  // brackets are plain characters
      {"*.PB", {}},
  };
  // "", "*" and "*.*" all match everything, including "noext", which has no dot. "?" stands for
  // exactly one character, and matching is case-sensitive, so "*.PB" finds nothing.
  for (const Case& c : cases) EXPECT_EQ(listing(dir.path(), c.pattern), c.want) << c.pattern;
  EXPECT_EQ(ExamineDirectory(0, dir / "missing", ""), 0);
  // Without the trailing "/" too.
  EXPECT_EQ(listing(dir / "sub.pb", "").size(), 0u);
}

// The replacement keeps the old file's permission bits, writes through a link to its target, and
// refuses a directory, a missing parent directory and an empty name.
TEST_F(FilesTest, WriteFileAtomically) {
  const std::string name = dir / "prefs.cfg";
  writeBytes(name, "old");
  chmod(name.c_str(), 0640);
  ASSERT_TRUE(WriteFileAtomically(name, "new"));
  EXPECT_EQ(readBytes(name), "new");
  struct stat st;
  ASSERT_EQ(stat(name.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // the file keeps its permissions

  // Through a link the target is replaced and the link stays a link.
  symlink(name.c_str(), (dir / "link.cfg").c_str());
  ASSERT_TRUE(WriteFileAtomically(dir / "link.cfg", "via link"));
  EXPECT_EQ(readBytes(name), "via link");
  ASSERT_EQ(lstat((dir / "link.cfg").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));

  mkdir((dir / "sub").c_str(), 0777);
  EXPECT_FALSE(WriteFileAtomically(dir / "sub", "x"));
  EXPECT_FALSE(WriteFileAtomically(dir / "no/dir/f", "x"));
  EXPECT_FALSE(WriteFileAtomically("", "x"));
  // Scratch files would show up as hidden names, so ".*" finding nothing means every failed write
  // cleaned up after itself.
  EXPECT_EQ(listing(dir.path(), ".*").size(), 0u);  // no temporary file left

  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(name, bytes));
  EXPECT_EQ(bytes, "via link");
  EXPECT_FALSE(ReadWholeFile(dir / "sub", bytes));
  EXPECT_FALSE(ReadWholeFile(dir / "missing", bytes));
}

TEST_F(FilesTest, OnlyRegularFilesAreReadAndOnlyUpToTheirBound) {
  constexpr int64_t kBound = 1000;
  const std::string copy = dir / "copy";
  // Every special file is refused with a reason and the bound it was held to. The output string is
  // emptied even though it held "left over", and CopyFile refuses with the same reason and leaves
  // the destination alone.
  for (const testutil::SpecialFile& f : testutil::SpecialFiles(dir, "hostile", kBound)) {
    SCOPED_TRACE(f.What);
    std::string bytes = "left over";
    const FileRead read = ReadWholeFile(f.Path, bytes, kBound);
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Refusal, f.TooLarge ? ReadRefusal::TooLarge : ReadRefusal::NotRegular);
    EXPECT_EQ(read.Limit, kBound);
    EXPECT_TRUE(bytes.empty());
    writeBytes(copy, "old");
    FileRead copied;
    EXPECT_EQ(CopyFile(f.Path, copy, kBound, &copied), 0);
    EXPECT_EQ(copied.Refusal, read.Refusal);
    EXPECT_EQ(readBytes(copy), "old") << "the destination stays as it was";
  }
  // A file at its bound is read whole; a file of the proc file system says
  // it is empty and is still held to the bound while it is read.
  writeBytes(dir / "exact", std::string(kBound, 'e'));
  std::string bytes;
  // The bound is inclusive: exactly 1000 bytes with a bound of 1000 is read whole.
  EXPECT_TRUE(ReadWholeFile(dir / "exact", bytes, kBound));
  EXPECT_EQ(bytes, std::string(kBound, 'e'));
  EXPECT_EQ(CopyFile(dir / "exact", copy, kBound), 1);
  EXPECT_EQ(readBytes(copy), bytes);
  // /proc/self/status reports a size of 0 but has more than 10 bytes, so it is refused as TooLarge
  // while it is read, and the output is emptied.
  EXPECT_EQ(ReadWholeFile("/proc/self/status", bytes, 10).Refusal, ReadRefusal::TooLarge);
  EXPECT_TRUE(bytes.empty());
  FileRead copied;
  EXPECT_EQ(CopyFile("/proc/self/status", copy, 10, &copied), 0);
  EXPECT_EQ(copied.Refusal, ReadRefusal::TooLarge);
  // The refused copy left the previous copy's content in place.
  EXPECT_EQ(readBytes(copy), std::string(kBound, 'e'));
  EXPECT_EQ(ReadWholeFile(dir / "missing", bytes, kBound).Refusal, ReadRefusal::Unreadable);
  EXPECT_EQ(listing(dir.path(), ".*").size(), 0u) << "no scratch file left";
}

TEST_F(FilesTest, AtomicWritesRefuseWriteProtectedFilesAndClearWhatKilledWritesLeft) {
  const std::string name = dir / "project.pbx";
  writeBytes(name, "old");
  // Scratch files of saves killed before their rename go with the next
  // save; names of another shape are not ours.
  writeBytes(dir / ".project.pbx.a1B2c3", "cut");
  // Two leftovers of the shape "." + the file's name + "." + six letters and digits are removed by
  // the save. ".project.pbx.mine" and the other file's leftover stay.
  writeBytes(dir / ".project.pbx.Zz9Yy8", "cut");
  writeBytes(dir / ".project.pbx.mine", "kept");
  writeBytes(dir / ".other.pbx.a1B2c3", "kept");
  ASSERT_TRUE(WriteFileAtomically(name, "new"));
  EXPECT_EQ(listing(dir.path(), ".*"),
            (std::set<std::pair<std::string, int64_t>>{{".project.pbx.mine", PB_DirectoryEntry_File},
                                                       {".other.pbx.a1B2c3", PB_DirectoryEntry_File}}));
  // A write-protected file is refused, by the super-user too.
  chmod(name.c_str(), 0444);
  // The mode 0444 is refused and the content written before stays.
  EXPECT_FALSE(CanWriteFile(name));
  EXPECT_FALSE(WriteFileAtomically(name, "newer"));
  EXPECT_EQ(readBytes(name), "new");
}

TEST_F(FilesTest, AWriteBeyondTheFileSizeLimitFailsAndLeavesTheOldFile) {
  const std::string name = dir / "project.pbx";
  writeBytes(name, "old");
  // Forking keeps the lowered RLIMIT_FSIZE out of the test runner itself.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Going past RLIMIT_FSIZE raises SIGXFSZ, whose default ends the process. The parent checks
    // that the child exited normally rather than by a signal.
    IgnoreFileSizeSignal();
    struct rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limit);
    // The exit code is inverted: 0 means the write was reported as failed, which is what the
    // parent expects.
    _exit(WriteFileAtomically(name, std::string(100000, 'x')) ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write is reported as failed";
  EXPECT_EQ(readBytes(name), "old");
  EXPECT_EQ(listing(dir.path(), ".*").size(), 0u) << "no cut scratch file left";
}

TEST_F(FilesTest, CurrentDirectoryAndProgram) {
  const std::string before = GetCurrentDirectory();
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.back(), '/');
  ASSERT_NE(SetCurrentDirectory(dir.path()), 0);
  // Equality with dir.path() shows that the result carries a trailing "/", as the value before
  // did.
  EXPECT_EQ(GetCurrentDirectory(), dir.path());
  writeBytes("rel.txt", "r");
  EXPECT_EQ(FileSize(dir / "rel.txt"), 1);
  EXPECT_EQ(listing("", "rel*").size(), 1u);  // an empty directory is the current one
  EXPECT_NE(SetCurrentDirectory(before), 0);
  EXPECT_EQ(SetCurrentDirectory(dir / "missing"), 0);

  // The program's own file name is absolute and names a non-empty file.
  const std::string self = ProgramFilename();
  EXPECT_EQ(self.front(), '/');
  EXPECT_GT(FileSize(self), 0);
}
