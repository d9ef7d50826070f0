// Band-level drawing operations. Every drawing entry reduces its primitive to
// these, addressed to the band that holds it; a recorded page encodes them into
// the band's display list, a direct page performs them at once.
#pragma once

#include <cstdint>

#include "printing/render/bandmill/bandmill.h"
#include "printing/render/bandmill/run_slice.h"

namespace bandmill {

class RBPage;

class RBBandOutput {
 public:
  RBBandOutput(RBPage* page, std::uint16_t firstRow, std::uint16_t lastRow)
      : firstRow_(firstRow), lastRow_(lastRow), page_(page) {}
  virtual ~RBBandOutput() = default;

  // Slot order of the operations table; every one does nothing in the base.
  virtual void destroy(std::uint32_t deleteFlag) {
    if (deleteFlag & 1) delete this;
  }
  virtual void SetRopBrush(std::uint8_t, std::uintptr_t) {}
  virtual void SetColors(std::uint8_t, std::uint32_t, std::uint32_t) {}
  virtual void SetPenStyle(std::uint8_t, const QXPENSTYLE*) {}
  virtual void SetY(std::uint16_t) {}
  virtual void SetX(std::uint16_t) {}
  virtual void SetX2(std::uint16_t) {}
  virtual void Span(std::uint16_t, std::uint16_t, std::uint16_t) {}
  virtual void FillRect(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t) {}
  virtual void Line(std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t) {}
  virtual void Blt(std::uint16_t, std::uint16_t, std::uintptr_t) {}
  virtual void StretchBlt(std::uint16_t, std::uint16_t, std::uintptr_t) {}
  virtual void LineState(const RunSliceState&) {}
  virtual void SetStyleOffset(std::uint16_t) {}
  virtual void ResetRun() {}

  std::uint16_t firstRow() const { return firstRow_; }
  std::uint16_t lastRow() const { return lastRow_; }

 protected:
  std::uint16_t firstRow_;
  std::uint16_t lastRow_;
  RBPage* page_;
};

}  // namespace bandmill
