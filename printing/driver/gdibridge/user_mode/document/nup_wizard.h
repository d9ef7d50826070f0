// The placement of pagelets on an N-up sheet: 1, 2 (one column of two rows)
// or 4 (two by two), in the order the options give, converted for a
// landscape sheet.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"

namespace gdibridge {

struct N_UP_OPTIONS {
  BOOL leftToRight;  // columns are numbered from the left
  BOOL topToBottom;  // rows are numbered from the top
  BOOL acrossFirst;  // consecutive pages fill a row before the next row starts
  BOOL drawBorders;  // every pagelet gets a one-pixel frame
};

class NUpWizard {
 public:
  BOOL QueryIsNLegal() const { return pageletCount == 1 || pageletCount == 2 || pageletCount == 4; }
  BOOL QueryReverseOrientation() const { return pageletCount == 2; }
  void QueryDimensions(std::uint16_t* columns, std::uint16_t* rows) const;
  std::uint16_t QueryWhatPageletIsAtXY(std::uint16_t column, std::uint16_t row) const;
  void ConvertOptionsForLandscape(N_UP_OPTIONS* options) const;
  void Reset() {
    pageletCount = 1;
    nUpOptions = {1, 1, 1, 1};
    landscape = 0;
  }

  std::uint16_t pageletCount = 1;
  N_UP_OPTIONS nUpOptions{1, 1, 1, 1};
  BOOL landscape = 0;
};

}  // namespace gdibridge
