/*
 * Maps a record's kind to its flag table and turns a Flags value into the constant text generated
 * code writes.
 */
#include "codegen/flags.h"

namespace {

// The gadget types' names are in the kind table.
constexpr FlagName kWindow[] = {
    {"Window_SystemMenu", 4},    {"Window_MinimizeGadget", 0x20}, {"Window_MaximizeGadget", 0x10},
    {"Window_SizeGadget", 2},    {"Window_Invisible", 1},         {"Window_TitleBar", 8},
    {"Window_BorderLess", 0x80}, {"Window_ScreenCentered", 0x40}, {"Window_WindowCentered", 0x100},
    {"Window_Maximize", 0x200},  {"Window_Minimize", 0x400},
};
}  // namespace

std::span<const FlagName> FlagNamesFor(int64_t kind, int64_t type) {
  if (kind == KindForm) return kWindow;
  if (kind == KindGadget) return GadgetFlagNames(type);
  // Items, tabs, columns and other kinds get an empty span, so FlagTextFor returns "".
  return {};
}

std::string FlagTextFor(int64_t kind, int64_t type, int64_t flags) {
  std::string text;
  for (const FlagName& f : FlagNamesFor(kind, type)) {
    if ((f.Value & flags) == 0) continue;
    text += " #PB_";
    text += f.Name;
    text += " |";
  }
  while (!text.empty() && text.back() == '|') text.pop_back();
  return text;
}
