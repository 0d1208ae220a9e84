// CreateDesignObject: the live window, gadget, item or column of one record.
#include <gtk/gtk.h>

#include <string>
#include <unordered_set>

#include "codegen/flags.h"
#include "editor/design_forms.h"
#include "editor/design_internal.h"
#include "editor/mouse_logic.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/language.h"
#include "model/preferences.h"
#include "model/text_slots.h"
#include "platform/dnd.h"
#include "platform/events.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "platform/requesters.h"
#include "platform/scintilla.h"
#include "platform/text.h"
#include "platform/timeutil.h"
#include "platform/windows.h"

using namespace pb;

int64_t PendingItemCount = 0, PendingItemIndex = 0;
int64_t PendingChild1 = 0, PendingChild2 = 0;
std::string PendingChild1Name, PendingChild1Text, PendingChild1ImageFile;
std::string PendingChild2Name, PendingChild2Text, PendingChild2ImageFile;
int64_t PendingChild1Flags = 0, PendingChild2Flags = 0;
int64_t SplitterChildType1 = 0, SplitterChildType2 = 0;
int64_t LastSplitterChild1 = 0, LastSplitterChild2 = 0;

const char* const kWebHomePage = "https://www.purebasic.com";
// The back colour of a text gadget on the design form before its own.
constexpr int64_t kDesignTextGrey = 0xC6C6C6;

namespace design {

namespace {
int rebuildDepth = 0;
int batchDepth = 0;
DesignObject* flagRecord = nullptr;
bool flagRecordSet = false;
int imageReportScopes = 0;
std::unordered_set<std::string> reportedImages;  // during one command
}  // namespace

RebuildScope::RebuildScope(bool batch) : batch_(batch) {
  ++rebuildDepth;
  if (batch_ && batchDepth++ == 0) flagRecordSet = false;
}

RebuildScope::~RebuildScope() {
  // What each creation would have done, once for the whole batch: the flag
  // list describes a record (the selected one, which the panel shows, else
  // the one built last), and the queue is emptied (still as part of the
  // rebuild, so presses waiting there are ignored).
  if (batch_ && --batchDepth == 0) {
    if (flagRecordSet) BuildFlagText(SelectedObject ? SelectedObject : flagRecord);
    pb::DrainEvents();
  }
  --rebuildDepth;
}

bool InBatch() { return batchDepth > 0; }

void NoteFlagRecord(DesignObject* object) {
  flagRecord = object;
  flagRecordSet = true;
}

void ImageMessage(const std::string& shownFile) {
  if (imageReportScopes > 0 && !reportedImages.insert(shownFile).second) return;
  MessageRequester(Lng[txt::LoadImageTitle],
                   TextWith(txt::ImageNotLoaded, {shownFile}) + "\n" + Lng[txt::CheckImageDirectory],
                   PB_MessageRequester_Ok | PB_MessageRequester_Error);
}

}  // namespace design

bool DesignRebuildRunning() { return design::rebuildDepth > 0; }

OneImageReportPerCommand::OneImageReportPerCommand() { ++design::imageReportScopes; }

OneImageReportPerCommand::~OneImageReportPerCommand() {
  if (--design::imageReportScopes == 0) design::reportedImages.clear();
}

namespace {

// The record a design widget's "event" handler gets: its kind and number, so
// a handler that runs after the record was removed finds nothing.
gpointer recordData(const DesignObject& object) {
  return reinterpret_cast<gpointer>(static_cast<intptr_t>((object.Kind << 48) | (object.Number & 0xFFFFFFFFFFFF)));
}

void connectEvent(int64_t handle, const DesignObject& object) {
  if (handle == 0) return;
  GtkWidget* widget = object.Kind == KindForm ? WindowID(object.Number) : GadgetID(object.Number);
  if (widget) SignalConnect(widget, "event", G_CALLBACK(DesignWidgetEvent), recordData(object));
}

int64_t colourValue(const std::string& field) { return SwapBR(Val("$" + field)); }

void setColour(int64_t gadget, int64_t colourType, const std::string& field) {
  if (!field.empty()) SetGadgetColor(gadget, colourType, colourValue(field));
}

static_assert(buttonstate::Normal == GTK_STATE_NORMAL && buttonstate::Active == GTK_STATE_ACTIVE &&
              buttonstate::Prelight == GTK_STATE_PRELIGHT);

// Button colours go to GTK directly, as the runtime has no colour for them.
void setButtonColour(int64_t gadget, int64_t state, const std::string& field) {
  // One colour shared by all buttons: a text GDK cannot parse leaves the
  // colour it held before.
  static GdkColor shared;
  GtkWidget* widget = GadgetID(gadget);
  if (!widget || field.empty()) return;
  gdk_color_parse(("#" + field).c_str(), &shared);
  gtk_widget_modify_bg(widget, static_cast<GtkStateType>(state), &shared);
}

// The record's colours as its kind's row says; a colour the creation took
// is already there.
void applyColours(int64_t gadget, const DesignObject& rec) {
  for (const ColourUse& use : ColourUsesOf(rec.Type)) {
    const std::string& field = rec.*kColourMembers[use.Slot];
    switch (use.Way) {
      case ColourWay::GadgetColour: setColour(gadget, use.Value, field); break;
      case ColourWay::ButtonState: setButtonColour(gadget, use.Value, field); break;
      case ColourWay::Creation: break;
    }
  }
}

void applyFont(int64_t gadget, const DesignObject& rec) {
  if (rec.Font != 0 && UseGadgetFont == "1" && IsFont(rec.Font)) SetGadgetFont(gadget, FontID(rec.Font));
}

// The item and column records handed over by RecreateGadget, added to the
// list gadget just made.
template <class AddOne>
void addPendingItems(int64_t gadget, AddOne addOne) {
  const int64_t count = PendingItemCount;
  const int64_t index = PendingItemIndex;
  PendingItemCount = 0;
  PendingItemIndex = 0;
  if (count <= 0) return;
  DesignObject* r = SelectElement(DesignObjects, index);
  for (int64_t k = 0; k < count && r; ++k, r = NextElement(DesignObjects)) {
    if (r->Number == gadget && (r->Kind == KindItem || r->Kind == KindColumn)) addOne(*r);
  }
}

// What a gadget is made from: the record's fields, with the number,
// geometry, text and flags given apart so that a splitter can make its
// children from its own record.
struct GadgetRequest {
  const DesignObject& rec;
  int64_t number, x, y, width, height;
  const std::string& text;
  int64_t flags;
  bool splitterChild;
  bool nested;  // Level 2 or more
};

GdkPixbuf* shownImage(int64_t image) { return ImageID(ObjectImageShown(image)); }

// What a live object shows of a record's text: its first kLiveTextChars
// characters.
std::string shownText(const std::string& text) {
  // Up to kLiveTextChars bytes there are no more characters than that.
  if (static_cast<int64_t>(text.size()) <= kLiveTextChars) return text;
  return Left(text, kLiveTextChars);
}

// Loads the record's image file under its image number; false after the
// message when it does not load.
bool loadObjectImage(const DesignObject& r) {
  if (LoadImage(ObjectImageNumber(r.Image), ImageDirectory + r.ImageFile)) return true;
  design::ImageMessage(r.ImageFile);
  return false;
}

// The image an Image gadget shows: its file's, the default image when the
// file does not load, else what its number holds.
GdkPixbuf* imageGadgetImage(const DesignObject& r) {
  if (r.ImageFile.empty()) return shownImage(r.Image);
  return loadObjectImage(r) ? ImageID(ObjectImageNumber(r.Image)) : ImageID(fixedimage::Default);
}

// A button image without a loaded file gets no tooltip; one whose file does
// not load is not made at the form's level (nested and splitter buttons are
// made anyway, with what the number holds).
int64_t makeButtonImage(const GadgetRequest& s, bool& tooltip) {
  const DesignObject& r = s.rec;
  if (r.ImageFile.empty()) {
    tooltip = s.splitterChild;
  } else if (!loadObjectImage(r)) {
    tooltip = s.splitterChild;
    if (!s.nested && !s.splitterChild) return 0;
  }
  // Read after loading: the number holds the file's image now.
  GdkPixbuf* image = r.ImageFile.empty() ? shownImage(r.Image) : ImageID(ObjectImageNumber(r.Image));
  return ButtonImageGadget(s.number, s.x, s.y, s.width, s.height, image, s.flags);
}

// A text gadget is grey on the design form unless its record says otherwise.
int64_t makeText(const GadgetRequest& s, bool&) {
  const int64_t handle = TextGadget(s.number, s.x, s.y, s.width, s.height, s.text, s.flags);
  if (handle != 0) SetGadgetColor(s.number, PB_Gadget_BackColor, kDesignTextGrey);
  return handle;
}

// The runtime command of each kind, given the arguments its row names (the
// flags only where the row passes them). The splitter is made apart, with
// its children.
using LiveMaker = int64_t (*)(const GadgetRequest& s, bool& tooltip);
struct KindMaker {
  int64_t Type;
  LiveMaker Make;
};
// clang-format off
constexpr KindMaker kMakers[] = {
    {PB_GadgetType_Button, [](const GadgetRequest& s, bool&) { return ButtonGadget(s.number, s.x, s.y, s.width, s.height, s.text, s.flags); }},
    {PB_GadgetType_ButtonImage, makeButtonImage},
    {PB_GadgetType_Calendar, [](const GadgetRequest& s, bool&) { return CalendarGadget(s.number, s.x, s.y, s.width, s.height, 0, s.flags); }},  // 0: today
    {PB_GadgetType_Canvas, [](const GadgetRequest& s, bool&) { return CanvasGadget(s.number, s.x, s.y, s.width, s.height, s.flags); }},
    {PB_GadgetType_CheckBox, [](const GadgetRequest& s, bool&) { return CheckBoxGadget(s.number, s.x, s.y, s.width, s.height, s.text, s.flags); }},
    {PB_GadgetType_ComboBox, [](const GadgetRequest& s, bool&) { return ComboBoxGadget(s.number, s.x, s.y, s.width, s.height, s.flags); }},
    {PB_GadgetType_Container, [](const GadgetRequest& s, bool&) { return ContainerGadget(s.number, s.x, s.y, s.width, s.height, s.flags); }},
    {PB_GadgetType_Date, [](const GadgetRequest& s, bool&) { return DateGadget(s.number, s.x, s.y, s.width, s.height, s.rec.Mask, Date(), s.flags); }},
    {PB_GadgetType_Editor, [](const GadgetRequest& s, bool&) { return EditorGadget(s.number, s.x, s.y, s.width, s.height, s.flags); }},
    {PB_GadgetType_ExplorerCombo, [](const GadgetRequest& s, bool&) { return ExplorerComboGadget(s.number, s.x, s.y, s.width, s.height, s.rec.Path, s.flags); }},
    {PB_GadgetType_ExplorerList, [](const GadgetRequest& s, bool&) { return ExplorerListGadget(s.number, s.x, s.y, s.width, s.height, s.rec.Path, s.flags); }},
    {PB_GadgetType_ExplorerTree, [](const GadgetRequest& s, bool&) { return ExplorerTreeGadget(s.number, s.x, s.y, s.width, s.height, s.rec.Path, s.flags); }},
    {PB_GadgetType_Frame, [](const GadgetRequest& s, bool&) { return FrameGadget(s.number, s.x, s.y, s.width, s.height, s.text, s.flags); }},
    {PB_GadgetType_HyperLink, [](const GadgetRequest& s, bool&) { return HyperLinkGadget(s.number, s.x, s.y, s.width, s.height, s.text, colourValue(s.rec.ForegroundTextColour), s.flags); }},
    {PB_GadgetType_Image, [](const GadgetRequest& s, bool&) { return ImageGadget(s.number, s.x, s.y, s.width, s.height, imageGadgetImage(s.rec), s.flags); }},
    {PB_GadgetType_IPAddress, [](const GadgetRequest& s, bool&) { return IPAddressGadget(s.number, s.x, s.y, s.width, s.height); }},
    {PB_GadgetType_ListIcon, [](const GadgetRequest& s, bool&) { return ListIconGadget(s.number, s.x, s.y, s.width, s.height, s.text, s.rec.Attribute1, s.flags); }},
    {PB_GadgetType_ListView, [](const GadgetRequest& s, bool&) { return ListViewGadget(s.number, s.x, s.y, s.width, s.height, s.flags); }},
    {PB_GadgetType_OpenGL, [](const GadgetRequest& s, bool&) { return OpenGLGadget(s.number, s.x, s.y, s.width, s.height, s.flags); }},
    {PB_GadgetType_Option, [](const GadgetRequest& s, bool&) { return OptionGadget(s.number, s.x, s.y, s.width, s.height, s.text); }},
    {PB_GadgetType_Panel, [](const GadgetRequest& s, bool&) { return PanelGadget(s.number, s.x, s.y, s.width, s.height); }},
    {PB_GadgetType_ProgressBar, [](const GadgetRequest& s, bool&) { return ProgressBarGadget(s.number, s.x, s.y, s.width, s.height, s.rec.Min, s.rec.Max, s.flags); }},
    {PB_GadgetType_Scintilla, [](const GadgetRequest& s, bool&) { return ScintillaGadget(s.number, s.x, s.y, s.width, s.height); }},
    {PB_GadgetType_ScrollArea, [](const GadgetRequest& s, bool&) { return ScrollAreaGadget(s.number, s.x, s.y, s.width, s.height, s.rec.Attribute1, s.rec.Attribute2, s.rec.Attribute3, s.flags); }},
    {PB_GadgetType_ScrollBar, [](const GadgetRequest& s, bool&) { return ScrollBarGadget(s.number, s.x, s.y, s.width, s.height, s.rec.Min, s.rec.Max, s.rec.PageLength, s.flags); }},
    {PB_GadgetType_Spin, [](const GadgetRequest& s, bool&) { return SpinGadget(s.number, s.x, s.y, s.width, s.height, s.rec.Min, s.rec.Max, s.flags); }},
    {PB_GadgetType_String, [](const GadgetRequest& s, bool&) { return StringGadget(s.number, s.x, s.y, s.width, s.height, s.text, s.flags); }},
    {PB_GadgetType_Text, makeText},
    {PB_GadgetType_TrackBar, [](const GadgetRequest& s, bool&) { return TrackBarGadget(s.number, s.x, s.y, s.width, s.height, s.rec.Min, s.rec.Max, s.flags); }},
    {PB_GadgetType_Tree, [](const GadgetRequest& s, bool&) { return TreeGadget(s.number, s.x, s.y, s.width, s.height, s.flags); }},
    // Every design web gadget shows the same page; the record keeps the
    // address the user typed, which the generated code uses.
    {PB_GadgetType_Web, [](const GadgetRequest& s, bool&) { return WebGadget(s.number, s.x, s.y, s.width, s.height, kWebHomePage); }},
};
// clang-format on

LiveMaker liveMakerOf(int64_t type) {
  for (const KindMaker& m : kMakers)
    if (m.Type == type) return m.Make;
  return nullptr;
}

// A list gadget's items: a list icon's two sample rows, then the item and
// column records handed over by RecreateGadget (none for a splitter's child,
// which carries only the splitter's values).
void addLiveItems(int64_t n, ItemWay way, bool splitterChild) {
  if (way == ItemWay::ListIcon) {
    AddGadgetItem(n, -1, "Item0");
    AddGadgetItem(n, -1, "Item1");
  }
  if (splitterChild) return;
  switch (way) {
    case ItemWay::Rows:
      addPendingItems(n, [&](const DesignObject& item) { AddGadgetItem(n, item.Position, shownText(item.Text)); });
      break;
    case ItemWay::ImageRows:
      addPendingItems(n, [&](const DesignObject& item) {
        AddGadgetItem(n, item.Position, shownText(item.Text), shownImage(item.Image));
      });
      break;
    case ItemWay::ListIcon:
      addPendingItems(n, [&](const DesignObject& c) {
        if (c.Kind == KindColumn)
          AddGadgetColumn(n, c.Position, shownText(c.Text), c.Attribute1);
        else
          AddGadgetItem(n, c.Position, shownText(c.Text));
      });
      break;
    case ItemWay::TreeRows:
      addPendingItems(n, [&](const DesignObject& item) {
        AddGadgetItem(n, item.Position, shownText(item.Text), shownImage(item.Image), item.Attribute1);
      });
      break;
    case ItemWay::NoItems:
    case ItemWay::Tabs: break;
  }
}

int64_t makeGadget(const GadgetRequest& request) {
  const DesignObject& r = request.rec;
  const GadgetKindRow* row = KindRowForType(r.Type);
  const LiveMaker make = liveMakerOf(r.Type);
  if (!row || !make) return 0;  // no such kind: no gadget
  const int64_t n = request.number;
  bool tooltip = row->Creation.ToolTip != ToolTipWay::Never;
  const int64_t handle = make(request, tooltip);
  if (handle == 0) return 0;

  if (tooltip) GadgetToolTip(n, shownText(r.ToolTip));
  if (row->Creation.Font) applyFont(n, r);
  applyColours(n, r);
  if (IsContainerType(r.Type)) {
    EnableGadgetDrop(n, PB_Drop_Text, PB_Drag_Copy);
    // Its children are made by their own records, in the list the caller
    // opens for them.
    CloseGadgetList();
  }
  addLiveItems(n, row->Items, request.splitterChild);
  return handle;
}

// Takes the values that the panel or the Gadget Selector left for a
// splitter child, when the child matches, and clears them in every case.
void takePendingChild(int64_t child, int64_t& pending, std::string& pendingName, std::string& pendingText,
                      std::string& pendingImageFile, int64_t& pendingFlags, std::string& name, std::string& text,
                      int64_t& flags) {
  if (child == pending) {
    if (!pendingName.empty()) name = pendingName;
    if (!pendingText.empty()) text = pendingText;
    if (pendingFlags != 0) flags = pendingFlags;
  }
  pending = 0;
  pendingName.clear();
  pendingText.clear();
  pendingImageFile.clear();
  pendingFlags = 0;
}

// A child of a re-created splitter, made from the splitter's own record.
void makeSplitterChild(DesignObject& splitter, int64_t type, int64_t number, const std::string& text, int64_t flags) {
  if (type == PB_GadgetType_Splitter || !KindRowForType(type)) return;
  DesignObject copy = splitter;
  copy.Type = type;
  const std::string shown = shownText(text);
  const GadgetRequest request{copy,  number, splitter.X, splitter.Y,         splitter.Width, splitter.Height,
                              shown, flags,  true,       splitter.Level >= 2};
  // Tooltip, font, colours and drop target go on the child as on any gadget.
  splitter.Handle = makeGadget(request);
}

void createSplitter(DesignObject& r) {
  takePendingChild(r.Child1, PendingChild1, PendingChild1Name, PendingChild1Text, PendingChild1ImageFile,
                   PendingChild1Flags, r.Child1Name, r.Child1Text, r.Child1Flags);
  takePendingChild(r.Child2, PendingChild2, PendingChild2Name, PendingChild2Text, PendingChild2ImageFile,
                   PendingChild2Flags, r.Child2Name, r.Child2Text, r.Child2Flags);
  // The child types are used once: stale values must never make children
  // or a rebuild later.
  const int64_t type1 = SplitterChildType1, type2 = SplitterChildType2;
  SplitterChildType1 = SplitterChildType2 = 0;
  if (type1 != 0) makeSplitterChild(r, type1, r.Child1, r.Child1Text, r.Child1Flags);
  if (type2 != 0) makeSplitterChild(r, type2, r.Child2, r.Child2Text, r.Child2Flags);

  r.Handle = SplitterGadget(r.Number, r.X, r.Y, r.Width, r.Height, r.Child1, r.Child2, r.Flags);
  if (r.Handle != 0) {
    SetGadgetState(r.Number, r.Attribute2);
    const bool vertical = (r.Flags & PB_Splitter_Vertical) != 0;
    const int64_t children[] = {r.Child1, r.Child2};
    for (int k = 0; k < 2; ++k) {
      if (GadgetType(children[k]) != PB_GadgetType_String) continue;
      int64_t height = r.Attribute2;
      if (r.Level < 2) height = vertical ? r.Height : (k == 0 ? r.Attribute2 : r.Height - r.Attribute2);
      ResizeGadget(children[k], PB_Ignore, PB_Ignore, PB_Ignore, height);
    }
    GadgetToolTip(r.Number, r.ToolTip);
    applyFont(r.Number, r);
  }
  LastSplitterChild1 = r.Child1;
  LastSplitterChild2 = r.Child2;
  // Children made from the splitter's copies carry only its values: build
  // everything again from the records.
  if (type1 != 0 && type2 != 0) RefreshAll();
}

void createForm(DesignObject& r) {
  // The record keeps these flags for the generated code; the form being
  // designed must stay on the screen.
  const int64_t flags = r.Flags & ~(PB_Window_Invisible | PB_Window_Minimize | PB_Window_Maximize);
  r.Handle = OpenWindow(r.Number, r.X, r.Y, r.Width, r.Height, shownText(r.Text), flags);
  if (r.Handle == 0) return;
  design::NoteFormWindow(r.Number);
  EnableWindowDrop(r.Number, PB_Drop_Text, PB_Drag_Copy);
  if (!r.ImageFile.empty()) {
    if (LoadImage(ObjectImageNumber(r.Image), ImageDirectory + r.ImageFile)) {
      SetWindowBackgroundImage(WindowID(r.Number), ImageID(ObjectImageNumber(r.Image)));
      r.BaseColour.clear();
    } else {
      design::ImageMessage(r.ImageFile);
    }
  }
  if (!r.BaseColour.empty()) SetWindowColor(r.Number, colourValue(r.BaseColour));
  connectEvent(r.Handle, r);
  CurrentForm = r.Number;
  mouse::NoteAnchorReference(r);
}

void createGadget(DesignObject& r) {
  if (r.Type == PB_GadgetType_Splitter) {
    createSplitter(r);
  } else {
    const std::string text = shownText(r.Text);
    const GadgetRequest request{r, r.Number, r.X, r.Y, r.Width, r.Height, text, r.Flags, false, r.Level >= 2};
    r.Handle = makeGadget(request);
  }
  if (r.Level < 2) {
    r.RefX = r.X;
    r.RefY = r.Y;
    r.RefWidth = r.Width;
    r.RefHeight = r.Height;
  }
  // Its gadgets are laid out against the size it was made with.
  if (r.Handle != 0) mouse::NoteAnchorReference(r);
  connectEvent(r.Handle, r);
}

// An item record of its own is added without an image.
void createItem(const DesignObject& r) {
  const int64_t owner = r.Number;
  const int64_t ownerType = GadgetType(owner);
  if (ownerType == 0) return;  // no live owner
  switch (ItemsOf(ownerType)) {
    case ItemWay::Tabs:
      if (OpenGadgetList(owner)) {
        AddGadgetItem(owner, r.Position, shownText(r.Text));
        CloseGadgetList();
      }
      break;
    case ItemWay::TreeRows: AddGadgetItem(owner, r.Position, shownText(r.Text), nullptr, r.Attribute1); break;
    default: AddGadgetItem(owner, r.Position, shownText(r.Text), nullptr, 0); break;
  }
}

}  // namespace

int64_t CreateDesignObject(DesignObject* object) {
  if (!object) return 0;
  // Presses that arrive while it is made (in the drain below) are ignored.
  const design::RebuildScope scope;
  if (design::InBatch())
    design::NoteFlagRecord(object);
  else
    BuildFlagText(object);
  switch (object->Kind) {
    case KindForm: createForm(*object); break;
    case KindGadget: createGadget(*object); break;
    case KindItem: createItem(*object); break;
    case KindColumn:
      AddGadgetColumn(object->Number, object->Position, shownText(object->Text), object->Attribute1);
      break;
    default: break;
  }
  // Lets the toolkit realise what was made; whatever was queued meanwhile
  // is dropped. A batch rebuild does this once at its end.
  if (!design::InBatch()) pb::DrainEvents();
  return 0;
}

void RefreshLiveAttributes(const DesignObject& record) {
  if (!IsGadget(record.Number)) return;
  if (record.Kind == KindColumn) {
    if (record.Attribute1 != 0)
      SetGadgetItemAttribute(record.Number, 0, PB_ListIcon_ColumnWidth, record.Attribute1, record.Position);
    return;
  }
  if (record.Kind != KindGadget || GadgetType(record.Number) != record.Type) return;
  for (const LiveAttribute& a : LiveAttributesOf(record.Type)) {
    const int64_t value = record.*a.Field;
    switch (a.Way) {
      case LiveWay::Attribute: SetGadgetAttribute(record.Number, a.Target, value); break;
      // 0 is no width and no divider position: the gadget keeps its own.
      case LiveWay::ColumnWidth:
        if (value != 0) SetGadgetItemAttribute(record.Number, 0, PB_ListIcon_ColumnWidth, value, 0);
        break;
      case LiveWay::State:
        if (value != 0) SetGadgetState(record.Number, value);
        break;
    }
  }
}

int64_t SignalConnect(GtkWidget* widget, const char* signal, void (*callback)(), gpointer data) {
  if (!widget || !signal) return 0;
  g_signal_connect_data(widget, signal, callback, data, nullptr, static_cast<GConnectFlags>(0));
  return 0;
}

int64_t SetWindowBackgroundImage(GtkWidget* window, GdkPixbuf* image) {
  if (!window || !image) return 0;
  GtkWidget* area = WindowGadgetArea(WindowNumber(window));
  if (!area) return 0;
  GdkPixmap* pixmap = nullptr;
  gdk_pixbuf_render_pixmap_and_mask(image, &pixmap, nullptr, 0);
  if (!pixmap) return 0;
  GtkStyle* style = gtk_style_new();
  style->bg_pixmap[GTK_STATE_NORMAL] = pixmap;  // the style owns it now
  gtk_widget_set_style(area, style);
  g_object_unref(style);
  return 0;
}
