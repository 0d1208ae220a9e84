#include "shell/external_programs.h"

#include "editor/panel_gadgets.h"
#include "model/designer_parts.h"
#include "model/designer_state.h"
#include "model/language.h"
#include "model/model.h"
#include "model/preferences.h"
#include "model/text_slots.h"
#include "platform/programs.h"
#include "platform/text.h"

int64_t HelpProgram = 0;
int64_t ColorPickerProgram = PickerNotTried;
std::string PickedColor;

namespace {

void message(const std::string& title, const std::string& text) { CallPart(Parts().message, title, text); }

void killAndRelease(int64_t handle) {
  if (!pb::IsProgram(handle)) return;
  pb::KillProgram(handle);
  pb::CloseProgram(handle);
}

void reportNoPicker() {
  message(Lng[txt::ErrorTitle], Lng[txt::NoColorPicker] + "\n\n" + Lng[txt::SystemColorRequester]);
}

// Starts the configured picker unless the one started last still runs. One
// the user has closed is released first: its handle would refuse every new
// start until the Settings window reset it.
void startPickerProgram() {
  if (ColorPickerPath.empty()) return;
  if (pb::IsProgram(ColorPickerProgram) && !pb::ProgramRunning(ColorPickerProgram))
    pb::CloseProgram(ColorPickerProgram);
  if (!pb::IsProgram(ColorPickerProgram))
    ColorPickerProgram = pb::RunProgram(ColorPickerPath, "", "", pb::PB_Program_Open);
}

}  // namespace

void StartHelpViewer() {
  if (HelpProgram != 0 && pb::ProgramRunning(HelpProgram)) return;
  HelpProgram = pb::RunProgram(DesignerDirectory + "VelmoraHelp", "", "", pb::PB_Program_Open);
  if (!pb::IsProgram(HelpProgram)) message(Lng[txt::MissingFile], Lng[txt::NoHelpFile]);
}

void StopHelpViewer() {
  killAndRelease(HelpProgram);
  HelpProgram = 0;
}

void ForgetEndedHelpViewer() {
  if (HelpProgram == 0 || !pb::ProgramRunning(HelpProgram)) HelpProgram = 0;
}

bool IsColorField(int64_t gadget) {
  switch (gadget) {
    case panel::kColourFields[0]:
    case panel::kColourFields[1]:
    case panel::kColourFields[2]:
    case panel::kColourFields[3]:
    case panel::kColourFields[4]:
    case panel::kColourFields[5]: return true;
    default: return false;
  }
}

std::string PickedColorText(int64_t color) { return "#" + pb::RSet(pb::Hex(SwapBR(color) & 0xFFFFFF), 6, "0"); }

bool PickColorFromRequester() {
  const int64_t color = CallPartOr(Parts().askColor, int64_t{-1});
  // A cancelled requester gives -1, which is no colour: nothing is offered.
  if (color < 0) return false;
  PickedColor = PickedColorText(color);
  CallPart(Parts().dragText, PickedColor);
  return true;
}

bool StartColorPicker(int64_t gadget) {
  if (SelectedObject == nullptr || !IsColorField(gadget)) return false;
  if (ColorPickerProgram == PickerUseRequester) {
    // The requester gives the focus back to the field when it closes; -2
    // keeps that focus from opening it again.
    ColorPickerProgram = PickerRequesterUsed;
    PickColorFromRequester();
    return gadget == panel::kColourFields[0];
  }
  startPickerProgram();
  if (!pb::IsProgram(ColorPickerProgram)) {
    reportNoPicker();
    ColorPickerProgram = PickerUseRequester;
  }
  return false;
}

void ColorPickerFromMenu() {
  if (ColorPickerProgram == PickerUseRequester) {
    ColorPickerProgram = PickerRequesterUsed;
    PickColorFromRequester();
    return;
  }
  startPickerProgram();
  if (!pb::IsProgram(ColorPickerProgram)) {
    reportNoPicker();
    ColorPickerProgram = PickerUseRequester;
    PickColorFromRequester();
  }
}

void StopColorPicker() { killAndRelease(ColorPickerProgram); }

void ResetColorPicker() {
  StopColorPicker();
  ColorPickerProgram = PickerNotTried;
}

std::string IdeParameter(const std::string& file) { return "\"" + file + "\""; }

bool StartPureBasicIde(const std::string& codeFile, const std::string& viewerFile) {
  if (codeFile.empty() && viewerFile.empty()) {
    message(Lng[txt::ErrorTitle], Lng[txt::NoCodeFile]);
    return false;
  }
  const std::string& file = viewerFile.empty() ? codeFile : viewerFile;
  if (pb::RunProgram(PureBasicDirectory + "purebasic", IdeParameter(file), ProgramDirectory, pb::PB_Program_Wait))
    return true;
  message(Lng[txt::ErrorTitle], Lng[txt::NoPureBasic]);
  return false;
}

bool ColourTabStep(bool coloursTabShown) {
  if (coloursTabShown) {
    if (ColorPickerProgram != PickerRequesterUsed) return false;
    PickColorFromRequester();
    // Back to the first tab whatever the answer: on the Colours tab the
    // next change would open the requester again.
    return true;
  }
  if (pb::IsProgram(ColorPickerProgram) && pb::ProgramRunning(ColorPickerProgram)) StopColorPicker();
  return false;
}
