// The printer events: what AddPrinterW's initialisation writes, the
// capability file name by model, the setup program from a disc, the
// announcements in the debug log.
#include <cstring>

#include "platform/kernel/clock.h"
#include "platform/kernel/codepage.h"
#include "platform/kernel/drive_types.h"
#include "platform/kernel/launch_log.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/ui/drvsheet/tests/drvsheet_fixture.h"

namespace drvsheet_test {
namespace {

using PrinterEvent = BOOL (*)(LPWSTR, int, DWORD, LPARAM);
constexpr std::int64_t kPinned = 1767003845;  // a Tuesday evening, UTC

// Fixes the country and the clock before each test, since both end up in what the driver writes
// for a new printer.
class InstallationTest : public DrvsheetTest {
 protected:
  void SetUp() override {
    // The override replaces the base SetUp, so it has to be called by hand. A failed ASSERT in
    // SetUp makes the framework skip the test body.
    DrvsheetTest::SetUp();
    ASSERT_TRUE(lumaro::SetRootCountry(1));
    // The 60 is minutes ahead of UTC and has to agree with the 3600 seconds that PythonAsctime
    // adds.
    ASSERT_TRUE(lumaro::PinRootClock(kPinned, 60));
    ASSERT_TRUE(lumaro::SetRootClockScale(1e-6));  // the clock stands still for the test
  }
  // A driver of this name whose configuration module is drvsheet.
  static void AddDriver(const char16_t* name) {
    // Fields not set here stay zero. The casts are needed because the structure takes non-const
    // strings. An ASSERT in a helper returns from the helper only, so after a failure the calling
    // test still runs on.
    DRIVER_INFO_3W info{};
    info.cVersion = 3;
    info.pName = const_cast<LPWSTR>(name);
    info.pDriverPath = const_cast<LPWSTR>(u"gdibridge.dll");
    // Printer events go to the driver's configuration module, so this name is what makes
    // AddPrinterW reach the module under test.
    info.pConfigFile = const_cast<LPWSTR>(u"drvsheet.dll");
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)));
  }
  // Adds a printer with a chosen driver, whose name serves as the model name. The result is null
  // when AddPrinterW fails, and only a real handle joins the fixture's list.
  HANDLE AddModelPrinter(const char16_t* name, const char16_t* driver, DEVMODEW* devmode = nullptr) {
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(name);
    info.pPortName = const_cast<LPWSTR>(u"LPT1:");
    info.pDriverName = const_cast<LPWSTR>(driver);
    info.pDevMode = devmode;
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    if (printer) printers_.push_back(printer);
    return printer;
  }
  // Gives the raw bytes of a printer data value, cut to the size reported. A value that is absent
  // and one larger than 600 bytes both come back empty, so a comparison with expected bytes fails
  // in either case.
  static std::vector<std::uint8_t> DataBytes(HANDLE printer, const char16_t* value, DWORD* type) {
    std::vector<std::uint8_t> bytes(600);
    DWORD needed = 0;
    if (GetPrinterDataW(printer, value, type, bytes.data(), static_cast<DWORD>(bytes.size()), &needed) !=
        ERROR_SUCCESS)
      return {};
    bytes.resize(needed);
    return bytes;
  }
  // Widens each character with a zero high byte, low byte first: "A" becomes 41 00 in hex. That
  // holds for ASCII only. No terminator is added, so values compared with this must be stored
  // without one.
  static std::vector<std::uint8_t> Utf16(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    for (char c : text) bytes.push_back(static_cast<std::uint8_t>(c)), bytes.push_back(0);
    return bytes;
  }
  // Stores exactly the bytes given and adds no terminator; a caller who wants one appends '\0' to
  // the string. The key is created if it does not exist yet.
  static void SetFaxName(const char* key, const std::string& bytes) {
    HKEY k{};
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(k, "Fax Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                  static_cast<DWORD>(bytes.size()));
    RegCloseKey(k);
  }
  // Python's asctime of the pinned local time, without its line feed.
  static std::string PythonAsctime() {
    // An independent source for the expected text. The offset is added by hand and gmtime is used,
    // so the time zone of the host plays no part. If python3 cannot be run the result is empty.
    const std::string command =
        "python3 -c 'import time; print(time.asctime(time.gmtime(" + std::to_string(kPinned + 3600) + ")), end=\"\")'";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[128] = {};
    std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, pipe);
    pclose(pipe);
    return std::string(buffer, got);
  }
};

TEST_F(InstallationTest, AddPrinterWritesTheDriversPrinterData) {
  HANDLE printer = AddPrinter(u"Lumaro QX 2040");
  DWORD type = 0;
  EXPECT_EQ(DataBytes(printer, u"SPLUserModePrinterDriver", &type), Utf16("usermodedrv.DLL"));
  EXPECT_EQ(type, REG_SZ);
  const std::string asctime = PythonAsctime();
  // Stops here if Python gave nothing, so that an empty expected text cannot match a missing
  // "Install Time".
  ASSERT_EQ(asctime.size(), 24u);
  EXPECT_EQ(DataBytes(printer, u"Install Time", &type), Utf16(asctime)) << "without the line feed";
  EXPECT_EQ(DataBytes(printer, u"MetricSystem", &type), (std::vector<std::uint8_t>{0, 0, 0, 0}));
  EXPECT_EQ(type, REG_DWORD);
  // The length is spelled out because a string built from the literal alone would stop at the
  // zero: 14 characters and the terminator make 15. The file name below is 12 and 1.
  EXPECT_EQ(PrinterText(printer, u"Printer Model Name"), std::string("Lumaro QX 2040\0", 15));
  EXPECT_EQ(PrinterText(printer, u"QXCFileName"), std::string("QXLNZW05.QXC\0", 13));
  EXPECT_EQ(StoreValue("Lumaro QX 2040", "QXCFileName"), "QXLNZW05.QXC");
  // The first printer of its model opens its capability file at once.
  EXPECT_EQ(DeviceCapabilitiesW(u"Lumaro QX 2040", u"LPT1:", DC_PAPERS, nullptr, nullptr), 3);
  // And has a valid stored devmode.
  const auto stored = StoredDevmode(printer);
  // The size is checked before the bytes are read as a devmode, since ValidDevMode gets a pointer
  // and no length.
  ASSERT_EQ(stored.size(), kNtDevmodeSize);
  EXPECT_TRUE(ValidDevMode(reinterpret_cast<const DEVMODEW*>(stored.data())));
}

TEST_F(InstallationTest, AMetricCountryIsRecorded) {
  // Has to come before the printer is added, because the initialisation reads the country then.
  // The 49 gives the DWORD 1, low byte first, where the 1 from SetUp gives 0.
  ASSERT_TRUE(lumaro::SetRootCountry(49));
  HANDLE printer = AddPrinter(u"Metric");
  DWORD type = 0;
  EXPECT_EQ(DataBytes(printer, u"MetricSystem", &type), (std::vector<std::uint8_t>{1, 0, 0, 0}));
}

struct ModelCase {
  const char16_t* model;
  const char* faxNameFor;  // the install key whose "Fax Name" is the model, or null
  const char* file;
};

TEST_F(InstallationTest, TheCapabilityFileIsChosenByTheModelName) {
  // Series A, B and C give G, H and J as the fourth letter and other names give N. A model equal
  // to the stored fax name changes ZW to ZY: "Lumaro Series A" gives QXLGZW05, "Lumaro Series A
  // Fax" gives QXLGZY05. Fax names written by earlier rows stay, so the last row also shows that a
  // name that does not match changes nothing.
  const ModelCase cases[] = {
      {u"Lumaro Series A", nullptr, "QXLGZW05.QXC"},
      {u"Lumaro Series B", nullptr, "QXLHZW05.QXC"},
      {u"Lumaro Series C", nullptr, "QXLJZW05.QXC"},
      {u"Lumaro Series A Fax", "SOFTWARE\\Corvatek\\Lumaro Series A\\Install", "QXLGZY05.QXC"},
      {u"Lumaro D Fax", "SOFTWARE\\Corvatek\\Lumaro D Series\\Install", "QXLNZY05.QXC"},
      {u"Lumaro QX Anything", nullptr, "QXLNZW05.QXC"},
  };
  for (const ModelCase& c : cases) {
    std::string model;
    // Narrowing by cast is enough because the model names in the table are plain ASCII.
    for (const char16_t* p = c.model; *p; ++p) model += static_cast<char>(*p);
    // The fax name must be in the registry before the printer is added, as the file is chosen
    // during AddPrinterW.
    if (c.faxNameFor) SetFaxName(c.faxNameFor, model + '\0');
    AddDriver(c.model);
    HANDLE printer = AddModelPrinter(c.model, c.model);
    ASSERT_TRUE(printer) << model;
    // The name is recorded twice, in the store under the model and in the printer's own data, and
    // the two must agree.
    EXPECT_EQ(StoreValue(model, "QXCFileName"), c.file) << model;
    EXPECT_EQ(PrinterText(printer, u"QXCFileName"), std::string(c.file) + '\0') << model;
  }
}

TEST_F(InstallationTest, AFaxNameWithoutTerminatorIsComparedWithinItsBytes) {
  // The model XXXX is a prefix of these 64 bytes. A comparison over the model's length alone would
  // match and choose the ZY file, so the ZW file shows that the whole value is compared.
  const std::string name(64, 'X');
  SetFaxName("SOFTWARE\\Corvatek\\Lumaro D Series\\Install", name);  // 64 bytes, no terminator
  AddDriver(u"XXXX");
  AddModelPrinter(u"XXXX", u"XXXX");
  EXPECT_EQ(StoreValue("XXXX", "QXCFileName"), "QXLNZW05.QXC");
}

TEST_F(InstallationTest, AModelNameTooLongOrMissingFailsTheInitialisation) {
  // The event is called directly because AddPrinterW hands back a handle and not the event's own
  // result.
  auto event = Export<PrinterEvent>("DrvPrinterEvent");
  const std::u16string longName(70, u'L');
  AddDriver(longName.c_str());
  HANDLE printer = AddModelPrinter(u"Long", longName.c_str());
  // The printer is created although its model name is too long; only the event reports the
  // failure.
  ASSERT_TRUE(printer);
  EXPECT_FALSE(event(const_cast<LPWSTR>(u"Long"), PRINTER_EVENT_INITIALIZE, 0, 0));
  // The values written before the failure stay.
  EXPECT_EQ(PrinterText(printer, u"MetricSystem").size(), 4u);
  EXPECT_FALSE(event(const_cast<LPWSTR>(u"No Such Printer"), PRINTER_EVENT_INITIALIZE, 0, 0));
}

TEST_F(InstallationTest, AStoreThatRefusesWritesFailsTheEventsAndKeepsWhatWasWritten) {
  auto event = Export<PrinterEvent>("DrvPrinterEvent");
  HANDLE printer = AddPrinter(u"Lumaro QX 2040");
  // The store's file made a folder: nothing can be written to it.
  const std::string store = root_.HostPath("C:\\WINDOWS\\inkdrv.INI");
  // The file has to go first, or no folder could take its name. The folder inside keeps the new
  // one from being empty, so a plain remove cannot clear it away.
  std::filesystem::remove(store);
  std::filesystem::create_directories(store + "/blocked");
  // Overwrites the value that adding the printer left behind. The four zero bytes found at the end
  // can therefore only come from an event that failed later.
  SetPrinterDataW(printer, u"MetricSystem", REG_SZ, reinterpret_cast<const BYTE*>("gone"), 5);
  EXPECT_FALSE(event(const_cast<LPWSTR>(u"Lumaro QX 2040"), PRINTER_EVENT_INITIALIZE, 0, 0));
  EXPECT_FALSE(event(const_cast<LPWSTR>(u"Lumaro QX 2040"), PRINTER_EVENT_ADD_CONNECTION, 0, 0));
  DWORD type = 0;
  EXPECT_EQ(DataBytes(printer, u"MetricSystem", &type), (std::vector<std::uint8_t>{0, 0, 0, 0}))
      << "written before the store was asked";
  EXPECT_TRUE(lumaro::LaunchLog().empty());
}

TEST_F(InstallationTest, ADamagedDevmodeGivenToAddPrinterIsReplaced) {
  NTDEVMODE damaged;
  SetDefaultDevModeH(&damaged, u"Damaged", FALSE, FALSE);
  // Only the signature is spoiled. The 42 copies serve as a marker: 1 copy afterwards shows that
  // the whole record was replaced by defaults and not just given a new signature.
  damaged.dmPrivate.endSignature = 0;
  damaged.dmPublic.dmCopies = 42;
  HANDLE printer = AddPrinter(u"Damaged", u"LPT1:", 22, &damaged.dmPublic);
  const auto stored = StoredDevmode(printer);
  ASSERT_EQ(stored.size(), kNtDevmodeSize);
  auto fields = Decode(stored.data());
  EXPECT_EQ(fields["endSignature"], std::to_string(0x02123859));
  EXPECT_EQ(fields["dmCopies"], "1");
  // A sound one is kept as given.
  NTDEVMODE sound;
  // The same 42 copies with the signature intact must survive, so it is the damage that causes the
  // replacement and not the unusual value.
  SetDefaultDevModeH(&sound, u"Sound", FALSE, FALSE);
  sound.dmPublic.dmCopies = 42;
  HANDLE kept = AddPrinter(u"Sound", u"LPT1:", 22, &sound.dmPublic);
  EXPECT_EQ(Decode(StoredDevmode(kept).data())["dmCopies"], "42");
}

TEST_F(InstallationTest, WithoutTheProductTheSetupProgramStartsFromADiscOnly) {
  auto event = Export<PrinterEvent>("DrvPrinterEvent");
  AddPrinter(u"Lumaro QX 2040");
  // No disc: nothing is started, the event succeeds.
  EXPECT_TRUE(event(const_cast<LPWSTR>(u"Lumaro QX 2040"), PRINTER_EVENT_INITIALIZE, 0, 0));
  EXPECT_TRUE(lumaro::LaunchLog().empty());
  // A disc in E: with both files; F: is a disc without the setup program.
  ASSERT_TRUE(lumaro::SetRootDriveIsDisc('E', true));
  ASSERT_TRUE(lumaro::SetRootDriveIsDisc('F', true));
  // The first file alone does not make a disc usable: F: has it but lacks setup.exe, so E: is the
  // only drive that qualifies.
  for (const char* file : {"E:\\AddPrint\\English\\2000\\drvsheet.dll", "E:\\Install\\LM\\setup.exe",
                           "F:\\AddPrint\\English\\2000\\drvsheet.dll"}) {
    // An output stream does not create folders, so they are made first. The content does not
    // matter; the files only have to exist.
    std::filesystem::create_directories(std::filesystem::path(root_.HostPath(file)).parent_path());
    std::ofstream(root_.HostPath(file)) << "x";
  }
  EXPECT_EQ(GetDriveType("E:"), DRIVE_CDROM);
  EXPECT_EQ(GetDriveType("C:\\"), DRIVE_FIXED);
  EXPECT_EQ(GetDriveType("Q:"), DRIVE_NO_ROOT_DIR);
  // The setup program is started in the root of the disc, E:\, while the calling process must stay
  // where it was. The directory is therefore read on both sides of the call.
  char before[260] = {}, after[260] = {};
  GetCurrentDirectory(sizeof before, before);
  EXPECT_TRUE(event(const_cast<LPWSTR>(u"Lumaro QX 2040"), PRINTER_EVENT_INITIALIZE, 0, 0));
  GetCurrentDirectory(sizeof after, after);
  EXPECT_STREQ(after, before) << "the installing process keeps its directory";
  const auto log = lumaro::LaunchLog();
  // Exactly one start, so F: was passed over, and log[0] may be read.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].call, "CreateProcess");
  EXPECT_EQ(log[0].program, "E:\\Install\\LM\\setup.exe");
  EXPECT_EQ(log[0].directory, "E:\\");
  // With the product installed nothing is looked for.
  SetFaxName("SOFTWARE\\Corvatek\\Lumaro D Series\\Install", std::string("Nobody") + '\0');
  // The disc is still in place, so only the install key can explain why the log stays at one
  // entry. Its fax name matches no model here: the key's value being there is enough.
  EXPECT_TRUE(event(const_cast<LPWSTR>(u"Lumaro QX 2040"), PRINTER_EVENT_INITIALIZE, 0, 0));
  EXPECT_EQ(lumaro::LaunchLog().size(), 1u);
}

TEST_F(InstallationTest, EveryEventIsAnnouncedAndOnlyTwoDoWork) {
  auto event = Export<PrinterEvent>("DrvPrinterEvent");
  AddPrinter(u"Lumaro QX 2040");
  // Adding the printer has already logged an initialisation line, which would make nine lines
  // instead of eight.
  std::filesystem::remove(lumaro::DebugLogPath());
  // One tail serves for all the lines because the clock stands still between the calls.
  const std::string at = " for printer \"Lumaro QX 2040\" at " + PythonAsctime();
  // Indexed by event number. The numbers 0 and 7 lie just outside the known events; they are
  // announced as unknown and still return success.
  const char* names[] = {"UNKNOWN EVENT", "PRINTER_EVENT_ADD_CONNECTION", "PRINTER_EVENT_DELETE_CONNECTION",
                         "PRINTER_EVENT_INITIALIZE", "PRINTER_EVENT_DELETE", "PRINTER_EVENT_CACHE_REFRESH",
                         "PRINTER_EVENT_CACHE_DELETE", "UNKNOWN EVENT"};
  for (int e : {0, 1, 2, 3, 4, 5, 6, 7}) EXPECT_TRUE(event(const_cast<LPWSTR>(u"Lumaro QX 2040"), e, 0, 0)) << e;
  const auto lines = DebugLines();
  ASSERT_EQ(lines.size(), 8u);
  for (int e = 0; e < 8; ++e) EXPECT_EQ(lines[static_cast<std::size_t>(e)], names[e] + at) << e;
  // Deleting the printer reaches the module before the printer goes.
  std::filesystem::remove(lumaro::DebugLogPath());
  HANDLE doomed = AddPrinter(u"Doomed", u"LPT2:");
  ASSERT_TRUE(DeletePrinter(doomed));
  const auto after = DebugLines();
  ASSERT_EQ(after.size(), 2u);
  // rfind with position 0 looks at the start of the line only, so this tests a prefix and leaves
  // the time out.
  EXPECT_EQ(after[0].rfind("PRINTER_EVENT_INITIALIZE for printer \"Doomed\"", 0), 0u);
  EXPECT_EQ(after[1].rfind("PRINTER_EVENT_DELETE for printer \"Doomed\"", 0), 0u);
  // Adding a connection records the capability file name too.
  EXPECT_TRUE(event(const_cast<LPWSTR>(u"Lumaro QX 2040"), PRINTER_EVENT_ADD_CONNECTION, 0, 0));
  EXPECT_FALSE(event(const_cast<LPWSTR>(u"No Such Printer"), PRINTER_EVENT_ADD_CONNECTION, 0, 0));
}

}  // namespace
}  // namespace drvsheet_test
