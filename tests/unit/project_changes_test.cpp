// The one change notification: who hears it, in which order, and the
// modified state it keeps for New, Load and Exit.
#include "model/project_changes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Change listeners and the modified flag are global, so both are reset before and after every
// test: a listener left over from one test would otherwise hear the next test's changes, and a
// case could start out modified.
struct ProjectChanges : ::testing::Test {
  void SetUp() override {
    ClearChangeListeners();
    SetProjectModified(false);
  }
  void TearDown() override {
    ClearChangeListeners();
    SetProjectModified(false);
  }
};

TEST_F(ProjectChanges, ModifiedStateFollowsTheKindOfChange) {
  struct {
    bool before;
    Change change;
    bool after;
  } cases[] = {
      {false, Change::Added, true},        {false, Change::Removed, true},   {false, Change::Edited, true},
      {false, Change::Moved, true},        {false, Change::ItemsChanged, true}, {false, Change::BarsChanged, true},
      {false, Change::Selected, false},    {true, Change::Selected, true},   {true, Change::Reloaded, false},
      {true, Change::Saved, false},
  };
  // Each case sets its own starting state, so the order of the cases does not matter. Every
  // editing change sets the flag. Selected leaves the flag as it found it, in both directions.
  // Reloaded and Saved clear it.
  for (auto c : cases) {
    SetProjectModified(c.before);
    ProjectChanged(c.change);
    EXPECT_EQ(ProjectModified(), c.after) << static_cast<int>(c.change) << " from " << c.before;
  }
}

TEST_F(ProjectChanges, ListenersHearEachChangeOnceInOrderUntilRemoved) {
  std::vector<std::string> heard;
  int first = AddChangeListener([&](Change c, DesignObject*) { heard.push_back("a" + std::to_string(int(c))); });
  AddChangeListener([&](Change c, DesignObject*) { heard.push_back("b" + std::to_string(int(c))); });
  ProjectChanged(Change::Edited);
  RemoveChangeListener(first);
  ProjectChanged(Change::Saved);
  // The entries are the listener letter plus the change as an integer: Edited is 2 and Saved is 8.
  // Both listeners hear Edited, in the order they were added. Only the second hears Saved, because
  // the first was removed in between.
  EXPECT_EQ(heard, (std::vector<std::string>{"a2", "b2", "b8"}));
}

TEST_F(ProjectChanges, AListenerThatRemovesItselfOrAddsAnotherDoesNotDisturbTheCall) {
  int calls = 0, added = 0;
  int self = 0;
  self = AddChangeListener([&](Change, DesignObject*) {
    ++calls;
    RemoveChangeListener(self);
    AddChangeListener([&](Change, DesignObject*) { ++added; });
  });
  // The listener removes itself and adds a new one while the change is being delivered. The first
  // call must neither fail nor call the new listener. The second call shows that the removal took
  // effect and that the added listener hears it.
  ProjectChanged(Change::Added);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(added, 0) << "a listener added during a call hears only later changes";
  ProjectChanged(Change::Added);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(added, 1);
}

}  // namespace
