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
#include "printing/testsupport/pcl_raster_reader.h"
#include "printing/ui/alertmon/tests/fake_alertbox.h"
#include "printing/ui/drvsheet/tests/drvsheet_fixture.h"

namespace drvsheet_test {
namespace {

constexpr const char16_t* kPrinter = u"Lumaro QX 2040";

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
  std::filesystem::create_directories(root_.HostPath("C:\\DEMO"));
  std::ofstream text(root_.HostPath("C:\\DEMO\\DRIVER.TXT"));
  text << "Printer \"Lumaro QX 2040\" on FILE:, driver \"Lumaro QX 2040\" with drvsheet.dll\n\nPrinter data\n";
  for (const char16_t* value : {u"Printer Model Name", u"QXCFileName", u"Install Time", u"SPLUserModePrinterDriver"}) {
    std::string raw = PrinterText(printer, value), shown;
    for (char c : raw)
      if (c != 0) shown += c;  // the UTF-16 values shown as their text
    std::string key(value, value + std::char_traits<char16_t>::length(value));
    text << "  " << key << " = " << shown << "\n";
  }
  text << "  MetricSystem = " << static_cast<int>(PrinterText(printer, u"MetricSystem")[0]) << "\n\nCapabilities\n";
  for (int dc = 1; dc <= 20; ++dc) {
    std::vector<std::uint8_t> out(64 * 16, 0);
    const int answer = DeviceCapabilitiesW(kPrinter, u"FILE:", static_cast<WORD>(dc), out.data(), nullptr);
    text << "  DC_" << CapabilityName(dc) << " = " << answer;
    const auto* longs = reinterpret_cast<const LONG*>(out.data());
    const auto* words = reinterpret_cast<const WORD*>(out.data());
    const auto* units = reinterpret_cast<const char16_t*>(out.data());
    auto slot = [&](int i, int size) {
      std::string s;
      for (int c = 0; c < size && units[i * size + c]; ++c) s += static_cast<char>(units[i * size + c]);
      return s;
    };
    for (int i = 0; i < answer && i < 16; ++i) {
      if (dc == DC_PAPERS || dc == DC_BINS) text << (i ? ", " : ": ") << words[i];
      if (dc == DC_PAPERSIZE || dc == DC_ENUMRESOLUTIONS)
        text << (i ? ", " : ": ") << longs[2 * i] << " x " << longs[2 * i + 1];
      if (dc == DC_PAPERNAMES) text << (i ? ", " : ": ") << slot(i, 64);
      if (dc == DC_BINNAMES) text << ": " << slot(i, 24);
    }
    if (dc == DC_MINEXTENT || dc == DC_MAXEXTENT) text << ": " << longs[0] << " x " << longs[1];
    text << "\n";
  }

  // The application asks for A4 landscape; the driver merges it.
  NTDEVMODE app{};
  app.dmPublic.dmSpecVersion = 0x0401;
  app.dmPublic.dmDriverVersion = 0x4006;
  app.dmPublic.dmSize = 220;
  app.dmPublic.dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  app.dmPublic.dmOrientation = 2;
  app.dmPublic.dmPaperSize = 9;
  NTDEVMODE merged{};
  ASSERT_EQ(DocumentPropertiesW(HWND{}, printer, const_cast<LPWSTR>(kPrinter), &merged.dmPublic, &app.dmPublic,
                                DM_MODIFY | DM_COPY),
            1);
  text << "\nThe merged devmode (A4 landscape asked)\n";
  for (const auto& [name, value] : Decode(&merged)) text << "  " << name << " = " << value << "\n";

  HDC dc = CreateDCW(u"WINSPOOL", kPrinter, nullptr, &merged.dmPublic);
  ASSERT_TRUE(dc);
  const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
  text << "\nThe page: " << GetDeviceCaps(dc, PHYSICALWIDTH) << " x " << GetDeviceCaps(dc, PHYSICALHEIGHT)
       << " pixels, printable " << width << " x " << height << "\n";
  text.close();
  EXPECT_GT(width, height) << "landscape";
  DOCINFOW info{sizeof(DOCINFOW), u"Driver settings", u"C:\\DEMO\\DRIVER.PRN", nullptr, 0};
  ASSERT_GT(StartDocW(dc, &info), 0);
  ASSERT_GT(StartPage(dc), 0);
  // A frame round the printable area and a black bar across its top.
  PatBlt(dc, 0, 0, width, 40, BLACKNESS);
  PatBlt(dc, 0, height - 40, width, 40, BLACKNESS);
  PatBlt(dc, 0, 0, 40, height, BLACKNESS);
  PatBlt(dc, width - 40, 0, 40, height, BLACKNESS);
  PatBlt(dc, width / 4, height / 3, width / 2, height / 3, BLACKNESS);
  ASSERT_GT(EndPage(dc), 0);
  ASSERT_GT(EndDoc(dc), 0);
  DeleteDC(dc);

  std::ifstream in(root_.HostPath("C:\\DEMO\\DRIVER.PRN"), std::ios::binary);
  const std::string port((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t at = port.find("\033*g"), end = port.find("\033*rC", at == std::string::npos ? 0 : at);
  ASSERT_NE(at, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  // The sheet's raster width: a landscape page is printed turned onto the
  // portrait sheet, so its rows are as wide as the page is high.
  const int rasterWidth = width > height ? height : width;
  // Black at 600 dpi (two planes, twice the bytes), colour at 300.
  const std::size_t colour = (static_cast<std::size_t>(rasterWidth) + 7) / 8,
                    black = (2 * static_cast<std::size_t>(rasterWidth) + 7) / 8;
  testsupport::pcl::PclRasterReader reader({black, black, colour, colour, colour});
  ASSERT_TRUE(reader.Parse(std::vector<std::uint8_t>(port.begin() + static_cast<std::ptrdiff_t>(at),
                                                     port.begin() + static_cast<std::ptrdiff_t>(end))))
      << reader.error();
  const auto& rows = reader.rows();
  ASSERT_GT(rows.size(), static_cast<std::size_t>(width / 2));
  const std::string ppm = root_.HostPath("C:\\DEMO\\DRIVER_PAGE.ppm"), png = root_.HostPath("C:\\DEMO\\DRIVER_PAGE.PNG");
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << rasterWidth << " " << rows.size() << "\n255\n";
    for (const auto& row : rows)
      for (int x = 0; x < rasterWidth; ++x) {
        auto dot = [&](std::size_t plane, int i) {
          const auto& bytes = row[plane];
          return static_cast<std::size_t>(i / 8) < bytes.size() && (bytes[static_cast<std::size_t>(i / 8)] & (0x80 >> (i % 8)));
        };
        const bool k = dot(0, 2 * x) || dot(1, 2 * x), c = dot(2, x), m = dot(3, x), y = dot(4, x);
        const char rgb[3] = {static_cast<char>(k || c ? 0 : 255), static_cast<char>(k || m ? 0 : 255),
                             static_cast<char>(k || y ? 0 : 255)};
        out.write(rgb, 3);
      }
  }
  ASSERT_EQ(std::system(("pnmtopng '" + ppm + "' > '" + png + "' && rm '" + ppm + "'").c_str()), 0);
  if (const char* dir = std::getenv("DRVSHEET_DEMO_DIR")) {
    std::filesystem::create_directories(dir);
    for (const char* file : {"DRIVER.TXT", "DRIVER_PAGE.PNG"})
      std::filesystem::copy_file(root_.HostPath(std::string("C:\\DEMO\\") + file), std::string(dir) + "/" + file,
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
}  // namespace drvsheet_test
