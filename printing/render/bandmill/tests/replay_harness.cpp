/*
 * Records a page into a test host's spool, replays it into one page image, and writes that image
 * out for outside tools to judge. Record and RecordEntries open a page, let the caller draw, and
 * close it, keeping the host and the position of the top index. Replay needs both: it opens the
 * spooled page, renders each band in one or more pieces and joins them into a PageImage. WritePnm
 * and RunShell then serve tests that compare such an image with another program's output.
 */
#include "printing/render/bandmill/tests/replay_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "platform/base/byte_order.h"
#include "printing/printcore/qxbitmap.h"

namespace bandmill::test {

// Only remembers the values; Rect and Span send them to each band they draw on.
void PageDrawer::Colours(std::uint8_t mode, std::uint32_t fg, std::uint32_t bg) {
  mode_ = mode, fg_ = fg, bg_ = bg;
}

// Cuts the rectangle at the band edges, since each band records only its own rows. With bands of
// 25 rows, rows 20 to 66 become 20 to 25, 25 to 50 and 50 to 66. Bottom and right are exclusive.
void PageDrawer::Rect(std::uint16_t top, std::uint16_t left, std::uint16_t bottom, std::uint16_t right,
                      std::uint8_t rop, std::uint32_t brush) {
  const PAGESTUFFtag& d = page_->descriptor();
  for (std::uint16_t b = 0; b < d.bandCount; ++b) {
    RBBandOutput* out = page_->band(b);
    if (out == nullptr) return;
    const std::uint16_t t = std::max(top, out->firstRow());
    // lastRow is inclusive and bottom is not, hence the + 1.
    const std::uint16_t u = std::min<std::uint16_t>(bottom, out->lastRow() + 1);
    if (t >= u) continue;
    // Colours and rop are state in the stream, so they must come before the fill that uses them.
    // Each band keeps its own state; repeating an unchanged value adds no record.
    out->SetColors(mode_, fg_, bg_);
    out->SetRopBrush(rop, brush);
    out->FillRect(t, left, u, right);
  }
}

// A span lies on a single row, so just the band holding y records it; the others are passed over.
void PageDrawer::Span(std::uint16_t y, std::uint16_t x1, std::uint16_t x2, std::uint8_t rop, std::uint32_t brush) {
  const PAGESTUFFtag& d = page_->descriptor();
  for (std::uint16_t b = 0; b < d.bandCount; ++b) {
    RBBandOutput* out = page_->band(b);
    if (out == nullptr) return;
    if (y < out->firstRow() || y > out->lastRow()) continue;
    out->SetColors(mode_, fg_, bg_);
    out->SetRopBrush(rop, brush);
    out->Span(y, x1, x2);
  }
}

std::unique_ptr<RecordedPage> Record(const PAGESTUFFtag& page, const std::function<void(PageDrawer&)>& draw,
                                     std::uint32_t renderer, std::uint32_t budget) {
  auto r = std::make_unique<RecordedPage>();
  r->page = page;
  RBPAGEHANDLE handle{};
  // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
  EXPECT_EQ(RBOpenPage(&handle, &page, renderer, 0, &r->host.callbacks(), r->host.context(), budget), 0);
  PageDrawer drawer(handle.page);
  draw(drawer);
  r->closeResult = RBClosePage(&handle, r->host.context());
  // The top index is the last block written at close, so the last write position is where replay
  // has to start. An empty spool has none and gives 0.
  r->topIndex = r->host.spool.empty() ? 0 : r->host.lastWritePosition;
  return r;
}

// Like Record, but hands the caller the page handle and a device, for tests that go through entry
// points such as RBOutput instead of drawing on the bands.
std::unique_ptr<RecordedPage> RecordEntries(const PAGESTUFFtag& page,
                                            const std::function<void(RBPAGEHANDLE*, void* device)>& draw,
                                            std::uint32_t renderer, std::uint32_t budget) {
  auto r = std::make_unique<RecordedPage>();
  r->page = page;
  RBPAGEHANDLE handle{};
  EXPECT_EQ(RBOpenPage(&handle, &page, renderer, 0, &r->host.callbacks(), r->host.context(), budget), 0);
  draw(&handle, r->host.context());
  r->closeResult = RBClosePage(&handle, r->host.context());
  r->topIndex = r->host.spool.empty() ? 0 : r->host.lastWritePosition;
  return r;
}

std::uint8_t KindOf(std::uint32_t renderer) {
  switch (renderer) {
    case 4: return kPlanes;
    case 10: return kIndexed;
    case 15: return kRGB;
    default: return kMono;
  }
}

// Renders every band in up to `pieces` parts, which must be at least 1, and copies each part to
// its place in the page. Render results are passed on through `results` and not judged here.
PageImage Replay(RecordedPage& recorded, std::uint32_t renderer, int pieces, const void* palette,
                 std::vector<std::int16_t>* results, std::uint8_t fill) {
  const PAGESTUFFtag& d = recorded.page;
  const std::uint8_t kind = KindOf(renderer);
  const bool oneBit = kind == kMono || kind == kPlanes;
  PageImage image;
  image.planes = (kind == kPlanes || kind == kRGB) ? 3 : 1;
  // A landscape page is recorded turned: its rows run along the caller's x.
  const std::uint16_t width = d.landscape ? d.pageExtentY : static_cast<std::uint16_t>(d.pageExtentX);
  const std::uint16_t height = d.landscape ? static_cast<std::uint16_t>(d.pageExtentX) : d.pageExtentY;
  // Rows are padded to an even number of bytes: 100 pixels take 14 bytes at one bit a pixel, and
  // 101 take 102 at a byte a pixel.
  image.widthBytes = static_cast<std::uint16_t>(oneBit ? (width + 15) / 16 * 2 : (width + 1) / 2 * 2);
  // The planes of a row follow one another, so a full row is all its planes, and the next row
  // starts after them.
  const std::size_t rowBytes = static_cast<std::size_t>(image.planes) * image.widthBytes;
  image.bits.assign(rowBytes * height, fill);
  ReplayPage rp{};
  const std::uint32_t file = recorded.host.SpoolFile();
  EXPECT_EQ(RLOpenPage(&rp, &d, renderer, palette, &recorded.host.callbacks(), recorded.host.context(), file,
                       recorded.topIndex),
            0);
  for (std::uint16_t b = 1; b <= d.bandCount; ++b) {
    const std::uint16_t rows = b == d.bandCount ? d.lastBandHeight : d.bandHeight;
    const std::uint16_t firstPageRow = static_cast<std::uint16_t>((b - 1) * d.bandHeight);
    // Rounded up so that no rows are left over: 25 rows in 4 pieces give 7, 7, 7 and 4.
    const int step = std::max(1, (rows + pieces - 1) / pieces);
    for (int from = 0; from < rows; from += step) {
      const int to = std::min<int>(rows, from + step);
      // Each piece starts on a new bitmap holding only `fill`, so rops that read the destination
      // see that value and not an earlier piece.
      std::vector<std::uint8_t> bits(rowBytes * (to - from), fill);
      QXBITMAP bm{};
      bm.bmWidth = width;
      bm.bmHeight = static_cast<std::uint16_t>(to - from);
      bm.bmWidthBytes = image.widthBytes;
      bm.bmPlanes = image.planes;
      bm.bmBitsPixel = oneBit ? 1 : 8;
      bm.bmBits = bits.data();
      // Bands count from 1 here, and the rows are relative to the band with the last one included.
      const std::int16_t r = RLRenderRPL(&rp, b, &bm, static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(to - 1));
      if (results) results->push_back(r);
      std::copy(bits.begin(), bits.end(), image.bits.begin() + (firstPageRow + from) * rowBytes);
    }
  }
  EXPECT_EQ(RLClosePage(&rp), 0);
  // Closing must give back every block taken from the host, in recording as well as in replay.
  EXPECT_EQ(recorded.host.liveBlocks(), 0);
  return image;
}

// Lays out the eight logical bytes in little-endian order: style at 0, colour at 2, hatch at 6.
RBPhysicalBrush MakeBrush(std::uint16_t style, std::uint32_t colour, std::uint16_t hatch) {
  RBPhysicalBrush b;
  lumaro::StoreLE16(b.logical(), style);
  lumaro::StoreLE32(b.logical() + 2, colour);
  lumaro::StoreLE16(b.logical() + 6, hatch);
  return b;
}

}  // namespace bandmill::test

namespace bandmill::test {

// Writes one bit a pixel as P4, palette indices as P5 grey values without looking up colours, and
// the three-plane kinds as P6. Returns false if the file can't be opened or closed properly.
bool WritePnm(const std::string& path, const PageImage& image, std::uint8_t kind, std::uint16_t width,
              std::uint16_t height) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(image.planes) * image.widthBytes;
  const char* magic = kind == kMono ? "P4" : kind == kIndexed ? "P5" : "P6";
  std::fprintf(f, "%s\n%u %u\n%s", magic, width, height, kind == kMono ? "" : "255\n");
  for (std::uint16_t y = 0; y < height; ++y) {
    const std::uint8_t* row = image.bits.data() + y * rowBytes;
    if (kind == kMono) {
      // A set bit is white in the page but black in P4, so the bits are turned over. Only the
      // bytes the width needs are written, without the row padding: 13 of 14 for 100 pixels.
      for (int i = 0; i < (width + 7) / 8; ++i) std::fputc(static_cast<std::uint8_t>(~row[i]), f);
    } else if (kind == kIndexed) {
      std::fwrite(row, 1, width, f);
    } else {
      for (std::uint16_t x = 0; x < width; ++x) {
        for (int k = 0; k < 3; ++k) {
          const std::uint8_t* plane = row + k * image.widthBytes;
          // One-bit planes hold the leftmost pixel in the high bit: x = 10 is mask 0x20 of byte 1.
          const std::uint8_t v = kind == kRGB ? plane[x] : ((plane[x / 8] & (0x80 >> (x % 8))) ? 255 : 0);
          std::fputc(v, f);
        }
      }
    }
  }
  // Buffered data may reach the disk only now, so a failed close means a failed write.
  return std::fclose(f) == 0;
}

// Returns what the command prints, stderr included, or "?" if it could not be started. The exit
// status is dropped, so callers judge by the text.
std::string RunShell(const std::string& command) {
  std::string out;
  FILE* p = popen((command + " 2>&1").c_str(), "r");
  if (p == nullptr) return "?";
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
  // Waits for the command to end, so files it makes are there for the next one.
  pclose(p);
  return out;
}

}  // namespace bandmill::test
