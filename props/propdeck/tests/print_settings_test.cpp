// The printer's settings from propdeck: the driver's document properties on
// the printer named by "PrtDrvName", played by the recording configuration
// module ("pdrecui.dll", also the common UI), stored on OK and read back
// through the wide spooler call; Cancel stores nothing; a missing printer
// gives the system's text; on Windows 98 the system's "drvmode32".
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ddi/winddiui.h"
#include "platform/kernel/debug_output.h"
#include "platform/print/winspool.h"
#include "props/propdeck/entry/entry_points.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/tests/sheet_fixture.h"

namespace propdeck::test {
namespace {

// Calls PROP_PrintSettings against a spooler record and a scripted driver, then compares the
// returned code, the devmode the spooler holds and the lines the module logged. SetUp registers
// driver and printer and puts the module behind the other DLL names; the cases then write the
// answer INI, clear the debug log, make the call and read log and record back. The printer's
// record lasts for a whole test, so the order of the cases counts.
constexpr char kPrinter[] = "QX Lumaro 5300 Printer";
constexpr char16_t kWidePrinter[] = u"QX Lumaro 5300 Printer";

class PrintSettingsTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    namespace fs = std::filesystem;
    const fs::path program = root_.ProgramDirectory();
    // The link's target is reused for the two other names, so one module plays all three parts.
    // compstui.dll is removed first because create_symlink fails on a name that exists.
    const fs::path module = fs::read_symlink(program / "pdrecui.dll");
    fs::remove(program / "compstui.dll");
    fs::create_symlink(module, program / "compstui.dll");
    char system[MAX_PATH] = "";
    GetSystemDirectory(system, sizeof system);
    system_module_ = root_.HostPath(std::string(system) + "\\drvmode32.dll");
    fs::create_directories(fs::path(system_module_).parent_path());
    fs::create_symlink(module, system_module_);
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<LPWSTR>(u"QX Lumaro 5300 Driver");
    driver.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
    driver.pDriverPath = const_cast<LPWSTR>(u"pdrecui.dll");
    driver.pConfigFile = const_cast<LPWSTR>(u"pdrecui.dll");
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver)));
    // No devmode is given, so pDevMode stays null and Stored() comes back empty until a case
    // stores one; the first two cases and the Windows 98 test build on that.
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(kWidePrinter);
    info.pPortName = const_cast<LPWSTR>(u"LPT1:");
    info.pDriverName = driver.pName;
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    printer_ = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    ASSERT_TRUE(printer_);
    lumaro::SetMessageBoxResponder([this](const std::string& caption, const std::string& text, UINT) {
      seen_.push_back({caption, text});
      return IDOK;
    });
  }
  void TearDown() override {
    // The responder holds `this`, so it must be gone before the fixture is.
    lumaro::SetMessageBoxResponder(nullptr);
    if (printer_) ClosePrinter(printer_);
    SheetTest::TearDown();
  }
  // The printer's name among the global strings of the user's language.
  std::string ProductSections() override {
    return SheetTest::ProductSections() + "[Global Strings: ENU]\nPrtDrvName=" + printer_name_ + "\n";
  }
  void Answer(const std::string& lines) { WriteRootFile("C:\\pdrecui.ini", "[ui]\n" + lines); }
  // The module's log lines, without their prefix.
  static std::vector<std::string> Calls() {
    std::vector<std::string> out;
    std::ifstream in(lumaro::DebugLogPath());
    for (std::string line; std::getline(in, line);)
      if (line.rfind("pdrecui ", 0) == 0) out.push_back(line.substr(8));
    return out;
  }
  // The stored devmode as the wide spooler call hands it back; empty when none.
  std::vector<std::uint8_t> Stored() {
    DWORD needed = 0;
    // The first call has no buffer and only reports the size. Whole 8-byte words keep the
    // structure and its pointers aligned: a need of 13 bytes gives (13 + 7) / 8 = 2 words.
    GetPrinterW(printer_, 2, nullptr, 0, &needed);
    std::vector<std::uint64_t> words((needed + 7) / 8);
    if (!GetPrinterW(printer_, 2, reinterpret_cast<LPBYTE>(words.data()), needed, &needed)) return {};
    const auto* dm = static_cast<const DEVMODEW*>(reinterpret_cast<PRINTER_INFO_2W*>(words.data())->pDevMode);
    if (!dm) return {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(dm);
    // pDevMode points into `words`, so the bytes are copied out before that buffer goes. dmSize
    // covers the public part, dmDriverExtra the private bytes right behind it.
    return {bytes, bytes + dm->dmSize + dm->dmDriverExtra};
  }
  // Stores public fields alone: dmDriverExtra stays 0, so the 8 private bytes found after an OK
  // are the driver's.
  void StoreCopies(short copies) {
    DEVMODEW dm{};
    dm.dmSpecVersion = DM_SPECVERSION;
    dm.dmSize = sizeof dm;
    dm.dmFields = DM_COPIES | DM_ORIENTATION;
    dm.dmCopies = copies;
    dm.dmOrientation = DMORIENT_PORTRAIT;
    PRINTER_INFO_2W info{};
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    info.pDevMode = &dm;
    ASSERT_TRUE(SetPrinterW(printer_, 2, reinterpret_cast<LPBYTE>(&info), 0));
  }

  std::string printer_name_ = kPrinter;
  HANDLE printer_{};
  std::string system_module_;
  std::vector<SeenBox> seen_;
};

// The first two cases need a printer without a devmode, so they come before those that call
// StoreCopies; the second also relies on the Cancel before it having stored nothing.
TEST_F(PrintSettingsTest, OkStoresTheChangedDevmodeAndCancelStoresNothing) {
  struct Case {
    const char* what;
    short stored_copies;  // 0: no devmode stored yet
    const char* answer;
    int result;
    short copies_after;  // 0: none stored
  } cases[] = {
      {"Cancel on a printer without a stored devmode", 0, "answer=0\n", IDCANCEL, 0},
      {"OK on a printer without a stored devmode", 0, "answer=1\n", IDOK, 2},
      {"Cancel over a stored devmode", 5, "answer=0\n", IDCANCEL, 5},
      {"OK over a stored devmode", 5, "answer=1\n", IDOK, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.stored_copies) StoreCopies(c.stored_copies);
    Answer(c.answer);
    // Without this, the log could still end with a line of the case before.
    std::filesystem::remove(lumaro::DebugLogPath());
    const std::vector<std::uint8_t> before = Stored();
    EXPECT_EQ(PROP_PrintSettings(manager_->hwnd(), client_), c.result);
    const std::vector<std::uint8_t> after = Stored();
    if (c.copies_after == 0) {
      EXPECT_TRUE(after.empty());
    } else if (c.result == IDCANCEL) {
      EXPECT_EQ(after, before) << "nothing stored";
    } else {
      // The size is asserted before the private text behind the public part is read. Its 7 letters
      // and the closing zero make the 8 extra bytes.
      ASSERT_EQ(after.size(), sizeof(DEVMODEW) + 8) << "the driver's devmode with its private bytes";
      const auto* dm = reinterpret_cast<const DEVMODEW*>(after.data());
      EXPECT_EQ(dm->dmCopies, c.copies_after);
      EXPECT_EQ(dm->dmOrientation, DMORIENT_LANDSCAPE);
      EXPECT_EQ(std::string(reinterpret_cast<const char*>(after.data() + sizeof(DEVMODEW)), 7), "PDRECUI");
      EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(dm->dmDeviceName)), kWidePrinter);
    }
    const std::vector<std::string> calls = Calls();
    ASSERT_FALSE(calls.empty());
    // Mode 6 is DM_IN_PROMPT (4) plus DM_OUT_BUFFER (2). DM_IN_BUFFER (8) is absent, so the module
    // starts from its own defaults even with 5 copies stored. The last line is compared because
    // size or copy requests may be logged before the dialog.
    EXPECT_EQ(calls.back(), std::string("prompt ") + (c.result == IDOK ? "ok" : "cancel") +
                                " mode 6 printer QX Lumaro 5300 Printer")
        << "the dialog runs with prompt and output buffer, as mode 6";
    EXPECT_TRUE(seen_.empty());
  }
}

TEST_F(PrintSettingsTest, AMissingPrinterShowsTheSystemsText) {
  printer_name_ = "No Such Printer";
  // ProductSections() reads printer_name_ when it is called, so the INI has to be written again
  // after the name changes.
  WriteProductIni(ProductSections());
  EXPECT_EQ(PROP_PrintSettings(manager_->hwnd(), client_), 0);
  ASSERT_EQ(seen_.size(), 1u);
  EXPECT_EQ(seen_[0].title, "System Message");
  EXPECT_EQ(seen_[0].text, "The printer name is invalid.\r\n");
  EXPECT_TRUE(Calls().empty()) << "no driver was asked";
}

TEST_F(PrintSettingsTest, OnWindows98TheSystemsDriverModuleRunsTheDialog) {
  ASSERT_TRUE(lumaro::SetReportedVersion(4, 10, 1998, VER_PLATFORM_WIN32_WINDOWS));
  const auto port_number = static_cast<LONG>(vdiDevGetInfo(client_, kInfoPortNumber));
  ASSERT_GE(port_number, 0);
  ASSERT_LE(port_number, 9);
  const std::string port = "LPT" + std::to_string(port_number);
  // The case without the module comes last, since its link is removed and not put back. It still
  // scripts 0, so the 1 it expects cannot come from ExtDeviceMode.
  struct Case {
    const char* what;
    const char* answer;
    bool module_there;
    int result;
  } cases[] = {
      {"the call answers 1", "extanswer=1\n", true, 1},
      {"the call answers 0", "extanswer=0\n", true, 0},
      {"no drvmode32", "extanswer=0\n", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Answer(c.answer);
    if (!c.module_there) std::filesystem::remove(system_module_);
    std::filesystem::remove(lumaro::DebugLogPath());
    EXPECT_EQ(PROP_PrintSettings(manager_->hwnd(), client_), c.result);
    const std::vector<std::string> calls = Calls();
    if (c.module_there) {
      // Exactly one call is expected, with null output, input and profile pointers: no devmode
      // comes back to the caller, which fits the empty record checked at the end.
      EXPECT_EQ(calls, (std::vector<std::string>{"ExtDeviceMode device QX Lumaro 5300 Printer port " + port +
                                                 " mode 246 out 0 in 0 profile 0"}));
    } else {
      EXPECT_TRUE(calls.empty());
    }
  }
  EXPECT_TRUE(Stored().empty()) << "the spooler's record is not touched";
}

}  // namespace
}  // namespace propdeck::test
