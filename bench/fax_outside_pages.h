// Fax pages written by outside tools, made once when first asked for:
// ImageMagick draws a page of body text (or a white page) as PBM, and
// libtiff's tiffcp, ImageMagick's own TIFF writer or netpbm's pbmtog3 code
// it. Each page carries its coded data as our decoder takes it (one strip of
// a whole page), the TIFF file that tool wrote, and the pixels the PBM holds,
// against which both decodings are checked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "devsupport/codecbox/fax/mode.h"

namespace fax_bench {

struct OutsidePage {
  std::string name;  // page kind, width and the tool that coded it
  codecbox::FaxMode mode = codecbox::FaxMode::kMH;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coded;   // the page's coded data
  std::vector<std::uint8_t> tiff;    // the tool's TIFF file; empty for a raw stream
  std::vector<std::uint8_t> pixels;  // rows of (width + 7) / 8 bytes, 1 = black
};

// How many pages the set holds, known without making them.
int OutsidePageCount();

// Every page of the set; empty when a tool failed (the reason on stderr).
const std::vector<OutsidePage>& OutsidePages();

}  // namespace fax_bench
