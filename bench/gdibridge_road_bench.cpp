// The whole print road: a job of ten letter pages drawn through a printer DC
// and printed to the port file through the real driver, band renderer,
// virtual printer, halftoning and PCL encapsulator, at 300 and 600 dpi;
// beside it Ghostscript renders the same ten pages, from a PDF cairo made of
// the same drawing, to its colour PCL raster device (cdj550) at the same
// resolution, into a file on the same disk. Two pages: the road's small test
// page (rectangles, a coloured image, a dashed path, text), and a whole
// sheet of body text with a ruled table and a photo, the page the road's
// speed is judged on. The road and Ghostscript alternate, page by page and
// resolution by resolution. Rates are pages per minute; the PCL sizes of
// both (per page) are counters.
//
// The benchmark carries the driver and plants itself as "gdibridge.dll", so
// that it can time the road's stages at the driver's entries: the scanning
// pass (the engine's first play of each page), the planning between the
// plays, the recording pass (the second play), and the replay of the bands
// with their halftoning and compression, which run interleaved band by band
// (the page's last band and its send).
#include <benchmark/benchmark.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/gdibridge_print_root.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/driver/gdibridge/kernel_mode/driver_entries.h"
#include "printing/testsupport/body_page.h"
#include "printing/testsupport/road_page.h"

namespace {

namespace road = testsupport::road;
namespace body = testsupport::body;
using Clock = std::chrono::steady_clock;

constexpr int kPages = 10;

// The pages, by the benchmarks' second argument.
enum PageKind { kRoadPage = 0, kBodyPage = 1 };

// The printable area's place on a letter sheet, in points: the PDF's pages
// are whole sheets.
constexpr double kLetterLeft = 18, kLetterTop = 21.6;

// Seconds spent in each stage, and where the page is.
struct StageTimes {
  double scan = 0, planning = 0, record = 0, replay = 0;
  int bandsThisPage = 0;
  Clock::time_point bandStart;
};
StageTimes g_stages;
PFN g_startBanding = nullptr, g_nextBand = nullptr, g_sendPage = nullptr;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

BOOL TimedStartBanding(SURFOBJ* surface, POINTL* origin) {
  g_stages.bandsThisPage = 0;
  const BOOL r = reinterpret_cast<PFN_DrvStartBanding>(g_startBanding)(surface, origin);
  g_stages.bandStart = Clock::now();
  return r;
}
// The engine plays the page once per band: the first band is the scanning
// pass, the second the recording pass, whose end replays the page.
BOOL TimedNextBand(SURFOBJ* surface, POINTL* origin) {
  const Clock::time_point entered = Clock::now();
  (g_stages.bandsThisPage == 0 ? g_stages.scan : g_stages.record) +=
      std::chrono::duration<double>(entered - g_stages.bandStart).count();
  const BOOL r = reinterpret_cast<PFN_DrvNextBand>(g_nextBand)(surface, origin);
  (g_stages.bandsThisPage == 0 ? g_stages.planning : g_stages.replay) += Since(entered);
  ++g_stages.bandsThisPage;
  g_stages.bandStart = Clock::now();
  return r;
}
BOOL TimedSendPage(SURFOBJ* surface) {
  const Clock::time_point entered = Clock::now();
  const BOOL r = reinterpret_cast<PFN_DrvSendPage>(g_sendPage)(surface);
  g_stages.replay += Since(entered);
  return r;
}

// The driver's table with the timed entries, before the engine loads it.
void TimeTheDriverEntries() {
  for (DRVFN& f : gdibridge::gadrvfn) {
    if (f.iFunc == INDEX_DrvStartBanding) g_startBanding = f.pfn, f.pfn = reinterpret_cast<PFN>(&TimedStartBanding);
    if (f.iFunc == INDEX_DrvNextBand) g_nextBand = f.pfn, f.pfn = reinterpret_cast<PFN>(&TimedNextBand);
    if (f.iFunc == INDEX_DrvSendPage) g_sendPage = f.pfn, f.pfn = reinterpret_cast<PFN>(&TimedSendPage);
  }
}

std::string Self() {
  char self[PATH_MAX];
  return realpath("/proc/self/exe", self) != nullptr ? std::string(self) : std::string();
}

lumaro_bench::PrintRoot& Root() {
  static const bool timed = (TimeTheDriverEntries(), true);
  static lumaro_bench::PrintRoot root(Self());
  (void)timed;
  return root;
}

void GdibridgeRoad(benchmark::State& state) {
  const int dpi = static_cast<int>(state.range(0)), scale = dpi / 300;
  const auto kind = static_cast<PageKind>(state.range(1));
  lumaro_bench::PrintRoot& root = Root();
  const std::string port = lumaro::RootHostPath(root.path, "C:\\WINDOWS\\SPOOL\\PORTS\\LPT1.PRN");
  NTDEVMODE devmode;
  SetDefaultDevModeH(&devmode, u"Bench Printer", FALSE, FALSE);
  // Asked as an application asks, in the public fields, and in the private
  // ones the driver keeps.
  devmode.dmPrivate.xResolution = devmode.dmPrivate.yResolution = static_cast<std::uint16_t>(dpi);
  devmode.dmPublic.dmPrintQuality = devmode.dmPublic.dmYResolution = static_cast<SHORT>(dpi);
  // The default's geometry words are pixels at 300 dpi: the same page at the
  // resolution asked.
  BRENMARDEVMODE& p = devmode.dmPrivate;
  for (std::uint16_t* word : {&p.printableWidth, &p.printableLength, &p.paperWidth, &p.paperLength}) {
    *word = static_cast<std::uint16_t>(*word * scale);
  }
  p.leftMargin = static_cast<decltype(p.leftMargin)>(p.leftMargin * scale);
  p.topMargin = static_cast<decltype(p.topMargin)>(p.topMargin * scale);
  g_stages = {};
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    std::filesystem::remove(port);
    HDC dc = CreateDCW(u"WINSPOOL", u"Bench Printer", nullptr, reinterpret_cast<const DEVMODEW*>(&devmode));
    DOCINFOW doc{sizeof(DOCINFOW), u"road", nullptr, nullptr, 0};
    if (!dc || StartDocW(dc, &doc) <= 0) {
      state.SkipWithError("the printer DC or its document could not be made");
      break;
    }
    if (GetDeviceCaps(dc, LOGPIXELSY) != dpi || GetDeviceCaps(dc, VERTRES) < body::kPageHeight * scale) {
      state.SkipWithError(("the printer DC's page is not a whole letter page at the resolution asked: " + std::to_string(GetDeviceCaps(dc, HORZRES)) + " x " + std::to_string(GetDeviceCaps(dc, VERTRES)) + " at " + std::to_string(GetDeviceCaps(dc, LOGPIXELSY))).c_str());
      break;
    }
    for (int page = 0; page < kPages; ++page) {
      StartPage(dc);
      if (kind == kBodyPage) {
        body::DrawPage(dc, scale);
      } else {
        road::DrawPage(dc, scale, false);
      }
      EndPage(dc);
    }
    EndDoc(dc);
    DeleteDC(dc);
    std::error_code ignored;
    bytes = std::filesystem::file_size(port, ignored);
  }
  const double jobs = static_cast<double>(state.iterations());
  state.counters["pages/min"] = benchmark::Counter(60.0 * kPages * jobs, benchmark::Counter::kIsRate);
  state.counters["PCL bytes/page"] = static_cast<double>(bytes) / kPages;
  const double perPage = 1000.0 / (kPages * jobs);
  state.counters["scan ms/page"] = g_stages.scan * perPage;
  state.counters["planning ms/page"] = g_stages.planning * perPage;
  state.counters["record ms/page"] = g_stages.record * perPage;
  state.counters["replay+halftone+compress ms/page"] = g_stages.replay * perPage;
}

void GhostscriptRoad(benchmark::State& state) {
  const int dpi = static_cast<int>(state.range(0));
  const auto kind = static_cast<PageKind>(state.range(1));
  const std::string dir = std::filesystem::temp_directory_path() / ("gdibridge-road-gs-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  {
    cairo_surface_t* pdf = cairo_pdf_surface_create((dir + "/road.pdf").c_str(), 612, 792);
    cairo_t* cr = cairo_create(pdf);
    for (int page = 0; page < kPages; ++page) {
      cairo_save(cr);
      cairo_translate(cr, kLetterLeft, kLetterTop);
      cairo_scale(cr, 72.0 / 300, 72.0 / 300);  // the page's 300 dpi pixels in points
      if (kind == kBodyPage) {
        body::DrawPageCairo(cr, 1);
      } else {
        road::DrawPageCairo(cr, 1, false, 1.0);
      }
      cairo_restore(cr);
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(pdf);
  }
  const std::string output = dir + "/road.prn";
  const std::string command = "gs -q -dSAFER -dNOPAUSE -dBATCH -sDEVICE=cdj550 -r" + std::to_string(dpi) +
                              " -sOutputFile=" + output + " " + dir + "/road.pdf > /dev/null 2>&1";
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) {
      state.SkipWithError("gs failed");
      break;
    }
    std::error_code ignored;
    bytes = std::filesystem::file_size(output, ignored);
  }
  state.counters["pages/min"] =
      benchmark::Counter(60.0 * kPages * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["PCL bytes/page"] = static_cast<double>(bytes) / kPages;
  std::filesystem::remove_all(dir);
}

// The road and Ghostscript one after the other for each page and resolution,
// so that both see the machine alike.
[[maybe_unused]] const bool kRegistered = [] {
  for (const PageKind kind : {kRoadPage, kBodyPage})
    for (const int dpi : {300, 600}) {
      const char* page = kind == kBodyPage ? "body" : "test";
      benchmark::RegisterBenchmark((std::string("GdibridgeRoad/") + page).c_str(), GdibridgeRoad)
          ->Args({dpi, kind})->ArgNames({"dpi", "page"})->Unit(benchmark::kMillisecond)->UseRealTime();
      benchmark::RegisterBenchmark((std::string("GhostscriptRoad/") + page).c_str(), GhostscriptRoad)
          ->Args({dpi, kind})->ArgNames({"dpi", "page"})->Unit(benchmark::kMillisecond)->UseRealTime();
    }
  return true;
}();

}  // namespace
BENCHMARK_MAIN();
