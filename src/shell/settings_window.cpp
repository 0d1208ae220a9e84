/*
 * Builds and runs the modal Settings window over the main window. A tree on the left of a vertical
 * splitter selects one of four pages stacked in a container on the right. Open reads the
 * preferences file, builds the pages from the current globals, disables the parent and keeps the
 * window on top. Run passes events to HandleEvent until it returns false, and Close undoes the
 * disabling. The check boxes and the directory buttons write their globals at once. StoreAndApply
 * copies the language, directory fields and check states back, writes the preferences file and
 * redraws the windows in the chosen language.
 */
#include "shell/settings_window.h"

#include <gtk/gtk.h>

#include "editor/builders.h"
#include "editor/design_forms.h"
#include "editor/property_panel.h"
#include "model/catalogs.h"
#include "model/designer_state.h"
#include "model/fixed_numbers.h"
#include "model/language.h"
#include "model/model.h"
#include "model/preferences.h"
#include "model/text_slots.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "platform/keys.h"
#include "platform/objects.h"
#include "platform/requesters.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "shell/external_programs.h"
#include "shell/language_gui.h"
#include "shell/toolwindows.h"

namespace {

// Centred on the screen (the title bar bit has no effect).
constexpr int64_t kWindowFlags = pb::PB_Window_ScreenCentered | pb::PB_Window_TitleBar;

// With the divider at 210, the page pane is 590 - 210 - 6 = 374 wide and gets the full 370 height.
constexpr int64_t kSplitterWidth = 590, kSplitterHeight = 370, kDivider = 210;
// The right pane of the splitter, which the pages fill.
constexpr int64_t kPageWidth = kSplitterWidth - kDivider - 6, kPageHeight = kSplitterHeight;

// These tables and kRowY are indexed by the Row enum, so their order must stay ColorPicker,
// PureBasic, Program, Project, Image, as rowGlobal maps them.
constexpr int kRowLabelSlots[] = {txt::ColorPickerLabel, txt::PureBasicDirLabel, txt::ProgramDirLabel,
                                  txt::ProjectDirLabel, txt::ImageDirLabel};
constexpr int kRowTitleSlots[] = {txt::ChooseColorPicker, txt::ChoosePureBasicDir, txt::ChooseProgramDir,
                                  txt::ChooseProjectDir, txt::ChooseImageDir};
// The first gap is 80 pixels and the later ones 70; each row's field and button sit 20 below its
// label.
constexpr int64_t kRowY[] = {10, 90, 160, 230, 300};

// Any row number outside the first four falls to ImageDirectory.
std::string& rowGlobal(int row) {
  switch (row) {
    case SettingsWindow::ColorPicker: return ColorPickerPath;
    case SettingsWindow::PureBasic: return PureBasicDirectory;
    case SettingsWindow::Program: return ProgramDirectory;
    case SettingsWindow::Project: return ProjectDirectory;
    default: return ImageDirectory;
  }
}

// Turns a check box state into the "1"/"0" text the preferences keep; any non-zero state gives
// "1".
std::string stateText(int64_t gadget) { return pb::GetGadgetState(gadget) ? "1" : "0"; }

// Button colours by toolkit state; an empty text keeps the theme's.
void colourButton(int64_t gadget, const char* normal, const char* prelight, const char* active) {
  GtkWidget* button = pb::GadgetID(gadget);
  // A gadget without a widget is left as it is.
  if (!button) return;
  const std::pair<GtkStateType, const char*> states[] = {
      {GTK_STATE_NORMAL, normal}, {GTK_STATE_PRELIGHT, prelight}, {GTK_STATE_ACTIVE, active}};
  for (const auto& [state, text] : states) {
    GdkColor colour;
    // Skipped for an empty text, as for Cancel's active state, and for a text gdk_color_parse
    // rejects.
    if (*text && gdk_color_parse(text, &colour)) gtk_widget_modify_bg(button, state, &colour);
  }
}

}  // namespace

// Only non-zero numbers are recorded, so a gadget that failed to be created never gets the font;
// the number is returned for assignment.
int64_t SettingsWindow::track(int64_t gadget) {
  if (gadget) gadgets_.push_back(gadget);
  return gadget;
}

bool SettingsWindow::Open(int64_t parent) {
  Parent = parent;
  // Whatever ReadSettingsPreferences refuses is passed to TellRefusedFile, and the window opens
  // either way.
  TellRefusedFile(ReadSettingsPreferences(DesignerPreferencesFile(), DesignerDirectory));
  Window = pb::OpenWindow(pb::PB_Any, 368, 177, 600, 440, Lng[txt::SettingsTitle], kWindowFlags, pb::WindowID(parent));
  // Nothing has been disabled yet, so a failed OpenWindow needs no Close.
  if (!Window) return false;
  pb::EscapeClosesWindow(Window);  // as Cancel
  // Cleared so that gadgets from an earlier Open on the same object are not restyled.
  gadgets_.clear();

  Tree = track(pb::TreeGadget(pb::PB_Any, 58, 85, 200, 200));
  pb::AddGadgetItem(Tree, -1, Lng[txt::General], nullptr, 0);
  pb::AddGadgetItem(Tree, -1, Lng[txt::Language], nullptr, 1);
  pb::AddGadgetItem(Tree, -1, Lng[txt::DirsPrograms], nullptr, 1);
  pb::AddGadgetItem(Tree, -1, Lng[txt::Options], nullptr, 1);
  // Item 0 is at level 0 and the other three at level 1, so expanding it shows them as its
  // children.
  pb::SetGadgetItemState(Tree, 0, pb::PB_Tree_Expanded);

  // The pages share the right pane: the one chosen in the tree shows.
  PageHost = pb::ContainerGadget(pb::PB_Any, 353, 80, kPageWidth, kPageHeight);
  // Each builder opens and closes its own container inside PageHost, so all four pages overlap at
  // 0,0.
  buildGeneralPage(0, 0, kPageWidth, kPageHeight);
  buildLanguagePage(0, 0, kPageWidth, kPageHeight);
  buildDirectoriesPage(0, 0, kPageWidth, kPageHeight);
  buildOptionsPage(0, 0, kPageWidth, kPageHeight);
  pb::CloseGadgetList();

  // The splitter takes over Tree and PageHost and places them in its two halves.
  Splitter = pb::SplitterGadget(pb::PB_Any, 5, 5, kSplitterWidth, kSplitterHeight, Tree, PageHost,
                                pb::PB_Splitter_Vertical | pb::PB_Splitter_Separator);
  pb::SetGadgetState(Splitter, kDivider);

  Ok = track(pb::ButtonGadget(pb::PB_Any, 475, 385, 120, 35, Lng[txt::Ok]));
  Apply = track(pb::ButtonGadget(pb::PB_Any, 325, 385, 120, 35, Lng[txt::Apply]));
  Cancel = track(pb::ButtonGadget(pb::PB_Any, 175, 385, 120, 35, Lng[txt::Cancel]));

  // Only tracked gadgets get this font; the splitter, page containers, logo and title are not
  // tracked. If the font fails to load, no gadget changes.
  if (pb::LoadFont(fixedfont::SettingsWindow, "Arial Unicode MS", 10))
    for (int64_t g : gadgets_) pb::SetGadgetFont(g, pb::FontID(fixedfont::SettingsWindow));
  colourGadgets();

  // After the splitter: taking the pages in shows every gadget they hold.
  showFontLabels(UseGadgetFont == "1");
  ShowPage(General);
  // The parent stays disabled until Close.
  pb::DisableWindow(parent, 1);
  pb::StickyWindow(Window, 1);
  return true;
}

void SettingsWindow::buildGeneralPage(int64_t x, int64_t y, int64_t w, int64_t h) {
  Pages[General] = pb::ContainerGadget(pb::PB_Any, x, y, w, h, pb::PB_Container_Flat);
  Logo = pb::ImageGadget(pb::PB_Any, 156, 140, 48, 48, CatchShellIcon(fixedimage::SettingsLogo, "program.png"));
  Title = pb::TextGadget(pb::PB_Any, 10, 200, 340, 120, "Velmora", pb::PB_Text_Center);
  // The title has its own font slot at 24 points; if that fails, it keeps the default font.
  if (pb::LoadFont(fixedfont::SettingsTitle, "Arial Unicode MS", 24))
    pb::SetGadgetFont(Title, pb::FontID(fixedfont::SettingsTitle));
  pb::CloseGadgetList();
}

void SettingsWindow::buildLanguagePage(int64_t x, int64_t y, int64_t w, int64_t h) {
  Pages[LanguagePage] = pb::ContainerGadget(pb::PB_Any, x, y, w, h, pb::PB_Container_Double);
  LanguageLabel = track(pb::TextGadget(pb::PB_Any, 10, 30, 150, 20, Lng[txt::Language]));
  LanguageCombo = track(pb::ComboBoxGadget(pb::PB_Any, 10, 50, 350, 35, pb::PB_ComboBox_Image));
  // One item is appended for each language that CatalogLanguages finds under DesignerDirectory.
  for (const std::string& name : CatalogLanguages(DesignerDirectory)) pb::AddGadgetItem(LanguageCombo, -1, name);
  // A file without the key (or none yet) shows the language in use.
  pb::SetGadgetText(LanguageCombo, LanguageSetting.empty() ? Language : LanguageSetting);
  pb::CloseGadgetList();
}

void SettingsWindow::buildDirectoriesPage(int64_t x, int64_t y, int64_t w, int64_t h) {
  Pages[Directories] = pb::ContainerGadget(pb::PB_Any, x, y, w, h, pb::PB_Container_Double);
  // There is one row per Row value; label, field and button go into arrays that StoreAndApply and
  // HandleEvent index by row.
  for (int row = 0; row < 5; ++row) {
    RowLabels[row] = track(pb::TextGadget(pb::PB_Any, 10, kRowY[row], 150, 20, Lng[kRowLabelSlots[row]]));
    RowFields[row] = track(pb::StringGadget(pb::PB_Any, 10, kRowY[row] + 20, 300, 35, rowGlobal(row)));
    RowButtons[row] = track(pb::ButtonGadget(pb::PB_Any, 315, kRowY[row] + 20, 45, 35, "[..]"));
  }
  pb::CloseGadgetList();
}

void SettingsWindow::buildOptionsPage(int64_t x, int64_t y, int64_t w, int64_t h) {
  Pages[Options] = pb::ContainerGadget(pb::PB_Any, x, y, w, h, pb::PB_Container_Double);
  EnableExplicit = track(pb::CheckBoxGadget(pb::PB_Any, 10, 30, 130, 30, "EnableExplicit"));
  // The option is kept as text; any value whose number is non-zero ticks the box.
  pb::SetGadgetState(EnableExplicit, pb::Val(EnableExplicitOption) != 0);
  NoEventLoop = track(pb::CheckBoxGadget(pb::PB_Any, 140, 30, 230, 30, Lng[txt::NoEventLoop]));
  pb::SetGadgetState(NoEventLoop, pb::Val(DontCreateEventLoop) != 0);
  UseFont = track(pb::CheckBoxGadget(pb::PB_Any, 10, 70, 300, 30, Lng[txt::SelectBaseFont]));
  pb::SetGadgetState(UseFont, UseGadgetFont == "1");
  // FontLabel and SystemFontLabel share one position; showFontLabels keeps only one of them
  // visible.
  FontLabel = track(pb::TextGadget(pb::PB_Any, 35, 100, 330, 30, Lng[txt::ActualFont]));
  SystemFontLabel = track(pb::TextGadget(pb::PB_Any, 35, 100, 330, 30, Lng[txt::ActualSystemFont]));
  FontText = track(pb::TextGadget(pb::PB_Any, 35, 115, 330, 50, "", pb::PB_Text_Border));
  refreshFontText();
  pb::CloseGadgetList();
}

void SettingsWindow::colourGadgets() {
  const int64_t labelBack = SwapBR(0xDCDCDC), fieldBack = SwapBR(0xC0FFC0), fieldFront = SwapBR(0x000080);
  for (int64_t label : {LanguageLabel, FontLabel, SystemFontLabel})
    pb::SetGadgetColor(label, pb::PB_Gadget_BackColor, labelBack);
  for (int row = 0; row < 5; ++row) {
    pb::SetGadgetColor(RowLabels[row], pb::PB_Gadget_BackColor, labelBack);
    pb::SetGadgetColor(RowFields[row], pb::PB_Gadget_BackColor, fieldBack);
    pb::SetGadgetColor(RowFields[row], pb::PB_Gadget_FrontColor, fieldFront);
  }
  pb::SetGadgetColor(Tree, pb::PB_Gadget_BackColor, SwapBR(0xFBFFDD));
  colourButton(Ok, "#008000", "#00c000", "#00ff00");
  colourButton(Apply, "#ffff00", "#AAAA00", "#ffff00");
  colourButton(Cancel, "#ff1044", "#ff6581", "");
}

void SettingsWindow::showFontLabels(bool userFont) {
  // With a user font, its label and text box show and the system font label hides; without one,
  // the reverse.
  pb::HideGadget(FontLabel, !userFont);
  pb::HideGadget(FontText, !userFont);
  pb::HideGadget(SystemFontLabel, userFont);
}

void SettingsWindow::refreshFontText() {
  // The text has three lines: the font name, then the size and the style after their labels. When
  // the font settings are cleared, only the labels remain.
  pb::SetGadgetText(FontText, BasicUserFont + "\n" + Lng[txt::FontSize] + BasicUserFontSize + "\n" +
                                  Lng[txt::StyleLabel] + BasicUserFontStyle);
}

void SettingsWindow::ShowPage(int64_t page) {
  // Out-of-range numbers, such as -1 from a tree with no selection, change nothing.
  if (page < 0 || page >= static_cast<int64_t>(Pages.size())) return;
  // Every page except the chosen one is hidden, so exactly one shows.
  for (std::size_t i = 0; i < Pages.size(); ++i) pb::HideGadget(Pages[i], static_cast<int64_t>(i) != page);
}

void SettingsWindow::chooseForRow(int row) {
  // The window is hidden while the requester is up and shown again afterwards, on cancel too.
  pb::HideWindow(Window, 1);
  std::string& global = rowGlobal(row);
  // Only the colour picker row asks for a file; the other four ask for a directory. Each starts
  // from the row's current global.
  const std::string answer = row == ColorPicker
                                 ? pb::OpenFileRequester(Lng[kRowTitleSlots[row]], global, "All Files|*.*", 0)
                                 : pb::PathRequester(Lng[kRowTitleSlots[row]], global);
  // A cancelled requester keeps what was there.
  if (!answer.empty()) {
    // The global is written at once, so the choice holds even if Cancel follows.
    global = answer;
    pb::SetGadgetText(RowFields[row], answer);
  }
  pb::HideWindow(Window, 0);
}

void SettingsWindow::gadgetFontToggled() {
  if (pb::GetGadgetState(UseFont)) {
    pb::HideWindow(Window, 1);
    if (pb::FontRequester("", 0, 0)) {
      static const std::string styles[] = {"", "Bold", "Italic", "Bold, Italic"};
      const int64_t style = pb::SelectedFontStyle() & (pb::PB_Font_Bold_Style | pb::PB_Font_Italic_Style);
      BasicUserFont = pb::SelectedFontName();
      BasicUserFontSize = pb::Str(pb::SelectedFontSize());
      BasicUserFontStyle = style == 0 ? Lng[txt::Standard] : styles[style];
      FlagUserFontStyle = style;
      refreshFontText();
      // The chosen font becomes the default for new gadgets, and the Gadget globals are set, only
      // when it loads; the text box shows the choice either way.
      if (pb::LoadFont(fixedfont::DefaultGadget, BasicUserFont, pb::Val(BasicUserFontSize), static_cast<int>(style))) {
        pb::SetGadgetFont(pb::PB_Default, pb::FontID(fixedfont::DefaultGadget));
        GadgetFontName = BasicUserFont;
        GadgetFontSize = BasicUserFontSize;
        GadgetFontStyle = FlagUserFontStyle;
      }
      showFontLabels(true);
      RefreshAll();
    } else {
      // A cancelled font requester unticks the box again and stores "0".
      pb::SetGadgetState(UseFont, 0);
      UseGadgetFont = stateText(UseFont);
    }
  } else {
    // The default gadget font is reset only when one was loaded; the user font name, size and
    // style are cleared in every case.
    if (pb::IsFont(fixedfont::DefaultGadget)) {
      pb::FreeFont(fixedfont::DefaultGadget);
      pb::SetGadgetFont(pb::PB_Default, nullptr);
      RefreshAll();
    }
    BasicUserFont.clear();
    BasicUserFontSize.clear();
    BasicUserFontStyle.clear();
    FlagUserFontStyle = 0;
    refreshFontText();
    showFontLabels(false);
  }
  pb::HideWindow(Window, 0);
}

void SettingsWindow::StoreAndApply() {
  // The combo's text, not its index, becomes LanguageSetting.
  LanguageSetting = pb::GetGadgetText(LanguageCombo);
  // The fields are read back as they now stand, so an edit made after chooseForRow wins.
  for (int row = 0; row < 5; ++row) rowGlobal(row) = pb::GetGadgetText(RowFields[row]);
  EnableExplicitOption = stateText(EnableExplicit);
  DontCreateEventLoop = stateText(NoEventLoop);
  UseGadgetFont = stateText(UseFont);

  // A picker started with the old path must not run on unseen; the next
  // colour field starts the one now configured.
  ResetColorPicker();
  const std::string file = DesignerPreferencesFile();
  if (!WritePreferencesFile(file)) {
    // Stickiness is dropped around the error box and restored after it; the language is applied
    // below even when the write failed.
    pb::StickyWindow(Window, 0);
    pb::MessageRequester(Lng[txt::ErrorTitle], Lng[txt::ErrorTitle] + ": " + file, pb::PB_MessageRequester_Error);
    pb::StickyWindow(Window, 1);
  }

  // The stored choice becomes the language, and its catalog is loaded before the texts, the main
  // menu and the three bar builders are redone.
  Language = LanguageSetting;
  LoadLanguageCatalog();
  ApplyLanguage();
  ApplyTexts();
  CreateMainMenu();
  DrawUpdateFormButton();
  LayoutMenuBuilder();
  LayoutToolBarBuilder();
  LayoutStatusBarBuilder();
}

void SettingsWindow::ApplyTexts() {
  pb::SetWindowTitle(Window, Lng[txt::SettingsTitle]);
  // These are in the same order as the items added in Open, so item i gets its own slot.
  const int treeSlots[] = {txt::General, txt::Language, txt::DirsPrograms, txt::Options};
  for (int i = 0; i < 4; ++i) pb::SetGadgetItemText(Tree, i, Lng[treeSlots[i]]);
  pb::SetGadgetText(LanguageLabel, Lng[txt::Language]);
  for (int row = 0; row < 5; ++row) pb::SetGadgetText(RowLabels[row], Lng[kRowLabelSlots[row]]);
  pb::SetGadgetText(NoEventLoop, Lng[txt::NoEventLoop]);
  pb::SetGadgetText(UseFont, Lng[txt::SelectBaseFont]);
  pb::SetGadgetText(FontLabel, Lng[txt::ActualFont]);
  pb::SetGadgetText(SystemFontLabel, Lng[txt::ActualSystemFont]);
  refreshFontText();
  pb::SetGadgetText(Ok, Lng[txt::Ok]);
  pb::SetGadgetText(Apply, Lng[txt::Apply]);
  pb::SetGadgetText(Cancel, Lng[txt::Cancel]);
}

bool SettingsWindow::HandleEvent(int64_t event) {
  // Closing this window ends the loop, other close events are swallowed, and gadget events of
  // other windows are dropped.
  if (pb::EventClosesWindow(event, Window)) return false;
  if (event == pb::PB_Event_CloseWindow) return true;
  if (event != pb::PB_Event_Gadget || pb::EventWindow() != Window) return true;
  const int64_t gadget = pb::EventGadget();
  if (gadget == Tree) {
    // The tree's state is the selected item's index, which equals the Page value because the items
    // were added in enum order.
    ShowPage(pb::GetGadgetState(Tree));
    return true;
  }
  // Buttons and check boxes act on clicks only: a focus event after a
  // requester closed would open it again, forever.
  if (!pb::EventIsClickOn(gadget)) return true;
  if (gadget == Cancel) {
    return false;
  } else if (gadget == Apply) {
    StoreAndApply();
  } else if (gadget == Ok) {
    StoreAndApply();
    return false;
  } else if (gadget == EnableExplicit) {
    // Check boxes write their global at once, so the change stays even when the window is left
    // with Cancel.
    EnableExplicitOption = stateText(EnableExplicit);
  } else if (gadget == NoEventLoop) {
    DontCreateEventLoop = stateText(NoEventLoop);
  } else if (gadget == UseFont) {
    UseGadgetFont = stateText(UseFont);
    gadgetFontToggled();
  } else {
    // Any other gadget is matched against the five row buttons; a gadget that matches none does
    // nothing.
    for (int row = 0; row < 5; ++row)
      if (gadget == RowButtons[row]) chooseForRow(row);
  }
  return true;
}

void SettingsWindow::Run() {
  // WaitWindowEvent blocks until an event arrives; HandleEvent does all the work, so the body is
  // empty.
  while (HandleEvent(pb::WaitWindowEvent())) {
  }
}

void SettingsWindow::Close() {
  // Stickiness is turned off before the window closes, and the parent is enabled afterwards, which
  // undoes what Open did.
  pb::StickyWindow(Window, 0);
  pb::CloseWindow(Window);
  pb::DisableWindow(Parent, 0);
}

void ShowPreferences(int64_t parent) {
  // A new SettingsWindow per call means fresh gadget numbers each time; if Open fails, Close is
  // never called because the parent was never disabled.
  SettingsWindow settings;
  if (!settings.Open(parent)) return;
  settings.Run();
  settings.Close();
}
