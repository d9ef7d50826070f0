// Cover pages through CreateCoverPage beside a MagickCore pipeline doing the
// same page: the base read, the 13 field texts drawn at the same places and
// sizes, the picture stretched into its field, then (black and white) a
// Floyd-Steinberg reduction to one bit and PCX, or (colour) JPEG at quality
// 85. Fixtures are drawn by ImageMagick in the benchmark's own root.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "annotate/markup/ann_file.h"
#include "annotate/markup/cover_page.h"
#include "bench/bench_root.h"
#include "platform/kernel/paths.h"
#include "platform/windows.h"

// Outside libraries after our headers: they define TRUE and FALSE as macros.
#include <magick/MagickCore.h>

namespace {

// Both pipelines take their layout from these numbers. Fields are 90 high at steps of 120, which
// leaves 30 between them; the last of the 13 runs from 200 + 12 * 120 = 1640 to 1730. They end at
// x = 1200, clear of the picture at 1250.
constexpr int kFieldX = 100, kFieldY = 200, kFieldW = 1100, kFieldH = 90, kStep = 120, kFontHeight = 48;
constexpr int kPictureX = 1250, kPictureY = 300, kPictureW = 400, kPictureH = 300;
// Text i goes into slot i + 1 of coverFields on our side and onto row i on the ImageMagick side,
// so the order has to follow the text types in the template.
const char* const kTexts[13] = {"Ann Sender",    "555-0100", "555-0101", "Lumaro Ltd", "Rob Recipient",
                                "555-0200",      "555-0201", "Far Away Inc", "3",
                                "Please call back about the figures.", "Quarterly figures", "12/29/2026",
                                "5:30 PM"};

// The fixtures shared by all four benchmarks: staged program directory, two base pages, a picture,
// and one template per base.
struct Rig {
  lumaro_bench::BenchRoot root;
  std::string dir;
  Rig() {
    lumaro_bench::StageProgramDirectory(root.path, LUMARO_PROGRAM_MANIFEST);
    // The host directory behind C:\BENCH, so that the shell commands and ImageMagick reach the
    // same files that our code names by Windows path.
    dir = lumaro::HostPathOf("C:\\BENCH");
    // base1.bmp is a white one-bit page. base24.bmp is a colour page drawn at a quarter of each
    // dimension and enlarged four times. pic.bmp is 400x300, exactly the size of its field. The
    // seeds are fixed, and the && chain stops at the first command that fails.
    const std::string cmd = "mkdir -p '" + dir + "' && cd '" + dir +
                            "' && convert -size 1728x2200 xc:white -monochrome BMP3:base1.bmp && "
                            "convert -size 432x550 plasma:fractal -seed 3 -resize 1728x2200! -type TrueColor "
                            "BMP3:base24.bmp && convert -size 400x300 plasma:fractal -seed 5 -type TrueColor "
                            "BMP3:pic.bmp";
    if (std::system(cmd.c_str()) != 0) std::fprintf(stderr, "markup_cover_bench: the fixtures could not be made\n");
    for (const char* base : {"BASE1", "BASE24"}) WriteTemplate(base);
    // Once for the process, since the rig is built once. MagickFalse keeps the library from
    // installing its own signal handlers.
    MagickCoreGenesis(nullptr, MagickFalse);
  }

  // Writes a cover template that refers to its base and picture by path. The field objects get a
  // box and a font but no text; their text arrives with each CreateCoverPage call.
  static void WriteTemplate(const std::string& base) {
    CAnnFile file{HWND()};
    file.SetBaseImage(("C:\\BENCH\\" + base + ".BMP").c_str());
    for (int type = kSenderName; type <= kTime; ++type) {
      // Types count from 1, so type 1 has its top at 200 and type 2 at 200 + 120 = 320, with its
      // bottom at 410.
      RECT box{kFieldX, kFieldY + kStep * (type - 1), kFieldX + kFieldW, kFieldY + kStep * (type - 1) + kFieldH};
      CAnnTextObject* t = file.GetTextObject(file.AddTextObject(static_cast<TextType>(type), &box));
      t->SetFontName("Arial");
      t->SetFontHeight(kFontHeight);
    }
    RECT note{1250, 1000, 1650, 1200};
    CAnnTextObject* sticky = file.GetTextObject(file.AddTextObject(kStickyNote, &note));
    // Unlike the fields above, the note's text is stored in the template itself.
    sticky->SetText("Sticky note");
    sticky->SetFontHeight(kFontHeight);
    RECT picture{kPictureX, kPictureY, kPictureX + kPictureW, kPictureY + kPictureH};
    file.GetBitmapObject(file.AddBitmapObject(&picture))->SetBitmapPath("C:\\BENCH\\PIC.BMP");
    file.Write(HINSTANCE(), ("C:\\BENCH\\" + base + ".CVR").c_str());
  }
};

Rig& TheRig() {
  static auto* rig = new Rig;  // lives as long as the process
  return *rig;
}

// Renders the same page over and over into one output file, with the fields prepared ahead of the
// timed loop.
void CoverPage(benchmark::State& state, const char* base, CVFILETYPE type, int colour, const char* out) {
  TheRig();
  std::string texts[14];
  // Slot 0 carries the template's path; slots 1 to 13 carry the texts.
  texts[0] = std::string("C:\\BENCH\\") + base + ".CVR";
  for (int i = 1; i < 14; ++i) texts[i] = kTexts[i - 1];
  coverFields fields{};
  // The structure holds bare pointers into `texts`, so those strings must stay alive and unchanged
  // until the last call. They are copies because the slots take writable characters, which the
  // constant table cannot give.
  for (int i = 0; i < 14; ++i) fields.fields[i] = texts[i].data();
  for (auto _ : state) {
    if (CreateCoverPage(HWND(), out, &fields, type, colour) != 0) state.SkipWithError("CreateCoverPage failed");
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// One iteration does everything from reading the base to writing the file, and releases each
// object it acquired, so nothing carries over to the next page.
void Magick(benchmark::State& state, const char* base, bool colour, const char* out) {
  Rig& rig = TheRig();
  const std::string base_path = rig.dir + "/" + base, picture_path = rig.dir + "/pic.bmp",
                    out_path = rig.dir + "/" + out;
  for (auto _ : state) {
    ExceptionInfo* e = AcquireExceptionInfo();
    ImageInfo* info = CloneImageInfo(nullptr);
    CopyMagickString(info->filename, base_path.c_str(), MaxTextExtent);
    Image* page = ReadImage(info, e);
    if (page == nullptr) {
      state.SkipWithError("ImageMagick could not read the base");
      break;
    }
    // The one-bit base becomes full colour first, so that text and picture are drawn with all
    // their shades and reduced only at the end.
    SetImageType(page, TrueColorType);
    DrawInfo* draw = CloneDrawInfo(info, nullptr);
    draw->pointsize = kFontHeight;
    CloneString(&draw->font, "Liberation-Sans");
    for (int i = 0; i < 13; ++i) {
      char geometry[64];
      // ImageMagick places text by its baseline, so the font height is added to the field's top
      // along with a 3-pixel inset. The first text lands at +103+251 (200 + 3 + 48), the last at
      // +103+1691.
      std::snprintf(geometry, sizeof geometry, "+%d+%d", kFieldX + 3, kFieldY + kStep * i + 3 + kFontHeight);
      // CloneString releases the previous value before copying, so one DrawInfo serves all 13
      // texts.
      CloneString(&draw->geometry, geometry);
      CloneString(&draw->text, kTexts[i]);
      AnnotateImage(page, draw);
    }
    DestroyDrawInfo(draw);
    ImageInfo* picture_info = CloneImageInfo(nullptr);
    CopyMagickString(picture_info->filename, picture_path.c_str(), MaxTextExtent);
    if (Image* picture = ReadImage(picture_info, e)) {
      Image* sized = ResizeImage(picture, kPictureW, kPictureH, TriangleFilter, 1.0, e);
      // The comma makes both calls the body of the `if`. Compositing copies the pixels into the
      // page, so the resized picture can go straight after.
      if (sized) CompositeImage(page, OverCompositeOp, sized, kPictureX, kPictureY), DestroyImage(sized);
      DestroyImage(picture);
    }
    DestroyImageInfo(picture_info);
    if (!colour) {
      // The page is dithered down to two greys before the type change, so the bilevel conversion
      // meets a picture that already has only two levels.
      QuantizeInfo q;
      GetQuantizeInfo(&q);
      q.number_colors = 2;
      q.colorspace = GRAYColorspace;
      q.dither = MagickTrue;
      q.dither_method = FloydSteinbergDitherMethod;
      QuantizeImage(&q, page);
      SetImageType(page, BilevelType);
    } else {
      info->quality = 85;
    }
    CopyMagickString(page->filename, out_path.c_str(), MaxTextExtent);
    // The page still carries the BMP format it was read with, so the output format is set on it as
    // well as on the info.
    CopyMagickString(info->magick, colour ? "JPEG" : "PCX", MaxTextExtent);
    CopyMagickString(page->magick, colour ? "JPEG" : "PCX", MaxTextExtent);
    if (WriteImage(info, page) == MagickFalse) state.SkipWithError("ImageMagick could not write the page");
    DestroyImage(page);
    DestroyImageInfo(info);
    DestroyExceptionInfo(e);
  }
  state.counters["pages/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Paired by base and output: ours passes type 3 without colour for PCX and type 4 with colour for
// JPEG. Output names differ, so neither side overwrites the other's file.
void BM_CoverPage_OneBitBase_Pcx(benchmark::State& s) { CoverPage(s, "BASE1", 3, 0, "C:\\BENCH\\OUT.PCX"); }
void BM_Magick_OneBitBase_Pcx(benchmark::State& s) { Magick(s, "base1.bmp", false, "magick.pcx"); }
void BM_CoverPage_ColourBase_Jpeg(benchmark::State& s) { CoverPage(s, "BASE24", 4, 1, "C:\\BENCH\\OUT.JPG"); }
void BM_Magick_ColourBase_Jpeg(benchmark::State& s) { Magick(s, "base24.bmp", true, "magick.jpg"); }

// Wall-clock time, since MagickCore can spread its work over several threads and the main thread's
// CPU time would leave that out.
BENCHMARK(BM_CoverPage_OneBitBase_Pcx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Magick_OneBitBase_Pcx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CoverPage_ColourBase_Jpeg)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Magick_ColourBase_Jpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
