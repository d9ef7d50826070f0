// Whole-page analysis and deskew of a 300-dpi letter page, beside leptonica's
// find-skew and rotate on the same page (thresholded to 1 bit for the search,
// as its skew finder asks). Each reports the error of the angle it found.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "devsupport/pagetrim/edge_tracker.h"
#include "devsupport/pagetrim/pagetrim.h"
#include "devsupport/pagetrim/skew_estimate.h"
#include "devsupport/pagetrim/tests/synthetic_scan.h"

// Last: leptonica defines TRUE and FALSE as macros.
#include <leptonica/allheaders.h>

namespace {

constexpr double kSkew = 1.73;  // the sheet lies this far clockwise (off any search grid)

// Both scans are built on the first call, whichever one is asked for, and kept for the whole run.
// The benchmarks call this before their timing loops, so the cost of making the pages is never
// measured.
const pagetrim::test::SyntheticScan& Page(bool colour) {
  static const pagetrim::test::SyntheticScan grey = [] {
    pagetrim::test::SyntheticScanSetup setup;
    setup.skewDegrees = kSkew;
    setup.noise = 3;
    return pagetrim::test::MakeSyntheticScan(setup);
  }();
  static const pagetrim::test::SyntheticScan rgb = [] {
    pagetrim::test::SyntheticScanSetup setup;
    setup.skewDegrees = kSkew;
    setup.noise = 3;
    setup.colour = true;
    return pagetrim::test::MakeSyntheticScan(setup);
  }();
  return colour ? rgb : grey;
}

// The timed calls give back only a result code here, so the angle is found again outside the
// timing, by feeding the untouched scan's rows in order to a tracker with the same 300, 50 and bit
// depth as the ICDPARAMS below.
double PagetrimAngle(const pagetrim::test::SyntheticScan& scan) {
  pagetrim::EdgeTracker t(pagetrim::EdgeTrackerSetup{300, 50, scan.bytesPerPixel == 3 ? 24 : 8, true});
  for (int y = 0; y < scan.height; ++y) t.TakeRow(scan.Row(y), scan.bytesPerPixel);
  return pagetrim::EstimateBoxAndSkew(t).angleDegrees;
}

void BM_PagetrimFindAndDeskew(benchmark::State& state) {
  const bool colour = state.range(0) != 0;
  const auto& scan = Page(colour);
  std::vector<std::uint8_t> work(scan.bits.size());
  std::vector<std::uint8_t> headers(14 + 40 + 1024);
  ICDPARAMS params{kIcdParamsSize, 300, 0, 50, static_cast<WORD>(colour ? 24 : 8), 0, kIcdCropPhoto,
                   colour ? kIcdRepairDirt : 0u};
  for (auto _ : state) {
    // The page is worked on in place and the scan is shared, so a fresh skewed copy is put back
    // for each iteration, with the clock stopped.
    state.PauseTiming();
    std::memcpy(work.data(), scan.bits.data(), work.size());
    state.ResumeTiming();
    HGLOBAL ctx = icdInit(&params);
    for (int y = 0; y < scan.height; ++y) {
      ICDYROW row{work.data() + y * scan.stride, static_cast<DWORD>(scan.stride), static_cast<DWORD>(scan.width)};
      icdSendYRow(ctx, &row);
    }
    const LONG result = icdPostProcess(ctx, work.data(), headers.data(), nullptr, 0);
    // The context is freed before the result is looked at, so a failed page leaves none behind.
    icdCleanUp(ctx);
    if (result != kIcdPageTrimmed) state.SkipWithError("page not trimmed");
    benchmark::DoNotOptimize(work.data());
  }
  state.counters["angle_error_deg"] = std::fabs(PagetrimAngle(scan) - kSkew);
}
BENCHMARK(BM_PagetrimFindAndDeskew)->Arg(0)->Arg(1)->ArgNames({"colour"})->Unit(benchmark::kMillisecond);

PIX* ToPix(const pagetrim::test::SyntheticScan& scan) {
  const bool colour = scan.bytesPerPixel == 3;
  PIX* pix = pixCreate(scan.width, scan.height, colour ? 32 : 8);
  l_uint32* data = pixGetData(pix);
  const int wpl = pixGetWpl(pix);
  for (int y = 0; y < scan.height; ++y) {
    // The words-per-line count is in 32-bit units, matching the pointer's type, so no byte scaling
    // is needed.
    l_uint32* line = data + y * wpl;
    const std::uint8_t* row = scan.Row(y);
    for (int x = 0; x < scan.width; ++x) {
      if (colour) {
        // The scan holds blue, green, red, while composeRGBPixel takes red first, hence the
        // offsets 2, 1, 0.
        composeRGBPixel(row[3 * x + 2], row[3 * x + 1], row[3 * x], line + x);
      } else {
        // Leptonica orders bytes within 32-bit words, so on a little-endian host a plain memcpy of
        // the row would swap pixels. The macro picks the right byte.
        SET_DATA_BYTE(line, x, row[x]);
      }
    }
  }
  return pix;
}

void BM_LeptonicaFindAndRotate(benchmark::State& state) {
  const bool colour = state.range(0) != 0;
  PIX* page = ToPix(Page(colour));
  setLeptDebugOK(0);
  float angle = 0, confidence = 0;
  for (auto _ : state) {
    // Thresholding is part of the measured work, but only the search uses the 1-bit image. The
    // rotation takes the full-depth page.
    PIX* binary = pixConvertTo1(page, 160);
    if (pixFindSkew(binary, &angle, &confidence) != 0) state.SkipWithError("no skew found");
    // The found angle is in degrees and pixRotate wants radians.
    PIX* rotated = pixRotate(page, angle * 3.1415926535f / 180, L_ROTATE_AREA_MAP, L_BRING_IN_WHITE, 0, 0);
    benchmark::DoNotOptimize(rotated);
    pixDestroy(&rotated);
    pixDestroy(&binary);
  }
  // Leptonica's angle is the clockwise turn that deskews: the negated skew.
  state.counters["angle_error_deg"] = std::fabs(angle + kSkew);
  pixDestroy(&page);
}
BENCHMARK(BM_LeptonicaFindAndRotate)->Arg(0)->Arg(1)->ArgNames({"colour"})->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
