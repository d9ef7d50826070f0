// The image view's screen painting through CViewrView::OnDraw, on the
// window DC of a view in a thumbnail frame: a 1728 x 2200 one-bit fax page
// repainted whole at 25, 50 and 100 % in Normal, Favor Black and Scale To
// Gray (and at 37 and 75 %, zooms a fit gives, whose cells are of two
// sizes), with the view's palette, clipping and object pass. Beside it
// leptonica's pixScaleBinary (Normal, Favor Black) and pixScaleToGray
// (Scale To Gray; at 100 % pixConvert1To8, the grey page at its size) on the
// same page. Also a strip of ten pictures painted from scratch.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bench_root.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/paths.h"
#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/viewer_ids.h"
#include "viewer/docscope/views/viewr_thumb_vw.h"
#include "viewer/docscope/views/viewr_view.h"
// leptonica after the platform's headers: it defines TRUE and FALSE as macros.
#include <leptonica/allheaders.h>
#undef TRUE
#undef FALSE

namespace {

constexpr int kPages = 10;

struct Rig {
  lumaro_bench::BenchRoot root;
  std::string dir;
  std::unique_ptr<CViewrApp> app;
  std::string line = "C:\\BENCH\\FAX10.TIF";
  CViewrDoc* doc = nullptr;
  CViewrView* view = nullptr;
  CViewrThumbVw* strip = nullptr;

  Rig() {
    lumaro_bench::StageProgramDirectory(root.path, LUMARO_PROGRAM_MANIFEST);
    dir = lumaro::HostPathOf("C:\\BENCH");
    const std::string cmd =
        "mkdir -p '" + dir + "' && cd '" + dir +
        "' && convert -size 1728x2200 xc:white -fill black -pointsize 40 -annotate +100+200 'A fax page for the "
        "viewer benchmark' -draw 'rectangle 100,300 1600,340' -draw 'line 100,500 1600,2000' -pointsize 24 "
        "-annotate +100+1200 'small print across the page, small print across the page, small print' "
        "-monochrome page.pbm && convert page.pbm -compress Group4 page.tif && tiffcp" +
        std::string(" page.tif page.tif page.tif page.tif page.tif page.tif page.tif page.tif page.tif page.tif") +
        " FAX10.TIF";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "viewer_paint_bench: the fixtures could not be made\n");
    AfxSetInstanceHandle(GetModuleHandle(nullptr));
    AfxSetResourceHandle(GetModuleHandle(nullptr));
    app = std::make_unique<CViewrApp>();
    app->m_lpCmdLine = line.data();
    app->InitApplication();
    app->InitInstance();
    // A main window large enough for the page at 100 % below the strip.
    SetWindowPos(app->m_pMainWnd->m_hWnd, HWND(), 0, 0, 2200, 2700, SWP_NOMOVE | SWP_NOZORDER);
    app->m_display.horizontal_thumbnails = 1;
    app->m_pMainWnd->SendMessage(WM_COMMAND, docscope::kCmdThumbnails);
    Settle();
    doc = CViewrDoc::GetActiveViewrDoc();
    view = doc ? doc->GetViewrView() : nullptr;
    for (POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr; pos;)
      if (auto* s = dynamic_cast<CViewrThumbVw*>(doc->GetNextView(pos))) strip = s;
  }
  void Settle() {
    lumaro::dialog::PumpInput();
    app->OnIdle(0);
  }
};

Rig& TheRig() {
  static Rig rig;
  return rig;
}

const char* ModeName(int mode) {
  return mode == docscope::kBitonalNormal ? "Normal" : mode == docscope::kBitonalFavourBlack ? "FavorBlack" : "ScaleToGray";
}

void BM_ViewOnDraw(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.view || !rig.strip) {
    state.SkipWithError("the viewer did not start");
    return;
  }
  const int zoom = static_cast<int>(state.range(0));
  const int mode = static_cast<int>(state.range(1));
  rig.app->m_display.bitonal_scaling = mode;
  rig.view->ZoomTo(zoom);
  rig.view->OnUpdate(nullptr, docscope::kHintPalette, nullptr);
  rig.view->ScrollToPosition(CPoint(0, 0));
  CClientDC dc(rig.view);
  rig.view->OnPrepareDC(&dc);
  RECT client{};
  rig.view->GetClientRect(&client);
  if (client.right < rig.view->m_rectImage.Width() || client.bottom < rig.view->m_rectImage.Height())
    state.SkipWithError("the view does not show the whole page");
  for (auto _ : state) rig.view->OnDraw(&dc);
  state.SetLabel(ModeName(mode));
  state.counters["Mpixel/s"] =
      benchmark::Counter(1728.0 * 2200.0 * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ViewOnDraw)
    ->ArgsProduct({{25, 37, 50, 75, 100}, {docscope::kBitonalNormal, docscope::kBitonalFavourBlack, docscope::kBitonalGrey}})
    ->Unit(benchmark::kMillisecond);

void BM_Leptonica(benchmark::State& state) {
  Rig& rig = TheRig();
  PIX* pix = pixRead((rig.dir + "/page.pbm").c_str());
  if (!pix) {
    state.SkipWithError("leptonica could not read the page");
    return;
  }
  const int zoom = static_cast<int>(state.range(0));
  const bool grey = state.range(1) == docscope::kBitonalGrey;
  const float factor = static_cast<float>(zoom) / 100.0f;
  for (auto _ : state) {
    PIX* out = !grey ? pixScaleBinary(pix, factor, factor) : zoom < 100 ? pixScaleToGray(pix, factor)
                                                                        : pixConvert1To8(nullptr, pix, 255, 0);
    benchmark::DoNotOptimize(out);
    pixDestroy(&out);
  }
  state.SetLabel(grey ? (zoom < 100 ? "pixScaleToGray" : "pixConvert1To8") : "pixScaleBinary");
  state.counters["Mpixel/s"] =
      benchmark::Counter(1728.0 * 2200.0 * static_cast<double>(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
  pixDestroy(&pix);
}
BENCHMARK(BM_Leptonica)
    ->ArgsProduct({{25, 37, 50, 75, 100}, {docscope::kBitonalNormal, docscope::kBitonalGrey}})
    ->Unit(benchmark::kMillisecond);

// Ten pictures painted from scratch: each cell fetches its page's record again.
void BM_ThumbnailStrip(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.strip || rig.strip->m_nCells != kPages) {
    state.SkipWithError("no strip of ten pages");
    return;
  }
  rig.app->m_display.bitonal_scaling = docscope::kBitonalFavourBlack;
  for (auto _ : state) {
    rig.strip->ForgetPictures();
    for (int page = 1; page <= kPages; ++page) {
      CThumbnailPageWnd* cell = rig.strip->Cell(page);
      CClientDC dc(cell);
      cell->PaintPicture(dc.m_hDC);
    }
  }
}
BENCHMARK(BM_ThumbnailStrip)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
