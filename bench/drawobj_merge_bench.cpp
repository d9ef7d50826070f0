// A 200-dpi letter page's drawing objects merged into its 1700 x 2200
// 24-bit bitmap as the document does when it saves the page with them
// merged (each object's Draw into the image on the kit's DC of the page):
// 20 rectangles (border 1, grey fill), 20 lines of width 4, 20 highlights,
// 20 three-line text boxes at 18 pt, 10 sticky notes and 10 cover fields.
// Also the same objects painted on the screen at 50 % through the view.
// Beside it cairo drawing the same primitives into a CAIRO_FORMAT_RGB24
// surface of the same size without antialiasing: filled and stroked
// rectangles, square-capped lines, MULTIPLY for the highlights, and text in
// Liberation Sans at the same pixel height through FreeType.
#include <benchmark/benchmark.h>

#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_root.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/paths.h"
#include "platform/windows.h"
#include "viewer/docscope/app/viewer_app.h"
#include "viewer/docscope/document/viewer_doc.h"
#include "viewer/docscope/drawobj/drawobj.h"
#include "viewer/docscope/frames/main_frame.h"
#include "viewer/docscope/views/viewr_view.h"

namespace {

// The convert command in Rig writes this size out again, so the two must be changed together.
constexpr int kWidth = 1700, kHeight = 2200;

// Where the i-th object of a kind goes on the page (image pixels).
CRect Slot(int kind, int i) {
  // Each kind has a band 360 pixels high with five slots to a row. Twenty objects fill four rows,
  // the last ending at 40 + 3 x 85 + 75 = 370, above the next band's start at 400. The last slot
  // in use, kind 5 and i = 9, ends at 1660 x 2000, inside the page.
  const int x = 40 + (i % 5) * 330, y = 40 + kind * 360 + (i / 5) * 85;
  return CRect(x, y, x + 300, y + 75);
}

struct Rig {
  lumaro_bench::BenchRoot root;
  std::unique_ptr<CViewrApp> app;
  std::string line = "C:\\BENCH\\LETTER.TIF";
  CViewrDoc* doc = nullptr;
  CViewrView* view = nullptr;

  Rig() {
    lumaro_bench::StageProgramDirectory(root.path, LUMARO_PROGRAM_MANIFEST);
    const std::string dir = lumaro::HostPathOf("C:\\BENCH");
    const std::string cmd = "mkdir -p '" + dir + "' && convert -size 1700x2200 xc:white -density 200 -units PixelsPerInch" +
                            " -depth 8 -type TrueColor '" + dir + "/LETTER.TIF'";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "drawobj_merge_bench: the page could not be made\n");
    AfxSetInstanceHandle(GetModuleHandle(nullptr));
    AfxSetResourceHandle(GetModuleHandle(nullptr));
    app = std::make_unique<CViewrApp>();
    // The application gets a pointer into the member string, not a copy, so `line` must not be
    // reassigned while the command line may still be read.
    app->m_lpCmdLine = line.data();
    app->InitApplication();
    app->InitInstance();
    lumaro::dialog::PumpInput();
    doc = CViewrDoc::GetActiveViewrDoc();
    // If the page did not open, the view stays null. The benchmarks that use the viewer test for
    // this and skip.
    view = doc ? doc->GetViewrView() : nullptr;
  }
};

Rig& TheRig() {
  static Rig rig;
  return rig;
}

// The hundred objects in image pixels (coordinate scale 1).
std::vector<std::unique_ptr<CDrawObj>> MakeObjects(CViewrDoc* doc) {
  std::vector<std::unique_ptr<CDrawObj>> out;
  // Each pass adds four objects and each pass of the second loop two: 20 x 4 + 10 x 2 = 100, the
  // count that the cairo benchmark writes as a literal.
  for (int i = 0; i < 20; ++i) {
    auto box = std::make_unique<CDrawRect>(Slot(0, i));
    box->SetBorder(1);
    box->m_bBrush = TRUE;
    box->m_logbrush.lbColor = 0xC0C0C0;
    out.push_back(std::move(box));
    auto line = std::make_unique<CDrawRect>(Slot(1, i));
    line->m_nShape = kDrawLine;
    line->SetLineWidth(4);
    out.push_back(std::move(line));
    auto mark = std::make_unique<CDrawRect>(Slot(2, i));
    mark->m_nShape = kDrawHighlight;
    mark->m_bBrush = TRUE;
    mark->m_bPen = FALSE;
    // A COLORREF has red in its lowest byte, so 0x00FFFF is red and green, which is yellow. The
    // cairo side uses (1, 1, 0) for the same colour.
    mark->m_logbrush.lbColor = 0x00FFFF;
    out.push_back(std::move(mark));
    auto text = std::make_unique<CDrawText>(Slot(3, i), 1.0f);
    text->SetText("First line\r\nSecond line\r\nThird line", 3);
    out.push_back(std::move(text));
  }
  for (int i = 0; i < 10; ++i) {
    auto note = std::make_unique<CDrawText>(Slot(4, i), 1.0f);
    note->m_nTextKind = kTextSticky;
    note->m_bBrush = TRUE;
    note->m_logbrush.lbColor = 0x00FFFF;
    note->SetText("Call back", 1);
    out.push_back(std::move(note));
    auto field = std::make_unique<CDrawCVField>(Slot(5, i), 1.0f);
    field->m_nTextKind = 1 + i;
    field->m_bBrush = TRUE;
    out.push_back(std::move(field));
  }
  // The merge draws these objects without adding them to the document, so the link to it is set
  // here by hand.
  for (auto& o : out) o->m_pDocument = doc;
  return out;
}

void BM_MergeIntoPage(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.view) {
    state.SkipWithError("no viewer");
    return;
  }
  auto objects = MakeObjects(rig.doc);
  KitBitmap* page = rig.doc->GetPageBitmap();
  HDC dc{};
  KitCreateDC(page, &dc);
  CDC cdc(dc);
  for (auto _ : state) {
    // The page is not cleared between passes, so from the second pass on the objects are drawn
    // over their own earlier picture.
    for (auto& o : objects) o->Draw(&cdc, rig.view, TRUE);
    benchmark::ClobberMemory();
  }
  KitDeleteDC(dc);
  state.counters["objects/s"] = benchmark::Counter(static_cast<double>(objects.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ScreenAt50(benchmark::State& state) {
  Rig& rig = TheRig();
  if (!rig.view) {
    state.SkipWithError("no viewer");
    return;
  }
  rig.view->ZoomTo(50);
  CDrawObjList& list = rig.doc->m_pCurrentPage->m_objects;
  // Empties the page's list first, so that the hundred objects made here are the ones measured.
  list.RemoveAndDeleteAll();
  for (auto& o : MakeObjects(rig.doc)) {
    o->SetScale(2.0f, 1.0f);
    // After release() the unique_ptr no longer deletes the object, so that is left to the list's
    // RemoveAndDeleteAll.
    rig.doc->AddObject(o.release());
  }
  for (auto _ : state) {
    // UpdateWindow paints at once, but only if part of the window is invalid, so each pass has to
    // invalidate it first. FALSE leaves out the erasing of the background.
    rig.view->Invalidate(FALSE);
    rig.view->UpdateWindow();
  }
  list.RemoveAndDeleteAll();
}

void BM_CairoSamePrimitives(benchmark::State& state) {
  // RGB24 in cairo takes four bytes a pixel with one unused, so this surface is larger in memory
  // than the 24-bit page bitmap of the same size.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("Liberation Sans"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(pattern);
  cairo_set_font_face(cr, face);
  cairo_set_font_size(cr, 50);  // 18 pt at 200 dpi
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_font_options_t* options = cairo_font_options_create();
  // cairo_set_antialias covers shapes but not text, so glyphs need the same setting through the
  // font options.
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
  cairo_set_font_options(cr, options);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  const auto rect = [&](const CRect& r, double grey, bool stroke) {
    cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    cairo_set_source_rgb(cr, grey, grey, grey);
    if (stroke) {
      // Keeps the path, which cairo_fill would drop, so that the stroke below can outline the same
      // rectangle over its fill.
      cairo_fill_preserve(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 2);
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
  };
  const auto text = [&](const CRect& r, const char* const* lines, int count) {
    // A cairo clip can only shrink, so the save and restore are needed to lift it again. Without
    // them, drawing after the first text would be cut to that box.
    cairo_save(cr);
    cairo_rectangle(cr, r.left + 14, r.top + 11, r.Width() - 28, r.Height() - 22);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int k = 0; k < count; ++k) {
      // The position is the baseline, not the top of the text. The baselines lie 56, 106 and 156
      // pixels below the slot's top, and in a 75-pixel slot the clip ends at 64.
      cairo_move_to(cr, r.left + 14, r.top + 11 + 45 + k * 50);
      cairo_show_text(cr, lines[k]);
    }
    cairo_restore(cr);
  };
  static const char* const kLines[] = {"First line", "Second line", "Third line"};
  static const char* const kNote[] = {"Call back"};
  static const char* const kField[] = {"{ Sender Name }"};
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      rect(Slot(0, i), 0.75, true);
      const CRect l = Slot(1, i);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_set_line_width(cr, 4);
      // The square cap adds half the line width, 2 pixels, at each end, so the ends are drawn in
      // by 2.
      cairo_move_to(cr, l.left + 2, l.top + 2);
      cairo_line_to(cr, l.right - 2, l.bottom - 2);
      cairo_stroke(cr);
      const CRect h = Slot(2, i);
      // Multiplying by yellow turns white yellow and leaves black black, as a highlighter does.
      // The operator must go back to OVER, or the shapes that follow would be multiplied too.
      cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
      cairo_rectangle(cr, h.left, h.top, h.Width(), h.Height());
      cairo_set_source_rgb(cr, 1, 1, 0);
      cairo_fill(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
      const CRect t = Slot(3, i);
      rect(t, 1.0, true);
      text(t, kLines, 3);
    }
    for (int i = 0; i < 10; ++i) {
      const CRect n = Slot(4, i);
      // The note's body is 8 pixels short at the right and the bottom, and two black strips fill
      // that room as a shadow. A 300 x 75 slot gives a 292 x 67 body.
      rect(CRect(n.left, n.top, n.right - 8, n.bottom - 8), 1.0, true);
      rect(CRect(n.left + 8, n.bottom - 8, n.right, n.bottom), 0.0, false);
      rect(CRect(n.right - 8, n.top + 8, n.right, n.bottom), 0.0, false);
      text(n, kNote, 1);
      rect(Slot(5, i), 0.75, true);
      text(Slot(5, i), kField, 1);
    }
    // Makes cairo finish pending drawing to the surface within the timed pass.
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  state.counters["objects/s"] = benchmark::Counter(100.0, benchmark::Counter::kIsIterationInvariantRate);
  cairo_font_options_destroy(options);
  cairo_font_face_destroy(face);
  FcPatternDestroy(pattern);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

BENCHMARK(BM_MergeIntoPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScreenAt50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoSamePrimitives)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
