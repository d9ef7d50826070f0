// The drawing entries: what each does without a target or after a failed
// send, the paint clip rule, the path rules, the brush realisation and its
// colours, and the source a copy needs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "printing/driver/gdibridge/tests/driver_fixture.h"
#include "printing/driver/gdibridge/tests/packet_stream.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

constexpr MIX kCopy = MakeMix(R2_COPYPEN, R2_COPYPEN);
constexpr BOOL kDdiError = static_cast<BOOL>(DDI_ERROR);

// Objects of the driver's own, enough for an entry to build its packets.
struct Objects {
  std::uint8_t bits[16] = {};
  SURFOBJ source{};
  RECTL rect{0, 0, 4, 4};
  POINTL point{0, 0};
  BRUSHOBJ solid{0x00FF00, nullptr, 0};
  BRUSHOBJ pattern{kNotSolidColor, nullptr, 0};
  CLIPOBJ clip{0, RECTL{0, 0, 4, 4}, DC_RECT, FC_RECT, 0, 0};
  PATHOBJ path{0, 1};
  LINEATTRS line{};
  Objects() {
    source.sizlBitmap = SIZEL{4, 4};
    source.cjBits = sizeof bits;
    source.pvBits = source.pvScan0 = bits;
    source.lDelta = 4;
    source.iBitmapFormat = BMF_8BPP;
  }
};

struct EntryCase {
  const char* what;
  std::function<BOOL(SURFOBJ*, Objects&)> call;
};

std::vector<EntryCase> DrawingEntries() {
  return {
      {"DrvBitBlt", [](SURFOBJ* s, Objects& o) {
         return DrvBitBlt(s, &o.source, nullptr, &o.clip, nullptr, &o.rect, &o.point, nullptr, &o.solid, nullptr, 0xCCCC);
       }},
      {"DrvStretchBlt", [](SURFOBJ* s, Objects& o) {
         return DrvStretchBlt(s, &o.source, nullptr, &o.clip, nullptr, nullptr, nullptr, &o.rect, &o.rect, nullptr,
                              COLORONCOLOR);
       }},
      {"DrvCopyBits", [](SURFOBJ* s, Objects& o) { return DrvCopyBits(s, &o.source, &o.clip, nullptr, &o.rect, &o.point); }},
      {"DrvFillPath", [](SURFOBJ* s, Objects& o) {
         return DrvFillPath(s, &o.path, &o.clip, &o.solid, nullptr, kCopy, FP_ALTERNATEMODE);
       }},
      {"DrvStrokePath", [](SURFOBJ* s, Objects& o) {
         return DrvStrokePath(s, &o.path, &o.clip, nullptr, &o.solid, nullptr, &o.line, kCopy);
       }},
      {"DrvStrokeAndFillPath", [](SURFOBJ* s, Objects& o) {
         return DrvStrokeAndFillPath(s, &o.path, &o.clip, nullptr, &o.solid, &o.line, &o.solid, nullptr, kCopy,
                                     FP_ALTERNATEMODE);
       }},
      {"DrvLineTo", [](SURFOBJ* s, Objects& o) { return DrvLineTo(s, &o.clip, &o.solid, 0, 0, 3, 3, &o.rect, kCopy); }},
      {"DrvPaint", [](SURFOBJ* s, Objects& o) { return DrvPaint(s, &o.clip, &o.solid, nullptr, kCopy); }},
      {"DrvRealizeBrush", [](SURFOBJ* s, Objects& o) {
         return DrvRealizeBrush(&o.pattern, s, &o.source, nullptr, nullptr, HS_PATTERN);
       }},
  };
}

TEST_F(DriverTest, WithoutATargetNothingIsSent) {
  for (const EntryCase& c : DrawingEntries()) {
    Objects o;
    SetLastError(0);
    BOOL result = c.call(nullptr, o);
    std::string name = c.what;
    if (name == "DrvBitBlt") {
      EXPECT_EQ(result, TRUE) << c.what;
      continue;
    }
    bool path = name.find("Path") != std::string::npos;
    EXPECT_EQ(result, path ? kDdiError : FALSE) << c.what;
    EXPECT_EQ(GetLastError(), ERROR_INVALID_FUNCTION) << c.what;
  }
  EXPECT_TRUE(Writes().empty());
}

// A send that failed ends the job's drawing: every later call answers TRUE
// and sends nothing, until the next document.
TEST_F(DriverTest, AfterAFailedSendDrawingIsDroppedQuietly) {
  DirectDevice d(printer_);
  Objects first;
  Recorder().FailWritesFrom(Writes().size());
  SetLastError(0);
  EXPECT_FALSE(DrvPaint(d.surface(), &first.clip, &first.solid, nullptr, kCopy));
  EXPECT_EQ(GetLastError(), ERROR_WRITE_FAULT);
  EXPECT_TRUE(d.pdev()->flags & PDEV_FAILED);
  const std::size_t sent = Writes().size();
  for (const EntryCase& c : DrawingEntries()) {
    Objects o;
    EXPECT_EQ(c.call(d.surface(), o), TRUE) << c.what;
  }
  STROBJ text{};
  FONTOBJ font{};
  BRUSHOBJ brush{0, nullptr, 0};
  EXPECT_FALSE(DrvTextOut(d.surface(), &text, &font, nullptr, nullptr, nullptr, &brush, nullptr, nullptr, kCopy))
      << "text answers FALSE";
  EXPECT_EQ(Writes().size(), sent);
}

TEST_F(DriverTest, PaintSendsATrivialClipAsItsBounds) {
  DirectDevice d(printer_);
  Recorder().Clear();
  CLIPOBJ clip{4, RECTL{3, 4, 30, 40}, DC_TRIVIAL, FC_RECT, 0, 0};
  BRUSHOBJ brush{0x0000FF, nullptr, 0};
  ASSERT_TRUE(DrvPaint(d.surface(), &clip, &brush, nullptr, kCopy));
  EXPECT_EQ(clip.iDComplexity, DC_TRIVIAL) << "put back after the call";
  Stream s = ReadStream(Writes());
  ASSERT_EQ(s.calls.size(), 1u);
  const Call& c = s.calls[0];
  EXPECT_EQ(c.packets[0].U32(4), 1u) << "the clip is announced";
  ASSERT_EQ(c.packets.size(), 2u);
  EXPECT_EQ(c.packets[1].U32(13), 1u);
  EXPECT_EQ(c.packets[1].U32(17), 3u);
  EXPECT_EQ(c.packets[1].U32(29), 40u);
  EXPECT_EQ(c.writes, 1u);
}

TEST_F(DriverTest, ABezierStrokeAndFillIsHandedBack) {
  DirectDevice d(printer_);
  Recorder().Clear();
  PATHOBJ path{PO_BEZIERS, 4};
  LINEATTRS line{};
  BRUSHOBJ brush{0, nullptr, 0};
  EXPECT_FALSE(DrvStrokeAndFillPath(d.surface(), &path, nullptr, nullptr, &brush, &line, &brush, nullptr, kCopy,
                                    FP_WINDINGMODE));
  Stream s = ReadStream(Writes());
  ASSERT_EQ(s.calls.size(), 1u);
  EXPECT_TRUE(s.calls[0].aborted);
  EXPECT_EQ(s.calls[0].SubBlocks(), (std::vector<std::uint32_t>{block::kLineAttrs, block::kAbort}));
}

TEST_F(DriverTest, ACopyWithoutASourceIsReportedEvenAfterAFailure) {
  for (bool failed : {false, true}) {
    DirectDevice d(printer_);
    Recorder().Clear();
    if (failed) d.pdev()->flags |= PDEV_FAILED;
    RECTL rect{0, 0, 4, 4};
    POINTL point{0, 0};
    EXPECT_FALSE(DrvCopyBits(d.surface(), nullptr, nullptr, nullptr, &rect, &point)) << failed;
    EXPECT_TRUE(d.pdev()->flags & PDEV_FAILED);
    EXPECT_EQ(ReadStream(Writes()).errors, (std::vector<std::int32_t>{-16})) << failed;
  }
}

TEST_F(DriverTest, AnAlreadyRealisedBrushIsLeftAlone) {
  DirectDevice d(printer_);
  Recorder().Clear();
  std::uint32_t realization = 5;
  BRUSHOBJ brush{kNotSolidColor, &realization, 0};
  Objects o;
  EXPECT_TRUE(DrvRealizeBrush(&brush, d.surface(), &o.source, nullptr, nullptr, HS_PATTERN));
  BRUSHOBJ solid{0x123, nullptr, 0};
  EXPECT_TRUE(DrvRealizeBrush(&solid, d.surface(), &o.source, nullptr, nullptr, HS_PATTERN)) << "a solid brush";
  EXPECT_TRUE(Writes().empty());
  EXPECT_EQ(d.pdev()->nextBrushId, 0u);
}

// The engine's own brushes and surfaces, with the colour translation the
// case asks for put in on their way to the entry.
std::function<XLATEOBJ*(XLATEOBJ*)> g_translation;
ULONG g_hatch_override = ~0u;

BOOL RealizeWith(BRUSHOBJ* brush, SURFOBJ* target, SURFOBJ* pattern, SURFOBJ* mask, XLATEOBJ* xlate, ULONG hatch) {
  return DrvRealizeBrush(brush, target, pattern, mask, g_translation ? g_translation(xlate) : xlate,
                         g_hatch_override != ~0u ? g_hatch_override : hatch);
}

TEST_F(DriverTest, HatchColoursComeFromTheBrushsTranslation) {
  static ULONG red_blue[2] = {0x0000FF, 0xFF0000};
  static XLATEOBJ two_entries{0, XO_TABLE, PAL_RGB, PAL_RGB, 2, red_blue};
  static ULONG three[3] = {1, 2, 3};
  static XLATEOBJ three_entries{0, XO_TABLE, PAL_RGB, PAL_RGB, 3, three};
  const struct {
    const char* what;
    bool pattern_brush;  // realise the engine's pattern brush as a hatch
    std::function<XLATEOBJ*(XLATEOBJ*)> translation;
    ULONG first, second;
  } cases[] = {
      {"the engine's hatch: its colour, then the background", false, nullptr, 0xFF8000, 0x0000FF},
      {"a two-entry table: entry 1, then entry 0", false, [](XLATEOBJ*) { return &two_entries; }, 0xFF0000,
       0x0000FF},
      {"an indexed source: its palette's entries 0 and 1", true, nullptr, 0x302010, 0x605040},
      {"no translation", false, [](XLATEOBJ*) -> XLATEOBJ* { return nullptr; }, 0, 0xFFFFFF},
      {"three entries", false, [](XLATEOBJ*) { return &three_entries; }, 0, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    Recorder().Clear();
    g_translation = c.translation;
    g_hatch_override = c.pattern_brush ? HS_BDIAGONAL : ~0u;
    Stream s;
    {
      TableEntry entry(INDEX_DrvRealizeBrush, &RealizeWith);
      const WORD rows[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
      HBITMAP mono = CreateBitmap(8, 8, 1, 1, rows);
      HBRUSH brush = c.pattern_brush ? CreatePatternBrush(mono) : CreateHatchBrush(HS_CROSS, RGB(0, 0x80, 0xFF));
      s = PrintPage([&](HDC dc) {
        // A hatch's background; a one-bit pattern's two colours.
        SetBkColor(dc, c.pattern_brush ? RGB(0x40, 0x50, 0x60) : RGB(0xFF, 0, 0));
        SetTextColor(dc, RGB(0x10, 0x20, 0x30));
        SelectObject(dc, brush);
        PatBlt(dc, 0, 0, 20, 20, PATCOPY);
        SelectObject(dc, GetStockObject(WHITE_BRUSH));
      });
      DeleteObject(brush);
      DeleteObject(mono);
    }
    g_translation = nullptr;
    g_hatch_override = ~0u;
    const Call* realised = nullptr;
    for (const Call& call : s.calls)
      if (call.Id() == block::kBrush) realised = &call;
    ASSERT_TRUE(realised) << c.what;
    EXPECT_EQ(realised->packets[0].U32(8), c.first) << c.what;
    EXPECT_EQ(realised->packets[0].U32(12), c.second) << c.what;
    EXPECT_TRUE(realised->SubBlocks().empty()) << c.what << ": a hatch sends no surface";
  }
}

TEST_F(DriverTest, APatternBrushSendsItsSurface) {
  const WORD rows[8] = {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81};
  HBITMAP mono = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH brush = CreatePatternBrush(mono);
  Stream s = PrintPage([&](HDC dc) {
    SelectObject(dc, brush);
    PatBlt(dc, 0, 0, 20, 20, PATCOPY);
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
  });
  DeleteObject(brush);
  DeleteObject(mono);
  ASSERT_TRUE(s.faults.empty()) << s.faults[0];
  const Call* realised = nullptr;
  std::vector<std::uint32_t> numbers;
  for (const Call& call : s.calls) {
    if (call.Id() == block::kBrush) realised = &call;
    if (call.Id() == block::kBitBlt) numbers.push_back(call.packets[0].U32(64));
  }
  ASSERT_TRUE(realised);
  EXPECT_EQ(realised->packets[0].U32(4), HS_PATTERN);
  EXPECT_EQ(realised->packets[0].U32(8), 0u);
  EXPECT_EQ(realised->packets[0].U32(12), 0u);
  EXPECT_EQ(realised->SubBlocks(), std::vector<std::uint32_t>{block::kSurface});
  const Packet& surface = realised->packets[1];
  EXPECT_EQ(surface.U32(4), 8u);
  EXPECT_EQ(surface.U32(24), BMF_1BPP);
  EXPECT_EQ(surface.U16(36), 2u) << "the pattern's two colours";
  EXPECT_EQ(numbers, (std::vector<std::uint32_t>{0, 0})) << "both plays paint with brush 0";
}

// A fill of a path whose enumerated lines do not join end to start (here a
// line the clip cuts in two comes as two records) is refused without error,
// so that the engine fills it through simpler calls; a joined path is sent.
BOOL FillInstead(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ*, BRUSHOBJ* brush, POINTL* origin,
                 LINEATTRS*, MIX mix) {
  return DrvFillPath(surface, path, clip, brush, origin, mix, FP_ALTERNATEMODE);
}

TEST_F(DriverTest, AFillOfADisconnectedPathIsLeftToTheEngine) {
  for (bool cut : {false, true}) {
    Recorder().Clear();
    TableEntry entry(INDEX_DrvStrokePath, &FillInstead);
    Stream s = PrintPage([cut](HDC dc) {
      HRGN left = CreateRectRgn(0, 0, 40, 240), right = CreateRectRgn(60, 0, 320, 240);
      if (cut) {
        CombineRgn(left, left, right, RGN_OR);
        SelectClipRgn(dc, left);
      }
      const POINT triangle[4] = {{10, 10}, {100, 10}, {50, 80}, {10, 10}};
      Polyline(dc, triangle, 4);
      SelectClipRgn(dc, nullptr);
      DeleteObject(left);
      DeleteObject(right);
    });
    std::size_t fills = 0;
    for (const Call& call : s.calls) fills += call.Id() == block::kFill;
    EXPECT_EQ(fills, cut ? 0u : 2u) << (cut ? "cut by the clip" : "joined");
  }
}

TEST_F(DriverTest, ALineGoesWithItsEndPointsAndBoundsUnchanged) {
  Plays plays = SplitPlays(PrintPage([](HDC dc) {
                             MoveToEx(dc, 12, 34, nullptr);
                             LineTo(dc, 100, 50);
                           }).calls);
  ASSERT_EQ(plays.first.size(), 1u);
  const Packet& line = plays.first[0].packets[0];
  ASSERT_EQ(line.id, block::kLineTo);
  EXPECT_EQ(line.U32(4), 0u) << "nothing clips it";
  EXPECT_EQ(line.U32(8), 1u) << "a solid brush";
  EXPECT_EQ(line.U32(16), 12u);
  EXPECT_EQ(line.U32(20), 34u);
  EXPECT_EQ(line.U32(24), 100u);
  EXPECT_EQ(line.U32(28), 50u);
  EXPECT_EQ(line.U32(32), 1u);
  EXPECT_EQ(line.U32(36), 12u);
  EXPECT_EQ(line.U32(48), 51u);
  EXPECT_EQ(line.U32(52), static_cast<std::uint32_t>(kCopy));
}

}  // namespace
}  // namespace gdibridge_test
