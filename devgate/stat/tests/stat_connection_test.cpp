// The status window of a device that the connection brought on line: made
// with the device window, it reads the device with an empty feeder as
// ready, and a paper jam that the simulated device reports becomes its error
// row with the window shown; a print job on the device's port shows as
// printing.
// The window's PNG is kept in the test's output folder.
#include <cstring>
#include <string>
#include <thread>

#include "devgate/stat/stat_state.h"
#include "devgate/tests/connection_fixture.h"
#include "platform/blockmem/blockmem.h"
#include "platform/paint/paint.h"
#include "platform/print/winspool.h"
#include "platform/shell/notify_icon.h"

namespace devgate::test {
namespace {

constexpr UINT kTrayIcon = 1808;
constexpr int kButtons[] = {9255, 9256, 9253, 9257, 9252};  // OK, Align, Cancel, Fax Log, Help
constexpr int kHelpButton = 9252;
// The record's slot of the Stat module's block (mask 0x400: the eleventh).
constexpr std::size_t kStatBlockSlot = 892 + 4 * 10;
constexpr WORD kDeviceConditions = 99;
constexpr WORD kFeeder = 86;  // bit 0x10: no document in the feeder

class StatConnectionTest : public ConnectionTest {
 protected:
  static HWND StatusWindow() { return FindWindow("QXLStatusDlgClass", nullptr); }
  static std::string Tip() {
    for (const auto& icon : lumaro::shell::TrayIcons())
      if (icon.id == kTrayIcon) return icon.tip;
    return "(none)";
  }
  // The window's state block as every process of the suite finds it. The
  // area is released again: a use left open keeps this root's area for the
  // process, and the library of the next case, in a root of its own, would
  // find it again by its name.
  static bool ReadState(StatState& out) {
    DWORD block = RecordWord(kStatBlockSlot);
    DWORD area = memCreateSharedArea(0x20000, "devgate", 0xC10002, nullptr);
    const void* data = block && area ? memLockBlock(area, block) : nullptr;
    if (data) {
      std::memcpy(&out, data, sizeof out);
      memUnlockBlock(area, block);
    }
    if (area) memReleaseSharedArea(area);
    return data != nullptr;
  }
  static std::vector<int> ShownButtons(HWND status) {
    std::vector<int> shown;
    for (int id : kButtons)
      if (GetWindowLong(GetDlgItem(status, id), GWL_STYLE) & WS_VISIBLE) shown.push_back(id);
    return shown;
  }
};

TEST_F(StatConnectionTest, AConnectedDeviceIsReadyAndAPaperJamIsItsErrorRow) {
  ASSERT_NE(InitResult(), 0) << "the connection initialized the device";
  HWND status = StatusWindow();
  ASSERT_TRUE(status) << "made with the device window";
  const DWORD registration = ConnectWithRegistration();
  Watch(registration, kFeeder);
  Watch(registration, kDeviceConditions);
  Script("set " + Oid(kFeeder) + " 16");
  ASSERT_TRUE(PumpUntil([] { return Tip() == "QX Lumaro Series 5300:  Ready"; }, 10000)) << Tip();
  StatState state{};
  ASSERT_TRUE(ReadState(state));
  EXPECT_EQ(HWND::FromValue(state.window), status);
  EXPECT_EQ(state.error_row, kNoRow);
  EXPECT_FALSE(IsWindowVisible(status)) << "nothing to show while ready";

  Script("set " + Oid(kDeviceConditions) + " 2");
  ASSERT_TRUE(PumpUntil([] { return Tip() == "QX Lumaro Series 5300:  Paper Jam"; }, 10000)) << Tip();
  ASSERT_TRUE(ReadState(state));
  EXPECT_EQ(state.error_row, 1);
  EXPECT_TRUE(IsWindowVisible(status)) << "error popups are on by default";
  EXPECT_EQ(ShownButtons(status), std::vector<int>{kHelpButton});
  InvalidateRect(status, nullptr, TRUE);
  UpdateWindow(status);
  for (int id : kButtons) UpdateWindow(GetDlgItem(status, id));
  EXPECT_TRUE(lumaro::paint::WriteWindowPng(status, std::string(::testing::TempDir()) + "/status_connected_jam.png"));

  Script("set " + Oid(kDeviceConditions) + " 0");
  EXPECT_TRUE(PumpUntil([] { return Tip() == "QX Lumaro Series 5300:  Ready"; }, 10000)) << Tip();
}

// A job on LPT1 goes over the device's print channel: while it comes in the
// device is busy (object 158), and the status window says it is printing.
TEST_F(StatConnectionTest, APrintJobOnTheDevicesPortShowsAsPrinting) {
  constexpr WORD kActivity = 158;
  ASSERT_NE(InitResult(), 0) << "the connection initialized the device";
  const DWORD registration = ConnectWithRegistration();
  Watch(registration, kFeeder);
  Watch(registration, kActivity);
  Script("set " + Oid(kFeeder) + " 16");
  ASSERT_TRUE(PumpUntil([] { return Tip() == "QX Lumaro Series 5300:  Ready"; }, 10000)) << Tip();
  Script("fault zero 2");  // the device takes the job's bytes only when told
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(u"QX");
  info.pPortName = const_cast<LPWSTR>(u"LPT1:");
  info.pDriverName = const_cast<LPWSTR>(u"Lumaro QX 2040");
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  ASSERT_TRUE(printer);
  bool printed = false;
  std::thread job([&] {
    DOC_INFO_1W doc{const_cast<LPWSTR>(u"page"), nullptr, const_cast<LPWSTR>(u"RAW")};
    const std::string page = "\033*r8S\033*r1A\033*b1W\x80\033*rC\f";
    DWORD written = 0;
    printed = StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc)) &&
              WritePrinter(printer, const_cast<char*>(page.data()), static_cast<DWORD>(page.size()), &written) &&
              EndDocPrinter(printer);
  });
  EXPECT_TRUE(PumpUntil([] { return Tip() == "QX Lumaro Series 5300:  Printing"; }, 10000)) << Tip();
  Script("fault zero 2 off");
  job.join();
  EXPECT_TRUE(printed);
  ClosePrinter(printer);
  EXPECT_TRUE(PumpUntil([] { return Tip() == "QX Lumaro Series 5300:  Ready"; }, 10000)) << Tip();
}

}  // namespace
}  // namespace devgate::test
