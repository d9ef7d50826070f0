// The document events: the devmode handed to the engine at device-context
// creation and reset (merged, with its page's geometry), freed when it comes
// back, and the start-of-document slots, in one process and two.
#include <cstring>
#include <fstream>

#include "platform/gdi/gdi.h"
#include "platform/kernel/codepage.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"
#include "printing/ui/drvsheet/tests/drvsheet_fixture.h"

namespace drvsheet_test {
namespace {

using DocumentEvent = int (*)(HANDLE, HDC, int, ULONG, void*, ULONG, void*);

// Tests reach the driver in two ways: by calling event_ directly, which shows each answer, or
// through GDI calls, where the engine raises the events itself.
class DocumentEventsTest : public DrvsheetTest {
 protected:
  void SetUp() override {
    DrvsheetTest::SetUp();
    ASSERT_TRUE(lumaro::SetRootCountry(1));
    event_ = Export<DocumentEvent>("DrvDocumentEvent");
  }
  // The devmode the create event hands out for `application`, copied, and
  // handed back.
  std::vector<std::uint8_t> Created(HANDLE printer, DEVMODEW* application, int* result = nullptr) {
    // The event structure takes pointers to writable text, so the names are held in local strings
    // that outlive the call.
    std::u16string driver = u"WINSPOOL", device = u"x";
    DOCEVENT_CREATEDCPRE in{driver.data(), device.data(), application, FALSE};
    DEVMODEW* out = nullptr;
    int r = event_(printer, HDC{}, DOCUMENTEVENT_CREATEDCPRE, sizeof in, &in, sizeof out, &out);
    // Stored before the early return, so a caller can see the code of a failed event; the returned
    // vector is empty then.
    if (result) *result = r;
    if (r != DOCUMENTEVENT_SUCCESS || out == nullptr) return {};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(out);
    // The bytes must be copied before the event below, which gives the block back to the driver to
    // be freed.
    std::vector<std::uint8_t> copy(bytes, bytes + kNtDevmodeSize);
    // The devmode pointer itself is the input here, not the address of a pointer as in the create
    // event.
    EXPECT_EQ(event_(printer, HDC{}, DOCUMENTEVENT_CREATEDCPOST, sizeof out, out, 0, nullptr), 1);
    return copy;
  }
  // Raises the start event alone. No job runs, so the recorded slot stays in the store for the
  // test to read, whereas a real StartDocW job uses it up.
  void StartDoc(HANDLE printer, const char16_t* doc, const char16_t* output) {
    DOCINFOW info{sizeof(DOCINFOW), doc, output, nullptr, 0};
    EXPECT_EQ(event_(printer, HDC{}, DOCUMENTEVENT_STARTDOC, sizeof info, &info, 0, nullptr), 1);
  }
  // The printer's name is the section, and the key carries the slot number: "Doc" and 3 read Doc3.
  // A missing key reads as "<absent>".
  std::string Slot(const std::string& printer, const char* key, int slot) {
    return StoreValue(printer, key + std::to_string(slot));
  }
  // Writes to the profile file that holds the driver's settings and slots, so a test can prepare a
  // state before an event reads it.
  static void PutStore(const std::string& section, const std::string& key, const std::string& value) {
    WritePrivateProfileString(section.c_str(), key.c_str(), value.c_str(), "inkdrv.INI");
  }
  DocumentEvent event_{};
};

// Three members are flagged as asked for. There is no private part, since dmDriverExtra stays 0,
// and the private values seen in the result are therefore the driver's own.
NTDEVMODE ApplicationA4Landscape() {
  NTDEVMODE dm{};
  dm.dmPublic.dmSpecVersion = 0x0401;
  dm.dmPublic.dmDriverVersion = 0x4006;
  dm.dmPublic.dmSize = 220;
  dm.dmPublic.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
  dm.dmPublic.dmOrientation = 2;
  dm.dmPublic.dmPaperSize = 9;
  dm.dmPublic.dmCopies = 2;
  return dm;
}

TEST_F(DocumentEventsTest, TheCreateEventHandsOutTheMergedDevmodeWithItsPage) {
  HANDLE printer = AddPrinter(u"Sim");
  NTDEVMODE app = ApplicationA4Landscape();
  const auto out = Created(printer, &app.dmPublic);
  ASSERT_EQ(out.size(), kNtDevmodeSize);
  auto f = Decode(out.data());
  EXPECT_EQ(f["dmPaperSize"], "9");
  EXPECT_EQ(f["dmOrientation"], "2");
  EXPECT_EQ(f["dmCopies"], "2");
  EXPECT_EQ(f["userModeText"], "1");
  // A4 (2478 x 3507, margins 39 39 12 174 at 300 dpi) turned to landscape.
  EXPECT_EQ(f["paperWidth"], "3507");
  EXPECT_EQ(f["paperLength"], "2478");
  // Its printable 2400 x 3321 (203 x 281 mm) turned with its margins.
  EXPECT_EQ(f["leftMargin"], "12");
  EXPECT_EQ(f["topMargin"], "39");
  // The margins account for the difference: 3507 - 12 - 174 = 3321 across and 2478 - 39 - 39 =
  // 2400 down.
  EXPECT_EQ(f["printableWidth"], "3321");
  EXPECT_EQ(f["printableLength"], "2400");
  // At 300 dpi 3321 pixels are 281.2 mm and 2400 are 203.2 mm, both cut to whole millimetres.
  EXPECT_EQ(f["printableWidthMm"], "281");
  EXPECT_EQ(f["printableLengthMm"], "203");
  EXPECT_EQ(StoreValue("Common", "UserModeText"), "1");
  // The machine-wide switch reaches the devmode.
  PutStore("Common", "UserModeText", "0");
  // The printer and the application's devmode are the same as before, so the new value shows that
  // the switch is read again at a later create event.
  EXPECT_EQ(Decode(Created(printer, &app.dmPublic).data())["userModeText"], "0");
}

TEST_F(DocumentEventsTest, ABannerJobOnLetterTakesTheBannerPapersGeometry) {
  HANDLE printer = AddPrinter(u"Banner", u"LPT1:", 31);
  NTDEVMODE stored;
  SetDefaultDevModeH(&stored, u"Banner", FALSE, FALSE);
  // The paper stays letter and only the banner flag is set, so any change of geometry comes from
  // the flag. With no application devmode passed, the stored one is the base.
  stored.dmPrivate.banner = 1;
  StoreDevmode(printer, &stored);
  auto f = Decode(Created(printer, nullptr).data());
  EXPECT_EQ(f["dmPaperSize"], "1") << "the size itself is kept";
  EXPECT_EQ(f["leftMargin"], "30");
  EXPECT_EQ(f["topMargin"], "0");
  // Letter is 2550 pixels wide at 300 dpi, so 2490 leaves 30 at each side. The length of 3300 is
  // the full 11 inches, which fits a top margin of 0.
  EXPECT_EQ(f["printableWidth"], "2490");
  EXPECT_EQ(f["printableLength"], "3300");
}

TEST_F(DocumentEventsTest, AStoredDevmodeWithoutResolutionKeepsItsPageFields) {
  HANDLE printer = AddPrinter(u"Sim");
  NTDEVMODE stored;
  SetDefaultDevModeH(&stored, u"Sim", FALSE, FALSE);
  stored.dmPublic.dmPrintQuality = 0;
  stored.dmPublic.dmYResolution = 0;
  // 1234 is the width of none of the papers used here, so it survives only if the page geometry is
  // not worked out again.
  stored.dmPrivate.paperWidth = 1234;
  StoreDevmode(printer, &stored);
  auto f = Decode(Created(printer, nullptr).data());
  EXPECT_EQ(f["paperWidth"], "1234") << "nothing divided by a resolution of 0";
  EXPECT_EQ(f["dmPrintQuality"], "0");
}

TEST_F(DocumentEventsTest, TheResetEventDoesTheSame) {
  HANDLE printer = AddPrinter(u"Sim");
  NTDEVMODE app = ApplicationA4Landscape();
  // The reset event takes the address of a devmode pointer, where the create event takes a
  // structure that contains one.
  DEVMODEW* in = &app.dmPublic;
  DEVMODEW* out = nullptr;
  ASSERT_EQ(event_(printer, HDC{}, DOCUMENTEVENT_RESETDCPRE, sizeof in, &in, sizeof out, &out), 1);
  ASSERT_NE(out, nullptr);
  auto f = Decode(out);
  EXPECT_EQ(f["paperWidth"], "3507");
  EXPECT_EQ(f["dmCopies"], "2");
  EXPECT_EQ(event_(printer, HDC{}, DOCUMENTEVENT_RESETDCPOST, sizeof out, out, 0, nullptr), 1);
  // A missing input, a missing place for the output and an unknown printer each answer -1, which
  // the caller can tell from the 1 of success.
  EXPECT_EQ(event_(printer, HDC{}, DOCUMENTEVENT_RESETDCPRE, sizeof in, nullptr, sizeof out, &out), -1);
  EXPECT_EQ(event_(printer, HDC{}, DOCUMENTEVENT_RESETDCPRE, sizeof in, &in, 0, nullptr), -1) << "nowhere to hand out";
  std::u16string driver = u"WINSPOOL", device = u"x";
  DOCEVENT_CREATEDCPRE create{driver.data(), device.data(), in, FALSE};
  EXPECT_EQ(event_(HANDLE::FromValue(12345), HDC{}, DOCUMENTEVENT_CREATEDCPRE, sizeof create, &create, sizeof out,
                   &out),
            -1)
      << "no printer";
  // An event the driver does not handle counts as success, even with no data at all.
  EXPECT_EQ(event_(printer, HDC{}, 99, 0, nullptr, 0, nullptr), 1) << "another event";
}

TEST_F(DocumentEventsTest, OnlyTheDevmodesHandedOutAreFreed) {
  HANDLE printer = AddPrinter(u"Sim");
  // A devmode the module never handed out, valid as it is: left alone.
  NTDEVMODE foreign;
  // The record is valid in every member, so its contents cannot show that it is foreign; the
  // driver has to know which blocks it handed out. This one lies on the stack, and freeing it
  // would corrupt the process.
  SetDefaultDevModeH(&foreign, u"Sim", FALSE, FALSE);
  const NTDEVMODE copy = foreign;
  EXPECT_EQ(event_(printer, HDC{}, DOCUMENTEVENT_CREATEDCPOST, sizeof(void*), &foreign, 0, nullptr), 1);
  EXPECT_EQ(event_(printer, HDC{}, DOCUMENTEVENT_RESETDCPOST, sizeof(void*), &foreign, 0, nullptr), 1);
  // Compared byte by byte, so a mere write into the foreign record would be noticed as well.
  EXPECT_EQ(std::memcmp(&foreign, &copy, sizeof copy), 0);
  // A hundred created and handed back leave nothing behind (the sanitizer
  // sees a leak or a double free).
  NTDEVMODE app = ApplicationA4Landscape();
  // Created hands each devmode back, so every pass is one allocation and one release.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Created(printer, &app.dmPublic).size(), kNtDevmodeSize);
  // An application's devmode that lies about its sizes is not merged.
  NTDEVMODE lying = ApplicationA4Landscape();
  // The two sizes claim 60060 bytes, far more than the record has. Paper 1 in the result, not the
  // 9 asked for, shows that the whole request was set aside.
  lying.dmPublic.dmDriverExtra = 60000;
  lying.dmPublic.dmSize = 60;
  EXPECT_EQ(Decode(Created(printer, &lying.dmPublic).data())["dmPaperSize"], "1");
}

TEST_F(DocumentEventsTest, ThroughTheEngineTheDeviceGetsTheMergedPage) {
  HANDLE printer = AddPrinter(u"Sim");
  ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));
  (void)printer;
  NTDEVMODE app = ApplicationA4Landscape();
  // A hundred device contexts made, reset and deleted leave nothing behind.
  for (int i = 0; i < 100; ++i) {
    HDC dc = CreateDCW(u"WINSPOOL", u"Sim", nullptr, &app.dmPublic);
    ASSERT_TRUE(dc);
    // These values come from the device, so they show that the merged devmode got through the
    // engine: 3507 x 2478 is A4 on its side.
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 3507);
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALHEIGHT), 2478);
    NTDEVMODE portrait = ApplicationA4Landscape();
    portrait.dmPublic.dmOrientation = 1;
    // The same device context turns to portrait, and its width becomes the former height, 2478.
    ASSERT_TRUE(ResetDCW(dc, &portrait.dmPublic));
    EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 2478);
    DeleteDC(dc);
  }
}

struct SlotCase {
  const char* what;
  const char16_t* port;
  DWORD attributes;
  const char16_t* doc;
  const char16_t* output;
  // The three values depend on the port. For "FILE:" the type is "FILE" and the port key holds the
  // output name; for a network port the type key holds the output name and the port key the
  // network path.
  const char* doc0;  // what slot 0 holds afterwards
  const char* type0;
  const char* port0;
};

TEST_F(DocumentEventsTest, TheStartOfADocumentIsRecordedForFilesAndTheNetworkOnly) {
  // 7 characters of directory, 289 letters and 4 of extension make the 300. The expected value is
  // the whole name, so a cut anywhere along the way would show.
  const std::u16string longOutput = u"C:\\OUT\\" + std::u16string(289, u'o') + u".PRN";  // 300 characters
  const std::u16string longDoc(300, u'd');
  const std::string longOut8 = "C:\\OUT\\" + std::string(289, 'o') + ".PRN";
  const std::string longDoc8(300, 'd');
  // The port text decides, not the attributes: each row is marked local, even the network one. A
  // pool that merely begins with "FILE:" is not recorded, and neither is a document lacking its
  // name or its output.
  const SlotCase cases[] = {
      {"a local parallel printer", u"LPT1:", PRINTER_ATTRIBUTE_LOCAL, u"Doc", u"C:\\OUT\\A.PRN", "<absent>",
       "<absent>", "<absent>"},
      {"a pooled printer", u"FILE:,LPT2:", PRINTER_ATTRIBUTE_LOCAL, u"Doc", u"C:\\OUT\\A.PRN", "<absent>",
       "<absent>", "<absent>"},
      {"a file printer", u"FILE:", PRINTER_ATTRIBUTE_LOCAL, u"Letter", u"C:\\OUT\\A.PRN", "Letter", "FILE",
       "C:\\OUT\\A.PRN"},
      {"a network port", u"\\\\SRV\\Q", PRINTER_ATTRIBUTE_LOCAL, u"Memo", u"LPT3:", "Memo", "LPT3:", "\\\\SRV\\Q"},
      {"no output name", u"FILE:", PRINTER_ATTRIBUTE_LOCAL, u"Doc", nullptr, "<absent>", "<absent>", "<absent>"},
      {"no document name", u"FILE:", PRINTER_ATTRIBUTE_LOCAL, nullptr, u"C:\\OUT\\A.PRN", "<absent>", "<absent>",
       "<absent>"},
      {"a 300-character output name", u"FILE:", PRINTER_ATTRIBUTE_LOCAL, u"Long", longOutput.c_str(), "Long",
       "FILE", longOut8.c_str()},
      {"a 300-character document name", u"FILE:", PRINTER_ATTRIBUTE_LOCAL, longDoc.c_str(), u"C:\\OUT\\B.PRN",
       longDoc8.c_str(), "FILE", "C:\\OUT\\B.PRN"},
  };
  int n = 0;
  for (const SlotCase& c : cases) {
    // Each case gets a printer of its own, "Slots 0", "Slots 1" and so on, so slot 0 is always
    // free when its document starts.
    const std::string name = "Slots " + std::to_string(n++);
    std::u16string wide(name.begin(), name.end());
    HANDLE printer = AddPrinter(wide.c_str(), c.port, 22, nullptr, c.attributes);
    StartDoc(printer, c.doc, c.output);
    EXPECT_EQ(Slot(name, "Doc", 0), c.doc0) << c.what;
    EXPECT_EQ(Slot(name, "PortType", 0), c.type0) << c.what;
    EXPECT_EQ(Slot(name, "Port", 0), c.port0) << c.what;
  }
}

TEST_F(DocumentEventsTest, AnEmptySlotIsReusedAndTenFullSlotsStartAgainAtZero) {
  HANDLE printer = AddPrinter(u"Files", u"FILE:");
  // Nine slots are taken and number 3 exists with empty text, which has to count as free.
  for (int i = 0; i < 10; ++i) PutStore("Files", "Doc" + std::to_string(i), i == 3 ? "" : "Taken " + std::to_string(i));
  StartDoc(printer, u"Third", u"C:\\OUT\\3.PRN");
  EXPECT_EQ(Slot("Files", "Doc", 3), "Third");
  EXPECT_EQ(Slot("Files", "Port", 3), "C:\\OUT\\3.PRN");
  // All ten slots are full by now. The next document goes to slot 0, and the old entries 1 to 9
  // are removed, not left to be overwritten one by one.
  StartDoc(printer, u"Wrapped", u"C:\\OUT\\W.PRN");
  EXPECT_EQ(Slot("Files", "Doc", 0), "Wrapped");
  for (int i = 1; i < 10; ++i) EXPECT_EQ(Slot("Files", "Doc", i), "<absent>") << i;
}

TEST_F(DocumentEventsTest, TwoProcessesRecordingAtOnceTakeTenDistinctSlots) {
  AddPrinter(u"Shared", u"FILE:");
  const std::string child = SLOT_CHILD;
  // Both children run in the background at the same time, and wait holds the shell until they have
  // ended, so the slots are read only after the last write.
  const std::string command = "'" + child + "' Shared A & '" + child + "' Shared B & wait";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::set<std::string> docs;
  for (int i = 0; i < 10; ++i) docs.insert(Slot("Shared", "Doc", i));
  // Were both processes to pick the same free slot, one record would replace the other, leaving
  // fewer than ten different names or an absent one.
  EXPECT_EQ(docs.size(), 10u);
  EXPECT_EQ(docs.count("<absent>"), 0u);
  EXPECT_EQ(docs.count("A-5"), 1u);
  EXPECT_EQ(docs.count("B-1"), 1u);
}

TEST_F(DocumentEventsTest, AJobOnAFilePrinterGoesToTheFileItNamedAndItsSlotGoes) {
  AddPrinter(u"To File", u"FILE:");
  ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));
  // Made before the job starts, because the job writes its output file into this directory.
  std::filesystem::create_directories(root_.HostPath("C:\\OUT"));
  HDC dc = CreateDCW(u"WINSPOOL", u"To File", nullptr, nullptr);
  ASSERT_TRUE(dc);
  DOCINFOW info{sizeof(DOCINFOW), u"Report", u"C:\\OUT\\A.PRN", nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  // Puts some black on the page, so that there is raster data to send.
  PatBlt(dc, 100, 100, 300, 200, BLACKNESS);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  std::ifstream in(root_.HostPath("C:\\OUT\\A.PRN"), std::ios::binary);
  const std::string pcl((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // This escape sequence is PCL's start of raster graphics; finding it shows that the file holds
  // printer output and not merely that it exists.
  EXPECT_NE(pcl.find("\033*r1A"), std::string::npos) << "a raster page";
  // The start event recorded the document in slot 0, and the job removed the entry when it picked
  // up the file name.
  EXPECT_EQ(Slot("To File", "Doc", 0), "<absent>") << "the job took its slot";
}

// Two documents whose names begin alike for more than 63 characters: the
// job takes its own slot, never the other's (and its file).
TEST_F(DocumentEventsTest, AJobTakesTheSlotOfItsWholeDocumentName) {
  HANDLE printer = AddPrinter(u"To File", u"FILE:");
  ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));
  std::filesystem::create_directories(root_.HostPath("C:\\OUT"));
  // 70 equal characters put the first difference behind the 63rd, where a comparison of shortened
  // names would no longer see it.
  const std::u16string stem(70, u's');
  const std::u16string other = stem + u" other", mine = stem + u" mine";
  // Only the event is raised for the other document, so its record waits in slot 0 and the real
  // job below gets slot 1. A search by shortened name from slot 0 up would stop at the wrong
  // record.
  StartDoc(printer, other.c_str(), u"C:\\OUT\\OTHER.PRN");
  HDC dc = CreateDCW(u"WINSPOOL", u"To File", nullptr, nullptr);
  ASSERT_TRUE(dc);
  DOCINFOW info{sizeof(DOCINFOW), mine.c_str(), u"C:\\OUT\\MINE.PRN", nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  PatBlt(dc, 100, 100, 300, 200, BLACKNESS);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);
  EXPECT_TRUE(std::filesystem::exists(root_.HostPath("C:\\OUT\\MINE.PRN")));
  // Had the job taken the other record, its output would have gone to this file.
  EXPECT_FALSE(std::filesystem::exists(root_.HostPath("C:\\OUT\\OTHER.PRN")));
  EXPECT_EQ(Slot("To File", "Doc", 0), std::string(70, 's') + " other") << "the other document's slot stays";
  // The job's own record is gone after use, while the one in slot 0 is untouched.
  EXPECT_EQ(Slot("To File", "Doc", 1), "<absent>");
}

}  // namespace
}  // namespace drvsheet_test
