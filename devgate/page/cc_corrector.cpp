// The colour corrector's page calls: set-up per page, the tone curve and
// colour tables of each input row, and the hand-over to the colour copy
// pipe at the page's start and end.
#include "devgate/page/cc_corrector.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <string>

#include "devgate/page/cc_output.h"
#include "devgate/frame/frame_product_ini.h"
#include "devgate/updn/updn_types.h"
#include "platform/copystage/copystage.h"

namespace devgate {
namespace {

constexpr const char* kCustomizations = "Product Customizations";

BYTE Clamp(int v) { return static_cast<BYTE>(std::clamp(v, 0, 255)); }

// The product INI's colour tables, read once per product INI for the life
// of the process.
std::shared_ptr<const ScanColor> CopyColorTables(const std::string& ini) {
  static std::mutex lock;
  static std::string* read_from = new std::string;  // lives as long as the process
  static auto* tables = new std::shared_ptr<const ScanColor>;
  std::lock_guard<std::mutex> hold(lock);
  if (!*tables || *read_from != ini) {
    *tables = std::make_shared<const ScanColor>(ReadScanColor(ini));
    *read_from = ini;
  }
  return *tables;
}

// Tone curve then colour tables, in place, on one row of `pixels`.
void CorrectRow(const ColorCorrector& c, BYTE* p, LONG pixels) {
  const ScanColor& ini = *c.iniTables;
  for (LONG i = 0; i < pixels; ++i, p += 3) {
    if (c.kind == kCcInputRgb) {
      if (c.tone) {
        int y = (306 * p[0] + 601 * p[1] + 117 * p[2]) >> 10;
        int d = c.toneCurve[y] - y;
        for (int k = 0; k < 3; ++k) p[k] = Clamp(p[k] + d);
      }
      for (int k = 0; k < 3; ++k) p[k] = c.tableA[p[k]];
      continue;
    }
    if (c.tone) p[0] = c.toneCurve[p[0]];
    // YCC through the INI tables and back; without them the values stay.
    if (!ini.tables) continue;
    BYTE rgb[3];
    YccToRgbNeutral(p[0], p[1], p[2], false, rgb);
    int r = ini.columns[0][rgb[0]], g = ini.columns[1][rgb[1]], b = ini.columns[2][rgb[2]];
    int y = (306 * r + 601 * g + 117 * b) >> 10;
    p[0] = Clamp(y);
    p[1] = Clamp(static_cast<int>((b - y) * 0.564 + 128));
    p[2] = Clamp(static_cast<int>((r - y) * 0.713 + 128));
  }
}

}  // namespace

ColorCorrector::ColorCorrector() = default;
ColorCorrector::~ColorCorrector() = default;

VdiError CcInit(ColorCorrector* c, LONG hzoom, LONG vzoom, LONG pipe1, LONG pipe2, LONG sharpen, LONG kind, BOOL tone,
                BOOL copystage) {
  if (!c) return kVdiBadParameter;
  // A zoom of 0 would divide the page's crop; a negative one means nothing.
  if (hzoom < 1 || vzoom < 1) return kVdiBadParameter;
  const std::string ini = ProductIniOfDevice(0);
  c->hzoom = hzoom;
  c->vzoom = vzoom;
  c->pipe1 = pipe1;
  c->pipe2 = pipe2;
  c->kind = kind == kCcInputRgb ? kCcInputRgb : kCcInputYcc;
  c->tone = tone != FALSE;
  c->copystage = copystage != FALSE;
  c->skipRows = GetPrivateProfileInt(kCustomizations, "SkipScanLines", 1, ini.c_str()) ? kCcSkipRows : 0;
  c->sharpen = std::clamp<LONG>(sharpen, 0, 4);
  if (sharpen == 0) c->sharpen = hzoom == 100 && vzoom == 100 ? 0 : 2;
  c->scaleFlags = (hzoom < 100 ? kCcReduceH : hzoom > 100 ? kCcEnlargeH : 0) |
                  (vzoom < 100 ? kCcReduceV : vzoom > 100 ? kCcEnlargeV : 0);
  for (int i = 0; i < 256; ++i) {
    c->tableA[i] = static_cast<BYTE>(std::min((270 * i) >> 8, 255));
    c->toneCurve[i] = static_cast<BYTE>(i <= 40 ? 0 : i >= 230 ? 255 : (i - 40) * 255 / 190);
  }
  try {
    c->iniTables = CopyColorTables(ini);
  } catch (const std::bad_alloc&) {
    return kUpDnNoMemory;
  }
  c->produced = 0;
  c->pageDone = false;
  return 0;
}

VdiError CcStartPage(ColorCorrector* c, LONG pen, LONG pixels, LONG rows, BYTE* out, DWORD space) {
  if (!c || pixels < 1 || rows < 1) return kVdiBadParameter;
  c->produced = 0;
  c->neutral = GetPrivateProfileInt(kCustomizations, "DisableNeutralCorrect", 0, ProductIniOfDevice(0).c_str()) == 0;
  c->inRows = rows - c->skipRows;
  c->lastInRow = c->inRows - 1;
  c->inRow = 0;
  c->inPixels = pixels;
  c->leftCrop = 0;
  c->outPixels = (c->scaleFlags & (kCcEnlargeH | kCcReduceH)) ? pixels * c->hzoom / 100 : pixels;
  if (c->outPixels > kCcMaxPixels) {
    // The middle of the page: the input drops what would go past the width.
    LONG drop = (c->outPixels * 100 - kCcMaxPixels * 100) / c->hzoom;
    c->outPixels = kCcMaxPixels;
    c->inPixels = pixels - drop;
    c->leftCrop = drop / 2 * 3;
  }
  c->outPixels = std::max<LONG>(c->outPixels, 1);
  c->outRows = (c->scaleFlags & (kCcEnlargeV | kCcReduceV)) ? std::max<LONG>(1, rows * c->vzoom / 100) : c->inRows;
  c->lastOutRow = c->outRows - 1;
  if ((c->scaleFlags & kCcEnlargeV) && c->outRows > kCcMaxRows) {
    c->lastOutRow = kCcMaxRows - 1;
    c->lastInRow = std::min(c->lastInRow, kCcMaxRows * 100 / c->vzoom);
  }
  c->outRowsReleased = 0;
  c->pageDone = c->inRows < 1;
  try {
    c->work.assign(static_cast<std::size_t>(c->inPixels) * 3, 0);
    c->scaler = std::make_unique<CcScaler>();
    CcScaler& sc = *c->scaler;
    sc.inPixels = c->inPixels;
    sc.outPixels = c->outPixels;
    sc.inRows = std::max<LONG>(c->inRows, 1);
    sc.outRows = c->outRows;
    sc.flags = c->scaleFlags;
    if (!c->scaler->Setup()) return kVdiBadParameter;
    c->sharpener = std::make_unique<CcSharpener>();
    CcSetupSharpener(*c->sharpener, c->sharpen, c->outRows);
  } catch (const std::bad_alloc&) {
    c->scaler.reset();
    c->sharpener.reset();
    return kUpDnNoMemory;
  }
  c->pageOpen = true;
  if (!c->copystage) return 0;
  LONG n = iInitColorCopyPipe(c->outPixels, -1, c->pipe2, c->pipe1, 2, pen, out, static_cast<LONG>(space));
  if (n < 0) return kUpDnBufferTooSmall;
  c->produced = static_cast<DWORD>(n);
  return 0;
}

VdiError CcProcessRow(ColorCorrector* c, const BYTE* row, BYTE* out, DWORD space) {
  if (!c) return kVdiBadParameter;
  c->produced = 0;
  if (!c->pageOpen || c->pageDone || !row) return 1;
  const LONG index = c->inRow++ - c->skipRows;
  if (index < 0) return 0;  // the rows the scanner's start leaves
  if (index > c->lastInRow) {
    c->pageDone = true;
    return 1;
  }
  std::copy(row + c->leftCrop, row + c->leftCrop + c->work.size(), c->work.begin());
  CorrectRow(*c, c->work.data(), c->inPixels);
  c->scaler->Take(c->work.data());
  DWORD at = 0;
  VdiError r = 0;
  for (std::vector<BYTE>& scaled : c->scaler->ready)
    if (r == 0) r = CcRelease(*c, scaled, out, space, at);
  c->scaler->ready.clear();
  c->produced = at;
  return r;
}

VdiError CcEndPage(ColorCorrector* c, BYTE* out, DWORD space) {
  if (!c) return kVdiBadParameter;
  c->produced = 0;
  if (!c->pageOpen) return 0;
  DWORD at = 0;
  VdiError r = CcFlush(*c, out, space, at);
  c->scaler.reset();
  c->sharpener.reset();
  c->work.clear();
  c->pageOpen = false;
  c->pageDone = true;
  if (c->copystage) {
    LONG n = iEndColorCopyPipe(out ? out + at : nullptr, static_cast<LONG>(space > at ? space - at : 0));
    if (n < 0) r = r ? r : kUpDnBufferTooSmall;
    else at += static_cast<DWORD>(n);
  }
  c->produced = at;
  return r;
}

VdiError CcDestroy(ColorCorrector* c) {
  if (!c) return kVdiBadParameter;
  c->scaler.reset();
  c->sharpener.reset();
  c->work = {};
  c->iniTables.reset();
  c->pageOpen = false;
  return 0;
}

DWORD CcBytesProduced(const ColorCorrector* c) { return c ? c->produced : 0; }

}  // namespace devgate
