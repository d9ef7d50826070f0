// The engine tests' recording printer driver (see test_driver.h).
#include "platform/ddi/tests/test_driver.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/ddi/winddi.h"
#include "platform/ddi/winddiui.h"
#include "platform/kernel/module_definition.h"
#include "platform/windows.h"
#include "platform/print/winspool.h"

namespace {

HINSTANCE g_instance;
// Guards g_log and the three page variables. It is not recursive, so nothing may call Log while
// holding it.
std::mutex g_mutex;
std::string g_log;
// The last finished page, three bytes a pixel from the top row down. It belongs to the module and
// not to a Device, so a test can read it after the DC is deleted.
std::vector<uint8_t> g_page;
int g_page_width = 0, g_page_height = 0;

// The arguments are evaluated and the line is formatted before the lock is taken. Helpers such as
// Brush can therefore make the engine call RealizeBrush, which logs too; its line then comes
// before the caller's. Lines longer than the buffer are cut.
void Log(const char* format, ...) {
  char line[4096];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  std::lock_guard lock(g_mutex);
  g_log += line;
  g_log += '\n';
}

// A null string gives an empty one, and anything outside ASCII becomes a question mark.
std::string Narrow(const char16_t* text) {
  std::string out;
  for (; text && *text; ++text) out += *text < 0x80 ? static_cast<char>(*text) : '?';
  return out;
}

// The state behind one DC. EnablePDEV makes it and returns it as the handle, DeviceOf finds it
// again from a surface, and DisablePDEV deletes it.
struct Device {
  HANDLE printer;
  HDEV hdev;
  DWORD hooks = 0, caps = 0, format = BMF_24BPP, palette_mode = PAL_RGB, punt = 0, reenter = 0, quiet = 0;
  // Names of the calls or conditions to fail, separated by commas without spaces.
  std::string fail;
  int page_width = 120, page_height = 90, band_width = 0, band_height = 0;
  std::vector<POINTL> bands;
  HPALETTE palette;
  HSURF surface;
  uint8_t* bits = nullptr;  // the surface's pixels, in the engine's memory
  size_t bits_size = 0;
  size_t next_band = 0;
  // Where the surface's top left pixel lies on the page. (-1,-1) tells the engine that no band is
  // left.
  POINTL origin{0, 0};
  std::vector<uint8_t> page;
  ULONG realized = 0;

  // Both sides get commas so that whole names match: "CurvedFillPath" in the list does not make
  // Fails("FillPath") true.
  bool Fails(const char* what) const { return (std::string(",") + fail + ",").find(std::string(",") + what + ",") != std::string::npos; }
};

DWORD ReadNumber(HANDLE printer, const char16_t* name, DWORD fallback) {
  DWORD type = 0, value = 0, needed = 0;
  if (GetPrinterDataW(printer, name, &type, reinterpret_cast<LPBYTE>(&value), sizeof value, &needed) != ERROR_SUCCESS)
    return fallback;
  return value;
}

// The buffer starts as zeros and its last byte is held back, so the text is terminated even if the
// stored data is not. A missing value, or one too long for the buffer, gives an empty string.
std::string ReadText(HANDLE printer, const char16_t* name) {
  DWORD type = 0, needed = 0;
  char text[512] = {};
  if (GetPrinterDataW(printer, name, &type, reinterpret_cast<LPBYTE>(text), sizeof text - 1, &needed) != ERROR_SUCCESS)
    return {};
  return text;
}

// Turns "0,0;0,40;0,80" into three points. A piece that does not parse is skipped, and an empty
// text gives no points.
std::vector<POINTL> Pairs(const std::string& text) {
  std::vector<POINTL> out;
  for (size_t at = 0; at < text.size();) {
    int x = 0, y = 0;
    if (std::sscanf(text.c_str() + at, "%d,%d", &x, &y) == 2) out.push_back(POINTL{x, y});
    size_t next = text.find(';', at);
    if (next == std::string::npos) break;
    at = next + 1;
  }
  return out;
}

int BitsOf(ULONG format) {
  switch (format) {
    case BMF_1BPP: return 1;
    case BMF_4BPP: return 4;
    case BMF_8BPP: return 8;
    case BMF_16BPP: return 16;
    case BMF_32BPP: return 32;
    default: return 24;
  }
}

std::string Rect(const RECTL& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%d,%d,%d,%d)", r.left, r.top, r.right, r.bottom);
  return text;
}

// The letter gives the kind of clip: T for trivial, R for one rectangle, C for complex. A complex
// one is enumerated in full, with the size of each batch logged before the rectangles.
std::string Clip(CLIPOBJ* clip) {
  if (clip == nullptr) return "clip=null";
  if (clip->iDComplexity == DC_TRIVIAL) return "clip=T" + Rect(clip->rclBounds);
  if (clip->iDComplexity == DC_RECT) return "clip=R" + Rect(clip->rclBounds);
  std::string out = "clip=C" + Rect(clip->rclBounds) + " n=";
  ULONG count = CLIPOBJ_cEnumStart(clip, FALSE, CT_RECTANGLES, CD_ANY, 0x0FFFFFFF);
  out += std::to_string(count) + " batches=";
  ULONG buffer[81];  // 324 bytes: a count and 20 rectangles
  std::string rects;
  // The last batch comes together with FALSE, so its rectangles are read before the loop ends.
  // Thirty rectangles in full batches would read batches=20,10.
  for (bool more = true; more;) {
    more = CLIPOBJ_bEnum(clip, sizeof buffer, buffer) != FALSE;
    auto* e = reinterpret_cast<ENUMRECTS*>(buffer);
    out += std::to_string(e->c) + (more ? "," : "");
    for (ULONG i = 0; i < e->c; ++i) rects += Rect(e->arcl[i]);
  }
  return out + " " + rects;
}

std::string Brush(BRUSHOBJ* brush) {
  if (brush == nullptr) return "brush=none";
  char text[64];
  // 0xFFFFFFFF marks a brush that is not a plain colour and has to be realized.
  if (brush->iSolidColor != 0xFFFFFFFF) {
    std::snprintf(text, sizeof text, "brush=solid:%06X", brush->iSolidColor);
    return text;
  }
  // On first use the engine calls RealizeBrush from here. The number read back is the one stored
  // there, so two calls that log the same number shared one realization.
  auto* realized = static_cast<ULONG*>(BRUSHOBJ_pvGetRbrush(brush));
  if (!realized) return "brush=unrealized";
  std::snprintf(text, sizeof text, "brush=realized:%u", *realized);
  return text;
}

// Describes a translation by what it does: up to four source palette entries are fetched and two
// printed, then six probe colours are translated. The first three probes are the 5-bit fields of a
// 16-bit pixel, the others the three bytes of a 24-bit one.
std::string Xlate(XLATEOBJ* xlate) {
  if (xlate == nullptr) return "xlate=null";
  char text[256];
  ULONG palette[4] = {};
  ULONG n = XLATEOBJ_cGetPalette(xlate, XO_SRCPALETTE, 4, palette);
  std::snprintf(text, sizeof text,
                "xlate=src%u,dst%u,entries%u,flags%X pal%u:%06X,%06X probe=%06X,%06X,%06X,%06X,%06X,%06X",
                xlate->iSrcType, xlate->iDstType, xlate->cEntries, xlate->flXlate, n, palette[0], palette[1],
                XLATEOBJ_iXlate(xlate, 0x1F), XLATEOBJ_iXlate(xlate, 0x3E0), XLATEOBJ_iXlate(xlate, 0x7C00),
                XLATEOBJ_iXlate(xlate, 0xFF), XLATEOBJ_iXlate(xlate, 0xFF00), XLATEOBJ_iXlate(xlate, 0xFF0000));
  return text;
}

// The sign of delta shows the row order: negative means the rows are stored bottom-up.
std::string Surface(SURFOBJ* surface) {
  if (surface == nullptr) return "src=none";
  char text[96];
  std::snprintf(text, sizeof text, "src=%dx%d,fmt%u,delta%d", surface->sizlBitmap.cx, surface->sizlBitmap.cy,
                surface->iBitmapFormat, surface->lDelta);
  return text;
}

std::string ClipLines(PATHOBJ* path, CLIPOBJ* clip, SURFOBJ* surface, LINEATTRS* line) {
  std::string out = "lines=";
  PATHOBJ_vEnumStartClipLines(path, clip, surface, line);
  // The record's fixed part is 24 bytes, two points of 8 and two 4-byte fields, which leaves 40
  // for five runs of 8. The small room makes the engine split a line with more runs over several
  // records.
  alignas(8) BYTE room[64];  // a record and 5 runs
  auto* record = reinterpret_cast<CLIPLINE*>(room);
  for (bool more = true; more;) {
    // As with clip rectangles, the record that comes with FALSE still counts.
    more = PATHOBJ_bEnumClipLines(path, sizeof room, record) != FALSE;
    char text[96];
    // Path coordinates have 4 fraction bits, so dividing by 16 gives whole pixels: 168 is 10.5 and
    // prints as 10.
    std::snprintf(text, sizeof text, "(%d,%d)-(%d,%d)s%X:", record->ptfxA.x / 16, record->ptfxA.y / 16,
                  record->ptfxB.x / 16, record->ptfxB.y / 16, static_cast<unsigned>(record->lStyleState));
    out += text;
    for (ULONG i = 0; i < record->c; ++i)
      out += std::to_string(record->arun[i].iStart) + "-" + std::to_string(record->arun[i].iStop) + (i + 1 < record->c ? "," : "");
    out += ";";
  }
  return out;
}

// The style lengths are printed through the integer member of their union. A solid line has no
// array and gives empty brackets.
std::string Style(LINEATTRS* line) {
  if (line == nullptr) return "style=null";
  std::string out = "la=" + std::to_string(line->fl) + "[";
  for (ULONG i = 0; i < line->cstyle && line->pstyle; ++i) out += std::to_string(line->pstyle[i].l) + (i + 1 < line->cstyle ? "," : "");
  return out + "]";
}

// The engine fills in dhpdev when EnableSurface associates the surface with its device, so this
// works for the driver's own surface. The drawing entries use the result without a check.
Device* DeviceOf(SURFOBJ* surface) { return surface ? static_cast<Device*>(surface->dhpdev) : nullptr; }

// All bits set is white in the direct colour formats. Because `bits` is the lowest address, one
// memset covers the surface whichever way its rows run.
void ClearSurface(Device& d) {
  if (d.bits) std::memset(d.bits, 0xFF, d.bits_size);
}

// The surface's pixels go into the page image at the band's origin.
void Capture(Device& d) {
  // Uses the origin as it stands, so a band has to be captured before the origin moves on. Where
  // bands overlap, the later one overwrites the earlier.
  SURFOBJ* so = EngLockSurface(d.surface);
  if (!so) return;
  int bytes = BitsOf(d.format) / 8;
  for (int y = 0; y < so->sizlBitmap.cy; ++y) {
    // lDelta is signed, so counting from pvScan0 goes down the picture in either row order.
    const uint8_t* row = static_cast<const uint8_t*>(so->pvScan0) + static_cast<ptrdiff_t>(y) * so->lDelta;
    int py = d.origin.y + y;
    // A band may hang over the page: a strip 45 high at y 80 on a page of 120 loses its last 5
    // rows.
    if (py < 0 || py >= d.page_height) continue;
    for (int x = 0; x < so->sizlBitmap.cx; ++x) {
      int px = d.origin.x + x;
      // Formats under 24 bits have fewer than 3 whole bytes a pixel and are not captured, so their
      // page image stays white.
      if (px < 0 || px >= d.page_width || bytes < 3) continue;
      uint8_t* to = &d.page[(static_cast<size_t>(py) * d.page_width + px) * 3];
      // The order of the bytes is reversed: byte 2 of the pixel is stored first, where the fixture
      // reads red.
      to[0] = row[x * bytes + 2];
      to[1] = row[x * bytes + 1];
      to[2] = row[x * bytes];
    }
  }
  EngUnlockSurface(so);
}

void Publish(const Device& d) {
  std::lock_guard lock(g_mutex);
  g_page = d.page;
  g_page_width = d.page_width;
  g_page_height = d.page_height;
}

// ---- Device and document entries ----

DHPDEV EnablePDEV(DEVMODEW* devmode, LPWSTR address, ULONG patterns, HSURF* pattern_handles, ULONG caps_size,
                  ULONG* caps, ULONG info_size, DEVINFO* info, HDEV hdev, LPWSTR device_name, HANDLE printer) {
  Log("EnablePDEV devmode=%s quality=%d address=%s device=%s patterns=%u gdiinfo=%u devinfo=%u paper=%d "
      "orientation=%d copies=%d",
      devmode ? std::to_string(devmode->dmSize + devmode->dmDriverExtra).c_str() : "none",
      devmode ? devmode->dmPrintQuality : 0, Narrow(address).c_str(), Narrow(device_name).c_str(), patterns,
      caps_size, info_size, devmode ? devmode->dmPaperSize : 0, devmode ? devmode->dmOrientation : 0,
      devmode ? devmode->dmCopies : 0);
  // The settings are read from the printer's data here, once for each device, so a change shows on
  // the next DC. Returning null after the delete reports the failure to the engine.
  auto* d = new Device;
  d->printer = printer;
  d->hdev = hdev;
  d->fail = ReadText(printer, u"Fail");
  if (d->Fails("EnablePDEV")) {
    delete d;
    return nullptr;
  }
  d->hooks = ReadNumber(printer, u"Hooks", 0);
  d->caps = ReadNumber(printer, u"Caps", 0);
  d->format = ReadNumber(printer, u"Format", BMF_24BPP);
  d->palette_mode = ReadNumber(printer, u"Palette", PAL_RGB);
  d->punt = ReadNumber(printer, u"Punt", 0);
  d->reenter = ReadNumber(printer, u"Reenter", 0);
  d->quiet = ReadNumber(printer, u"Quiet", 0);
  // Just the first pair counts; without one the page keeps its default 120 by 90.
  if (auto page = Pairs(ReadText(printer, u"Page")); !page.empty()) {
    d->page_width = page[0].x;
    d->page_height = page[0].y;
  }
  d->bands = Pairs(ReadText(printer, u"Bands"));
  auto band = Pairs(ReadText(printer, u"BandSize"));
  // Without a BandSize the surface is as large as the page, whether or not bands are asked for.
  d->band_width = band.empty() ? d->page_width : band[0].x;
  d->band_height = band.empty() ? d->page_height : band[0].y;
  // Empty handles, as this driver supplies no hatch patterns of its own.
  for (ULONG i = 0; i < patterns; ++i) pattern_handles[i] = HSURF{};
  GDIINFO gdi{};
  gdi.ulVersion = 0x5000;
  gdi.ulTechnology = DT_RASPRINTER;
  // Millimetres at 300 dots an inch: 120 pixels * 254 / 3000 = 10, the fraction dropped. The
  // Resolution setting does not change it.
  gdi.ulHorzSize = static_cast<ULONG>(d->page_width * 254 / 3000);
  gdi.ulVertSize = static_cast<ULONG>(d->page_height * 254 / 3000);
  gdi.ulHorzRes = d->Fails("ZeroRes") ? 0 : static_cast<ULONG>(d->page_width);
  gdi.ulVertRes = d->Fails("ZeroRes") ? 0 : static_cast<ULONG>(d->page_height);
  gdi.cBitsPixel = static_cast<ULONG>(BitsOf(d->format));
  gdi.cPlanes = 1;
  gdi.ulNumColors = 0xFFFFFFFF;
  const auto dpi = static_cast<ULONG>(ReadNumber(printer, u"Resolution", 300));
  // A stored resolution of 0 falls back to 300.
  gdi.ulLogPixelsX = gdi.ulLogPixelsY = dpi > 0 ? dpi : 300;
  gdi.ulAspectX = gdi.ulAspectY = 300;
  // The diagonal of a 300 by 300 square, 424.26, without its fraction.
  gdi.ulAspectXY = 424;
  // Three style steps a style unit: the screen's dashes.
  gdi.xStyleStep = gdi.yStyleStep = 1;
  gdi.denStyleStep = d->Fails("ZeroStyle") ? 0 : 3;
  gdi.ptlPhysOffset = POINTL{10, 12};
  // The printable area plus the offset on both sides: 2 * 10 across and 2 * 12 down.
  gdi.szlPhysSize = SIZEL{d->page_width + 20, d->page_height + 24};
  // Copies no more than the caller has room for, since an engine may pass a shorter structure.
  std::memcpy(caps, &gdi, std::min<size_t>(caps_size, sizeof gdi));
  DEVINFO dev{};
  dev.flGraphicsCaps = d->caps;
  dev.iDitherFormat = d->format;
  // PAL_BITFIELDS needs its masks, here 5, 6 and 5 bits for a 16-bit pixel; the other modes pass
  // zeros.
  d->palette = d->palette_mode == PAL_BITFIELDS ? EngCreatePalette(PAL_BITFIELDS, 0, nullptr, 0xF800, 0x07E0, 0x001F)
                                                : EngCreatePalette(d->palette_mode, 0, nullptr, 0, 0, 0);
  dev.hpalDefault = d->palette;
  std::memcpy(info, &dev, std::min<size_t>(info_size, sizeof dev));
  return d;
}

void CompletePDEV(DHPDEV pdev, HDEV hdev) {
  Log("CompletePDEV same-hdev=%d", static_cast<Device*>(pdev)->hdev == hdev);
}

BOOL ResetPDEV(DHPDEV old_pdev, DHPDEV new_pdev) {
  Log("ResetPDEV %d", old_pdev != new_pdev);
  return TRUE;
}

// The last call for this device. The palette came from EnablePDEV and goes with it.
void DisablePDEV(DHPDEV pdev) {
  Log("DisablePDEV");
  auto* d = static_cast<Device*>(pdev);
  EngDeletePalette(d->palette);
  delete d;
}

HSURF EnableSurface(DHPDEV pdev) {
  auto* d = static_cast<Device*>(pdev);
  int bpp = BitsOf(d->format);
  // Rows are padded to 4 bytes: a band 90 pixels wide at 24 bits needs 270 bytes and gets 272.
  LONG stride = ((d->band_width * bpp + 31) / 32) * 4;
  // In the engine's memory, as drivers that draw little themselves ask:
  // a page of 100 MB made afresh each job is touched cheaply there.
  HBITMAP bitmap = EngCreateBitmap(SIZEL{d->band_width, d->band_height}, stride, d->format, 0, nullptr);
  d->surface = HandleCast<HSURF>(bitmap);
  if (SURFOBJ* so = EngLockSurface(d->surface)) {
    // Bottom-up: pvScan0 is the top row, the last in memory.
    auto* top = static_cast<uint8_t*>(so->pvScan0);
    // With a negative delta the last row has the lowest address. For 120 rows of 480 bytes that is
    // 119 * 480 = 57120 bytes before pvScan0.
    d->bits = so->lDelta < 0 ? top + static_cast<ptrdiff_t>(so->lDelta) * (so->sizlBitmap.cy - 1) : top;
    d->bits_size = static_cast<size_t>(stride) * d->band_height;
    EngUnlockSurface(so);
    ClearSurface(*d);
  }
  // The hook flags decide which drawing calls come to this driver; the engine draws the others on
  // the surface itself.
  BOOL ok = EngAssociateSurface(d->surface, d->hdev, d->hooks);
  // A marked surface makes the engine record the page and play it once a band, through
  // StartBanding and NextBand.
  if (!d->bands.empty()) ok = ok && EngMarkBandingSurface(d->surface);
  Log("EnableSurface %dx%d hooks=%X banding=%d ok=%d", d->band_width, d->band_height, d->hooks, !d->bands.empty(), ok);
  // The quiet mode keeps no page image (it never captures one).
  if (!d->quiet) d->page.assign(static_cast<size_t>(d->page_width) * d->page_height * 3, 0xFF);
  return ok ? d->surface : HSURF{};
}

void DisableSurface(DHPDEV pdev) {
  Log("DisableSurface");
  auto* d = static_cast<Device*>(pdev);
  EngDeleteSurface(d->surface);
  // The pixels went with the surface, so ClearSurface must find no pointer from here on.
  d->bits = nullptr;
}

BOOL StartDoc(SURFOBJ* so, LPWSTR name, DWORD job) {
  Log("StartDoc name=%s job=%u", Narrow(name).c_str(), job);
  return DeviceOf(so) != nullptr;
}

BOOL EndDoc(SURFOBJ*, FLONG flags) {
  Log("EndDoc flags=%u", flags);
  return TRUE;
}

BOOL StartPage(SURFOBJ* so) {
  Device& d = *DeviceOf(so);
  // Quiet mode returns before the log and the clearing, so the surface keeps its pixels from the
  // page before.
  if (d.quiet) return TRUE;
  Log("StartPage");
  ClearSurface(d);
  // Same size, all white again, so nothing of the last page shows through where no band lands.
  d.page.assign(d.page.size(), 0xFF);
  d.origin = POINTL{0, 0};
  return TRUE;
}

BOOL SendPage(SURFOBJ* so) {
  Device& d = *DeviceOf(so);
  if (d.quiet) return TRUE;
  Log("SendPage");
  // Takes the whole surface in one go at the origin StartPage set, then makes the page visible to
  // TestPage.
  Capture(d);
  Publish(d);
  return TRUE;
}

BOOL StartBanding(SURFOBJ* so, POINTL* origin) {
  Device& d = *DeviceOf(so);
  if (d.Fails("StartBanding")) {
    Log("StartBanding fails");
    return FALSE;
  }
  d.next_band = 0;
  // With no bands set, (-1,-1) says at once that there is nothing to play.
  d.origin = d.bands.empty() ? POINTL{-1, -1} : d.bands[0];
  *origin = d.origin;
  ClearSurface(d);
  Log("StartBanding -> %d,%d", origin->x, origin->y);
  return TRUE;
}

BOOL NextBand(SURFOBJ* so, POINTL* origin) {
  Device& d = *DeviceOf(so);
  // Ends the band just drawn and names the next: the pixels are captured at the old origin first,
  // then the origin moves, then the surface is cleared. With bands at y 0, 40 and 80 the calls
  // answer (0,40), (0,80) and (-1,-1), and the third publishes the page.
  if (!d.quiet) Capture(d);
  ++d.next_band;
  // Hands out the first band again and again, so the end is not reported. It needs at least one
  // entry in Bands.
  if (d.Fails("EndlessBands")) {
    d.origin = d.bands[0];
  } else if (d.next_band >= d.bands.size()) {
    d.origin = POINTL{-1, -1};
    if (!d.quiet) Publish(d);
  } else {
    d.origin = d.bands[d.next_band];
  }
  if (!d.quiet) ClearSurface(d);
  *origin = d.origin;
  // Logs two answers of an endless run and then stops, which keeps the log short.
  if (!d.Fails("EndlessBands") || d.next_band < 3) Log("NextBand -> %d,%d", origin->x, origin->y);
  return TRUE;
}

ULONG Escape(SURFOBJ*, ULONG escape, ULONG in_size, PVOID in, ULONG, PVOID) {
  // The escape asked about comes as a 16-bit number; shorter input counts as 0.
  ULONG asked = in && in_size >= 2 ? *static_cast<const uint16_t*>(in) : 0;
  Log("Escape %u asked=%u", escape, asked);
  // The query reports itself as supported with 1 and answers 10962 with the value 10265. Other
  // numbers get 0, unsupported.
  if (escape == QUERYESCSUPPORT) return asked == QUERYESCSUPPORT ? 1 : asked == 10962 ? 10265 : 0;
  return 0;
}

// ---- Drawing entries ----

BOOL RealizeBrush(BRUSHOBJ* brush, SURFOBJ* target, SURFOBJ* pattern, SURFOBJ* mask, XLATEOBJ* xlate, ULONG hatch) {
  Device& d = *DeviceOf(target);
  std::string rows;
  // Logs the first byte of each row, which is the whole row for a pattern 8 pixels wide.
  if (pattern && pattern->iBitmapFormat == BMF_1BPP)
    for (int y = 0; y < pattern->sizlBitmap.cy; ++y) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X", static_cast<const BYTE*>(pattern->pvScan0)[y * pattern->lDelta]);
      rows += hex;
    }
  // The strings built inside the arguments live until Log returns, so their c_str pointers stay
  // good for the formatting.
  Log("RealizeBrush hatch=%u rows=%s pattern=%dx%d,fmt%u mask=%d %s", hatch, rows.c_str(), pattern ? pattern->sizlBitmap.cx : 0,
      pattern ? pattern->sizlBitmap.cy : 0, pattern ? pattern->iBitmapFormat : 0, mask != nullptr,
      xlate ? (std::string("table=") + std::to_string(xlate->cEntries) + ":" +
               (xlate->pulXlate ? std::to_string(xlate->pulXlate[0]) + "," + std::to_string(xlate->pulXlate[1]) : "")
               + " src" + std::to_string(xlate->iSrcType)).c_str()
            : "table=none");
  // The memory belongs to the engine, which keeps it with the brush. It holds a running number,
  // starting at 0 for each device, which Brush later prints.
  auto* realized = static_cast<ULONG*>(BRUSHOBJ_pvAllocRbrush(brush, sizeof(ULONG)));
  if (!realized) return FALSE;
  *realized = d.realized++;
  return TRUE;
}

BOOL BitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* rect,
            POINTL* source_point, POINTL* mask_point, BRUSHOBJ* brush, POINTL* brush_origin, ROP4 rop4) {
  // The drawing entries share one plan. Quiet mode reports success with nothing logged or drawn;
  // otherwise the call is logged, may return FALSE if Fail names it, and with Punt set goes on to
  // the matching Eng service. Without Punt it reports success and leaves the surface alone.
  Device& d = *DeviceOf(target);
  if (d.quiet) return TRUE;
  Log("BitBlt rop=%04X target=%s %s %s srcpt=%s %s org=%s %s", rop4, Rect(*rect).c_str(), Surface(source).c_str(),
      Xlate(xlate).c_str(),
      source_point ? (std::to_string(source_point->x) + "," + std::to_string(source_point->y)).c_str() : "none",
      Brush(brush).c_str(),
      brush_origin ? (std::to_string(brush_origin->x) + "," + std::to_string(brush_origin->y)).c_str() : "none",
      Clip(clip).c_str());
  if (d.Fails("BitBlt")) return FALSE;
  return d.punt ? EngBitBlt(target, source, mask, clip, xlate, rect, source_point, mask_point, brush, brush_origin, rop4)
                : TRUE;
}

BOOL CopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate, RECTL* rect, POINTL* point) {
  Device& d = *DeviceOf(target);
  if (d.quiet) return TRUE;
  // Reads `rect` and `point` without a check, so both must be given.
  Log("CopyBits target=%s %s %s srcpt=%d,%d %s", Rect(*rect).c_str(), Surface(source).c_str(), Xlate(xlate).c_str(),
      point->x, point->y, Clip(clip).c_str());
  return d.punt ? EngCopyBits(target, source, clip, xlate, rect, point) : TRUE;
}

BOOL StretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                COLORADJUSTMENT* adjustment, POINTL* halftone, RECTL* rect, RECTL* source_rect, POINTL* mask_point,
                ULONG mode) {
  Device& d = *DeviceOf(target);
  if (d.quiet) return TRUE;
  // A missing colour adjustment is logged as ca=0.
  Log("StretchBlt target=%s source=%s mode=%u ca=%u %s %s %s", Rect(*rect).c_str(), Rect(*source_rect).c_str(), mode,
      adjustment ? adjustment->caSize : 0, Surface(source).c_str(), Xlate(xlate).c_str(), Clip(clip).c_str());
  return d.punt ? EngStretchBlt(target, source, mask, clip, xlate, adjustment, halftone, rect, source_rect, mask_point, mode)
                : TRUE;
}

BOOL Paint(SURFOBJ* target, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* origin, MIX mix) {
  Device& d = *DeviceOf(target);
  if (d.quiet) return TRUE;
  Log("Paint mix=%04X %s %s", mix, Brush(brush).c_str(), Clip(clip).c_str());
  return d.punt ? EngPaint(target, clip, brush, origin, mix) : TRUE;
}

BOOL LineTo(SURFOBJ* target, CLIPOBJ* clip, BRUSHOBJ* brush, LONG x1, LONG y1, LONG x2, LONG y2, RECTL* bounds,
            MIX mix) {
  Device& d = *DeviceOf(target);
  if (d.quiet) return TRUE;
  Log("LineTo (%d,%d)-(%d,%d) bounds=%s mix=%04X %s %s", x1, y1, x2, y2, Rect(*bounds).c_str(), mix,
      Brush(brush).c_str(), Clip(clip).c_str());
  if (d.Fails("LineTo")) return FALSE;
  return d.punt ? EngLineTo(target, clip, brush, x1, y1, x2, y2, bounds, mix) : TRUE;
}

BOOL StrokePath(SURFOBJ* target, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* brush, POINTL* origin,
                LINEATTRS* line, MIX mix) {
  Device& d = *DeviceOf(target);
  if (d.quiet) return TRUE;
  Log("StrokePath fl=%X curves=%u %s mix=%04X %s %s %s", path->fl, path->cCurves, Style(line).c_str(), mix,
      Brush(brush).c_str(), Clip(clip).c_str(), ClipLines(path, clip, target, line).c_str());
  // The Curved variant refuses a path just while it holds Bezier curves, so the same shape is
  // accepted when it comes back as straight lines.
  if (d.Fails("StrokePath") || (d.Fails("CurvedStrokePath") && (path->fl & PO_BEZIERS))) return FALSE;
  return d.punt ? EngStrokePath(target, path, clip, xform, brush, origin, line, mix) : TRUE;
}

BOOL FillPath(SURFOBJ* target, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* origin, MIX mix, FLONG options) {
  Device& d = *DeviceOf(target);
  if (d.quiet) return TRUE;
  Log("FillPath fl=%X curves=%u options=%u mix=%04X %s %s", path->fl, path->cCurves, options, mix,
      Brush(brush).c_str(), Clip(clip).c_str());
  // The same two ways to refuse as in StrokePath, so fills and strokes can be failed separately.
  if (d.Fails("FillPath") || (d.Fails("CurvedFillPath") && (path->fl & PO_BEZIERS))) return FALSE;
  return d.punt ? EngFillPath(target, path, clip, brush, origin, mix, options) : TRUE;
}

BOOL StrokeAndFillPath(SURFOBJ* target, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* stroke,
                       LINEATTRS* line, BRUSHOBJ* fill, POINTL* origin, MIX mix, FLONG options) {
  Device& d = *DeviceOf(target);
  if (d.quiet) return TRUE;
  Log("StrokeAndFillPath fl=%X curves=%u options=%u mix=%04X stroke:%s fill:%s %s", path->fl, path->cCurves, options,
      mix, Brush(stroke).c_str(), Brush(fill).c_str(), Clip(clip).c_str());
  if (d.Fails("StrokeAndFillPath")) return FALSE;
  return d.punt ? EngStrokeAndFillPath(target, path, clip, xform, stroke, line, fill, origin, mix, options) : TRUE;
}

BOOL TextOut(SURFOBJ* target, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
             BRUSHOBJ* foreground, BRUSHOBJ* opaque_brush, POINTL* origin, MIX mix) {
  Device& d = *DeviceOf(target);
  if (d.quiet) return TRUE;
  std::string positions;
  GLYPHPOS* glyphs = text->pgp;
  ULONG count = text->cGlyphs;
  // The engine may give the glyph positions directly. If it does not, they are enumerated, and the
  // first batch is what gets logged.
  if (!glyphs) {
    STROBJ_vEnumStart(text);
    STROBJ_bEnum(text, &count, &glyphs);
  }
  for (ULONG i = 0; i < count && glyphs; ++i)
    positions += "(" + std::to_string(glyphs[i].ptl.x) + "," + std::to_string(glyphs[i].ptl.y) + ")";
  std::string extras;
  // The list of extra rectangles ends with one whose four sides are all 0.
  for (RECTL* r = extra; r && (r->left | r->top | r->right | r->bottom); ++r) extras += Rect(*r);
  IFIMETRICS* ifi = FONTOBJ_pifi(font);
  XFORML m{};
  ULONG kind = XFORMOBJ_iGetXform(FONTOBJ_pxoGetXform(font), &m);
  // Sends a vertical and a horizontal vector of 10000 through the font's transform, so a scale of
  // 1.5 logs 15000 twice.
  POINTL probe[2] = {{0, 10000}, {10000, 0}}, scaled[2];
  XFORMOBJ_bApplyXform(FONTOBJ_pxoGetXform(font), XF_LTOL, 2, probe, scaled);
  Log("TextOut glyphs=%u accel=%X text=%s bk=%s opaque=%s extras=%s fore=%s back=%s mix=%04X type=%X consumer=%p "
      "family=%s upem=%d tech=%u charset=%u pitch=%02X xform=%u:%.4f,%.4f scaled=%d,%d pos=%s %s",
      text->cGlyphs, text->flAccel, Narrow(text->pwszOrg).substr(0, text->cGlyphs).c_str(),
      Rect(text->rclBkGround).c_str(), opaque ? Rect(*opaque).c_str() : "none", extras.c_str(),
      Brush(foreground).c_str(), opaque_brush ? Brush(opaque_brush).c_str() : "none", mix, font->flFontType,
      font->pvConsumer,
      ifi ? Narrow(reinterpret_cast<const char16_t*>(reinterpret_cast<const BYTE*>(ifi) + ifi->dpwszFamilyName)).c_str() : "?",
      ifi ? ifi->fwdUnitsPerEm : 0, ifi ? ifi->flInfo : 0, ifi ? ifi->jWinCharSet : 0, ifi ? ifi->jWinPitchAndFamily : 0,
      kind, m.eM11, m.eM22, scaled[0].y, scaled[1].x, positions.c_str(), Clip(clip).c_str());
  // Set after the line above is logged, so the first call with a font object shows the engine's
  // null and a later one with the same object shows this mark.
  if (font->pvConsumer == nullptr) font->pvConsumer = reinterpret_cast<PVOID>(static_cast<uintptr_t>(0x524E0000));
  if (d.reenter) {
    // A printer DC of its own printer inside a drawing call, as a font query does.
    DWORD needed = 0;
    // The first call fails for want of room and reports the size needed; the second fills the
    // buffer.
    GetPrinterW(d.printer, 2, nullptr, 0, &needed);
    // 64-bit elements keep the structure aligned, and the extra one covers the remainder: 100
    // bytes give 13 elements, or 104 bytes.
    std::vector<uint64_t> buffer(needed / 8 + 1);
    GetPrinterW(d.printer, 2, reinterpret_cast<LPBYTE>(buffer.data()), needed, &needed);
    // Opening the DC runs EnablePDEV and its companions inside this TextOut, with a Device of
    // their own. The log lock is free at this point, so those calls can log.
    HDC inner = CreateDCW(u"WINSPOOL", reinterpret_cast<PRINTER_INFO_2W*>(buffer.data())->pPrinterName, nullptr, nullptr);
    int fonts = 0;
    // Counts through the LPARAM, since a callback cannot capture; returning 1 asks for the next
    // font.
    if (inner) EnumFontsW(inner, nullptr, [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM n) {
      ++*reinterpret_cast<int*>(n);
      return 1;
    }, reinterpret_cast<LPARAM>(&fonts));
    // DeleteDC runs while the arguments are evaluated, so the inner device's own closing lines
    // come before this one.
    Log("Reentered dc=%d fonts=%d deleted=%d", inner != nullptr, fonts, inner ? DeleteDC(inner) : 0);
  }
  return d.punt ? EngTextOut(target, text, font, clip, extra, opaque, foreground, opaque_brush, origin, mix) : TRUE;
}

// ---- Registration ----

BOOL EnableDriver(ULONG version, ULONG size, DRVENABLEDATA* data) {
  Log("EnableDriver version=%X size=%u", version, size);
  // Static, because the engine gets a pointer to the table and goes on using it after this call
  // returns.
  static DRVFN table[] = {
      {INDEX_DrvEnablePDEV, reinterpret_cast<PFN>(&EnablePDEV)},
      {INDEX_DrvCompletePDEV, reinterpret_cast<PFN>(&CompletePDEV)},
      {INDEX_DrvResetPDEV, reinterpret_cast<PFN>(&ResetPDEV)},
      {INDEX_DrvDisablePDEV, reinterpret_cast<PFN>(&DisablePDEV)},
      {INDEX_DrvEnableSurface, reinterpret_cast<PFN>(&EnableSurface)},
      {INDEX_DrvDisableSurface, reinterpret_cast<PFN>(&DisableSurface)},
      {INDEX_DrvStartBanding, reinterpret_cast<PFN>(&StartBanding)},
      {INDEX_DrvNextBand, reinterpret_cast<PFN>(&NextBand)},
      {INDEX_DrvStartDoc, reinterpret_cast<PFN>(&StartDoc)},
      {INDEX_DrvEndDoc, reinterpret_cast<PFN>(&EndDoc)},
      {INDEX_DrvStartPage, reinterpret_cast<PFN>(&StartPage)},
      {INDEX_DrvSendPage, reinterpret_cast<PFN>(&SendPage)},
      {INDEX_DrvBitBlt, reinterpret_cast<PFN>(&BitBlt)},
      {INDEX_DrvStretchBlt, reinterpret_cast<PFN>(&StretchBlt)},
      {INDEX_DrvCopyBits, reinterpret_cast<PFN>(&CopyBits)},
      {INDEX_DrvLineTo, reinterpret_cast<PFN>(&LineTo)},
      {INDEX_DrvPaint, reinterpret_cast<PFN>(&Paint)},
      {INDEX_DrvStrokePath, reinterpret_cast<PFN>(&StrokePath)},
      {INDEX_DrvFillPath, reinterpret_cast<PFN>(&FillPath)},
      {INDEX_DrvStrokeAndFillPath, reinterpret_cast<PFN>(&StrokeAndFillPath)},
      {INDEX_DrvRealizeBrush, reinterpret_cast<PFN>(&RealizeBrush)},
      {INDEX_DrvTextOut, reinterpret_cast<PFN>(&TextOut)},
      {INDEX_DrvEscape, reinterpret_cast<PFN>(&Escape)},
  };
  // 12 bytes are two 4-byte fields and a 4-byte pointer. An engine older than the NT 5 interface
  // is turned away.
  if (!data || size < 12 || version < DDI_DRIVER_VERSION_NT5) return FALSE;
  data->iDriverVersion = DDI_DRIVER_VERSION_NT5;
  data->c = static_cast<ULONG>(std::size(table));
  data->pdrvfn = table;
  return TRUE;
}

BOOL QueryDriverInfo(DWORD mode, PVOID buffer, DWORD size, PDWORD needed) {
#ifdef LMT_KERNEL_MODE
  constexpr bool kernel_mode = true;
#else
  constexpr bool kernel_mode = false;
#endif
  Log("QueryDriverInfo mode=%u", mode);
  // Answers one question, whether the driver runs in user mode: 1 for yes, 0 in the kernel mode
  // build. The size is reported before the buffer is checked, so a caller with too little room
  // learns what to bring.
  if (mode != DRVQUERY_USERMODE) return FALSE;
  *needed = sizeof(DWORD);
  if (size < sizeof(DWORD)) return FALSE;
  *static_cast<DWORD*>(buffer) = kernel_mode ? 0 : 1;
  return TRUE;
}

void DisableDriver() { Log("DisableDriver"); }

// Makes the devmode that the driver puts in place of the caller's, or null if EventQuality is
// unset or 0. The caller owns it, and DocumentEvent frees it at the matching POST event.
DEVMODEW* HandOut(HANDLE printer) {
  DWORD quality = ReadNumber(printer, u"EventQuality", 0);
  if (quality == 0) return nullptr;
  // The 16 bytes behind the structure are the private part that dmDriverExtra declares; calloc
  // leaves them zero.
  auto* devmode = static_cast<DEVMODEW*>(std::calloc(1, sizeof(DEVMODEW) + 16));
  devmode->dmSize = sizeof(DEVMODEW);
  devmode->dmDriverExtra = 16;
  devmode->dmPrintQuality = static_cast<SHORT>(quality);
  return devmode;
}

int DocumentEvent(HANDLE printer, HDC hdc, int event, ULONG in_size, PVOID in, ULONG out_size, PVOID out) {
  switch (event) {
    case DOCUMENTEVENT_CREATEDCPRE: {
      auto* record = static_cast<DOCEVENT_CREATEDCPRE*>(in);
      Log("DocumentEvent 1 hdc=%d size=%u driver=%s device=%s devmode=%d ic=%d", static_cast<bool>(hdc), in_size,
          Narrow(record->pszDriver).c_str(), Narrow(record->pszDevice).c_str(), record->pdm ? record->pdm->dmPrintQuality : -1,
          record->bIC);
      // The output buffer takes a pointer, not the structure, and is left alone if too small for
      // one.
      if (out_size >= sizeof(DEVMODEW*)) *static_cast<DEVMODEW**>(out) = HandOut(printer);
      return 1;
    }
    case DOCUMENTEVENT_RESETDCPRE: {
      // Here the input is a pointer to the caller's devmode pointer, and that inner pointer may be
      // null.
      DEVMODEW* given = *static_cast<DEVMODEW**>(in);
      Log("DocumentEvent 3 hdc=%d devmode=%d", static_cast<bool>(hdc), given ? given->dmPrintQuality : -1);
      if (out_size >= sizeof(DEVMODEW*)) *static_cast<DEVMODEW**>(out) = HandOut(printer);
      return 1;
    }
    case DOCUMENTEVENT_CREATEDCPOST:
    case DOCUMENTEVENT_RESETDCPOST:
      Log("DocumentEvent %d hdc=%d handed=%d", event, static_cast<bool>(hdc), in != nullptr);
      // Gets back the pointer HandOut made at the PRE event. If none was handed out it is null,
      // which free accepts.
      std::free(in);
      return 1;
    case DOCUMENTEVENT_STARTDOC: {
      auto* info = static_cast<DOCINFOW*>(in);
      Log("DocumentEvent 5 doc=%s", Narrow(info->lpszDocName).c_str());
      // No Device is at hand, so the setting is read afresh and searched as plain text, without
      // the whole-name match of Fails.
      return ReadText(printer, u"Fail").find("StartDocEvent") != std::string::npos ? DOCUMENTEVENT_FAILURE : 1;
    }
    default: return 1;
  }
}

// The document properties without a sheet: the size of its devmode (no
// private bytes), or its defaults for the printer with the caller's
// orientation, copies and collation merged in (DM_IN_BUFFER). Logs nothing,
// so the page tests' logs stay as they were.
LONG DocumentPropertySheets(PROPSHEETUI_INFO* sheet, LPARAM lParam) {
  auto* header = reinterpret_cast<DOCUMENTPROPERTYHEADER*>(lParam);
  // A sheet or a missing header is refused with -1.
  if (sheet != nullptr || header == nullptr) return -1;
  if (header->fMode == 0 || header->pdmOut == nullptr) return sizeof(DEVMODEW);
  DEVMODEW out{};
  std::u16string name = header->pszPrinterName ? std::u16string(header->pszPrinterName) : std::u16string();
  // Copies at most CCHDEVICENAME - 1 characters, so the zeroed structure still ends the name.
  std::memcpy(out.dmDeviceName, name.data(), std::min<std::size_t>(name.size(), CCHDEVICENAME - 1) * sizeof(WCHAR));
  out.dmSpecVersion = DM_SPECVERSION;
  out.dmSize = sizeof(DEVMODEW);
  out.dmFields = DM_ORIENTATION | DM_COPIES | DM_COLLATE;
  out.dmOrientation = DMORIENT_PORTRAIT;
  out.dmCopies = 1;
  const DEVMODEW* in = header->pdmIn;
  // The three merged fields lie before dmFormName, so a shorter, older devmode is accepted as long
  // as it reaches that far. A field counts when its dmFields bit is set; otherwise the default
  // stays.
  if ((header->fMode & DM_IN_BUFFER) && in != nullptr && in->dmSize >= offsetof(DEVMODEW, dmFormName)) {
    if (in->dmFields & DM_ORIENTATION) out.dmOrientation = in->dmOrientation;
    if (in->dmFields & DM_COPIES) out.dmCopies = in->dmCopies;
    if (in->dmFields & DM_COLLATE) out.dmCollate = in->dmCollate;
  }
  std::memcpy(header->pdmOut, &out, sizeof out);
  return 1;  // IDOK
}

const char* TestLog() {
  // The caller gets a copy, so the text does not move while more is logged. It holds until the
  // next TestLog call.
  static std::string copy;
  std::lock_guard lock(g_mutex);
  copy = g_log;
  return copy.c_str();
}

// Clears the log alone; the last page stays readable.
void TestClear() {
  std::lock_guard lock(g_mutex);
  g_log.clear();
}

// Unlike TestLog this points at the live buffer, so a caller has to copy the pixels before another
// page is published. Null means no page yet.
const uint8_t* TestPage(int* width, int* height) {
  std::lock_guard lock(g_mutex);
  *width = g_page_width;
  *height = g_page_height;
  return g_page.empty() ? nullptr : g_page.data();
}

BOOL Entry(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_instance = instance;
  return TRUE;
}

// The engine and the fixture find these by name, so a name changed here has to change where it is
// looked up.
const lumaro::ModuleExport kExports[] = {
    {"DrvEnableDriver", 0, LUMARO_EXPORT_ADDRESS(EnableDriver)},
    {"DrvQueryDriverInfo", 0, LUMARO_EXPORT_ADDRESS(QueryDriverInfo)},
    {"DrvDisableDriver", 0, LUMARO_EXPORT_ADDRESS(DisableDriver)},
    {"DrvDocumentEvent", 0, LUMARO_EXPORT_ADDRESS(DocumentEvent)},
    {"DrvDocumentPropertySheets", 0, LUMARO_EXPORT_ADDRESS(DocumentPropertySheets)},
    {"TestLog", 0, LUMARO_EXPORT_ADDRESS(TestLog)},
    {"TestClear", 0, LUMARO_EXPORT_ADDRESS(TestClear)},
    {"TestPage", 0, LUMARO_EXPORT_ADDRESS(TestPage)},
};

}  // namespace

#ifdef LMT_KERNEL_MODE
// The kernel mode build registers the same entries under a second module name.
LUMARO_DEFINE_MODULE(lmtkm, "lmtkm.dll", Entry, kExports)
#else
LUMARO_DEFINE_MODULE(lmtdrv, "lmtdrv.dll", Entry, kExports)
#endif
