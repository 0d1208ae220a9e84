/*
 * Implements the panel's windowless rules: from a record's kind and type it builds the PanelLayout
 * that decides which fields the panel enables and shows, and it turns typed field texts into
 * record values (sizes, captions, names, image numbers). Most functions work on their arguments
 * alone. FontEntryForRow, IsDesignObject, OwnerOfItem and FontStyleText read the global
 * FontEntries, DesignObjects and Lng. LayoutFor draws on PanelColourFields and AnchorBoxesOf,
 * while NameFromField and FreeImageNumber both check names against NamesInUse with the record
 * itself left out.
 */
#include "editor/panel_rules.h"

#include <sys/stat.h>

#include <algorithm>

#include "model/language.h"
#include "model/text_slots.h"
#include "platform/files.h"
#include "platform/images.h"
#include "platform/text.h"

namespace panel {

unsigned PanelColourFields(int64_t kind, int64_t type) {
  // Any kind other than form or gadget gets no colour bits, so its colour fields stay disabled.
  if (kind == KindForm) return ColourBit(BaseSlot);
  if (kind != KindGadget) return 0;
  return ColourSlotsOf(type);
}

PanelLayout LayoutFor(const DesignObject* o) {
  PanelLayout l;
  if (!o) return l;
  l.Selected = true;
  // A form is looked up as type 0, so whatever its Type field holds never selects gadget fields.
  const int64_t type = o->Kind == KindForm ? 0 : o->Type;
  const unsigned fields = PanelFieldsOf(type);
  auto has = [fields](unsigned field) { return (fields & field) != 0; };
  // Caption and Path exclude each other: a type with the Path field has its caption disabled.
  l.CaptionEnabled = !has(panelfield::Path);
  l.PathEnabled = has(panelfield::Path);
  l.MinMaxShown = has(panelfield::Range);
  l.ColumnWidthLabel = has(panelfield::ColumnWidth);
  l.SplitterLabel = has(panelfield::SplitterPlace);
  l.InnerWidthLabel = l.InnerHeightLabel = has(panelfield::InnerSize);
  // Attribute1 holds the column width or the inner width, and Attribute2 the splitter place or the
  // inner height; an InnerSize type shows both.
  l.Attribute1Shown = has(panelfield::ColumnWidth) || has(panelfield::InnerSize);
  l.Attribute2Shown = has(panelfield::SplitterPlace) || has(panelfield::InnerSize);
  l.ImageEnabled = has(panelfield::Image);
  l.Colours = PanelColourFields(o->Kind, type);
  l.ColoursShown = l.Colours != 0;
  l.ColourLabelSlots = ColourLabelTexts(type);
  const GadgetKindRow* row = KindRowForType(type);
  l.CalendarLabels = row && row->Labels == ColourLabels::Calendar;
  l.ChildListEnabled = o->Kind == KindGadget && has(panelfield::ChildList);
  l.Anchors = AnchorBoxesOf(o->Anchor);
  return l;
}

std::array<bool, 4> AnchorBoxesOf(int64_t anchor) {
  // For example, 5 (1 + 4) ticks top-left and bottom-left, and AnchorFromBoxes turns those boxes
  // back into 5.
  if (anchor < 1 || anchor > 15) return {};
  return {(anchor & 1) != 0, (anchor & 2) != 0, (anchor & 4) != 0, (anchor & 8) != 0};
}

int64_t AnchorFromBoxes(const std::array<bool, 4>& boxes) {
  return (boxes[0] ? 1 : 0) + (boxes[1] ? 2 : 0) + (boxes[2] ? 4 : 0) + (boxes[3] ? 8 : 0);
}

int64_t SizeFromField(const std::string& text, int64_t maximum) {
  // The std::max keeps the upper bound at 6 or more, so clamp always gets lo <= hi: "3" with
  // maximum 800 gives 6, and "900" gives 800.
  return std::clamp(pb::Val(text), kMinPropertySize, std::max(maximum, kMinPropertySize));
}

CaptionInField SplitCaption(const std::string& text, int64_t fieldChars) {
  if (pb::Len(text) <= fieldChars) return {text, ""};
  return {pb::Left(text, fieldChars), pb::Mid(text, fieldChars + 1)};
}

std::string CleanPropertyText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Only the CR of a CR LF pair is dropped, so "a\r\nb" becomes "a b" and not "a  b".
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF: one blank, from the LF
    out += (c == '\t' || c == '\r' || c == '\n') ? ' ' : c;
  }
  return out;
}

std::string NameFromField(const std::string& typed, const DesignObject& record, const NamedLists& lists) {
  // The record is excluded, so keeping its own name is not a clash.
  const NameSet inUse = NamesInUse(lists, {&record});
  std::string base = CleanConstantName(typed);
  if (base.empty())
    base = IsConstantName(record.Name)
               ? record.Name
               : CleanConstantName((record.Kind == KindForm ? "Form_" : "Gadget_") + pb::Str(record.Number));
  // With an image file, a candidate must also leave its image constant (candidate + "_" + Image)
  // free.
  const std::string image = record.ImageFile.empty() ? std::string() : "_" + pb::Str(record.Image);
  return UniqueName(
      base, [&](const std::string& c) { return !inUse.Contains(c) && (image.empty() || !inUse.Contains(c + image)); });
}

int64_t FreeImageNumber(const DesignObject& record, const NamedLists& lists) {
  const NameSet inUse = NamesInUse(lists, {&record});
  int64_t number = ImageNumberFromName(record.Name);
  while (inUse.Contains(record.Name + "_" + pb::Str(number))) ++number;
  return number;
}

int64_t ImageNumberFromName(const std::string& name) {
  int64_t v = pb::Val(pb::Right(name, 2));
  if (v == 0) v = pb::Val(pb::Right(name, 1));
  return v + 1;
}

std::string FontStyleText(int64_t style) {
  switch (style) {
    case 1: return "Bold";
    case 2: return "Italic";
    case 3: return "Bold, Italic";
    default: return Lng[txt::Standard];
  }
}

std::string FontRowText(const FontEntry& font) {
  return font.FontName + ", " + pb::Str(font.Size) + ", " + font.StyleText;
}

FontEntry* FontEntryForRow(const std::string& row) {
  for (FontEntry& f : FontEntries)
    if (FontRowText(f) == row) return &f;
  return nullptr;
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  // A path that does not exist yet fails stat, so the result is false and the copy goes ahead;
  // equal device and inode mean one file, whatever the paths.
  if (stat(a.c_str(), &sa) != 0 || stat(b.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

ImageCopy CopyImageIntoDirectory(const std::string& source, const std::string& directory) {
  // The directory is joined to the file name as it stands, so it must end with a separator.
  const std::string destination = directory + pb::GetFilePart(source);
  if (SameFile(source, destination)) return ImageCopy::AlreadyThere;
  return pb::CopyFile(source, destination, pb::kMaxImageFileBytes) ? ImageCopy::Copied : ImageCopy::Failed;
}

bool IsDesignObject(const DesignObject* object) {
  if (!object) return false;
  // Addresses are only compared, so a stale pointer is never dereferenced.
  for (const DesignObject& o : DesignObjects)
    if (&o == object) return true;
  return false;
}

DesignObject* OwnerOfItem(const DesignObject& item) {
  if (IsDesignObject(item.ParentObject)) return item.ParentObject;
  // Otherwise the first gadget whose Number equals the item's Number is taken.
  for (DesignObject& o : DesignObjects)
    if (o.Kind == KindGadget && o.Number == item.Number) return &o;
  return nullptr;
}

}  // namespace panel
