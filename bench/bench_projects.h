// What the benchmarks of the whole designer share: a scratch directory to
// stand beside (with a preferences file, so that no language chooser waits
// for a click) and one form full of buttons.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>

#include "editor/records.h"
#include "model/designer_state.h"
#include "model/gadgetkinds.h"
#include "model/model.h"
#include "platform/files.h"
#include "platform/gadgets.h"

// A fresh directory under /tmp made the designer's directory, removed with
// its preferences file at the end.
class BenchDesignerDirectory {
 public:
  BenchDesignerDirectory() {
    if (!mkdtemp(dir_)) return;
    DesignerDirectory = std::string(dir_) + "/";
    DesignerName = "Velmora";
    FILE* cfg = std::fopen((DesignerDirectory + "Velmora.cfg").c_str(), "w");
    if (!cfg) return;
    std::fputs("\xEF\xBB\xBF\n[VL_General]\nVL_Language = \n", cfg);
    ok_ = std::fclose(cfg) == 0;
  }
  ~BenchDesignerDirectory() {
    pb::DeleteFile(DesignerDirectory + "Velmora.cfg");
    rmdir(dir_);
  }
  BenchDesignerDirectory(const BenchDesignerDirectory&) = delete;
  BenchDesignerDirectory& operator=(const BenchDesignerDirectory&) = delete;
  bool ok() const { return ok_; }
  std::string path() const { return dir_; }

 private:
  char dir_[32] = "/tmp/velmora-bench-XXXXXX";
  bool ok_ = false;
};

// Buttons of 90 x 25 on a grid of 12 columns and 40 rows, repeated over,
// on a form of 1150 x 1100.
constexpr int kButtonColumns = 12, kButtonRows = 40, kButtonStepX = 95, kButtonStepY = 27;
constexpr int kButtonWidth = 90, kButtonHeight = 25;
constexpr int kButtonFormWidth = 1150, kButtonFormHeight = 1100;
constexpr int kButtonMargin = 5;

inline int ButtonX(int i) { return kButtonMargin + (i % kButtonColumns) * kButtonStepX; }
inline int ButtonY(int i) { return kButtonMargin + (i / kButtonColumns) % kButtonRows * kButtonStepY; }

// DesignObjects becomes Form_100 at (400, 0), 1150 x 1100, with `buttons`
// buttons numbered from 300 (not built).
inline void FillButtonForm(int buttons) {
  pb::ClearList(DesignObjects);
  pb::LastElement(DesignObjects);
  DesignObject* f = pb::AddElement(DesignObjects);
  f->Kind = KindForm, f->Name = f->Text = "Form_100", f->Number = 100;
  f->X = 400, f->Y = 0, f->Width = kButtonFormWidth, f->Height = kButtonFormHeight;
  for (int i = 0; i < buttons; ++i) {
    DesignObject* g = pb::AddElement(DesignObjects);
    g->Kind = KindGadget, g->Type = pb::PB_GadgetType_Button, g->Number = 300 + i, g->Parent = 100, g->Level = 1;
    g->Name = g->Text = "Button_" + std::to_string(i);
    g->X = ButtonX(i), g->Y = ButtonY(i);
    g->Width = kButtonWidth, g->Height = kButtonHeight;
  }
  Counter.Window = 100;
  Counter.Gadget = 300 + buttons;
}

// DesignObjects becomes `forms` forms of one button each, made as the
// designer makes a new form and a new button (numbers, names and counters
// as the model hands them out), none of them built.
inline void FillFormsOfOneButton(int forms) {
  pb::ClearList(DesignObjects);
  ResetCounters();
  GadgetKind* button = nullptr;
  for (GadgetKind& k : GadgetKinds)
    if (k.Type == pb::PB_GadgetType_Button) button = &k;
  if (!button) return;
  for (int i = 0; i < forms; ++i) {
    const int64_t number = NextFormNumber();
    pb::LastElement(DesignObjects);
    DesignObject* form = AddFormRecord(number, kNewFormX, kNewFormY, kNewFormWidth, kNewFormHeight);
    Counter.Window = number;
    DesignObject* g = InsertDesignObject(form, 0);
    *g = button->Template;
    g->Kind = KindGadget;
    g->Name = g->Text = NextGadgetName(*button);
    g->Number = Counter.Gadget++;
    g->Parent = number;
    g->Level = 1;
    g->X = g->Y = 10;
    g->Font = 0;
  }
}
