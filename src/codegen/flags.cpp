#include "codegen/flags.h"

#include <iterator>

#include "platform/gadgets.h"

namespace {

// Names are kept exactly as the runtime spells them, case quirks included
// (Calendar_Borderless, ListView_Multiselect).
constexpr FlagName kWindow[] = {
    {"Window_SystemMenu", 4},    {"Window_MinimizeGadget", 0x20}, {"Window_MaximizeGadget", 0x10},
    {"Window_SizeGadget", 2},    {"Window_Invisible", 1},         {"Window_TitleBar", 8},
    {"Window_BorderLess", 0x80}, {"Window_ScreenCentered", 0x40}, {"Window_WindowCentered", 0x100},
    {"Window_Maximize", 0x200},  {"Window_Minimize", 0x400},
};
constexpr FlagName kButton[] = {
    {"Button_Right", 1}, {"Button_Left", 2}, {"Button_Default", 8}, {"Button_MultiLine", 16}, {"Button_Toggle", 4}};
constexpr FlagName kButtonImage[] = {{"Button_Toggle", 4}};
constexpr FlagName kCalendar[] = {{"Calendar_Borderless", 1}};
constexpr FlagName kCanvas[] = {
    {"Canvas_Border", 1}, {"Canvas_ClipMouse", 2}, {"Canvas_Keyboard", 4}, {"Canvas_DrawFocus", 12}};
constexpr FlagName kCheckBox[] = {{"CheckBox_Right", 1}, {"CheckBox_Center", 2}};
constexpr FlagName kComboBox[] = {
    {"ComboBox_Editable", 1}, {"ComboBox_LowerCase", 2}, {"ComboBox_UpperCase", 4}, {"ComboBox_Image", 8}};
constexpr FlagName kContainer[] = {
    {"Container_Flat", 1}, {"Container_Raised", 2}, {"Container_Single", 4}, {"Container_Double", 8}};
constexpr FlagName kDate[] = {{"Date_UpDown", 1}, {"Date_CheckBox", 2}};
constexpr FlagName kEditor[] = {{"Editor_ReadOnly", 1}, {"Editor_WordWrap", 2}};
constexpr FlagName kExplorerCombo[] = {
    {"Explorer_DrivesOnly", 0x10000}, {"Explorer_Editable", 0x20000}, {"Explorer_NoMyDocuments", 1}};
constexpr FlagName kExplorerList[] = {
    {"Explorer_BorderLess", 16},       {"Explorer_AlwaysShowSelection", 32},
    {"Explorer_MultiSelect", 1024},    {"Explorer_GridLines", 2048},
    {"Explorer_HeaderDragDrop", 4096}, {"Explorer_FullRowSelect", 8192},
    {"Explorer_NoFiles", 2},           {"Explorer_NoFolders", 128},
    {"Explorer_NoParentFolder", 64},   {"Explorer_NoDirectoryChange", 256},
    {"Explorer_NoDriveRequester", 4},  {"Explorer_NoSort", 512},
    {"Explorer_NoMyDocuments", 1},     {"Explorer_AutoSort", 8},
};
constexpr FlagName kExplorerTree[] = {
    {"Explorer_BorderLess", 16},   {"Explorer_AlwaysShowSelection", 32},
    {"Explorer_NoLines", 16384},   {"Explorer_NoButtons", 32768},
    {"Explorer_NoFiles", 2},       {"Explorer_NoDriveRequester", 4},
    {"Explorer_NoMyDocuments", 1}, {"Explorer_AutoSort", 8},
};
constexpr FlagName kHyperLink[] = {{"HyperLink_Underline", 1}};
constexpr FlagName kImage[] = {{"Image_Border", 1}};
constexpr FlagName kListIcon[] = {{"ListIcon_CheckBoxes", 2}, {"ListIcon_MultiSelect", 1}, {"ListIcon_GridLines", 4}};
constexpr FlagName kListView[] = {{"ListView_Multiselect", 1}, {"ListView_Clickselect", 2}};
constexpr FlagName kOpenGL[] = {{"OpenGL_Keyboard", 4}};
constexpr FlagName kProgressBar[] = {{"ProgressBar_Smooth", 0}, {"ProgressBar_Vertical", 1}};
constexpr FlagName kScrollArea[] = {{"ScrollArea_Flat", 1},
                                    {"ScrollArea_Raised", 2},
                                    {"ScrollArea_Single", 4},
                                    {"ScrollArea_BorderLess", 8},
                                    {"ScrollArea_Center", 16}};
constexpr FlagName kScrollBar[] = {{"ScrollBar_Vertical", 1}};
constexpr FlagName kSpin[] = {{"Spin_ReadOnly", 4}, {"Spin_Numeric", 8}};
constexpr FlagName kSplitter[] = {
    {"Splitter_Vertical", 1}, {"Splitter_Separator", 2}, {"Splitter_FirstFixed", 4}, {"Splitter_SecondFixed", 8}};
constexpr FlagName kString[] = {{"String_Numeric", 16},  {"String_Password", 1},  {"String_ReadOnly", 2},
                                {"String_LowerCase", 8}, {"String_UpperCase", 4}, {"String_BorderLess", 32}};
constexpr FlagName kText[] = {{"Text_Center", 2}, {"Text_Right", 1}, {"Text_Border", 4}};
constexpr FlagName kTrackBar[] = {{"TrackBar_Ticks", 1}, {"TrackBar_Vertical", 2}};
constexpr FlagName kTree[] = {{"Tree_NoLines", 1}, {"Tree_NoButtons", 2}, {"Tree_CheckBoxes", 4}};

template <std::size_t N>
constexpr FlagNames names(const FlagName (&table)[N]) {
  return {table, static_cast<int>(N)};
}

FlagNames gadgetNames(int64_t type) {
  switch (type) {
    case pb::PB_GadgetType_Button: return names(kButton);
    case pb::PB_GadgetType_ButtonImage: return names(kButtonImage);
    case pb::PB_GadgetType_Calendar: return names(kCalendar);
    case pb::PB_GadgetType_Canvas: return names(kCanvas);
    case pb::PB_GadgetType_CheckBox: return names(kCheckBox);
    case pb::PB_GadgetType_ComboBox: return names(kComboBox);
    case pb::PB_GadgetType_Container: return names(kContainer);
    case pb::PB_GadgetType_Date: return names(kDate);
    case pb::PB_GadgetType_Editor: return names(kEditor);
    case pb::PB_GadgetType_ExplorerCombo: return names(kExplorerCombo);
    case pb::PB_GadgetType_ExplorerList: return names(kExplorerList);
    case pb::PB_GadgetType_ExplorerTree: return names(kExplorerTree);
    case pb::PB_GadgetType_HyperLink: return names(kHyperLink);
    case pb::PB_GadgetType_Image: return names(kImage);
    case pb::PB_GadgetType_ListIcon: return names(kListIcon);
    case pb::PB_GadgetType_ListView: return names(kListView);
    case pb::PB_GadgetType_OpenGL: return names(kOpenGL);
    case pb::PB_GadgetType_ProgressBar: return names(kProgressBar);
    case pb::PB_GadgetType_ScrollArea: return names(kScrollArea);
    case pb::PB_GadgetType_ScrollBar: return names(kScrollBar);
    case pb::PB_GadgetType_Spin: return names(kSpin);
    case pb::PB_GadgetType_Splitter: return names(kSplitter);
    case pb::PB_GadgetType_String: return names(kString);
    case pb::PB_GadgetType_Text: return names(kText);
    case pb::PB_GadgetType_TrackBar: return names(kTrackBar);
    case pb::PB_GadgetType_Tree: return names(kTree);
    default: return {};  // Frame, IPAddress, Option, Panel, Scintilla, Web and unknown types
  }
}

}  // namespace

FlagNames FlagNamesFor(int64_t kind, int64_t type) {
  if (kind == KindForm) return names(kWindow);
  if (kind == KindGadget) return gadgetNames(type);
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
