// Band-level drawing operations. Every drawing entry reduces its primitive to
// these, addressed to the band that holds it; a recorded page encodes them into
// the band's display list, a direct page performs them at once.
#pragma once

#include <cstdint>

namespace bandmill {

class RBPage;

// Pen style record of the host: a leading value and n dash lengths.
struct QXPENSTYLE {
  std::uint16_t lead = 0;
  std::uint16_t count = 0;
  const std::uint32_t* lengths = nullptr;
};

// A line prepared as runs and slices; the band that holds the rest of a line
// gets the state as it stands at that band's first row.
struct RunSliceLine {
  std::int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  std::int8_t runStepX = 0, runStepY = 0, sliceStepX = 0, sliceStepY = 0;
  std::uint16_t middleRunsLeft = 0;
  std::uint16_t errorTerm = 0;
  std::uint16_t errorAfterLongRun = 0;
  std::uint16_t errorAfterShortRun = 0;
  std::uint16_t firstRunLength = 0;
  std::uint16_t lastRunLength = 0;
  std::uint16_t middleRunLength = 0;
};

// Packs the four step values (each -1, 0 or 1, stored + 1 in two bits).
std::uint8_t PackLineSteps(const RunSliceLine& line);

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
  virtual void LineState(const RunSliceLine&) {}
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
