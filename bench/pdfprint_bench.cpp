// Ten letter pages of 60 lines of Arial 10 pt with a frame and a rule:
// (a) through a printer DC on the PDF printer into a folder port, the road a
// report takes; beside it (b) cairo drawing the same lines in the same face
// (Liberation Sans from fontconfig), size and places straight into a PDF
// surface written to a file, the peer; and (c) the report library's road:
// each page recorded into a metafile file, loaded and played onto the PDF
// printer's DC.
#include <benchmark/benchmark.h>

#include <cairo-ft.h>
#include <cairo-pdf.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/bench_root.h"
#include "bench/font_files.h"
#include "platform/gdi/printing.h"
#include "platform/pdfprint/tools/pdf_printer_setup.h"
#include "platform/windows.h"

namespace {

// Lengths are pixels at 300 dpi. The 48-pixel step is 11.52 points, and the last line starts at
// 150 + 59 * 48 = 2982.
constexpr int kPages = 10, kLines = 60, kDpi = 300;
constexpr int kLeft = 150, kTop = 150, kLineStep = 48;

struct PdfRoot : lumaro_bench::BenchRoot {
  // The folder must exist under the staged root before the printer is added, as the printer's port
  // writes into it. The handle is closed at once because the benchmarks reach the printer by name.
  PdfRoot() {
    lumaro_bench::StageProgramDirectory(path, LUMARO_PROGRAM_MANIFEST);
    std::filesystem::create_directories(lumaro::HostPathOf("C:\\BENCH\\PDF"));
    HANDLE printer = lumaro::pdfdemo::AddPdfPrinter(u"PDF Printer", u"C:\\BENCH\\PDF\\");
    if (printer) ClosePrinter(printer);
  }
  // Empties the output folder after each document, so that files don't pile up over the
  // iterations. The calls sit inside the timed loops.
  void Clear() const {
    for (const auto& f : std::filesystem::directory_iterator(lumaro::HostPathOf("C:\\BENCH\\PDF")))
      std::filesystem::remove(f.path());
  }
};

PdfRoot& Root() {
  static PdfRoot root;
  return root;
}

std::string Line(int page, int line) {
  return "Page " + std::to_string(page + 1) + " line " + std::to_string(line + 1) +
         ": Jane Doe, Fax 555-0100, Lumaro Office, Speed Dial 12";
}

// The metafile recording and the direct road both draw through this function, so they differ only
// in the DC. Text comes first, then the frame and the rule.
void DrawPage(HDC hdc, HFONT font, HPEN frame, int page) {
  SelectObject(hdc, font);
  SetBkMode(hdc, TRANSPARENT);
  for (int i = 0; i < kLines; ++i) {
    std::string text = Line(page, i);
    TextOutA(hdc, kLeft, kTop + i * kLineStep, text.c_str(), static_cast<int>(text.size()));
  }
  // Keeps the pen the DC came with, so that the line at the end can take the frame pen out again
  // before it is deleted.
  HGDIOBJ old = SelectObject(hdc, frame);
  // A new DC has a white brush, with which Rectangle would paint over the text just drawn. The
  // null brush leaves the inside alone.
  SelectObject(hdc, GetStockObject(NULL_BRUSH));
  Rectangle(hdc, kLeft - 30, kTop - 30, 2250, kTop + kLines * kLineStep + 30);
  SelectObject(hdc, GetStockObject(BLACK_PEN));
  MoveToEx(hdc, kLeft - 30, kTop - 60, nullptr);
  LineTo(hdc, 2250, kTop - 60);
  SelectObject(hdc, old);
}

HFONT Arial() {
  LOGFONTW lf{};
  // A negative height asks for the em rather than the cell height. Integer division makes it 3000
  // / 72 = 41 pixels.
  lf.lfHeight = -(10 * kDpi / 72);
  std::u16string face = u"Arial";
  std::copy(face.begin(), face.end(), lf.lfFaceName);
  return CreateFontIndirectW(&lf);
}

void PrintDocument(bool through_metafile) {
  HDC hdc = CreateDCA("WINSPOOL", "PDF Printer", nullptr, nullptr);
  // The information context serves only as the reference device for the recordings, so they take
  // the printer's measures. It stays null on the direct road, which the clean-up tests for.
  HDC ic = through_metafile ? CreateICA("WINSPOOL", "PDF Printer", nullptr, nullptr) : HDC{};
  HFONT font = Arial();
  HPEN frame = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  DOCINFOA doc{sizeof(DOCINFOA), "Bench", nullptr, "EMF", 0};
  StartDocA(hdc, &doc);
  for (int page = 0; page < kPages; ++page) {
    StartPage(hdc);
    if (through_metafile) {
      std::string file = "C:\\BENCH\\PAGE" + std::to_string(page) + ".EMF";
      HDC recording = CreateEnhMetaFileA(ic, file.c_str(), nullptr, nullptr);
      DrawPage(recording, font, frame, page);
      // Closing ends the recording and yields a handle. Deleting that handle frees the memory but
      // leaves the disk file, which the next line loads again.
      DeleteEnhMetaFile(CloseEnhMetaFile(recording));
      HENHMETAFILE m = GetEnhMetaFileA(file.c_str());
      RECT all{0, 0, GetDeviceCaps(hdc, HORZRES), GetDeviceCaps(hdc, VERTRES)};
      PlayEnhMetaFile(hdc, m, &all);
      DeleteEnhMetaFile(m);
      DeleteFile(file.c_str());
    } else {
      DrawPage(hdc, font, frame, page);
    }
    EndPage(hdc);
  }
  EndDoc(hdc);
  DeleteObject(font);
  DeleteObject(frame);
  if (ic) DeleteDC(ic);
  DeleteDC(hdc);
}

void BM_PdfPrinter(benchmark::State& state) {
  Root();
  for (auto _ : state) {
    PrintDocument(false);
    Root().Clear();
  }
  // The page count is multiplied by the iterations and divided by the time, giving pages a second
  // over the whole run.
  state.counters["pages/s"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
}

// What a document costs whatever it holds: the DC, the driver's device and
// surface, the spooler's two jobs (the DC's and the driver's raw one) and the
// file in the folder port.
void BM_PdfPrinterEmptyDocument(benchmark::State& state) {
  Root();
  for (auto _ : state) {
    HDC hdc = CreateDCA("WINSPOOL", "PDF Printer", nullptr, nullptr);
    DOCINFOA doc{sizeof(DOCINFOA), "Bench", nullptr, "EMF", 0};
    StartDocA(hdc, &doc);
    EndDoc(hdc);
    DeleteDC(hdc);
    Root().Clear();
  }
}

void BM_PdfPrinterThroughMetafiles(benchmark::State& state) {
  Root();
  for (auto _ : state) {
    PrintDocument(true);
    Root().Clear();
  }
  state.counters["pages/s"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
}

// A short write is reported as an error, which cairo then keeps as the surface's status.
cairo_status_t ToFile(void* closure, const unsigned char* data, unsigned int length) {
  return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length ? CAIRO_STATUS_SUCCESS
                                                                                   : CAIRO_STATUS_WRITE_ERROR;
}

void BM_CairoPdfPeer(benchmark::State& state) {
  // Needed here too, although no printer is used: it makes the folder that peer.pdf is written to.
  Root();
  static FT_Library library = [] {
    FT_Library l;
    FT_Init_FreeType(&l);
    return l;
  }();
  // The FreeType face must outlive the cairo face made from it, so it is static and is not
  // released with it.
  static FT_Face ft = [] {
    FT_Face f = nullptr;
    FT_New_Face(library, lumaro_bench::FontFile("Liberation Sans").c_str(), 0, &f);
    return f;
  }();
  cairo_font_face_t* face = cairo_ft_font_face_create_for_ft_face(ft, 0);
  const std::string out = lumaro::HostPathOf("C:\\BENCH\\PDF") + "/peer.pdf";
  // Cairo's PDF units are points, so a pixel is 72 / 300 = 0.24 of one, and 612 by 792 points are
  // 2550 by 3300 pixels.
  const double scale = 72.0 / kDpi;
  for (auto _ : state) {
    std::FILE* f = std::fopen(out.c_str(), "wb");
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(&ToFile, f, 612, 792);
    cairo_t* cr = cairo_create(pdf);
    for (int page = 0; page < kPages; ++page) {
      // The matrix survives cairo_show_page, so without this reset the second page would be scaled
      // by 0.24 twice.
      cairo_identity_matrix(cr);
      cairo_scale(cr, scale, scale);
      cairo_translate(cr, 75, 75);
      cairo_set_font_face(cr, face);
      cairo_set_font_size(cr, 10.0 * kDpi / 72);
      cairo_set_source_rgb(cr, 0, 0, 0);
      for (int i = 0; i < kLines; ++i) {
        std::string text = Line(page, i);
        // TextOutA places the top of the text, cairo the baseline. The added 38 pixels step down
        // from one to the other, so the first line's baseline lies at 188.
        cairo_move_to(cr, kLeft, kTop + i * kLineStep + 38);
        cairo_show_text(cr, text.c_str());
      }
      cairo_set_line_width(cr, 3);
      cairo_rectangle(cr, kLeft - 30 + 1.5, kTop - 30 + 1.5, 2250 - kLeft - 3, kLines * kLineStep + 60 - 3);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 1);
      // Cairo centres a stroke on its path, so the half pixel lets the 1-pixel rule fill row 90
      // exactly instead of straddling two rows.
      cairo_move_to(cr, kLeft - 30, kTop - 60 + 0.5);
      cairo_line_to(cr, 2250, kTop - 60 + 0.5);
      cairo_stroke(cr);
      cairo_show_page(cr);
    }
    cairo_destroy(cr);
    // Finishing writes the rest of the PDF through ToFile, so the stream has to stay open until
    // after this.
    cairo_surface_finish(pdf);
    cairo_surface_destroy(pdf);
    std::fclose(f);
  }
  cairo_font_face_destroy(face);
  state.counters["pages/s"] = benchmark::Counter(kPages, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_CairoPdfPeer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfPrinter)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfPrinterThroughMetafiles)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfPrinterEmptyDocument)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
