// Hostile input: files that no reader may take (a FIFO without a writer, a
// device without end, a directory, a file past its kind's bound) handed to
// every reader of the designer's and the help viewer's files. Each refuses
// it without reading or blocking, names it and says why, and changes
// nothing it would have changed with a good file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "model/catalogs.h"
#include "model/codecs.h"
#include "model/language.h"
#include "model/preferences.h"
#include "model/projectfile.h"
#include "model/text_slots.h"
#include "model_fixture.h"
#include "platform/text.h"

using testutil::SpecialFile;
using testutil::SpecialFiles;

namespace {

const std::string kFixtures = std::string(VELMORA_FIXTURES) + "/projects/";

std::string designerRefusal(const std::string& path, const SpecialFile& f, int64_t bound) {
  return f.TooLarge ? path + " is larger than " + std::to_string(bound >> 20) +
                          " MB, more than such a file ever holds, and was not read."
                    : path + " is not a regular file (it is a directory, a pipe or a device) and was not read.";
}

std::vector<std::string> objectLines() {
  std::vector<std::string> lines;
  for (const DesignObject& o : DesignObjects) lines.push_back(ObjectToLine(o));
  return lines;
}

struct SpecialFilesTest : testutil::ModelTest {};

}  // namespace

TEST_F(SpecialFilesTest, AProjectIsRefusedUnreadAndTheProjectInMemoryStays) {
  const std::string good = kFixtures + "login.pbx";
  ASSERT_TRUE(LoadProjectFile(good));
  const std::vector<std::string> before = objectLines();
  for (const SpecialFile& f : SpecialFiles(dir, "project", kMaxProjectFileBytes)) {
    SCOPED_TRACE(f.What);
    std::string refusal;
    EXPECT_FALSE(LoadProjectFile(f.Path, {}, &refusal));
    EXPECT_EQ(refusal, designerRefusal(f.Path, f, kMaxProjectFileBytes));
    EXPECT_EQ(ProjectFile, good);
    EXPECT_EQ(objectLines(), before);
  }
}

TEST_F(SpecialFilesTest, PreferencesAndCatalogsAreRefusedUnreadAndNamed) {
  // Each reader on a path gives the sentence it shows (the language picked
  // at start-up says nothing: the preferences read after it does); after it
  // all must be as a missing file leaves it.
  const std::string sentinel = "not replaced";
  struct Reader {
    const char* what;
    int64_t bound;
    std::function<std::string(const std::string& path)> read;
    std::function<bool()> asWithoutFile;
    bool names = true;
  } readers[] = {
      {"start-up preferences", kMaxPreferencesFileBytes,
       [](const std::string& path) { return ReadStartupPreferences(path, "/prog/"); },
       [] { return ProgramDirectory == "/prog/" && LanguageSetting.empty(); }},
      {"Settings preferences", kMaxPreferencesFileBytes,
       [](const std::string& path) { return ReadSettingsPreferences(path, "/prog/"); },
       [] { return ProgramDirectory == "/prog/" && BasicUserFontSize == "0"; }},
      {"start-up language", kMaxPreferencesFileBytes,
       [](const std::string& path) { return PickStartupLanguage(std::string(VELMORA_BIN) + "/", path); },
       [] { return true; }, false},
      {"catalog", kMaxCatalogBytes,
       [&](const std::string& path) {
         Lng[txt::Ok] = sentinel;
         pb::FileRead read;
         return LoadCatalog(path, &read) ? std::string("loaded") : FileRefusalText(path, read);
       },
       [&] { return Lng[txt::Ok] == sentinel; }},
  };
  for (const Reader& r : readers) {
    for (const SpecialFile& f : SpecialFiles(dir, r.what, r.bound)) {
      SCOPED_TRACE(std::string(r.what) + ", " + f.What);
      EXPECT_EQ(r.read(f.Path), r.names ? designerRefusal(f.Path, f, r.bound) : "");
      EXPECT_TRUE(r.asWithoutFile());
    }
  }
}
