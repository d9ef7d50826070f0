// The run drawers of the four built-in pixel layouts: each pixel of a run is
// the pen (or, for an opaque gap of a dash, the background) combined with the
// destination by the raster operation, the source taken as 0.
//
// Rows are clipped to the band and columns to the band bitmap's row always:
// only a corrupt list takes a line there, and it must not write outside the
// bitmap.
#include "printing/render/bandmill/blit_cursor.h"
#include "printing/render/bandmill/line_dash.h"
#include "printing/render/bandmill/pixel_layout.h"
#include "printing/render/bandmill/procedure_tables.h"

namespace bandmill {
namespace {

// Bit (4p + 2s + d) of the code with s = 0: the new value of one bit.
inline bool RopBit(std::uint8_t rop, bool pattern, bool destination) {
  return ((rop >> ((pattern ? 4 : 0) + (destination ? 1 : 0))) & 1) != 0;
}

// One-bit layouts: a level becomes a pixel through the threshold matrix;
// without a pen style black and white need no matrix.
struct Threshold {
  const std::uint8_t* matrix;
  std::uint8_t width, height;
  std::uint16_t originX, originY;

  bool On(std::uint8_t level, bool consult, std::int32_t column, std::int32_t row) const {
    if (!consult && (level == 0 || level == 255)) return level != 0;
    const std::uint8_t cell = matrix[((row + originY) % height) * width + (column + originX) % width];
    return level >= cell;
  }
};

template <int Kind>
struct PenPixel;

template <>
struct PenPixel<kMono> {
  Threshold threshold;
  std::uint8_t fg, bg;
  explicit PenPixel(const RenderContext* c)
      : threshold{c->thresholdMatrix[1], c->matrixWidth, c->matrixHeight, c->originX, c->originY},
        fg(c->foregroundLevel),
        bg(c->backgroundLevel) {}
  void Put(const RenderContext* c, std::uint8_t* row, std::int32_t x, std::int32_t y, bool on, bool styled) const {
    std::uint8_t& b = row[x >> 3];
    const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
    const bool p = threshold.On(on ? fg : bg, styled, x, y);
    b = RopBit(c->rop3, p, (b & bit) != 0) ? static_cast<std::uint8_t>(b | bit) : static_cast<std::uint8_t>(b & ~bit);
  }
};

template <>
struct PenPixel<kPlanes> {
  Threshold threshold[3];
  std::uint32_t fg, bg;
  std::uint16_t planeBytes;
  explicit PenPixel(const RenderContext* c)
      : threshold{{c->thresholdMatrix[0], c->matrixWidth, c->matrixHeight, c->originX, c->originY},
                  {c->thresholdMatrix[1], c->matrixWidth, c->matrixHeight, c->originX, c->originY},
                  {c->thresholdMatrix[2], c->matrixWidth, c->matrixHeight, c->originX, c->originY}},
        fg(c->foreground),
        bg(c->background),
        planeBytes(c->band.widthBytes) {}
  void Put(const RenderContext* c, std::uint8_t* row, std::int32_t x, std::int32_t y, bool on, bool styled) const {
    const std::uint32_t colour = on ? fg : bg;
    const std::uint8_t bit = static_cast<std::uint8_t>(0x80 >> (x & 7));
    for (int k = 0; k < 3; ++k) {
      std::uint8_t& b = row[k * planeBytes + (x >> 3)];
      const bool p = threshold[k].On(static_cast<std::uint8_t>(colour >> (8 * k)), styled, x, y);
      b = RopBit(c->rop3, p, (b & bit) != 0) ? static_cast<std::uint8_t>(b | bit) : static_cast<std::uint8_t>(b & ~bit);
    }
  }
};

// Byte layouts: with the source 0 and the pattern fixed for a line, each bit
// of the result is a function of the destination bit alone, so the operation
// is (destination AND keep) XOR set.
struct ByteOp {
  std::uint8_t keep = 0, set = 0;
  ByteOp() = default;
  ByteOp(std::uint8_t rop, std::uint8_t pattern) {
    auto all = [&](int bit) { return ((rop >> bit) & 1) ? std::uint8_t{0xFF} : std::uint8_t{0}; };
    const std::uint8_t whenClear = static_cast<std::uint8_t>((~pattern & all(0)) | (pattern & all(4)));
    const std::uint8_t whenSet = static_cast<std::uint8_t>((~pattern & all(1)) | (pattern & all(5)));
    keep = static_cast<std::uint8_t>(whenClear ^ whenSet);
    set = whenClear;
  }
  std::uint8_t operator()(std::uint8_t d) const { return static_cast<std::uint8_t>((d & keep) ^ set); }
};

template <>
struct PenPixel<kIndexed> {
  ByteOp fg, bg;
  explicit PenPixel(const RenderContext* c) : fg(c->rop3, c->foregroundLevel), bg(c->rop3, c->backgroundLevel) {}
  void Put(const RenderContext*, std::uint8_t* row, std::int32_t x, std::int32_t, bool on, bool) const {
    row[x] = (on ? fg : bg)(row[x]);
  }
};

template <>
struct PenPixel<kRGB> {
  ByteOp fg[3], bg[3];
  std::uint16_t planeBytes;
  explicit PenPixel(const RenderContext* c) : planeBytes(c->band.widthBytes) {
    for (int k = 0; k < 3; ++k) {
      fg[k] = ByteOp(c->rop3, static_cast<std::uint8_t>(c->foreground >> (8 * k)));
      bg[k] = ByteOp(c->rop3, static_cast<std::uint8_t>(c->background >> (8 * k)));
    }
  }
  void Put(const RenderContext*, std::uint8_t* row, std::int32_t x, std::int32_t, bool on, bool) const {
    const ByteOp* op = on ? fg : bg;
    for (int k = 0; k < 3; ++k) {
      std::uint8_t& b = row[k * planeBytes + x];
      b = op[k](b);
    }
  }
};

template <int Kind>
void DrawRun(RenderContext* c, BlitCursor* cursor, DashState* dash, std::uint32_t count) {
  using L = Layout<Kind>;
  const PenPixel<Kind> pen(c);
  const std::int32_t columns = L::kOneBit ? c->band.widthBytes * 8 : c->band.widthBytes;
  const bool opaqueGaps = c->backgroundMode == 2;
  const int stepX = c->line->runStepX, stepY = c->line->runStepY;
  for (std::uint32_t i = 0; i < count; ++i) {
    bool on = true;
    if (dash != nullptr) on = StepDash(dash);
    const std::int32_t x = cursor->x;
    if ((on || opaqueGaps) && cursor->InRows() && x >= 0 && x < columns) {
      pen.Put(c, cursor->row, x, cursor->y, on, dash != nullptr);
    }
    cursor->x = static_cast<std::int16_t>(x + stepX);
    if (stepY != 0) cursor->MoveRows(stepY);
  }
}

}  // namespace

const RunProc kDrawRunProcs[4] = {&DrawRun<kMono>, &DrawRun<kPlanes>, &DrawRun<kIndexed>, &DrawRun<kRGB>};

}  // namespace bandmill
