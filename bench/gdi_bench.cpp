// The drawing layer's inner loops: blits, fills and text on a 640x480 page.
#include <benchmark/benchmark.h>

#include "bench/gdi_page.h"

namespace {

// Unless a depth is passed, a page has 32 bits a pixel, so two default pages share one format and
// a blit between them needs no colour conversion.
struct Page : bench::DibPage {
  explicit Page(int bpp = 32) : DibPage(640, 480, bpp) {}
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
  // The target alone is 8 bits deep, so the 32-bit source pixels have to become indexes into the
  // target's 256-entry ramp.
  Page src, dst(8);
  for (auto _ : state) BitBlt(dst.dc, 0, 0, 640, 480, src.dc, 0, 0, SRCCOPY);
  state.SetItemsProcessed(state.iterations() * 640 * 480);
}
BENCHMARK(BM_BitBltTo8Bit);

void BM_StretchBltHalf(benchmark::State& state) {
  Page src, dst;
  for (auto _ : state) StretchBlt(dst.dc, 0, 0, 320, 240, src.dc, 0, 0, 640, 480, SRCCOPY);
  // Counts the pixels written, 320 x 240 = 76,800, though the source area holds four times as
  // many.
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
    // DrawText takes the rectangle by pointer and may change it, so a fresh one keeps the passes
    // alike.
    RECT r{10, 10, 300, 400};
    DrawText(page.dc, text, -1, &r, DT_WORDBREAK);
  }
  // A font must not be deleted while a DC has it selected, so a stock one takes its place first.
  SelectObject(page.dc, GetStockObject(SYSTEM_FONT));
  DeleteObject(font);
}
BENCHMARK(BM_DrawTextParagraph);

}  // namespace
BENCHMARK_MAIN();
