// The Resize_ procedures: for each resizable form, one ResizeGadget line per
// gadget, each coordinate that follows an edge written against the current
// size of the window or container.
#include "codegen/resize.h"

#include <algorithm>

#include "codegen/generator_index.h"
#include "model/gadgetkinds.h"

namespace {

std::string fromEdge(const char* d, int64_t distance) { return std::string(d) + " - " + Dec(distance); }

}  // namespace

std::string FormatResizeArgs(const DesignObject& g, int64_t W, int64_t H) {
  // The same table of anchor modes as the live re-layout of the design.
  const AnchorEffect follows = AnchorModeEffect(g.Anchor);
  if (follows.Excluded) return {};
  const std::string x = follows.X ? fromEdge("dx", W - g.X) : Dec(g.X);
  const std::string y = follows.Y ? fromEdge("dy", H - g.Y) : Dec(g.Y);
  const std::string w = follows.Width ? fromEdge("dx", W - g.Width) : Dec(g.Width);
  const std::string h = follows.Height ? fromEdge("dy", H - g.Height) : Dec(g.Height);
  return "(#" + g.Name + ", " + x + ", " + y + ", " + w + ", " + h;
}

namespace {

bool isKnownType(int64_t type) {
  const auto rows = GadgetKindRows();
  return std::any_of(rows.begin(), rows.end(), [&](const GadgetKindRow& r) { return r.Type == type; });
}

// Which gadgets get lines: those written in the form's Open_ procedure,
// except the children of any splitter (the splitter sizes them) and records
// whose anchor is stored as -1.
void resizeBody(const CodeGenerator::Index& x, const FormPlan& plan, CodeList& out) {
  const DesignObject& form = *plan.Form;
  for (const PlacedRecord& placed : plan.Records) {
    const DesignObject& g = *placed.Record;
    if (g.Kind != KindGadget || g.Anchor == -1 || x.SplitterChildren.count(g.Number)) continue;
    const DesignObject& owner = *placed.Owner;
    if (&owner == &form) {
      out.push_back("  dx.i = WindowWidth(#" + form.Name + ")");
      out.push_back("  dy.i = WindowHeight(#" + form.Name + ")");
    } else {
      out.push_back("  dx.i = GadgetWidth(#" + owner.Name + ")");
      out.push_back("  dy.i = GadgetHeight(#" + owner.Name + ")");
    }
    // The design sizes come from the records the design is built from.
    out.push_back(isKnownType(g.Type) ? "    ResizeGadget" + FormatResizeArgs(g, owner.Width, owner.Height) + ")"
                                      : std::string());
  }
}

}  // namespace

void CodeGenerator::AppendResizeProcedures(CodeList& out) const {
  const Index& x = *index_;
  for (const FormPlan& plan : x.Forms) {
    const DesignObject& form = *plan.Form;
    if (!IsResizeForm(x.ResizeForms, "#" + form.Name)) continue;
    out.push_back("Procedure Resize_" + form.Name + "()");
    out.emplace_back();
    out.emplace_back("  Protected dx.i, dy.i");
    resizeBody(x, plan, out);
    out.emplace_back();
    out.emplace_back("EndProcedure");
    out.emplace_back();
    out.push_back("Resize_" + form.Name + "()");
    out.emplace_back();
  }
}
