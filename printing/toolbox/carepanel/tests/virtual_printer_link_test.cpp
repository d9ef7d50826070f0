// The virtual printer link against a scripted encapsulator attached to the
// printer's virtual printer before the link obtains it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/common/cs_per_printer.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/toolbox/carepanel/printer_entry.h"
#include "printing/toolbox/carepanel/tests/scripted_encapsulator.h"
#include "printing/toolbox/carepanel/tests/toolbox_fixture.h"
#include "printing/toolbox/carepanel/virtual_printer_link.h"

namespace carepanel {
namespace {


class LinkTest : public carepanel_test::ScriptedPrinterTest {
 protected:
  HWND target_ = HWND::FromValue(77);
};

TEST_F(LinkTest, ObtainsAndHoldsTheVirtualPrinter) {
  std::int32_t error = 5;
  {
    VirtualPrinterLink link(entry_, true, &error);
    EXPECT_EQ(error, 0);
    ASSERT_TRUE(link.Ready());
    EXPECT_EQ(link.Printer(), printer_.vp);
    EXPECT_EQ(printer_.vp->ReferenceCount(), 2u) << "the test's and the link's";
    EXPECT_EQ(link.StatusLevel(), 2);
    EXPECT_EQ(link.PrintEngineReady(), 0);
    EXPECT_EQ(link.PhotoPen(), 1);
    DEVSTATE state{};
    EXPECT_EQ(link.FindState(&state, 0, 16), 0);
    EXPECT_EQ(state.inkLevel[1], 25);
    std::int32_t values[1] = {2112};
    EXPECT_EQ(link.ControlPrinter(106, values, 1), 0);
    EXPECT_EQ(printer_.encapsulator->calls, (std::vector<std::string>{"FindState16", "Control106/1"}));
  }
  EXPECT_EQ(printer_.vp->ReferenceCount(), 1u);
}

TEST_F(LinkTest, Traps) {
  const struct {
    const char* what;
    bool accept;
    std::int32_t answer;
    std::int32_t result;
    bool enabled;
  } cases[] = {
      {"success", true, 0, 0, true},
      {"-5 accepted as 0", true, -5, 0, true},
      {"-5 refused without the setting", false, -5, -5, false},
      {"-1101 is never accepted", true, -1101, -1101, false},
      {"-2 is never accepted", true, -2, -2, false},
  };
  for (const auto& c : cases) {
    printer_.encapsulator->calls.clear();
    printer_.encapsulator->trapAnswer = c.answer;
    VirtualPrinterLink link(entry_, c.accept, nullptr);
    EXPECT_EQ(link.EnableTraps(target_, 1), c.result) << c.what;
    EXPECT_EQ(link.TrapsEnabled(), c.enabled) << c.what;
    std::size_t calls = printer_.encapsulator->calls.size();
    if (c.enabled) {
      // Enabled twice: the second call does not reach the virtual printer.
      EXPECT_EQ(link.EnableTraps(target_, 1), 0) << c.what;
      EXPECT_EQ(printer_.encapsulator->calls.size(), calls) << c.what;
      printer_.encapsulator->trapAnswer = 0;
      EXPECT_EQ(link.DisableTraps(target_), 0) << c.what;
      EXPECT_FALSE(link.TrapsEnabled()) << c.what;
      EXPECT_EQ(printer_.encapsulator->calls.back(), "Unregister") << c.what;
    } else {
      EXPECT_EQ(link.DisableTraps(target_), 0) << c.what;  // not enabled: nothing to undo
      EXPECT_EQ(printer_.encapsulator->calls.size(), calls) << c.what;
    }
  }
}

TEST(LinkWithoutPrinter, FilePortIsNeverReady) {
  lumaro::test::TestRoot root;
  carepanel_test::CopySimulatedCapabilities();
  carepanel_test::DefineModelPrinter(u"Filed", u"FILE:", "Lumaro QX 2040");
  PrinterEntry entry(u"Filed", u"Lumaro QX 2040", u"FILE:", 37);
  std::int32_t error = 0;
  VirtualPrinterLink link(entry, true, &error);
  EXPECT_EQ(error, kLinkNoPort);
  EXPECT_FALSE(link.Ready());
  DEVSTATE state{};
  std::int32_t value = 0;
  const struct {
    const char* what;
    std::int32_t got;
    std::int32_t neutral;
  } cases[] = {
      {"set traps", link.SetTraps(HWND::FromValue(5), 1), kLinkNotReady},
      {"find state", link.FindState(&state, 0, 2), kLinkNotReady},
      {"control", link.ControlPrinter(109, &value, 1), kLinkNotReady},
      {"status level", link.StatusLevel(), 0},
      {"engine ready", link.PrintEngineReady(), 1},
      {"photo pen", link.PhotoPen(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.neutral) << c.what;
  EXPECT_FALSE(link.TrapsEnabled());
}

}  // namespace
}  // namespace carepanel
