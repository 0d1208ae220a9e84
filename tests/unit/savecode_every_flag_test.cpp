// Save Code takes back every line it could have written: for each gadget
// kind, each of its flags on its own and none, with an image and without,
// a file is generated, the gadget changed in the designer (flag taken off,
// moved, renamed caption, or deleted) and the file updated in every mode.
#include "codegen/flags.h"
#include "model/gadgetkinds.h"
#include "platform/gadgets.h"
#include "savecode_support.h"

namespace {

struct KindFlag {
  int64_t Type;
  int64_t Flag;  // 0: none
  bool Image;
};

std::vector<KindFlag> everyKindAndFlag() {
  std::vector<KindFlag> out;
  for (const GadgetKindRow& row : GadgetKindRows()) {
    std::vector<int64_t> flags{0};
    for (const FlagName& f : FlagNamesFor(KindGadget, row.Type)) flags.push_back(f.Value);
    for (int64_t flag : flags)
      for (bool image : {false, true}) out.push_back({row.Type, flag, image});
  }
  return out;
}

// A form with a button and the gadget of the case.
struct OneKind : TestProject {
  explicit OneKind(const KindFlag& k) {
    Form("Form_100", 100, 10, 10, 600, 400, 4);
    Gadget(pb::PB_GadgetType_Button, "Button_0", 300, 100, 1, 10, 10, 100, 25);
    DesignObject& g = Gadget(k.Type, "G_1", 301, 100, 1, 5, 50, 100, 20, k.Flag);
    if (k.Image) g.ImageFile = "pic.png", g.Image = 1;
    if (k.Type == pb::PB_GadgetType_Splitter) {
      // A splitter needs its two children.
      Gadget(pb::PB_GadgetType_Button, "Button_2", 302, 100, 1, 0, 0, 10, 10);
      Gadget(pb::PB_GadgetType_Button, "Button_3", 303, 100, 1, 0, 0, 10, 10);
      g.Child1 = 302, g.Child2 = 303, g.Child1Name = "#Button_2", g.Child2Name = "#Button_3";
    }
  }
  DesignObject& gadget() {
    for (DesignObject& r : Objects)
      if (r.Name == "G_1") return r;
    throw std::logic_error("no G_1");
  }
};

using Change = void (*)(OneKind&);
const std::pair<const char*, Change> kChanges[] = {
    {"flag off", [](OneKind& p) { p.gadget().Flags = 0; }},
    {"moved", [](OneKind& p) { p.gadget().X += 7; }},
    {"caption", [](OneKind& p) { p.gadget().Text = "changed"; }},
    {"deleted",
     [](OneKind& p) {
       pb::ResetList(p.Objects);
       while (DesignObject* r = pb::NextElement(p.Objects))
         if (r->Name == "G_1") pb::DeleteElement(p.Objects);
     }},
};

TEST(EveryKindAndFlag, UpdatesInEveryMode) {
  testutil::TempDir dir;
  const std::string file = dir / "kind.pb";
  int cases = 0;
  for (const KindFlag& k : everyKindAndFlag()) {
    for (const auto& [what, change] : kChanges) {
      for (int mode : {int(SaveUpdateWithLoop), int(SaveUpdateKeepLoop), 0}) {
        OneKind p(k);
        SCOPED_TRACE(std::string("type ") + std::to_string(k.Type) + " flag " + std::to_string(k.Flag) +
                     (k.Image ? " image " : " ") + what + " mode " + std::to_string(mode));
        testutil::writeBytes(file, JoinCodeLines(FreshProgram(p, file)));
        change(p);
        ScriptedDialogs dialogs;
        const CodeSource source = SourceFor(p, file);
        bool incompatible = false;
        if (mode == SaveUpdateWithLoop)
          incompatible = MergeCodeFile(SaveCodeMergeParameters(file), source, dialogs) == MergeOutcome::Incompatible;
        else if (mode == SaveUpdateKeepLoop)
          incompatible = UpdateKeepingEventLoop(source, file, dialogs) == SaveCodeResult::Incompatible;
        else
          incompatible = UpdateWithoutEventLoop(source, file, dialogs) == SaveCodeResult::Incompatible;
        EXPECT_FALSE(incompatible) << testing::PrintToString(dialogs.Messages);
        if (incompatible) return;  // one report is enough to see the fault
        // The gadget's lines are the design's now.
        const CodeLines now = ReadLines(file), fresh = FreshProgram(p, file);
        auto procedures = [](const CodeLines& l) {
          const std::size_t from = savecode_detail::findWhole(l, 0, markers::FirstBlockEnd);
          const std::size_t to = savecode_detail::findWhole(l, 0, markers::SecondBlockStart);
          CodeLines out;
          for (std::size_t i = from; i < to && to != npos; ++i)
            if (!l[i].empty()) out.push_back(l[i]);
          return out;
        };
        EXPECT_EQ(procedures(now), procedures(fresh));
        ++cases;
      }
    }
  }
  EXPECT_GT(cases, 32 * 4 * 3);
}

}  // namespace
