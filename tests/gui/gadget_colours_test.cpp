// The kind table against what the design form makes and the generator
// writes, for every kind. Colours: each live gadget takes exactly the colours
// that the property panel offers for its type, each the way the kind table
// says (its colour type, its button state or its creation argument); with the
// panel's rules against the generated code (tests/unit/panel_rules_test.cpp)
// this keeps the panel, the design form and the code in agreement. Creation:
// the live gadget has the row's type, its tooltip and its live attributes,
// and the creation line calls the row's command with the same tooltip, flags
// and attribute values; an edited record's attributes reach the live gadget
// by the table's refresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "codegen/flags.h"
#include "codegen/gadget_lines.h"
#include "design_support.h"
#include "editor/panel_rules.h"
#include "editor/records.h"
#include "platform/gadgets.h"
#include "platform/text.h"

using namespace designtest;

namespace {

constexpr int64_t kForm = 100;
constexpr int64_t kFirstGadget = 300;
// One colour per slot, told apart by their digits.
const char* const kColours[kColourSlots] = {"A10001", "A20002", "A30003", "A40004", "A50005", "A60006"};
// The colour types SetGadgetColor takes, front colour to grey text colour.
constexpr int64_t kColourTypes[] = {pb::PB_Gadget_FrontColor,     pb::PB_Gadget_BackColor,
                                    pb::PB_Gadget_LineColor,      pb::PB_Gadget_TitleFrontColor,
                                    pb::PB_Gadget_TitleBackColor, pb::PB_Gadget_GrayTextColor};
constexpr GtkStateType kButtonStates[] = {GTK_STATE_NORMAL, GTK_STATE_ACTIVE, GTK_STATE_PRELIGHT};

// The slot whose colour a live colour value (0xBBGGRR) is; -1 for none.
int slotOfValue(int64_t value) {
  for (int i = 0; i < kColourSlots; ++i)
    if (SwapBR(pb::Val(std::string("$") + kColours[i])) == value) return i;
  return -1;
}

// The slot whose colour GTK holds as a widget's background in `state`.
int slotOfButtonState(GtkWidget* widget, GtkStateType state) {
  GtkRcStyle* style = gtk_widget_get_modifier_style(widget);
  if (!(style->color_flags[state] & GTK_RC_BG)) return -1;
  const GdkColor& c = style->bg[state];
  for (int i = 0; i < kColourSlots; ++i) {
    GdkColor want;
    gdk_color_parse((std::string("#") + kColours[i]).c_str(), &want);
    if (c.red == want.red && c.green == want.green && c.blue == want.blue) return i;
  }
  return -2;  // a colour of no field
}

// The table's way for a slot of a type, nullptr when the type has none.
const ColourUse* useOf(int64_t type, int slot) {
  for (const ColourUse& use : ColourUsesOf(type))
    if (use.Slot == slot) return &use;
  return nullptr;
}

// The bit of a field the live gadget shows through `way` and `target` (a
// colour type or a button state), after checking that the kind's row in the
// table says so; 0 and a failure when it does not.
unsigned shownField(int64_t type, int slot, ColourWay way, int64_t target) {
  const ColourUse* use = slot < 0 ? nullptr : useOf(type, slot);
  if (!use) {
    ADD_FAILURE() << "colour type or button state " << target << " shows field " << slot << ", which the table lacks";
    return 0;
  }
  // A creation argument shows as the colour type it stands for.
  EXPECT_EQ(use->Way == ColourWay::ButtonState, way == ColourWay::ButtonState) << "field " << slot;
  EXPECT_EQ(use->Value, target) << "field " << slot;
  return ColourBit(use->Slot);
}

// Whether the runtime keeps a colour of this type for the gadget (a gadget
// ignores the types it has no use for). Changes the gadget's colour.
bool keepsColourType(int64_t gadget, int64_t type) {
  constexpr int64_t kProbe = 0x123456;
  pb::SetGadgetColor(gadget, type, kProbe);
  return pb::GetGadgetColor(gadget, type) == kProbe;
}

class GadgetColoursTest : public DesignTest {
 protected:
  static constexpr int64_t kEveryKind = -1;

  // One gadget record of every kind but the splitter (made only with its two
  // children), or of kind `only` alone, on form kForm, after `fill` set its
  // fields; then all is built.
  template <class Fill>
  void buildKinds(Fill fill, int64_t only = kEveryKind) {
    AddFormRecord(kForm, 10, 10, 600, 400);
    int64_t number = kFirstGadget;
    for (const GadgetKindRow& k : GadgetKindRows()) {
      if (k.Type == pb::PB_GadgetType_Splitter || (only != kEveryKind && k.Type != only)) continue;
      pb::LastElement(DesignObjects);
      DesignObject* g = pb::AddElement(DesignObjects);
      g->Kind = KindGadget, g->Name = std::string(k.Prefix) + "0", g->Number = number++, g->Parent = kForm;
      g->Level = 1, g->Type = k.Type, g->Width = k.Width, g->Height = k.Height, g->Text = "x";
      fill(*g, k);
    }
    RefreshAll();
  }
};

// The value a live gadget shows for one of its kind's live attributes.
int64_t liveValue(int64_t gadget, const LiveAttribute& a) {
  switch (a.Way) {
    case LiveWay::Attribute: return pb::GetGadgetAttribute(gadget, a.Target);
    case LiveWay::ColumnWidth: return pb::GetGadgetItemAttribute(gadget, 0, pb::PB_ListIcon_ColumnWidth, 0);
    case LiveWay::State: return pb::GetGadgetState(gadget);
  }
  return -1;
}

// The creation argument that carries a record field, if the row has one.
bool createsWith(const GadgetKindRow& k, int64_t DesignObject::*field) {
  const std::pair<int64_t DesignObject::*, CreateArg> args[] = {{&DesignObject::Min, CreateArg::Min},
                                                                {&DesignObject::Max, CreateArg::Max},
                                                                {&DesignObject::PageLength, CreateArg::PageLength},
                                                                {&DesignObject::Attribute1, CreateArg::Attribute1},
                                                                {&DesignObject::Attribute2, CreateArg::Attribute2},
                                                                {&DesignObject::Attribute3, CreateArg::Attribute3}};
  for (auto [f, arg] : args)
    if (f == field) return std::find(k.Creation.Args.begin(), k.Creation.Args.end(), arg) != k.Creation.Args.end();
  return false;
}

}  // namespace

TEST_F(GadgetColoursTest, EveryKindIsMadeAndWrittenAsItsRowSays) {
  // Numbers told apart from each other and from every default; a list
  // icon's only column fills the gadget, so its width is wider than that.
  buildKinds([](DesignObject& g, const GadgetKindRow& k) {
    g.ToolTip = "tip";
    g.Min = 3, g.Max = 77, g.PageLength = 5, g.Attribute1 = 450, g.Attribute2 = 333, g.Attribute3 = 7;
    for (const FlagName& f : k.FlagList)
      if (f.Value != 0 && g.Flags == 0) g.Flags = f.Value;
  });

  for (DesignObject* g : RecordsOfKind(KindGadget)) {
    SCOPED_TRACE(g->Name);
    const GadgetKindRow& k = *KindRowForType(g->Type);
    if (g->Type == pb::PB_GadgetType_OpenGL && !pb::IsGadget(g->Number)) continue;  // no GLX on this display
    ASSERT_TRUE(pb::IsGadget(g->Number));
    EXPECT_EQ(pb::GadgetType(g->Number), k.Type);
    const std::string line = GadgetCreationText(*g);
    EXPECT_EQ(line.rfind(std::string(CodeCommandOf(k)) + "(#" + g->Name + ", ", 0), 0u) << line;

    // The tooltip: the program's where the row says both, the design form's
    // unless never (a button image shows it only with its own image file).
    EXPECT_EQ(line.find("GadgetToolTip(#") != std::string::npos, k.Creation.ToolTip == ToolTipWay::Both) << line;
    gchar* tip = gtk_widget_get_tooltip_text(pb::GadgetID(g->Number));
    const bool liveTip = tip != nullptr;
    g_free(tip);
    EXPECT_EQ(liveTip, k.Creation.ToolTip != ToolTipWay::Never && k.Type != pb::PB_GadgetType_ButtonImage);

    // The flags are written wherever the command or an attribute takes them.
    if (g->Flags != 0) {
      EXPECT_NE(line.find(FlagTextOf(*g)), std::string::npos) << line;
    }

    // Live attributes: the creation line writes the record's value, the
    // live gadget shows it, and follows an edit of the record.
    for (const LiveAttribute& a : k.Attributes) {
      const int64_t value = (*g).*a.Field;
      if (createsWith(k, a.Field)) {
        EXPECT_NE(line.find(", " + pb::Str(value)), std::string::npos) << line;
      }
      EXPECT_EQ(liveValue(g->Number, a), value);
    }
    for (const LiveAttribute& a : k.Attributes) (*g).*a.Field += 10;
    RefreshLiveAttributes(*g);
    guitest::Pump(20);  // a column is laid out again when the toolkit idles
    for (const LiveAttribute& a : k.Attributes) EXPECT_EQ(liveValue(g->Number, a), (*g).*a.Field) << "after an edit";
  }
}

// The design form shows a vertical scroll bar as the program does.
TEST_F(GadgetColoursTest, AScrollBarsFlagsReachItsLiveGadget) {
  buildKinds([](DesignObject& g, const GadgetKindRow&) { g.Flags = pb::PB_ScrollBar_Vertical; },
             pb::PB_GadgetType_ScrollBar);
  const std::vector<DesignObject*> bars = RecordsOfKind(KindGadget);
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_TRUE(GTK_IS_VSCROLLBAR(pb::GadgetID(bars[0]->Number)));
}

TEST_F(GadgetColoursTest, EveryKindShowsTheColoursThePanelOffersAsTheTableSays) {
  buildKinds([](DesignObject& g, const GadgetKindRow&) {
    for (int i = 0; i < kColourSlots; ++i) g.*kColourMembers[i] = kColours[i];
  });

  for (const DesignObject* g : RecordsOfKind(KindGadget)) {
    SCOPED_TRACE(g->Name);
    if (g->Type == pb::PB_GadgetType_OpenGL && !pb::IsGadget(g->Number)) continue;  // no GLX on this display
    ASSERT_TRUE(pb::IsGadget(g->Number));
    unsigned shown = 0;
    for (int64_t type : kColourTypes) {
      const int64_t value = pb::GetGadgetColor(g->Number, type);
      if (value != -1) shown |= shownField(g->Type, slotOfValue(value), ColourWay::GadgetColour, type);
    }
    // A gadget coloured through the runtime has GTK colours of its own;
    // button states are read where the runtime holds none.
    const bool runtimeColoured = shown != 0;
    for (GtkStateType state : kButtonStates) {
      const int slot = runtimeColoured ? -1 : slotOfButtonState(pb::GadgetID(g->Number), state);
      if (slot != -1) shown |= shownField(g->Type, slot, ColourWay::ButtonState, state);
    }
    // Every field of the table shows, unless the runtime's gadget has no use
    // for its colour type; and the table's fields are the panel's.
    unsigned expected = 0;
    for (const ColourUse& use : ColourUsesOf(g->Type))
      if (use.Way == ColourWay::ButtonState || keepsColourType(g->Number, use.Value)) expected |= ColourBit(use.Slot);
    EXPECT_EQ(shown, expected) << "the form shows the table's colours";
    EXPECT_EQ(ColourSlotsOf(g->Type), panel::PanelColourFields(KindGadget, g->Type));
  }
}
