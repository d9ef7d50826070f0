// A letter page of the print road's drawing (rectangles, a coloured image, a
// dashed path, text) printed on the fax printer through a printer DC: from
// StartPage to the page file closed by devgate's print-to-fax job, with the
// time of the fax document's stages (the bands' replay, the rows'
// interleaving, devgate's processing of the rows and its end of the page)
// as counters; the rest is the engine's recording of the page. Beside it,
// the same page by two outside libraries: cairo draws it at 200 dpi into an
// RGB image, and ImageMagick's MagickCore thresholds that image to one bit
// and writes it as PCX. The goal: the fax page in at most twice their time
// together.
//
// The benchmark carries the driver and plants itself as "gdibridge.dll", so
// that the fax document's stage times are its own process's. MagickCore is
// loaded at run time with its own symbols bound first: printcore exports a
// GetPathAttributes that would otherwise take the place of MagickCore's.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <magick/MagickCore.h>
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/gdibridge_print_root.h"
#include "printing/driver/devmode/devmode.h"
#include "printing/driver/gdibridge/user_mode/document/fax_document.h"
#include "printing/testsupport/road_page.h"

namespace {

namespace road = testsupport::road;

constexpr int kWidth = 1700, kHeight = 2200;  // letter at 200 dpi
constexpr int kPages = 300;  // one job: well below its 999 page files
constexpr const char16_t* kFaxPrinter = u"Bench Fax";

std::string SelfPath() {
  char self[PATH_MAX] = {};
  return realpath("/proc/self/exe", self) ? self : "";
}

// The print root with the fax printer, devgate's print-to-fax job and its
// image processor, and the schedule stood in for.
struct FaxRoot : lumaro_bench::PrintRoot {
  FaxRoot() : PrintRoot(SelfPath()) {
    namespace fs = std::filesystem;
    const std::string programs = lumaro::RootHostPath(path, lumaro::kProgramDirectory);
    std::error_code ec;
    fs::remove(programs + "/faxflow.dll", ec);
    fs::create_symlink(fs::read_symlink(programs + "/bnfakefaxflow.dll", ec), programs + "/faxflow.dll", ec);
    std::ofstream(programs + "/prodinfo.ini")
        << "[Module File Names]\nModNameFmt=qx%s32\nImageProc=ip:1,dll,C:\\Program Files\\Lumaro\n";
    fs::copy_file(FAX_QXC_PATH, lumaro::RootHostPath(path, "C:\\FAX.QXC"), ec);
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(kFaxPrinter);
    info.pPortName = const_cast<LPWSTR>(u"FAX:");
    info.pDriverName = const_cast<LPWSTR>(u"Lumaro Graphics Driver");
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    const std::string file = "~C:\\FAX.QXC";
    SetPrinterDataW(printer, u"QXCFileName", REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                    static_cast<DWORD>(file.size() + 1));
    ClosePrinter(printer);
  }
};

NTDEVMODE LetterFaxPage() {
  NTDEVMODE d;
  SetDefaultDevModeH(&d, kFaxPrinter, FALSE, FALSE);
  d.dmPrivate.xResolution = d.dmPrivate.yResolution = 200;
  return d;
}

bool StartJob(HDC dc) {
  DOCINFOW info{sizeof(DOCINFOW), u"fax bench", nullptr, nullptr, 0};
  return StartDocW(dc, &info) > 0;
}

void BM_FaxDocumentPage(benchmark::State& state) {
  FaxRoot root;
  const NTDEVMODE devmode = LetterFaxPage();
  HDC dc = CreateDCW(u"WINSPOOL", kFaxPrinter, nullptr, &devmode.dmPublic);
  if (!dc || !StartJob(dc)) {
    state.SkipWithError("the fax printer's job did not start");
    return;
  }
  gdibridge::FaxDocumentStageTimes() = {};
  int pages = 0;
  for (auto _ : state) {
    if (StartPage(dc) <= 0) {
      state.SkipWithError("StartPage failed");
      break;
    }
    road::DrawPage(dc, 2, false);
    if (EndPage(dc) <= 0) {
      state.SkipWithError("the fax page was not written");
      break;
    }
    ++pages;
  }
  if (dc) {
    EndDoc(dc);
    DeleteDC(dc);
  }
  const gdibridge::FaxStageTimes& t = gdibridge::FaxDocumentStageTimes();
  const double n = static_cast<double>(pages > 0 ? pages : 1);
  state.counters["replay_ms_per_page"] = 1000 * t.replay / n;
  state.counters["interleave_ms_per_page"] = 1000 * t.interleave / n;
  state.counters["prtfax_process_ms_per_page"] = 1000 * t.process / n;
  state.counters["prtfax_endpage_ms_per_page"] = 1000 * t.endPage / n;
  state.counters["pages_per_second"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FaxDocumentPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(kPages);

// cairo's drawing of the page, white first, as the fax document's bands are.
void DrawCairoPage(cairo_surface_t* surface) {
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  road::DrawPageCairo(cr, 2, false, 2.0);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
}

void BM_CairoPage(benchmark::State& state) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  for (auto _ : state) DrawCairoPage(surface);
  cairo_surface_destroy(surface);
  state.counters["pages_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CairoPage)->Unit(benchmark::kMillisecond)->UseRealTime();

// The MagickCore calls the benchmark makes, bound in a copy of the library
// that resolves its own names first.
struct Magick {
  decltype(&MagickCoreGenesis) genesis = nullptr;
  decltype(&SetMagickResourceLimit) set_limit = nullptr;
  decltype(&AcquireExceptionInfo) acquire_exception = nullptr;
  decltype(&DestroyExceptionInfo) destroy_exception = nullptr;
  decltype(&ConstituteImage) constitute = nullptr;
  decltype(&CloneImage) clone = nullptr;
  decltype(&DestroyImage) destroy = nullptr;
  decltype(&BilevelImage) bilevel = nullptr;
  decltype(&SetImageType) set_type = nullptr;
  decltype(&AcquireImageInfo) acquire_info = nullptr;
  decltype(&DestroyImageInfo) destroy_info = nullptr;
  decltype(&WriteImage) write = nullptr;
  bool ok = false;

  Magick() {
    void* library = dlopen(MAGICKCORE_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (library == nullptr) return;
    ok = Bind(library, "MagickCoreGenesis", genesis) && Bind(library, "SetMagickResourceLimit", set_limit) &&
         Bind(library, "AcquireExceptionInfo", acquire_exception) &&
         Bind(library, "DestroyExceptionInfo", destroy_exception) && Bind(library, "ConstituteImage", constitute) &&
         Bind(library, "CloneImage", clone) && Bind(library, "DestroyImage", destroy) &&
         Bind(library, "BilevelImage", bilevel) && Bind(library, "SetImageType", set_type) &&
         Bind(library, "AcquireImageInfo", acquire_info) && Bind(library, "DestroyImageInfo", destroy_info) &&
         Bind(library, "WriteImage", write);
  }
  template <class F>
  static bool Bind(void* library, const char* name, F& f) {
    f = reinterpret_cast<F>(dlsym(library, name));
    return f != nullptr;
  }
};

// ImageMagick, on one thread, thresholds cairo's page to one bit and writes
// it as PCX into a file.
void BM_MagickBilevelPcx(benchmark::State& state) {
  static Magick m;  // loaded once, as long as the process
  if (!m.ok) {
    state.SkipWithError("MagickCore could not be loaded");
    return;
  }
  m.genesis(nullptr, MagickFalse);
  m.set_limit(ThreadResource, 1);
  ExceptionInfo* exception = m.acquire_exception();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  DrawCairoPage(surface);
  Image* page = m.constitute(kWidth, kHeight, "BGRA", CharPixel, cairo_image_surface_get_data(surface), exception);
  char templ[] = "/tmp/lumaro-fax-bench-XXXXXX";
  const std::string dir = mkdtemp(templ);
  ImageInfo* info = m.acquire_info();
  const std::string file = "pcx:" + dir + "/page.pcx";
  for (auto _ : state) {
    state.PauseTiming();
    Image* copy = m.clone(page, 0, 0, MagickTrue, exception);
    state.ResumeTiming();
    m.bilevel(copy, QuantumRange / 2.0);
    m.set_type(copy, BilevelType);
    std::strncpy(copy->filename, file.c_str(), MaxTextExtent - 1);
    if (m.write(info, copy) == MagickFalse) state.SkipWithError("ImageMagick could not write the page");
    m.destroy(copy);
  }
  m.destroy_info(info);
  m.destroy(page);
  cairo_surface_destroy(surface);
  m.destroy_exception(exception);
  std::filesystem::remove_all(dir);
  state.counters["pages_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MagickBilevelPcx)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
