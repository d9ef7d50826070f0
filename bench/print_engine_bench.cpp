// A 300-dpi letter page of 10,000 mixed drawing calls (fills, PatBlt, lines,
// rectangles, polygons, 20-character TextOutW, 64 x 64 StretchDIBits), drawn
// side by side: (a) into a 24-bit memory DC of the page's size, the peer;
// (b) on a printer DC whose driver hooks nothing, so the engine draws each
// call onto its 24-bit surface; (c) on a printer DC whose driver hooks
// everything and returns at once, asking for two bands at (0, 0), so the
// page's journal is played twice.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bench_root.h"
#include "platform/base/system_root.h"
#include "platform/ddi/winddi.h"
#include "platform/print/winspool.h"
#include "platform/windows.h"

namespace {

constexpr int kWidth = 2550, kHeight = 3300, kCalls = 10000;

// The bench driver's module and driver record in a root of the benchmark's own.
struct BenchRoot : lumaro_bench::BenchRoot {
  BenchRoot() {
    std::filesystem::create_symlink(LMTDRV_MODULE, lumaro::RootHostPath(path, "C:\\Program Files\\Lumaro\\lmtdrv.dll"));
    DRIVER_INFO_3W driver{};
    driver.pName = const_cast<LPWSTR>(u"Bench Driver");
    driver.pDriverPath = const_cast<LPWSTR>(u"lmtdrv.dll");
    AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver));
  }
};

BenchRoot& Root() {
  static BenchRoot root;
  return root;
}

// A printer of the bench driver with its settings.
HDC PrinterDc(const char16_t* name, DWORD hooks, const char* bands) {
  Root();
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(name);
  info.pPortName = const_cast<LPWSTR>(u"LPT1:");
  info.pDriverName = const_cast<LPWSTR>(u"Bench Driver");
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  if (!printer) OpenPrinterW(name, &printer, nullptr);
  auto number = [&](const char16_t* value, DWORD v) {
    SetPrinterDataW(printer, value, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
  };
  auto text = [&](const char16_t* value, const std::string& v) {
    SetPrinterDataW(printer, value, REG_SZ, reinterpret_cast<const BYTE*>(v.c_str()), static_cast<DWORD>(v.size() + 1));
  };
  number(u"Hooks", hooks);
  number(u"Quiet", 1);
  text(u"Page", std::to_string(kWidth) + "," + std::to_string(kHeight));
  text(u"Bands", bands);
  ClosePrinter(printer);
  HDC dc = CreateDCW(u"WINSPOOL", name, nullptr, nullptr);
  DOCINFOW doc{sizeof(DOCINFOW), u"bench", nullptr, nullptr, 0};
  StartDocW(dc, &doc);
  return dc;
}

// The page's calls, the same every time (a small LCG picks them).
class Page {
 public:
  Page() {
    brush_ = CreateSolidBrush(RGB(30, 90, 200));
    hatch_ = CreateHatchBrush(HS_CROSS, RGB(200, 0, 0));
    pen_ = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    font_ = CreateFont(-42, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
    info_.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 64, 64, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    image_.resize(64 * 64 * 3);
    for (size_t i = 0; i < image_.size(); ++i) image_[i] = static_cast<BYTE>(i * 13);
  }
  ~Page() {
    DeleteObject(brush_);
    DeleteObject(hatch_);
    DeleteObject(pen_);
    DeleteObject(font_);
  }
  void Draw(HDC dc) {
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<int>((seed >> 8) % static_cast<uint32_t>(range));
    };
    SelectObject(dc, pen_);
    SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < kCalls; ++i) {
      int x = next(kWidth - 200), y = next(kHeight - 200), w = 4 + next(180), h = 4 + next(180);
      switch (next(20)) {
        case 0: case 1: case 2: case 3: {
          RECT r{x, y, x + w, y + h};
          FillRect(dc, &r, next(2) ? brush_ : hatch_);
          break;
        }
        case 4: case 5: case 6:
          SelectObject(dc, brush_);
          PatBlt(dc, x, y, w, h, next(2) ? PATCOPY : DSTINVERT);
          break;
        case 7: case 8: case 9: case 10:
          MoveToEx(dc, x, y, nullptr);
          LineTo(dc, x + w, y + h - 90);
          break;
        case 11: case 12:
          SelectObject(dc, hatch_);
          Rectangle(dc, x, y, x + w, y + h);
          break;
        case 13: case 14: {
          POINT p[5] = {{x, y}, {x + w, y + 10}, {x + w / 2, y + h}, {x + 5, y + h / 2}, {x + w, y + h / 3}};
          SelectObject(dc, brush_);
          Polygon(dc, p, 5);
          break;
        }
        case 15: case 16: case 17:
          TextOutW(dc, x, y, u"Twenty characters ok", 20);
          break;
        default:
          StretchDIBits(dc, x, y, 64, 64, 0, 0, 64, 64, image_.data(), &info_, DIB_RGB_COLORS, SRCCOPY);
          break;
      }
    }
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
  }

 private:
  HBRUSH brush_, hatch_;
  HPEN pen_;
  HFONT font_;
  BITMAPINFO info_{};
  std::vector<BYTE> image_;
};

void Counters(benchmark::State& state) {
  state.counters["calls"] = benchmark::Counter(kCalls, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["ns_per_call"] =
      benchmark::Counter(kCalls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MemoryDcPage(benchmark::State& state) {
  Root();
  struct {
    BITMAPINFOHEADER h;
  } info{{sizeof(BITMAPINFOHEADER), kWidth, -kHeight, 1, 24, BI_RGB, 0, 0, 0, 0, 0}};
  HDC dc = CreateCompatibleDC(nullptr);
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(dc, bitmap);
  Page page;
  for (auto _ : state) page.Draw(dc);
  Counters(state);
  DeleteDC(dc);
  DeleteObject(bitmap);
}
BENCHMARK(BM_MemoryDcPage)->Unit(benchmark::kMillisecond);

// Pages on one printer DC, in one document.
void PrinterPages(benchmark::State& state, const char16_t* printer, DWORD hooks, const char* bands) {
  HDC dc = PrinterDc(printer, hooks, bands);
  Page page;
  for (auto _ : state) {
    StartPage(dc);
    page.Draw(dc);
    EndPage(dc);
  }
  Counters(state);
  EndDoc(dc);
  DeleteDC(dc);
}

void BM_PrinterDcUnhookedOneBand(benchmark::State& state) { PrinterPages(state, u"Unhooked", 0, ""); }
BENCHMARK(BM_PrinterDcUnhookedOneBand)->Unit(benchmark::kMillisecond);

void BM_PrinterDcHookedTwoPlays(benchmark::State& state) {
  constexpr DWORD kAll = HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT | HOOK_PAINT | HOOK_STROKEPATH |
                         HOOK_FILLPATH | HOOK_STROKEANDFILLPATH | HOOK_LINETO | HOOK_COPYBITS;
  PrinterPages(state, u"Hooked", kAll, "0,0;0,0");
}
BENCHMARK(BM_PrinterDcHookedTwoPlays)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
