// The PDF printer's page: paper size and orientation and the resolution from
// the devmode, the unprintable border from the printer data "Border". Values
// out of range fall back to the defaults, so the page and its bitmap are
// never empty or unbounded.
#include <algorithm>
#include <cstdint>

#include "platform/kernel/error.h"
#include "platform/pdfprint/pdf_device.h"
#include "platform/print/winspool.h"

namespace pdfprint {
namespace {

constexpr int kDefaultDpi = 300;
constexpr int kMinDpi = 72;
constexpr int kMaxDpi = 1200;
constexpr LONG kDefaultBorderMils = 250;  // 1/4 inch
// Paper of tenths of a millimetre: letter, A4, and custom sizes between one
// inch and 600 mm a side.
constexpr int kLetterWidth = 2159, kLetterHeight = 2794;
constexpr int kA4Width = 2100, kA4Height = 2970;
constexpr int kMinPaper = 254, kMaxPaper = 6000;
// The page bitmap stays below this many pixels (letter at 1200 dpi fits);
// a larger page is drawn at the default resolution.
constexpr int64_t kMaxPagePixels = 150'000'000;

constexpr DWORD kDmOrientation = 0x00000001;
constexpr DWORD kDmPaperSize = 0x00000002;
constexpr DWORD kDmPaperLength = 0x00000004;
constexpr DWORD kDmPaperWidth = 0x00000008;
constexpr DWORD kDmPrintQuality = 0x00000400;

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// The paper in tenths of a millimetre, portrait.
void PaperOf(const DEVMODEW* dm, int* width, int* height) {
  *width = kLetterWidth;
  *height = kLetterHeight;
  if (dm == nullptr) return;
  if ((dm->dmFields & kDmPaperSize) && dm->dmPaperSize == DMPAPER_A4) {
    *width = kA4Width;
    *height = kA4Height;
  }
  if ((dm->dmFields & kDmPaperWidth) && (dm->dmFields & kDmPaperLength) &&
      InRange(dm->dmPaperWidth, kMinPaper, kMaxPaper) && InRange(dm->dmPaperLength, kMinPaper, kMaxPaper)) {
    *width = dm->dmPaperWidth;
    *height = dm->dmPaperLength;
  }
}

LONG BorderMils(HANDLE printer) {
  DWORD type = 0, value = 0, needed = 0;
  if (GetPrinterDataW(printer, u"Border", &type, reinterpret_cast<LPBYTE>(&value), sizeof value, &needed) !=
          ERROR_SUCCESS ||
      needed != sizeof value)
    return kDefaultBorderMils;
  LONG mils = static_cast<LONG>(value);
  return mils < 0 ? kDefaultBorderMils : mils;
}

int ToPixels(int tenths_mm, int dpi) { return static_cast<int>((static_cast<int64_t>(tenths_mm) * dpi + 127) / 254); }

}  // namespace

PageSetup ReadPageSetup(const DEVMODEW* dm, HANDLE printer) {
  PageSetup s;
  bool devmode = dm != nullptr && dm->dmSize >= offsetof(DEVMODEW, dmFormName);
  if (!devmode) dm = nullptr;
  int width = 0, height = 0;
  PaperOf(dm, &width, &height);
  if (dm && (dm->dmFields & kDmOrientation) && dm->dmOrientation == DMORIENT_LANDSCAPE) std::swap(width, height);
  s.dpi = kDefaultDpi;
  if (dm && (dm->dmFields & kDmPrintQuality) && InRange(dm->dmPrintQuality, kMinDpi, kMaxDpi)) s.dpi = dm->dmPrintQuality;
  if (static_cast<int64_t>(ToPixels(width, s.dpi)) * ToPixels(height, s.dpi) > kMaxPagePixels) s.dpi = kDefaultDpi;
  s.paper_width = ToPixels(width, s.dpi);
  s.paper_height = ToPixels(height, s.dpi);
  s.width_points = width * 72.0 / 254.0;
  s.height_points = height * 72.0 / 254.0;
  // A border wider than half the page is held at a quarter of it.
  int64_t border = static_cast<int64_t>(BorderMils(printer)) * s.dpi / 1000;
  int shorter = std::min(s.paper_width, s.paper_height);
  if (border * 2 >= shorter) border = shorter / 4;
  s.border = static_cast<int>(border);
  return s;
}

}  // namespace pdfprint
