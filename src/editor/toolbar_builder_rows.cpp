/*
 * Translates between the toolbar builder's rows and the form's bar records, and gives each row its
 * list columns. Reading keeps the buttons of the form's toolbar in order and maps ButtonKind 1, 2
 * and anything else to standard, image and separator rows. Writing emits one toolbar record and
 * then one button record per row. Each chosen name is added to a NameSet, so later rows, and image
 * labels, that would clash get a numeric suffix.
 */
#include "editor/toolbar_builder_rows.h"

#include "editor/builder_rows.h"
#include "model/language.h"
#include "model/text_slots.h"
#include "platform/text.h"

namespace {

// A separator record stores this text and no name.
constexpr const char* kNoText = "()";  // Text of a separator
constexpr int64_t kToolBarLevel = 1, kButtonLevel = 2;
// ButtonKind values written to the records; when reading, any value other than 1 or 2 becomes a
// separator.
enum : int64_t { kStandardButton = 1, kImageButton = 2, kSeparatorButton = 3 };

// The name part that an image file gives: the file without its extension,
// cleaned as the part of a name.
std::string imageBase(const std::string& file) {
  std::string base = file;
  const std::string ext = pb::GetExtensionPart(file);
  // "save.png" has extension "png", so 4 + 1 bytes are cut, leaving "save". A file without an
  // extension is kept whole.
  if (!ext.empty()) base.resize(base.size() - ext.size() - 1);
  return CleanNamePart(base);
}

}  // namespace

std::vector<std::string> ToolBarRowColumns(const ToolBarRow& row) {
  const std::string toggle = row.Toggle ? "T" : "";
  switch (row.Kind) {
    // A separator always has four columns, with empty tooltip and file columns.
    case ToolBarRowKind::Separator: return {" ------- ", Lng[txt::Separator], "", ""};
    case ToolBarRowKind::Standard: return {row.Text, toggle + "   " + Lng[txt::Standard], row.ToolTip, ""};
    case ToolBarRowKind::Image: return {row.Text, toggle + "   User", row.ToolTip, row.ImageFile};
  }
  return {};
}

ToolBarRows ToolBarRowsFromRecords(const pb::List<BarEntry>& entries, int64_t form) {
  ToolBarRows rows;
  for (const BarEntry* e : FormBarEntries(entries, form, kToolBarBar)) {
    ToolBarRow r;
    r.Text = e->Text;
    // Only a Flags value of exactly 1 means toggle; this is the value the writer stores.
    r.Toggle = e->Flags == 1;
    r.ToolTip = e->ToolTip;
    if (e->ButtonKind == kStandardButton) {
      r.Kind = ToolBarRowKind::Standard;
      // A standard button's Image holds its icon number as text, as written by std::to_string
      // below.
      r.Icon = pb::Val(e->Image);
    } else if (e->ButtonKind == kImageButton) {
      r.Kind = ToolBarRowKind::Image;
      r.ImageFile = e->ImageFile;
    } else {
      // Resetting the row drops any text, toggle or tooltip the separator record had.
      r = ToolBarRow{};
      r.Kind = ToolBarRowKind::Separator;
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<BarEntry> ToolBarRecordsFromRows(const ToolBarRows& rows, int64_t form, int64_t& counter, NameSet inUse) {
  std::vector<BarEntry> out;
  BarEntry bar;
  bar.Kind = BarToolBar;
  bar.Number = FormBarNumber(form);
  // The bar's name is reserved at once, so no button name or label can take it.
  bar.Name = UniqueName("ToolBar_" + std::to_string(bar.Number), inUse);
  inUse.Add(bar.Name);
  bar.Level = kToolBarLevel;
  bar.Owner = form;
  out.push_back(bar);

  // The prefix of every button name for this bar; for example, bar 200 gives "TB200Item_".
  const std::string itemPrefix = "TB" + std::to_string(bar.Number) + "Item_";
  for (const ToolBarRow& r : rows) {
    BarEntry b;
    b.Kind = BarToolButton;
    b.Level = kButtonLevel;
    b.Owner = bar.Number;
    // Every row, separators included, takes the next counter value in row order.
    b.Number = counter++;
    b.Flags = r.Toggle ? 1 : 0;
    b.ToolTip = r.ToolTip;
    if (r.Kind == ToolBarRowKind::Separator) {
      b.ButtonKind = kSeparatorButton;
      b.Text = kNoText;
      out.push_back(std::move(b));
      continue;
    }
    const bool image = r.Kind == ToolBarRowKind::Image;
    const std::string base = image ? imageBase(r.ImageFile) : std::to_string(r.Icon);
    std::string suffix;
    // The empty suffix is tried first, then "_2", "_3" and so on. An image row also needs its
    // "TBImage_" label free. For example, two rows with icon 7 on bar 200 give "TB200Item_7" and
    // "TB200Item_7_2".
    for (int n = 2; inUse.Contains(itemPrefix + base + suffix) || (image && inUse.Contains("TBImage_" + base + suffix));
         ++n)
      suffix = "_" + std::to_string(n);
    b.ButtonKind = image ? kImageButton : kStandardButton;
    b.Text = r.Text;
    b.Name = itemPrefix + base + suffix;
    b.Image = image ? "TBImage_" + base + suffix : std::to_string(r.Icon);
    b.ImageFile = image ? r.ImageFile : "";
    // Reserving the chosen names makes later rows in this same call avoid them.
    inUse.Add(b.Name);
    if (image) inUse.Add(b.Image);
    out.push_back(std::move(b));
  }
  return out;
}
