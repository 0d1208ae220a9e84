#include "model/gadgetkinds.h"

#include <array>

#include "platform/gadgets.h"
#include "resources/embedded.h"
#include "model/text_slots.h"

pb::List<GadgetKind> GadgetKinds;

std::string DesignObject::*const kColourMembers[kColourSlots] = {
    &DesignObject::BaseColour,       &DesignObject::PrelightColour,       &DesignObject::ActiveColour,
    &DesignObject::ForegroundColour, &DesignObject::ForegroundTextColour, &DesignObject::BackgroundTextColour};

namespace {

// The colour sets shared by several kinds. A progress bar has none: the
// generated program sets no colour on it, so neither the panel nor the
// design form offers one.
constexpr ColourUse back(ColourSlot slot) {
  return {slot, ColourWay::GadgetColour, "BackColor", pb::PB_Gadget_BackColor};
}
constexpr ColourUse front(ColourSlot slot) {
  return {slot, ColourWay::GadgetColour, "FrontColor", pb::PB_Gadget_FrontColor};
}
constexpr ColourUse kButtonColours[] = {{BaseSlot, ColourWay::ButtonState, "NORMAL", buttonstate::Normal},
                                        {PrelightSlot, ColourWay::ButtonState, "PRELIGHT", buttonstate::Prelight},
                                        {ActiveSlot, ColourWay::ButtonState, "ACTIVE", buttonstate::Active}};
constexpr ColourUse kCalendarColours[] = {
    back(BaseSlot),
    {ActiveSlot, ColourWay::GadgetColour, "TitleBackColor", pb::PB_Gadget_TitleBackColor},
    front(ForegroundTextSlot),
    {BackgroundTextSlot, ColourWay::GadgetColour, "TitleFrontColor", pb::PB_Gadget_TitleFrontColor}};
constexpr ColourUse kBackOnly[] = {back(BaseSlot)};
constexpr ColourUse kBackFront[] = {back(BaseSlot), front(ForegroundTextSlot)};
constexpr ColourUse kExplorerColours[] = {
    back(BaseSlot),
    {ForegroundSlot, ColourWay::GadgetColour, "LineColor", pb::PB_Gadget_LineColor},
    front(ForegroundTextSlot)};
// The tree keeps its text colour in the background-text field.
constexpr ColourUse kTreeColours[] = {back(BaseSlot), front(BackgroundTextSlot)};
constexpr ColourUse kLinkColour[] = {{ForegroundTextSlot, ColourWay::Creation, "", pb::PB_Gadget_FrontColor}};
constexpr std::span<const ColourUse> kNone;

namespace pf = panelfield;
constexpr auto Plain = ColourLabels::Plain;
constexpr auto Calendar = ColourLabels::Calendar;

// Toolbox order. Width and height and the non-zero defaults are the
// template's; image numbers 43 and 51 are unused on purpose.
// clang-format off
constexpr std::array<GadgetKindRow, 32> kRows{{
    // type, command, prefix, image, icon, w, h, flags, a1, a2, a3, min, max, page, colours, labels, container, panel fields, name counter
    {1, "ButtonGadget", "Button_", 25, "button.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kButtonColours, Plain, false, 0, &CounterRecord::Enum_Button},
    {19, "ButtonImageGadget", "ButtonImage_", 26, "buttonimage.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kButtonColours, Plain, false, pf::Image, &CounterRecord::Enum_ButtonImage},
    {20, "CalendarGadget", "Calendar_", 27, "calendar.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kCalendarColours, Calendar, false, 0, &CounterRecord::Enum_Calendar},
    {33, "CanvasGadget", "Canvas_", 28, "canvas.png", 200, 160, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, false, 0, &CounterRecord::Enum_Canvas},
    {4, "CheckBoxGadget", "CheckBox_", 29, "checkbox.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, false, 0, &CounterRecord::Enum_CheckBox},
    {8, "ComboBoxGadget", "ComboBox_", 30, "combobox.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, false, pf::ChildList, &CounterRecord::Enum_ComboBox},
    {11, "ContainerGadget", "Container_", 31, "container.png", 220, 220, 1, 0, 0, 0, 0, 0, 0, kBackOnly, Plain, true, 0, &CounterRecord::Enum_Container},
    {21, "DateGadget", "Date_", 32, "date.png", 150, 25, 0, 0, 0, 0, 0, 0, 0, kCalendarColours, Calendar, false, 0, &CounterRecord::Enum_Date},
    {22, "EditorGadget", "Editor_", 33, "editor.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kBackFront, Plain, false, 0, &CounterRecord::Enum_Editor},
    {25, "ExplorerComboGadget", "ExplorerCombo_", 34, "explorercombo.png", 200, 25, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, false, pf::Path, &CounterRecord::Enum_ExplorerCombo},
    {23, "ExplorerListGadget", "ExplorerList_", 35, "explorerlist.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kExplorerColours, Plain, false, pf::Path, &CounterRecord::Enum_ExplorerList},
    {24, "ExplorerTreeGadget", "ExplorerTree_", 36, "explorertree.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kExplorerColours, Plain, false, pf::Path, &CounterRecord::Enum_ExplorerTree},
    {7, "FrameGadget", "Frame_", 37, "frame.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, false, 0, &CounterRecord::Enum_Frame},
    {10, "HyperLinkGadget", "HyperLink_", 38, "hyperlink.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kLinkColour, Plain, false, 0, &CounterRecord::Enum_HyperLink},
    {9, "ImageGadget", "Image_", 39, "image.png", 50, 50, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, false, pf::Image, &CounterRecord::Enum_Image},
    // The command and prefix keep their historical spelling; the generator
    // writes IPAddressGadget and the name counter is Enum_IPAddress.
    {13, "IPAdressGadget", "IPAdress_", 40, "ipaddress.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, false, 0, &CounterRecord::Enum_IPAddress},
    {12, "ListIconGadget", "ListIcon_", 41, "listicon.png", 200, 200, 0, 100, 0, 0, 0, 0, 0, kExplorerColours, Plain, false, pf::ChildList | pf::ColumnWidth, &CounterRecord::Enum_ListIcon},
    {6, "ListViewGadget", "ListView_", 42, "listview.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kBackFront, Plain, false, pf::ChildList, &CounterRecord::Enum_ListView},
    {34, "OpenGLGadget", "OpenGL_", 44, "opengl.png", 100, 100, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, false, 0, &CounterRecord::Enum_OpenGL},
    {5, "OptionGadget", "Option_", 45, "option.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, false, 0, &CounterRecord::Enum_Option},
    {28, "PanelGadget", "Panel_", 46, "panel.png", 220, 220, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, true, pf::ChildList, &CounterRecord::Enum_Panel},
    {14, "ProgressBarGadget", "ProgressBar_", 47, "progressbar.png", 120, 25, 0, 0, 0, 0, 0, 100, 0, kNone, Plain, false, pf::Range, &CounterRecord::Enum_ProgressBar},
    {31, "ScintillaGadget", "Scintilla_", 48, "scintilla.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, false, 0, &CounterRecord::Enum_Scintilla},
    {16, "ScrollAreaGadget", "ScrollArea_", 49, "scrollarea.png", 200, 200, 1, 400, 400, 10, 0, 0, 0, kBackOnly, Plain, true, pf::InnerSize, &CounterRecord::Enum_ScrollArea},
    {15, "ScrollBarGadget", "ScrollBar_", 50, "scrollbar.png", 120, 25, 0, 0, 0, 0, 0, 100, 25, kNone, Plain, false, pf::Range, &CounterRecord::Enum_ScrollBar},
    {26, "SpinGadget", "Spin_", 52, "spin.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kBackFront, Plain, false, pf::Range, &CounterRecord::Enum_Spin},
    {29, "SplitterGadget", "Splitter_", 53, "splitter.png", 100, 100, 0, 0, 50, 0, 0, 0, 0, kNone, Plain, false, pf::SplitterPlace, &CounterRecord::Enum_Splitter},
    {2, "StringGadget", "String_", 54, "string.png", 100, 25, 0, 0, 0, 0, 0, 0, 0, kBackFront, Plain, false, 0, &CounterRecord::Enum_String},
    {3, "TextGadget", "Text_", 55, "text.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kBackFront, Plain, false, 0, &CounterRecord::Enum_Text},
    {17, "TrackBarGadget", "TrackBar_", 56, "trackbar.png", 120, 25, 0, 0, 0, 0, 0, 100, 0, kNone, Plain, false, pf::Range, &CounterRecord::Enum_TrackBar},
    {27, "TreeGadget", "Tree_", 57, "tree.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kTreeColours, Plain, false, pf::ChildList, &CounterRecord::Enum_Tree},
    {18, "WebGadget", "Web_", 58, "web.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, false, 0, &CounterRecord::Enum_Web},
}};
// clang-format on

DesignObject templateOf(const GadgetKindRow& row) {
  DesignObject t;
  t.Type = row.Type;
  t.Width = row.Width;
  t.Height = row.Height;
  t.Flags = row.Flags;
  t.Attribute1 = row.Attribute1;
  t.Attribute2 = row.Attribute2;
  t.Attribute3 = row.Attribute3;
  t.Min = row.Min;
  t.Max = row.Max;
  t.PageLength = row.PageLength;
  // -1 marks "no font chosen" in the template; a new gadget starts with 0.
  t.Font = -1;
  return t;
}

}  // namespace

std::span<const GadgetKindRow> GadgetKindRows() { return kRows; }

void LoadGadgetTypes() {
  for (const GadgetKindRow& row : kRows) {
    GadgetKind* k = pb::AddElement(GadgetKinds);
    k->Type = row.Type;
    k->Command = row.Command;
    k->Prefix = row.Prefix;
    k->ToolboxImage = row.ToolboxImage;
    const resources::EmbeddedFile icon = resources::KindIcon(row.IconFile);
    k->Icon = {icon.data, icon.size};
    k->Template = templateOf(row);
  }
}

const GadgetKindRow* KindRowForType(int64_t type) {
  for (const GadgetKindRow& row : kRows)
    if (row.Type == type) return &row;
  return nullptr;
}

bool IsContainerType(int64_t type) {
  const GadgetKindRow* row = KindRowForType(type);
  return row && row->Container;
}

unsigned PanelFieldsOf(int64_t type) {
  const GadgetKindRow* row = KindRowForType(type);
  return row ? row->PanelFields : 0;
}

std::span<const ColourUse> ColourUsesOf(int64_t type) {
  const GadgetKindRow* row = KindRowForType(type);
  return row ? row->Colours : kNone;
}

unsigned ColourSlotsOf(int64_t type) {
  unsigned slots = 0;
  for (const ColourUse& use : ColourUsesOf(type)) slots |= ColourBit(use.Slot);
  return slots;
}

const std::array<int, kColourSlots>& ColourLabelTexts(int64_t type) {
  static constexpr std::array<int, kColourSlots> plain = {txt::BaseColour,           txt::PrelightColour,
                                                          txt::ActiveColour,         txt::ForegroundColour,
                                                          txt::ForegroundTextColour, txt::BackgroundTextColour};
  static constexpr std::array<int, kColourSlots> calendar = {txt::BaseColour,           txt::PrelightColour,
                                                             txt::BackgroundMonthTitle, txt::OtherMonth,
                                                             txt::TextColourDays,       txt::TextColourMonthTitle};
  const GadgetKindRow* row = KindRowForType(type);
  return row && row->Labels == ColourLabels::Calendar ? calendar : plain;
}

int64_t* NameCounterForPrefix(std::string_view prefix) {
  // NextGadgetName spells the fallback prefix this way; names in stored
  // projects carry it.
  if (prefix == "Unkown") return &Counter.Enum_Unknown;
  for (const GadgetKindRow& row : kRows)
    if (prefix == row.Prefix) return &(Counter.*row.NameCounter);
  return nullptr;
}
