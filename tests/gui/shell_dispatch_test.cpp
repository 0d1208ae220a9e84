// The main loop: every menu and toolbar item, gadget event type and window
// event reaches its handler, the editor's through the parts table.
#include <gtest/gtest.h>

#include "platform/events.h"
#include "shell/designer.h"
#include "shell/external_programs.h"
#include "model/fixed_numbers.h"
#include "model/model.h"
#include "model/project_changes.h"
#include "model/projectfile.h"
#include "shell/main_menu_items.h"
#include "shell/toolwindows.h"
#include "shell_test_support.h"

using pb::RequesterKind;
using shelltest::DesignerDir;
using shelltest::RecordingParts;

namespace {

struct Asked {
  RequesterKind kind;
  std::string title;
};

struct Row {
  const char* what;
  int64_t event, window, object, type;
  std::vector<pb::RequesterAnswer> answers;
  std::vector<std::string> calls;
  std::vector<Asked> asked;
  bool modified = false;   // the project has unsaved changes
  bool selection = false;  // a gadget is selected
};

pb::RequesterAnswer answer(RequesterKind kind, int64_t value = 0) { return shelltest::Answer(kind, value); }

class DispatchTest : public ::testing::Test {
 protected:
  DesignerDir designer;
  RecordingParts parts;
  void SetUp() override {
    ASSERT_TRUE(shelltest::StartGui()) << "no display";
    designer.writeCfg();
    parts.install();
    ASSERT_TRUE(DesignerStartup());
    guitest::Drain();
  }
  void TearDown() override {
    Parts() = DesignerParts{};
    pb::ResetRequesterAnswers();
  }

  void check(const Row& row) {
    SCOPED_TRACE(row.what);
    parts.calls.clear();
    pb::ResetRequesterAnswers();
    for (const auto& a : row.answers) pb::QueueRequesterAnswer(a);
    SetProjectModified(row.modified);
    DesignObject gadget;
    gadget.Kind = KindGadget;
    gadget.Name = "Button_0";
    DesignObject* const before = SelectedObject;
    if (row.selection) SelectedObject = &gadget;
    pb::PostEvent(row.event, row.window, row.object, row.type);
    MainLoopPass();
    SelectedObject = before;
    EXPECT_EQ(parts.handled(), row.calls);
    const auto& log = pb::AnsweredRequesters();
    ASSERT_EQ(log.size(), row.asked.size());
    for (std::size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].kind, row.asked[i].kind) << i;
      EXPECT_EQ(log[i].title, row.asked[i].title) << i;
    }
    EXPECT_EQ(pb::PendingRequesterAnswers(), 0);
    EXPECT_EQ(Quit, 0);
  }
};

constexpr int64_t Menu = pb::PB_Event_Menu, Gadget = pb::PB_Event_Gadget;
constexpr RequesterKind Message = RequesterKind::Message, OpenFile = RequesterKind::OpenFile,
                        SaveFile = RequesterKind::SaveFile, Color = RequesterKind::Color;

}  // namespace

TEST_F(DispatchTest, MenuAndToolbarItemsReachTheirHandlers) {
  const Row rows[] = {
      {"0 New Project", Menu, 0, mainitem::NewProject, 0, {}, {"newProject"}, {}},
      {"0 New Project over unsaved changes, No",
       Menu,
       0,
       mainitem::NewProject,
       0,
       {answer(Message, pb::PB_MessageRequester_No)},
       {"newProject"},
       {{Message, "Information"}},
       true},
      {"0 New Project over unsaved changes, Cancel keeps the project",
       Menu,
       0,
       mainitem::NewProject,
       0,
       {answer(Message, pb::PB_MessageRequester_Cancel)},
       {},
       {{Message, "Information"}},
       true},
      {"1 Load Project, cancelled",
       Menu,
       0,
       mainitem::LoadProject,
       0,
       {answer(OpenFile)},
       {},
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
      {"6 toolbar: new form", Menu, 0, mainitem::ToolNewForm, 0, {}, {"addNewForm"}, {}},
      {"7 toolbar: menu builder, made when first shown",
       Menu,
       0,
       mainitem::ToolMenuBuilder,
       0,
       {},
       {"openMenuBuilder", "layoutMenuBuilder", "menuBuilderLoop"},
       {}},
      {"8 toolbar: toolbar builder",
       Menu,
       0,
       mainitem::ToolToolBarBuilder,
       0,
       {},
       {"openToolBarBuilder", "layoutToolBarBuilder", "toolBarBuilderLoop"},
       {}},
      {"9 toolbar: delete, Yes",
       Menu,
       0,
       mainitem::ToolDelete,
       0,
       {answer(Message, pb::PB_MessageRequester_Yes)},
       {"deleteSelectedObject"},
       {{Message, "Warning!!!"}},
       false,
       true},
      {"9 toolbar: delete, No",
       Menu,
       0,
       mainitem::ToolDelete,
       0,
       {answer(Message, pb::PB_MessageRequester_No)},
       {},
       {{Message, "Warning!!!"}},
       false,
       true},
      {"9 toolbar: delete with nothing selected asks nothing", Menu, 0, mainitem::ToolDelete, 0, {}, {}, {}},
      {"10 toolbar: status-bar builder",
       Menu,
       0,
       mainitem::ToolStatusBarBuilder,
       0,
       {},
       {"openStatusBarBuilder", "layoutStatusBarBuilder", "statusBarBuilderLoop"},
       {}},
      {"11 Create Code", Menu, 0, mainitem::CreateCode, 0, {answer(SaveFile)}, {}, {{SaveFile, "Save Code"}}},
      {"12 ColorPicker without a picker: message, then the requester",
       Menu,
       0,
       mainitem::ColorPicker,
       0,
       {answer(Message, 1), answer(Color, -1)},
       {},
       {{Message, "Error"}, {Color, ""}}},
      {"13 toolbar: code viewer", Menu, 0, mainitem::ToolCodeViewer, 0, {}, {"showCodeViewer"}, {}},
      {"14 toolbar: IDE without a code file",
       Menu,
       0,
       mainitem::ToolPureBasic,
       0,
       {answer(Message, 1)},
       {},
       {{Message, "Error"}}},
      {"15 toolbar: save code", Menu, 0, mainitem::ToolSaveCode, 0, {answer(SaveFile)}, {}, {{SaveFile, "Save Code"}}},
      {"16 Refresh All", Menu, 0, mainitem::RefreshAll, 0, {}, {"refreshAll"}, {}},
      {"17 MenuBuilder, made before, keeps its layout", Menu, 0, mainitem::MenuBuilder, 0, {}, {"menuBuilderLoop"}, {}},
      {"18 ToolBarBuilder", Menu, 0, mainitem::ToolBarBuilder, 0, {}, {"toolBarBuilderLoop"}, {}},
      {"19 StatusBarBuilder", Menu, 0, mainitem::StatusBarBuilder, 0, {}, {"statusBarBuilderLoop"}, {}},
      {"23 CodeViewer", Menu, 0, mainitem::CodeViewer, 0, {}, {"showCodeViewer"}, {}},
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
  for (const Row& row : rows) check(row);
  EXPECT_EQ(LastProjectDir, "") << "a cancelled Open Project requester";
}

TEST_F(DispatchTest, ModalWindowsOfTheMenuRunAndClose) {
  {
    auto close = shelltest::CloseWhenShown("About Velmora");
    check({"25 About", Menu, 0, mainitem::About, 0, {}, {}, {}});
    EXPECT_TRUE(close->done());
  }
  {
    auto close = shelltest::CloseWhenShown("Settings for Velmora");
    check({"4 Preferences", Menu, 0, mainitem::Preferences, 0, {}, {}, {}});
    EXPECT_TRUE(close->done());
  }
  EXPECT_TRUE(shelltest::WindowEnabled(MainWindow)) << "enabled again";
}

TEST_F(DispatchTest, GadgetEventsGoByTypeAndWindowEventsByKind) {
  const Row rows[] = {
      {"drag start", Gadget, 4, 165, pb::PB_EventType_DragStart, {}, {"handleDragStart 165"}, {}},
      {"change", Gadget, 5, 78, pb::PB_EventType_Change, {}, {"applyPropertyField 78"}, {}},
      {"left click", Gadget, 5, 111, pb::PB_EventType_LeftClick, {}, {"handleGadgetClick 111"}, {}},
      {"right click", Gadget, 6, 156, pb::PB_EventType_RightClick, {}, {"handleGadgetRightClick 156"}, {}},
      {"double click dropped", Gadget, 6, 156, pb::PB_EventType_LeftDoubleClick, {}, {}, {}},
      {"lost focus dropped", Gadget, 5, 78, pb::PB_EventType_LostFocus, {}, {}, {}},
      {"focus without a selection", Gadget, 5, 141, pb::PB_EventType_Focus, {}, {}, {}},
      {"close box of a tool window", pb::PB_Event_CloseWindow, 4, 0, 0, {}, {}, {}},
      {"close box of a form", pb::PB_Event_CloseWindow, 100, 0, 0, {}, {}, {}},
      {"close box of the main window, cancelled",
       pb::PB_Event_CloseWindow,
       0,
       0,
       0,
       {answer(Message, pb::PB_MessageRequester_Cancel)},
       {},
       {{Message, "Information"}},
       true},
      {"size", pb::PB_Event_SizeWindow, 100, 0, 0, {}, {"handleSizeWindow 100"}, {}},
      {"move", pb::PB_Event_MoveWindow, 101, 0, 0, {}, {"handleMoveWindow 101"}, {}},
      {"activate", pb::PB_Event_ActivateWindow, 100, 0, 0, {}, {"selectFormByWindow 100"}, {}},
      {"drop on a window", pb::PB_Event_WindowDrop, 100, 0, 0, {}, {"handleWindowDrop 100"}, {}},
      {"drop on a gadget", pb::PB_Event_GadgetDrop, 100, 305, 0, {}, {"handleGadgetDrop 305"}, {}},
      {"repaint dropped", pb::PB_Event_Repaint, 100, 0, 0, {}, {}, {}},
  };
  for (const Row& row : rows) check(row);

  // Focus on a colour field with an object selected starts the picker; once
  // the requester served, focus starts nothing.
  DesignObject selected;
  SelectedObject = &selected;
  check({"focus on a colour field",
         Gadget,
         5,
         141,
         pb::PB_EventType_Focus,
         {answer(Message, 1)},
         {},
         {{Message, "Error"}}});
  EXPECT_EQ(ColorPickerProgram, PickerUseRequester);
  ColorPickerProgram = PickerRequesterUsed;
  check({"focus after the requester", Gadget, 5, 141, pb::PB_EventType_Focus, {}, {}, {}});
  SelectedObject = nullptr;
}

TEST_F(DispatchTest, EveryPassTracksTheMouseOnTheCurrentForm) {
  CurrentForm = 100;
  parts.calls.clear();
  MainLoopPass();  // no event within 50 ms
  pb::PostEvent(Gadget, 5, 78, pb::PB_EventType_Change);
  MainLoopPass();
  EXPECT_EQ(parts.calls,
            (std::vector<std::string>{"trackFormMouse 100 0", "trackFormMouse 100 78", "applyPropertyField 78"}));
  EXPECT_EQ(LastEvent, Gadget);
  EXPECT_EQ(LastEventWindow, 5);
  EXPECT_EQ(LastEventType, pb::PB_EventType_Change);
}

// A name PureBasic could not take: Save Code and the code viewer say which
// record holds it and write or show nothing.
TEST_F(DispatchTest, CodeCommandsRefuseANameThatCannotCompile) {
  DesignObject* form = pb::AddElement(DesignObjects);
  form->Kind = KindForm, form->Name = "My Form", form->Number = 100;
  for (int64_t item : {mainitem::ToolSaveCode, mainitem::CreateCode, mainitem::CodeViewer, mainitem::ToolCodeViewer})
    check({"refused", Menu, 0, item, 0, {answer(Message, 1)}, {}, {{Message, "Error"}}});
  EXPECT_NE(pb::AnsweredRequesters().back().text.find("#My Form (Object_0)"), std::string::npos)
      << pb::AnsweredRequesters().back().text;
  ClearProjectLists();
}
