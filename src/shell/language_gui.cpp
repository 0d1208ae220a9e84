#include "shell/language_gui.h"

#include "platform/bars.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/objects.h"
#include "platform/windows.h"
#include "shell/catalogs.h"
#include "shell/designer_state.h"
#include "shell/language.h"
#include "shell/toollayout.h"

namespace {

constexpr int64_t kFirstOption = 501;
constexpr int64_t kContainerDouble = 8;
constexpr int64_t kTextCenter = 2;

// A text of a window's gadget: the gadget's own text, or that of one item
// (a panel tab, a combo entry; -1 a list's first column header).
constexpr int64_t kWholeGadget = -2;
struct GadgetText {
  int64_t Gadget;
  int Slot;
  int64_t Item = kWholeGadget;
};
struct WindowTexts {
  int64_t Window;
  int TitleSlot;
  std::vector<GadgetText> Gadgets;
};

std::vector<GadgetText> itemTexts(int64_t gadget, std::initializer_list<int> slots) {
  std::vector<GadgetText> texts;
  int64_t item = 0;
  for (int slot : slots) texts.push_back({gadget, slot, item++});
  return texts;
}

std::vector<GadgetText> join(std::vector<GadgetText> a, const std::vector<GadgetText>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The windows of the builders, the gadget selector, the toolbox, the
// properties, the object tree and the code viewer.
const std::vector<WindowTexts>& toolWindowTexts() {
  static const std::vector<WindowTexts> windows = {
      {1, 30, {{3, 31}, {6, 32}, {5, 33}, {12, 34}, {23, 35}, {24, 36}, {7, 37}, {8, 38}, {9, 39}, {10, 40},
               {11, 41}, {13, 42}, {14, 43}, {15, 44}, {22, 45}, {16, 46}, {25, 2}, {26, 15}, {27, 47}}},
      {2, 48,
       join(join({{28, 49}, {30, 33}, {31, 34}, {32, 35}, {33, 50}, {37, 51}, {36, 52}, {39, 53}, {38, 54}},
                 itemTexts(40, {55, 56, 57, 58, 59, 60, 36, 61, 62, 63, 64, 65, 34, 66, 67})),
            {{41, 2}, {42, 15}, {43, 47}})},
      {3, 68, {{44, 69}, {45, 70}, {46, 33}, {47, 34}, {48, 35}, {49, 36}, {55, 71}, {56, 72}, {58, 73},
               {60, 74}, {50, 75}, {51, 76}, {52, 77}, {53, 78}, {54, 79}, {63, 2}, {64, 15}, {65, 47}}},
      {67, 80, {{71, 16}}},
      {4, 81, {{75, 82, 0}}},
      {5, 66,
       join(itemTexts(76, {83, 95, 99, 108, 113}),
            {{77, 84},       {78, 85},  {83, 86},  {84, 87},  {85, 88},  {86, 89},  {87, 90},  {88, 91},
             {89, 92},       {90, 93},  {101, 94, -1},        {102, 96}, {103, 88}, {104, 97}, {105, 71},
             {110, 98, -1},  {111, 33}, {112, 34}, {117, 101}, {120, 34}, {121, 102}, {124, 103}, {127, 104},
             {128, 105},     {129, 106}, {130, 107}, {113, 109}, {115, 110}, {137, 111}, {138, 114}, {140, 115},
             {142, 116},     {146, 117}, {148, 118}, {150, 119}})},
      {6, 124, {}},
      {7, 125, {}},
  };
  return windows;
}

// The main toolbar's buttons and their tooltip texts.
constexpr struct {
  int64_t Item;
  int Slot;
} kToolTips[] = {{9, 22}, {6, 23}, {7, 24}, {8, 25}, {10, 26}, {13, 27}, {14, 28}, {15, 29}};

constexpr int64_t kGadgetSelector = 67;
constexpr int64_t kGadgetSelectorOk = 70;

}  // namespace

bool LanguageChooser::Open(const std::string& directory) {
  const std::vector<std::string> names = CatalogLanguages(directory);
  const ChooserLayout layout = LayOutChooser(names.size());
  // Opened at its final height, so that it stands centred.
  Window = pb::OpenWindow(pb::PB_Any, 0, 0, 400, layout.Height, "Sprache wählen ",
                          pb::PB_Window_ScreenCentered | pb::PB_Window_SystemMenu);
  if (!Window) return false;

  Container = pb::ContainerGadget(pb::PB_Any, 5, 5, 390, layout.Height - 50, kContainerDouble);
  NoCatalogText = pb::TextGadget(pb::PB_Any, 0, 0, 390, layout.Height - 50, "No Language File (.catalog) found!",
                                 kTextCenter);
  if (!names.empty()) pb::HideGadget(NoCatalogText, 1);
  Options.clear();
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int64_t number = kFirstOption + static_cast<int64_t>(i);
    pb::OptionGadget(number, layout.Options[i].X, layout.Options[i].Y, 125, 30, names[i]);
    Options.push_back(number);
  }
  if (!Options.empty()) pb::SetGadgetState(Options.front(), 1);
  pb::CloseGadgetList();

  Ok = pb::ButtonGadget(pb::PB_Any, 160, layout.Height - 40, 100, 30, "OK");
  return true;
}

void LanguageChooser::Run() {
  for (;;) {
    const int64_t event = pb::WaitWindowEvent();
    if (event == pb::PB_Event_Gadget && pb::EventIsClickOn(Ok)) {
      for (int64_t option : Options)
        if (pb::GetGadgetState(option)) {
          Language = pb::GetGadgetText(option);
          break;
        }
      break;
    }
    if (event == pb::PB_Event_CloseWindow && pb::EventWindow() == Window) break;
  }
  pb::CloseWindow(Window);
}

void ChooseLanguage() {
  LanguageChooser chooser;
  if (chooser.Open(DesignerDirectory)) chooser.Run();
}

void ApplyLanguage() {
  for (const WindowTexts& w : toolWindowTexts()) {
    if (!pb::IsWindow(w.Window)) continue;
    pb::SetWindowTitle(w.Window, Lng[w.TitleSlot]);
    for (const GadgetText& g : w.Gadgets) {
      if (!pb::IsGadget(g.Gadget)) continue;
      if (g.Item == kWholeGadget)
        pb::SetGadgetText(g.Gadget, Lng[g.Slot]);
      else
        pb::SetGadgetItemText(g.Gadget, g.Item, Lng[g.Slot]);
    }
  }
  if (pb::IsWindow(kGadgetSelector) && pb::IsGadget(kGadgetSelectorOk)) pb::SetGadgetText(kGadgetSelectorOk, "Ok");
  for (const auto& t : kToolTips) pb::ToolBarToolTip(2, t.Item, Lng[t.Slot]);
  pb::SetWindowTitle(0, "Velmora");
}
