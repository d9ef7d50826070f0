// The colour corrector of the colour copy print: each decoded row of a copy
// page (JFIF YCC, or RGB) is corrected (tone curve, colour tables), scaled
// by the copy's zoom, sharpened, turned into R, G, B and handed to the
// colour copy pipe (copystage), which writes the page's printer data.
//
// Calls: CcInit per page, CcStartPage at the decoder's start of the image,
// CcProcessRow per decoded row, CcEndPage at its end, CcDestroy when the
// page is closed. CcBytesProduced gives what the last call wrote at its
// output address. Statuses: 0, -266 for a null corrector or a zoom below 1,
// -262 when a table cannot be allocated, -1918 when the output does not fit
// the space given (nothing of that row is written).
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "devgate/devgate.h"
#include "devgate/page/scan_color.h"

namespace devgate {

inline constexpr LONG kCcInputYcc = 0;
inline constexpr LONG kCcInputRgb = 2;
// The widest output row and the most output rows of a page.
inline constexpr LONG kCcMaxPixels = 2400;
inline constexpr LONG kCcMaxRows = 3352;
inline constexpr LONG kCcSkipRows = 36;

// Scale flags.
inline constexpr int kCcEnlargeH = 1, kCcReduceH = 2, kCcEnlargeV = 4, kCcReduceV = 8;

struct CcScaler;
struct CcSharpener;

struct ColorCorrector {
  // Settings of the init call.
  LONG pipe1 = 0, pipe2 = 0;
  bool tone = false, copystage = true;
  int sharpen = 0;
  LONG hzoom = 100, vzoom = 100;
  LONG kind = kCcInputYcc;
  // Page geometry.
  LONG inPixels = 0, inRows = 0, outPixels = 0, outRows = 0, leftCrop = 0;
  LONG inRow = 0, lastInRow = -1, lastOutRow = -1, skipRows = 0;
  LONG outRowsReleased = 0;
  int scaleFlags = 0;
  bool neutral = true;  // read once per page
  // Tables.
  std::array<BYTE, 256> toneCurve{};
  std::array<BYTE, 256> tableA{};
  std::shared_ptr<const ScanColor> iniTables;  // the product INI's "Color Tables"
  std::unique_ptr<CcScaler> scaler;
  std::unique_ptr<CcSharpener> sharpener;
  std::vector<BYTE> work;  // the corrected input row
  DWORD produced = 0;
  bool pageDone = false;
  bool pageOpen = false;
  ColorCorrector();
  ~ColorCorrector();
};

VdiError CcInit(ColorCorrector* c, LONG hzoom, LONG vzoom, LONG pipe1, LONG pipe2, LONG sharpen, LONG kind, BOOL tone,
                BOOL copystage);
VdiError CcStartPage(ColorCorrector* c, LONG pen, LONG pixels, LONG rows, BYTE* out, DWORD space);
// 1 when the page is already complete (the row is ignored), 0 when the row
// was taken, -1918 when its output did not fit.
VdiError CcProcessRow(ColorCorrector* c, const BYTE* row, BYTE* out, DWORD space);
VdiError CcEndPage(ColorCorrector* c, BYTE* out, DWORD space);
VdiError CcDestroy(ColorCorrector* c);
DWORD CcBytesProduced(const ColorCorrector* c);

// The scaler (cc_scaler.cpp): one corrected input row in, the scaled rows
// it releases out (each outPixels x 3 bytes).
struct CcScaler {
  LONG inPixels = 0, outPixels = 0, inRows = 0, outRows = 0;
  int flags = 0;
  std::vector<BYTE> hrow;              // the row scaled across
  std::vector<DWORD> hstep;            // enlargement: input pixel of each output pixel
  std::vector<BYTE> hweight;           // enlargement: weight of the next input pixel, 1/256
  std::vector<BYTE> prev;              // vertical enlargement: the previous row
  std::vector<DWORD> acc;              // vertical reduction: the row sums
  LONG rowsIn = 0, nextOut = 0;        // rows taken; the next output row
  LONG accUnits = 0;                   // units of the output row gathered so far
  std::vector<std::vector<BYTE>> ready;  // released rows
  bool Setup();
  void Take(const BYTE* row);
};

// The output stage (cc_output.cpp): sharpening with a one-row delay and the
// conversion to R, G, B.
struct CcSharpener {
  int weight = 0, shift = 0, round = 0;
  bool on = false;
  std::vector<BYTE> up, cur;
  bool haveUp = false, haveCur = false;
  std::vector<BYTE> out;  // the released row, R, G, B
};

}  // namespace devgate
