// The code viewer with the real Scintilla gadget: what it shows, in which
// colours, how its folds answer a click in the fold margin, and that a
// chosen code file is shown merged without being touched.
#include "codegen/code_viewer.h"

#include <dirent.h>
#include <gtest/gtest.h>

#include <Scintilla.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <string_view>

#include "../unit/temp_dir.h"
#include "codegen/highlighter.h"
#include "codegen/save_code.h"
#include "editor/anchors.h"
#include "gui_test_support.h"
#include "model/designer_parts.h"
#include "model/language.h"
#include "model/model.h"
#include "model/preferences.h"
#include "platform/files.h"
#include "platform/requesters.h"
#include "shell/designer.h"
#include "shell/main_menu_items.h"
#include "shell_test_support.h"

namespace {

// Queues the answer for the open-file requester that ShowCodeViewer asks first; as the tests below
// check, an empty path leads to freshly generated code with no ViewerFile, and a path leads to
// that file merged on a copy.
void chooseFile(const std::string& path) {
  pb::QueueRequesterAnswer(guitest::Answer(pb::RequesterKind::OpenFile, path));
}
// Queues the button value for the next message requester: a Yes or No for the "no gadgets"
// question, or 1 to acknowledge the error report.
void answerMessage(int64_t result) {
  pb::QueueRequesterAnswer(guitest::Answer(pb::RequesterKind::Message, "", result));
}

// Every Scintilla message in these tests goes to the viewer's editor gadget; the result is kept
// pointer-wide so addresses such as SCI_GETCHARACTERPOINTER come back whole.
intptr_t sci(int message, intptr_t param = 0, intptr_t lparam = 0) {
  return ScintillaSend(kCodeViewerEditor, message, param, lparam);
}

// Directory entries without "." and ".."; a directory that cannot be opened gives an empty set.
// The tests use it to prove that no scratch file stays behind.
std::set<std::string> filesIn(const std::string& dir) {
  std::set<std::string> names;
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d))
      if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

// The first line holding both texts.
std::string lineWith(const std::string& text, const std::string& a, const std::string& b) {
  // Walks the text one line at a time. A last line without a newline ends at text.size(), and no
  // match gives an empty string. Example: "a\nb c\n" with "b" and "c" gives "b c"; after the final
  // newline start equals size() and the loop stops.
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (line.find(a) != std::string::npos && line.find(b) != std::string::npos) return line;
    start = end + 1;
  }
  return std::string();
}

class CodeViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With no display the test stops here, before any window is opened.
    ASSERT_TRUE(guitest::StartGui()) << "no display";
    LoadBuiltinTexts();
    ClearProjectLists();
    // The directory globals are saved here and restored in TearDown. Both point at this test's own
    // temporary directory, so the viewer's copies land where filesIn can count them.
    savedProjectDirectory = ProjectDirectory;
    savedImageDirectory = ImageDirectory;
    // Clearing these leaves no viewer file or code file from an earlier test to be deleted or
    // merged.
    ViewerFile.clear();
    CodeFile.clear();
    ProjectDirectory = project.path();
    ImageDirectory = project.path();
    pb::ResetRequesterAnswers();
    ASSERT_TRUE(pb::OpenWindow(0, 0, 0, 300, 80, "main", pb::PB_Window_SystemMenu));
    // The viewer is opened once per test; each ShowCodeViewer call then fills the same editor
    // gadget.
    OpenCodeViewer(0);
    ASSERT_TRUE(pb::IsGadget(kCodeViewerEditor));
    // A fixed size and place give the fold-margin clicks a known target on the screen.
    pb::ResizeWindow(kCodeViewerWindow, 20, 150, 800, 300);
    pb::HideWindow(kCodeViewerWindow, 0);  // as the main loop does before the command
    // Lets GTK realise and map the windows before the first Scintilla query.
    guitest::Pump(100);
  }
  void TearDown() override {
    // The viewer's copy is deleted before the path is cleared, because afterwards nothing would
    // name it.
    if (!ViewerFile.empty()) pb::DeleteFile(ViewerFile);
    ViewerFile.clear();
    // The viewer closes before its main window 0; the lists and directories are then reset so the
    // next test starts empty.
    pb::CloseWindow(kCodeViewerWindow);
    pb::CloseWindow(0);
    pb::ResetRequesterAnswers();
    ClearProjectLists();
    ProjectDirectory = savedProjectDirectory;
    ImageDirectory = savedImageDirectory;
    CodeFile.clear();
    guitest::Drain();
  }

  // Appends after the last record. The title "Größe" holds two-byte UTF-8 letters, so the style
  // checks can land inside one of them.
  void addForm() {
    pb::LastElement(DesignObjects);
    DesignObject* f = pb::AddElement(DesignObjects);
    f->Kind = KindForm, f->Name = "Form_100", f->Text = "Größe", f->Number = 100;
    f->X = 10, f->Y = 10, f->Width = 300, f->Height = 200;
  }
  // A button directly on Form_100 (Parent 100, Level 1). Its text holds a ';' so the styling of a
  // semicolon inside a string can be checked.
  void addButton(int64_t number) {
    pb::LastElement(DesignObjects);
    DesignObject* g = pb::AddElement(DesignObjects);
    g->Kind = KindGadget, g->Type = pb::PB_GadgetType_Button, g->Name = "Button_" + std::to_string(number);
    g->Text = "OK; go", g->Number = number, g->Parent = 100, g->Level = 1;
    g->X = 5, g->Y = 5, g->Width = 80, g->Height = 25;
  }

  std::string shown() { return pb::GetGadgetText(kCodeViewerEditor); }
  // Reads GTK's visibility of the viewer's toplevel, so both a hidden window and a cancelled
  // command read as false.
  bool viewerVisible() { return gtk_widget_get_visible(pb::WindowID(kCodeViewerWindow)); }
  // Shows `line` at the top and lets Scintilla paint, which asks for its styles.
  void scrollTo(intptr_t line) {
    sci(SCI_SETFIRSTVISIBLELINE, line);
    guitest::Pump(150);
  }
  // Style of the byte `offset` bytes into the first occurrence of `what`. Offsets count bytes: in
  // "\"Größe\"", 0 is the quote, 1 'G', 2 'r' and 3 the first byte of 'ö'. A missing text is
  // recorded as a failure but the test goes on.
  int styleAt(const std::string& text, const std::string& what, std::size_t offset = 0) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return static_cast<int>(sci(SCI_GETSTYLEAT, static_cast<intptr_t>(at + offset)));
  }

  // A fresh directory per test, used as both ProjectDirectory and ImageDirectory.
  testutil::TempDir project;
  std::string savedProjectDirectory, savedImageDirectory;
};

// A code file as Save Code writes it for the project as it stands.
bool writeGeneratedCode(const std::string& path) {
  // Builds the same source Save Code uses from the current project and preferences, with only the
  // target path set.
  const CodeSource source{GlobalProject(), CodeOptionsFromPreferences(), CodeTarget{path, "", ""}, LngCodeBoxTexts()};
  // Every dialog is answered without a window: empty paths, option 0, no messages and Yes to each
  // question, so writing never waits for the user.
  class Quiet : public CodeFileDialogs {
    std::string AskSaveFile(const std::string&, const std::string&, const std::string&) override { return ""; }
    std::string AskIconFile(const std::string&, const std::string&, const std::string&) override { return ""; }
    int SelectSaveOptions() override { return 0; }
    void Message(const std::string&, const std::string&) override {}
    bool Question(const std::string&, const std::string&) override { return true; }
  } quiet;
  // Only a file actually written counts as success.
  return WriteNewCodeFile(source, path, quiet) == SaveCodeResult::Written;
}

TEST_F(CodeViewerTest, FreshCodeIsShownColouredAndReadOnly) {
  addForm();
  addButton(300);
  chooseFile("");
  ShowCodeViewer();
  // Every queued answer was used, and only the file choice was asked.
  EXPECT_EQ(pb::PendingRequesterAnswers(), 0);
  ASSERT_EQ(pb::AnsweredRequesters().size(), 1u) << "no gadget question with a gadget";
  EXPECT_EQ(pb::AnsweredRequesters()[0].title, "Select CodeFile");
  // The requester opens in the project directory and offers only .pb and .pbi files.
  EXPECT_EQ(pb::AnsweredRequesters()[0].text, project.path());
  EXPECT_EQ(pb::AnsweredRequesters()[0].pattern, "PB-File (*.pb *.pbi)|*.pb;*.pbi");
  EXPECT_EQ(ViewerFile, "");
  // A fixed-width font: the generated comment box stands square.
  char font[64] = {};
  // The buffer is zero-filled, so the font name Scintilla copies into it stays terminated.
  ScintillaSend(kCodeViewerEditor, SCI_STYLEGETFONT, STYLE_DEFAULT, reinterpret_cast<intptr_t>(font));
  EXPECT_STREQ(font, "Monospace");

  const std::string text = shown();
  // rfind(..., 0) == 0 is a starts-with test: the text begins with the viewer's comment box.
  ASSERT_EQ(text.rfind("; Velmora CodeViewer\n; ****", 0), 0u) << text.substr(0, 80);
  EXPECT_NE(text.find("Procedure Open_Form_100()"), std::string::npos);
  EXPECT_NE(text.find("Event = WaitWindowEvent()"), std::string::npos) << "the event loop is always there";
  // The highlighter reads the text through this address: a result cut to
  // 32 bits would point elsewhere.
  EXPECT_EQ(std::string_view(reinterpret_cast<const char*>(sci(SCI_GETCHARACTERPOINTER)),
                             static_cast<std::size_t>(sci(SCI_GETLENGTH))),
            text);
  EXPECT_EQ(sci(SCI_GETREADONLY), 1);
  // 65001 is Scintilla's UTF-8 code page, which the byte offsets into "Größe" below rely on.
  EXPECT_EQ(sci(SCI_GETCODEPAGE), 65001);

  // Painting styles the first screen; lines further down are only styled after scrollTo.
  guitest::Pump(150);
  EXPECT_EQ(styleAt(text, "; Velmora"), StyleComment);
  // Offset 1 skips the newline, so the probe lands on the 'E' of a line holding only Enumeration.
  EXPECT_EQ(styleAt(text, "\nEnumeration\n", 1), StyleWord);
  // Offset 3 skips two spaces and the '#', landing on the 'F' of the constant's name.
  EXPECT_EQ(styleAt(text, "  #Form_100\n", 3), StyleConstant);

  const intptr_t procedure = sci(SCI_LINEFROMPOSITION, static_cast<intptr_t>(text.find("Procedure Open_Form_100")));
  scrollTo(procedure);
  EXPECT_EQ(styleAt(text, "Procedure Open_Form_100"), StyleKeyword);
  // "Procedure " is 10 bytes long, so offset 10 lands on the 'O' of the procedure's name.
  EXPECT_EQ(styleAt(text, "Procedure Open_Form_100", 10), StyleWord);
  EXPECT_EQ(styleAt(text, "\"Größe\"", 1), StyleString);
  EXPECT_EQ(styleAt(text, "\"Größe\"", 3), StyleString) << "inside a multi-byte letter";
  EXPECT_EQ(styleAt(text, "\"OK; go\"", 1), StyleString);
  // In "\"OK; go\"", offset 1 is 'O' and offset 3 is the ';'.
  EXPECT_EQ(styleAt(text, "\"OK; go\"", 3), StyleComment) << "a ';' in a string starts a comment";
  // The procedure's line carries the base level and the header flag; its body is one level deeper.
  EXPECT_EQ(sci(SCI_GETFOLDLEVEL, procedure), kFoldBase | kFoldHeaderFlag);
  EXPECT_EQ(sci(SCI_GETFOLDLEVEL, procedure + 1), kFoldBase + 1);

  // Read-only: typing changes nothing.
  const intptr_t length = sci(SCI_GETLENGTH);
  // Replacing the selection is Scintilla's typing path; the length must not change.
  sci(SCI_REPLACESEL, 0, reinterpret_cast<intptr_t>("x"));
  EXPECT_EQ(sci(SCI_GETLENGTH), length);
}

TEST_F(CodeViewerTest, ClickInTheFoldMarginFoldsAndUnfolds) {
  addForm();
  addButton(300);
  chooseFile("");
  ShowCodeViewer();
  const std::string text = shown();
  const intptr_t header = sci(SCI_LINEFROMPOSITION, static_cast<intptr_t>(text.find("Procedure Open_Form_100")));
  scrollTo(header);
  ASSERT_TRUE(sci(SCI_GETFOLDLEVEL, header) & kFoldHeaderFlag);
  // A level of -1 makes Scintilla use the header's own level. More than one line below the header
  // ensures the hidden-line checks cover a real body.
  const intptr_t last = sci(SCI_GETLASTCHILD, header, -1);
  ASSERT_GT(last, header + 1);

  // Above windows that other tests may have left at this place.
  gdk_window_raise(pb::WindowID(kCodeViewerWindow)->window);
  guitest::Pump(50);
  GtkWidget* editor = pb::GadgetID(kCodeViewerEditor);
  // Vertical middle of the header line, in editor coordinates: the top of its first position plus
  // half its height.
  const int y = static_cast<int>(sci(SCI_POINTYFROMPOSITION, 0, sci(SCI_POSITIONFROMLINE, header)) +
                                 sci(SCI_TEXTHEIGHT, header) / 2);
  // Margin 0 holds line numbers and margin 1 lies between it and the fold margin. The fold click
  // is 7 pixels into margin 2; for example, widths 40 and 16 give x = 63.
  const int numbers = static_cast<int>(sci(SCI_GETMARGINWIDTHN, 0));
  const int foldX = numbers + static_cast<int>(sci(SCI_GETMARGINWIDTHN, 1)) + 7;
  // Converts the editor point to screen coordinates and clicks it through xdotool; the pump lets
  // GTK deliver the click to Scintilla.
  auto clickAt = [&](int x) {
    int sx, sy;
    guitest::ScreenPoint(editor, x, y, sx, sy);
    ASSERT_TRUE(guitest::Xdo("mousemove " + std::to_string(sx) + " " + std::to_string(sy) + " click 1"));

    guitest::Pump(150);
  };

  clickAt(numbers / 2);
  EXPECT_EQ(sci(SCI_GETFOLDEXPANDED, header), 1) << "the line-number margin does not fold";
  clickAt(foldX);
  EXPECT_EQ(sci(SCI_GETFOLDEXPANDED, header), 0);
  EXPECT_EQ(sci(SCI_GETLINEVISIBLE, header + 1), 0);
  EXPECT_EQ(sci(SCI_GETLINEVISIBLE, last), 0);
  // The line after the fold's last child stays visible, so only the procedure's body is hidden.
  EXPECT_EQ(sci(SCI_GETLINEVISIBLE, last + 1), 1);
  clickAt(foldX);
  EXPECT_EQ(sci(SCI_GETFOLDEXPANDED, header), 1);
  EXPECT_EQ(sci(SCI_GETLINEVISIBLE, header + 1), 1);
}

TEST_F(CodeViewerTest, ChosenFileIsShownMergedOnACopyAndStaysAsItWas) {
  addForm();
  addButton(300);
  testutil::TempDir user;
  const std::string chosen = user / "main.pb";
  // The chosen file starts as exactly what Save Code writes for the project with one button.
  ASSERT_TRUE(writeGeneratedCode(chosen));
  // The user's own code in the first block.
  std::string bytes = testutil::readBytes(chosen);
  const std::string marker = ";-> Add first block of manual code after here\n";
  // The user's line goes right after the marker line, inside the first manual block.
  bytes.insert(bytes.find(marker) + marker.size(), "Global user = 1 ; mine\n");
  // Written back in binary mode so the later byte comparisons are exact.
  std::ofstream(chosen, std::ios::binary) << bytes;

  // The project gained a gadget since: the copy is merged.
  addButton(301);
  chooseFile(chosen);
  ShowCodeViewer();
  EXPECT_EQ(pb::PendingRequesterAnswers(), 0);
  EXPECT_EQ(pb::AnsweredRequesters().size(), 1u) << "nothing asked or reported";
  // The merge happens on a copy named Velview.pb in the project directory.
  EXPECT_EQ(ViewerFile, project / "Velview.pb");
  std::string text = shown();
  EXPECT_EQ(text.rfind("; Velmora CodeViewer\n", 0), 0u);
  EXPECT_NE(text.find("Global user = 1 ; mine"), std::string::npos);
  EXPECT_NE(text.find("#Button_301"), std::string::npos);
  // The merged ElseIf line for the new gadget starts with six spaces.
  EXPECT_EQ(lineWith(text, "#Button_301", "ElseIf").rfind("      ElseIf ", 0), 0u) << "blank-indented";
  EXPECT_EQ(testutil::readBytes(chosen), bytes) << "the chosen file is never touched";
  EXPECT_EQ(filesIn(user.path()), std::set<std::string>{"main.pb"});
  EXPECT_EQ(filesIn(project.path()), std::set<std::string>{"Velview.pb"}) << "no scratch file left";

  // Another change: the next command merges again.
  addButton(302);
  chooseFile(chosen);
  ShowCodeViewer();
  text = shown();
  EXPECT_NE(text.find("#Button_302"), std::string::npos);
  EXPECT_EQ(testutil::readBytes(chosen), bytes);

  // The user chose the viewer's own copy: it is viewed from a copy of its
  // own and stays.
  const std::string copyBytes = testutil::readBytes(project / "Velview.pb");
  chooseFile(project / "Velview.pb");
  ShowCodeViewer();
  // When the viewer's own copy is chosen, the viewer works on a further copy with another path.
  EXPECT_NE(ViewerFile, project / "Velview.pb");
  EXPECT_EQ(testutil::readBytes(project / "Velview.pb"), copyBytes);
  EXPECT_NE(shown().find("#Button_302"), std::string::npos);

  // Back to fresh code: the viewer's copies go, the one just viewed too.
  const std::string privateCopy = ViewerFile;
  chooseFile("");
  ShowCodeViewer();
  EXPECT_EQ(ViewerFile, "");
  // A size of -1 shows the file is gone.
  EXPECT_EQ(pb::FileSize(privateCopy), -1);
  EXPECT_EQ(pb::FileSize(project / "Velview.pb"), -1);

  // The designer ends while the user views the viewer's own copy: both
  // copies go, nothing of the viewer's stays in the project directory.
  chooseFile(chosen);
  ShowCodeViewer();
  chooseFile(project / "Velview.pb");
  ShowCodeViewer();
  const std::string lastCopy = ViewerFile;
  DeleteViewerCopies();
  EXPECT_EQ(pb::FileSize(lastCopy), -1);
  EXPECT_EQ(pb::FileSize(project / "Velview.pb"), -1);
  EXPECT_EQ(testutil::readBytes(chosen), bytes);
}

TEST_F(CodeViewerTest, IncompatibleFileIsReportedAndHidesTheViewer) {
  addForm();
  addButton(300);
  chooseFile("");
  ShowCodeViewer();
  const std::string before = shown();

  testutil::TempDir user;
  const std::string other = user / "other.pb";
  std::ofstream(other, std::ios::binary) << "OpenWindow(0, 0, 0, 100, 100, \"x\")\n";
  // From here the answered list counts only this command's requesters.
  pb::ResetRequesterAnswers();
  chooseFile(other);
  answerMessage(1);
  ShowCodeViewer();
  const auto& asked = pb::AnsweredRequesters();
  // The file choice and the error report, in that order.
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[1].title, "Error");
  EXPECT_EQ(asked[1].text,
            "It seems, the selected PureBasic code file\nis not compatible with this version of Velmora!");
  // After the report the viewer is hidden, keeps its earlier text and leaves no copy in the
  // project directory.
  EXPECT_FALSE(viewerVisible());
  EXPECT_EQ(shown(), before);
  EXPECT_EQ(filesIn(project.path()), std::set<std::string>{});
}

TEST_F(CodeViewerTest, NoGadgetsIsAskedOnceAndNoCancels) {
  addForm();
  chooseFile("");
  answerMessage(pb::PB_MessageRequester_No);
  ShowCodeViewer();
  // The file choice, then the gadget question answered No.
  ASSERT_EQ(pb::AnsweredRequesters().size(), 2u);
  EXPECT_EQ(pb::AnsweredRequesters()[1].text, "No gadgets have been defined. Continue anyway?");
  EXPECT_FALSE(viewerVisible());
  // The editor stays as SetUp opened it, because No cancels before anything is shown.
  EXPECT_EQ(shown(), "");

  // Yes: the merge of a chosen file asks nothing more.
  testutil::TempDir user;
  const std::string chosen = user / "main.pb";
  ASSERT_TRUE(writeGeneratedCode(chosen));
  // Undoes the hiding left by the No above, as SetUp does before a command.
  pb::HideWindow(kCodeViewerWindow, 0);
  pb::ResetRequesterAnswers();
  chooseFile(chosen);
  answerMessage(pb::PB_MessageRequester_Yes);
  ShowCodeViewer();
  EXPECT_EQ(pb::PendingRequesterAnswers(), 0);
  // The file choice and the Yes only: merging the chosen file raises no further question.
  EXPECT_EQ(pb::AnsweredRequesters().size(), 2u);
  EXPECT_TRUE(viewerVisible());
  EXPECT_NE(shown().find("Procedure Open_Form_100()"), std::string::npos);
}

TEST_F(CodeViewerTest, MenuAndToolbarShowTheViewerAndQuittingDeletesItsCopy) {
  addForm();
  addButton(300);
  testutil::TempDir user;
  const std::string chosen = user / "main.pb";
  ASSERT_TRUE(writeGeneratedCode(chosen));
  const std::string chosenBytes = testutil::readBytes(chosen);

  // The toolbar button and the menu item both reach the viewer through DispatchMenuItem.
  constexpr int64_t kToolbarButton = mainitem::ToolCodeViewer, kMenuItem = mainitem::CodeViewer;
  // Hidden first, so visibility afterwards can only come from the dispatched command.
  pb::HideWindow(kCodeViewerWindow, 1);
  chooseFile("");
  DispatchMenuItem(kToolbarButton);
  EXPECT_TRUE(viewerVisible());
  EXPECT_EQ(shown().rfind("; Velmora CodeViewer\n", 0), 0u);

  pb::HideWindow(kCodeViewerWindow, 1);
  chooseFile(chosen);
  DispatchMenuItem(kMenuItem);
  EXPECT_TRUE(viewerVisible());
  EXPECT_EQ(ViewerFile, project / "Velview.pb");
  EXPECT_NE(shown().find("#Button_300"), std::string::npos);

  // Closing window 0 asks whether to save the project; No lets the quit go ahead.
  answerMessage(pb::PB_MessageRequester_No);  // "Save Project?"
  HandleCloseWindow(0);
  EXPECT_EQ(Quit, 1);
  // Quitting deletes the viewer's copy but leaves the chosen file as it was.
  EXPECT_EQ(pb::FileSize(project / "Velview.pb"), -1);
  EXPECT_EQ(testutil::readBytes(chosen), chosenBytes);
  // Reset so later tests do not start in the quit state.
  Quit = 0;
}

TEST_F(CodeViewerTest, EditorFollowsTheWindowSizeThroughTheSizeHandler) {
  // PB_Ignore keeps the position and changes only the size.
  pb::ResizeWindow(kCodeViewerWindow, pb::PB_Ignore, pb::PB_Ignore, 640, 220);
  guitest::Pump(100);
  WindowEventHandler(pb::PB_Event_SizeWindow)(kCodeViewerWindow);  // as the main loop hands it on
  EXPECT_EQ(pb::GadgetWidth(kCodeViewerEditor), pb::WindowWidth(kCodeViewerWindow));
  EXPECT_EQ(pb::GadgetHeight(kCodeViewerEditor), pb::WindowHeight(kCodeViewerWindow));
  // 640 rather than SetUp's 800 shows that the editor followed this resize.
  EXPECT_EQ(pb::GadgetWidth(kCodeViewerEditor), 640);
}

// Through the real Scintilla: a procedure holding "While(" folds whole, a
// one-line Repeat ... Until is no fold, and blocks nested deeper than
// Scintilla's levels hold never set its other flags (a level of 0x1000 would
// read as a blank line's).
TEST_F(CodeViewerTest, FoldsOfGluedOpenersOneLineBlocksAndDeepNesting) {
  constexpr int kDeep = 3100;  // more than the 3,071 levels Scintilla holds above the base
  constexpr int kWhiteFlag = 0x1000;
  std::string code = "Procedure A()\n  While(x)\n    y\n  Wend\n  Repeat : z + 1 : Until z > 3\n  q\nEndProcedure\nr\n";
  for (int i = 0; i < kDeep; ++i) code += "Repeat\n";
  for (int i = 0; i < kDeep; ++i) code += "Until x\n";
  // The viewer keeps its editor read-only, so SCI_SETTEXT would change nothing without this.
  sci(SCI_SETREADONLY, 0);
  sci(SCI_SETTEXT, 0, reinterpret_cast<intptr_t>(code.c_str()));
  // Styles the whole text at once (0 to -1), setting every fold level without any painting.
  sci(SCI_COLOURISE, 0, -1);

  EXPECT_EQ(sci(SCI_GETLASTCHILD, 0, -1), 6) << "the procedure folds up to its EndProcedure";
  EXPECT_EQ(sci(SCI_GETLASTCHILD, 1, -1), 3);
  EXPECT_EQ(sci(SCI_GETFOLDLEVEL, 4) & kFoldHeaderFlag, 0) << "a one-line block folds nothing";
  const intptr_t lines = sci(SCI_GETLINECOUNT);
  // 8 lines of the procedure part, 3100 Repeat and 3100 Until lines, and one empty line after the
  // final newline: 6209.
  ASSERT_EQ(lines, 8 + 2 * kDeep + 1);
  intptr_t flagged = 0;
  for (intptr_t line = 0; line < lines; ++line)
    if (sci(SCI_GETFOLDLEVEL, line) & kWhiteFlag) ++flagged;
  EXPECT_EQ(flagged, 0);
}

}  // namespace

// Under a window manager, minimising the viewer minimises the viewer alone:
// the main window stays on the screen.
TEST_F(CodeViewerTest, MinimisingTheViewerLeavesTheMainWindowShown) {
  // Runs openbox as the window manager for this test's length; without it the test is skipped.
  const shelltest::OpenboxRunning openbox;
  if (!openbox.ok()) GTEST_SKIP() << "openbox is not installed";
  // True when X reports the window mapped and viewable; an iconified window reads false.
  const auto viewable = [](int64_t window) {
    XWindowAttributes a;
    GdkWindow* w = pb::WindowID(window)->window;
    return XGetWindowAttributes(GDK_WINDOW_XDISPLAY(w), GDK_WINDOW_XID(w), &a) && a.map_state == IsViewable;
  };
  // Gives the window manager time to map both windows before the first check.
  guitest::Pump(300);
  ASSERT_TRUE(viewable(0));
  ASSERT_TRUE(viewable(kCodeViewerWindow));
  gtk_window_iconify(GTK_WINDOW(pb::WindowID(kCodeViewerWindow)));
  guitest::Pump(500);
  EXPECT_FALSE(viewable(kCodeViewerWindow)) << "the viewer is minimised";
  EXPECT_TRUE(viewable(0)) << "the main window is not";
}
