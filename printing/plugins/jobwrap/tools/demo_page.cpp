// Prints a page of its own through the back end of the print road, as the
// graphics driver will hand one over: the page is drawn with the drawing
// layer (black text at 600 dpi one bit a pixel, colour at 300 dpi eight bits
// a channel), given band by band to the simulated printer's virtual printer,
// which halftones the colour through "tonemill.dll" and has "jobwrap.dll"
// write the PCL to the printer's port file. The port file is then decoded
// with the PCL reader and the page written as a PNG.
//
//   jobwrap_demo_page <simulated printer's capability file>
//
// Runs below LUMARO_ROOT; prints where the port file and the PNG are. Exits
// 1 when the page cannot be printed or its black does not decode back to the
// black that was drawn.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/window_dc.h"
#include "platform/print/winspool.h"
#include "platform/windows.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/common/cs_per_printer.h"
#include "printing/common/cs_strings.h"
#include "printing/testsupport/pcl_raster_reader.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_device_context.h"

namespace {

constexpr char16_t kPrinterName[] = u"Lumaro QX 2040 (demo)";
constexpr char kPortFile[] = "C:\\DEMO\\PAGE.PRN";
constexpr char kPngFile[] = "C:\\DEMO\\PAGE.PNG";
constexpr char kCapabilityFile[] = "SIMPRINT.QXC";  // in the printer driver directory

// Letter at 300 dpi within the simulated printer's margins (1/4 inch left
// and right, 0.04 inch at the top, 1/2 inch at the bottom: 8 x 10.46 inches
// printable); the page takes 8 x 10.4 inches of it, in whole bands.
constexpr int kColourWidth = 2400, kColourHeight = 3120;
constexpr int kBlackWidth = 2 * kColourWidth, kBlackHeight = 2 * kColourHeight;
constexpr int kBandRows = 48;  // colour rows a band; the black band has twice as many
static_assert(kColourHeight % kBandRows == 0);

int Fail(const std::string& what) {
  std::fprintf(stderr, "demo page: %s\n", what.c_str());
  return 1;
}

// A top-down DIB section selected into a memory DC of its own.
struct Canvas {
  Canvas(int width, int height, int bitsPerPixel) : width(width), height(height) {
    std::vector<std::uint8_t> header(sizeof(BITMAPINFOHEADER) + 2 * sizeof(RGBQUAD), 0);
    auto* info = reinterpret_cast<BITMAPINFO*>(header.data());
    info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info->bmiHeader.biWidth = width;
    info->bmiHeader.biHeight = -height;
    info->bmiHeader.biPlanes = 1;
    info->bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
    info->bmiHeader.biCompression = BI_RGB;
    if (bitsPerPixel == 1) {  // 0 black, 1 white: as the band renderer's bands
      auto* colours = reinterpret_cast<RGBQUAD*>(header.data() + sizeof(BITMAPINFOHEADER));
      colours[0] = {0, 0, 0, 0};
      colours[1] = {255, 255, 255, 0};
    }
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateDIBSection(dc, info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    if (bitmap != nullptr) old = SelectObject(dc, bitmap);
    stride = ((width * bitsPerPixel + 31) / 32) * 4;
    RECT all{0, 0, width, height};
    if (bitmap != nullptr) FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  ~Canvas() {
    if (old != nullptr) SelectObject(dc, old);
    if (bitmap != nullptr) DeleteObject(bitmap);
    DeleteDC(dc);
  }
  const std::uint8_t* Row(int y) const { return bits + static_cast<std::size_t>(y) * stride; }

  int width, height, stride = 0;
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;
  std::uint8_t* bits = nullptr;
};

void Text(HDC dc, int x, int y, int height, int weight, const char* face, const std::string& text) {
  HFONT font = CreateFont(-height, 0, 0, 0, weight, 0, 0, 0, 0, 0, 0, 0, 0, face);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOut(dc, x, y, text.c_str(), static_cast<int>(text.size()));
  SelectObject(dc, old);
  DeleteObject(font);
}

void Box(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  RECT r{left, top, right, bottom};
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// The black page: a title, a few lines of text, a frame and fine rules.
void DrawBlack(Canvas& k) {
  HDC dc = k.dc;
  Text(dc, 300, 240, 220, 700, "Arial", "Lumaro QX 2040");
  Text(dc, 300, 560, 110, 400, "Arial", "A page printed through the back end of the print road");
  const char* const kLines[] = {
      "This page was drawn with the drawing layer: black at 600 dots per inch, one bit a dot,",
      "and colour at 300 dots per inch, eight bits a channel. The virtual printer took it band by",
      "band, the halftoning library dithered the colour, and the PCL encapsulator wrote it to the",
      "printer's port with delta row compression. What you see is that port file, decoded again.",
  };
  for (int i = 0; i < 4; ++i) Text(dc, 300, 900 + 130 * i, 70, 400, "Times New Roman", kLines[i]);
  Text(dc, 300, 5600, 70, 400, "Courier New", "Colour swatches, a grey ramp and a hue bar above; black at 600 dpi.");
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RECT frame{100, 100, kBlackWidth - 100, kBlackHeight - 100};
  FrameRect(dc, &frame, black);
  for (int i = 0; i < 40; ++i) Box(dc, 300 + 40 * i, 5900, 300 + 40 * i + 1 + i / 10, 6100, RGB(0, 0, 0));
}

// The colour page: swatches of the printer's inks and their pairs, a grey
// ramp and a hue bar, and a disc.
void DrawColour(Canvas& c) {
  HDC dc = c.dc;
  const COLORREF kSwatches[] = {RGB(0, 255, 255), RGB(255, 0, 255), RGB(255, 255, 0),
                                RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(0, 0, 255)};
  for (int i = 0; i < 6; ++i) Box(dc, 150 + 350 * i, 1200, 150 + 350 * i + 300, 1500, kSwatches[i]);
  for (int i = 0; i < 16; ++i) {
    const int v = 255 - i * 17;
    Box(dc, 150 + 131 * i, 1650, 150 + 131 * (i + 1), 1850, RGB(v, v, v));
  }
  for (int x = 150; x < 2250; ++x) {
    // Hue from red through yellow, green, cyan, blue and magenta.
    const double h = (x - 150) * 6.0 / 2100;
    const int sector = static_cast<int>(h);
    const int up = static_cast<int>((h - sector) * 255), down = 255 - up;
    const int rgb[6][3] = {{255, up, 0}, {down, 255, 0}, {0, 255, up}, {0, down, 255}, {up, 0, 255}, {255, 0, down}};
    const int* p = rgb[std::min(sector, 5)];
    Box(dc, x, 2000, x + 1, 2200, RGB(p[0], p[1], p[2]));
  }
  HBRUSH orange = CreateSolidBrush(RGB(255, 128, 0));
  HGDIOBJ oldBrush = SelectObject(dc, orange);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
  Ellipse(dc, 1700, 200, 2200, 700);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(orange);
}

bool Blank1(const Canvas& k, int y0, int rows) {
  for (int y = y0; y < y0 + rows; ++y) {
    const std::uint8_t* row = k.Row(y);
    for (int i = 0; i < kBlackWidth / 8; ++i)
      if (row[i] != 0xFF) return false;
  }
  return true;
}

bool Blank24(const Canvas& c, int y0, int rows) {
  for (int y = y0; y < y0 + rows; ++y) {
    const std::uint8_t* row = c.Row(y);
    for (int i = 0; i < 3 * kColourWidth; ++i)
      if (row[i] != 0xFF) return false;
  }
  return true;
}

// Copies a stretch of the pages into the bands: the black rows as they are
// (1 = white), the colour pixels' B, G, R into planes red, green and blue.
void FillBands(const Canvas& k, const Canvas& c, int top, BITMAP_OBJ& black, BITMAP_OBJ& colour) {
  for (int r = 0; r < 2 * kBandRows; ++r) {
    black.GotoScan(static_cast<std::uint16_t>(r));
    std::memcpy(black.GetScanlinePtr(0), k.Row(2 * top + r), kBlackWidth / 8);
  }
  for (int r = 0; r < kBandRows; ++r) {
    colour.GotoScan(static_cast<std::uint16_t>(r));
    const std::uint8_t* pixels = c.Row(top + r);
    for (int plane = 0; plane < 3; ++plane) {
      auto* out = static_cast<std::uint8_t*>(colour.GetScanlinePtr(plane));
      for (int x = 0; x < kColourWidth; ++x) out[x] = pixels[3 * x + 2 - plane];
    }
  }
}

bool DefinePrinter(const std::string& capabilitySource) {
  char16_t directory[MAX_PATH] = {};
  CSGetPrinterDriverDirectory(directory);
  std::string windowsDirectory;
  for (const char16_t* p = directory; *p; ++p) windowsDirectory += static_cast<char>(*p);
  const std::string target = lumaro::HostPathOf(windowsDirectory + "\\" + kCapabilityFile);
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(target).parent_path(), error);
  std::filesystem::copy_file(capabilitySource, target, std::filesystem::copy_options::overwrite_existing, error);
  if (error) return false;
  const std::string port = lumaro::HostPathOf(kPortFile);
  std::filesystem::create_directories(std::filesystem::path(port).parent_path(), error);
  std::filesystem::remove(port, error);  // one job, this one

  std::u16string portName(kPortFile, kPortFile + std::strlen(kPortFile));
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(kPrinterName);
  info.pPortName = const_cast<LPWSTR>(portName.c_str());
  info.pDriverName = const_cast<LPWSTR>(u"Lumaro QX 2040");
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  if (printer == nullptr) OpenPrinterW(const_cast<LPWSTR>(kPrinterName), &printer, nullptr);
  if (printer == nullptr) return false;
  SetPrinterDataW(printer, u"QXCFileName", REG_SZ, reinterpret_cast<const BYTE*>(kCapabilityFile),
                  static_cast<DWORD>(std::strlen(kCapabilityFile) + 1));
  ClosePrinter(printer);
  return true;
}

// The page through the virtual printer; 0 or the first failure.
std::int32_t PrintPage(const Canvas& k, const Canvas& c, std::uint64_t* blackDrawn) {
  std::int32_t error = 1;
  CSPerPrinter printer(&error, u"", kPrinterName);
  if (error != 0) return error;
  VirtualPrinter* vp = nullptr;
  if ((error = VPCreate2(&printer, &vp, 0, 1)) != 0) return error;
  std::unique_ptr<CSMemCollection> memory(new CSMemCollection);
  VPDeviceContext dc;
  dc.memory = memory.get();
  const char16_t kDocument[] = u"Demo page";
  std::copy(std::begin(kDocument), std::end(kDocument), dc.documentName);
  PUBLICPAGEDATA page{};
  page.printQuality = 1;
  page.paperSize = 1;  // letter
  page.orientation = 1;
  page.kResolution[0] = page.kResolution[1] = 600;
  page.colorResolution[0] = page.colorResolution[1] = 300;
  dc.pageData = &page;
  std::uint32_t handle = 0;
  std::int32_t r = vp->Capabilities()->GetPrintMode(&page.printMode, GetPrintModeParams());
  if (r >= 0) r = vp->OpenJob(&dc, &handle);
  BITMAP_OBJ black(&dc, kBlackWidth, 2 * kBandRows, 1, 1, 0, &error, 0xFF, 1);
  BITMAP_OBJ colour(&dc, kColourWidth, kBandRows, 3, 8, 0, &error, 0xFF, 1);
  if (r >= 0 && error != 0) r = error;
  if (r >= 0) r = VPStartPage(vp, &dc, &page, 1, 0, 300, 600, 600);
  if (r >= 0) r = VPSetGraphicsMode(vp, &dc, &page, &colour, 300, 300, &black, 600, 600);
  if (r >= 0) r = VPTopOfPage(vp, &dc, &page);
  *blackDrawn = 0;
  for (int top = 0; r >= 0 && top < kColourHeight; top += kBandRows) {
    for (int y = 2 * top; y < 2 * (top + kBandRows); ++y)
      for (int i = 0; i < kBlackWidth / 8; ++i) *blackDrawn += __builtin_popcount(static_cast<std::uint8_t>(~k.Row(y)[i]));
    if (Blank1(k, 2 * top, 2 * kBandRows) && Blank24(c, top, kBandRows)) {
      r = VPReceiveBlankBand(vp, &dc, kBandRows * 2400 / 300);  // as the driver skips an empty band
      continue;
    }
    FillBands(k, c, top, black, colour);
    std::int16_t out1 = 0, out2 = 0;
    r = VPReceiveBitmaps(vp, &dc, &page, 0, static_cast<std::int16_t>(top), &colour, 300, 300, 0,
                         static_cast<std::int16_t>(2 * top), &black, 600, 600, &out1, &out2, 0);
  }
  if (r >= 0) r = VPPageScanComplete(vp, &dc, &page, 0);
  if (r >= 0) r = VPEndPage(vp, &dc, nullptr, nullptr);
  if (vp->JobOpen()) {
    const std::int32_t closed = vp->CloseJob(&dc, handle);
    if (r >= 0) r = closed;
  }
  VPDestroy(vp);
  return r;
}

// Decodes the port file and composes the page at 300 dpi: each colour dot
// takes away its ink's complement, each of the 2 x 2 black dots a quarter of
// the light. Counts the black dots.
bool DecodePage(const std::vector<std::uint8_t>& job, Canvas& out, std::uint64_t* blackDots, std::size_t* rows,
                std::string* error) {
  testsupport::pcl::PclRasterReader reader({kBlackWidth / 8, kBlackWidth / 8, kColourWidth / 8, kColourWidth / 8,
                                        kColourWidth / 8});
  if (!reader.Parse(job)) {
    *error = reader.error();
    return false;
  }
  *rows = reader.rows().size();
  *blackDots = 0;
  auto dot = [](const std::vector<std::uint8_t>& row, int x) { return (row[x / 8] >> (7 - x % 8)) & 1; };
  for (std::size_t y = 0; y < reader.rows().size() && y < static_cast<std::size_t>(out.height); ++y) {
    const auto& planes = reader.rows()[y];
    std::uint8_t* pixels = out.bits + y * out.stride;
    for (int x = 0; x < kColourWidth; ++x) {
      const int k = dot(planes[0], 2 * x) + dot(planes[0], 2 * x + 1) + dot(planes[1], 2 * x) + dot(planes[1], 2 * x + 1);
      *blackDots += k;
      const int light = 255 * (4 - k) / 4;
      const int cmy[3] = {dot(planes[2], x), dot(planes[3], x), dot(planes[4], x)};
      pixels[3 * x + 2] = static_cast<std::uint8_t>(cmy[0] ? 0 : light);  // cyan takes red
      pixels[3 * x + 1] = static_cast<std::uint8_t>(cmy[1] ? 0 : light);  // magenta takes green
      pixels[3 * x + 0] = static_cast<std::uint8_t>(cmy[2] ? 0 : light);  // yellow takes blue
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return Fail("usage: jobwrap_demo_page <simulated printer's capability file>");
  if (!DefinePrinter(argv[1])) return Fail("cannot define the printer below the system root");

  Canvas black(kBlackWidth, kBlackHeight, 1);
  Canvas colour(kColourWidth, kColourHeight, 24);
  if (black.bits == nullptr || colour.bits == nullptr) return Fail("cannot make the page's bitmaps");
  DrawBlack(black);
  DrawColour(colour);

  std::uint64_t blackDrawn = 0;
  const std::int32_t printed = PrintPage(black, colour, &blackDrawn);
  if (printed < 0) return Fail("printing failed with " + std::to_string(printed));

  const std::string port = lumaro::HostPathOf(kPortFile);
  std::ifstream in(port, std::ios::binary);
  const std::vector<std::uint8_t> job((std::istreambuf_iterator<char>(in)), {});
  Canvas page(kColourWidth, kColourHeight, 24);
  std::uint64_t blackDots = 0;
  std::size_t rows = 0;
  std::string error;
  if (!DecodePage(job, page, &blackDots, &rows, &error)) return Fail("the port file does not decode: " + error);
  const std::string png = lumaro::HostPathOf(kPngFile);
  if (!lumaro::gdi::WriteBitmapPng(page.bitmap, png)) return Fail("cannot write " + png);

  std::printf("port file: %s (%zu bytes of PCL)\n", port.c_str(), job.size());
  std::printf("decoded page: %s (%d x %d at 300 dpi, %zu raster rows)\n", png.c_str(), kColourWidth, kColourHeight,
              rows);
  std::printf("black dots: %llu drawn, %llu decoded\n", static_cast<unsigned long long>(blackDrawn),
              static_cast<unsigned long long>(blackDots));
  if (blackDots != blackDrawn) return Fail("the black plane did not decode back to the black drawn");
  return 0;
}
