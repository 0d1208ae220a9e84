/*
 * Builds and runs the first-start language chooser, loads the chosen catalog, and puts the current
 * texts into the open tool windows. ChooseLanguage opens the chooser over DesignerDirectory and
 * runs it only when its window opened; Run may set Language, which LoadLanguageCatalog then reads.
 * ApplyLanguage walks one fixed table of tool windows, then has the property panel, the builders
 * and the main toolbar re-text their own gadgets.
 */
#include "shell/language_gui.h"

#include "editor/builders.h"
#include "editor/gadget_texts.h"
#include "editor/property_panel.h"
#include "editor/selector_gadgets.h"
#include "editor/toolbox_gadgets.h"
#include "model/catalogs.h"
#include "model/designer_state.h"
#include "model/fixed_numbers.h"
#include "model/language.h"
#include "model/text_slots.h"
#include "platform/bars.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/keys.h"
#include "platform/objects.h"
#include "platform/requesters.h"
#include "platform/windows.h"
#include "shell/toollayout.h"
#include "shell/toolwindows.h"

namespace {

// One tool window's re-texting entry: its title's text slot and the slot texts for its gadgets,
// used only by ApplyLanguage.
struct WindowTexts {
  int64_t Window;
  int TitleSlot;
  std::vector<SlotText> Gadgets;
};

// The windows of the gadget selector, the toolbox, the properties, the
// object tree and the code viewer; the property panel and the builders
// re-text their own gadgets.
const std::vector<WindowTexts>& toolWindowTexts() {
  // Built on the first call and kept for every later one.
  static const std::vector<WindowTexts> windows = {
      {GadgetSelectorWindow, txt::GadgetSelectorTitle, {{selector::Cancel, txt::Cancel}}},
      {GadgetsWindow, txt::GadgetsTitle, {{ToolboxPanel, txt::GadgetList, 0}}},
      {PropertiesWindow, txt::Properties, {}},
      {ObjectTreeWindow, txt::ViewerTitle, {}},
      {CodeViewerWindow, txt::CodeViewerTitle, {}},
  };
  return windows;
}

}  // namespace

bool LanguageChooser::Open(const std::string& directory) {
  const std::vector<std::string> names = CatalogLanguages(directory);
  const ChooserLayout layout = LayOutChooser(names.size());
  // Opened at its final height, so that it stands centred.
  Window = pb::OpenWindow(pb::PB_Any, 0, 0, 400, layout.Height, "Sprache wählen ",
                          pb::PB_Window_ScreenCentered | pb::PB_Window_SystemMenu);
  // Nothing else is created when the window fails to open.
  if (!Window) return false;

  Container = pb::ContainerGadget(pb::PB_Any, 5, 5, 390, layout.Height - 50, pb::PB_Container_Double);
  NoCatalogText = pb::TextGadget(pb::PB_Any, 0, 0, 390, layout.Height - 50, "No Language File (.catalog) found!",
                                 pb::PB_Text_Center);
  // The notice shows only when there is no catalog; the window then offers OK alone.
  if (!names.empty()) pb::HideGadget(NoCatalogText, 1);
  Options.clear();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Fixed gadget numbers from 501: three catalogs give options 501, 502 and 503.
    const int64_t number = FirstLanguageOption + static_cast<int64_t>(i);
    pb::OptionGadget(number, layout.Options[i].X, layout.Options[i].Y, 125, 30, names[i]);
    Options.push_back(number);
  }
  // The first option is ticked, so OK with any catalog present always yields a language.
  if (!Options.empty()) pb::SetGadgetState(Options.front(), 1);
  // Ends the container's gadget list, so the OK button sits on the window itself.
  pb::CloseGadgetList();

  Ok = pb::ButtonGadget(pb::PB_Any, 160, layout.Height - 40, 100, 30, "OK");
  // Return takes the language ticked, Escape none (the built-in English).
  pb::ReturnClicks(Window, Ok);
  pb::EscapeClosesWindow(Window);
  return true;
}

void LanguageChooser::Run() {
  for (;;) {
    const int64_t event = pb::WaitWindowEvent();
    if (event == pb::PB_Event_Gadget && pb::EventIsClickOn(Ok)) {
      // The first ticked option's text becomes Language; with no options Language stays unchanged.
      for (int64_t option : Options)
        if (pb::GetGadgetState(option)) {
          Language = pb::GetGadgetText(option);
          break;
        }
      break;
    }
    if (pb::EventClosesWindow(event, Window)) break;
  }
  // Closed whichever way the loop ended.
  pb::CloseWindow(Window);
}

void ChooseLanguage() {
  LanguageChooser chooser;
  if (chooser.Open(DesignerDirectory)) chooser.Run();
}

void ApplyLanguage() {
  for (const WindowTexts& w : toolWindowTexts()) {
    // Tool windows that are not open are skipped.
    if (!pb::IsWindow(w.Window)) continue;
    pb::SetWindowTitle(w.Window, Lng[w.TitleSlot]);
    ApplyGadgetTexts(w.Gadgets);
  }
  // The selector's OK button keeps "Ok" in every language.
  if (pb::IsWindow(GadgetSelectorWindow) && pb::IsGadget(selector::Ok)) pb::SetGadgetText(selector::Ok, "Ok");
  RetextPropertyPanel();
  RetextMenuBuilder();
  RetextToolBarBuilder();
  RetextStatusBarBuilder();
  SetMainToolBarTips();
  pb::SetWindowTitle(MainWindow, "Velmora");
}

void TellRefusedFile(const std::string& refusal) {
  if (!refusal.empty()) pb::MessageRequester(Lng[txt::ErrorTitle], refusal, pb::PB_MessageRequester_Error);
}

void LoadLanguageCatalog() {
  const std::string file = CatalogFile(DesignerDirectory, Language);
  pb::FileRead read;
  // A failed load is reported only when FileRefusalText gives a text for it.
  if (!LoadCatalog(file, &read)) TellRefusedFile(FileRefusalText(file, read));
}
