// A printer below the test's root whose driver is "gdibridge.dll". The test
// program carries the driver's objects and plants itself in the printer
// driver directory under that name, so the engine loads the driver's copy in
// this process, whose recorder (standing in for the user-mode half) the test
// reads: DriverTest installs it in the kernel-mode half's job entries. Helpers make small-page devmodes, open device records directly and
// stand between the engine and an entry of the driver's function table.
#pragma once

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/ddi/winddi.h"
#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"
#include "printing/driver/gdibridge/kernel_mode/fault_seam.h"
#include "printing/driver/gdibridge/tests/packet_stream.h"
#include "printing/driver/gdibridge/tests/job_recorder.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"

namespace gdibridge_test {

using gdibridge::JobRecorder;
using gdibridge::RecordedWrite;

inline constexpr const char16_t* kPrinter = u"Lumaro Test";
inline constexpr const char16_t* kDriver = u"Lumaro Graphics Driver";
inline constexpr const char* kDriverDirectory = "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86";

// The driver's defaults with a small page: printable `width` x `height` at
// 300 dpi, 10 pixels of margin all round.
inline NTDEVMODE SmallPage(int width = 320, int height = 240) {
  NTDEVMODE d;
  SetDefaultDevModeH(&d, kPrinter, FALSE, FALSE);
  BRENMARDEVMODE& p = d.dmPrivate;
  p.printableWidth = static_cast<std::uint16_t>(width);
  p.printableLength = static_cast<std::uint16_t>(height);
  p.printableWidthMm = static_cast<std::uint16_t>(width * 254 / 3000);
  p.printableLengthMm = static_cast<std::uint16_t>(height * 254 / 3000);
  p.leftMargin = p.topMargin = 10;
  p.paperWidth = static_cast<std::uint16_t>(width + 20);
  p.paperLength = static_cast<std::uint16_t>(height + 20);
  return d;
}

// Puts `replacement` in the driver's function table for one DDI index while
// it lives; the engine reads the table when it loads the driver, so it is
// made before the DC.
class TableEntry {
 public:
  template <class F>
  TableEntry(ULONG index, F replacement) : index_(index) {
    for (DRVFN& f : gdibridge::gadrvfn)
      if (f.iFunc == index) {
        saved_ = f.pfn;
        f.pfn = reinterpret_cast<PFN>(replacement);
      }
  }
  ~TableEntry() {
    for (DRVFN& f : gdibridge::gadrvfn)
      if (f.iFunc == index_) f.pfn = saved_;
  }
  TableEntry(const TableEntry&) = delete;
  TableEntry& operator=(const TableEntry&) = delete;

 private:
  ULONG index_;
  PFN saved_ = nullptr;
};

// Makes the named step of the driver throw, from its `nth` passage on (1 is
// the first).
class ThrowAt {
 public:
  ThrowAt(const char* step, int nth = 1) {
    step_ = step;
    left_ = nth;
    gdibridge::SetFaultHook([](const char* s) {
      if (std::string(s) == step_ && --left_ <= 0) throw std::bad_alloc();
    });
  }
  ~ThrowAt() { gdibridge::SetFaultHook(nullptr); }

 private:
  static inline std::string step_;
  static inline int left_ = 0;
};

// The printer of driver "gdibridge.dll", in the current root; null when it
// cannot be added.
inline HANDLE AddGdibridgePrinter() {
  DRIVER_INFO_3W info{};
  info.cVersion = 3;
  info.pName = const_cast<LPWSTR>(kDriver);
  info.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
  info.pDriverPath = const_cast<LPWSTR>(u"gdibridge.dll");
  if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info))) return HANDLE{};
  PRINTER_INFO_2W printer{};
  printer.pPrinterName = const_cast<LPWSTR>(kPrinter);
  printer.pPortName = const_cast<LPWSTR>(u"LPT1:");
  printer.pDriverName = const_cast<LPWSTR>(kDriver);
  printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  return AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&printer));
}

// What the user-mode half needs of a root to take a job: the printer's
// capability file, and the stand-in alertbox, which records the errors the
// job reports instead of showing them.
inline bool PrepareUserModeHalf(const lumaro::test::TestRoot& root, HANDLE printer) {
  std::error_code ec;
  std::filesystem::copy_file(SIM_QXC_PATH, lumaro::HostPathOf("C:\\SIM.QXC"),
                             std::filesystem::copy_options::overwrite_existing, ec);
  const std::string file = "~C:\\SIM.QXC";
  SetPrinterDataW(printer, u"QXCFileName", REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                  static_cast<DWORD>(file.size() + 1));
  return !ec && alertmon_test::UseFakeAlertbox(root);
}

class DriverTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::path directory = lumaro::HostPathOf(kDriverDirectory);
    fs::create_directories(directory);
    char self[PATH_MAX];
    ASSERT_TRUE(realpath("/proc/self/exe", self));
    fs::create_symlink(self, directory / "gdibridge.dll");
    printer_ = AddGdibridgePrinter();
    ASSERT_TRUE(printer_);
    Recorder().Clear();
    Recorder().Install();
  }
  void TearDown() override {
    Recorder().Uninstall();
    if (printer_) ClosePrinter(printer_);
    Recorder().Clear();
  }

  static JobRecorder& Recorder() { return JobRecorder::Get(); }
  static std::vector<RecordedWrite> Writes() { return Recorder().Writes(); }

  void SetText(const char16_t* value, const std::string& text) {
    SetPrinterDataW(printer_, value, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                    static_cast<DWORD>(text.size() + 1));
  }

  static HDC Create(const NTDEVMODE* devmode) {
    return CreateDCW(u"WINSPOOL", kPrinter, nullptr, devmode ? &devmode->dmPublic : nullptr);
  }
  static int Start(HDC dc, const char16_t* name = u"doc") {
    DOCINFOW info{sizeof(DOCINFOW), name, nullptr, nullptr, 0};
    return StartDocW(dc, &info);
  }
  // A document of one page drawn by `draw`, and every write read back.
  static Stream PrintPage(const std::function<void(HDC)>& draw, const NTDEVMODE& page = SmallPage()) {
    HDC dc = Create(&page);
    EXPECT_TRUE(dc);
    EXPECT_GT(Start(dc), 0);
    EXPECT_GT(StartPage(dc), 0);
    draw(dc);
    EXPECT_GT(EndPage(dc), 0);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    return ReadStream(Writes());
  }

  HANDLE printer_ = nullptr;
};

// A device record made by the entries directly, outside the engine, with a
// surface object that names it; the document is open.
class DirectDevice {
 public:
  explicit DirectDevice(HANDLE printer, const NTDEVMODE& devmode = SmallPage()) {
    NTDEVMODE copy = devmode;
    GDIINFO gdi{};
    DEVINFO dev{};
    HSURF patterns[HS_DDI_MAX];
    std::u16string name = kPrinter;
    pdev_ = static_cast<gdibridge::DEVDATA*>(gdibridge::DrvEnablePDEV(
        &copy.dmPublic, name.data(), HS_DDI_MAX, patterns, sizeof gdi, reinterpret_cast<ULONG*>(&gdi), sizeof dev,
        &dev, HDEV{}, name.data(), printer));
    so_.dhpdev = pdev_;
    if (pdev_) gdibridge::DrvStartDoc(&so_, const_cast<LPWSTR>(u"direct"), 7);
  }
  ~DirectDevice() {
    if (!pdev_) return;
    gdibridge::DrvEndDoc(&so_, 0);
    gdibridge::DrvDisablePDEV(pdev_);
  }
  DirectDevice(const DirectDevice&) = delete;
  DirectDevice& operator=(const DirectDevice&) = delete;

  gdibridge::DEVDATA* pdev() const { return pdev_; }
  SURFOBJ* surface() { return &so_; }

 private:
  gdibridge::DEVDATA* pdev_ = nullptr;
  SURFOBJ so_{};
};

}  // namespace gdibridge_test
