/*
 * Describes every gadget kind the designer offers in one constant row table, in toolbox order, and
 * answers per-type questions from it. A row carries the kind's type number, commands, name prefix,
 * toolbox image, default size and attributes, colour uses, flag names, creation arguments, items
 * and live attributes, built from the small constant arrays defined before the table.
 * LoadGadgetTypes copies each row into the global GadgetKinds list with its embedded icon and a
 * template object. The lookups go through KindRowForType, which indexes the rows by type number,
 * and fall back to empty answers for a type that no row has.
 */
#include "model/gadgetkinds.h"

#include <array>
#include <vector>

#include "model/text_slots.h"
#include "platform/gadgets.h"
#include "resources/embedded.h"

// Filled by LoadGadgetTypes, one element per row of kRows, in row order.
pb::List<GadgetKind> GadgetKinds;

// Maps each colour slot to the DesignObject text field that stores it, in the same order as the
// label arrays in ColourLabelTexts: base, prelight, active, foreground, foreground text,
// background text.
std::string DesignObject::*const kColourMembers[kColourSlots] = {
    &DesignObject::BaseColour,       &DesignObject::PrelightColour,       &DesignObject::ActiveColour,
    &DesignObject::ForegroundColour, &DesignObject::ForegroundTextColour, &DesignObject::BackgroundTextColour};

namespace {

// The colour sets shared by several kinds. A progress bar has none: the
// generated program sets no colour on it, so neither the panel nor the
// design form offers one.
constexpr ColourUse back(ColourSlot slot) {
  // A colour set through the gadget-colour call under the BackColor name and attribute and stored
  // in the given slot; front does the same for FrontColor.
  return {slot, ColourWay::GadgetColour, "BackColor", pb::PB_Gadget_BackColor};
}
constexpr ColourUse front(ColourSlot slot) {
  return {slot, ColourWay::GadgetColour, "FrontColor", pb::PB_Gadget_FrontColor};
}
// Buttons keep one colour per state rather than a gadget colour: the base, prelight and active
// slots go to the NORMAL, PRELIGHT and ACTIVE button states.
constexpr ColourUse kButtonColours[] = {{BaseSlot, ColourWay::ButtonState, "NORMAL", buttonstate::Normal},
                                        {PrelightSlot, ColourWay::ButtonState, "PRELIGHT", buttonstate::Prelight},
                                        {ActiveSlot, ColourWay::ButtonState, "ACTIVE", buttonstate::Active}};
// Shared by the calendar and date rows: the active slot holds the title background and the
// background-text slot the title text, which is why both rows use the Calendar labels.
constexpr ColourUse kCalendarColours[] = {
    back(BaseSlot),
    {ActiveSlot, ColourWay::GadgetColour, "TitleBackColor", pb::PB_Gadget_TitleBackColor},
    front(ForegroundTextSlot),
    {BackgroundTextSlot, ColourWay::GadgetColour, "TitleFrontColor", pb::PB_Gadget_TitleFrontColor}};
// kBackOnly serves the container and scroll area; kBackFront serves the editor, list view, spin,
// string and text.
constexpr ColourUse kBackOnly[] = {back(BaseSlot)};
constexpr ColourUse kBackFront[] = {back(BaseSlot), front(ForegroundTextSlot)};
// Used by the explorer list, explorer tree and list icon rows; the foreground slot holds the line
// colour.
constexpr ColourUse kExplorerColours[] = {
    back(BaseSlot),
    {ForegroundSlot, ColourWay::GadgetColour, "LineColor", pb::PB_Gadget_LineColor},
    front(ForegroundTextSlot)};
// The tree keeps its text colour in the background-text field.
constexpr ColourUse kTreeColours[] = {back(BaseSlot), front(BackgroundTextSlot)};
// The hyperlink colour has no attribute name and goes through creation, matching the LinkColour
// argument in kLinkArgs.
constexpr ColourUse kLinkColour[] = {{ForegroundTextSlot, ColourWay::Creation, "", pb::PB_Gadget_FrontColor}};
// The empty colour set: rows with it offer no colour, and ColourUsesOf returns it for an unknown
// type.
constexpr std::span<const ColourUse> kNone;

// --- flags, in the order the panel lists them and the code writes them ------------
// clang-format off
constexpr FlagName kButtonFlags[] = {
    {"Button_Right", 1}, {"Button_Left", 2}, {"Button_Default", 8}, {"Button_MultiLine", 16}, {"Button_Toggle", 4}};
// Each value is the bit that goes with its name; one name may appear in several kinds with the
// same value, as Explorer_NoMyDocuments does in all three explorer kinds.
constexpr FlagName kButtonImageFlags[] = {{"Button_Toggle", 4}};
constexpr FlagName kCalendarFlags[] = {{"Calendar_Borderless", 1}};
constexpr FlagName kCanvasFlags[] = {
    {"Canvas_Border", 1}, {"Canvas_ClipMouse", 2}, {"Canvas_Keyboard", 4}, {"Canvas_DrawFocus", 12}};
constexpr FlagName kCheckBoxFlags[] = {{"CheckBox_Right", 1}, {"CheckBox_Center", 2}};
constexpr FlagName kComboBoxFlags[] = {
    {"ComboBox_Editable", 1}, {"ComboBox_LowerCase", 2}, {"ComboBox_UpperCase", 4}, {"ComboBox_Image", 8}};
constexpr FlagName kContainerFlags[] = {
    {"Container_Flat", 1}, {"Container_Raised", 2}, {"Container_Single", 4}, {"Container_Double", 8}};
constexpr FlagName kDateFlags[] = {{"Date_UpDown", 1}, {"Date_CheckBox", 2}};
constexpr FlagName kEditorFlags[] = {{"Editor_ReadOnly", 1}, {"Editor_WordWrap", 2}};
constexpr FlagName kExplorerComboFlags[] = {
    {"Explorer_DrivesOnly", 0x10000}, {"Explorer_Editable", 0x20000}, {"Explorer_NoMyDocuments", 1}};
constexpr FlagName kExplorerListFlags[] = {
    {"Explorer_BorderLess", 16},       {"Explorer_AlwaysShowSelection", 32},
    {"Explorer_MultiSelect", 1024},    {"Explorer_GridLines", 2048},
    {"Explorer_HeaderDragDrop", 4096}, {"Explorer_FullRowSelect", 8192},
    {"Explorer_NoFiles", 2},           {"Explorer_NoFolders", 128},
    {"Explorer_NoParentFolder", 64},   {"Explorer_NoDirectoryChange", 256},
    {"Explorer_NoDriveRequester", 4},  {"Explorer_NoSort", 512},
    {"Explorer_NoMyDocuments", 1},     {"Explorer_AutoSort", 8},
};
constexpr FlagName kExplorerTreeFlags[] = {
    {"Explorer_BorderLess", 16},   {"Explorer_AlwaysShowSelection", 32},
    {"Explorer_NoLines", 16384},   {"Explorer_NoButtons", 32768},
    {"Explorer_NoFiles", 2},       {"Explorer_NoDriveRequester", 4},
    {"Explorer_NoMyDocuments", 1}, {"Explorer_AutoSort", 8},
};
constexpr FlagName kHyperLinkFlags[] = {{"HyperLink_Underline", 1}};
constexpr FlagName kImageFlags[] = {{"Image_Border", 1}};
constexpr FlagName kListIconFlags[] = {{"ListIcon_CheckBoxes", 2}, {"ListIcon_MultiSelect", 1}, {"ListIcon_GridLines", 4}};
constexpr FlagName kListViewFlags[] = {{"ListView_Multiselect", 1}, {"ListView_Clickselect", 2}};
constexpr FlagName kOpenGLFlags[] = {{"OpenGL_Keyboard", 4}};
constexpr FlagName kProgressBarFlags[] = {{"ProgressBar_Smooth", 0}, {"ProgressBar_Vertical", 1}};
constexpr FlagName kScrollAreaFlags[] = {{"ScrollArea_Flat", 1}, {"ScrollArea_Raised", 2}, {"ScrollArea_Single", 4},
                                         {"ScrollArea_BorderLess", 8}, {"ScrollArea_Center", 16}};
constexpr FlagName kScrollBarFlags[] = {{"ScrollBar_Vertical", 1}};
constexpr FlagName kSpinFlags[] = {{"Spin_ReadOnly", 4}, {"Spin_Numeric", 8}};
constexpr FlagName kSplitterFlags[] = {
    {"Splitter_Vertical", 1}, {"Splitter_Separator", 2}, {"Splitter_FirstFixed", 4}, {"Splitter_SecondFixed", 8}};
constexpr FlagName kStringFlags[] = {{"String_Numeric", 16},  {"String_Password", 1},  {"String_ReadOnly", 2},
                                     {"String_LowerCase", 8}, {"String_UpperCase", 4}, {"String_BorderLess", 32}};
constexpr FlagName kTextFlags[] = {{"Text_Center", 2}, {"Text_Right", 1}, {"Text_Border", 4}};
constexpr FlagName kTrackBarFlags[] = {{"TrackBar_Ticks", 1}, {"TrackBar_Vertical", 2}};
constexpr FlagName kTreeFlags[] = {{"Tree_NoLines", 1}, {"Tree_NoButtons", 2}, {"Tree_CheckBoxes", 4}};
// Used by kinds without flag names, and returned by GadgetFlagNames for an unknown type.
constexpr std::span<const FlagName> kNoFlags;
// clang-format on

// --- creation ----------------------------------------------------------------------
using enum CreateArg;
// The creation arguments of each kind, in the order the rows list them; kinds share an array, so
// kTextArg serves the button, check box, frame, option, string and text.
constexpr CreateArg kTextArg[] = {Text};
constexpr CreateArg kAddressArg[] = {Address};
constexpr CreateArg kPathArg[] = {Path};
constexpr CreateArg kImageArg[] = {Image};
constexpr CreateArg kNowArg[] = {Now};
constexpr CreateArg kDateArgs[] = {Mask, Now};
constexpr CreateArg kLinkArgs[] = {Text, LinkColour};
constexpr CreateArg kListIconArgs[] = {Text, Attribute1};
// kRangeArgs serves the progress bar, spin and track bar; the scroll bar's list adds its page
// length.
constexpr CreateArg kRangeArgs[] = {Min, Max};
constexpr CreateArg kScrollBarArgs[] = {Min, Max, PageLength};
constexpr CreateArg kScrollAreaArgs[] = {Attribute1, Attribute2, Attribute3};
constexpr CreateArg kSplitterArgs[] = {Children};
constexpr CreateArg kScintillaArgs[] = {NoCallback};
constexpr std::span<const CreateArg> kNoArgs;

// Short names for the creation columns of the row table.
constexpr auto NoFlags = FlagWay::NotTaken;
constexpr auto Comma = FlagWay::Comma;
constexpr auto CommaBlank = FlagWay::CommaBlank;
constexpr auto Both = ToolTipWay::Both;
constexpr auto Never = ToolTipWay::Never;

// --- live attributes ---------------------------------------------------------------
// The four range kinds number their minimum and maximum alike.
static_assert(pb::PB_ProgressBar_Minimum == pb::PB_TrackBar_Minimum &&
              pb::PB_ProgressBar_Minimum == pb::PB_ScrollBar_Minimum &&
              pb::PB_ProgressBar_Minimum == pb::PB_Spin_Minimum);
static_assert(pb::PB_ProgressBar_Maximum == pb::PB_TrackBar_Maximum &&
              pb::PB_ProgressBar_Maximum == pb::PB_ScrollBar_Maximum &&
              pb::PB_ProgressBar_Maximum == pb::PB_Spin_Maximum);
// Shared by the progress bar, spin and track bar rows; the asserts above let the progress-bar
// attribute numbers stand for all of them, so a mismatch fails the build rather than setting the
// wrong attribute.
constexpr LiveAttribute kRangeAttributes[] = {{&DesignObject::Min, LiveWay::Attribute, pb::PB_ProgressBar_Minimum},
                                              {&DesignObject::Max, LiveWay::Attribute, pb::PB_ProgressBar_Maximum}};
constexpr LiveAttribute kScrollBarAttributes[] = {
    {&DesignObject::Min, LiveWay::Attribute, pb::PB_ScrollBar_Minimum},
    {&DesignObject::Max, LiveWay::Attribute, pb::PB_ScrollBar_Maximum},
    {&DesignObject::PageLength, LiveWay::Attribute, pb::PB_ScrollBar_PageLength}};
// The scroll area keeps its inner width, inner height and scroll step in Attribute1 to Attribute3,
// whose template values are 400, 400 and 10.
constexpr LiveAttribute kScrollAreaAttributes[] = {
    {&DesignObject::Attribute1, LiveWay::Attribute, pb::PB_ScrollArea_InnerWidth},
    {&DesignObject::Attribute2, LiveWay::Attribute, pb::PB_ScrollArea_InnerHeight},
    {&DesignObject::Attribute3, LiveWay::Attribute, pb::PB_ScrollArea_ScrollStep}};
// The list icon keeps its column width in Attribute1 (template 100), applied as a column width
// rather than as a gadget attribute.
constexpr LiveAttribute kListIconAttributes[] = {{&DesignObject::Attribute1, LiveWay::ColumnWidth, 0}};
// The splitter's Attribute2 (template 50) is applied through the State way.
constexpr LiveAttribute kSplitterAttributes[] = {{&DesignObject::Attribute2, LiveWay::State, 0}};
constexpr std::span<const LiveAttribute> kNoAttributes;

// More short names that keep the rows readable.
constexpr auto NoItems = ItemWay::NoItems;
constexpr auto Leaf = Holds::Nothing;

namespace pf = panelfield;
constexpr auto Plain = ColourLabels::Plain;
constexpr auto Calendar = ColourLabels::Calendar;

// Toolbox order. Width and height and the non-zero defaults are the
// template's; image numbers 43 and 51 are unused on purpose.
// clang-format off
constexpr std::array<GadgetKindRow, 32> kRows{{
    // type, command, prefix, image, icon, w, h, flags, a1, a2, a3, min, max, page, colours, labels, holds, panel fields, name counter,
    //  creation {code command (nullptr: the command), arguments, flags, tooltip[, font]}, flag names, items, live attributes
    {1, "ButtonGadget", "Button_", 25, "button.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kButtonColours, Plain, Leaf, 0, &CounterRecord::Enum_Button,
     {nullptr, kTextArg, Comma, Both}, kButtonFlags, NoItems, kNoAttributes},
    {19, "ButtonImageGadget", "ButtonImage_", 26, "buttonimage.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kButtonColours, Plain, Leaf, pf::Image, &CounterRecord::Enum_ButtonImage,
     {nullptr, kImageArg, Comma, Both}, kButtonImageFlags, NoItems, kNoAttributes},
    {20, "CalendarGadget", "Calendar_", 27, "calendar.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kCalendarColours, Calendar, Leaf, 0, &CounterRecord::Enum_Calendar,
     {nullptr, kNowArg, CommaBlank, Both}, kCalendarFlags, NoItems, kNoAttributes},
    {33, "CanvasGadget", "Canvas_", 28, "canvas.png", 200, 160, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, Leaf, 0, &CounterRecord::Enum_Canvas,
     {nullptr, kNoArgs, CommaBlank, Both}, kCanvasFlags, NoItems, kNoAttributes},
    {4, "CheckBoxGadget", "CheckBox_", 29, "checkbox.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, Leaf, 0, &CounterRecord::Enum_CheckBox,
     {nullptr, kTextArg, Comma, Both}, kCheckBoxFlags, NoItems, kNoAttributes},
    {8, "ComboBoxGadget", "ComboBox_", 30, "combobox.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, Leaf, 0, &CounterRecord::Enum_ComboBox,
     {nullptr, kNoArgs, CommaBlank, ToolTipWay::DesignOnly}, kComboBoxFlags, ItemWay::ImageRows, kNoAttributes},
    {11, "ContainerGadget", "Container_", 31, "container.png", 220, 220, 1, 0, 0, 0, 0, 0, 0, kBackOnly, Plain, Holds::Gadgets, 0, &CounterRecord::Enum_Container,
     {nullptr, kNoArgs, CommaBlank, Both}, kContainerFlags, NoItems, kNoAttributes},
    {21, "DateGadget", "Date_", 32, "date.png", 150, 25, 0, 0, 0, 0, 0, 0, 0, kCalendarColours, Calendar, Leaf, 0, &CounterRecord::Enum_Date,
     {nullptr, kDateArgs, CommaBlank, Both}, kDateFlags, NoItems, kNoAttributes},
    {22, "EditorGadget", "Editor_", 33, "editor.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kBackFront, Plain, Leaf, 0, &CounterRecord::Enum_Editor,
     {nullptr, kNoArgs, FlagWay::Attribute, Both}, kEditorFlags, NoItems, kNoAttributes},
    {25, "ExplorerComboGadget", "ExplorerCombo_", 34, "explorercombo.png", 200, 25, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, Leaf, pf::Path, &CounterRecord::Enum_ExplorerCombo,
     {nullptr, kPathArg, Comma, Never}, kExplorerComboFlags, NoItems, kNoAttributes},
    {23, "ExplorerListGadget", "ExplorerList_", 35, "explorerlist.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kExplorerColours, Plain, Leaf, pf::Path, &CounterRecord::Enum_ExplorerList,
     {nullptr, kPathArg, Comma, Both}, kExplorerListFlags, NoItems, kNoAttributes},
    {24, "ExplorerTreeGadget", "ExplorerTree_", 36, "explorertree.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kExplorerColours, Plain, Leaf, pf::Path, &CounterRecord::Enum_ExplorerTree,
     {nullptr, kPathArg, Comma, Both}, kExplorerTreeFlags, NoItems, kNoAttributes},
    {7, "FrameGadget", "Frame_", 37, "frame.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, Leaf, 0, &CounterRecord::Enum_Frame,
     {nullptr, kTextArg, Comma, Never}, kNoFlags, NoItems, kNoAttributes},
    {10, "HyperLinkGadget", "HyperLink_", 38, "hyperlink.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kLinkColour, Plain, Leaf, 0, &CounterRecord::Enum_HyperLink,
     {nullptr, kLinkArgs, CommaBlank, Both}, kHyperLinkFlags, NoItems, kNoAttributes},
    {9, "ImageGadget", "Image_", 39, "image.png", 50, 50, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, Leaf, pf::Image, &CounterRecord::Enum_Image,
     {nullptr, kImageArg, Comma, Both}, kImageFlags, NoItems, kNoAttributes},
    // The command and prefix keep their historical spelling; the generated
    // program calls IPAddressGadget and the name counter is Enum_IPAddress.
    {13, "IPAdressGadget", "IPAdress_", 40, "ipaddress.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, Leaf, 0, &CounterRecord::Enum_IPAddress,
     {"IPAddressGadget", kNoArgs, NoFlags, Both}, kNoFlags, NoItems, kNoAttributes},
    {12, "ListIconGadget", "ListIcon_", 41, "listicon.png", 200, 200, 0, 100, 0, 0, 0, 0, 0, kExplorerColours, Plain, Leaf, pf::ColumnWidth, &CounterRecord::Enum_ListIcon,
     {nullptr, kListIconArgs, CommaBlank, Both}, kListIconFlags, ItemWay::ListIcon, kListIconAttributes},
    {6, "ListViewGadget", "ListView_", 42, "listview.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kBackFront, Plain, Leaf, 0, &CounterRecord::Enum_ListView,
     {nullptr, kNoArgs, CommaBlank, Both}, kListViewFlags, ItemWay::Rows, kNoAttributes},
    {34, "OpenGLGadget", "OpenGL_", 44, "opengl.png", 100, 100, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, Leaf, 0, &CounterRecord::Enum_OpenGL,
     {nullptr, kNoArgs, CommaBlank, Both, false}, kOpenGLFlags, NoItems, kNoAttributes},
    {5, "OptionGadget", "Option_", 45, "option.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, Leaf, 0, &CounterRecord::Enum_Option,
     {nullptr, kTextArg, NoFlags, Both}, kNoFlags, NoItems, kNoAttributes},
    {28, "PanelGadget", "Panel_", 46, "panel.png", 220, 220, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, Holds::GadgetsOnTabs, 0, &CounterRecord::Enum_Panel,
     {nullptr, kNoArgs, NoFlags, Both}, kNoFlags, ItemWay::Tabs, kNoAttributes},
    {14, "ProgressBarGadget", "ProgressBar_", 47, "progressbar.png", 120, 25, 0, 0, 0, 0, 0, 100, 0, kNone, Plain, Leaf, pf::Range, &CounterRecord::Enum_ProgressBar,
     {nullptr, kRangeArgs, CommaBlank, Both}, kProgressBarFlags, NoItems, kRangeAttributes},
    {31, "ScintillaGadget", "Scintilla_", 48, "scintilla.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, Leaf, 0, &CounterRecord::Enum_Scintilla,
     {nullptr, kScintillaArgs, NoFlags, Never}, kNoFlags, NoItems, kNoAttributes},
    {16, "ScrollAreaGadget", "ScrollArea_", 49, "scrollarea.png", 200, 200, 1, 400, 400, 10, 0, 0, 0, kBackOnly, Plain, Holds::Gadgets, pf::InnerSize, &CounterRecord::Enum_ScrollArea,
     {nullptr, kScrollAreaArgs, CommaBlank, Never}, kScrollAreaFlags, NoItems, kScrollAreaAttributes},
    {15, "ScrollBarGadget", "ScrollBar_", 50, "scrollbar.png", 120, 25, 0, 0, 0, 0, 0, 100, 25, kNone, Plain, Leaf, pf::Range, &CounterRecord::Enum_ScrollBar,
     {nullptr, kScrollBarArgs, CommaBlank, Both}, kScrollBarFlags, NoItems, kScrollBarAttributes},
    {26, "SpinGadget", "Spin_", 52, "spin.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kBackFront, Plain, Leaf, pf::Range, &CounterRecord::Enum_Spin,
     {nullptr, kRangeArgs, CommaBlank, Both}, kSpinFlags, NoItems, kRangeAttributes},
    {29, "SplitterGadget", "Splitter_", 53, "splitter.png", 100, 100, 0, 0, 50, 0, 0, 0, 0, kNone, Plain, Leaf, pf::SplitterPlace, &CounterRecord::Enum_Splitter,
     {nullptr, kSplitterArgs, CommaBlank, Both}, kSplitterFlags, NoItems, kSplitterAttributes},
    {2, "StringGadget", "String_", 54, "string.png", 100, 25, 0, 0, 0, 0, 0, 0, 0, kBackFront, Plain, Leaf, 0, &CounterRecord::Enum_String,
     {nullptr, kTextArg, Comma, Both}, kStringFlags, NoItems, kNoAttributes},
    {3, "TextGadget", "Text_", 55, "text.png", 120, 25, 0, 0, 0, 0, 0, 0, 0, kBackFront, Plain, Leaf, 0, &CounterRecord::Enum_Text,
     {nullptr, kTextArg, Comma, Both}, kTextFlags, NoItems, kNoAttributes},
    {17, "TrackBarGadget", "TrackBar_", 56, "trackbar.png", 120, 25, 0, 0, 0, 0, 0, 100, 0, kNone, Plain, Leaf, pf::Range, &CounterRecord::Enum_TrackBar,
     {nullptr, kRangeArgs, CommaBlank, Both}, kTrackBarFlags, NoItems, kRangeAttributes},
    {27, "TreeGadget", "Tree_", 57, "tree.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kTreeColours, Plain, Leaf, 0, &CounterRecord::Enum_Tree,
     {nullptr, kNoArgs, CommaBlank, Both}, kTreeFlags, ItemWay::TreeRows, kNoAttributes},
    {18, "WebGadget", "Web_", 58, "web.png", 200, 200, 0, 0, 0, 0, 0, 0, 0, kNone, Plain, Leaf, 0, &CounterRecord::Enum_Web,
     {nullptr, kAddressArg, NoFlags, Never}, kNoFlags, NoItems, kNoAttributes},
}};
// clang-format on

DesignObject templateOf(const GadgetKindRow& row) {
  // Fields the row does not give keep DesignObject's defaults; the scroll area's template, for
  // example, gets Flags 1 and Attribute1 to 3 of 400, 400 and 10, and the progress bar's gets Max
  // 100.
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

// All 32 rows in toolbox order; the table is static, so the span stays valid for the whole run.
std::span<const GadgetKindRow> GadgetKindRows() { return kRows; }

// Appends one kind per row, in toolbox order, to whatever GadgetKinds already holds; each takes
// its icon from the embedded resources by file name and a template built from the row.
void LoadGadgetTypes() {
  for (const GadgetKindRow& row : kRows) {
    GadgetKind* k = pb::AddElement(GadgetKinds);
    k->Type = row.Type;
    k->Command = row.Command;
    k->Prefix = row.Prefix;
    k->ToolboxImage = row.ToolboxImage;
    // The row's icon file name picks the embedded file; Icon keeps its data pointer and size.
    const resources::EmbeddedFile icon = resources::KindIcon(row.IconFile);
    k->Icon = {icon.data, icon.size};
    k->Template = templateOf(row);
  }
}

const GadgetKindRow* KindRowForType(int64_t type) {
  // Asked several times for every gadget built: gadget types are small
  // numbers, so the rows are found by index.
  static const std::vector<const GadgetKindRow*> byType = [] {
    std::vector<const GadgetKindRow*> index;
    for (const GadgetKindRow& row : kRows) {
      // Negative types are skipped and the first row of a type wins; with these rows the largest
      // type is 34, so the index has 35 slots, and slots with no row stay nullptr.
      if (row.Type < 0) continue;
      if (static_cast<size_t>(row.Type) >= index.size()) index.resize(static_cast<size_t>(row.Type) + 1, nullptr);
      if (!index[static_cast<size_t>(row.Type)]) index[static_cast<size_t>(row.Type)] = &row;
    }
    return index;
  }();
  // A negative type, one past the index, or a gap in the numbering such as 0 or 30 gives nullptr.
  if (type < 0 || static_cast<uint64_t>(type) >= byType.size()) return nullptr;
  return byType[static_cast<size_t>(type)];
}

// True for the kinds whose row holds children, which among these rows are the container (11), the
// panel (28) and the scroll area (16).
bool IsContainerType(int64_t type) { return ChildLevelStep(type) > 0; }

// 1 for a kind that holds gadgets directly, 2 for the panel, whose gadgets sit on its tabs, and 0
// for leaves and unknown types.
int64_t ChildLevelStep(int64_t type) {
  const GadgetKindRow* row = KindRowForType(type);
  if (!row) return 0;
  switch (row->Children) {
    case Holds::Gadgets: return 1;
    case Holds::GadgetsOnTabs: return 2;
    case Holds::Nothing: break;
  }
  return 0;
}

// The combo box, list icon, list view, panel and tree keep an item list; every other kind and any
// unknown type give NoItems.
ItemWay ItemsOf(int64_t type) {
  const GadgetKindRow* row = KindRowForType(type);
  return row ? row->Items : ItemWay::NoItems;
}

// Empty for an unknown type, so callers can loop over the result without checking.
std::span<const FlagName> GadgetFlagNames(int64_t type) {
  const GadgetKindRow* row = KindRowForType(type);
  return row ? row->FlagList : kNoFlags;
}

// Only the list icon, progress bar, scroll area, scroll bar, spin, splitter and track bar have
// live attributes; an unknown type gets the empty span.
std::span<const LiveAttribute> LiveAttributesOf(int64_t type) {
  const GadgetKindRow* row = KindRowForType(type);
  return row ? row->Attributes : kNoAttributes;
}

// An unknown type counts as taking a font; otherwise the row's creation entry decides, and the
// OpenGL row sets it to false.
bool KindTakesFont(int64_t type) {
  const GadgetKindRow* row = KindRowForType(type);
  return !row || row->Creation.Font;
}

// Every row except the IP address one leaves the code command null, so the toolbox command is
// used; that row gives IPAddressGadget instead.
const char* CodeCommandOf(const GadgetKindRow& row) {
  return row.Creation.Command ? row.Creation.Command : row.Command;
}

// The row's own panel fields plus ChildList for any kind with items; the list icon gets
// ColumnWidth and ChildList, the combo box ChildList alone, and an unknown type nothing.
unsigned PanelFieldsOf(int64_t type) {
  const GadgetKindRow* row = KindRowForType(type);
  if (!row) return 0;
  return row->PanelFields | (row->Items != ItemWay::NoItems ? panelfield::ChildList : 0);
}

std::span<const ColourUse> ColourUsesOf(int64_t type) {
  const GadgetKindRow* row = KindRowForType(type);
  return row ? row->Colours : kNone;
}

// ORs together the bit of every slot the kind uses: a button sets the base, prelight and active
// bits, while a progress bar or an unknown type sets none.
unsigned ColourSlotsOf(int64_t type) {
  unsigned slots = 0;
  for (const ColourUse& use : ColourUsesOf(type)) slots |= ColourBit(use.Slot);
  return slots;
}

// The text numbers of the six colour labels: the calendar and date rows get the calendar texts for
// slots 2 to 5, and every other or unknown type gets the plain ones. Both arrays are static, so
// the returned reference stays valid.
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

// Returns the name counter in the global Counter for a gadget-name prefix, matched exactly against
// the row prefixes, so IPAdress_ reaches Enum_IPAddress; any other prefix gives nullptr.
int64_t* NameCounterForPrefix(std::string_view prefix) {
  // NextGadgetName spells the fallback prefix this way; names in stored
  // projects carry it.
  if (prefix == "Unkown") return &Counter.Enum_Unknown;
  for (const GadgetKindRow& row : kRows)
    if (prefix == row.Prefix) return &(Counter.*row.NameCounter);
  return nullptr;
}
