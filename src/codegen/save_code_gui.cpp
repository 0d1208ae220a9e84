/*
 * Shows the requesters and message boxes of Save Code in the designer. SaveOptionsDialog builds a
 * window of four option gadgets sized to the longest translated text, and Run waits for OK or the
 * close box. SelectSaveOptions runs these two steps and stores the answer in SaveChoice.
 * GuiCodeFileDialogs hands each CodeFileDialogs question to a requester, and the SaveCode entry
 * point runs the command on the global project with the current preferences.
 */
#include "codegen/save_code_gui.h"

#include <algorithm>

#include "codegen/code_dialogs.h"
#include "model/fixed_numbers.h"
#include "model/model.h"
#include "model/text_slots.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/objects.h"
#include "platform/requesters.h"
#include "platform/windows.h"

namespace {

constexpr int64_t kOptionBackground = 0xFCFFC8;

}  // namespace

bool SaveOptionsDialog::Open(int64_t parent) {
  Window = pb::OpenWindow(pb::PB_Any, 0, 0, 400, 273, CodeText(txt::SelectOptions),
                          pb::PB_Window_SystemMenu | pb::PB_Window_TitleBar | pb::PB_Window_ScreenCentered,
                          pb::WindowID(parent));
  if (Window == 0) return false;
  Container = pb::ContainerGadget(pb::PB_Any, 5, 5, 390, 225, pb::PB_Container_Double);
  pb::SetGadgetColor(Container, pb::PB_Gadget_BackColor, SwapBR(kOptionBackground));
  // The y position of each option; FileExists + i gives the four texts in order.
  const int64_t ys[] = {10, 45, 80, 125};
  for (std::size_t i = 0; i < Options.size(); ++i)
    Options[i] = pb::OptionGadget(pb::PB_Any, 10, ys[i], 370, 25, CodeText(txt::FileExists + static_cast<int>(i)));
  pb::CloseGadgetList();
  // The first option starts selected, so OK finds a checked option.
  pb::SetGadgetState(Options[0], 1);

  // Translated option texts may be long: everything grows with the longest.
  int64_t w = 0;
  // With a longest text of 300 pixels, w is 350: the window is 380 wide, the container 370, the
  // options 350, and OK sits at x 145.
  for (int64_t option : Options) w = std::max(w, pb::GadgetWidth(option, pb::PB_Gadget_RequiredSize));
  w += 50;
  Ok = pb::ButtonGadget(pb::PB_Any, 0, 235, 100, 30, CodeText(txt::Ok));
  pb::ResizeWindow(Window, pb::PB_Ignore, pb::PB_Ignore, w + 30, 273);
  pb::ResizeGadget(Container, 5, 5, w + 20, 225);
  for (int64_t option : Options) pb::ResizeGadget(option, pb::PB_Ignore, pb::PB_Ignore, w, pb::PB_Ignore);
  pb::ResizeGadget(Ok, w / 2 - 30, 235, pb::PB_Ignore, pb::PB_Ignore);

  // The font comes after the widths were measured, as it always did.
  if (pb::LoadFont(fixedfont::Dialog, "Arial Unicode MS", 10)) {
    for (int64_t option : Options) pb::SetGadgetFont(option, pb::FontID(fixedfont::Dialog));
    pb::SetGadgetFont(Ok, pb::FontID(fixedfont::Dialog));
  }
  return true;
}

int SaveOptionsDialog::Run(int64_t parent) {
  // Disabling the parent keeps the dialog modal until it closes.
  pb::DisableWindow(parent, 1);
  int answer = 0;
  for (;;) {
    const int64_t event = pb::WaitWindowEvent();
    if (event == pb::PB_Event_Gadget && pb::EventIsClickOn(Ok)) {
      for (std::size_t i = 0; i < Options.size(); ++i)
        if (pb::GetGadgetState(Options[i])) {
          // The first checked option wins, and the answer is its index plus one.
          answer = static_cast<int>(i) + 1;
          break;
        }
      break;
    }
    // Close boxes of other windows are ignored.
    if (event == pb::PB_Event_CloseWindow && pb::EventWindow() == Window) break;
  }
  pb::CloseWindow(Window);
  pb::DisableWindow(parent, 0);
  return answer;
}

int SelectSaveOptions(int64_t parent) {
  SaveOptionsDialog dialog;
  // A window that cannot open answers 0, which SaveCode takes as a cancel.
  SaveChoice = dialog.Open(parent) ? dialog.Run(parent) : 0;
  return SaveChoice;
}

std::string GuiCodeFileDialogs::AskSaveFile(const std::string& title, const std::string& defaultFile,
                                            const std::string& pattern) {
  return pb::SaveFileRequester(title, defaultFile, pattern, 0);
}

std::string GuiCodeFileDialogs::AskIconFile(const std::string& title, const std::string& defaultFile,
                                            const std::string& pattern) {
  return pb::OpenFileRequester(title, defaultFile, pattern, 0);
}

int GuiCodeFileDialogs::SelectSaveOptions() { return ::SelectSaveOptions(0); }

void GuiCodeFileDialogs::Message(const std::string& title, const std::string& text) {
  // Save Code titles its error boxes "Error" (text 127).
  const int64_t icon = title == CodeText(txt::ErrorTitle) ? pb::PB_MessageRequester_Error : 0;
  pb::MessageRequester(title, text, pb::PB_MessageRequester_Ok | icon);
}

bool GuiCodeFileDialogs::Question(const std::string& title, const std::string& text) {
  // Only Yes gives true.
  return pb::MessageRequester(title, text, pb::PB_MessageRequester_YesNo) == pb::PB_MessageRequester_Yes;
}

int SaveCode(const std::string& viewerFile) {
  GuiCodeFileDialogs dialogs;
  // The result of the command is dropped, and the caller always gets 0.
  SaveCode(GlobalProject(), SaveCodeSettingsFromPreferences(viewerFile), dialogs);
  return 0;
}
