// The main loop: every menu and toolbar item, gadget event type and window
// event reaches its handler; what the editor's handlers did shows in the
// project, the panel and the windows (drags and drops, which only a real
// drag drives, in the shell's route tables).
#include <gtest/gtest.h>

#include <memory>

#include "codegen/code_viewer.h"
#include "design_support.h"
#include "editor/anchors.h"
#include "editor/design_forms.h"
#include "editor/drag_drop.h"
#include "editor/object_tree.h"
#include "editor/panel_gadgets.h"
#include "editor/property_panel.h"
#include "editor/records.h"
#include "model/fixed_numbers.h"
#include "model/model.h"
#include "model/preferences.h"
#include "model/project_changes.h"
#include "model/projectfile.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/programs.h"
#include "platform/timeutil.h"
#include "platform/windows.h"
#include "shell/designer.h"
#include "shell/external_programs.h"
#include "shell/main_menu_items.h"
#include "shell/toolwindows.h"
#include "shell_test_support.h"

using designtest::NewGadgetOn;
using designtest::RecordsOfKind;
using pb::RequesterKind;
using shelltest::DesignerDir;

namespace {

// One requester a row expects, matched against the log by kind and title, in order.
struct Asked {
  RequesterKind kind;
  std::string title;
};

// One event posted to the main loop, with its queued answers, the checks after the pass and the
// requesters it should ask. prepare runs first, then selection adds a selected button, then
// modified sets the project's flag.
struct Row {
  const char* what;
  int64_t event, window, object, type;
  std::vector<pb::RequesterAnswer> answers;
  std::function<void()> effect;  // checks what the handler did, after the pass
  std::vector<Asked> asked;
  bool modified = false;   // the project has unsaved changes
  bool selection = false;  // a button of the current form is selected
  std::function<void()> prepare = nullptr;
};

// Shorthand for an answer with a value and no file name; file-requester rows use it as the user
// choosing no file.
pb::RequesterAnswer answer(RequesterKind kind, int64_t value = 0) { return shelltest::Answer(kind, value); }

// Each test starts the designer from a written cfg with its parts installed, and sets the project
// directory to the designer's directory.
class DispatchTest : public ::testing::Test {
 protected:
  DesignerDir designer;
  // Ends a builder's modal loop the row opens.
  std::unique_ptr<shelltest::Poll> closer;
  // Which builder window the close poll found shown; 0 until it finds one.
  int64_t shownBuilder = 0;
  void SetUp() override {
    ASSERT_TRUE(shelltest::StartGui()) << "no display";
    designer.writeCfg();
    InstallDesignerParts();
    ASSERT_TRUE(DesignerStartup());
    ProjectDirectory = designer.dir.path();
    // Drained so that events left by startup are not taken by a row's pass instead of its own
    // event.
    guitest::Drain();
  }
  void TearDown() override {
    // The poll's callback captures this, so it goes first, before the parts it reads are cleared.
    closer.reset();
    Parts() = DesignerParts{};
    pb::ResetRequesterAnswers();
  }

  // A button on the current form, selected.
  static DesignObject* button() { return NewGadgetOn(FindFormRecord(CurrentForm), pb::PB_GadgetType_Button, 60, 30); }
  // IsWindow comes first so WindowID is asked only of a window that exists.
  static bool visible(int64_t window) { return pb::IsWindow(window) && gtk_widget_get_visible(pb::WindowID(window)); }
  // Ends the modal loop of whichever builder is shown with its close box,
  // noting which one it was.
  std::function<void()> closeBuilder() {
    // Runs as a row's prepare: the poll is set before the event is posted, so it is in place while
    // the builder's modal loop runs inside the pass.
    return [this] {
      shownBuilder = 0;
      closer = std::make_unique<shelltest::Poll>([this] {
        for (int64_t window : BuilderWindows)
          if (visible(window)) {
            shownBuilder = window;
            pb::PostEvent(pb::PB_Event_CloseWindow, window, 0);
            // Returning true is what done() later reports; until then the poll keeps looking.
            return true;
          }
        return false;
      });
    };
  }
  // The same, with the builders made before widened beyond what their
  // layout gives them: a builder laid out again narrows back.
  static constexpr int64_t kWidened = 900;
  std::function<void()> closeWidenedBuilder() {
    return [this] {
      // Only builders made by an earlier row exist to widen.
      for (int64_t window : BuilderWindows)
        if (pb::IsWindow(window)) pb::ResizeWindow(window, pb::PB_Ignore, pb::PB_Ignore, kWidened, pb::PB_Ignore);
      // closeBuilder() makes the step and the trailing () runs it, after the widening.
      closeBuilder()();
    };
  }
  // Made checks only that the builder ran; Again expects it narrower than kWidened; Kept expects
  // exactly kWidened.
  enum class Layout { Made, Again, Kept };
  // The builder of `window` was shown and its loop ended.
  std::function<void()> builderRan(int64_t window, Layout layout = Layout::Made) {
    return [this, window, layout] {
      // A row using this effect must set the close poll in its prepare; without it the check stops
      // here.
      ASSERT_TRUE(closer);
      EXPECT_TRUE(closer->done()) << "a builder's loop ran until its close box";
      EXPECT_EQ(shownBuilder, window);
      if (layout == Layout::Kept) {
        EXPECT_EQ(pb::WindowWidth(window), kWidened) << "its layout kept";
      } else if (layout == Layout::Again) {
        EXPECT_LT(pb::WindowWidth(window), kWidened) << "laid out again";
      }
    };
  }

  // Runs one row: prepare, then the optional selected button, a drain, the answers queued, the
  // modified flag set, the event posted and one pass, then the row's checks and the requester log
  // compared.
  void check(const Row& row) {
    SCOPED_TRACE(row.what);
    closer.reset();
    if (row.prepare) row.prepare();
    // Each selection makes a new button. Delete with Yes leaves buttons(0), the next delete row
    // makes one and No keeps it at buttons(1), and the row after, with selection off, still counts
    // 1.
    if (row.selection) {
      ASSERT_NE(button(), nullptr);
    }
    guitest::Drain();
    // Reset after prepare and the drain so the log holds only what this pass asked.
    pb::ResetRequesterAnswers();
    for (const auto& a : row.answers) pb::QueueRequesterAnswer(a);
    // Set after prepare, so the row's flag, and not whatever prepare did, decides whether a
    // handler asks to save.
    SetProjectModified(row.modified);
    pb::PostEvent(row.event, row.window, row.object, row.type);
    // One pass takes the posted event; a builder's modal loop runs inside it until the close poll
    // ends it.
    MainLoopPass();
    if (row.effect) row.effect();
    const auto& log = pb::AnsweredRequesters();
    // Sizes must match, so an extra or a missing requester fails the row.
    ASSERT_EQ(log.size(), row.asked.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].kind, row.asked[i].kind) << i;
      EXPECT_EQ(log[i].title, row.asked[i].title) << i;
    }
    EXPECT_EQ(pb::PendingRequesterAnswers(), 0);
    // No row ends the designer, not even Exit, whose question is cancelled.
    EXPECT_EQ(Quit, 0);
  }
};

constexpr int64_t Menu = pb::PB_Event_Menu, Gadget = pb::PB_Event_Gadget;
constexpr RequesterKind Message = RequesterKind::Message, OpenFile = RequesterKind::OpenFile,
                        SaveFile = RequesterKind::SaveFile, Color = RequesterKind::Color;

}  // namespace

TEST_F(DispatchTest, MenuAndToolbarItemsReachTheirHandlers) {
  // Adds a form before New Project: forms(1) afterwards means the project was replaced, and
  // forms(2) means it was kept.
  const auto secondForm = [] { AddNewForm(); };
  const auto forms = [](std::size_t n) { return [n] { EXPECT_EQ(RecordsOfKind(KindForm).size(), n); }; };
  const auto buttons = [](std::size_t n) { return [n] { EXPECT_EQ(RecordsOfKind(KindGadget).size(), n); }; };
  const auto viewerShown = [] { EXPECT_TRUE(visible(CodeViewerWindow)); };
  const auto hideViewer = [] { pb::HideWindow(CodeViewerWindow, 1); };
  const pb::RequesterAnswer generated = answer(OpenFile);  // no file of the user's: the generated code
  const Asked codeFile{OpenFile, "Select CodeFile"};
  // Shows the viewer, hidden before, with the generated code.
  const auto viewerRow = [&](const char* what, int64_t item) {
    return Row{what, Menu, 0, item, 0, {generated}, viewerShown, {codeFile}, false, false, hideViewer};
  };
  // Set by the Refresh All row's prepare and read by its effect, so both capture it by reference.
  DesignObject* edited = nullptr;
  // Traced in order: each New Project row adds a second form and ends at 1, or at 2 with Cancel;
  // Load cancelled keeps 2; the toolbar's new form makes 3.
  const Row rows[] = {
      {"0 New Project", Menu, 0, mainitem::NewProject, 0, {}, forms(1), {}, false, false, secondForm},
      {"0 New Project over unsaved changes, No",
       Menu,
       0,
       mainitem::NewProject,
       0,
       {answer(Message, pb::PB_MessageRequester_No)},
       forms(1),
       {{Message, "Information"}},
       true,
       false,
       secondForm},
      {"0 New Project over unsaved changes, Cancel keeps the project",
       Menu,
       0,
       mainitem::NewProject,
       0,
       {answer(Message, pb::PB_MessageRequester_Cancel)},
       forms(2),
       {{Message, "Information"}},
       true,
       false,
       secondForm},
      {"1 Load Project, cancelled",
       Menu,
       0,
       mainitem::LoadProject,
       0,
       {answer(OpenFile)},
       forms(2),
       {{OpenFile, "Open Project"}}},
      {"1 Load Project over unsaved changes asks first",
       Menu,
       0,
       mainitem::LoadProject,
       0,
       {answer(Message, pb::PB_MessageRequester_No), answer(OpenFile)},
       {},
       {{Message, "Information"}, {OpenFile, "Open Project"}},
       true},
      {"1 Load Project over unsaved changes, Cancel asks for no file",
       Menu,
       0,
       mainitem::LoadProject,
       0,
       {answer(Message, pb::PB_MessageRequester_Cancel)},
       {},
       {{Message, "Information"}},
       true},
      {"2 Save Project without a file asks",
       Menu,
       0,
       mainitem::SaveProject,
       0,
       {answer(SaveFile)},
       {},
       {{SaveFile, "Save Project"}}},
      {"3 Save Project As", Menu, 0, mainitem::SaveProjectAs, 0, {answer(SaveFile)}, {}, {{SaveFile, "Save Project"}}},
      {"5 Exit, cancelled",
       Menu,
       0,
       mainitem::Exit,
       0,
       {answer(Message, pb::PB_MessageRequester_Cancel)},
       {},
       {{Message, "Information"}},
       true},
      {"6 toolbar: new form", Menu, 0, mainitem::ToolNewForm, 0, {}, forms(3), {}},
      {"7 toolbar: menu builder, made when first shown",
       Menu,
       0,
       mainitem::ToolMenuBuilder,
       0,
       {},
       builderRan(MenuBuilderWindow),
       {},
       false,
       false,
       closeBuilder()},
      {"8 toolbar: toolbar builder",
       Menu,
       0,
       mainitem::ToolToolBarBuilder,
       0,
       {},
       builderRan(ToolBarBuilderWindow),
       {},
       false,
       false,
       closeBuilder()},
      {"9 toolbar: delete, Yes",
       Menu,
       0,
       mainitem::ToolDelete,
       0,
       {answer(Message, pb::PB_MessageRequester_Yes)},
       buttons(0),
       {{Message, "Warning!!!"}},
       false,
       true},
      {"9 toolbar: delete, No",
       Menu,
       0,
       mainitem::ToolDelete,
       0,
       {answer(Message, pb::PB_MessageRequester_No)},
       buttons(1),
       {{Message, "Warning!!!"}},
       false,
       true},
      {"9 toolbar: delete with nothing selected asks nothing",
       Menu,
       0,
       mainitem::ToolDelete,
       0,
       {},
       buttons(1),
       {},
       false,
       false,
       [] { SelectedObject = nullptr; }},
      {"10 toolbar: status-bar builder",
       Menu,
       0,
       mainitem::ToolStatusBarBuilder,
       0,
       {},
       builderRan(StatusBarBuilderWindow),
       {},
       false,
       false,
       closeBuilder()},
      {"11 Create Code", Menu, 0, mainitem::CreateCode, 0, {answer(SaveFile)}, {}, {{SaveFile, "Save Code"}}},
      {"12 ColorPicker without a picker: message, then the requester",
       Menu,
       0,
       mainitem::ColorPicker,
       0,
       {answer(Message, 1), answer(Color, -1)},
       {},
       {{Message, "Error"}, {Color, ""}}},
      viewerRow("13 toolbar: code viewer", mainitem::ToolCodeViewer),
      {"14 toolbar: IDE without a code file",
       Menu,
       0,
       mainitem::ToolPureBasic,
       0,
       {answer(Message, 1)},
       {},
       {{Message, "Error"}}},
      {"15 toolbar: save code", Menu, 0, mainitem::ToolSaveCode, 0, {answer(SaveFile)}, {}, {{SaveFile, "Save Code"}}},
      {"16 Refresh All builds the design again from the records",
       Menu,
       0,
       mainitem::RefreshAll,
       0,
       {},
       [&] {
         // ASSERT here returns only from the effect; check goes on to compare the requester log.
         ASSERT_NE(edited, nullptr);
         EXPECT_EQ(pb::GetGadgetText(edited->Number), "from the record");
       },
       {},
       false,
       false,
       [&] {
         edited = button();
         ASSERT_NE(edited, nullptr);
         // Only the record changes, so the gadget's text differs until the design is built again
         // from the records.
         edited->Text = "from the record";
         ASSERT_NE(pb::GetGadgetText(edited->Number), edited->Text);
       }},
      {"17 MenuBuilder, made before, keeps its layout",
       Menu,
       0,
       mainitem::MenuBuilder,
       0,
       {},
       builderRan(MenuBuilderWindow, Layout::Kept),
       {},
       false,
       false,
       closeWidenedBuilder()},
      {"18 ToolBarBuilder",
       Menu,
       0,
       mainitem::ToolBarBuilder,
       0,
       {},
       builderRan(ToolBarBuilderWindow, Layout::Kept),
       {},
       false,
       false,
       closeWidenedBuilder()},
      {"19 StatusBarBuilder",
       Menu,
       0,
       mainitem::StatusBarBuilder,
       0,
       {},
       builderRan(StatusBarBuilderWindow, Layout::Kept),
       {},
       false,
       false,
       closeWidenedBuilder()},
      viewerRow("23 CodeViewer", mainitem::CodeViewer),
      {"7 toolbar: menu builder, made before, is laid out again",
       Menu,
       0,
       mainitem::ToolMenuBuilder,
       0,
       {},
       builderRan(MenuBuilderWindow, Layout::Again),
       {},
       false,
       false,
       closeWidenedBuilder()},
      {"26 Help without a help viewer",
       Menu,
       0,
       mainitem::Help,
       0,
       {answer(Message, 1)},
       {},
       {{Message, "Missing File!"}}},
      {"an unknown item", Menu, 0, 99, 0, {}, {}, {}},
  };
  // Rows run in order on one designer: forms and buttons carry over, so each count depends on the
  // rows before it.
  for (const Row& row : rows) check(row);
  // Both Load Project rows that reach the Open Project requester answer it with no file, so no
  // directory is remembered.
  EXPECT_EQ(LastProjectDir, "") << "a cancelled Open Project requester";
}

TEST_F(DispatchTest, ModalWindowsOfTheMenuRunAndClose) {
  {
    // Closes the About window by its title once its loop shows it; done() says it was shown.
    auto close = shelltest::CloseWhenShown("About Velmora");
    check({"25 About", Menu, 0, mainitem::About, 0, {}, {}, {}});
    EXPECT_TRUE(close->done());
  }
  {
    auto close = shelltest::CloseWhenShown("Settings for Velmora");
    check({"4 Preferences", Menu, 0, mainitem::Preferences, 0, {}, {}, {}});
    EXPECT_TRUE(close->done());
  }
  // The main window takes input again after both modal windows end.
  EXPECT_TRUE(shelltest::WindowEnabled(MainWindow)) << "enabled again";
}

TEST_F(DispatchTest, GadgetEventsGoByTypeAndWindowEventsByKind) {
  // A number no window or gadget has: the handlers find nothing to act on.
  constexpr int64_t kNothing = 9999;
  // Shared between a row's prepare and its effect; each prepare sets it again to its own new
  // button.
  DesignObject* edited = nullptr;
  int64_t treeRows = 0;
  // How far the form moves each way, so the window's place differs from its record's.
  constexpr int64_t kMovedBy = 40;
  // The longest wait for the help program to end before the row fails.
  constexpr int64_t kProgramEndMs = 5000;
  const auto form = [] { return FindFormRecord(CurrentForm); };
  const Row rows[] = {
      {"drag start", Gadget, 4, kNothing, pb::PB_EventType_DragStart, {}, {}, {}},
      {"change of a panel field edits the selected record",
       Gadget,
       PropertiesWindow,
       panel::kNameField,
       pb::PB_EventType_Change,
       {},
       [&] { EXPECT_EQ(edited->Name, "Renamed"); },
       {},
       false,
       false,
       [&] {
         edited = button();
         ASSERT_EQ(SelectedObject, edited);
         // The text is set without an event; the posted change makes the handler read it.
         pb::SetGadgetText(panel::kNameField, "Renamed");
         // The panel takes typing only in its active field.
         pb::SetActiveWindow(PropertiesWindow);
         pb::SetActiveGadget(panel::kNameField);
       }},
      {"left click on a panel box sets the selected record's flag",
       Gadget,
       PropertiesWindow,
       panel::kDisabledBox,
       pb::PB_EventType_LeftClick,
       {},
       [&] { EXPECT_EQ(edited->Disabled, 1); },
       {},
       false,
       false,
       [&] {
         edited = button();
         ASSERT_EQ(SelectedObject, edited);
         ASSERT_EQ(edited->Disabled, 0);
         // The box is set without an event; the posted left click makes the handler read it into
         // Disabled.
         pb::SetGadgetState(panel::kDisabledBox, 1);
       }},
      {"right click on the object tree fills it again",
       Gadget,
       ObjectTreeWindow,
       ObjectTree,
       pb::PB_EventType_RightClick,
       {},
       [&] { EXPECT_EQ(pb::CountGadgetItems(ObjectTree), treeRows); },
       {},
       false,
       false,
       [&] {
         // The count is kept, then the tree is cleared, so only a refill by the right click brings
         // the count back.
         treeRows = pb::CountGadgetItems(ObjectTree);
         ASSERT_GT(treeRows, 0);
         pb::ClearGadgetItems(ObjectTree);
       }},
      {"double click dropped", Gadget, 6, 156, pb::PB_EventType_LeftDoubleClick, {}, {}, {}},
      {"lost focus of a label changes nothing", Gadget, 5, 78, pb::PB_EventType_LostFocus, {}, {}, {}},
      {"focus without a selection",
       Gadget,
       5,
       141,
       pb::PB_EventType_Focus,
       {},
       {},
       {},
       false,
       false,
       [] { SelectedObject = nullptr; }},
      {"close box of a tool window", pb::PB_Event_CloseWindow, 4, 0, 0, {}, [] { EXPECT_TRUE(visible(4)); }, {}},
      {"close box of a form", pb::PB_Event_CloseWindow, 100, 0, 0, {}, [] { EXPECT_TRUE(pb::IsWindow(100)); }, {}},
      {"close box of the main window, cancelled",
       pb::PB_Event_CloseWindow,
       0,
       0,
       0,
       {answer(Message, pb::PB_MessageRequester_Cancel)},
       {},
       {{Message, "Information"}},
       true},
      {"size: the form's record takes the window's size",
       pb::PB_Event_SizeWindow,
       100,
       0,
       0,
       {},
       [&] {
         EXPECT_EQ(form()->Width, 520);
         EXPECT_EQ(form()->Height, 330);
       },
       {},
       false,
       false,
       [&] {
         ASSERT_EQ(CurrentForm, 100);
         // PB_Ignore keeps the window's place; the pump lets the new size take effect before the
         // check.
         pb::ResizeWindow(100, pb::PB_Ignore, pb::PB_Ignore, 520, 330);
         guitest::Pump(100);
         ASSERT_EQ(pb::WindowWidth(100), 520);
       }},
      {"move: the form's record and the panel take the window's place",
       pb::PB_Event_MoveWindow,
       100,
       0,
       0,
       {},
       [&] {
         // The record and the panel's X field both follow the window's new place.
         EXPECT_EQ(form()->X, pb::WindowX(100));
         EXPECT_EQ(form()->Y, pb::WindowY(100));
         EXPECT_EQ(pb::GetGadgetText(panel::kXField), std::to_string(form()->X));
       },
       {},
       false,
       false,
       [&] {
         ASSERT_EQ(CurrentForm, 100);
         ShowObjectProperties(form());
         // Moved 40 each way with its size kept; the record still holds the old place.
         pb::ResizeWindow(100, form()->X + kMovedBy, form()->Y + kMovedBy, pb::PB_Ignore, pb::PB_Ignore);
         guitest::Pump(100);
         ASSERT_NE(form()->X, pb::WindowX(100)) << "the window moved, its record not yet";
       }},
      // Activation selects no form (rebuilt windows are activated too); a
      // form already selected is shown again, and a help viewer that has
      // ended is forgotten.
      {"activate the selected form",
       pb::PB_Event_ActivateWindow,
       100,
       0,
       0,
       {},
       [&] {
         // The selected form is shown again, so the stale name in the panel is replaced.
         EXPECT_EQ(SelectedObject, form());
         EXPECT_EQ(pb::GetGadgetText(panel::kNameField), form()->Name);
         EXPECT_EQ(HelpProgram, 0);
       },
       {},
       false,
       false,
       [&] {
         ShowObjectProperties(form());
         pb::SetGadgetText(panel::kNameField, "stale");
         // true exits at once; the wait below makes sure it has ended before the activation, which
         // should then set HelpProgram to 0.
         HelpProgram = pb::RunProgram("true", "", "", pb::PB_Program_Open);
         const int64_t giveUp = pb::ElapsedMilliseconds() + kProgramEndMs;
         while (pb::ProgramRunning(HelpProgram) && pb::ElapsedMilliseconds() < giveUp) guitest::Pump(10);
         ASSERT_FALSE(pb::ProgramRunning(HelpProgram));
       }},
      {"activate a form that is not selected",
       pb::PB_Event_ActivateWindow,
       100,
       0,
       0,
       {},
       [] { EXPECT_EQ(SelectedObject, nullptr); },
       {},
       false,
       false,
       [] { ShowObjectProperties(nullptr); }},
      {"drop on a window", pb::PB_Event_WindowDrop, 100, 0, 0, {}, {}, {}},
      {"drop on a gadget", pb::PB_Event_GadgetDrop, 100, kNothing, 0, {}, {}, {}},
      {"repaint dropped", pb::PB_Event_Repaint, 100, 0, 0, {}, {}, {}},
  };
  for (const Row& row : rows) check(row);

  // Focus on a colour field with an object selected starts the picker; once
  // the requester served, focus starts nothing.
  DesignObject selected;
  // A local record, selected; SelectedObject is cleared at the end, before the record goes out of
  // scope.
  SelectedObject = &selected;
  check({"focus on a colour field",
         Gadget,
         5,
         141,
         pb::PB_EventType_Focus,
         {answer(Message, 1)},
         {},
         {{Message, "Error"}}});
  // With no picker, the focus shows an error, answered with 1, and leaves ColorPickerProgram at
  // PickerUseRequester.
  EXPECT_EQ(ColorPickerProgram, PickerUseRequester);
  // Marks the requester as used, so the next focus on the field asks nothing.
  ColorPickerProgram = PickerRequesterUsed;
  check({"focus after the requester", Gadget, 5, 141, pb::PB_EventType_Focus, {}, {}, {}});
  SelectedObject = nullptr;
}

// Each pass keeps the event it took for the handlers. (That each pass also
// tracks the mouse on the current form, the mouse editing's tests drive
// with real input through the same passes.)
TEST_F(DispatchTest, EveryPassKeepsTheEventItTook) {
  // A pass with no event first, so the values checked below come from the second pass.
  MainLoopPass();  // no event within 50 ms
  pb::PostEvent(Gadget, 5, 78, pb::PB_EventType_Change);
  MainLoopPass();
  EXPECT_EQ(LastEvent, Gadget);
  EXPECT_EQ(LastEventWindow, 5);
  EXPECT_EQ(LastEventGadget, 78);
  EXPECT_EQ(LastEventType, pb::PB_EventType_Change);
}

// The routes whose handlers the events above cannot show at work: a drag
// start from the toolbox or the tree begins a real drag, and a drop
// carries its text or private data only from one, so these are checked in
// the route tables. So are the events the shell drops, where nothing shows
// that none was routed.
TEST_F(DispatchTest, DragAndDropRoutesNameTheEditorsHandlers) {
  // Names for the table's first column.
  constexpr bool kGadgetEvent = true, kWindowEvent = false;
  const struct {
    bool gadgetEvent;
    int64_t key;  // the gadget event's type, or the window event
    EventHandler handler;
  } routes[] = {
      {kGadgetEvent, pb::PB_EventType_DragStart, HandleDragStart},
      {kWindowEvent, pb::PB_Event_WindowDrop, HandleWindowDrop},
      {kWindowEvent, pb::PB_Event_GadgetDrop, HandleGadgetDrop},
      {kGadgetEvent, pb::PB_EventType_LeftDoubleClick, nullptr},
      {kGadgetEvent, pb::PB_EventType_LostFocus, PropertyFieldLeft},
      {kWindowEvent, pb::PB_Event_Repaint, nullptr},
  };
  // Gadget events are looked up by their type and window events by their kind; a null handler
  // means the shell drops the event.
  for (const auto& r : routes)
    EXPECT_EQ(r.gadgetEvent ? GadgetEventHandler(r.key) : WindowEventHandler(r.key), r.handler)
        << (r.gadgetEvent ? "gadget event type " : "window event ") << r.key;
}

// A name PureBasic could not take: Save Code and the code viewer say which
// record holds it and write or show nothing.
TEST_F(DispatchTest, CodeCommandsRefuseANameThatCannotCompile) {
  DesignObject* form = FindFormRecord(100);
  ASSERT_NE(form, nullptr);
  // A space in the name is what the code commands refuse.
  form->Name = "My Form";
  // Each of the four items runs as its own row, expecting the same single Error message.
  for (int64_t item : {mainitem::ToolSaveCode, mainitem::CreateCode, mainitem::CodeViewer, mainitem::ToolCodeViewer})
    check({"refused", Menu, 0, item, 0, {answer(Message, 1)}, {}, {{Message, "Error"}}});
  // The log is reset for each row, so its last entry is the last item's message; the message names
  // the record by its name and Object_0.
  EXPECT_NE(pb::AnsweredRequesters().back().text.find("#My Form (Object_0)"), std::string::npos)
      << pb::AnsweredRequesters().back().text;
}
