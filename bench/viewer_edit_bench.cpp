// The viewer's image commands through the view as a person runs them, the
// value dialogs answered by the modal responder: Median 11 (36180), rotate
// 90° clockwise (36173) and Number of Colors to 8 bits dithered (36198) on
// a 2550 x 3300 24-bit page, each with its undo copy; and a 1000 x 1000
// area turned 90°. Beside them on the same page: MagickCore's
// StatisticImage (MedianStatistic 11 x 11), IntegralRotateImage by one
// turn and QuantizeImage to 256 colours with Floyd-Steinberg, on one thread.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/bench_root.h"
#include "platform/dialog/scripted_input.h"
#include "platform/imagekit/edit_ops.h"
#include "platform/kernel/paths.h"
#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/dialogs/dialog_ids.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/views/viewr_view.h"
#include <magick/MagickCore.h>
#undef TRUE
#undef FALSE

namespace {

// The area benchmark's rectangle reaches 1500 in both directions, so neither size may drop below
// that.
constexpr int kWidth = 2550, kHeight = 3300;

// One running viewer shared by the benchmarks that need it. They change its page in place, so each
// iteration calls Restore() before Run().
struct Rig {
  lumaro_bench::BenchRoot root;
  std::string dir;
  std::unique_ptr<CViewrApp> app;
  std::string line = "C:\\BENCH\\PAGE.BMP";
  CViewrView* view = nullptr;
  KitBitmap original{};

  // The order matters: the root is staged before C:\BENCH is resolved in it, and the page is
  // written before InitInstance() gets the command line naming it.
  Rig() {
    lumaro_bench::StageProgramDirectory(root.path, LUMARO_PROGRAM_MANIFEST);
    dir = lumaro::HostPathOf("C:\\BENCH");
    const std::string cmd = "mkdir -p '" + dir + "' && convert -size " + std::to_string(kWidth) + "x" +
                            std::to_string(kHeight) + " plasma:fractal -seed 7 -depth 8 -type TrueColor '" + dir +
                            "/PAGE.BMP'";
    // A failure is only reported here; the benchmarks themselves check for a missing view or page.
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "viewer_edit_bench: the page could not be made\n");
    AfxSetInstanceHandle(GetModuleHandle(nullptr));
    AfxSetResourceHandle(GetModuleHandle(nullptr));
    app = std::make_unique<CViewrApp>();
    // The application gets a pointer into the member string, not a local one, so the text outlasts
    // this constructor.
    app->m_lpCmdLine = line.data();
    app->InitApplication();
    app->InitInstance();
    CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc();
    view = doc ? doc->GetViewrView() : nullptr;
    KitInitBitmap(&original);
    // Without a view this stays an empty bitmap, so Restore() may be called only after view has
    // been checked.
    if (view) KitCopyBitmap(&original, view->GetPageBitmap());
  }
  // The page as it was, before each run.
  void Restore() {
    KitBitmap* page = view->GetPageBitmap();
    // Drops the area left by BM_ViewAreaRotate; otherwise a later whole-page command could be
    // confined to it.
    KitFreeRegion(page);
    KitCopyBitmap(page, &original);
  }
  // Sends one command and answers its dialog. The responder is installed first because a modal
  // dialog runs inside SendMessage(), which returns only once the command is handled. An empty
  // typed value leaves the dialog's own value in place.
  void Run(UINT command, const std::string& typed) {
    lumaro::dialog::SetModalResponder([typed, command](HWND dialog) {
      if (!typed.empty()) SetDlgItemText(dialog, docscope::dlg::kValueEdit, typed.c_str());
      // Number of Colors: 8 bits, dithered for photos (its default dithering).
      if (command == 36198) lumaro::dialog::ClickDlgItem(dialog, docscope::dlg::kDepth8);
      // Pressed last, since OK ends the dialog and takes the values set above.
      lumaro::dialog::ClickDlgItem(dialog, IDOK);
    });
    app->m_pMainWnd->SendMessage(WM_COMMAND, command);
    lumaro::dialog::ClearModalResponder();
  }
};

// Built on the first call, which the benchmarks make before their timed loops, so starting the
// viewer is not measured.
Rig& TheRig() {
  static Rig rig;
  return rig;
}

void BM_ViewCommand(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.view) return state.SkipWithError("no view");
  const UINT command = static_cast<UINT>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    rig.Restore();
    state.ResumeTiming();
    rig.Run(command, command == 36180 ? "11" : "");
  }
}
BENCHMARK(BM_ViewCommand)->Arg(36180)->Arg(36173)->Arg(36198)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ViewAreaRotate(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.view) return state.SkipWithError("no view");
  for (auto _ : state) {
    state.PauseTiming();
    rig.Restore();
    // Right and bottom are exclusive: 1500 - 500 gives 1000 pixels each way. The region is set
    // after Restore(), which would free it.
    RECT area{500, 500, 1500, 1500};
    KitSetRectRegion(rig.view->GetPageBitmap(), &area);
    state.ResumeTiming();
    rig.Run(36173, "");
  }
}
BENCHMARK(BM_ViewAreaRotate)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reads the file the rig wrote; calling TheRig() ensures the rig has been built first. The caller
// owns the returned image, which is null if reading fails.
Image* MagickPage(ExceptionInfo* exception) {
  MagickCoreGenesis(nullptr, MagickFalse);
  SetMagickResourceLimit(ThreadResource, 1);
  ImageInfo* info = AcquireImageInfo();
  const std::string name = TheRig().dir + "/PAGE.BMP";
  std::snprintf(info->filename, sizeof info->filename, "%s", name.c_str());
  Image* image = ReadImage(info, exception);
  DestroyImageInfo(info);
  return image;
}

void BM_Magick(benchmark::State& state) {
  ExceptionInfo* exception = AcquireExceptionInfo();
  Image* page = MagickPage(exception);
  if (!page) return state.SkipWithError("no page");
  for (auto _ : state) {
    Image* out = nullptr;
    switch (state.range(0)) {
      case 0: out = StatisticImage(page, MedianStatistic, 11, 11, exception); break;
      case 1: out = IntegralRotateImage(page, 1, exception); break;
      default: {
        // QuantizeImage() changes its image in place, so each iteration works on a clone and the
        // page keeps its full colours for the next one. The clone is part of the measured time.
        out = CloneImage(page, 0, 0, MagickTrue, exception);
        QuantizeInfo quantize;
        GetQuantizeInfo(&quantize);
        quantize.number_colors = 256;
        quantize.dither_method = FloydSteinbergDitherMethod;
        QuantizeImage(&quantize, out);
      }
    }
    benchmark::DoNotOptimize(out);
    // Freed within the timed loop, so releasing the result counts too.
    if (out) DestroyImage(out);
  }
  DestroyImage(page);
  DestroyExceptionInfo(exception);
}
// 0 median 11 x 11, 1 one turn, 2 256 colours with Floyd-Steinberg.
BENCHMARK(BM_Magick)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
