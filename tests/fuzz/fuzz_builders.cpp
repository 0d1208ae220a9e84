// The builders' row models: any rows a user can make (any texts, typed
// idents and icon files, texts that clean to nothing, empty ones), applied
// next to another form's bars, give records whose program declares every
// constant once as a valid name and writes every text back as typed.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "codegen/generator.h"
#include "editor/builder_rows.h"
#include "editor/menu_builder_rows.h"
#include "editor/statusbar_builder_rows.h"
#include "editor/toolbar_builder_rows.h"
#include "fuzz_model.h"
#include "model/names.h"
#include "program_check.h"

namespace {

constexpr int64_t kForm = 100, kOtherForm = 101;

// The input as a stream of short texts and choices.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : rest_(reinterpret_cast<const char*>(data), size) {}
  bool more() const { return !rest_.empty(); }
  uint8_t byte() {
    if (rest_.empty()) return 0;
    const uint8_t b = static_cast<uint8_t>(rest_[0]);
    rest_.remove_prefix(1);
    return b;
  }
  // Up to the next NUL byte.
  std::string text() {
    const std::size_t end = rest_.find('\0');
    std::string t(rest_.substr(0, end));
    rest_.remove_prefix(end == std::string_view::npos ? rest_.size() : end + 1);
    return t;
  }

 private:
  std::string_view rest_;
};

MenuRows menuRows(Input& in) {
  static const int64_t kTypes[] = {MenuTitle, MenuSubMenu, MenuItemEntry, MenuCloseSubMenu, MenuBarEntry};
  MenuRows rows;
  for (int n = in.byte() % 12; n > 0 && in.more(); --n) {
    MenuRow r;
    r.Type = kTypes[in.byte() % 5];
    r.Text = in.text();
    r.Ident = in.text();
    if (in.byte() & 1) r.IconFile = in.text() + ".png";
    rows.push_back(r);
  }
  return rows;
}

ToolBarRows toolBarRows(Input& in) {
  ToolBarRows rows;
  for (int n = in.byte() % 8; n > 0 && in.more(); --n) {
    ToolBarRow r;
    r.Kind = static_cast<ToolBarRowKind>(in.byte() % 3);
    r.Text = in.text();
    r.Icon = in.byte() % 15;
    r.ImageFile = r.Kind == ToolBarRowKind::Image ? in.text() + ".png" : "";
    r.ToolTip = in.text();
    r.Toggle = in.byte() & 1;
    rows.push_back(r);
  }
  return rows;
}

StatusBarRows statusBarRows(Input& in) {
  StatusBarRows rows;
  for (int n = in.byte() % 5; n > 0 && in.more(); --n) {
    StatusBarRow r;
    r.Kind = 1 + in.byte() % 3;
    r.Width = "100";
    r.Text = in.text();
    if (r.Kind == FieldImage) r.ImageFile = in.text() + ".png";
    rows.push_back(r);
  }
  return rows;
}

void addForm(int64_t number, const std::string& name) {
  pb::LastElement(DesignObjects);
  DesignObject& f = *DesignObjects.add();
  f.Kind = KindForm;
  f.Number = number;
  f.Name = name;
  f.Width = f.Height = 100;
}

// Apply as the builders do: the names outside the form's own bar are taken.
void apply(Input& in, int64_t form) {
  ReplaceFormBar(MenuEntries, form, kMenuBar,
                 MenuRecordsFromRows(menuRows(in), form, 0, 1,
                                     NamesOutsideFormBar(GlobalNamedLists(), MenuEntries, form, kMenuBar)));
  int64_t counter = 0;
  ReplaceFormBar(ToolBarEntries, form, kToolBarBar,
                 ToolBarRecordsFromRows(toolBarRows(in), form, counter,
                                        NamesOutsideFormBar(GlobalNamedLists(), ToolBarEntries, form, kToolBarBar)));
  ReplaceFormBar(
      StatusBarEntries, form, kStatusBarBar,
      StatusBarRecordsFromRows(statusBarRows(in), form,
                               NamesOutsideFormBar(GlobalNamedLists(), StatusBarEntries, form, kStatusBarBar)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::NewProject();
  Input in(data, size);
  addForm(kForm, "Form_100");
  addForm(kOtherForm, "Form_101");
  apply(in, kOtherForm);
  apply(in, kForm);
  apply(in, kForm);  // applied twice: the form's own names stay free for it
  if (!ProgramNameProblem(GlobalProject(), CodeOptions{}).empty()) std::abort();
  const GeneratedProgram program = GenerateProgram(GlobalProject(), CodeOptions{}, CodeTarget{"f.pb", "", ""}, {});
  if (!CheckProgram(program.Lines).Problems.empty()) std::abort();
  return 0;
}
