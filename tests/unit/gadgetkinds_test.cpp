// The gadget-kind table: rows, templates and the embedded icons.
#include "model/gadgetkinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/gadgets.h"

namespace {

const std::vector<GadgetKind*>& kinds() {
  static std::vector<GadgetKind*> all = [] {
    if (GadgetKinds.empty()) LoadGadgetTypes();
    std::vector<GadgetKind*> v;
    for (GadgetKind& k : GadgetKinds) v.push_back(&k);
    return v;
  }();
  return all;
}

// Width and height from a PNG's IHDR chunk; 0 x 0 when it is no PNG.
std::pair<uint32_t, uint32_t> pngSize(const KindIcon& icon) {
  static const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!icon.Data || icon.Size < 24 || std::memcmp(icon.Data, signature, 8) != 0 ||
      std::memcmp(icon.Data + 12, "IHDR", 4) != 0)
    return {0, 0};
  auto be32 = [&](std::size_t at) {
    return uint32_t(icon.Data[at]) << 24 | uint32_t(icon.Data[at + 1]) << 16 | uint32_t(icon.Data[at + 2]) << 8 |
           uint32_t(icon.Data[at + 3]);
  };
  return {be32(16), be32(20)};
}

}  // namespace

TEST(GadgetKinds, TheThirtyTwoRowsInToolboxOrder) {
  struct Row {
    int64_t type;
    const char* command;
    const char* prefix;
    int64_t image, width, height;
  } rows[] = {
      {1, "ButtonGadget", "Button_", 25, 120, 25},
      {19, "ButtonImageGadget", "ButtonImage_", 26, 120, 25},
      {20, "CalendarGadget", "Calendar_", 27, 200, 200},
      {33, "CanvasGadget", "Canvas_", 28, 200, 160},
      {4, "CheckBoxGadget", "CheckBox_", 29, 120, 25},
      {8, "ComboBoxGadget", "ComboBox_", 30, 120, 25},
      {11, "ContainerGadget", "Container_", 31, 220, 220},
      {21, "DateGadget", "Date_", 32, 150, 25},
      {22, "EditorGadget", "Editor_", 33, 200, 200},
      {25, "ExplorerComboGadget", "ExplorerCombo_", 34, 200, 25},
      {23, "ExplorerListGadget", "ExplorerList_", 35, 200, 200},
      {24, "ExplorerTreeGadget", "ExplorerTree_", 36, 200, 200},
      {7, "FrameGadget", "Frame_", 37, 200, 200},
      {10, "HyperLinkGadget", "HyperLink_", 38, 120, 25},
      {9, "ImageGadget", "Image_", 39, 50, 50},
      {13, "IPAdressGadget", "IPAdress_", 40, 120, 25},
      {12, "ListIconGadget", "ListIcon_", 41, 200, 200},
      {6, "ListViewGadget", "ListView_", 42, 200, 200},
      {34, "OpenGLGadget", "OpenGL_", 44, 100, 100},
      {5, "OptionGadget", "Option_", 45, 120, 25},
      {28, "PanelGadget", "Panel_", 46, 220, 220},
      {14, "ProgressBarGadget", "ProgressBar_", 47, 120, 25},
      {31, "ScintillaGadget", "Scintilla_", 48, 200, 200},
      {16, "ScrollAreaGadget", "ScrollArea_", 49, 200, 200},
      {15, "ScrollBarGadget", "ScrollBar_", 50, 120, 25},
      {26, "SpinGadget", "Spin_", 52, 120, 25},
      {29, "SplitterGadget", "Splitter_", 53, 100, 100},
      {2, "StringGadget", "String_", 54, 100, 25},
      {3, "TextGadget", "Text_", 55, 120, 25},
      {17, "TrackBarGadget", "TrackBar_", 56, 120, 25},
      {27, "TreeGadget", "Tree_", 57, 200, 200},
      {18, "WebGadget", "Web_", 58, 200, 200},
  };
  ASSERT_EQ(kinds().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const GadgetKind& k = *kinds()[i];
    const Row& r = rows[i];
    SCOPED_TRACE(r.command);
    EXPECT_EQ(k.Type, r.type);
    EXPECT_EQ(k.Command, r.command);
    EXPECT_EQ(k.Prefix, r.prefix);
    EXPECT_EQ(k.ToolboxImage, r.image);
    EXPECT_EQ(k.Template.Type, r.type);
    EXPECT_EQ(k.Template.Width, r.width);
    EXPECT_EQ(k.Template.Height, r.height);
    // What every template shares.
    EXPECT_EQ(k.Template.Font, -1);
    EXPECT_EQ(k.Template.Kind, 0);
    EXPECT_EQ(k.Template.Parent, 0);
    EXPECT_EQ(k.Template.X, 0);
    EXPECT_TRUE(k.Template.Name.empty());
    EXPECT_TRUE(k.Template.BaseColour.empty());

    auto [w, h] = pngSize(k.Icon);
    EXPECT_EQ(w, r.type == pb::PB_GadgetType_Canvas ? 35u : 34u) << "icon width";
    EXPECT_EQ(h, 24u) << "icon height";
  }
}

TEST(GadgetKinds, NonZeroDefaultsOfTheTemplates) {
  auto kind = [](int64_t type) -> const DesignObject& {
    for (GadgetKind* k : kinds())
      if (k->Type == type) return k->Template;
    static DesignObject none;
    ADD_FAILURE() << "no kind of type " << type;
    return none;
  };
  struct {
    int64_t type;
    int64_t flags, a1, a2, a3, max, page;
  } cases[] = {
      {11, 1, 0, 0, 0, 0, 0},       // container: flags 1
      {12, 0, 100, 0, 0, 0, 0},     // list icon: first column width
      {14, 0, 0, 0, 0, 100, 0},     // progress bar
      {16, 1, 400, 400, 10, 0, 0},  // scroll area: inner size and step
      {15, 0, 0, 0, 0, 100, 25},    // scroll bar
      {29, 0, 0, 50, 0, 0, 0},      // splitter: divider position
      {17, 0, 0, 0, 0, 100, 0},     // track bar
      {1, 0, 0, 0, 0, 0, 0},        // button: nothing
  };
  for (auto c : cases) {
    const DesignObject& t = kind(c.type);
    SCOPED_TRACE(c.type);
    EXPECT_EQ(t.Flags, c.flags);
    EXPECT_EQ(t.Attribute1, c.a1);
    EXPECT_EQ(t.Attribute2, c.a2);
    EXPECT_EQ(t.Attribute3, c.a3);
    EXPECT_EQ(t.Min, 0);
    EXPECT_EQ(t.Max, c.max);
    EXPECT_EQ(t.PageLength, c.page);
  }
}

TEST(GadgetKinds, NameCounterByPrefix) {
  ResetCounters();
  struct {
    const char* prefix;
    int64_t CounterRecord::*field;
  } cases[] = {{"Button_", &CounterRecord::Enum_Button},
               {"ButtonImage_", &CounterRecord::Enum_ButtonImage},
               {"IPAdress_", &CounterRecord::Enum_IPAddress},
               {"Unkown", &CounterRecord::Enum_Unknown},
               {"Web_", &CounterRecord::Enum_Web}};
  for (auto c : cases) EXPECT_EQ(NameCounterForPrefix(c.prefix), &(Counter.*c.field)) << c.prefix;
  for (const char* other : {"Button", "button_", "Form_", "IPAddress_", ""})
    EXPECT_EQ(NameCounterForPrefix(other), nullptr) << other;
}

// Container, panel and scroll area hold gadgets, a panel's two levels deeper
// (its tab is one); no other kind, and no type outside the table (the
// splitter only places its two children). The kinds with items are the ones
// whose panel shows the child list; only the panel's items are tabs.
TEST(GadgetKinds, TheKindsThatHoldGadgetsAndItems) {
  for (const GadgetKindRow& row : GadgetKindRows()) {
    SCOPED_TRACE(row.Command);
    const bool holds = row.Type == pb::PB_GadgetType_Container || row.Type == pb::PB_GadgetType_Panel ||
                       row.Type == pb::PB_GadgetType_ScrollArea;
    EXPECT_EQ(IsContainerType(row.Type), holds);
    EXPECT_EQ(ChildLevelStep(row.Type), !holds ? 0 : row.Type == pb::PB_GadgetType_Panel ? 2 : 1);
    EXPECT_EQ(ItemsOf(row.Type) == ItemWay::Tabs, row.Type == pb::PB_GadgetType_Panel);
    EXPECT_EQ((PanelFieldsOf(row.Type) & panelfield::ChildList) != 0, ItemsOf(row.Type) != ItemWay::NoItems);
    EXPECT_EQ(KindRowForType(row.Type), &row);
  }
  for (int64_t outside : {int64_t{0}, int64_t{30}, int64_t{35}, int64_t{-1}, int64_t{1} << 40, INT64_MIN}) {
    EXPECT_FALSE(IsContainerType(outside)) << outside;
    EXPECT_EQ(ChildLevelStep(outside), 0) << outside;
    EXPECT_EQ(ItemsOf(outside), ItemWay::NoItems) << outside;
    EXPECT_TRUE(GadgetFlagNames(outside).empty()) << outside;
    EXPECT_TRUE(LiveAttributesOf(outside).empty()) << outside;
    EXPECT_EQ(KindRowForType(outside), nullptr) << outside;
  }
}

// What the rows say of creation holds together: a command that takes no
// flags has no flag names to offer, the generated command is the row's but
// for the IP address kind's historical spelling, and every field a live
// gadget takes without a rebuild is one the creation passes too (the
// splitter's divider is set right after it).
TEST(GadgetKinds, CreationFlagsAndLiveAttributesAgree) {
  const std::pair<int64_t DesignObject::*, CreateArg> argOfField[] = {
      {&DesignObject::Min, CreateArg::Min},
      {&DesignObject::Max, CreateArg::Max},
      {&DesignObject::PageLength, CreateArg::PageLength},
      {&DesignObject::Attribute1, CreateArg::Attribute1},
      {&DesignObject::Attribute2, CreateArg::Attribute2},
      {&DesignObject::Attribute3, CreateArg::Attribute3}};
  for (const GadgetKindRow& row : GadgetKindRows()) {
    SCOPED_TRACE(row.Command);
    if (row.Creation.Flags == FlagWay::NotTaken) {
      EXPECT_TRUE(row.FlagList.empty());
    }
    EXPECT_STREQ(CodeCommandOf(row), row.Type == pb::PB_GadgetType_IPAddress ? "IPAddressGadget" : row.Command);
    const auto& args = row.Creation.Args;
    for (const LiveAttribute& a : row.Attributes) {
      CreateArg wanted = CreateArg::Children;  // the splitter's divider
      for (auto [field, arg] : argOfField)
        if (field == a.Field) wanted = a.Way == LiveWay::State ? CreateArg::Children : arg;
      EXPECT_NE(std::find(args.begin(), args.end(), wanted), args.end());
    }
  }
}

// Each kind numbers its new names with a counter of its own, named after its
// command (the IP address kind keeps the right spelling there).
TEST(GadgetKinds, EachKindHasItsOwnNameCounter) {
  ResetCounters();
  std::set<std::string> keys;
  for (const GadgetKindRow& row : GadgetKindRows()) {
    std::string name = row.Command;
    name.resize(name.size() - std::string("Gadget").size());
    if (name == "IPAdress") name = "IPAddress";
    EXPECT_STREQ(NameCounterKeyForType(row.Type), ("Enum_" + name).c_str()) << row.Command;
    EXPECT_EQ(&NameCounterForType(row.Type), CounterByKey("Enum_" + name)) << row.Command;
    EXPECT_EQ(NameCounterForPrefix(row.Prefix), &NameCounterForType(row.Type)) << row.Prefix;
    keys.insert(NameCounterKeyForType(row.Type));
  }
  EXPECT_EQ(keys.size(), GadgetKindRows().size());
}
