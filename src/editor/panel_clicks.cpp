// Left clicks on the property panel's boxes and buttons and on the object
// tree's rows: selection, the Disabled and Invisible flags, items, image
// files, fonts and anchors.
#include "codegen/flags.h"
#include "editor/design_forms.h"
#include "editor/mouse_logic.h"
#include "editor/object_tree.h"
#include "editor/panel_gadgets.h"
#include "editor/panel_internal.h"
#include "editor/panel_rules.h"
#include "editor/property_panel.h"
#include "editor/records.h"
#include "model/language.h"
#include "model/preferences.h"
#include "model/text_slots.h"
#include "platform/fonts.h"
#include "platform/gadgets.h"
#include "platform/requesters.h"
#include "platform/text.h"

using namespace panel;

namespace {

void setFlagBox(DesignObject& o, int64_t box) {
  (box == kDisabledBox ? o.Disabled : o.Hidden) = pb::GetGadgetState(box) ? 1 : 0;
  ShowObjectProperties(&o);
}

// Asks for an image file and copies it into the image directory. Returns
// false when the record must stay as it is (the copy failed); `file` is the
// file name for the record, empty when the requester was cancelled.
bool chooseImage(const std::string& pattern, std::string& file) {
  const std::string chosen = pb::OpenFileRequester(Lng[txt::SelectImage], "", pattern, 0);
  file.clear();
  if (chosen.empty()) return true;
  if (CopyImageIntoDirectory(chosen, ImageDirectory) == ImageCopy::Failed) {
    pb::MessageRequester(Lng[txt::ErrorTitle], TextWith(txt::ImageNotCopied, {chosen}) + "\n" +
                                                   TextWith(txt::IntoImageDirectory, {ImageDirectory}) + "\n" +
                                                   Lng[txt::ImageNotChanged]);
    return false;
  }
  file = pb::GetFilePart(chosen);
  return true;
}

void chooseGadgetImage(DesignObject& o, const SplitterContext& sc) {
  std::string file;
  if (!chooseImage("Image Files (*.png, *.jpg)|*.png;*.jpg", file)) return;
  // Cancelling clears the image: an image gadget has no other way to lose it.
  pb::SetGadgetText(kImage1Field, file);
  o.Image = FreeImageNumber(o, GlobalNamedLists());
  o.ImageFile = file;
  if (sc.Child) {
    (sc.Child == 1 ? PendingChild1ImageFile : PendingChild2ImageFile) = file;
    RecreateGadget(&o);
    RecreateGadget(sc.Splitter);
  } else {
    RecreateGadget(&o);
  }
}

// A form's window is made again with its new background. Making the window
// again drops the gadgets on it, so the whole design is rebuilt.
void rebuildForm() {
  RefreshAll();
  BuildFlagText(SelectedObject);
}

void chooseBackground(DesignObject& form) {
  std::string file;
  if (!chooseImage("Image Files (*.bmp)|*.bmp", file)) return;
  // A cancelled requester keeps the background; the Delete button removes it.
  if (file.empty()) return;
  pb::SetGadgetText(kBackgroundField, file);
  form.Image = FreeImageNumber(form, GlobalNamedLists());
  form.ImageFile = file;
  rebuildForm();
}

void deleteBackground(DesignObject& form) {
  pb::SetGadgetText(kBackgroundField, "");
  form.ImageFile.clear();
  rebuildForm();
}

// The live gadget shows its record's font when that font is loaded.
void showFont(const DesignObject& o) {
  if (o.Kind == KindGadget && o.Font > 0 && pb::IsFont(o.Font)) pb::SetGadgetFont(o.Number, pb::FontID(o.Font));
}

void removeUnloadedFonts() {
  pb::ResetList(FontEntries);
  while (FontEntry* f = pb::NextElement(FontEntries))
    if (!pb::IsFont(f->Number)) pb::DeleteElement(FontEntries);
}

// The first entry that holds the chosen font becomes the gadget's.
void findChosenFont(DesignObject& o) {
  const int64_t size = pb::Val(BasicUserFontSize);
  for (FontEntry& f : FontEntries) {
    if (f.FontName == BasicUserFont && f.Size == size && f.Style == FlagUserFontStyle) {
      o.Font = f.Number;
      showFont(o);
      return;
    }
  }
}

// A new entry for the chosen font, loaded and listed, becomes the gadget's.
void addChosenFont(DesignObject& o) {
  pb::LastElement(FontEntries);  // new entries go to the end, as their rows do
  FontEntry* f = AddFontRecord();
  o.Font = f->Number;
  if (pb::LoadFont(f->Number, "\"" + f->FontName + "\"", f->Size, static_cast<int>(f->Style))) showFont(o);
  pb::AddGadgetItem(kFontCombo, -1, FontRowText(*f));
  pb::SetGadgetState(kFontCombo, pb::ListSize(FontEntries) - 1);
}

void selectNewFont(DesignObject& o) {
  if (!pb::FontRequester("", 0, 0, 0, 0)) return;
  BasicUserFont = pb::SelectedFontName();
  BasicUserFontSize = pb::Str(pb::SelectedFontSize());
  FlagUserFontStyle = pb::SelectedFontStyle() & 3;
  BasicUserFontStyle = FontStyleText(FlagUserFontStyle);
  findChosenFont(o);
  if (o.Font != 0) {
    // The gadget had a font, or an entry holds the chosen one: start again
    // from no font, without the entries of fonts that are not loaded. The
    // previous font stays loaded.
    o.Font = 0;
    removeUnloadedFonts();
    findChosenFont(o);
  }
  if (o.Font == 0) addChosenFont(o);
}

void selectLoadedFont(DesignObject& o) {
  const FontEntry* f = FontEntryForRow(pb::GetGadgetText(kFontCombo));
  if (!f) return;
  o.Font = f->Number;
  showFont(o);
}

void cancelFont(DesignObject& o) {
  const int64_t f = o.Font;
  o.Font = 0;
  bool used = false;
  for (const DesignObject& r : DesignObjects)
    if (&r != &o && r.Font == f) used = true;
  if (!used && f > 0) pb::FreeFont(f);
  removeUnloadedFonts();
  ListProjectFonts(pb::ListSize(FontEntries) - 1);
  RefreshAll();
  BuildFlagText(SelectedObject);
}

void setAnchor(DesignObject& o, int64_t box) {
  if (!IsPropertyFieldActive(box)) return;
  o.Anchor = AnchorFromBoxes({pb::GetGadgetState(kAnchorTopLeft) != 0, pb::GetGadgetState(kAnchorTopRight) != 0,
                              pb::GetGadgetState(kAnchorBottomLeft) != 0, pb::GetGadgetState(kAnchorBottomRight) != 0});
  // The base of its re-layout: where it stands, in its owner as it is now.
  mouse::RebaseAnchor(o);
}

}  // namespace

int64_t ChooseTreeRow() {
  DesignObject* chosen = TreeRecordAt(pb::GetGadgetState(kTree));
  // The row the tree was told to show (a click on it, or the change a
  // rebuild of the rows reports) chooses nothing new.
  if (!chosen || chosen == TreeRecordAt(TreeSelectedRow)) return 0;
  SelectRecord(chosen);
  return 0;
}

int64_t HandleGadgetClick(int64_t gadget) {
  NoteEventGadget(gadget);
  // A row selects its record also when nothing was selected before.
  if (gadget == kTree) {
    if (SelectedObject) PrepareSplitterData(SelectedObject, true);
    return ChooseTreeRow();
  }
  DesignObject* o = SelectedObject;
  if (!o) return 0;
  const SplitterContext sc = PrepareSplitterData(o, true);
  const EditWatch watch{o, sc.Splitter};
  switch (gadget) {
    case kDisabledBox:
    case kInvisibleBox: setFlagBox(*o, gadget); break;
    case kAddItemButton: AddGadgetItemRecord(o); break;
    case kDeleteItemButton: DeletePanelTab(o, pb::GetGadgetState(kChildList)); break;
    case kImage1Button: chooseGadgetImage(*o, sc); break;
    case kBackgroundButton:
      if (o->Kind == KindForm) chooseBackground(*o);
      break;
    case kBackgroundDeleteButton:
      if (o->Kind == KindForm) deleteBackground(*o);
      break;
    case kNewFontButton: selectNewFont(*o); break;
    case kSelectFontButton: selectLoadedFont(*o); break;
    case kCancelFontButton: cancelFont(*o); break;
    case kAnchorTopLeft:
    case kAnchorTopRight:
    case kAnchorBottomLeft:
    case kAnchorBottomRight: setAnchor(*o, gadget); break;
    default: break;
  }
  return 0;
}
