// A user types a menu item with a dot into the Menu Builder, under openbox
// with real input (xdotool), and applies it: the constant the builder shows,
// and the record holds, is a valid PureBasic name.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "design_support.h"
#include "editor/builder_rows.h"
#include "editor/builders.h"
#include "editor/menu_builder_gadgets.h"
#include "model/fixed_numbers.h"
#include "model/names.h"
#include "platform/events.h"
#include "platform/gadgets.h"
#include "platform/windows.h"
#include "shell_test_support.h"

using namespace designtest;
using namespace builders;

namespace {

constexpr int kTimeoutMs = 20000;

std::string ClickAt(int64_t gadget) {
  return "mousemove " + guitest::Center(pb::GadgetID(gadget)) + " click 1 sleep 0.3 ";
}

class MenuNamesGui : public DesignTest {
 protected:
  void SetUp() override {
    DesignTest::SetUp();
    NewProject();
    OpenMenuBuilder();
    LayoutMenuBuilder();
  }
  void TearDown() override {
    pb::CloseWindow(MenuBuilderWindow);
    if (pb::IsMenu(200)) pb::FreeMenu(200);
    DesignTest::TearDown();
  }
};

}  // namespace

TEST_F(MenuNamesGui, ItemWithADotGetsAValidConstant) {
  if (std::system("command -v xdotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs xdotool";
  shelltest::OpenboxRunning wm;
  if (!wm.ok()) GTEST_SKIP() << "needs openbox";
  pb::HideWindow(MenuBuilderWindow, 0);
  guitest::Pump(800);  // mapped by the window manager and laid out

  const std::string script = ClickAt(menubuilder::ItemToggle) + ClickAt(menubuilder::TextField) +
                             "key ctrl+a type --delay 40 login.txt; sleep 0.3; xdotool " +
                             ClickAt(menubuilder::AddButton) + ClickAt(menubuilder::ApplyButton);
  const pid_t input = guitest::XdoAsync(script);

  // The row as the builder shows it once the records hold the item.
  std::string shown;
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kTimeoutMs);
  shelltest::Poll watch(
      [&] {
        const bool applied = FindFormBar(MenuEntries, 100, kMenuBar) != nullptr;
        if (applied && pb::CountGadgetItems(menubuilder::List) == 1) {
          shown = pb::GetGadgetItemText(menubuilder::List, 0);
        } else if (std::chrono::steady_clock::now() < end) {
          return false;
        }
        if (const char* shot = std::getenv("VELMORA_SHOT"))
          std::system((std::string("import -window root ") + shot).c_str());
        pb::PostEvent(pb::PB_Event_CloseWindow, MenuBuilderWindow, 0);
        return true;
      },
      100);
  MenuBuilderLoop();
  guitest::WaitChild(input);

  EXPECT_EQ(shown, "login.txt - #Menu_login_txt   <<>>");
  const std::vector<const BarEntry*> entries = FormBarEntries(MenuEntries, 100, kMenuBar);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]->Name, "#Menu_login_txt");
  EXPECT_TRUE(IsConstantName(entries[0]->Name.substr(1)));
  EXPECT_EQ(entries[0]->Text, "login.txt") << "the text stays as typed";
}
