/*
 * Makes the bilevel pages the fax tests share, runs whole pages through the encoder and decoder,
 * and converts pages to and from raw PBM. The page makers start from a white page and set black
 * pixels, using fixed seeds and formulas so that a failure can be repeated. FaxEncodePage and
 * FaxDecodePage drive the codec call by call and join what the calls produce, which gives the
 * tests plain byte vectors to compare.
 */
#include "devsupport/codecbox/fax/tests/test_pages.h"

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>

#include "devsupport/codecbox/fax/decoder.h"
#include "devsupport/codecbox/fax/encoder.h"
#include "devsupport/codecbox/codec_ops.h"

namespace codecbox::test {
namespace {

BilevelPage Blank(std::string name, int width, int height) {
  BilevelPage p;
  p.name = std::move(name);
  p.width = width;
  p.height = height;
  p.pixels.assign(static_cast<std::size_t>(p.RowBytes()) * height, 0);
  return p;
}

}  // namespace

BilevelPage MakeTextPage(int width, int height, std::uint32_t seed) {
  BilevelPage p = Blank("text", width, height);
  // The standard fixes the output of mt19937, and taking remainders avoids the library's
  // distributions, whose results may differ, so a seed gives the same page everywhere.
  std::mt19937 rng(seed);
  // Lines of "glyphs": small blocks of strokes with gaps between words.
  for (int top = 20; top + 24 < height; top += 36) {
    int x = 40;
    // Set does not check its range. A glyph is at most 15 pixels wide, so this bound keeps it
    // clear of the right margin; a page up to 100 wide or 44 high stays white.
    while (x + 20 < width - 40) {
      const int glyph = 6 + static_cast<int>(rng() % 10);
      // The draw comes first in the condition, so it is made even for the left and bottom strokes,
      // which are black regardless. Reordering the terms would change the page a seed gives.
      for (int y = top; y < top + 24; ++y)
        for (int i = 0; i < glyph; ++i)
          if ((rng() % 5) < 2 || i == 0 || y == top + 23) p.Set(x + i, y);
      x += glyph + 2 + ((rng() % 6) == 0 ? 14 : 0);
    }
  }
  return p;
}

std::vector<BilevelPage> FaxTestPages() {
  std::vector<BilevelPage> pages;
  pages.push_back(Blank("white", 1728, 40));
  {
    BilevelPage p = Blank("black", 1728, 30);
    std::fill(p.pixels.begin(), p.pixels.end(), 0xFF);
    pages.push_back(std::move(p));
  }
  {
    // Runs of 2560 and more in both colours, and a black row start.
    BilevelPage p = Blank("longRuns", 6000, 24);
    for (int y = 0; y < p.height; ++y) {
      // Row 0 is black for 1792 pixels and then white for 4208; row 2 is black for 2586 from pixel
      // 1400. From row 10 on the length can pass the right edge, so it is clipped.
      const int start = (y % 3) * 700;
      const int length = 1792 + 397 * y;
      for (int x = start; x < std::min(p.width, start + length); ++x) p.Set(x, y);
    }
    pages.push_back(std::move(p));
  }
  {
    // Single-pixel runs over most of the row (libtiff's fax reader gives up on
    // a row made of nothing else).
    BilevelPage p = Blank("alternating", 1728, 16);
    // Odd rows are shifted by one pixel, so black lies under white from row to row.
    for (int y = 0; y < p.height; ++y)
      for (int x = 100 + (y & 1); x < p.width - 300; x += 2) p.Set(x, y);
    pages.push_back(std::move(p));
  }
  pages.push_back(MakeTextPage(1728, 220, 7));
  {
    // Ordered-dither grey ramp.
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    BilevelPage p = Blank("halftone", 1728, 64);
    // The grey level runs from 0 at the left to 16 at the right. Level 5 blackens the 5 cells of a
    // 4 by 4 tile with values 0 to 4, and level 16 all of them.
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        if ((x * 17 / p.width) > kBayer[y & 3][x & 3]) p.Set(x, y);
    pages.push_back(std::move(p));
  }
  {
    BilevelPage p = MakeTextPage(1723, 120, 11);
    p.name = "oddWidth";
    // Width 1723 leaves 3 pixels in the last of 216 bytes. The 9-pixel runs below start in the
    // byte before it, so they cross into that partly used byte.
    for (int y = 0; y < p.height; y += 5) p.Set(p.width - 1, y);  // black at the last pixel
    for (int y = 2; y < p.height; y += 7)
      for (int x = p.width - 9; x < p.width; ++x) p.Set(x, y);
    pages.push_back(std::move(p));
  }
  {
    BilevelPage p = MakeTextPage(2432, 80, 13);
    p.name = "a3";
    pages.push_back(std::move(p));
  }
  return pages;
}

std::vector<std::uint8_t> FaxEncodePage(const BilevelPage& page, FaxMode mode, std::uint32_t verticalResolution,
                                        std::uint32_t minRowBits) {
  FaxEncoder enc;
  enc.Configure(page.width, mode, verticalResolution, minRowBits);
  std::vector<std::uint8_t> out;
  std::vector<std::uint8_t> room(enc.OutputRoom());
  std::size_t consumed = 0, produced = 0;
  // The extra round passes a null row, which ends the page and yields its end codes; for a page of
  // height 0 it is the only call.
  for (int y = 0; y <= page.height; ++y) {
    const bool finish = y == page.height;
    enc.EncodeRow(finish ? nullptr : page.row(y), finish ? 0 : page.RowBytes(), room.data(), room.size(), &consumed,
                  &produced);
    out.insert(out.end(), room.begin(), room.begin() + static_cast<std::ptrdiff_t>(produced));
  }
  return out;
}

DecodedPage FaxDecodePage(const std::vector<std::uint8_t>& data, int width, FaxMode mode, std::size_t chunk,
                          std::size_t rowRun) {
  FaxDecoder dec;
  dec.Configure(width, mode);
  DecodedPage page;
  // A run's rows lie one after another, with no slack between them.
  std::vector<std::uint8_t> rows(rowRun * dec.OutputRowBytes() + (rowRun == 1 ? kFaxRowSlack : 0));
  std::size_t offset = 0;
  // The guard stops a decoder that neither finishes nor fails from hanging the test.
  for (int guard = 0; guard < 10000000; ++guard) {
    // Once the data is used up n is 0, and the calls go on with empty input until the decoder
    // reports an end.
    const std::size_t n = std::min(chunk, data.size() - offset);
    // DecodeRow has no count to return, so delivered starts at 1 for it.
    std::size_t consumed = 0, produced = 0, delivered = 1;
    const std::uint32_t flags =
        rowRun == 1 ? dec.DecodeRow(data.data() + offset, n, rows.data(), rows.size(), &consumed, &produced)
                    : dec.DecodeRows(data.data() + offset, n, rows.data(), rows.size(), rowRun, &consumed,
                                     &produced, &delivered);
    page.allFlags |= flags;
    offset += consumed;
    if (flags & kRowComplete) {
      page.pixels.insert(page.pixels.end(), rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(produced));
      page.rows += static_cast<int>(delivered);
    }
    // Finishing needs all bits of kRowFinished, not just some. The test comes after the append, so
    // a row delivered by the last call is kept.
    if ((flags & kRowFinished) == kRowFinished || (flags & kRowFatal)) break;
  }
  return page;
}

std::vector<std::uint8_t> ToPbm(const BilevelPage& page) {
  const std::string head = "P4\n" + std::to_string(page.width) + " " + std::to_string(page.height) + "\n";
  std::vector<std::uint8_t> out(head.begin(), head.end());
  out.insert(out.end(), page.pixels.begin(), page.pixels.end());
  return out;
}

BilevelPage FromPbm(const std::vector<std::uint8_t>& pbm) {
  BilevelPage page;
  std::istringstream s(std::string(pbm.begin(), pbm.end()));
  std::string magic;
  s >> magic;
  auto nextNumber = [&] {
    s >> std::ws;
    while (s.peek() == '#') {
      std::string comment;
      std::getline(s, comment);
      s >> std::ws;
    }
    int v = 0;
    s >> v;
    return v;
  };
  if (magic != "P4") return page;
  page.width = nextNumber();
  page.height = nextNumber();
  // Exactly one whitespace byte separates the header from the pixels. Skipping more would swallow
  // pixel bytes such as 0x20 or 0x0A.
  s.get();
  page.pixels.resize(static_cast<std::size_t>(page.RowBytes()) * page.height);
  s.read(reinterpret_cast<char*>(page.pixels.data()), static_cast<std::streamsize>(page.pixels.size()));
  page.name = "pbm";
  return page;
}

}  // namespace codecbox::test
