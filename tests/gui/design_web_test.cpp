// A web gadget on a design form: made like every other kind, its page
// drawn by the helper program.
#include <gtest/gtest.h>

#include <cstdlib>

#include "design_support.h"
#include "platform/gadgets.h"
#include "platform/webview.h"
#include "platform/windows.h"
#include "web_test_support.h"

using namespace designtest;

namespace {

class DesignWebTest : public DesignTest {};

TEST_F(DesignWebTest, AWebGadgetDroppedOnAFormShowsAPage) {
  NewProject();
  DesignObject* form = FindFormRecord(100);
  ASSERT_NE(form, nullptr);
  DesignObject* web = NewGadgetOn(form, pb::PB_GadgetType_Web, 20, 20);
  ASSERT_NE(web, nullptr) << "the record stays";
  EXPECT_EQ(web->Name, "Web_0");
  ASSERT_TRUE(pb::IsGadget(web->Number));
  EXPECT_EQ(pb::GadgetType(web->Number), pb::PB_GadgetType_Web);
  EXPECT_EQ(web->Handle, reinterpret_cast<int64_t>(pb::GadgetID(web->Number)));

  const int64_t number = web->Number;
  ASSERT_TRUE(pb::WaitWebGadgetReady(number, webtest::kReadyMs));
  // The home page may not be reachable here; a page (or WebKit's error page) is shown all the same.
  EXPECT_TRUE(webtest::Until([&] { return pb::WebGadgetLoadCount(number) >= 1; }));
  EXPECT_EQ(pb::GetGadgetText(number).rfind(kWebHomePage, 0), 0u) << pb::GetGadgetText(number);
  if (const char* shots = std::getenv("VELMORA_SCREENSHOTS")) Screenshot(std::string(shots) + "/design-web.png");
}

}  // namespace
