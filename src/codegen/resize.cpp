// The Resize_ procedures: for each resizable form, one ResizeGadget line per
// gadget, each coordinate that follows an edge written against the current
// size of the window or container.
#include "codegen/resize.h"

#include "codegen/generator_index.h"

namespace {

std::string fromEdge(const char* d, int64_t distance) { return std::string(d) + " - " + Dec(distance); }

}  // namespace

std::string FormatResizeArgs(const DesignObject& g, int64_t W, int64_t H) {
  if (g.Anchor == -1) return {};
  std::string x = Dec(g.X), y = Dec(g.Y), w = Dec(g.Width), h = Dec(g.Height);
  const std::string rightX = fromEdge("dx", W - g.X), bottomY = fromEdge("dy", H - g.Y);
  const std::string stretchW = fromEdge("dx", W - g.Width), stretchH = fromEdge("dy", H - g.Height);
  switch (g.Anchor) {
    case 2: x = rightX; break;
    case 3: w = stretchW; break;
    case 4: y = bottomY; break;
    case 5: h = stretchH; break;
    case 6:
    case 7:
    case 9:
    case 11:
    case 13:
    case 14:
    case 15:
      w = stretchW;
      h = stretchH;
      break;
    case 8:
      x = rightX;
      y = bottomY;
      break;
    case 10:
      x = rightX;
      h = stretchH;
      break;
    case 12:
      y = bottomY;
      w = stretchW;
      break;
    default: break;  // 0, 1, 16 and above, other negatives: nothing moves
  }
  return "(#" + g.Name + ", " + x + ", " + y + ", " + w + ", " + h;
}

namespace {

bool isKnownType(int64_t type) {
  switch (type) {
    case 1: case 19: case 20: case 33: case 4: case 8: case 11: case 21: case 22: case 25: case 23:
    case 24: case 7: case 10: case 9: case 13: case 12: case 6: case 34: case 5: case 28: case 14:
    case 31: case 16: case 15: case 26: case 29: case 2: case 3: case 17: case 27: case 18:
      return true;
    default:
      return false;
  }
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
