// The three bar builders through their windows: real clicks and keys while
// each builder's own loop runs, ending in the form's records, its live bar
// and the generated code. Screenshots go to $VELMORA_SHOTS when it is set.
#include "editor/builders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "codegen/generator.h"
#include "design_support.h"
#include "editor/builder_rows.h"
#include "editor/menu_builder_gadgets.h"
#include "editor/menu_builder_rows.h"
#include "editor/statusbar_builder_gadgets.h"
#include "editor/statusbar_builder_rows.h"
#include "editor/toolbar_builder_gadgets.h"
#include "editor/toolbar_builder_rows.h"
#include "model/fixed_numbers.h"
#include "model/text_slots.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/text.h"
#include "platform/windows.h"

using namespace designtest;
using namespace builders;

namespace {

// Steps run one after the other from GTK's main loop while a builder's
// loop waits for events; the X input of each step is handled after it.
class Script {
 public:
  // Keeps the builder's window number so run can focus it and the safety net can post a close
  // event to it.
  explicit Script(int64_t window) : window_(window) {}
  // Steps run in the order they were added, one per tick; returning *this lets click, type and
  // then chain on one Script.
  Script& then(std::function<void()> step) {
    steps_.push_back(std::move(step));
    return *this;
  }
  // Clicks a gadget's middle.
  Script& click(int64_t gadget) {
    // The gadget number is captured by value because the step runs later, from the timer, long
    // after click has returned.
    return then([gadget] { guitest::ClickOn(pb::GadgetID(gadget)); });
  }
  // Clicks a field, selects what it holds and types over it.
  Script& type(int64_t gadget, const std::string& text) {
    // Ctrl+A selects whatever the field already holds, so the typed text replaces it instead of
    // being appended; --delay 15 paces the keystrokes 15 ms apart.
    return then([gadget, text] {
      guitest::ClickOn(pb::GadgetID(gadget));
      guitest::Xdo("key ctrl+a");
      guitest::Xdo("type --delay 15 '" + text + "'");
    });
  }
  // Runs the builder's loop with the steps; a builder still open after
  // them all is closed by its close box.
  void run(const std::function<void()>& loop) {
    // Focus comes first so that the typed keys of the steps reach the builder and not another
    // window.
    guitest::FocusWindow(pb::WindowID(window_));
    // The timer is armed before loop() because the builder's loop blocks until the builder ends;
    // every 250 ms tick can then run one step from inside that loop.
    guint source = g_timeout_add(250, &Script::tick, this);
    loop();
    // next_ goes past steps_.size() only when the safety net fired, and its tick returned FALSE,
    // which already removed the source; otherwise the source is still live and is removed here.
    // For example, with 3 steps ended by the third, next_ is 3 and the timer is removed.
    if (next_ <= steps_.size()) g_source_remove(source);
    // The last step ends the loop; the safety net must not have been needed.
    EXPECT_EQ(next_, steps_.size()) << "the builder did not end with its last step";
  }

 private:
  // A GLib timeout callback: returning TRUE keeps it scheduled for the next 250 ms, and FALSE
  // removes it for good.
  static gboolean tick(gpointer self) {
    Script* s = static_cast<Script*>(self);
    // On a busy machine a step's input may still be on its way: the next
    // step, and the safety net, wait until it is handled.
    if (gdk_events_pending()) return TRUE;
    // One step per tick gives each step's clicks and keys at least one interval to be delivered
    // and handled before the next step runs.
    if (s->next_ < s->steps_.size()) {
      s->steps_[s->next_++]();
      return TRUE;
    }
    constexpr int kGraceTicks = 8;  // for the last step to end the loop
    // Ticks skipped for pending events return before this count, so the loop gets 8 idle ticks,
    // about 2 s, to end on its own after the last step.
    if (++s->graceTicks_ < kGraceTicks) return TRUE;
    // Moving next_ one past the last step marks that the net was needed, which makes run's
    // EXPECT_EQ fail and makes run skip removing the already finished source.
    ++s->next_;
    // The close event goes to the builder's own loop, which handles it as it would its close box.
    pb::PostEvent(pb::PB_Event_CloseWindow, s->window_, 0);  // a safety net: never hang
    return FALSE;
  }
  // The builder window the script drives.
  int64_t window_;
  // The queued steps, run strictly in order by tick.
  std::vector<std::function<void()>> steps_;
  // Index of the next step to run; it ends at steps_.size(), or one past it when the safety net
  // fired.
  std::size_t next_ = 0;
  // Idle ticks counted after the last step has run.
  int graceTicks_ = 0;
};

// An unset VELMORA_SHOTS gives an empty path, which Shot takes as "take no screenshot".
std::string ShotPath(const std::string& name) {
  const char* dir = std::getenv("VELMORA_SHOTS");
  return dir ? std::string(dir) + "/" + name : "";
}
void Shot(const std::string& name) {
  const std::string path = ShotPath(name);
  if (!path.empty()) Screenshot(path);
}

// Builds the answer the next open-file requester takes; an empty path stands for a cancelled
// requester in the tests below.
pb::RequesterAnswer FileAnswer(const std::string& path) {
  pb::RequesterAnswer a;
  a.kind = pb::RequesterKind::OpenFile;
  a.text = path;
  return a;
}

// Filters by Kind and keeps the list's order; the pointers point into the list and stay valid only
// while the list is not changed.
std::vector<const BarEntry*> Entries(const pb::List<BarEntry>& list, int64_t kind) {
  std::vector<const BarEntry*> out;
  for (const BarEntry& e : list)
    if (e.Kind == kind) out.push_back(&e);
  return out;
}

// The search resumes one character after each match, so overlapping matches count: "aa" in "aaa"
// gives 2.
int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Generates the whole program for the global project with default options, then joins its lines
// into one string so the tests can count substrings in it.
std::string GeneratedCode() {
  return JoinCodeLines(
      GenerateProgram(GlobalProject(), CodeOptions{}, CodeTarget{"/tmp/b.pb", "", ""}, LngCodeBoxTexts()).Lines);
}

// The pixbuf an item of a toolbar shows, nullptr for none.
GdkPixbuf* ToolItemPicture(int64_t toolbar, int item) {
  // gtk_toolbar_get_nth_item gives NULL for an index out of range, so a missing item also yields
  // nullptr.
  GtkToolItem* t = gtk_toolbar_get_nth_item(GTK_TOOLBAR(pb::ToolBarID(toolbar)), item);
  if (!t || !GTK_IS_TOOL_BUTTON(t)) return nullptr;
  GtkWidget* icon = gtk_tool_button_get_icon_widget(GTK_TOOL_BUTTON(t));
  // Only an image widget holding a pixbuf counts; an icon stored in any other form yields nullptr.
  return icon && GTK_IS_IMAGE(icon) && gtk_image_get_storage_type(GTK_IMAGE(icon)) == GTK_IMAGE_PIXBUF
             ? gtk_image_get_pixbuf(GTK_IMAGE(icon))
             : nullptr;
}

// Each test starts with all three builders opened and laid out, a design form 100 and a fresh
// temporary image directory.
class BuildersTest : public DesignTest {
 protected:
  // The temporary image directory keeps icons a builder copies from lasting beyond one test; the
  // builders are opened and laid out here so their gadgets exist before any step clicks them.
  void SetUp() override {
    DesignTest::SetUp();
    images_ = std::make_unique<guitest::TempDir>("velmora-builders");
    ImageDirectory = images_->path();
    NewProject();
    // Form 100 is given an inner size of 600 by 300, which FormWithAllThreeBars expects still to
    // hold after three bars are added.
    pb::ResizeWindow(100, 30, 30, 600, 300);
    OpenMenuBuilder();
    LayoutMenuBuilder();
    OpenToolBarBuilder();
    LayoutToolBarBuilder();
    OpenStatusBarBuilder();
    LayoutStatusBarBuilder();
    // Pending events are handled so that the windows just laid out are settled before the test
    // reads or clicks them.
    guitest::Drain();
  }
  // Closes the builders and frees menu 200, which a test leaves on the form after Apply.
  void TearDown() override {
    for (int64_t w : {MenuBuilderWindow, ToolBarBuilderWindow, StatusBarBuilderWindow}) pb::CloseWindow(w);
    if (pb::IsMenu(200)) pb::FreeMenu(200);
    DesignTest::TearDown();
  }
  // Events are pumped for 150 ms after the call so the window's change is handled before a script
  // focuses and clicks it.
  void Show(int64_t window) {
    pb::HideWindow(window, 0);
    guitest::Pump(150);
  }

  // The fixture icon lies outside the image directory, so choosing it makes a builder copy it in.
  const std::string icon = kFixtures + "design/tool.png";
  std::unique_ptr<guitest::TempDir> images_;
};

}  // namespace

// Title File, item Open with an icon, submenu Neue Datei, item Save with a changed constant, a bar
// and title Edit are added, moved and applied; the records, the form's menu and the generated code
// are checked.
TEST_F(BuildersTest, MenuComposedByHandReachesRecordsFormAndCode) {
  Show(MenuBuilderWindow);
  Script s(MenuBuilderWindow);
  s.type(menubuilder::TextField, "File").click(menubuilder::AddButton);
  s.click(menubuilder::ItemToggle).type(menubuilder::TextField, "Open");
  // The name field is derived from the text as it is typed: "Open" gives "#Menu_Open".
  s.then([] { EXPECT_EQ(pb::GetGadgetText(menubuilder::NameField), "#Menu_Open") << "the constant follows the text"; });
  // The answer is queued before the click on Add, whose requester takes it; only Open's record
  // carries tool.png.
  s.click(menubuilder::IconBox)
      .then([this] { pb::QueueRequesterAnswer(FileAnswer(icon)); })
      .click(menubuilder::AddButton);
  // The second click on IconBox unticks it, so the submenu row gets no image.
  s.click(menubuilder::IconBox)
      .click(menubuilder::SubToggle)
      .type(menubuilder::TextField, "Neue Datei")
      .click(menubuilder::AddButton);
  s.then([] { EXPECT_EQ(pb::GetGadgetState(menubuilder::CloseToggle) >= 0, true); });
  // Change ID lets the name field be edited; the typed "#Menu_Save As" comes back as
  // "#Menu_Save_As" in the record and in the code, so the space becomes an underscore.
  s.click(menubuilder::ItemToggle)
      .type(menubuilder::TextField, "Save")
      .click(menubuilder::ChangeIdToggle)
      .type(menubuilder::NameField, "#Menu_Save As");
  s.click(menubuilder::AddButton);  // the submenu is left open
  // A bar row is shown in the list as "----------", as the check after the moves below reads.
  s.click(menubuilder::BarToggle).click(menubuilder::AddButton);
  s.click(menubuilder::TitleToggle).type(menubuilder::TextField, "Edit").click(menubuilder::AddButton);
  // Up on the first row and down on the last do nothing; up on "Edit" swaps
  // it with the bar above it.
  s.then([] { pb::SetGadgetState(menubuilder::List, 0); }).click(menubuilder::UpButton);
  // File is still first after Up on row 0; row 5 is the last of the six rows.
  s.then([] {
    EXPECT_EQ(pb::GetGadgetItemText(menubuilder::List, 0), "File");
    pb::SetGadgetState(menubuilder::List, 5);
  });
  // Down on the last row leaves Edit at 5; Up then swaps it with the bar at 4.
  s.click(menubuilder::DownButton)
      .then([] { EXPECT_EQ(pb::GetGadgetItemText(menubuilder::List, 5), "Edit"); })
      .click(menubuilder::UpButton);
  s.then([] {
    EXPECT_EQ(pb::GetGadgetItemText(menubuilder::List, 4), "Edit");
    EXPECT_EQ(pb::GetGadgetItemText(menubuilder::List, 5), "----------");
  });
  // Up without a selected row says so.
  s.then([] {
    // With no row selected, the message requester that Up raises takes the queued answer of value
    // 1.
    pb::SetGadgetState(menubuilder::List, -1);
    pb::RequesterAnswer ok;
    ok.value = 1;
    pb::QueueRequesterAnswer(ok);
  });
  // The answered message is the no-item text, and the list still holds six rows: nothing moved.
  s.click(menubuilder::UpButton).then([] {
    ASSERT_FALSE(pb::AnsweredRequesters().empty());
    EXPECT_EQ(pb::AnsweredRequesters().back().text, Lng[txt::NoItemSelected]);
    EXPECT_EQ(pb::CountGadgetItems(menubuilder::List), 6);
  });
  // OK is the last step and ends the builder's loop; the screenshot is taken after Apply, before
  // OK.
  s.click(menubuilder::ApplyButton).then([] { Shot("menu_builder.png"); }).click(menubuilder::OkButton);
  s.run([] { MenuBuilderLoop(); });

  EXPECT_FALSE(pb::IsWindow(MenuBuilderWindow) && gtk_widget_get_visible(pb::WindowID(MenuBuilderWindow)));
  // Applying made exactly one menu record, number 200 owned by form 100.
  const auto menus = Entries(MenuEntries, BarMenu);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(std::tie(menus[0]->Number, menus[0]->Owner, menus[0]->Name),
            std::make_tuple(int64_t{200}, int64_t{100}, std::string("Menu_200")));
  std::vector<std::string> got;
  // Each record is written as "EntryType Name|Text|ImageFile" so one vector comparison checks them
  // all in order.
  for (const BarEntry* e : Entries(MenuEntries, BarMenuEntry))
    got.push_back(std::to_string(e->EntryType) + " " + e->Name + "|" + e->Text + "|" + e->ImageFile);
  const std::vector<std::string> want = {
      "10 |File|", "2 #Menu_Open|Open|tool.png", "1 Neue Datei||", "2 #Menu_Save_As|Save|", "4 |()|", "10 |Edit|",
      "5 |()|"};
  EXPECT_EQ(got, want);
  // ImageDirectory is joined with the file name directly, so it ends with a separator; the record
  // keeps only the bare file name.
  EXPECT_TRUE(std::filesystem::exists(ImageDirectory + "tool.png")) << "the icon is copied into the image directory";

  ASSERT_TRUE(pb::IsMenu(200)) << "the form shows the menu";
  EXPECT_EQ(pb::GetMenuItemText(200, 1), "Open");
  const std::string code = GeneratedCode();
  // The exact line, with its six-space indent, must appear once: the changed constant and its text
  // end up on one item.
  EXPECT_EQ(Count(code, "      MenuItem(#Menu_Save_As, \"Save\", 0)\n"), 1) << code;
  EXPECT_EQ(Count(code, "OpenSubmenu("), Count(code, "CloseSubmenu()")) << "balanced menu code";

  // Reopened: the rows come back; the close box leaves the records alone.
  Show(MenuBuilderWindow);
  Script again(MenuBuilderWindow);
  again.then([] {
    EXPECT_EQ(pb::CountGadgetItems(menubuilder::List), 7);
    // A row shows "text - constant" followed by the image name inside << >>.
    EXPECT_EQ(pb::GetGadgetItemText(menubuilder::List, 1), "Open - #Menu_Open   <<tool.png>>");
    pb::SetGadgetState(menubuilder::List, 0);
  });
  // Delete removes row 0 from the builder's list only; the window-manager close ends the loop
  // without applying, so the seven records remain.
  again.click(menubuilder::DeleteButton).then([] { guitest::SendDeleteWindow(pb::WindowID(MenuBuilderWindow)); });
  again.run([] { MenuBuilderLoop(); });
  EXPECT_EQ(Entries(MenuEntries, BarMenuEntry).size(), 7u) << "not applied: nothing changed";
}

TEST_F(BuildersTest, ToolBarOfStockIconsAndImagesWithUniqueConstants) {
  // A copy placed in the image directory beforehand lets a step choose a file already there; its
  // size is kept to check that copying it onto itself does not truncate it.
  const std::string inDirectory = ImageDirectory + "tool.png";
  std::filesystem::copy_file(icon, inDirectory);
  const auto size = std::filesystem::file_size(inDirectory);
  // Setting the counter to 200 makes the expected buttons run 200 to 204 and the counter end at
  // 205.
  Counter.ToolBarItem = 200;
  Show(ToolBarBuilderWindow);
  Script s(ToolBarBuilderWindow);
  s.type(toolbarbuilder::ToolTipField, "Make new").click(toolbarbuilder::AddButton);
  // ToggleBox is ticked for this one Add only and unticked right after, so only record 201 has
  // Flags 1.
  s.then([] { pb::SetGadgetState(toolbarbuilder::IconCombo, 7); })
      .click(toolbarbuilder::ToggleBox)
      .click(toolbarbuilder::AddButton)
      .click(toolbarbuilder::ToggleBox);
  // A separator row: record 202 with ButtonKind 3 and no name or image.
  s.click(toolbarbuilder::SeparatorBox).click(toolbarbuilder::AddButton);
  s.click(toolbarbuilder::UserIconOption)
      .then([this] { pb::QueueRequesterAnswer(FileAnswer(icon)); })
      .click(toolbarbuilder::AddButton);
  // The same file again, chosen in the image directory itself.
  s.then([=] { pb::QueueRequesterAnswer(FileAnswer(inDirectory)); }).click(toolbarbuilder::AddButton);
  // A cancelled requester adds nothing.
  s.then([] { pb::QueueRequesterAnswer(FileAnswer("")); }).click(toolbarbuilder::AddButton);
  // Five rows: the cancelled requester added no sixth.
  s.then([] {
    EXPECT_EQ(pb::CountGadgetItems(toolbarbuilder::List), 5);
    EXPECT_EQ(pb::GetGadgetItemText(toolbarbuilder::List, 1, 1), "T   Standard");
    EXPECT_EQ(pb::GetGadgetItemText(toolbarbuilder::List, 3, 0), "tool.png");
    pb::SetGadgetState(toolbarbuilder::List, 3);
  });
  // Deleting one image row leaves the other's picture on the preview.
  s.click(toolbarbuilder::DeleteButton).then([] {
    EXPECT_EQ(pb::CountGadgetItems(toolbarbuilder::List), 4);
    GdkPixbuf* p = ToolItemPicture(toolbarbuilder::PreviewBar, 3);
    ASSERT_NE(p, nullptr);
    EXPECT_GT(gdk_pixbuf_get_width(p), 0);
  });
  // The expected records run 200 to 204 in row order and the counter ends at 205, although six
  // buttons were added and one of them deleted.
  s.then([this] { pb::QueueRequesterAnswer(FileAnswer(icon)); }).click(toolbarbuilder::AddButton);
  s.click(toolbarbuilder::ApplyButton).then([] { Shot("toolbar_builder.png"); }).click(toolbarbuilder::OkButton);
  s.run([] { ToolBarBuilderLoop(); });

  EXPECT_EQ(std::filesystem::file_size(inDirectory), size) << "a file copied onto itself keeps its bytes";
  std::vector<std::string> got;
  // Each button as "Number ButtonKind Name Image Flags ToolTip", in list order.
  for (const BarEntry* e : Entries(ToolBarEntries, BarToolButton))
    got.push_back(std::to_string(e->Number) + " " + std::to_string(e->ButtonKind) + " " + e->Name + " " + e->Image +
                  " " + std::to_string(e->Flags) + " " + e->ToolTip);
  const std::vector<std::string> want = {"200 1 TB200Item_6 6 0 Make new", "201 1 TB200Item_0 0 1 ", "202 3   0 ",
                                         "203 2 TB200Item_tool TBImage_tool 0 ",
                                         "204 2 TB200Item_tool_2 TBImage_tool_2 0 "};
  EXPECT_EQ(got, want);
  EXPECT_EQ(Counter.ToolBarItem, 205);
  ASSERT_TRUE(pb::IsToolBar(200)) << "the form shows the toolbar";
  // Five items on the form's toolbar, the separator included.
  EXPECT_EQ(gtk_toolbar_get_n_items(GTK_TOOLBAR(pb::ToolBarID(200))), 5);
  EXPECT_NE(ToolItemPicture(200, 4), nullptr);
  EXPECT_EQ(pb::GetToolBarToolTip(200, 200), "Make new") << "the design form's button shows its tooltip";
  const std::string code = GeneratedCode();
  // Each image constant sits once on its own line with a two-space indent, so the second copy of
  // tool.png gets its own _2 constant.
  EXPECT_EQ(Count(code, "\n  #TBImage_tool\n"), 1) << code;
  EXPECT_EQ(Count(code, "\n  #TBImage_tool_2\n"), 1) << code;

  // Reopened: the rows and the preview's pictures come back from the
  // records; the close box applies nothing.
  Show(ToolBarBuilderWindow);
  Script again(ToolBarBuilderWindow);
  again.then([] {
    EXPECT_EQ(pb::CountGadgetItems(toolbarbuilder::List), 5);
    EXPECT_EQ(pb::GetGadgetItemText(toolbarbuilder::List, 1, 1), "T   Standard");
    // Item 4's picture comes from the records, not from a file chosen in this session.
    EXPECT_NE(ToolItemPicture(toolbarbuilder::PreviewBar, 4), nullptr);
    pb::SetGadgetState(toolbarbuilder::List, 0);
  });
  again.click(toolbarbuilder::DeleteButton).then([] { guitest::SendDeleteWindow(pb::WindowID(ToolBarBuilderWindow)); });
  again.run([] { ToolBarBuilderLoop(); });
  EXPECT_EQ(Entries(ToolBarEntries, BarToolButton).size(), 5u);
}

TEST_F(BuildersTest, FailedIconCopyIsReportedAndAddsNothing) {
  // The image directory names a subdirectory that does not exist, so copying the icon into it
  // fails.
  ImageDirectory = images_->path() + "missing/";
  Show(ToolBarBuilderWindow);
  Script s(ToolBarBuilderWindow);
  // Two answers are queued in order: the file for the open requester, then OK for the error
  // message that follows.
  s.click(toolbarbuilder::UserIconOption).then([this] {
    pb::QueueRequesterAnswer(FileAnswer(icon));
    pb::RequesterAnswer ok;
    ok.value = 1;
    pb::QueueRequesterAnswer(ok);
  });
  // The failed copy left the list empty; OK then ends the loop as the last step.
  s.click(toolbarbuilder::AddButton)
      .then([] { EXPECT_EQ(pb::CountGadgetItems(toolbarbuilder::List), 0); })
      .click(toolbarbuilder::OkButton);
  s.run([] { ToolBarBuilderLoop(); });
  const auto& asked = pb::AnsweredRequesters();
  // Both queued answers were taken: the file requester first, then the message.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].kind, pb::RequesterKind::Message);
  EXPECT_NE(asked[1].text.find("Could not copy"), std::string::npos) << asked[1].text;
}

TEST_F(BuildersTest, StatusBarFieldsWithLettersImagesAndOwnProgressRanges) {
  Show(StatusBarBuilderWindow);
  Script s(StatusBarBuilderWindow);
  // RaisedBox is ticked for the Ready field only and unticked at the next step.
  s.click(statusbarbuilder::RaisedBox).type(statusbarbuilder::TextField, "Ready").click(statusbarbuilder::AddButton);
  // Ticking IgnoreBox with row 0 just added changes that row: its column 0 shows #PB_Ignore and
  // record 0's width is #PB_Ignore.
  s.click(statusbarbuilder::RaisedBox).click(statusbarbuilder::IgnoreBox);
  s.then([] { EXPECT_EQ(pb::GetGadgetItemText(statusbarbuilder::List, 0, 0), "#PB_Ignore"); });
  // Unticked again so the later fields get the width 100.
  s.click(statusbarbuilder::IgnoreBox);
  // The answer must be queued before the click on ImageBox, whose requester takes it.
  s.then([this] { pb::QueueRequesterAnswer(FileAnswer(icon)); }).click(statusbarbuilder::ImageBox);
  // NoBorder and Centered make record 1's Flags 6, and its column 2 reads "BC Image".
  s.click(statusbarbuilder::NoBorderBox)
      .click(statusbarbuilder::CenteredOption)
      .click(statusbarbuilder::AddButton)
      .click(statusbarbuilder::NoBorderBox)
      .click(statusbarbuilder::StandardOption);
  // A cancelled image requester keeps the text and makes no image field.
  s.type(statusbarbuilder::TextField, "kept")
      .then([] { pb::QueueRequesterAnswer(FileAnswer("")); })
      .click(statusbarbuilder::ImageBox);
  s.then([] {
    EXPECT_EQ(pb::GetGadgetText(statusbarbuilder::TextField), "kept");
    EXPECT_EQ(pb::GetGadgetState(statusbarbuilder::ImageBox), 0);
  });
  // The expected value is the midpoint of each range: (10 + 20) / 2 = 15 and (0 + 100) / 2 = 50.
  s.click(statusbarbuilder::ProgressBarBox).then([] {
    pb::SetGadgetState(statusbarbuilder::MinSpin, 10);
    pb::SetGadgetState(statusbarbuilder::MaxSpin, 20);
  });
  s.click(statusbarbuilder::AddButton).click(statusbarbuilder::ProgressBarBox).then([] {
    pb::SetGadgetState(statusbarbuilder::MinSpin, 0);
    pb::SetGadgetState(statusbarbuilder::MaxSpin, 100);
  });
  s.click(statusbarbuilder::AddButton).then([] {
    EXPECT_EQ(pb::GetGadgetItemText(statusbarbuilder::List, 2, 1), "Value: 15;  Min.: 10; Max.: 20");
    EXPECT_EQ(pb::GetGadgetItemText(statusbarbuilder::List, 1, 2), "BC Image");
  });
  s.click(statusbarbuilder::ApplyButton).then([] { Shot("statusbar_builder.png"); }).click(statusbarbuilder::OkButton);
  s.run([] { StatusBarBuilderLoop(); });

  std::vector<std::string> got;
  // Text and ImageFile are joined with no space, so a field holds either its text or its image
  // name.
  for (const BarEntry* e : Entries(StatusBarEntries, BarStatusField))
    got.push_back(std::to_string(e->FieldIndex) + " " + std::to_string(e->FieldKind) + " " + e->Width + " " +
                  std::to_string(e->Flags) + " " + e->Text + e->ImageFile + " " + std::to_string(e->Min) + "-" +
                  std::to_string(e->Value) + "-" + std::to_string(e->Max));
  const std::vector<std::string> want = {"0 3 #PB_Ignore 1 Ready 0-0-0", "1 1 100 6 tool.png 0-0-0",
                                         "2 2 100 0  10-15-20", "3 2 100 0  0-50-100"};
  EXPECT_EQ(got, want);
  ASSERT_TRUE(pb::IsStatusBar(200)) << "the form shows the status bar";
  EXPECT_EQ(pb::GetStatusBarText(200, 0), "Ready");

  Show(StatusBarBuilderWindow);
  Script again(StatusBarBuilderWindow);
  again.then([] {
    EXPECT_EQ(pb::CountGadgetItems(statusbarbuilder::List), 4);
    EXPECT_EQ(pb::GetGadgetItemText(statusbarbuilder::List, 1, 1), "tool.png")
        << "a loaded image field shows its file name";
    EXPECT_EQ(pb::GetGadgetItemText(statusbarbuilder::List, 3, 1), "Value: 50;  Min.: 0; Max.: 100");
  });
  // DeleteAll removes the form's status bar at once, before OK is clicked; OK then leaves no field
  // records.
  again.click(statusbarbuilder::DeleteAllButton)
      .then([] { EXPECT_FALSE(pb::IsStatusBar(200)); })
      .click(statusbarbuilder::OkButton);
  again.run([] { StatusBarBuilderLoop(); });
  EXPECT_TRUE(Entries(StatusBarEntries, BarStatusField).empty());
}

TEST_F(BuildersTest, FormWithAllThreeBars) {
  // Each builder applied in turn; the form then shows a menu, a toolbar
  // and a status bar together. The designer's own images (0 to 58) stay.
  std::vector<GdkPixbuf*> own;
  // Images 1 to 58 are created here and image 0 is taken as it stands; their handles are kept to
  // check that applying the bars replaces none of them.
  for (int64_t n = 1; n <= 58; ++n) pb::CreateImage(n, 4, 4);
  for (int64_t n = 0; n <= 58; ++n) own.push_back(pb::ImageID(n));
  Show(MenuBuilderWindow);
  Script m(MenuBuilderWindow);
  m.type(menubuilder::TextField, "File")
      .click(menubuilder::AddButton)
      .click(menubuilder::ItemToggle)
      .type(menubuilder::TextField, "Open")
      .click(menubuilder::IconBox);
  m.then([this] {
     pb::QueueRequesterAnswer(FileAnswer(icon));
   }).click(menubuilder::AddButton);  // the box stays: an image menu
  // IconBox is unticked after Apply and before OK, yet the menu's Style is 2: the style was fixed
  // when Apply ran.
  m.click(menubuilder::TitleToggle)
      .type(menubuilder::TextField, "Edit")
      .click(menubuilder::AddButton)
      .click(menubuilder::ApplyButton)
      .click(menubuilder::IconBox)
      .click(menubuilder::OkButton);
  m.run([] { MenuBuilderLoop(); });
  Show(ToolBarBuilderWindow);
  Script t(ToolBarBuilderWindow);
  // Three buttons: the combo as it stands, combo entry 2, and a copied user icon.
  t.click(toolbarbuilder::AddButton)
      .then([] { pb::SetGadgetState(toolbarbuilder::IconCombo, 2); })
      .click(toolbarbuilder::AddButton);
  t.click(toolbarbuilder::UserIconOption)
      .then([this] { pb::QueueRequesterAnswer(FileAnswer(icon)); })
      .click(toolbarbuilder::AddButton);
  t.click(toolbarbuilder::ApplyButton).click(toolbarbuilder::OkButton);
  t.run([] { ToolBarBuilderLoop(); });
  Show(StatusBarBuilderWindow);
  Script b(StatusBarBuilderWindow);
  b.type(statusbarbuilder::TextField, "Ready")
      .click(statusbarbuilder::AddButton)
      .click(statusbarbuilder::ProgressBarBox)
      .then([] {
        pb::SetGadgetState(statusbarbuilder::MinSpin, 0);
        pb::SetGadgetState(statusbarbuilder::MaxSpin, 100);
      });
  b.click(statusbarbuilder::AddButton).click(statusbarbuilder::ApplyButton).click(statusbarbuilder::OkButton);
  b.run([] { StatusBarBuilderLoop(); });

  EXPECT_TRUE(pb::IsMenu(200) && pb::IsToolBar(200) && pb::IsStatusBar(200));
  EXPECT_EQ(pb::WindowWidth(100), 600) << "the bars keep the form's inner size";
  EXPECT_EQ(pb::WindowHeight(100), 300);
  // Every handle from 0 to 58 is compared with the one taken before the builders ran.
  for (int64_t n = 0; n <= 58; ++n) EXPECT_EQ(pb::ImageID(n), own[static_cast<std::size_t>(n)]) << "image " << n;
  ASSERT_NE(FindFormBar(MenuEntries, 100, kMenuBar), nullptr);
  EXPECT_EQ(FindFormBar(MenuEntries, 100, kMenuBar)->Style, 2) << "Icon ticked at Apply: an image menu";
  Shot("form_with_bars.png");
  // The File menu opened, to look at its disabled items with their icon.
  GList* titles = gtk_container_get_children(GTK_CONTAINER(pb::MenuID(200)));
  ASSERT_NE(titles, nullptr);
  guitest::ClickOn(GTK_WIDGET(titles->data));
  g_list_free(titles);
  guitest::Pump(300);
  Shot("form_menu_open.png");
  // Escape closes the open menu so it holds no grab when the test ends.
  guitest::Xdo("key Escape");
  guitest::Pump(100);
}

TEST_F(BuildersTest, DeleteAllTakesOnlyTheCurrentFormsBars) {
  AddNewForm();  // Form_101 becomes current
  // Rows are applied directly, without the builder windows; form 101's menu and status bar become
  // number 201.
  ApplyMenuRows({{MenuTitle, "Other", "", ""}}, 0, 1);
  StatusBarRow field;
  field.Text = "other";
  field.Width = "50";
  ApplyStatusBarRows({field});
  // Back on form 100, which gets menu, toolbar and status bar 200.
  CurrentForm = 100;
  ApplyMenuRows({{MenuTitle, "Mine", "", ""}}, 0, 1);
  ApplyToolBarRows({ToolBarRow{}});
  ApplyStatusBarRows({field});
  ASSERT_TRUE(pb::IsMenu(201) && pb::IsMenu(200) && pb::IsToolBar(200) && pb::IsStatusBar(201));

  for (int64_t window : {MenuBuilderWindow, ToolBarBuilderWindow, StatusBarBuilderWindow}) {
    Show(window);
    // Each builder has its own Delete All and OK gadget numbers, picked by window.
    const int64_t deleteAll = window == MenuBuilderWindow      ? menubuilder::DeleteAllButton
                              : window == ToolBarBuilderWindow ? toolbarbuilder::DeleteAllButton
                                                               : statusbarbuilder::DeleteAllButton;
    const int64_t ok = window == MenuBuilderWindow      ? menubuilder::OkButton
                       : window == ToolBarBuilderWindow ? toolbarbuilder::OkButton
                                                        : statusbarbuilder::OkButton;
    Script s(window);
    s.click(deleteAll).click(ok);
    // The window is captured by value so the lambda starts the loop of the builder being driven.
    s.run([window] {
      if (window == MenuBuilderWindow) MenuBuilderLoop();
      if (window == ToolBarBuilderWindow) ToolBarBuilderLoop();
      if (window == StatusBarBuilderWindow) StatusBarBuilderLoop();
    });
  }
  EXPECT_FALSE(pb::IsMenu(200) || pb::IsToolBar(200) || pb::IsStatusBar(200));
  EXPECT_TRUE(pb::IsMenu(201) && pb::IsStatusBar(201)) << "the other form keeps its bars";
  // Every remaining record belongs to form 101: by its Owner 101, by its Owner 201 or by its
  // Number 201.
  for (const auto* list : {&MenuEntries, &StatusBarEntries})
    for (const BarEntry& e : *list) EXPECT_TRUE(e.Owner == 101 || e.Owner == 201 || e.Number == 201) << e.Name;
  EXPECT_TRUE(ToolBarEntries.empty());
  // Two records each: the bar of form 101 and its single row.
  EXPECT_EQ(MenuEntries.size(), 2);
  EXPECT_EQ(StatusBarEntries.size(), 2);
}

TEST_F(BuildersTest, LayoutFollowsANewLanguage) {
  // The width before the longer texts, compared after the new layout.
  const int64_t width = pb::WindowWidth(MenuBuilderWindow);
  Lng[txt::Title] = "Titel mit einem sehr langen Namen";
  Lng[txt::Add] = "Hinzufuegen";
  LayoutMenuBuilder();
  EXPECT_EQ(pb::GetGadgetText(menubuilder::TitleToggle), Lng[txt::Title]);
  EXPECT_EQ(pb::GetGadgetText(menubuilder::AddButton), Lng[txt::Add]);
  // Laying out again with longer texts widens the window.
  EXPECT_GT(pb::WindowWidth(MenuBuilderWindow), width) << "the mode buttons take the width of the longest";
  Lng[txt::Add] = "Ajouter un champ";
  LayoutStatusBarBuilder();
  LayoutToolBarBuilder();
  EXPECT_EQ(pb::GetGadgetText(statusbarbuilder::AddButton), Lng[txt::Add]);
  EXPECT_EQ(pb::GetGadgetText(toolbarbuilder::AddButton), Lng[txt::Add]);
  // The Add button is at least as wide as its new text requires.
  EXPECT_GE(pb::GadgetWidth(toolbarbuilder::AddButton),
            pb::GadgetWidth(toolbarbuilder::AddButton, pb::PB_Gadget_RequiredSize));
  // Restores the built-in texts changed above.
  LoadBuiltinTexts();
}

// A language change re-texts each builder from the table its building uses,
// field prompts included; a layout alone keeps what the user typed.
TEST_F(BuildersTest, RetextTakesEveryTextAndLayoutKeepsTypedFields) {
  // Text typed into the fields, which a layout alone must leave as it is.
  pb::SetGadgetText(menubuilder::TextField, "typed");
  pb::SetGadgetText(statusbarbuilder::TextField, "typed");
  Lng[txt::MenuBuilderTitle] = "Menues";
  Lng[txt::EnterMenuText] = "Menuetext";
  Lng[txt::ChangeId] = "Name aendern";
  Lng[txt::EnterTextOrImage] = "Text oder Bild";
  Lng[txt::StyleHeader] = "Stil";
  Lng[txt::ToolBarBuilderTitle] = "Werkzeugleiste";
  Lng[txt::IconHelp] = "Hilfe";
  Lng[txt::ToolTip] = "Hinweis";
  LayoutMenuBuilder();
  LayoutStatusBarBuilder();
  EXPECT_EQ(pb::GetGadgetText(menubuilder::TextField), "typed");
  EXPECT_EQ(pb::GetGadgetText(statusbarbuilder::TextField), "typed");

  // Retext replaces the typed text with the prompt from the changed table.
  RetextMenuBuilder();
  RetextToolBarBuilder();
  RetextStatusBarBuilder();
  EXPECT_EQ(pb::GetWindowTitle(MenuBuilderWindow), "Menues");
  EXPECT_EQ(pb::GetGadgetText(menubuilder::TextField), "Menuetext");
  EXPECT_EQ(pb::GetGadgetText(menubuilder::ChangeIdToggle), "Name aendern");
  EXPECT_EQ(pb::GetGadgetText(statusbarbuilder::TextField), "Text oder Bild");
  // Row -1 reads the list's column header, here column 2.
  EXPECT_EQ(pb::GetGadgetItemText(statusbarbuilder::List, -1, 2), "Stil");
  EXPECT_EQ(pb::GetWindowTitle(ToolBarBuilderWindow), "Werkzeugleiste");
  EXPECT_EQ(pb::GetGadgetItemText(toolbarbuilder::IconCombo, 14), "Hilfe");
  EXPECT_EQ(pb::GetGadgetText(toolbarbuilder::ToolTipLabel), "Hinweis");
  LoadBuiltinTexts();
}

// The texts that were cut show whole in the delivered languages: the
// closing buttons of every builder are as high as their texts need (a label
// cut at the top loses the dots of a capital umlaut, the German Apply read
// "Ubernehmen"), and "min/max" stands on one line between its spins.
TEST_F(BuildersTest, ClosingButtonsAndMinMaxShowTheirTextsWhole) {
  const int64_t closing[] = {
      menubuilder::OkButton,      menubuilder::ApplyButton,      menubuilder::DeleteAllButton,
      toolbarbuilder::OkButton,   toolbarbuilder::ApplyButton,   toolbarbuilder::DeleteAllButton,
      statusbarbuilder::OkButton, statusbarbuilder::ApplyButton, statusbarbuilder::DeleteAllButton};
  // Both delivered catalogs are checked in turn, and SCOPED_TRACE names the one a failure happened
  // in.
  for (const std::string catalog : {"English", "Deutsch"}) {
    SCOPED_TRACE(catalog);
    // LoadCatalog returns 1 on success; without it the checks below would measure the old texts.
    ASSERT_EQ(LoadCatalog(std::string(VELMORA_BIN) + "/Language_" + catalog + ".catalog"), 1);
    // Retext runs before Layout so the layout measures the catalog's texts.
    RetextMenuBuilder();
    RetextToolBarBuilder();
    RetextStatusBarBuilder();
    LayoutMenuBuilder();
    LayoutToolBarBuilder();
    LayoutStatusBarBuilder();
    for (int64_t g : closing) {
      SCOPED_TRACE(pb::GetGadgetText(g));
      // Each closing button is at least as high as its text requires.
      EXPECT_GE(pb::GadgetHeight(g), pb::GadgetHeight(g, pb::PB_Gadget_RequiredSize));
    }
    const int64_t label = statusbarbuilder::MinMaxLabel;
    EXPECT_GE(pb::GadgetWidth(label), pb::GadgetWidth(label, pb::PB_Gadget_RequiredSize)) << "on one line";
    EXPECT_GE(pb::GadgetHeight(label), pb::GadgetHeight(label, pb::PB_Gadget_RequiredSize));
    // Min spin, label and max spin stand left to right without overlap, and the max spin ends
    // inside the window.
    EXPECT_LE(pb::GadgetX(statusbarbuilder::MinSpin) + pb::GadgetWidth(statusbarbuilder::MinSpin), pb::GadgetX(label));
    EXPECT_LE(pb::GadgetX(label) + pb::GadgetWidth(label), pb::GadgetX(statusbarbuilder::MaxSpin));
    EXPECT_LE(pb::GadgetX(statusbarbuilder::MaxSpin) + pb::GadgetWidth(statusbarbuilder::MaxSpin),
              pb::WindowWidth(StatusBarBuilderWindow));
  }
  // Restores the built-in texts after the catalogs.
  LoadBuiltinTexts();
}
