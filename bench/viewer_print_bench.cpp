// The viewer's printing through the direct print (57608) of its image view:
// twenty pages of a 1728 x 2200 one-bit fax document (204 x 196 dpi) on the
// engine's recording driver in its quiet mode at 600 dpi, once plain and
// once with a sticky note on every page (each page burned into a 4-bit
// copy). Beside it cairo scales the same page with its nearest filter onto
// a 600-dpi letter image surface: A1 onto A8 for the plain run, RGB24 onto
// RGB24 for the annotated one. Rates are pages a second.
//
// With VIEWER_PRINT_BENCH_PAGES set to a folder, the driver keeps its pages
// (it is not quiet) and each run writes its last page there as a PPM, so
// that pages printed by two builds can be compared byte for byte.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_root.h"
#include "platform/dialog/scripted_input.h"
#include "platform/framework/afxres.h"
#include "platform/kernel/paths.h"
#include "platform/print/winspool.h"
#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/drawobj/drawobj.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

constexpr int kPages = 20;
constexpr int kWidth = 1728, kHeight = 2200;
constexpr double kDpiX = 204, kDpiY = 196, kPrinterDpi = 600;
constexpr int kLetterWidth = 5100, kLetterHeight = 6600;
constexpr char16_t kPrinter[] = u"Bench Recorder";

const char* PageFolder() { return std::getenv("VIEWER_PRINT_BENCH_PAGES"); }

struct Rig {
  lumaro_bench::BenchRoot root;
  std::string dir;
  std::unique_ptr<CViewrApp> app;
  std::string line = "-k C:\\BENCH\\PLAIN.TIF";
  CViewrView* plain = nullptr;
  CViewrView* annotated = nullptr;

  Rig() {
    lumaro_bench::StageProgramDirectory(root.path, LUMARO_PROGRAM_MANIFEST);
    std::error_code ec;
    std::filesystem::create_symlink(LMTDRV_MODULE, lumaro::RootHostPath(root.path, "C:\\Program Files\\Lumaro\\lmtdrv.dll"), ec);
    InstallPrinter();
    // Kept loaded while pages are captured: the driver keeps its last page.
    if (PageFolder()) LoadLibrary("C:\\Program Files\\Lumaro\\lmtdrv.dll");
    dir = lumaro::HostPathOf("C:\\BENCH");
    std::string pages;
    for (int i = 0; i < kPages; ++i) pages += " page.tif";
    const std::string cmd =
        "mkdir -p '" + dir + "' && cd '" + dir +
        "' && convert -size 1728x2200 xc:white -fill black -pointsize 40 -annotate +100+200 'A fax page for the "
        "print benchmark' -draw 'rectangle 100,300 1600,340' -draw 'line 100,500 1600,2000' -pointsize 24 "
        "-annotate +100+1200 'small print across the page, small print across the page, small print' "
        "-monochrome page.pbm && convert page.pbm -density 204x196 -units PixelsPerInch -compress Group4 page.tif"
        " && tiffcp" + pages + " PLAIN.TIF && cp PLAIN.TIF NOTES.TIF";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "viewer_print_bench: the fixtures could not be made\n");
    AfxSetInstanceHandle(GetModuleHandle(nullptr));
    AfxSetResourceHandle(GetModuleHandle(nullptr));
    app = std::make_unique<CViewrApp>();
    app->m_lpCmdLine = line.data();
    app->InitApplication();
    app->InitInstance();
    Settle();
    if (CViewrDoc* doc = CViewrDoc::GetActiveViewrDoc()) plain = doc->GetViewrView();
    auto* notes = dynamic_cast<CViewrDoc*>(app->OpenDocumentFile("C:\\BENCH\\NOTES.TIF"));
    Settle();
    if (!notes) return;
    for (int page = 1; page <= notes->m_nPageCount; ++page) {
      notes->GoToPage(page, 0);
      auto* note = new CDrawText(CRect(1000, 150, 1550, 450), 1.0f);
      note->m_nTextKind = kTextSticky;
      note->m_bBrush = TRUE;
      note->m_logbrush.lbColor = 0x00FFFF;
      note->SetText("Call back Monday", 1);
      notes->AddObject(note);
    }
    notes->GoToPage(1, 0);
    annotated = notes->GetViewrView();
  }
  // The recording driver as the default printer: letter at 600 dpi, quiet.
  static void InstallPrinter() {
    DRIVER_INFO_3W driver{};
    driver.cVersion = 3;
    driver.pName = const_cast<LPWSTR>(u"Bench Driver");
    driver.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
    driver.pDriverPath = const_cast<LPWSTR>(u"lmtdrv.dll");
    driver.pConfigFile = const_cast<LPWSTR>(u"lmtdrv.dll");
    AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver));
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(kPrinter);
    info.pPortName = const_cast<LPWSTR>(u"FILE:");
    info.pDriverName = driver.pName;
    info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    if (!printer) return;
    const std::string area = std::to_string(kLetterWidth) + "," + std::to_string(kLetterHeight);
    SetPrinterDataW(printer, u"Page", REG_SZ, reinterpret_cast<const BYTE*>(area.c_str()),
                    static_cast<DWORD>(area.size() + 1));
    const DWORD dpi = static_cast<DWORD>(kPrinterDpi), quiet = PageFolder() ? 0 : 1;
    SetPrinterDataW(printer, u"Resolution", REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    SetPrinterDataW(printer, u"Quiet", REG_DWORD, reinterpret_cast<const BYTE*>(&quiet), sizeof quiet);
    ClosePrinter(printer);
    WriteProfileString("windows", "device", "Bench Recorder,winspool,FILE:");
  }
  void Settle() {
    lumaro::dialog::PumpInput();
    app->OnIdle(0);
  }
};

// The driver's last page as a PPM in the page folder.
void WritePage(const char* name) {
  using PageFn = const unsigned char* (*)(int*, int*);
  HMODULE driver = GetModuleHandle("lmtdrv.dll");
  auto page = driver ? reinterpret_cast<PageFn>(GetProcAddress(driver, "TestPage")) : nullptr;
  int width = 0, height = 0;
  const unsigned char* rgb = page ? page(&width, &height) : nullptr;
  if (!rgb) return;
  std::ofstream out(std::string(PageFolder()) + "/" + name + ".ppm", std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  out.write(reinterpret_cast<const char*>(rgb), static_cast<std::streamsize>(width) * height * 3);
}

Rig& TheRig() {
  static Rig rig;
  return rig;
}

void BM_ViewerDirectPrint(benchmark::State& state) {
  Rig& rig = TheRig();
  CViewrView* view = state.range(0) ? rig.annotated : rig.plain;
  if (!view) {
    state.SkipWithError("the viewer did not open the document");
    return;
  }
  for (auto _ : state) view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
  if (PageFolder()) WritePage(state.range(0) ? "annotated" : "plain");
  state.SetLabel(state.range(0) ? "a sticky note on each page" : "plain one-bit pages");
  state.counters["pages/s"] =
      benchmark::Counter(static_cast<double>(kPages) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ViewerDirectPrint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The page's rows from the PBM (1 = black, first pixel in the high bit).
std::vector<unsigned char> PageBits() {
  std::ifstream in(TheRig().dir + "/page.pbm", std::ios::binary);
  const std::string pbm((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::size_t row = (kWidth + 7) / 8, size = row * kHeight;
  if (pbm.size() < size) return {};
  return std::vector<unsigned char>(pbm.end() - static_cast<std::ptrdiff_t>(size), pbm.end());
}

// One page scaled by cairo's nearest filter onto a letter page at 600 dpi.
void BM_CairoNearest(benchmark::State& state) {
  const bool colour = state.range(0) != 0;
  const std::vector<unsigned char> bits = PageBits();
  if (bits.empty()) {
    state.SkipWithError("no page");
    return;
  }
  const cairo_format_t format = colour ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_A1;
  cairo_surface_t* source = cairo_image_surface_create(format, kWidth, kHeight);
  unsigned char* data = cairo_image_surface_get_data(source);
  const int stride = cairo_image_surface_get_stride(source);
  const std::size_t row = (kWidth + 7) / 8;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool black = bits[static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x / 8)] & (0x80 >> (x % 8));
      if (colour) {
        reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride)[x] = black ? 0 : 0xFFFFFF;
      } else if (black) {
        // A1 holds its first pixel in the low bit on a little-endian machine.
        data[static_cast<std::ptrdiff_t>(y) * stride + x / 8] |= static_cast<unsigned char>(1u << (x % 8));
      }
    }
  cairo_surface_mark_dirty(source);
  cairo_surface_t* page =
      cairo_image_surface_create(colour ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_A8, kLetterWidth, kLetterHeight);
  cairo_t* cr = cairo_create(page);
  cairo_scale(cr, kPrinterDpi / kDpiX, kPrinterDpi / kDpiY);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  for (auto _ : state) {
    cairo_paint(cr);
    cairo_surface_flush(page);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(page));
  }
  cairo_destroy(cr);
  cairo_surface_destroy(page);
  cairo_surface_destroy(source);
  state.SetLabel(colour ? "RGB24 onto RGB24" : "A1 onto A8");
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CairoNearest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
