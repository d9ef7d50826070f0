// Writes byte for byte for the framing's edge cases: a blit with a rectangle
// clip as one write, surfaces of one chunk and a byte more, a one-entry
// palette, the 16-bit layout codes, 45 clip rectangles, a call larger than
// the buffer, the Bézier abort, and an error while packets wait.
#include <gtest/gtest.h>

#include <vector>

#include "printing/driver/gdibridge/tests/driver_fixture.h"
#include "printing/driver/gdibridge/tests/packet_stream.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// Expected bytes, written field by field at the offsets of the packet tables.
struct Bytes {
  // Everything starts at zero, so a field that a test does not set is still checked: it must be
  // zero in the packet.
  explicit Bytes(std::size_t n) : b(n, 0) {}
  // Little-endian and byte by byte, so `at` need not be aligned: 0x80000001 becomes 01 00 00 80.
  // The caller keeps at + 4 within the size given to the constructor.
  Bytes& u32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return *this;
  }
  // Sixteen bytes in the order left, top, right, bottom; negative coordinates go in as two's
  // complement.
  Bytes& rect(std::size_t at, RECTL r) {
    return u32(at, static_cast<std::uint32_t>(r.left))
        .u32(at + 4, static_cast<std::uint32_t>(r.top))
        .u32(at + 8, static_cast<std::uint32_t>(r.right))
        .u32(at + 12, static_cast<std::uint32_t>(r.bottom));
  }
  std::vector<std::uint8_t> b;
};

// The id at the start of a write. Its top bit is the mark: 0x80000010 is a marked clip batch,
// 0x00000010 an unmarked one.
std::uint32_t First(const RecordedWrite& w) { return lumaro::LoadLE32(w.bytes.data()); }

TEST_F(DriverTest, ABlitWithARectangleClipIsOneWriteOf121Bytes) {
  DirectDevice d(printer_);
  // Cleared after the device is made, so that the writes compared below are those of the call
  // alone.
  Recorder().Clear();
  CLIPOBJ clip{9, RECTL{5, 6, 50, 60}, DC_RECT, FC_RECT, 0, 0};
  RECTL target{5, 6, 50, 60};
  BRUSHOBJ brush{0x123456, nullptr, 0};
  POINTL origin{1, 2};
  ASSERT_TRUE(DrvBitBlt(d.surface(), nullptr, nullptr, &clip, nullptr, &target, nullptr, nullptr, &brush, &origin,
                        0xF0F0));
  // 88 bytes for the blit packet and 33 for the clip packet behind it, which is 17 bytes and one
  // rectangle of 16.
  Bytes expected(121);
  expected.u32(0, 0x80000001).u32(12, 1).u32(16, 1).rect(20, target).u32(60, 1).u32(64, 0x123456);
  expected.u32(68, 1).u32(72, 1).u32(76, 2).u32(80, 0xF0F0);
  // The clip packet starts at 88 and has no mark of its own, as the mark sits on the first packet
  // of the write. Relative to its start, the clip's unique number 9 is at 4, its size 33 at 9, the
  // rectangle count at 13 and the first rectangle at 17.
  expected.u32(88, 0x10).u32(92, 9).u32(97, 33).u32(101, 1).rect(105, RECTL{5, 6, 50, 60});
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].bytes, expected.b);
}

TEST_F(DriverTest, SurfaceBitsGoInChunksOf262144Bytes) {
  // One chunk filled exactly, one byte more, and a short chunk. The expected chunks follow from
  // cjBits, not from the 512 by 513 bitmap, which would need 262656 bytes.
  const struct {
    std::uint32_t bits;
    std::vector<std::uint32_t> chunks;
  } cases[] = {{262144, {262144}}, {262145, {262144, 1}}, {100, {100}}};
  for (const auto& c : cases) {
    DirectDevice d(printer_);
    Recorder().Clear();
    std::vector<std::uint8_t> bits(c.bits);
    // Multiplying by the odd 7 runs through all 256 byte values before repeating, so a dropped or
    // doubled byte shows in the comparison.
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<std::uint8_t>(i * 7);
    SURFOBJ source{};
    source.sizlBitmap = SIZEL{512, 513};
    source.cjBits = c.bits;
    source.pvBits = source.pvScan0 = bits.data();
    source.lDelta = 512;
    source.iUniq = 3;
    source.iBitmapFormat = BMF_8BPP;
    source.fjBitmap = BMF_TOPDOWN;
    RECTL target{0, 0, 512, 513};
    POINTL point{0, 0};
    ASSERT_TRUE(DrvCopyBits(d.surface(), &source, nullptr, nullptr, &target, &point)) << c.bits;
    auto writes = Writes();
    // The main packet and the bitmap header are a write each, followed by one write for each
    // chunk: 262145 bytes make four writes.
    ASSERT_EQ(writes.size(), 2 + c.chunks.size()) << c.bits;
    EXPECT_EQ(First(writes[0]), 0x00002000u) << "the main packet waits for the header, unmarked";
    EXPECT_EQ(writes[0].size, 40u);
    Bytes header(50);
    header.u32(0, 0x80000080).u32(4, 512).u32(8, 513).u32(12, c.bits).u32(16, 512).u32(20, 3).u32(24, BMF_8BPP);
    header.b[30] = BMF_TOPDOWN;
    header.u32(38, static_cast<std::uint32_t>(c.chunks.size()));
    EXPECT_EQ(writes[1].bytes, header.b) << c.bits;
    std::vector<std::uint8_t> sent;
    for (std::size_t i = 0; i < c.chunks.size(); ++i) {
      EXPECT_EQ(writes[2 + i].size, c.chunks[i]) << c.bits;
      sent.insert(sent.end(), writes[2 + i].bytes.begin(), writes[2 + i].bytes.end());
    }
    EXPECT_EQ(sent, bits) << "the chunks carry the bits in order, unmarked";
    // Chunks carry no id, so the reader has to take their number from the header to join
    // everything into one call.
    Stream s = ReadStream(writes);
    EXPECT_TRUE(s.faults.empty());
    EXPECT_EQ(s.calls.size(), 1u);
  }
}

TEST_F(DriverTest, AOneEntryPaletteHasTheShortestHeader) {
  DirectDevice d(printer_);
  Recorder().Clear();
  std::uint8_t bits[4] = {0, 0, 0, 0};
  SURFOBJ source{};
  source.sizlBitmap = SIZEL{4, 1};
  source.cjBits = 4;
  source.pvBits = source.pvScan0 = bits;
  // The negative stride of a bottom-up bitmap; the header is expected to hold its magnitude, 4, at
  // offset 16.
  source.lDelta = -4;
  source.iBitmapFormat = BMF_8BPP;
  ULONG table[1] = {0x00FF8040};
  XLATEOBJ xlate{0, XO_TABLE, PAL_RGB, PAL_RGB, 1, table};
  RECTL target{0, 0, 4, 1};
  POINTL point{0, 0};
  ASSERT_TRUE(DrvCopyBits(d.surface(), &source, nullptr, &xlate, &target, &point));
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 3u);
  // Also 50 bytes, like the header without a palette above: the single entry at 42 fits in it.
  Bytes header(50);
  header.u32(0, 0x80000080).u32(4, 4).u32(8, 1).u32(12, 4).u32(16, 4).u32(24, BMF_8BPP);
  header.u32(32, 1).u32(38, 1).u32(42, 0x00FF8040);  // in the device's colour order
  header.b[36] = 1;
  EXPECT_EQ(writes[1].bytes, header.b);
}

// The layout code of a 16-bit source without a palette, from how its
// translation maps the bit fields; the engine's for DIB sections.
TEST_F(DriverTest, SixteenBitSourcesCarryTheirLayoutCode) {
  // The third case has red at bits 11 to 15 but only five bits of green, so it matches neither of
  // the first two layouts and has a code of its own.
  const struct {
    const char* what;
    DWORD compression;
    DWORD masks[3];
    std::uint16_t code;
  } cases[] = {
      {"5-5-5", BI_RGB, {0, 0, 0}, 1},
      {"5-6-5", BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, 3},
      {"a red field that is not 5 bits at 10", BI_BITFIELDS, {0xF800, 0x03E0, 0x001F}, 2},
  };
  for (const auto& c : cases) {
    Recorder().Clear();
    // The three masks must follow the header directly, because CreateDIBSection reads them from
    // there for BI_BITFIELDS. For BI_RGB they are not used.
    struct {
      BITMAPINFOHEADER h;
      DWORD masks[3];
    } info{};
    info.h = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 4, 4, 1, 16, c.compression, 0, 0, 0, 0, 0};
    std::copy(c.masks, c.masks + 3, info.masks);
    HDC memory = CreateCompatibleDC(nullptr);
    void* pixels;
    HBITMAP bitmap = CreateDIBSection(memory, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
    ASSERT_TRUE(bitmap) << c.what;
    SelectObject(memory, bitmap);
    Stream s = PrintPage([&](HDC dc) { BitBlt(dc, 5, 5, 4, 4, memory, 0, 0, SRCCOPY); });
    DeleteDC(memory);
    DeleteObject(bitmap);
    std::vector<std::uint16_t> codes;
    for (const Call& call : s.calls)
      if (call.Id() == block::kCopyBits) codes.push_back(call.packets.back().U16(28));
    EXPECT_EQ(codes, (std::vector<std::uint16_t>{c.code, c.code})) << c.what << ": both plays";
  }
  // Without a translation 1; a translation that leaves 0x1F as it is, 4.
  for (bool xlate : {false, true}) {
    DirectDevice d(printer_);
    Recorder().Clear();
    std::uint8_t bits[8] = {};
    SURFOBJ source{};
    source.sizlBitmap = SIZEL{4, 1};
    source.cjBits = 8;
    source.pvBits = source.pvScan0 = bits;
    source.lDelta = 8;
    source.iBitmapFormat = BMF_16BPP;
    XLATEOBJ identity{0, XO_TRIVIAL, PAL_BITFIELDS, PAL_RGB, 0, nullptr};
    RECTL target{0, 0, 4, 1};
    POINTL point{0, 0};
    ASSERT_TRUE(DrvCopyBits(d.surface(), &source, nullptr, xlate ? &identity : nullptr, &target, &point));
    // The second write is the bitmap header, with the code at the same offset 28. No translation
    // gives 1, as for 5-5-5.
    EXPECT_EQ(lumaro::LoadLE16(Writes()[1].bytes.data() + 28), xlate ? 4 : 1);
  }
}

TEST_F(DriverTest, FortyFiveClipRectanglesGoInBatchesOfTwentyInOneWrite) {
  NTDEVMODE page = SmallPage();
  HDC dc = Create(&page);
  ASSERT_TRUE(dc);
  Start(dc);
  StartPage(dc);
  HRGN clip = CreateRectRgn(0, 0, 0, 0);
  // Fifteen cells to a row, with gaps on every side so that the region cannot merge them: cell 16
  // is 6, 10, 9, 15.
  for (int i = 0; i < 45; ++i) {
    HRGN cell = CreateRectRgn(6 * (i % 15), (i / 15) * 10, 6 * (i % 15) + 3, (i / 15) * 10 + 5);
    CombineRgn(clip, clip, cell, RGN_OR);
    DeleteObject(cell);
  }
  SelectClipRgn(dc, clip);
  Recorder().Clear();
  PatBlt(dc, 0, 0, 100, 80, BLACKNESS);
  EndPage(dc);
  DeleteObject(clip);
  Stream s = ReadStream(Writes());
  ASSERT_TRUE(s.faults.empty()) << s.faults[0];
  Plays plays = SplitPlays(s.calls);
  ASSERT_EQ(plays.first.size(), 1u);
  const Call& blit = plays.first[0];
  // A batch is 17 bytes and 16 for each rectangle: 337 for twenty, 97 for five. With the blit
  // packet that makes 859 bytes.
  EXPECT_EQ(blit.writes, 1u) << "88 + 337 + 337 + 97 bytes fit the buffer";
  std::vector<std::uint32_t> counts;
  // Packet 0 is the blit itself; the clip batches after it hold their rectangle count at offset
  // 13.
  for (std::size_t i = 1; i < blit.packets.size(); ++i) counts.push_back(blit.packets[i].U32(13));
  EXPECT_EQ(counts, (std::vector<std::uint32_t>{20, 20, 5}));
  EndDoc(dc);
  DeleteDC(dc);
}

// 12 batches of 20 rectangles fill the buffer to 4076 bytes; the last batch
// of one rectangle does not fit: the buffer goes unmarked, the batch alone
// and marked.
TEST_F(DriverTest, ACallLargerThanTheBufferEndsWithItsLastPacketAlone) {
  NTDEVMODE page = SmallPage();
  HDC dc = Create(&page);
  ASSERT_TRUE(dc);
  Start(dc);
  StartPage(dc);
  HRGN area = CreateRectRgn(0, 0, 0, 0);
  // 241 is 12 * 20 + 1, so exactly one rectangle is left for the thirteenth batch. The cells are 3
  // wide at steps of 8 and stay separate.
  for (int i = 0; i < 241; ++i) {
    HRGN cell = CreateRectRgn(8 * (i % 20), 8 * (i / 20), 8 * (i % 20) + 3, 8 * (i / 20) + 3);
    CombineRgn(area, area, cell, RGN_OR);
    DeleteObject(cell);
  }
  Recorder().Clear();
  FillRgn(dc, area, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EndPage(dc);
  DeleteObject(area);
  auto writes = Writes();
  ASSERT_GE(writes.size(), 3u);
  // The paint call starts at the second write. One more batch of 33 bytes would bring this one to
  // 4109.
  EXPECT_EQ(writes[1].size, 32u + 12 * 337);
  EXPECT_EQ(First(writes[1]), 0x00000800u) << "the paint packet, unmarked";
  EXPECT_EQ(writes[2].size, 33u);
  EXPECT_EQ(First(writes[2]), 0x80000010u) << "the last batch, alone and marked";
  Stream s = ReadStream(writes);
  ASSERT_TRUE(s.faults.empty()) << s.faults[0];
  // The paint packet, twelve full batches and the last one.
  EXPECT_EQ(SplitPlays(s.calls).first[0].packets.size(), 14u);
  EndDoc(dc);
  DeleteDC(dc);
}

TEST_F(DriverTest, ABezierPathIsAbortedAfterItsMainPacket) {
  DirectDevice d(printer_);
  Recorder().Clear();
  PATHOBJ path{PO_BEZIERS, 3};
  LINEATTRS line{};
  BRUSHOBJ brush{0, nullptr, 0};
  // Reset first, so that an error left by earlier calls is not taken for one set by the stroke.
  SetLastError(0);
  EXPECT_FALSE(DrvStrokePath(d.surface(), &path, nullptr, nullptr, &brush, nullptr, &line, MakeMix(R2_COPYPEN, R2_COPYPEN)));
  EXPECT_EQ(GetLastError(), 0u) << "handed back, not failed";
  // This separates a path handed back from a real failure: both return FALSE, but only a failure
  // sets the flag.
  EXPECT_FALSE(d.pdev()->flags & PDEV_FAILED);
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].size, 60u) << "the stroke and its line attributes, unmarked";
  EXPECT_EQ(First(writes[0]), 0x00000004u);
  // The line attributes are the second packet in the write, behind the 40 bytes of the stroke.
  EXPECT_EQ(lumaro::LoadLE32(writes[0].bytes.data() + 40), 0x100u);
  // The abort is a packet of nothing but its id, 0x80100000 in little-endian order. It is marked,
  // so it ends the call.
  EXPECT_EQ(writes[1].bytes, (std::vector<std::uint8_t>{0x00, 0x00, 0x10, 0x80}));
  Stream s = ReadStream(writes);
  ASSERT_EQ(s.calls.size(), 1u);
  EXPECT_TRUE(s.calls[0].aborted);
}

TEST_F(DriverTest, AnErrorWhilePacketsWaitGoesAfterThemMarked) {
  DirectDevice d(printer_);
  Recorder().Clear();
  std::uint8_t bits[4] = {};
  SURFOBJ source{};
  source.sizlBitmap = SIZEL{4, 1};
  source.cjBits = 4;
  source.pvBits = bits;
  source.lDelta = 4;
  source.iBitmapFormat = BMF_8BPP;
  XLATEOBJ incomplete{0, 0, PAL_RGB, PAL_RGB, 3, nullptr};  // three entries and no table
  CLIPOBJ clip{0, RECTL{0, 0, 4, 1}, DC_RECT, FC_RECT, 0, 0};
  RECTL target{0, 0, 4, 1};
  POINTL point{0, 0};
  EXPECT_FALSE(DrvCopyBits(d.surface(), &source, &clip, &incomplete, &target, &point));
  EXPECT_TRUE(d.pdev()->flags & PDEV_FAILED);
  auto writes = Writes();
  ASSERT_EQ(writes.size(), 2u);
  // The main packet and the clip's single batch were already waiting when the translation was
  // found incomplete.
  EXPECT_EQ(writes[0].size, 40u + 33) << "the waiting packets, unmarked";
  EXPECT_EQ(First(writes[0]), 0x00002000u);
  Bytes error(12);
  // The status -16 travels as two's complement, 0xFFFFFFF0, and is read back as signed below.
  error.u32(0, 0x80040000).u32(4, static_cast<std::uint32_t>(-16)).u32(8, 0x19283746);
  EXPECT_EQ(writes[1].bytes, error.b);
  Stream s = ReadStream(writes);
  EXPECT_EQ(s.errors, (std::vector<std::int32_t>{-16}));
  EXPECT_TRUE(s.call_open) << "the call never completes";
}

}  // namespace
}  // namespace gdibridge_test
