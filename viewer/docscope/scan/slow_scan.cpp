// The slow-scan measure and the zoom a finished scan is shown at.
#include "viewer/docscope/scan/slow_scan.h"

#include <algorithm>

#include "foundation/modelbase/modelbase.h"
#include "viewer/docscope/scan/scan_ids.h"

namespace docscope {

namespace {

// Weighs a finished scan twice: its tick duration against a threshold kept as registry text, and
// its page size against a window, which gives a percentage zoom.
constexpr WORD kExpandAll = 0x3C00;
constexpr SHORT kValueRoom = 260;
constexpr int kMinimumScanZoom = 20;

// Stops at the first non-digit: "30000 ms" gives 30000, and a text without leading digits gives 0,
// a threshold at which RecordSlowScan writes "TRUE" for every duration.
DWORD LeadingDigits(const char* text) {
  DWORD value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) value = value * 10 + static_cast<DWORD>(*text - '0');
  return value;
}

int AtLeastMinimum(int zoom) { return std::max(zoom, kMinimumScanZoom); }

}  // namespace

DWORD ScanDuration(DWORD start, DWORD now, bool nt_platform) {
  // Unsigned subtraction survives one wrap of the tick count: start 0xFFFFFF00 and now 0x100 give
  // 512, or 85 on NT.
  const DWORD duration = now - start;
  return nt_platform ? duration / 6 : duration;
}

bool OnNtPlatform() {
  OSVERSIONINFO info{};
  info.dwOSVersionInfoSize = sizeof info;
  return GetVersionEx(&info) && info.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

void RecordSlowScan(DWORD duration) {
  char text[kValueRoom] = "";
  DWORD threshold = kDefaultSlowScanMs;
  if (GetRegStringEx(kRegModelEnv, 0, kSlowScanThreshold, text, kValueRoom, kExpandAll) > 0)
    threshold = LeadingDigits(text);
  else
    SetRegString(kRegModelEnv, 0, kSlowScanThreshold, "30000");
  SetRegString(kRegModelEnv, 0, kSlowScan, duration < threshold ? "FALSE" : "TRUE");
}

int EmailScanZoom(int w, int h, int W, int H) {
  if (W <= 0 || H <= 0) return kMinimumScanZoom;
  // The page's longer side decides: w 808 with a 1600 by 1200 page gives 800 / 1600, 50 %.
  return AtLeastMinimum(W > H ? MulDiv(100, w - 8, W) : MulDiv(100, h - 175, H));
}

int FinishedScanZoom(int iw, int ih, int W, int H) {
  if (W <= 0 || H <= 0) return kMinimumScanZoom;
  return AtLeastMinimum(W > H ? MulDiv(100, iw - 125, W) : MulDiv(100, ih - 150, H));
}

}  // namespace docscope
