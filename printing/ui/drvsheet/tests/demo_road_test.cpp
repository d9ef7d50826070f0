// The driver settings road, as a person would take it: the simulated
// printer installed on "FILE:" (its capability file put in the driver
// directory first, as an installer would), its printer data and every
// capability answer written to "C:\DEMO\DRIVER.TXT", an application's A4
// landscape settings merged by DocumentPropertiesW, and a page printed with
// them to "C:\DEMO\DRIVER.PRN", decoded to "DRIVER_PAGE.PNG". With
// DRVSHEET_DEMO_DIR set, the text and the picture are copied there.
#include <cstdlib>
#include <fstream>

#include "platform/gdi/gdi.h"
#include "platform/kernel/codepage.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"
#include "printing/ui/drvsheet/tests/drvsheet_fixture.h"
#include "printing/ui/drvsheet/tests/printed_page.h"

namespace drvsheet_test {
namespace {

constexpr const char16_t* kPrinter = u"Lumaro QX 2040";

// The table is indexed by the DC_ number itself, so entry 0 is an empty filler and the order must
// not change. There is no range check: dc has to lie between 0 and 20, and the caller's loop runs
// from 1 to 20.
const char* CapabilityName(int dc) {
  static const char* names[] = {"",        "FIELDS",    "PAPERS",          "PAPERSIZE",        "MINEXTENT",
                                "MAXEXTENT", "BINS",    "DUPLEX",          "SIZE",             "EXTRA",
                                "VERSION", "DRIVER",    "BINNAMES",        "ENUMRESOLUTIONS",  "FILEDEPENDENCIES",
                                "TRUETYPE", "PAPERNAMES", "ORIENTATION",   "COPIES",           "BINADJUST",
                                "EMF_COMPLIANT"};
  return names[dc];
}

class DemoRoadTest : public DrvsheetTest {};

TEST_F(DemoRoadTest, DriverSettings) {
  ASSERT_TRUE(lumaro::SetRootCountry(1));
  ASSERT_TRUE(alertmon_test::UseFakeAlertbox(root_));
  HANDLE printer = AddPrinter(kPrinter, u"FILE:");
  // The directory has to exist before the stream below is opened. An ofstream that cannot open its
  // file drops what is written to it without raising an error.
  std::filesystem::create_directories(root_.HostPath("C:\\DEMO"));
  std::ofstream text(root_.HostPath("C:\\DEMO\\DRIVER.TXT"));
  text << "Printer \"Lumaro QX 2040\" on FILE:, driver \"Lumaro QX 2040\" with drvsheet.dll\n\nPrinter data\n";
  for (const char16_t* value : {u"Printer Model Name", u"QXCFileName", u"Install Time", u"SPLUserModePrinterDriver"}) {
    // The value arrives as raw bytes. For plain ASCII text in UTF-16 every second byte is zero, so
    // dropping the zeros leaves readable characters; this would not do for other scripts.
    std::string raw = PrinterText(printer, value), shown;
    for (char c : raw)
      if (c != 0) shown += c;  // the UTF-16 values shown as their text
    // Narrows the name one unit at a time, which is right because the four names are plain ASCII.
    std::string key(value, value + std::char_traits<char16_t>::length(value));
    text << "  " << key << " = " << shown << "\n";
  }
  // This value is a number in its first byte; without the cast it would be written as a character.
  text << "  MetricSystem = " << static_cast<int>(PrinterText(printer, u"MetricSystem")[0]) << "\n\nCapabilities\n";
  for (int dc = 1; dc <= 20; ++dc) {
    std::vector<std::uint8_t> out(64 * 16, 0);
    const int answer = DeviceCapabilitiesW(kPrinter, u"FILE:", static_cast<WORD>(dc), out.data(), nullptr);
    text << "  DC_" << CapabilityName(dc) << " = " << answer;
    // Three views of one buffer, chosen by capability below: words for paper and bin numbers,
    // pairs of longs for sizes and resolutions, UTF-16 units for names.
    const auto* longs = reinterpret_cast<const LONG*>(out.data());
    const auto* words = reinterpret_cast<const WORD*>(out.data());
    const auto* units = reinterpret_cast<const char16_t*>(out.data());
    // Names lie in cells of fixed width, name i starting at unit i * size. Reading ends at a zero
    // or at the cell's end, so a name that fills its cell needs no terminator.
    auto slot = [&](int i, int size) {
      std::string s;
      for (int c = 0; c < size && units[i * size + c]; ++c) s += static_cast<char>(units[i * size + c]);
      return s;
    };
    // Not every answer is a count. A negative one runs no pass, and a large one, such as a mask of
    // fields, is held to 16 passes that print nothing for that capability.
    for (int i = 0; i < answer && i < 16; ++i) {
      if (dc == DC_PAPERS || dc == DC_BINS) text << (i ? ", " : ": ") << words[i];
      if (dc == DC_PAPERSIZE || dc == DC_ENUMRESOLUTIONS)
        text << (i ? ", " : ": ") << longs[2 * i] << " x " << longs[2 * i + 1];
      if (dc == DC_PAPERNAMES) text << (i ? ", " : ": ") << slot(i, 64);
      if (dc == DC_BINNAMES) text << ": " << slot(i, 24);
    }
    // Outside the loop because these print a single pair from the buffer, whatever number was
    // answered.
    if (dc == DC_MINEXTENT || dc == DC_MAXEXTENT) text << ": " << longs[0] << " x " << longs[1];
    text << "\n";
  }

  // The application asks for A4 landscape; the driver merges it.
  NTDEVMODE app{};
  app.dmPublic.dmSpecVersion = 0x0401;
  app.dmPublic.dmDriverVersion = 0x4006;
  app.dmPublic.dmSize = 220;
  // Only the members flagged here count as asked for. The others are zero and must not be taken as
  // settings; orientation 2 is landscape and paper 9 is A4.
  app.dmPublic.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  app.dmPublic.dmOrientation = 2;
  app.dmPublic.dmPaperSize = 9;
  NTDEVMODE merged{};
  // DM_MODIFY takes app as input and DM_COPY writes the result to merged. The expected 1 is IDOK.
  ASSERT_EQ(DocumentPropertiesW(HWND{}, printer, const_cast<LPWSTR>(kPrinter), &merged.dmPublic, &app.dmPublic,
                                DM_MODIFY | DM_COPY),
            1);
  text << "\nThe merged devmode (A4 landscape asked)\n";
  for (const auto& [name, value] : Decode(&merged)) text << "  " << name << " = " << value << "\n";

  PrintedPage page;
  // Printing uses the merged devmode, not the application's, so the page shows what the driver
  // made of the request.
  ASSERT_TRUE(PrintFramePage(root_, kPrinter, &merged.dmPublic, "C:\\DEMO\\DRIVER", &page));
  text << "\nThe page: " << page.physicalWidth << " x " << page.physicalHeight << " pixels, printable " << page.width
       << " x " << page.height << "\n";
  // Closed before the copy below, since text still in the stream's buffer would be missing from
  // the copied file.
  text.close();
  EXPECT_GT(page.width, page.height) << "landscape";
  // A page with few decoded rows fails here: one 3321 pixels wide, for example, must have more
  // than 1660.
  EXPECT_GT(page.rows, static_cast<std::size_t>(page.width / 2));
  if (const char* dir = std::getenv("DRVSHEET_DEMO_DIR")) {
    std::filesystem::create_directories(dir);
    // Overwriting is asked for because copy_file otherwise throws when the target exists, as it
    // would on a second run into the same directory.
    for (const char* file : {"DRIVER.TXT", "DRIVER_PAGE.PNG"})
      std::filesystem::copy_file(root_.HostPath(std::string("C:\\DEMO\\") + file), std::string(dir) + "/" + file,
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace drvsheet_test
