// Records a page through the library and replays it band by band, so that
// tests can compare whole rendered pages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "printing/render/bandmill/band_output.h"
#include "printing/render/bandmill/page_objects.h"
#include "printing/render/bandmill/rb_page.h"
#include "printing/render/bandmill/render_context.h"
#include "printing/render/bandmill/tests/test_host.h"

namespace bandmill::test {

// Drawing in page coordinates: each primitive goes to every band it touches.
class PageDrawer {
 public:
  explicit PageDrawer(RBPage* page) : page_(page) {}
  RBPage* page() { return page_; }
  void Colours(std::uint8_t mode, std::uint32_t fg, std::uint32_t bg);
  void Rect(std::uint16_t top, std::uint16_t left, std::uint16_t bottom, std::uint16_t right, std::uint8_t rop,
            std::uint32_t brush);
  void Span(std::uint16_t y, std::uint16_t x1, std::uint16_t x2, std::uint8_t rop, std::uint32_t brush);

 private:
  RBPage* page_;
  std::uint8_t mode_ = 1;
  std::uint32_t fg_ = 0, bg_ = 0xFFFFFF;
};

struct RecordedPage {
  TestHost host;
  PAGESTUFFtag page{};
  std::int16_t closeResult = 0;
  std::uint32_t topIndex = 0;
};

// Records `draw` on a page of the given geometry; objects made in `draw` live
// until the page is closed.
std::unique_ptr<RecordedPage> Record(const PAGESTUFFtag& page, const std::function<void(PageDrawer&)>& draw,
                                     std::uint32_t renderer = 0, std::uint32_t budget = 500000);

// Records through the drawing entries: `draw` gets the page handle and the
// printer device to pass them.
std::unique_ptr<RecordedPage> RecordEntries(const PAGESTUFFtag& page,
                                            const std::function<void(RBPAGEHANDLE*, void* device)>& draw,
                                            std::uint32_t renderer = 0, std::uint32_t budget = 500000);

struct PageImage {
  std::uint16_t widthBytes = 0;
  std::uint8_t planes = 1;
  std::vector<std::uint8_t> bits;  // every row's planes in turn
  bool operator==(const PageImage&) const = default;
};

std::uint8_t KindOf(std::uint32_t renderer);

// Replays every band (split in `pieces` partial renders each) into a bitmap
// filled with `fill`; results of every RLRenderRPL call are appended to
// `results` when given.
PageImage Replay(RecordedPage& recorded, std::uint32_t renderer, int pieces = 1, const void* palette = nullptr,
                 std::vector<std::int16_t>* results = nullptr, std::uint8_t fill = 0xFF);

// A brush of the given style recorded on the page: hatch index or colour.
RBPhysicalBrush MakeBrush(std::uint16_t style, std::uint32_t colour, std::uint16_t hatch);

}  // namespace bandmill::test

namespace bandmill::test {
// Writes a rendered page as PBM (kind 0: a set bit is white, so inverted) or
// PPM (kinds 1 and 3); kind 2 as PGM of its indices.
bool WritePnm(const std::string& path, const PageImage& image, std::uint8_t kind, std::uint16_t width,
              std::uint16_t height);
// Runs a command of the outside judging programs and returns what it wrote.
std::string RunShell(const std::string& command);
}  // namespace bandmill::test
