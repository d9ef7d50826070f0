// The drawing layer's inner loops: blits, fills and text on a 640x480 page.
#include <benchmark/benchmark.h>

#include "platform/gdi/gdi.h"

namespace {

struct Page {
  explicit Page(int bpp = 32) {
    struct {
      BITMAPINFOHEADER h;
      RGBQUAD colors[256];
    } info{};
    info.h.biSize = sizeof(BITMAPINFOHEADER);
    info.h.biWidth = 640;
    info.h.biHeight = -480;
    info.h.biPlanes = 1;
    info.h.biBitCount = static_cast<WORD>(bpp);
    for (int i = 0; i < 256; ++i) info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 0, 0};
    dc = CreateCompatibleDC(nullptr);
    void* bits;
    bitmap = CreateDIBSection(dc, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, nullptr, 0);
    SelectObject(dc, bitmap);
  }
  ~Page() {
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  HDC dc;
  HBITMAP bitmap;
};

void BM_BitBltCopy(benchmark::State& state) {
  Page src, dst;
  for (auto _ : state) BitBlt(dst.dc, 0, 0, 640, 480, src.dc, 0, 0, SRCCOPY);
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_BitBltCopy);

void BM_BitBltMaskAnd(benchmark::State& state) {
  Page src, dst;
  for (auto _ : state) BitBlt(dst.dc, 0, 0, 640, 480, src.dc, 0, 0, SRCAND);
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_BitBltMaskAnd);

void BM_BitBltTo8Bit(benchmark::State& state) {
  Page src, dst(8);
  for (auto _ : state) BitBlt(dst.dc, 0, 0, 640, 480, src.dc, 0, 0, SRCCOPY);
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_BitBltTo8Bit);

void BM_StretchBltHalf(benchmark::State& state) {
  Page src, dst;
  for (auto _ : state) StretchBlt(dst.dc, 0, 0, 320, 240, src.dc, 0, 0, 640, 480, SRCCOPY);
  state.SetItemsProcessed(state.iterations() * 320 * 240);
}
BENCHMARK(BM_StretchBltHalf);

void BM_FillRect(benchmark::State& state) {
  Page page;
  RECT all{0, 0, 640, 480};
  HBRUSH brush = CreateSolidBrush(RGB(10, 20, 30));
  for (auto _ : state) FillRect(page.dc, &all, brush);
  DeleteObject(brush);
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_FillRect);

void BM_DrawTextParagraph(benchmark::State& state) {
  Page page;
  HFONT font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
  SelectObject(page.dc, font);
  const char* text =
      "The device is scanning the page. Please wait until the scan has finished before you lift the lid "
      "or press another button on the front panel.";
  for (auto _ : state) {
    RECT r{10, 10, 300, 400};
    DrawText(page.dc, text, -1, &r, DT_WORDBREAK);
  }
  SelectObject(page.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
BENCHMARK(BM_DrawTextParagraph);

}  // namespace
BENCHMARK_MAIN();
