// The packet stream of a page with every kind of call, played twice by the
// engine, read back by the stream reader: the framing holds for every write,
// each call carries the sub-blocks its main packet announces in their order,
// and the second play sends what the first sent, less the brushes and font
// queries already answered, with the text call numbers counting on.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "printing/driver/gdibridge/tests/driver_fixture.h"
#include "printing/driver/gdibridge/tests/packet_stream.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// The colour table has to follow the header directly, as BITMAPINFO lays it out. The pixel memory
// belongs to the bitmap, so the pointer handed back is good only until the caller deletes the
// bitmap.
HBITMAP Dib(HDC memory, int width, int height, int bits, void** pixels) {
  struct {
    BITMAPINFOHEADER h;
    RGBQUAD colors[256];
  } info{};
  info.h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), width, height, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
  for (int i = 0; i < 256; ++i)
    info.colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
  // Limits the 8-bit palette to its first 16 entries, although the table behind the header holds
  // 256.
  if (bits == 8) info.h.biClrUsed = 16;
  HBITMAP bitmap = CreateDIBSection(memory, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, pixels, nullptr, 0);
  return bitmap;
}

// Builds a region of separate 3 by 5 cells, 15 to a row, at a pitch of 6 by 10. The gaps keep
// cells from merging into one rectangle, so the clip stays complex. Cell 17 from (120, 5) lies in
// column 2 of row 1, at (132, 15). The caller deletes the region.
HRGN Cells(int count, int left, int top) {
  // CombineRgn needs an existing destination region, so the union starts from an empty one.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  for (int i = 0; i < count; ++i) {
    HRGN cell = CreateRectRgn(left + 6 * (i % 15), top + 10 * (i / 15), left + 6 * (i % 15) + 3, top + 10 * (i / 15) + 5);
    CombineRgn(region, region, cell, RGN_OR);
    DeleteObject(cell);
  }
  return region;
}

// Every call kind the engine hands this driver, and one font that allows
// editable embedding (made so on its way in) to bring a font query.
void DrawScene(HDC dc) {
  PatBlt(dc, 10, 10, 40, 20, BLACKNESS);
  HRGN rect = CreateRectRgn(60, 10, 90, 30);
  // The fill below spans 50 to 110 by 5 to 45 and overlaps the clip on each side, which gives a
  // rectangular clip that really cuts.
  SelectClipRgn(dc, rect);
  PatBlt(dc, 50, 5, 60, 40, BLACKNESS);
  SelectClipRgn(dc, nullptr);
  // SelectClipRgn works on a copy, so the region can be deleted independently of the DC.
  DeleteObject(rect);

  HRGN cells = Cells(45, 120, 5);
  FillRgn(dc, cells, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));

  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(0, 128, 255));
  SelectObject(dc, hatch);
  PatBlt(dc, 10, 40, 30, 30, PATCOPY);
  // CreateBitmap expects word-aligned scan lines, hence one WORD for each row of 8 pixels.
  const WORD rows[8] = {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0x0F, 0xF0, 0x0F};
  HBITMAP mono = CreateBitmap(8, 8, 1, 1, rows);
  HBRUSH pattern = CreatePatternBrush(mono);
  SelectObject(dc, pattern);
  PatBlt(dc, 50, 40, 30, 30, PATCOPY);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));

  HDC memory = CreateCompatibleDC(nullptr);
  void* pixels = nullptr;
  // Large enough for its surface to be sent in several chunks. A row is 320 * 3 = 960 bytes,
  // already a multiple of 4, so the fill loop covers 268800 bytes without padding to skip.
  HBITMAP big = Dib(memory, 320, 280, 24, &pixels);
  for (int i = 0; i < 320 * 280 * 3; ++i) static_cast<BYTE*>(pixels)[i] = static_cast<BYTE>(i * 13);
  SelectObject(memory, big);
  BitBlt(dc, 300, 150, 320, 280, memory, 0, 0, SRCCOPY);
  HBITMAP indexed = Dib(memory, 16, 16, 8, &pixels);
  SelectObject(memory, indexed);
  BitBlt(dc, 10, 80, 16, 16, memory, 0, 0, SRCINVERT);
  HBITMAP wide = Dib(memory, 8, 8, 16, &pixels);
  SelectObject(memory, wide);
  SetStretchBltMode(dc, COLORONCOLOR);
  StretchBlt(dc, 40, 80, 32, 32, memory, 0, 0, 8, 8, SRCCOPY);

  MoveToEx(dc, 100, 100, nullptr);
  LineTo(dc, 200, 120);
  const POINT zigzag[4] = {{100, 130}, {150, 160}, {200, 130}, {250, 160}};
  Polyline(dc, zigzag, 4);
  HPEN dashed = CreatePen(PS_DASH, 1, RGB(255, 0, 0));
  HGDIOBJ old_pen = SelectObject(dc, dashed);
  MoveToEx(dc, 100, 170, nullptr);
  LineTo(dc, 250, 170);
  SelectObject(dc, old_pen);
  // Uses the hatch a second time on purpose: the brush is already realised, so the test still
  // expects just two brush calls.
  SelectObject(dc, hatch);
  Rectangle(dc, 20, 180, 80, 230);
  SelectObject(dc, GetStockObject(WHITE_BRUSH));

  HFONT sans = CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  HFONT serif = CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Times New Roman");
  HGDIOBJ old_font = SelectObject(dc, sans);
  TextOutW(dc, 300, 10, u"Lumaro", 6);
  RECT box{300, 40, 420, 70};
  ExtTextOutW(dc, 300, 40, ETO_OPAQUE, &box, u"Opaque", 6, nullptr);
  SelectObject(dc, serif);
  TextOutW(dc, 300, 80, u"Serif", 5);
  // A second string in the same font, which must not bring another font query.
  TextOutW(dc, 400, 80, u"again", 5);
  SelectObject(dc, sans);
  HRGN holes = Cells(30, 300, 110);
  SelectClipRgn(dc, holes);
  TextOutW(dc, 300, 110, u"Clipped", 7);  // a complex clip: engine-rendered
  SelectClipRgn(dc, nullptr);
  SelectObject(dc, old_font);

  DeleteObject(holes);
  DeleteObject(sans);
  DeleteObject(serif);
  DeleteObject(dashed);
  // The last bitmap is still selected into the memory DC, and a selected bitmap cannot be deleted,
  // so the DC goes first.
  DeleteDC(memory);
  DeleteObject(big);
  DeleteObject(indexed);
  DeleteObject(wide);
  DeleteObject(pattern);
  DeleteObject(mono);
  DeleteObject(hatch);
  DeleteObject(cells);
}

// Stands in front of DrvTextOut and sets the embedding bit in the font's metrics before passing
// the call on unchanged. Setting it on each call does no harm, since it is an OR.
BOOL EmbeddableSerif(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                     BRUSHOBJ* fore, BRUSHOBJ* back, POINTL* origin, MIX mix) {
  IFIMETRICS* ifi = FONTOBJ_pifi(font);
  // dpwszFamilyName is a byte offset from the start of the metrics, so the addition is done on a
  // byte pointer.
  auto* family = reinterpret_cast<const char16_t*>(reinterpret_cast<BYTE*>(ifi) + ifi->dpwszFamilyName);
  if (std::u16string(family) == u"Liberation Serif") ifi->fsType |= 0x8;
  return DrvTextOut(surface, text, font, clip, extra, opaque, fore, back, origin, mix);
}

// Keeps the order of the remaining calls, which the index-by-index comparison of the two plays
// relies on.
std::vector<Call> Without(const std::vector<Call>& calls, std::set<std::uint32_t> ids) {
  std::vector<Call> out;
  for (const Call& c : calls)
    if (!ids.count(c.Id())) out.push_back(c);
  return out;
}

TEST_F(DriverTest, EveryCallOfAPageKeepsTheFramingInBothPlays) {
  // The replaced text entry and the installed font must both be in place before PrintPage draws;
  // otherwise the font query counted below would not be provoked.
  TableEntry text(INDEX_DrvTextOut, &EmbeddableSerif);
  Recorder().InstallFont(u"Liberation Serif");
  Stream s = PrintPage(&DrawScene, SmallPage(640, 480));
  auto writes = Writes();
  for (const auto& f : s.faults) ADD_FAILURE() << f;
  EXPECT_FALSE(s.call_open);
  EXPECT_TRUE(s.errors.empty());
  for (const auto& w : writes) EXPECT_EQ(w.answered, w.size) << "every write taken";

  // Each call's sub-blocks in the order its main packet announces them.
  std::map<std::uint32_t, int> kinds;
  // Counts surface packets that arrived in more than one chunk; the large image should be the one
  // such surface in each play.
  std::size_t split_surfaces = 0;
  for (const Call& c : s.calls) {
    ++kinds[c.Id()];
    EXPECT_EQ(c.SubBlocks(), AnnouncedSubBlocks(c.packets[0])) << Describe(c);
    for (const Packet& p : c.packets)
      if (p.id == block::kSurface && p.chunk_sizes.size() > 1) ++split_surfaces;
  }
  for (std::uint32_t id : {block::kBitBlt, block::kCopyBits, block::kStretchBlt, block::kPaint, block::kLineTo,
                           block::kStroke, block::kBrush, block::kTextOut, block::kFontQuery})
    EXPECT_GT(kinds[id], 0) << "no call of kind " << std::hex << id;
  // The counts cover both plays together, so a brush realised again in the second play would raise
  // this above 2.
  EXPECT_EQ(kinds[block::kBrush], 2) << "a hatch and a pattern, realised once";
  EXPECT_EQ(kinds[block::kFontQuery], 1) << "the answer is kept for the font";
  EXPECT_EQ(split_surfaces, 2u) << "the large image, in both plays";

  Plays plays = SplitPlays(s.calls);
  // Filtering removes nothing from the second play exactly when it holds no brush or font query.
  EXPECT_EQ(Without(plays.second, {block::kBrush, block::kFontQuery}).size(), plays.second.size())
      << "the second play asks nothing again";
  std::vector<Call> first = Without(plays.first, {block::kBrush, block::kFontQuery});
  // Has to stop the test on a mismatch, because the loop below indexes both lists with the same i.
  ASSERT_EQ(first.size(), plays.second.size());
  std::uint32_t texts = 0;
  // DrawScene draws five strings. The one under the complex clip comes as a BitBlt, told from
  // ordinary blits by a nonzero value at offset 84 of its main packet, so both forms are counted.
  for (const Call& c : first) texts += c.Id() == block::kTextOut || (c.Id() == block::kBitBlt && c.packets[0].U32(84));
  EXPECT_EQ(texts, 5u);
  for (std::size_t i = 0; i < first.size(); ++i) {
    const Call& a = first[i];
    const Call& b = plays.second[i];
    ASSERT_EQ(a.packets.size(), b.packets.size()) << Describe(a);
    for (std::size_t k = 0; k < a.packets.size(); ++k) {
      // Copies, so that fields which rightly differ can be blanked without altering the recorded
      // packets.
      std::vector<std::uint8_t> x = a.packets[k].bytes, y = b.packets[k].bytes;
      if (a.Id() == block::kTextOut && k == 0) {
        // With five strings per play, a string numbered n in the first play must be n + 5 in the
        // second. Once that is checked the field is zeroed on both sides, and the rest of the
        // packet still has to match byte for byte.
        EXPECT_EQ(b.packets[0].U32(116), a.packets[0].U32(116) + texts) << "call numbers count on";
        std::fill(x.begin() + 116, x.begin() + 120, 0);
        std::fill(y.begin() + 116, y.begin() + 120, 0);
      }
      if (a.Id() == block::kBitBlt && a.packets[0].U32(84) && a.packets[k].id == block::kSurface) {
        // The text surface's uniqueness value moves on with every string
        // the engine draws on it.
        std::fill(x.begin() + 20, x.begin() + 24, 0);
        std::fill(y.begin() + 20, y.begin() + 24, 0);
      }
      EXPECT_EQ(x, y) << Describe(a) << " packet " << k;
      EXPECT_EQ(a.packets[k].bits, b.packets[k].bits) << Describe(a) << " packet " << k;
    }
  }
}

}  // namespace
}  // namespace gdibridge_test
