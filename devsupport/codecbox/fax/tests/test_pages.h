// Bilevel test pages that reach each path of the fax coder, and helpers that
// run a whole page through the codec-level encoder and decoder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devsupport/codecbox/fax/mode.h"

namespace codecbox::test {

struct BilevelPage {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // height rows of (width + 7) / 8 bytes, 1 = black

  int RowBytes() const { return FaxRowBytes(width); }
  const std::uint8_t* row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * RowBytes(); }
  std::uint8_t* row(int y) { return pixels.data() + static_cast<std::size_t>(y) * RowBytes(); }
  void Set(int x, int y) { row(y)[x >> 3] |= static_cast<std::uint8_t>(0x80 >> (x & 7)); }
};

// all white, all black, runs of 2560 and more, alternating pixels, text-like,
// halftone-like, a width that is not a multiple of 8, and a text page as wide
// as A3, whose white rows take an extended make-up code.
std::vector<BilevelPage> FaxTestPages();

BilevelPage MakeTextPage(int width, int height, std::uint32_t seed);

struct DecodedPage {
  std::vector<std::uint8_t> pixels;
  int rows = 0;
  std::uint32_t allFlags = 0;  // every flag any call returned
};

std::vector<std::uint8_t> FaxEncodePage(const BilevelPage& page, FaxMode mode, std::uint32_t verticalResolution,
                                        std::uint32_t minRowBits = 0);
// Feeds the data in pieces of `chunk` bytes, as records would bring it, with
// room for `rowRun` rows a call (more than 1: runs of rows).
DecodedPage FaxDecodePage(const std::vector<std::uint8_t>& data, int width, FaxMode mode, std::size_t chunk = 4096,
                          std::size_t rowRun = 1);

// Netpbm raw PBM, as the outside tools read and write it.
std::vector<std::uint8_t> ToPbm(const BilevelPage& page);
BilevelPage FromPbm(const std::vector<std::uint8_t>& pbm);

}  // namespace codecbox::test
