#include "shell/designer.h"

#include <iostream>
#include <string>

#include "codegen/code_viewer.h"
#include "codegen/generator.h"
#include "codegen/save_code.h"
#include "codegen/save_code_gui.h"
#include "editor/anchors.h"
#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/drag_drop.h"
#include "editor/gadget_selector.h"
#include "editor/mouse_editing.h"
#include "editor/object_tree.h"
#include "editor/property_panel.h"
#include "editor/records.h"
#include "model/catalogs.h"
#include "model/designer_parts.h"
#include "model/designer_state.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/model.h"
#include "model/preferences.h"
#include "model/text_slots.h"
#include "platform/desktop.h"
#include "platform/dnd.h"
#include "platform/drawing.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "platform/keys.h"
#include "platform/programs.h"
#include "platform/requesters.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "shell/external_programs.h"
#include "shell/language_gui.h"
#include "shell/main_menu_items.h"
#include "shell/project_commands.h"
#include "shell/settings_window.h"
#include "shell/toolwindows.h"

int64_t Quit = 0;
int64_t LastEvent = 0;
int64_t LastEventWindow = 0;
int64_t LastEventMenu = 0;
int64_t LastEventGadget = 0;
int64_t LastEventType = 0;

namespace {

constexpr int64_t kF1 = 65470;  // the toolkit's key value of F1

// Places a tool window that exists and returns where the next one goes.
int64_t placeBelow(int64_t window, int64_t y, int64_t width, int64_t height) {
  if (!pb::IsWindow(window)) return y;
  pb::ResizeWindow(window, 0, y, width, height);
  pb::DrainEvents();
  return y + pb::WindowHeight(window, pb::PB_Window_FrameCoordinate) + 1;
}

// From the toolbar a builder is laid out again at every showing; from the
// menu it keeps its layout.
enum class BuilderLayout { Again, Keep };

// A builder: its window and how it is made, laid out and run.
struct Builder {
  int64_t Window;
  int64_t (*Open)();
  int64_t (*Layout)();
  int64_t (*Loop)();
};
constexpr Builder kMenuBuilder{MenuBuilderWindow, OpenMenuBuilder, LayoutMenuBuilder, MenuBuilderLoop};
constexpr Builder kToolBarBuilder{ToolBarBuilderWindow, OpenToolBarBuilder, LayoutToolBarBuilder, ToolBarBuilderLoop};
constexpr Builder kStatusBarBuilder{StatusBarBuilderWindow, OpenStatusBarBuilder, LayoutStatusBarBuilder,
                                    StatusBarBuilderLoop};

// A builder's window is made when it is first shown, not at start-up: made
// and laid out then, it looks and starts as one made at start-up.
void showBuilder(const Builder& builder, BuilderLayout how) {
  const bool made = !pb::IsWindow(builder.Window);
  if (made) {
    builder.Open();
    builder.Layout();
    pb::DrainEvents();
  }
  if (pb::IsWindow(builder.Window)) pb::HideWindow(builder.Window, 0);
  if (!made && how == BuilderLayout::Again) builder.Layout();
  builder.Loop();
}

void bindHelpKey(int64_t window) {
  if (pb::IsWindow(window)) pb::AddKeyboardShortcut(window, kF1, mainitem::Help);
}

// Which editor handler takes a gadget event of each type (given the
// gadget), and a window event of each kind (given the window; a drop on a
// gadget, the gadget).
struct Route {
  int64_t Key;
  EventHandler Handler;
  bool OnGadget = false;
};
constexpr Route kGadgetRoutes[] = {
    {pb::PB_EventType_DragStart, HandleDragStart},           {pb::PB_EventType_Change, HandleDesignerGadgetChange},
    {pb::PB_EventType_LeftClick, HandleDesignerGadgetClick}, {pb::PB_EventType_RightClick, HandleGadgetRightClick},
    {pb::PB_EventType_LostFocus, PropertyFieldLeft},
};
constexpr Route kWindowRoutes[] = {
    {pb::PB_Event_SizeWindow, HandleSizeWindow},       {pb::PB_Event_MoveWindow, HandleMoveWindow},
    {pb::PB_Event_ActivateWindow, FormActivated},      {pb::PB_Event_WindowDrop, HandleWindowDrop},
    {pb::PB_Event_GadgetDrop, HandleGadgetDrop, true},
};

template <std::size_t N>
const Route* routeOf(const Route (&routes)[N], int64_t key) {
  for (const Route& r : routes)
    if (r.Key == key) return &r;
  return nullptr;
}
EventHandler handlerOf(const Route* route) { return route ? route->Handler : nullptr; }

void dispatchGadgetEvent() {
  if (EventHandler handler = GadgetEventHandler(LastEventType)) {
    handler(LastEventGadget);
    return;
  }
  if (LastEventType == pb::PB_EventType_Focus && ColorPickerProgram != PickerRequesterUsed &&
      StartColorPicker(LastEventGadget))
    ShowFirstPropertyTab();
}

// Escape in a window the main loop serves: the code viewer goes out of
// sight, the Gadget Selector is cancelled.
void escapePressed(int64_t window) {
  if (window == CodeViewerWindow && pb::IsWindow(CodeViewerWindow)) pb::HideWindow(CodeViewerWindow, 1);
  if (window == GadgetSelectorWindow) CloseGadgetSelector();
}

// Save Code and the code viewer write nothing PureBasic could not compile:
// a name that slipped past the panel, the builders and the loader is named.
bool programNamesSound() {
  const std::string problem = ProgramNameProblem(GlobalProject(), CodeOptionsFromPreferences());
  if (problem.empty()) return true;
  pb::MessageRequester(Lng[txt::ErrorTitle], problem, pb::PB_MessageRequester_Error);
  return false;
}

}  // namespace

EventHandler GadgetEventHandler(int64_t type) { return handlerOf(routeOf(kGadgetRoutes, type)); }
EventHandler WindowEventHandler(int64_t event) { return handlerOf(routeOf(kWindowRoutes, event)); }

int64_t HandleDesignerGadgetClick(int64_t gadget) {
  return HandleSelectorClick(gadget) ? 0 : HandleGadgetClick(gadget);
}
int64_t HandleDesignerGadgetChange(int64_t gadget) {
  return HandleSelectorClick(gadget) ? 0 : ApplyPropertyField(gadget);
}

// --- start-up ---------------------------------------------------------------------

void InstallShellDialogs() {
  DesignerParts& parts = Parts();
  parts.message = [](const std::string& title, const std::string& text) { pb::MessageRequester(title, text); };
  parts.askColor = [] { return pb::ColorRequester(); };
  parts.dragText = [](const std::string& text) { pb::DragText(text, pb::PB_Drag_Copy); };
  parts.colourTabStep = ColourTabStep;
}

void InstallDesignerParts() {
  InstallPropertyPanel();
  InstallShellDialogs();
}

bool ChooseStartupLanguage() {
  const std::string preferences = DesignerPreferencesFile();
  Language = PickStartupLanguage(DesignerDirectory, preferences);
  const bool firstStart = pb::FileSize(preferences) == -1;
  if (firstStart) ChooseLanguage();
  // English first: a catalog that cannot be used leaves readable texts
  // instead of an empty designer.
  LoadBuiltinTexts();
  if (!Language.empty()) LoadLanguageCatalog();
  return firstStart && !Language.empty();
}

void KeepChosenLanguage() {
  LanguageSetting = Language;
  // A directory we may not write to brings the chooser back next time;
  // the designer runs on in the chosen language either way.
  WritePreferencesFile(DesignerPreferencesFile());
}

void CreateDefaultImage() {
  if (!pb::CreateImage(fixedimage::Default, 16, 16)) return;
  if (!pb::StartDrawing(pb::ImageOutput(fixedimage::Default))) return;
  pb::Box(0, 0, 16, 16, pb::RGB(0, 0, 255));
  pb::StopDrawing();
}

void LoadDefaultGadgetFont() {
  if (UseGadgetFont != "1") return;
  if (pb::LoadFont(fixedfont::DefaultGadget, BasicUserFont, pb::Val(BasicUserFontSize),
                   static_cast<int>(FlagUserFontStyle)) &&
      pb::IsFont(fixedfont::DefaultGadget))
    pb::SetGadgetFont(pb::PB_Default, pb::FontID(fixedfont::DefaultGadget));
}

void PlaceToolWindows() {
  int64_t y = placeBelow(MainWindow, 0, 350, 80);
  OpenGadgetsWindow(MainWindow);
  y = placeBelow(GadgetsWindow, y, 350, 160);
  OpenPropertiesWindow(MainWindow);
  ShowObjectProperties(nullptr);
  y = placeBelow(PropertiesWindow, y, 350, 335);
  OpenObjectTreeWindow(MainWindow);
  placeBelow(ObjectTreeWindow, y, 350, 280);
  OpenCodeViewer(MainWindow);
  if (pb::IsWindow(CodeViewerWindow)) {
    pb::ExamineDesktops();
    pb::ResizeWindow(CodeViewerWindow, pb::DesktopWidth(0) / 2 - 400, pb::DesktopHeight(0) - 350, 800, 300);
    pb::DrainEvents();
  }
}

bool DesignerStartup() {
  InstallShellDialogs();
  Lng.fill("");
  const bool languageChosen = ChooseStartupLanguage();

  Quit = 0;
  HelpProgram = 0;
  pb::UsePNGImageDecoder();
  pb::UseJPEGImageDecoder();

  InitGrid();
  pb::ClearList(GadgetKinds);
  LoadGadgetTypes();
  ResetCounters();
  CreateDefaultImage();

  if (!OpenMainWindow()) return false;
  CreateMainMenu();
  TellRefusedFile(ReadStartupPreferences(DesignerPreferencesFile(), DesignerDirectory));
  if (languageChosen) KeepChosenLanguage();

  PlaceToolWindows();
  NewProject();
  pb::DrainEvents();

  CreateDesignCursors();
  for (int64_t window : {int64_t{MainWindow}, int64_t{GadgetsWindow}, int64_t{PropertiesWindow},
                         int64_t{ObjectTreeWindow}, int64_t{CodeViewerWindow}, CurrentForm})
    bindHelpKey(window);
  LoadDefaultGadgetFont();
  return true;
}

int DesignerMain(int argc, char** argv) {
  // A save beyond the file-size limit is reported and the design kept.
  pb::IgnoreFileSizeSignal();
  if (!pb::InitGui(&argc, &argv)) {
    std::cerr << "Velmora: cannot open the display; the designer needs an X11 display (is DISPLAY set?)\n";
    return 1;
  }
  const std::string program = pb::ProgramFilename();
  DesignerDirectory = pb::GetPathPart(program);
  DesignerName = pb::GetFilePart(program, 1);
  if (!DesignerStartup()) {
    std::cerr << "Velmora: the main window cannot be opened\n";
    return 1;
  }
  while (Quit == 0) MainLoopPass();
  return 0;
}

// --- main loop ----------------------------------------------------------------------

void MainLoopPass() {
  LastEvent = pb::WaitWindowEvent(50);
  LastEventWindow = pb::EventWindow();
  LastEventMenu = pb::EventMenu();
  LastEventGadget = pb::EventGadget();
  LastEventType = pb::EventType();
  TrackFormMouse(CurrentForm, LastEventGadget);
  // A form made later gets F1 too, until the help viewer has been started.
  if (HelpProgram == 0 || !pb::IsProgram(HelpProgram)) bindHelpKey(CurrentForm);
  DispatchEvent();
}

void DispatchEvent() {
  switch (LastEvent) {
    case pb::PB_Event_Menu: DispatchMenuItem(LastEventMenu); break;
    case pb::PB_Event_Gadget: dispatchGadgetEvent(); break;
    case pb::PB_Event_CloseWindow:
      // The close boxes of the tool windows and design forms do nothing.
      if (LastEventWindow == MainWindow) HandleCloseWindow(MainWindow);
      break;
    default:
      if (const Route* route = routeOf(kWindowRoutes, LastEvent))
        route->Handler(route->OnGadget ? LastEventGadget : LastEventWindow);
      if (LastEvent == pb::PB_Event_ActivateWindow) ForgetEndedHelpViewer();
      break;
  }
}

void DispatchMenuItem(int64_t item) {
  switch (item) {
    case mainitem::NewProject:
      if (!MayLeaveProject()) break;
      LoadDefaultGadgetFont();
      NewProjectCommand();
      break;
    case mainitem::LoadProject:
      if (!MayLeaveProject()) break;
      if (pb::IsFont(fixedfont::DefaultGadget)) {
        pb::FreeFont(fixedfont::DefaultGadget);
        pb::SetGadgetFont(pb::PB_Default, nullptr);
      }
      LoadDefaultGadgetFont();
      StopHelpViewer();
      LoadProject();
      break;
    case mainitem::SaveProject: SaveProject(0); break;
    case mainitem::SaveProjectAs: SaveProject(1); break;
    case mainitem::Preferences: ShowPreferences(MainWindow); break;
    case mainitem::Exit: HandleCloseWindow(LastEventWindow); break;
    case mainitem::ToolNewForm: AddNewForm(); break;
    case mainitem::ToolMenuBuilder: showBuilder(kMenuBuilder, BuilderLayout::Again); break;
    case mainitem::ToolToolBarBuilder: showBuilder(kToolBarBuilder, BuilderLayout::Again); break;
    case mainitem::ToolDelete: AskAndDeleteSelection(); break;
    case mainitem::ToolStatusBarBuilder: showBuilder(kStatusBarBuilder, BuilderLayout::Again); break;
    case mainitem::CreateCode:
    case mainitem::ToolSaveCode:
      if (programNamesSound()) SaveCode(ViewerFile);
      break;
    case mainitem::ColorPicker: ColorPickerFromMenu(); break;
    case mainitem::ToolCodeViewer:
    case mainitem::CodeViewer:
      if (!programNamesSound()) break;
      if (pb::IsWindow(CodeViewerWindow)) pb::HideWindow(CodeViewerWindow, 0);
      ShowCodeViewer();
      break;
    case mainitem::ToolPureBasic: StartPureBasicIde(CodeFile, ViewerFile); break;
    case mainitem::RefreshAll: RefreshAll(); break;
    case mainitem::MenuBuilder: showBuilder(kMenuBuilder, BuilderLayout::Keep); break;
    case mainitem::ToolBarBuilder: showBuilder(kToolBarBuilder, BuilderLayout::Keep); break;
    case mainitem::StatusBarBuilder: showBuilder(kStatusBarBuilder, BuilderLayout::Keep); break;
    case mainitem::About: OpenAboutWindow(MainWindow); break;
    case mainitem::Help: StartHelpViewer(); break;
    case pb::PB_Menu_Escape: escapePressed(LastEventWindow); break;
    default: break;
  }
}

void AskAndDeleteSelection() {
  // Nothing selected: nothing to delete, and nothing to ask.
  if (!SelectedObject) return;
  // Return keeps the design: deleting has no undo.
  if (pb::MessageRequester(Lng[txt::WarningTitle], DeleteQuestion(*SelectedObject),
                           pb::PB_MessageRequester_YesNo | pb::PB_MessageRequester_DefaultNo) ==
      pb::PB_MessageRequester_Yes)
    DeleteSelectedObject();
}

int64_t HandleCloseWindow(int64_t) {
  // A cancelled or failed save keeps the designer and the project.
  if (!MayLeaveProject()) return 0;
  StopColorPicker();
  StopHelpViewer();
  DeleteViewerCopies();
  Quit = 1;
  return 0;
}
