// The phone book's summary list of 2,000 persons (about 40 pages) printed as
// the phone book dialog prints it: through the report library, each page
// recorded into a page metafile and played onto the PDF printer, from the
// printer DC to the document's end. Beside it, cairo draws the same texts in
// the same faces, sizes and places straight into a PDF surface: the places
// and fonts come from a first run, logged by the report library's text hook.
#include <benchmark/benchmark.h>

#include <cairo-ft.h>
#include <cairo-pdf.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_root.h"
#include "bench/font_files.h"
#include "fax/addressbook/pb_reports.h"
#include "fax/addressbook/phonebook_entry.h"
#include "fax/reportjob/text_log.h"
#include "platform/pdfprint/tools/pdf_printer_setup.h"
#include "platform/windows.h"

namespace {

constexpr int kPersons = 2000;
constexpr int kDpi = 300;
constexpr char kPrinter[] = "PDF Printer";

// A text as the first run drew it: its page, place (device units, the
// baseline's left end), face and size.
struct LoggedText {
  int page;
  double x, baseline;
  std::string face;
  bool bold, italic;
  double em;  // the face's em in device pixels
  bool clipped;
  RECT clip;
  std::string text;
};

struct Log {
  std::vector<LoggedText> texts;
  HDC page_dc{};
  int pages = 0;
};
Log& TheLog() {
  static Log log;
  return log;
}

void LogText(const reportjob::DrawnText& drawn) {
  Log& log = TheLog();
  if (drawn.dc != log.page_dc) {
    log.page_dc = drawn.dc;
    ++log.pages;
  }
  LOGFONTA font{};
  GetObject(GetCurrentObject(drawn.dc, OBJ_FONT), sizeof font, &font);
  TEXTMETRICA metrics{};
  GetTextMetricsA(drawn.dc, &metrics);
  log.texts.push_back({log.pages, static_cast<double>(drawn.x), static_cast<double>(drawn.y + metrics.tmAscent),
                       font.lfFaceName, font.lfWeight >= FW_BOLD, font.lfItalic != 0,
                       static_cast<double>(metrics.tmHeight - metrics.tmInternalLeading),
                       (drawn.options & ETO_CLIPPED) != 0, drawn.clip, drawn.text});
}

struct ReportRoot : lumaro_bench::BenchRoot {
  std::vector<std::unique_ptr<dialcard::PersonEntry>> persons;
  std::vector<dialcard::ReportRow> rows;
  dialcard::SpeedDialTable speed_dial{};

  ReportRoot() {
    lumaro_bench::StageProgramDirectory(path, LUMARO_PROGRAM_MANIFEST);
    // This program in the program directory with its resources, as the
    // address book library is there: its strings are found where they lie.
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    const std::filesystem::path dir = lumaro::RootHostPath(path, lumaro::kProgramDirectory);
    std::filesystem::create_symlink(self, dir / "reportbench.exe", ec);
    std::filesystem::create_symlink(self.string() + ".res", dir / "reportbench.exe.res", ec);
    std::filesystem::create_directories(lumaro::HostPathOf("C:\\BENCH\\PDF"));
    HANDLE printer = lumaro::pdfdemo::AddPdfPrinter(u"PDF Printer", u"C:\\BENCH\\PDF\\");
    if (printer) ClosePrinter(printer);
    static const char* kFirst[] = {"Ann", "Bob", "Cara", "Dev", "Eli", "Fay", "Gus", "Hana", "Ivo", "Jo"};
    static const char* kLast[] = {"Lee", "Moss", "Berg", "Diaz", "Rao", "Orr", "Poe", "Adams", "Baker", "Cole"};
    for (int i = 0; i < kPersons; ++i) {
      persons.push_back(std::make_unique<dialcard::PersonEntry>(
          "", kFirst[i % 10], std::string(kLast[(i / 10) % 10]) + std::to_string(i / 100), "555-" + std::to_string(1000 + i),
          "555-0100", "Company " + std::to_string(i % 37), ""));
      rows.push_back({persons.back().get(), false});
    }
  }
  void Clear() const {
    for (const auto& f : std::filesystem::directory_iterator(lumaro::HostPathOf("C:\\BENCH\\PDF")))
      std::filesystem::remove(f.path());
  }
  bool Print() const {
    HDC dc = CreateDCA("WINSPOOL", kPrinter, nullptr, nullptr);
    dialcard::ReportPrinter printer{kPrinter, "WINSPOOL", "C:\\BENCH\\PDF\\", HGLOBAL{}, dc};
    int result = dialcard::PrintPhoneBookReport(dialcard::kCmdSummaryList, rows, false, speed_dial, printer, HWND{});
    DeleteDC(dc);
    return result == 0;
  }
};

ReportRoot& Root() {
  static ReportRoot root;
  return root;
}

// The first run, logging every text.
const Log& Logged() {
  static bool done = [] {
    reportjob::SetTextLogHook(LogText);
    Root().Print();
    reportjob::SetTextLogHook(nullptr);
    Root().Clear();
    return true;
  }();
  (void)done;
  return TheLog();
}

void BM_SummaryListToPdfPrinter(benchmark::State& state) {
  const int pages = Logged().pages;
  for (auto _ : state) {
    if (!Root().Print()) state.SkipWithError("the report did not print");
    state.PauseTiming();
    Root().Clear();
    state.ResumeTiming();
  }
  state.counters["pages"] = pages;
  state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}

cairo_status_t ToFile(void* closure, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                                   : CAIRO_STATUS_WRITE_ERROR;
}

// The faces the report used, as the drawing layer maps them (Arial to
// Liberation Sans), opened once.
cairo_font_face_t* CairoFace(const LoggedText& t) {
  static FT_Library library = [] {
    FT_Library l;
    FT_Init_FreeType(&l);
    return l;
  }();
  static std::map<std::string, cairo_font_face_t*> faces;
  std::string family = t.face == "Arial" || t.face == "Helv" || t.face.empty() ? "Liberation Sans" : t.face;
  std::string key = family + (t.bold ? "/b" : "") + (t.italic ? "/i" : "");
  auto found = faces.find(key);
  if (found != faces.end()) return found->second;
  FT_Face ft = nullptr;
  FT_New_Face(library, lumaro_bench::FontFile(family, t.bold, t.italic).c_str(), 0, &ft);
  return faces[key] = cairo_ft_font_face_create_for_ft_face(ft, 0);
}

void BM_CairoSameTexts(benchmark::State& state) {
  const Log& log = Logged();
  const std::string out = lumaro::HostPathOf("C:\\BENCH\\PDF") + "/peer.pdf";
  for (const LoggedText& t : log.texts) CairoFace(t);
  for (auto _ : state) {
    std::FILE* f = std::fopen(out.c_str(), "wb");
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(&ToFile, f, 612, 792);
    cairo_t* cr = cairo_create(pdf);
    cairo_scale(cr, 72.0 / kDpi, 72.0 / kDpi);
    cairo_translate(cr, 75, 75);  // the printer's border
    cairo_set_source_rgb(cr, 0, 0, 0);
    int page = 1;
    for (const LoggedText& t : log.texts) {
      if (t.page != page) {
        cairo_show_page(cr);
        page = t.page;
      }
      if (t.clipped) {
        cairo_save(cr);
        cairo_rectangle(cr, t.clip.left, t.clip.top, t.clip.right - t.clip.left, t.clip.bottom - t.clip.top);
        cairo_clip(cr);
      }
      cairo_set_font_face(cr, CairoFace(t));
      cairo_set_font_size(cr, t.em);
      cairo_move_to(cr, t.x, t.baseline);
      cairo_show_text(cr, t.text.c_str());
      if (t.clipped) cairo_restore(cr);
    }
    cairo_show_page(cr);
    cairo_destroy(cr);
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    std::fclose(f);
  }
  state.counters["pages"] = log.pages;
  state.counters["pages/s"] = benchmark::Counter(log.pages, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_CairoSameTexts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryListToPdfPrinter)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
