// One toolbox per model, with real "carepanel.exe" processes of the root: a
// second start hands its request over and ends, "KillAll" closes every
// toolbox, and printcore's ShowStartPage starts the model's toolbox with
// its model or hands the page to the running one; a printer of the model
// added by another process closes the toolbox.
#include <chrono>
#include <thread>

#include "platform/testing/child_process.h"
#include "printing/printcore/tbox_inst_table.h"
#include "printing/toolbox/carepanel/tests/toolbox_fixture.h"

namespace carepanel_test {
namespace {

class ToolboxInstanceTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    std::filesystem::copy_file(INK_QXC_PATH, root_.HostPath("C:\\INK.QXC"));
    DefineModelPrinter(u"QX Desk", u"LPT1:", "Lumaro QX 2040", "~C:\\INK.QXC");
  }
  std::string Program() const { return root_.ProgramDirectory() + "/carepanel.exe"; }
  // The window registered for the model, once there is one (60 s at most).
  static HWND WaitForToolbox(std::uint32_t model) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      TboxInstTable table;
      HWND window = table.WindowOf(model);
      if (window != nullptr && IsWindow(window)) return window;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return HWND();
  }
};

TEST_F(ToolboxInstanceTest, TwoStartsForOneModelLeaveOneToolbox) {
  lumaro::test::ChildProcess first(Program(), {"-n37"});
  lumaro::test::ChildProcess second(Program(), {"-n37"});
  HWND window = WaitForToolbox(37);
  ASSERT_NE(window, HWND());
  // The start that found a toolbox hands its request over (1032) and ends.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::optional<lumaro::test::ChildResult> a, b;
  while (std::chrono::steady_clock::now() < deadline && !a && !b) {
    a = first.Wait(0);
    b = second.Wait(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(a.has_value() != b.has_value()) << "exactly one of the two ends";
  EXPECT_TRUE(a ? a->exited : b->exited);
  EXPECT_TRUE(IsWindow(window));
  EXPECT_FALSE(IsWindowVisible(window)) << "started without -v, and 1032 keeps it hidden";
  TboxInstTable table;
  EXPECT_EQ(table.Windows().size(), 1u);
}

TEST_F(ToolboxInstanceTest, KillAllClosesTheToolboxesOfEveryModel) {
  DefineModelPrinter(u"QX Hall", u"LPT2:", "Lumaro QX 1380 Series", "~C:\\INK.QXC");
  lumaro::test::ChildProcess toolbox37(Program(), {"-n37"});
  ASSERT_NE(WaitForToolbox(37), HWND());
  lumaro::test::ChildProcess toolbox38(Program(), {"-n38"});
  ASSERT_NE(WaitForToolbox(38), HWND());
  lumaro::test::ChildProcess killAll(Program(), {"KillAll"});
  for (auto* process : {&killAll, &toolbox37, &toolbox38}) {
    const auto ended = process->Wait(60000);
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(ended->exited);
  }
  TboxInstTable table;
  EXPECT_TRUE(table.Windows().empty());
}

TEST_F(ToolboxInstanceTest, AStartPageStartsTheModelsToolboxOrGoesToIt) {
  // Model 38: a toolbox that guessed its model would take 37.
  DefineModelPrinter(u"QX Hall", u"LPT2:", "Lumaro QX 1380 Series", "~C:\\INK.QXC");
  {
    TboxInstTable table;
    ASSERT_EQ(table.ShowStartPage(38, 201, u"qx hall"), 0) << "starts carepanel with -s201 -n38 -p";
  }
  HWND window = WaitForToolbox(38);
  ASSERT_NE(window, HWND()) << "the model's toolbox, not model 37 guessed";
  EXPECT_FALSE(IsWindowVisible(window)) << "started without -v";
  TboxInstTable table;
  EXPECT_EQ(table.ShowStartPage(38, 201, u"QX Hall"), 0) << "posts 1040 to the running toolbox";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!IsWindowVisible(window) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(IsWindowVisible(window)) << "1040 with the status page shows the window";
  PostMessage(window, 1036, 0, 0);
  const auto closing = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (IsWindow(window) && std::chrono::steady_clock::now() < closing)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(IsWindow(window)) << "1036 closes it";
}

TEST_F(ToolboxInstanceTest, APrinterOfTheModelAddedElsewhereClosesTheToolbox) {
  // The model's driver, whose initialisation names the printer's model before
  // the spooler tells the programs, as an installed driver does.
  DRIVER_INFO_3W driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<LPWSTR>(kModel37Name);
  driver.pDriverPath = const_cast<LPWSTR>(u"gdibridge.dll");
  driver.pConfigFile = const_cast<LPWSTR>(u"drvsheet.dll");
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver)));
  lumaro::test::ChildProcess toolbox(Program(), {"-n37", "-s201", "-v"});
  HWND window = WaitForToolbox(37);
  ASSERT_NE(window, HWND());
  ASSERT_TRUE(testsupport::DefinePrinter(u"QX Hall", u"LPT2:", "~C:\\INK.QXC"));
  const auto ended = toolbox.Wait(60000);
  ASSERT_TRUE(ended.has_value()) << "the toolbox read one printer more and closed";
  EXPECT_TRUE(ended->exited);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(ToolboxInstanceTest, BadStartsEndSilently) {
  struct Case {
    const char* what;
    std::vector<std::string> args;
  } cases[] = {
      {"model 0", {"-n0"}},
      {"a model without resource record", {"-n12"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lumaro::test::ChildProcess toolbox(Program(), c.args);
    const auto ended = toolbox.Wait(60000);
    ASSERT_TRUE(ended.has_value());
    EXPECT_TRUE(ended->exited);
    TboxInstTable table;
    EXPECT_TRUE(table.Windows().empty());
  }
}

}  // namespace
}  // namespace carepanel_test
