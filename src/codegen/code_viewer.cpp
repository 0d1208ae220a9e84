#include "codegen/code_viewer.h"

#include <Scintilla.h>

#include "codegen/code_merge.h"
#include "codegen/code_viewer_files.h"
#include "codegen/highlighter.h"
#include "codegen/save_code.h"
#include "codegen/save_code_gui.h"
#include "model/language.h"
#include "model/preferences.h"
#include "model/text_slots.h"
#include "platform/desktop.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/keys.h"
#include "platform/requesters.h"
#include "platform/scintilla.h"
#include "platform/windows.h"

std::string ViewerFile;

namespace {

constexpr const char* kCodeFilePattern = "PB-File (*.pb *.pbi)|*.pb;*.pbi";

// Where the window opens before the start-up places it.
constexpr int64_t kOffsetX = 310, kOffsetFromBottom = 307, kWidth = 800, kHeight = 300;

// The editor's margins: line numbers, a thin gap, the fold markers.
constexpr int kNumberMargin = 0, kGapMargin = 1, kFoldMargin = 2;
constexpr int kNumberMarginWidth = 34, kGapMarginWidth = 1, kFoldMarginWidth = 15;
constexpr int kFontSize = 10;
constexpr const char* kFontName = "Monospace";
constexpr int kUtf8CodePage = 65001;

// Scintilla's text, styles and fold levels as the highlighter's document.
// A styling pass sends a message per line: they go straight to the editor
// through its direct function (both addresses come back pointer-sized)
// rather than through the gadget lookup each time.
class ScintillaDocument : public HighlightDocument {
 public:
  explicit ScintillaDocument(int64_t gadget)
      : direct_(reinterpret_cast<SciFnDirect>(ScintillaSend(gadget, SCI_GETDIRECTFUNCTION))),
        editor_(ScintillaSend(gadget, SCI_GETDIRECTPOINTER)) {}
  std::string_view Text() override {
    // One contiguous buffer instead of a message per byte.
    const auto* text = reinterpret_cast<const char*>(send(SCI_GETCHARACTERPOINTER));
    const intptr_t length = send(SCI_GETLENGTH);
    return text ? std::string_view(text, static_cast<std::size_t>(length)) : std::string_view();
  }
  int64_t LineFromPosition(int64_t position) override { return send(SCI_LINEFROMPOSITION, position); }
  int64_t PositionFromLine(int64_t line) override { return send(SCI_POSITIONFROMLINE, line); }
  int64_t EndStyled() override { return send(SCI_GETENDSTYLED); }
  int FoldLevel(int64_t line) override { return static_cast<int>(send(SCI_GETFOLDLEVEL, line)); }
  void SetFoldLevel(int64_t line, int level) override { send(SCI_SETFOLDLEVEL, line, level); }
  void SetStyles(int64_t start, std::string_view styles) override {
    send(SCI_STARTSTYLING, start);
    send(SCI_SETSTYLINGEX, static_cast<intptr_t>(styles.size()), reinterpret_cast<intptr_t>(styles.data()));
  }

 private:
  // Nothing without an editor (the gadget is missing).
  intptr_t send(unsigned message, intptr_t param = 0, intptr_t lparam = 0) {
    if (!direct_ || !editor_) return 0;
    return direct_(editor_, message, static_cast<uptr_t>(param), lparam);
  }
  SciFnDirect direct_;
  sptr_t editor_;
};

void send(int message, intptr_t param = 0, intptr_t lparam = 0) {
  ScintillaSend(kCodeViewerEditor, message, param, lparam);
}

void SetUpMargins() {
  // Code lines up in columns (the generated comment box among them).
  send(SCI_STYLESETFONT, STYLE_DEFAULT, reinterpret_cast<intptr_t>(kFontName));
  send(SCI_STYLESETSIZE, STYLE_DEFAULT, kFontSize);
  send(SCI_SETMARGINTYPEN, kNumberMargin, SC_MARGIN_NUMBER);
  send(SCI_SETMARGINMASKN, kFoldMargin, static_cast<intptr_t>(static_cast<uint32_t>(SC_MASK_FOLDERS)));
  send(SCI_SETMARGINWIDTHN, kNumberMargin, kNumberMarginWidth);
  send(SCI_SETMARGINWIDTHN, kGapMargin, kGapMarginWidth);
  send(SCI_SETMARGINWIDTHN, kFoldMargin, kFoldMarginWidth);
  send(SCI_SETMARGINSENSITIVEN, kFoldMargin, 1);
}

void SetUpFoldMarkers() {
  constexpr int64_t kWhite = 0xFFFFFF, kBlack = 0;
  const std::pair<int, int> markers[] = {
      {SC_MARKNUM_FOLDEROPEN, SC_MARK_CIRCLEMINUS},
      {SC_MARKNUM_FOLDER, SC_MARK_CIRCLEPLUS},
      {SC_MARKNUM_FOLDERSUB, SC_MARK_VLINE},
      {SC_MARKNUM_FOLDERTAIL, SC_MARK_LCORNERCURVE},
      {SC_MARKNUM_FOLDEREND, SC_MARK_CIRCLEPLUSCONNECTED},
      {SC_MARKNUM_FOLDEROPENMID, SC_MARK_CIRCLEMINUSCONNECTED},
      {SC_MARKNUM_FOLDERMIDTAIL, SC_MARK_TCORNERCURVE},
  };
  for (const auto& [marker, symbol] : markers) send(SCI_MARKERDEFINE, marker, symbol);
  for (int marker : {SC_MARKNUM_FOLDER, SC_MARKNUM_FOLDEROPEN}) {
    send(SCI_MARKERSETFORE, marker, kWhite);
    send(SCI_MARKERSETBACK, marker, kBlack);
  }
  // The folder end keeps the editor's own colours.
  for (int marker : {SC_MARKNUM_FOLDEROPENMID, SC_MARKNUM_FOLDERSUB, SC_MARKNUM_FOLDERTAIL, SC_MARKNUM_FOLDERMIDTAIL})
    send(SCI_MARKERSETBACK, marker, kBlack);
}

void SetUpStyles() {
  send(SCI_STYLESETFORE, STYLE_DEFAULT, pb::RGB(0, 0, 0));
  send(SCI_STYLESETBACK, STYLE_DEFAULT, pb::RGB(255, 255, 180));
  send(SCI_STYLECLEARALL);
  send(SCI_SETCARETLINEBACK, pb::RGB(231, 245, 255));
  send(SCI_SETCARETLINEVISIBLE, 1);
  struct Look {
    int style;
    int64_t colour;
  };
  const Look looks[] = {
      {StyleComment, pb::RGB(0, 136, 0)}, {StyleWord, pb::RGB(0, 0, 0)},       {StyleKeyword, pb::RGB(0, 0, 0)},
      {StyleDefined, pb::RGB(255, 0, 0)}, {StyleConstant, pb::RGB(180, 0, 0)}, {StyleString, pb::RGB(0, 100, 170)},
  };
  for (const Look& look : looks) send(SCI_STYLESETFORE, look.style, look.colour);
  send(SCI_STYLESETITALIC, StyleComment, 1);
  send(SCI_STYLESETBOLD, StyleWord, 0);
  send(SCI_STYLESETBOLD, StyleKeyword, 1);
}

// Replaces the whole text in one message; the styles follow as Scintilla
// asks for them.
void ShowText(const std::string& text) {
  send(SCI_SETREADONLY, 0);
  send(SCI_SETCODEPAGE, kUtf8CodePage);
  send(SCI_SETTEXT, 0, reinterpret_cast<intptr_t>(text.c_str()));
  send(SCI_SETREADONLY, 1);
}

CodeSource ViewerSource() {
  return CodeSource{GlobalProject(), CodeOptionsFromPreferences(), CodeTarget{CodeFile, ViewerFile, WindowIconFile},
                    LngCodeBoxTexts()};
}

// A copy of ours that the user chose to view: it stays while it is viewed
// and goes with the next replacement or at the end.
std::string ChosenOldCopy;

// The viewer's copy is its own: the one it replaces goes, unless the user
// has just chosen it to view.
void ReplaceViewerFile(const std::string& copy, const std::string& chosen = std::string()) {
  if (!ChosenOldCopy.empty() && !IsSameFile(ChosenOldCopy, chosen)) {
    pb::DeleteFile(ChosenOldCopy);
    ChosenOldCopy.clear();
  }
  if (!ViewerFile.empty() && ViewerFile != copy) {
    if (IsSameFile(ViewerFile, chosen))
      ChosenOldCopy = ViewerFile;
    else
      pb::DeleteFile(ViewerFile);
  }
  ViewerFile = copy;
}

void HideViewer() { pb::HideWindow(kCodeViewerWindow, 1); }

// Asked once per command; No ends it and hides the viewer.
bool GoOnWithoutGadgets() {
  if (!ProjectHasNoGadgets(GlobalProject())) return true;
  if (pb::MessageRequester(Lng[txt::Information], Lng[txt::NoGadgetsContinue], pb::PB_MessageRequester_YesNo) ==
      pb::PB_MessageRequester_Yes)
    return true;
  HideViewer();
  return false;
}

void ShowGeneratedCode() {
  ReplaceViewerFile(std::string());
  const CodeSource source = ViewerSource();
  const CodeGenerator generator(source.Project, source.Options, source.Target, source.BoxTexts);
  ShowText(ViewerTextFromCode(generator.Program()));
}

void ShowMergedFile(const std::string& chosen) {
  const std::string copy = MakeViewerCopy(chosen, ProjectDirectory);
  if (copy.empty()) {
    // Nothing to merge or show but the first line; the chosen file is
    // untouched.
    pb::MessageRequester(Lng[txt::ErrorTitle], Lng[txt::CannotSaveCode] + std::string(kViewerCopyName));
    ReplaceViewerFile(std::string(), chosen);
    ShowText(std::string(kViewerFirstLine));
    return;
  }
  ReplaceViewerFile(copy, chosen);
  // Merged again on every command, so the copy follows the project; the
  // merge says itself when it fails, and then the copy is shown as it is.
  GuiCodeFileDialogs dialogs;
  MergeCodeFile(ViewerMergeParameters(ViewerFile), ViewerSource(), dialogs);
  CodeLines lines;
  CodeFileForm form;
  ShowText(ReadCodeFile(ViewerFile, lines, nullptr, &form) ? ViewerTextFromFile(lines, form.Utf8)
                                                           : std::string(kViewerFirstLine));
}

}  // namespace

intptr_t ScintillaSend(int64_t gadget, int64_t message, intptr_t param, intptr_t lparam) {
  return pb::ScintillaSendMessage(gadget, message, param, lparam);
}

void HighlightCode(int64_t gadget, int64_t start, int64_t end) {
  ScintillaDocument document(gadget);
  HighlightCode(document, start, end);
}

void ScintillaCallback(int64_t gadget, SCNotification* notification) {
  if (!notification) return;
  switch (notification->nmhdr.code) {
    case SCN_STYLENEEDED: HighlightCode(gadget, -1, notification->position); break;
    case SCN_MARGINCLICK:
      if (notification->margin == kFoldMargin)
        ScintillaSend(gadget, SCI_TOGGLEFOLD, ScintillaSend(gadget, SCI_LINEFROMPOSITION, notification->position));
      break;
    default: break;
  }
}

int64_t OpenCodeViewer(int64_t parent) {
  pb::ExamineDesktops();
  // A window of its own, not one held by `parent`: a window manager
  // minimises a window together with those it belongs to, and minimising
  // the viewer would take the main window and the tool windows with it.
  if (!pb::OpenWindow(kCodeViewerWindow, pb::WindowX(parent) + kOffsetX, pb::DesktopHeight(0) - kOffsetFromBottom,
                      kWidth, kHeight, Lng[txt::CodeViewerTitle],
                      pb::PB_Window_Invisible | pb::PB_Window_SizeGadget | pb::PB_Window_TitleBar))
    return 0;
  pb::EscapeClosesWindow(kCodeViewerWindow);  // hides it (the main loop's dispatch)
  if (!pb::InitScintilla()) return 0;
  if (!pb::ScintillaGadget(kCodeViewerEditor, 0, 0, kWidth, kHeight, ScintillaCallback)) return 0;
  SetUpMargins();
  SetUpFoldMarkers();
  SetUpStyles();
  // No notification per change: setting the fold level of every line of a
  // large file would otherwise call back once for each.
  send(SCI_SETMODEVENTMASK, SC_MOD_NONE);
  return 0;
}

int64_t ShowCodeViewer() {
  const std::string chosen = pb::OpenFileRequester(Lng[txt::SelectCodeFile], ProjectDirectory, kCodeFilePattern, 0);
  if (!chosen.empty() && CheckViewerFile(chosen) == ViewerFileCheck::Incompatible) {
    pb::MessageRequester(Lng[txt::ErrorTitle], Lng[txt::SelectedCodeFile] + "\n" + Lng[txt::NotCompatible]);
    HideViewer();
    return 0;
  }
  if (!GoOnWithoutGadgets()) return 0;
  if (chosen.empty())
    ShowGeneratedCode();
  else
    ShowMergedFile(chosen);
  return 0;
}

void ResizeCodeViewer() {
  pb::ResizeGadget(kCodeViewerEditor, 0, 0, pb::WindowWidth(kCodeViewerWindow), pb::WindowHeight(kCodeViewerWindow));
}

void DeleteViewerCopies() {
  for (const std::string* file : {&ViewerFile, &ChosenOldCopy})
    if (!file->empty()) pb::DeleteFile(*file);
}
