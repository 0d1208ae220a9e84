/*
 * Converts between a form's status-bar records and the builder's editable rows, and formats each
 * row for the builder's list. StatusBarRowsFromRecords reads the text, image and progress fields
 * that FormBarEntries gives for a form. StatusBarRecordsFromRows builds the other way: one bar
 * entry first, then one field entry per row in row order. Names are made unique against `inUse`,
 * and each new name is added to it, so later labels cannot collide with earlier ones. StyleLetters
 * and StatusBarRowColumns give the list's text.
 */
#include "editor/statusbar_builder_rows.h"

#include "editor/builder_rows.h"

namespace {

// The bar entry sits at level 1 and each of its fields at level 2 below it.
constexpr int64_t kBarLevel = 1, kFieldLevel = 2;

}  // namespace

// B for borderless, A for raised, then C or R. Centered wins when both alignment bits are set.
// Borderless with Right gives "BR"; no flags give "".
std::string StyleLetters(int64_t flags) {
  std::string letters;
  if (flags & FieldBorderless) letters += "B";
  if (flags & FieldRaised) letters += "A";
  if (flags & FieldCentered)
    letters += "C";
  else if (flags & FieldRight)
    letters += "R";
  return letters;
}

int64_t ProgressValue(int64_t minimum, int64_t maximum) { return minimum + (maximum - minimum) / 2; }

// Three columns: width, content, style. Image and progress rows add " Image" or " P" after the
// letters, so a plain image row shows " Image". A progress row with Min 0 and Max 100 has a middle
// column of "Value: 50;  Min.: 0; Max.: 100".
std::vector<std::string> StatusBarRowColumns(const StatusBarRow& row) {
  const std::string letters = StyleLetters(row.Flags);
  switch (row.Kind) {
    case FieldImage: return {row.Width, row.ImagePath, letters + " Image"};
    case FieldProgressBar:
      return {row.Width,
              "Value: " + std::to_string(row.Value) + ";  Min.: " + std::to_string(row.Min) +
                  "; Max.: " + std::to_string(row.Max),
              letters + " P"};
    default: return {row.Width, row.Text, letters};
  }
}

StatusBarRows StatusBarRowsFromRecords(const pb::List<BarEntry>& entries, int64_t form) {
  StatusBarRows rows;
  for (const BarEntry* e : FormBarEntries(entries, form, kStatusBarBar)) {
    // Records of any other field kind are skipped, so they never become rows.
    if (e->FieldKind != FieldImage && e->FieldKind != FieldProgressBar && e->FieldKind != FieldText) continue;
    StatusBarRow r;
    r.Kind = e->FieldKind;
    r.Width = e->Width;
    r.Flags = e->Flags;
    if (r.Kind == FieldText) r.Text = e->Text;
    // Records keep only the file name, so a loaded image row shows that name as its path too.
    if (r.Kind == FieldImage) r.ImagePath = r.ImageFile = e->ImageFile;
    if (r.Kind == FieldProgressBar) {
      r.Min = e->Min;
      r.Max = e->Max;
      r.Value = e->Value;
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<BarEntry> StatusBarRecordsFromRows(const StatusBarRows& rows, int64_t form, NameSet inUse) {
  std::vector<BarEntry> out;
  BarEntry bar;
  bar.Kind = BarStatusBar;
  bar.Number = FormBarNumber(form);
  // The bar is named from its number, made unique, and reserved before the fields are built, so no
  // field label can take its name.
  bar.Name = UniqueName("StatusBar_" + std::to_string(bar.Number), inUse);
  inUse.Add(bar.Name);
  bar.Level = kBarLevel;
  bar.Owner = form;
  out.push_back(bar);
  int64_t index = 0;
  for (const StatusBarRow& r : rows) {
    BarEntry f;
    f.Kind = BarStatusField;
    // Every field carries the bar's Number and Name; FieldIndex orders the fields from 0.
    f.Number = bar.Number;
    f.FieldIndex = index;
    f.Level = kFieldLevel;
    f.Name = bar.Name;
    f.FieldKind = r.Kind;
    f.Width = r.Width;
    f.Flags = r.Flags;
    if (r.Kind == FieldText) f.Text = r.Text;
    if (r.Kind == FieldImage) {
      // The label is "StatusBar_" + Image.
      const std::string label =
          UniqueName(kImageLabelPrefix + std::to_string(bar.Number) + "_Image_" + std::to_string(index), inUse);
      inUse.Add(label);
      f.Image = label.substr(std::string_view(kImageLabelPrefix).size());
      f.ImageFile = r.ImageFile;
    }
    if (r.Kind == FieldProgressBar) {
      f.Min = r.Min;
      f.Max = r.Max;
      f.Value = r.Value;
    }
    out.push_back(std::move(f));
    ++index;
  }
  return out;
}
