// Jobs printed from an application's drawing calls to PCL at the printer's
// port, and the port file read back: the fixture of the print road's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "printing/common/per_cis.h"
#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/testsupport/pcl_raster_reader.h"

namespace gdibridge_test {

// The test printer's port, "LPT1:", is a file below the root.
inline constexpr const char* kPortFile = "C:\\WINDOWS\\SPOOL\\PORTS\\LPT1.PRN";
// The simulated printer: black at twice the page's 300 dpi, colour at it.
inline constexpr int kBlackFactor = 2;

using Planes = std::vector<std::vector<std::vector<std::uint8_t>>>;  // [row][plane] bytes, ink set

class PrintRoadTest : public UserModeTest {
 protected:
  void SetUp() override {
    UserModeTest::SetUp();
    std::int32_t error = 0;
    PerMachine machine(&error);
    machine.StoreWord(u"External24", 0);
    machine.StoreWord(u"ImageSharpening", 0);
  }

  // Prints `pages` pages, page n (from 1) drawn by draw(dc, n).
  void Print(const NTDEVMODE& devmode, int pages, const std::function<void(HDC, int)>& draw) {
    HDC dc = Create(&devmode);
    ASSERT_TRUE(dc);
    width_ = GetDeviceCaps(dc, HORZRES);
    height_ = GetDeviceCaps(dc, VERTRES);
    ASSERT_GT(Start(dc), 0);
    for (int page = 1; page <= pages; ++page) {
      ASSERT_GT(StartPage(dc), 0);
      draw(dc, page);
      ASSERT_GT(EndPage(dc), 0);
    }
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
  }

  // The port file's pages, each decoded from its raster configuration to
  // the end of its raster graphics, in rows of `width` page pixels (the
  // printable width when 0).
  std::vector<Planes> PortPages(int width = 0) {
    const int printable = width_;
    if (width != 0) width_ = width;
    std::ifstream in(lumaro::HostPathOf(kPortFile), std::ios::binary);
    const std::string port((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Planes> pages;
    for (std::size_t at = port.find("\033*g"); at != std::string::npos; at = port.find("\033*g", at + 1)) {
      const std::size_t end = port.find("\033*rC", at);
      if (end == std::string::npos) break;
      testsupport::pcl::PclRasterReader reader(PlaneBytes());
      EXPECT_TRUE(reader.Parse(std::vector<std::uint8_t>(port.begin() + static_cast<std::ptrdiff_t>(at),
                                                         port.begin() + static_cast<std::ptrdiff_t>(end))))
          << reader.error();
      pages.push_back(reader.rows());
    }
    width_ = printable;
    return pages;
  }
  // On a page of 300 dpi a raster row is a row of the 300 dpi colour
  // planes with the two rows of the 600 dpi black plane; on a page of 600
  // dpi all four planes are of 600 dpi.
  std::vector<std::size_t> PlaneBytes() const {
    if (pageDpi_ == 600) return std::vector<std::size_t>(4, (static_cast<std::size_t>(width_) + 7) / 8);
    return {BlackBytes(), BlackBytes(), ColourBytes(), ColourBytes(), ColourBytes()};
  }
  std::size_t ColourBytes() const { return (static_cast<std::size_t>(width_) + 7) / 8; }
  std::size_t BlackBytes() const { return (static_cast<std::size_t>(width_) * kBlackFactor + 7) / 8; }

  std::string PortText() {
    std::ifstream in(lumaro::HostPathOf(kPortFile), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  int width_ = 0, height_ = 0;
  int pageDpi_ = 300;  // 300 or 600
};

// The page as `draw` draws it into a 24-bit memory bitmap: top-down rows of
// blue, green and red bytes, each row padded to 4 bytes.
inline std::vector<std::uint8_t> MemoryDrawing(int width, int height, const std::function<void(HDC)>& draw) {
  HDC memory = CreateCompatibleDC(HDC{});
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, HANDLE{}, 0);
  EXPECT_TRUE(bitmap);
  HGDIOBJ old = SelectObject(memory, bitmap);
  PatBlt(memory, 0, 0, width, height, WHITENESS);
  draw(memory);
  GdiFlush();
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  const auto* first = static_cast<const std::uint8_t*>(bits);
  std::vector<std::uint8_t> pixels(first, first + stride * static_cast<std::size_t>(height));
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  return pixels;
}

// The ink at page pixel (x, y): black on the two black planes at twice the
// resolution across, cyan, magenta and yellow on the colour planes.
struct Ink {
  bool black, cyan, magenta, yellow;
  bool operator==(const Ink&) const = default;
};
inline Ink InkAt(const Planes& page, int x, int y) {
  const auto dot = [&](std::size_t plane, int at) {
    const auto& bytes = page[static_cast<std::size_t>(y)][plane];
    return static_cast<std::size_t>(at / 8) < bytes.size() && (bytes[static_cast<std::size_t>(at / 8)] & (0x80 >> (at % 8))) != 0;
  };
  return Ink{dot(0, 2 * x) || dot(1, 2 * x) || dot(0, 2 * x + 1) || dot(1, 2 * x + 1), dot(2, x), dot(3, x), dot(4, x)};
}

// The fax printer "Lumaro Fax", of the same driver on the port "FAX:" (a
// file), with the capability file at `qxc` (printer index 31); null when
// it cannot be added.
inline constexpr const char16_t* kFaxPrinter = u"Lumaro Fax";
inline HANDLE AddFaxPrinter(const lumaro::test::TestRoot&, const char* qxc) {
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(kFaxPrinter);
  info.pPortName = const_cast<LPWSTR>(u"FAX:");
  info.pDriverName = const_cast<LPWSTR>(kDriver);
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  if (!printer) return printer;
  std::error_code ec;
  std::filesystem::copy_file(qxc, lumaro::HostPathOf("C:\\FAX.QXC"), std::filesystem::copy_options::overwrite_existing,
                             ec);
  const std::string file = "~C:\\FAX.QXC";
  SetPrinterDataW(printer, u"QXCFileName", REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                  static_cast<DWORD>(file.size() + 1));
  return printer;
}

// A decoded page as a PNG for a person to look at: black, cyan, magenta and
// yellow ink mixed on white, `width` page pixels across.
inline void WritePagePng(const Planes& page, int width, const std::string& png) {
  const std::string ppm = png + ".ppm";
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n" << width << " " << page.size() << "\n255\n";
    for (int y = 0; y < static_cast<int>(page.size()); ++y)
      for (int x = 0; x < width; ++x) {
        const Ink ink = InkAt(page, x, y);
        const char rgb[3] = {static_cast<char>(ink.black || ink.cyan ? 0 : 255),
                             static_cast<char>(ink.black || ink.magenta ? 0 : 255),
                             static_cast<char>(ink.black || ink.yellow ? 0 : 255)};
        out.write(rgb, 3);
      }
  }
  const std::string command = "pnmtopng '" + ppm + "' > '" + png + "' && rm '" + ppm + "'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace gdibridge_test
