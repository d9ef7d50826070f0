// Text through the band renderer: a 600 dpi A4 page of 3000 characters in
// 60-character runs, each run drawn by RBNTTextOut (system-drawn text) or
// recorded by RBExtTextOut (device-font glyphs) and the page replayed into
// kind 0, beside FreeType rendering the same glyphs of the same face straight
// into a one-bit page buffer with one blit per run.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <stdlib.h>

#include <bit>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bandmill_host.h"
#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/print/winspool.h"

namespace {

// Times one page of text by three routes that share a single layout. Runs() places the characters
// once and builds a packet for each run; BM_BandmillTextPage plays the packets, ExtTextPage turns
// the same positions back into advance widths, and BM_FreeTypeTextPage rasterises at those
// positions itself. On the renderer's routes a page is recorded between RBOpenPage and
// RBClosePage, and replay then reads the host's spool file between RLOpenPage and RLClosePage. The
// layout is fetched before the timed loops, so its cost stays out of the results.
constexpr int kRuns = 50, kRunLength = 60, kPpem = 100;  // 12 points at 600 dpi
constexpr const char16_t* kPrinter = u"Bench Text Printer";

// Runs fontconfig's fc-match and collects its output. The format has no newline, so the output is
// the bare path; a path longer than the buffer arrives in several reads and is joined. If the
// command cannot be started the result is empty.
std::string FaceFile() {
  std::string out;
  FILE* f = popen("fc-match -f '%{file}' 'Liberation Sans'", "r");
  char buffer[512];
  while (f != nullptr && std::fgets(buffer, sizeof buffer, f)) out += buffer;
  if (f != nullptr) pclose(f);
  return out;
}

// Character i of text stands at positions[2 * i], positions[2 * i + 1], the y being the baseline.
// The box is left, top, right, bottom, with right and bottom exclusive.
struct Run {
  std::u16string text;
  std::vector<std::int32_t> positions;  // x, y per character
  std::int32_t box[4];
  std::vector<std::uint8_t> packet;
};

// The page's runs, positions from the face's own advances, and their packets.
const std::vector<Run>& Runs() {
  // Built on the first call and shared from then on. The runs hold plain numbers and bytes, so the
  // face can be closed before they are returned.
  static const std::vector<Run> runs = [] {
    FT_Library library;
    FT_Face face;
    FT_Init_FreeType(&library);
    FT_New_Face(library, FaceFile().c_str(), 0, &face);
    // Pixels per font unit: with 2048 units to the em, 100 / 2048 is about 0.049, and an advance
    // of 1139 units becomes 55.6 pixels.
    const double scale = static_cast<double>(kPpem) / face->units_per_EM;
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const std::u16string words = u"Hamburgefonstiv quick brown foxes jump over the lazy dog ";
    std::vector<Run> out;
    for (int r = 0; r < kRuns; ++r) {
      Run run;
      // Baselines go from 200 to 200 + 49 * 130 = 6570. They have to stay inside the 7016 rows of
      // the FreeType page buffer, which is written without clipping.
      const std::int32_t y = 200 + r * 130;
      double pen = 150;
      for (int i = 0; i < kRunLength; ++i) {
        // Each run starts seven characters further into the 57-character string and wraps round,
        // so a run of 60 holds the whole string and three characters more.
        const char16_t c = words[(r * 7 + i) % words.size()];
        run.text.push_back(c);
        // The pen keeps its fraction and just the stored position is rounded, so rounding errors
        // do not add up along the run.
        run.positions.push_back(static_cast<std::int32_t>(std::lround(pen)));
        run.positions.push_back(y);
        // Unscaled loading leaves the advance in font units, which is what scale expects.
        FT_Load_Char(face, c, FT_LOAD_NO_SCALE);
        pen += face->glyph->advance.x * scale;
      }
      run.box[0] = 150;
      // y grows downwards, so the ascent is taken from the baseline and the descent added to it.
      run.box[1] = y - static_cast<std::int32_t>(std::lround(os2->usWinAscent * scale));
      run.box[2] = static_cast<std::int32_t>(std::lround(pen));
      run.box[3] = y + static_cast<std::int32_t>(std::lround(os2->usWinDescent * scale));
      const std::uint32_t name = 2 * 6, g = kRunLength;
      std::vector<std::uint8_t>& p = run.packet;
      // 136 bytes of header, 12 of face name, 122 of text with its terminator and 480 of
      // positions: 750 bytes for 60 characters. The zero fill also supplies both terminators and
      // the fields not set below.
      p.assign(138 + name + 10 * g, 0);
      lumaro::StoreLE32(p.data() + 4, static_cast<std::uint32_t>(p.size()));
      for (int i = 0; i < 4; ++i) lumaro::StoreLE32(p.data() + 16 + 4 * i, static_cast<std::uint32_t>(run.box[i]));
      lumaro::StoreLE32(p.data() + 48, face->units_per_EM);
      // The float goes in as its bit pattern, not converted to an integer, and the same value
      // fills both fields.
      const std::uint32_t s = std::bit_cast<std::uint32_t>(static_cast<float>(scale));
      lumaro::StoreLE32(p.data() + 64, s);
      lumaro::StoreLE32(p.data() + 76, s);
      lumaro::StoreLE32(p.data() + 88, g);
      // Offsets from the start of the packet: the text at 148, the positions at 148 + 120 + 2 =
      // 270. That is not a multiple of four, so the positions lie unaligned.
      const std::uint32_t text = 136 + name, at = text + 2 * g + 2;
      lumaro::StoreLE32(p.data() + 124, 136);
      lumaro::StoreLE32(p.data() + 128, text);
      lumaro::StoreLE32(p.data() + 132, at);
      const char16_t* arial = u"Arial";
      for (int i = 0; i < 5; ++i) lumaro::StoreLE16(p.data() + 136 + 2 * i, arial[i]);
      for (std::uint32_t i = 0; i < g; ++i) {
        lumaro::StoreLE16(p.data() + text + 2 * i, run.text[i]);
        lumaro::StoreLE32(p.data() + at + 8 * i, static_cast<std::uint32_t>(run.positions[2 * i]));
        lumaro::StoreLE32(p.data() + at + 8 * i + 4, static_cast<std::uint32_t>(run.positions[2 * i + 1]));
      }
      out.push_back(std::move(run));
    }
    // The face belongs to the library and has to be released before it.
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return out;
  }();
  return runs;
}

// The bench driver's printer in the benchmark's root.
void EnsurePrinter() {
  // The static makes this happen once per process, however often the benchmark function is
  // entered.
  static const bool ready = [] {
    bench::EnsureRoot();
    // A std::string cannot be made from a null pointer, so EnsureRoot() must have set the variable
    // by now.
    const std::string root = getenv("LUMARO_ROOT");
    // This overload throws if the link already exists or its directory is missing, one more reason
    // for running once.
    std::filesystem::create_symlink(LMTDRV_MODULE, lumaro::RootHostPath(root, "C:\\Program Files\\Lumaro\\lmtdrv.dll"));
    DRIVER_INFO_3W driver{};
    driver.pName = const_cast<LPWSTR>(u"Bench Text Driver");
    driver.pDriverPath = const_cast<LPWSTR>(u"lmtdrv.dll");
    // The driver is added first because the printer refers to it by name.
    AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver));
    PRINTER_INFO_2W info{};
    info.pPrinterName = const_cast<LPWSTR>(kPrinter);
    info.pPortName = const_cast<LPWSTR>(u"LPT1:");
    info.pDriverName = driver.pName;
    HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
    // The handle can go at once: the benchmark passes the printer to RBNTTextOut by name.
    if (printer) ClosePrinter(printer);
    return true;
  }();
  (void)ready;
}

void BM_BandmillTextPage(benchmark::State& state) {
  EnsurePrinter();
  const auto& runs = Runs();
  const PAGESTUFFtag page = bench::A4Page(16);
  const std::uint16_t resolution[2] = {600, 600};
  // Allocated once and reused for each page, so the timing does not include it.
  bench::BandBitmap band(0, static_cast<std::uint16_t>(page.pageExtentX), page.lastBandHeight);
  std::int64_t drawn = 0;
  for (auto _ : state) {
    // A fresh host for each page, so no spool data is carried from one iteration to the next.
    bench::BandmillHost host;
    RBPAGEHANDLE handle{};
    RBOpenPage(&handle, &page, 0, 0, &host.callbacks, host.context(), 4000000);
    for (const Run& r : runs) drawn += RBNTTextOut(&handle, host.context(), 0, r.packet.data(), resolution, kPrinter, nullptr);
    RBClosePage(&handle, host.context());
    ReplayPage rp{};
    // The spool file and top index are taken from the host after RBClosePage, when the recording
    // is complete.
    RLOpenPage(&rp, &page, 0, nullptr, &host.callbacks, host.context(), host.SpoolFile(), host.topIndex);
    bench::RenderBands(rp, page, band);
    RLClosePage(&rp);
    benchmark::ClobberMemory();
  }
  // Each call has to add exactly 1, so ten iterations must come to 500.
  if (drawn != static_cast<std::int64_t>(state.iterations()) * kRuns) state.SkipWithError("a run was not drawn");
  state.counters["characters_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRuns * kRunLength, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BandmillTextPage)->Unit(benchmark::kMillisecond);

// The same page as device-font text: each run one RBExtTextOut call of a
// realised Arial font at the same size, the glyphs stored once in the page's
// glyph set and recorded as glyph records. Recording alone, and recording
// with the page replayed into kind 0.
void ExtTextPage(benchmark::State& state, bool replay) {
  // No printer is set up here, as RBExtTextOut is not given a printer name.
  bench::EnsureRoot();
  const auto& runs = Runs();
  const PAGESTUFFtag page = bench::A4Page(16);
  bench::BandBitmap band(0, static_cast<std::uint16_t>(page.pageExtentX), page.lastBandHeight);
  // Both lists run parallel to runs and are filled before the timing starts.
  std::vector<std::string> strings;
  std::vector<std::vector<std::int16_t>> widths;
  std::int64_t glyphs = 0;
  std::vector<bool> seen(256, false);
  std::int64_t distinct = 0;
  for (const Run& r : runs) {
    std::string text;
    std::vector<std::int16_t> w;
    for (std::size_t i = 0; i < r.text.size(); ++i) {
      const char c = static_cast<char>(r.text[i]);
      text.push_back(c);
      // The advances the packets place the characters by.
      const std::int32_t next = i + 1 < r.text.size() ? r.positions[2 * (i + 1)] : r.box[2];
      // Differences of rounded positions, so the widths add up to exactly the box's width:
      // positions 150 and 222 give 72. The last character reaches to the box's right edge.
      w.push_back(static_cast<std::int16_t>(next - r.positions[2 * i]));
      if (c != ' ') {
        ++glyphs;
        if (!seen[static_cast<std::uint8_t>(c)]) seen[static_cast<std::uint8_t>(c)] = true, ++distinct;
      }
    }
    strings.push_back(std::move(text));
    widths.push_back(std::move(w));
  }
  const std::uint16_t resolution[2] = {600, 600};
  std::int64_t failed = 0;
  for (auto _ : state) {
    bench::BandmillHost host;
    RBPAGEHANDLE handle{};
    RBOpenPage(&handle, &page, 0, 0, &host.callbacks, host.context(), 4000000);
    LOGFONTW logical{};
    // A negative height asks for the em size, not the cell height, matching the 100 pixels per em
    // of the layout.
    logical.lfHeight = -kPpem;
    // Five letters without a terminator; the zeroed structure supplies it.
    std::copy_n(u"Arial", 5, logical.lfFaceName);
    RBPHYSFONT font;
    RBRealizeObject(&handle, host.context(), 3, &logical, &font, nullptr);
    DRAWMODE mode{};
    mode.Rop2 = 13;
    mode.bkMode = 1;
    mode.bkColor = 0xFFFFFF;
    for (std::size_t r = 0; r < runs.size(); ++r) {
      // The packets' origins are baselines; the entry takes the cell's top.
      const std::int16_t top = static_cast<std::int16_t>(runs[r].box[1]);
      // The comparison yields 0 or 1, so failed counts the calls that returned 0x80000000.
      failed += RBExtTextOut(&handle, host.context(), static_cast<std::int16_t>(runs[r].positions[0]), top, nullptr,
                             strings[r].data(), static_cast<std::int16_t>(strings[r].size()), &font, &mode, nullptr,
                             widths[r].data(), nullptr, 0, 0, resolution, 0) == 0x80000000u;
    }
    // The same kind number negated gives the font back, while the page handle is still open.
    RBRealizeObject(&handle, host.context(), -3, nullptr, &font, nullptr);
    RBClosePage(&handle, host.context());
    if (replay) {
      ReplayPage rp{};
      RLOpenPage(&rp, &page, 0, nullptr, &host.callbacks, host.context(), host.SpoolFile(), host.topIndex);
      bench::RenderBands(rp, page, band);
      RLClosePage(&rp);
    }
    benchmark::ClobberMemory();
  }
  if (failed != 0) state.SkipWithError("a run was not recorded");
  state.counters["characters_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRuns * kRunLength, benchmark::Counter::kIsRate);
  state.counters["glyphs_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations() * glyphs), benchmark::Counter::kIsRate);
  // Every glyph after a code's first on the page comes from the cache.
  state.counters["cache_hits"] = static_cast<double>(glyphs - distinct) / static_cast<double>(glyphs);
}
// Both variants record identically, so the difference between their times is the cost of the
// replay.
void BM_ExtTextOutRecording(benchmark::State& state) { ExtTextPage(state, false); }
void BM_ExtTextOutPage(benchmark::State& state) { ExtTextPage(state, true); }
BENCHMARK(BM_ExtTextOutRecording)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExtTextOutPage)->Unit(benchmark::kMillisecond);

// FreeType's one-bit glyphs of the same face ORed into a page-sized buffer,
// and each run's box copied once onto the page, as a blit would.
void BM_FreeTypeTextPage(benchmark::State& state) {
  const auto& runs = Runs();
  FT_Library library;
  FT_Face face;
  FT_Init_FreeType(&library);
  FT_New_Face(library, FaceFile().c_str(), 0, &face);
  FT_Set_Pixel_Sizes(face, kPpem, kPpem);
  // Rows are padded to 32 bits: 4960 pixels make 155 words, or 620 bytes.
  constexpr int kWidth = 4960, kHeight = 7016, kRowBytes = (kWidth + 31) / 32 * 4;
  std::vector<std::uint8_t> scratch(static_cast<std::size_t>(kRowBytes) * kHeight, 0);
  std::vector<std::uint8_t> pageBits(scratch.size(), 0);
  for (auto _ : state) {
    for (const Run& r : runs) {
      for (std::size_t i = 0; i < r.text.size(); ++i) {
        // Repeated letters are rendered anew each time; no glyph is kept between characters.
        if (FT_Load_Char(face, r.text[i], FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0) continue;
        const FT_Bitmap& bm = face->glyph->bitmap;
        // bitmap_top counts upwards from the baseline, so it is subtracted to get the first row.
        const int x0 = r.positions[2 * i] + face->glyph->bitmap_left, y0 = r.positions[2 * i + 1] - face->glyph->bitmap_top;
        for (unsigned y = 0; y < bm.rows; ++y) {
          std::uint8_t* row = scratch.data() + static_cast<std::size_t>(y0 + static_cast<int>(y)) * kRowBytes;
          // Pixels are moved bit by bit, the leftmost in the high bit: with x0 = 150 and x = 3 the
          // target is column 153, byte 19, mask 0x40.
          for (unsigned x = 0; x < bm.width; ++x)
            if (bm.buffer[y * bm.pitch + x / 8] & (0x80 >> (x % 8))) row[(x0 + x) / 8] |= static_cast<std::uint8_t>(0x80 >> ((x0 + x) % 8));
        }
      }
      for (int y = r.box[1]; y < r.box[3]; ++y) {
        std::uint8_t* from = scratch.data() + static_cast<std::size_t>(y) * kRowBytes;
        std::uint8_t* to = pageBits.data() + static_cast<std::size_t>(y) * kRowBytes;
        // The box is widened to whole bytes, so the copy ORs to keep what neighbours have drawn
        // there. Clearing the source leaves the box blank for later runs.
        for (int b = r.box[0] / 8; b < (r.box[2] + 7) / 8; ++b) to[b] |= from[b], from[b] = 0;
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["characters_per_second"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kRuns * kRunLength, benchmark::Counter::kIsRate);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
}
BENCHMARK(BM_FreeTypeTextPage)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
