// A render context over a band buffer, for driving the procedures directly.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "printing/render/bandmill/render_context.h"
#include "printing/render/bandmill/tests/test_host.h"

namespace bandmill::test {

// Opens a real renderer through OpenRenderer, then points its context at a buffer owned here, so
// tests can call the context's procedures without recording a page.
class ContextFixture {
 public:
  ContextFixture(std::uint32_t renderer, std::uint16_t width, std::uint16_t rows, std::uint8_t patternScale = 1,
                 const void* palette = nullptr, PAGESTUFFtag page = MakePage(64, 1, 8, 8)) {
    page.patternScaleX = page.patternScaleY = patternScale;
    replay_.callbacks = host_.callbacks();
    replay_.hostContext = host_.context();
    EXPECT_EQ(OpenRenderer(&replay_, &replay_.renderContext, renderer, palette, host_.context(), &replay_.callbacks,
                           page),
              0);
    c = replay_.renderContext;
    const bool oneBit = c->kind == kMono || c->kind == kPlanes;
    const std::uint8_t planes = (c->kind == kPlanes || c->kind == kRGB) ? 3 : 1;
    // One-bit rows are padded to 16 bits and byte rows to an even length: 17 pixels take 4 bytes
    // at one bit and 18 at eight.
    const std::uint16_t widthBytes = static_cast<std::uint16_t>(oneBit ? (width + 15) / 16 * 2 : (width + 1) / 2 * 2);
    bits.assign(static_cast<std::size_t>(widthBytes) * planes * rows, 0);
    // The band points into bits, so bits must not be resized while the context is in use.
    c->band = BandTarget{bits.data(), width, rows, widthBytes, planes, static_cast<std::uint8_t>(oneBit ? 1 : 8)};
    c->hasBand = true;
    c->bandRect[0] = 0, c->bandRect[1] = 0, c->bandRect[2] = width, c->bandRect[3] = rows;
  }
  ~ContextFixture() {
    // The renderer must close before the count, since its blocks come from the host.
    CloseRenderer(c);
    EXPECT_EQ(host_.liveBlocks(), 0);
  }

  std::uint8_t* Row(int r, int plane = 0) {
    // The planes of one row are adjacent, so moving down a row skips planes * widthBytes bytes.
    return bits.data() + static_cast<std::size_t>(r) * c->band.planes * c->band.widthBytes + plane * c->band.widthBytes;
  }
  // Selects a 28-byte brush image as the replay does.
  void SelectBrush(std::uint32_t id, std::uint16_t style, std::uint32_t colour, std::uint16_t hatch = 0) {
    // The context keeps a pointer to this image. When brushes_ grows, the inner vectors are moved
    // and their storage stays where it is, so earlier images remain valid.
    std::uint8_t* b = brushes_.emplace_back(std::vector<std::uint8_t>(28, 0)).data();
    b[0] = static_cast<std::uint8_t>(id), b[1] = static_cast<std::uint8_t>(id >> 8);
    b[4] = 2, b[8] = 28;
    b[12] = static_cast<std::uint8_t>(style);
    for (int i = 0; i < 4; ++i) b[14 + i] = static_cast<std::uint8_t>(colour >> (8 * i));
    b[18] = static_cast<std::uint8_t>(hatch);
    c->brushId = id;
    c->brush = b;
    c->selectBrush(c);
  }

  TestHost& host() { return host_; }
  ReplayPage& replay() { return replay_; }

  RenderContext* c = nullptr;
  std::vector<std::uint8_t> bits;

 private:
  TestHost host_;
  ReplayPage replay_{};
  std::vector<std::vector<std::uint8_t>> brushes_;
};

}  // namespace bandmill::test
