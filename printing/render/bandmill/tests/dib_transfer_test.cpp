/*
 * Draws bitmaps through the page entries into a recorded page, replays the recording and compares
 * the resulting pixels. MakeDib builds a source image, Draw passes it to RBStretchDIBits inside a
 * RecordEntries callback, and Replay turns the recording into a PageImage. Expected pixels come
 * either from the scaling rule worked out again here or from another replay of the same drawing
 * with different bands or object sizes. Some tests decode the spool instead, to see which objects
 * were recorded and what they hold.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/base/byte_order.h"
#include "printing/printcore/qxbitmap.h"
#include "printing/render/bandmill/display_list.h"
#include "printing/render/bandmill/tests/dib_fixture.h"
#include "printing/render/bandmill/tests/replay_harness.h"

namespace bandmill::test {
namespace {

constexpr std::uint32_t kSrcCopy = 0x00CC0020;

// Each channel mixes x and y in its own way, so a row or column out of place changes the colour.
// Pattern(1, 0) is 0x070525, and Pattern(0, 0) is exact black, which brings in the special case
// for black under a copy. An 8-bit image keeps only the low byte.
std::uint32_t Pattern(int x, int y) {
  return static_cast<std::uint32_t>((x * 37 + y * 11) & 0xFF) | static_cast<std::uint32_t>(((x * 5) ^ (y * 29)) & 0xFF) << 8 |
         static_cast<std::uint32_t>((x + y * 3) * 7 & 0xFF) << 16;
}

// The destination rectangle comes first, then the source rectangle. The source row sy counts from
// the top of the image, although the rows are stored bottom first. A bkMode of 2 is opaque and 1
// is transparent.
struct Call {
  std::int16_t x, y, w, h, sx, sy, sw, sh;
  std::uint32_t rop = kSrcCopy;
  const QXRECT* clip = nullptr;
  std::int16_t bkMode = 2;
};

// Returns what RBStretchDIBits answers: the number of source rows on success, whatever the
// destination height, and 0 for a refused call. The parameter largest limits the size of one
// recorded object, so a small value forces an image to be cut.
std::int16_t Draw(RBPAGEHANDLE* handle, void* device, const Dib& d, const Call& c, std::uint32_t largest = 65528) {
  DRAWMODE mode{};
  mode.Rop2 = 13;
  mode.bkMode = c.bkMode;
  mode.bkColor = 0xFFFFFF;
  mode.TextColor = 0x000000;
  return RBStretchDIBits(handle, device, 0, c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh, d.bits.data(), d.header(),
                         nullptr, c.rop, nullptr, &mode, c.clip, largest, 0, nullptr);
}

// The source position whose run holds destination position k.
int Owner(int k, int s, int d) {
  for (int i = 0; i < s; ++i) {
    // Integer division makes the runs abut without gaps. For 17 source rows over 61, row 0 owns
    // destination rows 0 to 2 and row 1 owns 3 to 6. When the image is reduced some runs are empty
    // and are passed over.
    if (i * d / s <= k && k < (i + 1) * d / s) return i;
  }
  // Reached only when k lies outside 0 to d - 1; the callers test the rectangle first.
  return -1;
}

// Gathers one pixel from the three adjacent plane rows into 0x00BBGGRR, the form that ColourAt
// returns, so the two can be compared directly.
std::uint32_t PixelOfRgbPage(const PageImage& p, int x, int y) {
  const std::uint8_t* row = p.bits.data() + static_cast<std::size_t>(y) * 3 * p.widthBytes;
  return row[x] | (row[p.widthBytes + x] << 8) | (static_cast<std::uint32_t>(row[2 * p.widthBytes + x]) << 16);
}

// Band layouts of a page of 80 rows: one band, three, seven.
std::vector<PAGESTUFFtag> Layouts(std::uint16_t width) {
  // The band heights add up to 80 in each case: 27 + 27 + 26 for three bands and 6 * 12 + 8 for
  // seven.
  return {MakePage(width, 1, 80, 80), MakePage(width, 3, 27, 26), MakePage(width, 7, 12, 8)};
}

TEST(DibTransfer, OneToOneAndEnlargedImagesFollowTheMappingInEveryLayout) {
  const Dib dib = MakeDib(37, 23, 24, Pattern);
  // Whole at 1:1; a part of it enlarged by ratios that are not whole.
  const Call whole{5, 7, 37, 23, 0, 0, 37, 23};
  // The two destinations do not overlap: the first ends at column 41 and this one starts at 50.
  // The expected pixel can therefore be chosen without regard to drawing order.
  const Call part{50, 3, 83, 61, 2, 3, 30, 17};
  for (const PAGESTUFFtag& page : Layouts(160)) {
    auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
      EXPECT_EQ(Draw(h, dev, dib, whole), 23);
      EXPECT_EQ(Draw(h, dev, dib, part), 17);
    }, 15);
    ASSERT_EQ(rec->closeResult, 0);
    for (int pieces : {1, 3}) {
      const PageImage img = Replay(*rec, 15, pieces);
      for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 160; ++x) {
          // Pixels outside both images keep the white of the empty page.
          std::uint32_t expected = 0xFFFFFF;
          if (x >= whole.x && x < whole.x + 37 && y >= whole.y && y < whole.y + 23) {
            expected = ColourAt(dib, x - whole.x, y - whole.y);
          } else if (x >= part.x && x < part.x + part.w && y >= part.y && y < part.y + part.h) {
            // Position within the destination is mapped back by Owner and then shifted by the
            // source origin, so the cut-out part and the scaling are both checked.
            expected = ColourAt(dib, part.sx + Owner(x - part.x, part.sw, part.w),
                                part.sy + Owner(y - part.y, part.sh, part.h));
          }
          // Exact black goes to blue 1 under a copy.
          if (expected == 0) expected = 0x010000;
          // An assertion rather than an expectation: the first wrong pixel of the 12800 ends the
          // test.
          ASSERT_EQ(PixelOfRgbPage(img, x, y), expected) << "bands " << page.bandCount << " at " << x << ", " << y;
        }
      }
    }
  }
}

// An RLE8 encoding of an 8-bit DIB as runs only.
std::vector<std::uint8_t> EncodeRle8(const Dib& d) {
  // Writes count and index pairs in stored order, bottom row first. A count is one byte and 0 is
  // the escape, so runs stop at 255. The row 5 5 5 7 becomes 3 5 1 7, then 0 0 for the end of the
  // line; 0 1 after the last row ends the bitmap.
  std::vector<std::uint8_t> out;
  const int w = d.header()->biWidth;
  for (int stored = 0; stored < d.header()->biHeight; ++stored) {
    const std::uint8_t* row = d.bits.data() + static_cast<std::size_t>(stored) * d.Stride();
    for (int x = 0; x < w;) {
      int n = 1;
      while (x + n < w && n < 255 && row[x + n] == row[x]) ++n;
      out.push_back(static_cast<std::uint8_t>(n));
      out.push_back(row[x]);
      x += n;
    }
    out.push_back(0), out.push_back(0);
  }
  out.push_back(0), out.push_back(1);
  return out;
}

// Several of the images overlap, so the page also depends on the drawing order being kept in each
// band. The height places the clip's last coordinate and the image that runs off the page.
void DrawMixedPage(RBPAGEHANDLE* h, void* dev, int height) {
  const Dib rgb = MakeDib(31, 19, 24, Pattern);
  std::vector<std::uint32_t> grey(256);
  // Index i is the grey of level i, so a wrong index shows as a wrong level.
  for (int i = 0; i < 256; ++i) grey[i] = static_cast<std::uint32_t>(i * 0x010101);
  Dib indexed = MakeDib(29, 21, 8, [](int x, int y) { return static_cast<std::uint32_t>((x / 3 + y / 2) * 9 & 0xFF); }, grey);
  Dib rle = indexed;
  rle.bits = EncodeRle8(indexed);
  // The copy keeps the header and colour table of the plain image. Compression 1 is BI_RLE8; the
  // length of such data cannot be worked out from width and height, so biSizeImage must state it.
  rle.header()->biCompression = 1;
  rle.header()->biSizeImage = static_cast<DWORD>(rle.bits.size());
  const Dib mono = MakeDib(23, 17, 1, [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 3 == 0); },
                           {0x000000, 0xFFFFFF});
  const Dib six = MakeDib(13, 9, 4, [](int x, int y) { return static_cast<std::uint32_t>((x + 2 * y) % 6); },
                          {0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0x00FFFF, 0x202020});
  const QXRECT clip{20, 10, 70, static_cast<std::int16_t>(height - 12)};
  Draw(h, dev, rgb, {3, 2, 71, 45, 0, 0, 31, 19});              // enlarged
  Draw(h, dev, rgb, {80, 30, 13, 9, 1, 2, 29, 16});             // reduced
  Draw(h, dev, rle, {40, 20, 58, 63, 0, 0, 29, 21});            // run-length, enlarged
  Draw(h, dev, rle, {100, 5, 29, 21, 0, 0, 29, 21});            // run-length, 1:1
  Call transparent{60, 40, 46, 34, 0, 0, 23, 17};
  transparent.bkMode = 1;
  Draw(h, dev, mono, transparent);                              // one-bit, transparent
  Call clipped{10, 5, 90, 70, 0, 0, 31, 19};
  clipped.clip = &clip;
  Draw(h, dev, rgb, clipped);                                   // clipped
  // With a height of 80 this covers columns 130 to 179 and rows 70 to 99, so it passes the right
  // and bottom edges of the 160 x 80 page.
  Draw(h, dev, rgb, {130, static_cast<std::int16_t>(height - 10), 50, 30, 0, 0, 31, 19});  // partly off the page
  Draw(h, dev, six, {120, 30, 26, 27, 0, 0, 13, 9});
}

TEST(DibTransfer, PagesAreTheSameHoweverTheBandsAreCut) {
  std::vector<std::uint8_t> palette(1024, 0);
  for (int i = 0; i < 256; ++i) {
    // The palette spreads the index over three channels: its top three bits, the next three and
    // the last two. Index 0xB5 gives 0xA0, 0xA0 and 0x40.
    palette[4 * i] = static_cast<std::uint8_t>(i & 0xE0), palette[4 * i + 1] = static_cast<std::uint8_t>((i << 3) & 0xE0);
    palette[4 * i + 2] = static_cast<std::uint8_t>((i << 6) & 0xC0);
  }
  for (bool landscape : {false, true}) {
    for (std::uint32_t renderer : {0u, 4u, 10u, 15u}) {
      std::vector<PageImage> pages;
      for (PAGESTUFFtag page : Layouts(160)) {
        if (landscape) {
          // The recorded page is 80 rows of 160 caller columns turned.
          page = MakePage(80, page.bandCount, static_cast<std::uint16_t>(page.bandHeight * 2),
                          static_cast<std::uint16_t>(160 - (page.bandCount - 1) * page.bandHeight * 2));
          page.landscape = 1;
          page.pageExtentX = 160;
          page.pageExtentY = 80;
        }
        auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) { DrawMixedPage(h, dev, 80); }, renderer);
        ASSERT_EQ(rec->closeResult, 0);
        for (int pieces : {1, 4}) {
          std::vector<std::int16_t> results;
          pages.push_back(Replay(*rec, renderer, pieces, renderer == 10 ? palette.data() : nullptr, &results));
          // A negative result from any part of the replay is a failure, even if the pixels would
          // agree.
          for (std::int16_t r : results) ASSERT_GE(r, 0);
        }
      }
      // Six images are compared with the first: i / 2 is the layout, and an odd i is the replay
      // with 4 pieces.
      for (std::size_t i = 1; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i] == pages[0]) << "renderer " << renderer << " landscape " << landscape << " layout " << i;
      }
    }
  }
}

TEST(DibTransfer, WideRowsAreCutIntoColumnStrips) {
  const Dib dib = MakeDib(700, 12, 24, Pattern);
  // The width doubles but 12 rows become 30, a ratio of 2.5, and rows 3 to 32 cross the band edge
  // at 20. Column strips must therefore agree with the uncut image in both directions.
  const Call call{0, 3, 1400, 30, 0, 0, 700, 12};
  const PAGESTUFFtag page = MakePage(1400, 2, 20, 20);
  auto whole = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) { EXPECT_EQ(Draw(h, dev, dib, call), 12); }, 15);
  // An object of 1500 bytes holds less than a row of 2100 bytes.
  auto strips =
      RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) { EXPECT_EQ(Draw(h, dev, dib, call, 1500), 12); }, 15);
  ASSERT_EQ(whole->closeResult, 0);
  ASSERT_EQ(strips->closeResult, 0);
  EXPECT_TRUE(Replay(*whole, 15) == Replay(*strips, 15));
}

TEST(DibTransfer, RecordingKeepsTheCallersHeaderAndTakesItsUsedColours) {
  const Dib six = MakeDib(13, 9, 4, [](int x, int) { return static_cast<std::uint32_t>(x % 6); },
                          {0x0000FF, 0x00FF00, 0xFF0000, 0x808080, 0x00FFFF, 0x202020});
  const std::vector<std::uint8_t> before = six.info;
  auto rec = RecordEntries(MakePage(64, 1, 32, 32), [&](RBPAGEHANDLE* h, void* dev) {
    // Drawn twice from the same header, so a change made by the first call would also reach the
    // second.
    EXPECT_EQ(Draw(h, dev, six, {0, 0, 13, 9, 0, 0, 13, 9}), 9);
    EXPECT_EQ(Draw(h, dev, six, {20, 0, 13, 9, 0, 0, 13, 9}), 9);
  });
  EXPECT_EQ(six.info, before);
  SpoolDecoder decoded(rec->host.spool, rec->topIndex);
  ASSERT_TRUE(decoded.ok());
  int pieces = 0;
  for (const auto& [id, o] : decoded.objects()) {
    if (o.kind != kStretchKind) continue;
    ++pieces;
    // The recorded object holds the number of colours at offset 80 and its palette from 86. The
    // count is the 6 entries in use, not the 16 that four bits allow.
    EXPECT_EQ(lumaro::LoadLE16(o.bytes.data() + 80), 6);
    // Palette entries of 3 bytes: the second is green.
    EXPECT_EQ(o.bytes[86 + 3 + 1], 0xFF);
  }
  EXPECT_EQ(pieces, 2);
}

TEST(DibTransfer, RefusedCallsRecordNothing) {
  Dib rgb = MakeDib(8, 8, 24, Pattern);
  Dib two = MakeDib(8, 8, 8, Pattern);
  // Only the header is changed after the image is built: 2 bits per pixel is not an accepted
  // depth.
  two.header()->biBitCount = 2;
  Dib rle = MakeDib(8, 8, 8, Pattern);
  rle.header()->biCompression = 1;
  // Run-length data with no stated size is refused, since its end cannot be known.
  rle.header()->biSizeImage = 0;
  auto rec = RecordEntries(MakePage(64, 1, 32, 32), [&](RBPAGEHANDLE* h, void* dev) {
    // Differs from the call in Draw by the 1 in third place, which alone must make it answer 0;
    // the image itself is valid.
    EXPECT_EQ(RBStretchDIBits(h, dev, 1, 0, 0, 8, 8, 0, 0, 8, 8, rgb.bits.data(), rgb.header(), nullptr, kSrcCopy,
                              nullptr, nullptr, nullptr, 65528, 0, nullptr),
              0);
    EXPECT_EQ(Draw(h, dev, two, {0, 0, 8, 8, 0, 0, 8, 8}), 0);
    EXPECT_EQ(Draw(h, dev, rle, {0, 0, 8, 8, 0, 0, 8, 8}), 0);
    EXPECT_EQ(Draw(h, dev, rgb, {0, 0, 0, 8, 0, 0, 8, 8}), 0);
    EXPECT_EQ(Draw(h, dev, rgb, {100, 0, 8, 8, 0, 0, 8, 8}), 0);  // off the page
  });
  SpoolDecoder decoded(rec->host.spool, rec->topIndex);
  for (const auto& [id, o] : decoded.objects()) EXPECT_NE(o.kind, kStretchKind);
}

// Run-length data that breaks the format's rules: decoded as far as it
// goes, cut at the row and the data, the rest zero (black, index 0).
TEST(DibTransfer, MalformedRunLengthDataIsCutAndZeroFilled) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> data;
    // With a declared size of 6, the last case stops after the second run although four more bytes
    // are present.
    std::uint32_t declared;  // biSizeImage; 0: the data's size
    std::vector<std::uint8_t> rows;  // 4 x 3 indices, top row first
  };
  // Data fills the bottom row first, so the first run shows up in the last four indices. In the
  // first case a run of 6 is cut to the 4 columns and the next row starts normally; in the third,
  // a delta 9 rows down leaves the bitmap, so the run after it is lost.
  const Case cases[] = {
      {"run past the row", {6, 1, 0, 0, 2, 2, 0, 1}, 0, {0, 0, 0, 0, 2, 2, 0, 0, 1, 1, 1, 1}},
      {"literal past the row", {0, 5, 1, 2, 3, 1, 2, 0, 0, 0, 0, 1}, 0, {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 1}},
      {"delta past the last row", {1, 3, 0, 2, 1, 9, 4, 2}, 0, {0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}},
      {"count past the data", {2, 1, 0, 0, 0, 200, 3}, 0, {0, 0, 0, 0, 3, 0, 0, 0, 1, 1, 0, 0}},
      {"no end marker", {4, 2, 0, 0, 4, 3}, 0, {0, 0, 0, 0, 3, 3, 3, 3, 2, 2, 2, 2}},
      {"size smaller than the data", {4, 2, 0, 0, 4, 3, 0, 0, 4, 1}, 6, {0, 0, 0, 0, 3, 3, 3, 3, 2, 2, 2, 2}},
  };
  std::vector<std::uint32_t> table = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
  for (const Case& k : cases) {
    // Only the header and colour table of this image are used; its pixels are replaced by the
    // encoded data.
    Dib d = MakeDib(4, 3, 8, [](int, int) { return 0u; }, table);
    d.bits = k.data;
    d.header()->biCompression = 1;
    d.header()->biSizeImage = k.declared ? k.declared : static_cast<DWORD>(k.data.size());
    auto rec = RecordEntries(MakePage(16, 1, 8, 8), [&](RBPAGEHANDLE* h, void* dev) {
      // Damaged data still counts as drawn: the answer is the full 3 rows, not the number decoded.
      EXPECT_EQ(Draw(h, dev, d, {2, 1, 4, 3, 0, 0, 4, 3}), 3) << k.what;
    }, 15);
    const PageImage img = Replay(*rec, 15);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 4; ++x) {
        // Eight-bit rows reach the blit unscaled: no colour is changed.
        const std::uint32_t expected = table[k.rows[y * 4 + x]];
        EXPECT_EQ(PixelOfRgbPage(img, 2 + x, 1 + y), expected) << k.what << " at " << x << ", " << y;
      }
    }
  }
}

TEST(DibTransfer, BitBltRopsWithoutSourceAndRowsTooWide) {
  auto rec = RecordEntries(MakePage(64, 2, 16, 16), [&](RBPAGEHANDLE* h, void* dev) {
    // Invert a rectangle of the white page: it turns black.
    EXPECT_EQ(RBBitBlt(h, dev, 4, 6, nullptr, 0, 0, 10, 20, 0x00550009, nullptr, nullptr), 1);
    // Nothing visible: recorded as success.
    EXPECT_EQ(RBBitBlt(h, dev, 100, 6, nullptr, 0, 0, 10, 20, 0x00550009, nullptr, nullptr), 1);
  }, 15);
  ASSERT_EQ(rec->closeResult, 0);
  const PageImage img = Replay(*rec, 15);
  EXPECT_EQ(PixelOfRgbPage(img, 4, 6), 0x000000u);
  // The last pixel inside the rectangle; the next two checks lie one column and one row beyond it.
  EXPECT_EQ(PixelOfRgbPage(img, 13, 25), 0x000000u);
  EXPECT_EQ(PixelOfRgbPage(img, 14, 6), 0xFFFFFFu);
  EXPECT_EQ(PixelOfRgbPage(img, 4, 26), 0xFFFFFFu);
}

TEST(DibTransfer, BitBltRefusesThreePlaneRowsLargerThanAnObject) {
  // 21900 pixels of three planes make rows of no object: answered 0, not cut
  // for ever.
  std::vector<std::uint8_t> wide(3 * 21900, 0);
  QXBITMAP source{};
  source.bmWidth = 21900, source.bmHeight = 1, source.bmWidthBytes = 21900;
  source.bmPlanes = 3, source.bmBitsPixel = 8, source.bmBits = wide.data();
  auto rec = RecordEntries(MakePage(22000, 1, 2, 2), [&](RBPAGEHANDLE* h, void* dev) {
    // Three planes of 21900 bytes make a row of 65700 bytes, beyond 65535. The next call takes
    // 21000 columns of the same source, 63000 bytes a row, and is accepted.
    EXPECT_EQ(RBBitBlt(h, dev, 0, 0, &source, 0, 0, 21900, 1, 0x00CC0020, nullptr, nullptr), 0);
    EXPECT_EQ(RBBitBlt(h, dev, 0, 0, &source, 0, 0, 21000, 1, 0x00CC0020, nullptr, nullptr), 1);
  }, 15);
  EXPECT_EQ(rec->closeResult, 0);
}

TEST(DibTransfer, BitBltSourcesAcrossBands) {
  // A mono source and a three-plane source, each cut at a band.
  std::vector<std::uint8_t> mono(2 * 20, 0);
  for (int r = 0; r < 20; ++r) mono[2 * r] = static_cast<std::uint8_t>(0xF0 >> (r % 4));
  QXBITMAP m{};
  m.bmWidth = 16, m.bmHeight = 20, m.bmWidthBytes = 2, m.bmPlanes = 1, m.bmBitsPixel = 1, m.bmBits = mono.data();
  std::vector<std::uint8_t> planes(3 * 4 * 20);
  // Since 7 is odd, the 240 bytes are all different, so a wrong plane, row or column cannot pass
  // unnoticed. It also means that no pixel is exact black.
  for (std::size_t i = 0; i < planes.size(); ++i) planes[i] = static_cast<std::uint8_t>(i * 7);
  QXBITMAP p{};
  p.bmWidth = 4, p.bmHeight = 20, p.bmWidthBytes = 4, p.bmPlanes = 3, p.bmBitsPixel = 8, p.bmBits = planes.data();
  auto rec = RecordEntries(MakePage(64, 3, 8, 8), [&](RBPAGEHANDLE* h, void* dev) {
    DRAWMODE mode{};
    mode.bkMode = 2, mode.TextColor = 0x000000, mode.bkColor = 0xFFFFFF;
    // Source column 1 goes to column 3, so the bits have to be shifted and the eight columns come
    // from two source bytes. Rows 2 to 21 cross both band edges, at 8 and 16.
    EXPECT_EQ(RBBitBlt(h, dev, 3, 2, &m, 1, 0, 8, 20, 0x00CC0020, nullptr, &mode), 1);
    EXPECT_EQ(RBBitBlt(h, dev, 30, 1, &p, 0, 1, 4, 19, 0x00CC0020, nullptr, &mode), 1);
  }, 15);
  ASSERT_EQ(rec->closeResult, 0);
  const PageImage img = Replay(*rec, 15, 2);
  for (int r = 0; r < 20 && r + 2 < 24; ++r) {
    for (int c = 0; c < 8; ++c) {
      // A set bit takes the background colour, a clear one the text colour.
      const bool set = (mono[2 * r + (c + 1) / 8] >> (7 - (c + 1) % 8)) & 1;
      EXPECT_EQ(PixelOfRgbPage(img, 3 + c, 2 + r), set ? 0xFFFFFFu : 0x000000u) << r << ", " << c;
    }
  }
  for (int r = 0; r < 19 && r + 1 < 24; ++r) {
    for (int c = 0; c < 4; ++c) {
      // A source row is three planes of 4 bytes, 12 in all; r + 1 allows for the source origin at
      // row 1.
      const std::uint8_t* row = planes.data() + (r + 1) * 12;
      std::uint32_t expected = row[c] | (row[4 + c] << 8) | (static_cast<std::uint32_t>(row[8 + c]) << 16);
      EXPECT_EQ(PixelOfRgbPage(img, 30 + c, 1 + r), expected) << r << ", " << c;
    }
  }
}

}  // namespace
}  // namespace bandmill::test
