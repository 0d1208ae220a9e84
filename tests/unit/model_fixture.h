// A clean project model for each test: the globals are shared by the whole
// test binary, so every model test starts from a new project's state.
#pragma once

#include <gtest/gtest.h>

#include "platform/fonts.h"
#include "platform/prefs.h"
#include "model/language.h"
#include "model/model.h"
#include "model/projectfile.h"
#include "temp_dir.h"

namespace testutil {

inline void ResetModel() {
  for (const FontEntry& f : FontEntries) pb::FreeFont(f.Number);
  // Project fonts a test loaded without an entry.
  for (int64_t n = 260; n < 300; ++n) pb::FreeFont(n);
  ClearProjectLists();
  SelectedObject = SelectedItem = nullptr;
  Grid = GridRecord{};
  InitGrid();
  ResetCounters();
  CurrentForm = 100;
  ProjectFile.clear();
  LoadBuiltinTexts();
}

struct ModelTest : ::testing::Test {
  TempDir dir;
  void SetUp() override { ResetModel(); }
  void TearDown() override {
    pb::ClosePreferences();
    ResetModel();
  }
};

}  // namespace testutil
