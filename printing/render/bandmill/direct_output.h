// Band operations performed at once on a memory bitmap through a render
// context, for a direct page.
#pragma once

#include "printing/render/bandmill/band_output.h"
#include "printing/render/bandmill/render_context.h"

namespace bandmill {

class RBDirectOutput : public RBBandOutput {
 public:
  explicit RBDirectOutput(RBPage* page);
  ~RBDirectOutput() override;

  // brush: the page's RBPhysicalBrush, its id prepared by the page's BrushId.
  void SetRopBrush(std::uint8_t rop, std::uintptr_t brush) override;
  void SetColors(std::uint8_t mode, std::uint32_t fg, std::uint32_t bg) override;
  void SetPenStyle(std::uint8_t style, const QXPENSTYLE*) override;
  void SetY(std::uint16_t v) override;
  void SetX(std::uint16_t v) override;
  void SetX2(std::uint16_t v) override;
  void Span(std::uint16_t y, std::uint16_t x1, std::uint16_t x2) override;
  void FillRect(std::uint16_t top, std::uint16_t left, std::uint16_t bottom, std::uint16_t right) override;
  void Line(std::uint16_t x1, std::uint16_t y1, std::uint16_t x2, std::uint16_t y2) override;
  // bitmap and image: the RBBitmapObject and RBStretchObject to draw.
  void Blt(std::uint16_t x, std::uint16_t y, std::uintptr_t bitmap) override;
  void StretchBlt(std::uint16_t x, std::uint16_t y, std::uintptr_t image) override;
  void LineState(const RunSliceState& line) override;
  void SetStyleOffset(std::uint16_t v) override;

  // Rebinds the output to another bitmap of the same kind.
  void SetTarget(const BandTarget& target);
  RenderContext* context() { return context_; }

 private:
  RenderContext* context_ = nullptr;
};

}  // namespace bandmill
