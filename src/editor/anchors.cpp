// The window handlers of the design forms and the live anchor re-layout.
#include "editor/anchors.h"

#include "codegen/code_viewer.h"
#include "editor/design_forms.h"
#include "editor/mouse_logic.h"
#include "editor/panel_gadgets.h"
#include "editor/property_panel.h"
#include "editor/records.h"
#include "model/fixed_numbers.h"
#include "model/project_changes.h"
#include "platform/gadgets.h"
#include "platform/windows.h"

namespace {

DesignObject* formRecordOf(int64_t window) { return mouse::RecordOf(KindForm, window); }

// The live gadgets follow their records at once.
void resizeLive(const std::vector<DesignObject*>& changed) {
  for (const DesignObject* r : changed)
    if (pb::IsGadget(r->Number)) pb::ResizeGadget(r->Number, r->X, r->Y, r->Width, r->Height);
}

// Whether the panel shows this record now (then it shows the new values).
void showIfSelected(const std::vector<DesignObject*>& changed) {
  for (DesignObject* r : changed) {
    if (r == SelectedObject) {
      ShowObjectProperties(r);
      return;
    }
  }
}

}  // namespace

int64_t HandleSizeWindow(int64_t window) {
  if (window == CodeViewerWindow) {
    ResizeCodeViewer();
    return 0;
  }
  DesignObject* form = formRecordOf(window);
  if (!form || !pb::IsWindow(window)) return 0;
  const int64_t width = pb::WindowWidth(window), height = pb::WindowHeight(window);
  // A rebuild sizes the windows as their records say: only a new size is an edit.
  const bool resized = form->Width != width || form->Height != height;
  form->Width = width;
  form->Height = height;
  RelayoutFormGadgets(window);
  if (resized) ProjectChanged(Change::Edited, form);
  if (form == SelectedObject) ShowObjectProperties(form);
  return 0;
}

int64_t RelayoutFormGadgets(int64_t window) {
  DesignObject* form = formRecordOf(window);
  if (!form || !pb::IsWindow(window)) return 0;
  const std::vector<DesignObject*> changed =
      mouse::RelayoutForm(*form, pb::WindowWidth(window), pb::WindowHeight(window), mouse::LiveAnchorReferences());
  resizeLive(changed);
  showIfSelected(changed);
  return 0;
}

int64_t RelayoutContainerGadgets() {
  const std::vector<DesignObject*> changed = mouse::RelayoutContainers(mouse::LiveAnchorReferences());
  resizeLive(changed);
  showIfSelected(changed);
  if (!changed.empty()) ProjectChanged(Change::Edited, changed.front());
  return 0;
}

int64_t HandleMoveWindow(int64_t window) {
  DesignObject* form = formRecordOf(window);
  if (!form || !pb::IsWindow(window)) return 0;
  const int64_t x = pb::WindowX(window), y = pb::WindowY(window);
  if (form->X == x && form->Y == y) return 0;
  form->X = x;
  form->Y = y;
  // The panel follows when it shows this form; a move never selects it
  // (rebuilt windows report moves too).
  if (form == SelectedObject) ShowObjectProperties(form);
  ProjectChanged(Change::Edited, form);
  return 0;
}

int64_t SelectFormByWindow(int64_t window) {
  DesignObject* form = formRecordOf(window);
  if (!form) return 0;
  // A click on a gadget of an inactive form selects the gadget before the
  // activation arrives: the gadget stays selected.
  if (SelectedObject && SelectedObject != form && mouse::FormOf(SelectedObject) == form) return 0;
  SelectRecord(form);
  if (pb::IsGadget(panel::kBackgroundField)) pb::SetGadgetText(panel::kBackgroundField, form->ImageFile);
  return 0;
}

int64_t FormActivated(int64_t window) {
  DesignObject* form = formRecordOf(window);
  if (form && form == SelectedObject) SelectFormByWindow(window);
  return 0;
}
