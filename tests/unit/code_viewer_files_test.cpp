// The code viewer's files: which chosen files it shows, the text it shows,
// and the copy that never costs the user a file.
#include "codegen/code_viewer_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "platform/files.h"
#include "temp_dir.h"

namespace {

void write(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

const std::string kUserCode = "; my program\n;-> Add first block of manual code after here\nx = 1 ; \xe4\n";

TEST(CodeViewerFilesTest, ShowsOnlyFilesWithTheFirstBlockMarker) {
  testutil::TempDir dir;
  struct Case {
    const char* name;
    const char* bytes;  // nullptr: no file
    ViewerFileCheck check;
  };
  const Case cases[] = {
      {"marker in the middle", "a\n;-> Add first block of manual code after here\nb\n", ViewerFileCheck::Viewable},
      {"marker only on the last line, no line end", "a\n  ;-> Add first block of manual code after here",
       ViewerFileCheck::Viewable},
      {"another program", "OpenWindow(0, 0, 0, 10, 10, \"x\")\n", ViewerFileCheck::Incompatible},
      {"only the closing marker", ";-> End first block of manual code before here\n", ViewerFileCheck::Incompatible},
      {"empty file", "", ViewerFileCheck::Incompatible},
      {"missing file", nullptr, ViewerFileCheck::Unreadable},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir / ("f" + std::to_string(n++) + ".pb");
    if (c.bytes) write(path, c.bytes);
    EXPECT_EQ(CheckViewerFile(path), c.check);
  }
}

TEST(CodeViewerFilesTest, TextStartsWithTheViewerLineAndShowsEightBitFilesAsTheyRead) {
  EXPECT_EQ(ViewerTextFromFile({"Gr\xf6\xdf"
                                "e",
                                "", "x"}),
            "; Velmora CodeViewer\nGr\xc3\xb6\xc3\x9f"
            "e\n\nx");
  EXPECT_EQ(ViewerTextFromFile({}), "; Velmora CodeViewer\n") << "at least one line follows";
  EXPECT_EQ(ViewerTextFromCode({"; head", "a\nb", "\xc3\xa4"}), "; Velmora CodeViewer\n; head\na\nb\n\xc3\xa4");
  // The first block keeps its empty line; after the second block's end the
  // event loop follows at once (its own first empty line stays).
  const std::string first(markers::FirstBlockEnd), second(markers::SecondBlockEnd);
  EXPECT_EQ(ViewerTextFromCode({first, "", second, "", "", "Repeat"}),
            "; Velmora CodeViewer\n" + first + "\n\n" + second + "\n\nRepeat");
  EXPECT_EQ(ViewerTextFromCode({second}), "; Velmora CodeViewer\n" + second);
}

// The working directory for the duration of a test.
class InDirectory {
 public:
  explicit InDirectory(const std::string& dir) : old_(pb::GetCurrentDirectory()) { pb::SetCurrentDirectory(dir); }
  ~InDirectory() { pb::SetCurrentDirectory(old_); }

 private:
  std::string old_;
};

TEST(CodeViewerFilesTest, CopyGoesBesideTheProjectAndNeverCostsTheChosenFile) {
  testutil::TempDir project, user;
  const std::string chosen = user / "main.pb";
  write(chosen, kUserCode);

  // The usual case: the copy replaces an old one in the project directory.
  write(project / "Velview.pb", "old copy");
  EXPECT_EQ(MakeViewerCopy(chosen, project.path()), project / "Velview.pb");
  EXPECT_EQ(testutil::readBytes(project / "Velview.pb"), kUserCode);

  // A link named Velview.pb is replaced, the file it pointed to kept.
  write(user / "other.pb", "other");
  pb::DeleteFile(project / "Velview.pb");
  ASSERT_EQ(::symlink((user / "other.pb").c_str(), (project / "Velview.pb").c_str()), 0);
  EXPECT_EQ(MakeViewerCopy(chosen, project.path()), project / "Velview.pb");
  EXPECT_EQ(testutil::readBytes(user / "other.pb"), "other");
  EXPECT_EQ(testutil::readBytes(project / "Velview.pb"), kUserCode);

  // The user chose the copy's own name, directly, through a link, or in
  // the working directory when no project directory is set: the copy is
  // made elsewhere and the chosen file stays.
  write(user / "Velview.pb", kUserCode);
  pb::DeleteFile(project / "Velview.pb");
  ASSERT_EQ(::symlink(chosen.c_str(), (project / "Velview.pb").c_str()), 0);
  InDirectory cwd(user.path());
  struct Case {
    const char* name;
    std::string chosen, projectDirectory;
  };
  const Case cases[] = {
      {"Velview.pb itself", user / "Velview.pb", user.path()},
      {"Velview.pb is a link to it", chosen, project.path()},
      {"empty project directory", user / "Velview.pb", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string copy = MakeViewerCopy(c.chosen, c.projectDirectory);
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(copy.substr(copy.size() - 3), ".pb") << "the generator reads the extension";
    EXPECT_NE(copy.find("/Velview-"), std::string::npos) << copy;
    EXPECT_EQ(testutil::readBytes(copy), kUserCode);
    EXPECT_EQ(testutil::readBytes(c.chosen), kUserCode);
    pb::DeleteFile(copy);
  }

  // Without a project directory, another file is copied to the working
  // directory under an absolute name.
  EXPECT_EQ(MakeViewerCopy(chosen, ""), user / "Velview.pb");
  EXPECT_EQ(testutil::readBytes(chosen), kUserCode);

  EXPECT_EQ(MakeViewerCopy(user / "missing.pb", project.path()), "") << "nothing to copy";
}

}  // namespace
