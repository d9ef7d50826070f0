// A phone book report printed to the suite's own printer: the detail list
// through the graphics driver to PCL in the printer's port file, whose raster
// pages are decoded (the print road's PCL reader) into PNGs and judged by
// their ink.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "fax/addressbook/pb_report_layout.h"
#include "fax/addressbook/pb_reports.h"
#include "fax/addressbook/phonebook_entry.h"
#include "platform/kernel/clock.h"
#include "platform/print/winspool.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/testsupport/raster_page_png.h"

namespace dialcard::test {
namespace {

constexpr const char16_t* kDriver = u"Lumaro Graphics Driver";
constexpr const char16_t* kPrinter = u"Lumaro Printer";
constexpr const char* kPrinterA = "Lumaro Printer";

class ReportsPclTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lumaro::PinRootClock(1773476813, 60));
    DRIVER_INFO_3W info{};
    info.cVersion = 3;
    info.pName = const_cast<LPWSTR>(kDriver);
    info.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
    info.pDriverPath = const_cast<LPWSTR>(u"gdibridge.dll");
    ASSERT_TRUE(AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&info)));
    PRINTER_INFO_2W printer{};
    printer.pPrinterName = const_cast<LPWSTR>(kPrinter);
    printer.pPortName = const_cast<LPWSTR>(u"LPT1:");
    printer.pDriverName = const_cast<LPWSTR>(kDriver);
    printer.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    printer_ = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&printer));
    ASSERT_TRUE(printer_);
    // The simulated printer's capabilities; the jobs go to the port's file.
    std::filesystem::copy_file(SIM_QXC_PATH, root_.HostPath("C:\\SIM.QXC"));
    SetText(u"QXCFileName", "~C:\\SIM.QXC");
    SetText(u"Port Output", "File");
  }
  void TearDown() override {
    if (printer_) ClosePrinter(printer_);
  }
  void SetText(const char16_t* value, const std::string& text) {
    SetPrinterDataW(printer_, value, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                    static_cast<DWORD>(text.size() + 1));
  }
  std::string PortBytes() const {
    std::ifstream in(root_.HostPath(lumaro::PortOutputPath("LPT1:")), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  HANDLE printer_ = nullptr;
};

// A decoded page: black where any plane has ink.
struct Page {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool Ink(int x, int y) const {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return rgb[at] < 128 || rgb[at + 1] < 128 || rgb[at + 2] < 128;
  }
};

Page ReadPng(const std::string& png) {
  Page page;
  const std::string ppm = png + ".check.ppm";
  // pnmtopng writes a page without colour as grey or one bit a pixel.
  if (std::system(("pngtopnm '" + png + "' | ppmtoppm > '" + ppm + "'").c_str()) != 0) return page;
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int max = 0;
  in >> magic >> page.width >> page.height >> max;
  in.get();
  page.rgb.resize(static_cast<std::size_t>(page.width) * page.height * 3);
  in.read(reinterpret_cast<char*>(page.rgb.data()), static_cast<std::streamsize>(page.rgb.size()));
  if (magic != "P6" || !in) page = Page{};
  return page;
}

// The longest run of inked columns across row `y`, from x = `from`.
int InkRun(const Page& p, int from, int y) {
  int x = from;
  while (x < p.width && !p.Ink(x, y)) ++x;
  int start = x;
  while (x < p.width && p.Ink(x, y)) ++x;
  return x - start;
}

TEST_F(ReportsPclTest, TheDetailListPrintsThroughTheGraphicsDriverOnTwoPagesInsideItsMargins) {
  std::vector<std::unique_ptr<PersonEntry>> persons;
  std::vector<ReportRow> rows;
  std::string notes;
  for (int i = 0; i < 40; ++i) notes += "note" + std::to_string(i) + " ";
  for (int i = 0; i < 12; ++i) {
    persons.push_back(std::make_unique<PersonEntry>("", "First" + std::to_string(i), "Last", "555-01" + std::to_string(i),
                                                    "555-0100", "Company", notes));
    rows.push_back({persons.back().get(), false});
  }
  SpeedDialTable speed_dial{};
  HDC dc = CreateDCA("WINSPOOL", kPrinterA, nullptr, nullptr);
  ASSERT_TRUE(dc);
  const int width = GetDeviceCaps(dc, HORZRES), height = GetDeviceCaps(dc, VERTRES);
  const int top_border = GetDeviceCaps(dc, PHYSICALOFFSETY),
            bottom_border = GetDeviceCaps(dc, PHYSICALHEIGHT) - height - top_border;
  ReportPrinter printer{kPrinterA, "WINSPOOL", "LPT1:", HGLOBAL{}, dc};
  EXPECT_EQ(PrintPhoneBookReport(kCmdDetailList, rows, false, speed_dial, printer, HWND{}), 0);
  DeleteDC(dc);

  const std::string port = PortBytes();
  ASSERT_FALSE(port.empty());
  std::vector<Page> pages;
  for (std::size_t at = 0; pages.size() < 4;) {
    const std::string png = "C:\\REPORT" + std::to_string(pages.size() + 1) + ".PNG";
    at = testsupport::pcl::DecodeRasterPage(root_, port, at, width, png);
    if (at == std::string::npos) break;
    pages.push_back(ReadPng(root_.HostPath(png)));
    if (const char* keep = std::getenv("LUMARO_REPORT_IMAGES"))
      std::filesystem::copy_file(root_.HostPath(png), std::string(keep) + "/DETAIL_PCL" + std::to_string(pages.size()) + ".PNG",
                                 std::filesystem::copy_options::overwrite_existing);
  }
  ASSERT_EQ(pages.size(), 2u) << "the twelve entries fill two pages";

  // The report's margins are 6.35 mm from the paper's top and 19.05 mm from
  // its bottom (75 and 225 pixels); the printable area starts inside the
  // printer's own border, so the rest of each margin stays clear. The
  // printer leaves blank rows at the end of a page out of its raster.
  const int clear_top = std::max(0, 75 - top_border), clear_bottom = std::max(0, 225 - bottom_border);
  for (std::size_t n = 0; n < pages.size(); ++n) {
    const Page& p = pages[n];
    ASSERT_EQ(p.width, width);
    ASSERT_LE(p.height, height);
    int ink = 0, outside = 0;
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        ink += p.Ink(x, y);
        outside += (y < clear_top || y >= height - clear_bottom) && p.Ink(x, y);
      }
    EXPECT_GT(ink, 10000) << "page " << n + 1;
    EXPECT_EQ(outside, 0) << "page " << n + 1 << ": ink in a margin";
  }
  // The first page's title block is framed by 3-pixel lines: two bands of
  // three rows inked across most of the page, and a line down its left side
  // between them (centred on the block's edge, which is the printable
  // area's: the pixel outside it is cut).
  const Page& first = pages[0];
  std::vector<int> ruled;
  for (int y = 0; y < first.height / 4; ++y)
    if (InkRun(first, 0, y) > first.width / 2) ruled.push_back(y);
  ASSERT_EQ(ruled.size(), 6u) << "the frame's top and bottom lines";
  EXPECT_EQ(ruled[2] - ruled[0], 2);
  EXPECT_EQ(ruled[5] - ruled[3], 2);
  const int middle = (ruled[2] + ruled[3]) / 2;
  EXPECT_EQ(InkRun(first, 0, middle), 2) << "the frame's left line";
}

}  // namespace
}  // namespace dialcard::test
