// Rebuilds one design form with 500 and with 2,000 gadgets (buttons, texts,
// strings, check boxes, spins, combo boxes, track bars, progress bars,
// containers holding five gadgets each, list views of 50 items) and prints
// how long Refresh All takes: the first build after a load and a refresh of
// the built design. The same counts of plain buttons show what GTK itself
// needs for that many widgets.
#include <chrono>
#include <cstdio>
#include <string>

#include "design_bench_setup.h"
#include "editor/design_forms.h"
#include "platform/desktop.h"
#include "platform/gadgets.h"
#include "platform/images.h"
#include "platform/windows.h"
#include "model/fixed_numbers.h"
#include "model/gadgetkinds.h"
#include "model/language.h"

namespace {

int64_t nextNumber = 300;

DesignObject* add(int64_t kind, const std::string& name, int64_t number, int64_t parent, int64_t type, int64_t level) {
  pb::LastElement(DesignObjects);
  DesignObject* r = pb::AddElement(DesignObjects);
  r->Kind = kind;
  r->Name = name;
  r->Text = name;
  r->Number = number;
  r->Parent = parent;
  r->Type = type;
  r->Level = level;
  return r;
}

DesignObject* gadget(int64_t parent, int64_t type, int64_t level, int64_t x, int64_t y, int64_t w, int64_t h) {
  const int64_t n = nextNumber++;
  DesignObject* r = add(KindGadget, "G" + std::to_string(n), n, parent, type, level);
  r->X = x, r->Y = y, r->Width = w, r->Height = h;
  r->Max = 100;
  return r;
}

// `count` gadget records on Form_100, items not counted; only buttons when
// `buttonsOnly`.
void makeForm(int count, bool buttonsOnly) {
  pb::ClearList(DesignObjects);
  nextNumber = 300;
  DesignObject* f = add(KindForm, "Form_100", 100, 0, 0, 0);
  f->X = 0, f->Y = 0, f->Width = 1500, f->Height = 1100;
  Counter.Window = 100;
  const int64_t simple[] = {pb::PB_GadgetType_Button,   pb::PB_GadgetType_Text,       pb::PB_GadgetType_String,
                            pb::PB_GadgetType_CheckBox, pb::PB_GadgetType_Spin,       pb::PB_GadgetType_ComboBox,
                            pb::PB_GadgetType_TrackBar, pb::PB_GadgetType_ProgressBar};
  int made = 0, slot = 0;
  while (made < count) {
    const int64_t x = 5 + (slot % 12) * 124, y = 5 + (slot / 12) % 40 * 27;
    ++slot;
    if (buttonsOnly) {
      gadget(100, pb::PB_GadgetType_Button, 1, x, y, 120, 25);
      ++made;
    } else if (made % 25 == 24 && count - made >= 6) {
      DesignObject* c = gadget(100, pb::PB_GadgetType_Container, 1, x, y, 120, 25);
      for (int k = 0; k < 5; ++k) gadget(c->Number, pb::PB_GadgetType_Button, 2, k * 20, 0, 20, 20);
      made += 6;
    } else if (made % 20 == 10) {
      DesignObject* l = gadget(100, pb::PB_GadgetType_ListView, 1, x, y, 120, 25);
      for (int k = 0; k < 50; ++k) {
        DesignObject* item = add(KindItem, "Item" + std::to_string(k), l->Number, l->Number, l->Type, 2);
        item->Position = k;
      }
      ++made;
    } else {
      gadget(100, simple[made % 8], 1, x, y, 120, 25);
      ++made;
    }
  }
}

double seconds(void (*work)()) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (!StartDesignBench(&argc, &argv, "design_bench")) return 1;
  std::printf("RefreshAll of one form (Form_100, 1500 x 1100):\n");
  for (bool buttonsOnly : {false, true}) {
    for (int count : {500, 2000}) {
      makeForm(count, buttonsOnly);
      const double first = seconds([] { RefreshAll(); });
      const double again = seconds([] { RefreshAll(); });
      std::printf("  %5d %s (%5lld records): first build %.3f s, Refresh All %.3f s\n", count,
                  buttonsOnly ? "buttons" : "gadgets", static_cast<long long>(DesignObjects.size()), first, again);
    }
  }
  return 0;
}
