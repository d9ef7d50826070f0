// The colour corrector's output stage: sharpening against the rows above
// and below with a one-row delay, the conversion of YCC rows to R, G, B
// with neutral correction, and writing each released row (through the
// colour copy pipe, or copied) within the space left.
#include <algorithm>
#include <cstring>

#include "devgate/page/cc_corrector.h"
#include "devgate/page/cc_output.h"
#include "devgate/updn/updn_types.h"
#include "platform/copystage/copystage.h"

namespace devgate {
namespace {

BYTE Clamp(int v) { return static_cast<BYTE>(std::clamp(v, 0, 255)); }

// Sharpens `cur` against `up` and `down` into `out`; the first and last
// pixel stay as they are. YCC rows sharpen Y only.
void Sharpen(const CcSharpener& s, bool ycc, const std::vector<BYTE>& up, const std::vector<BYTE>& cur,
             const std::vector<BYTE>& down, std::vector<BYTE>& out) {
  out = cur;
  const std::size_t pixels = cur.size() / 3;
  const int centre = s.weight + 4;
  for (std::size_t i = 1; i + 1 < pixels; ++i) {
    for (int k = 0; k < (ycc ? 1 : 3); ++k) {
      std::size_t at = 3 * i + k;
      int v = centre * cur[at] - cur[at - 3] - cur[at + 3] - up[at] - down[at] + s.round;
      out[at] = Clamp(v >> s.shift);
    }
  }
}

VdiError Write(ColorCorrector& c, std::vector<BYTE>& row, BYTE* out, DWORD space, DWORD& at) {
  if (c.outRowsReleased > c.lastOutRow) return 0;  // past the most rows a page prints
  if (c.kind == kCcInputYcc) {
    for (std::size_t i = 0; i + 2 < row.size(); i += 3) {
      BYTE rgb[3];
      YccToRgbNeutral(row[i], row[i + 1], row[i + 2], c.neutral, rgb);
      std::memcpy(&row[i], rgb, 3);
    }
  }
  const DWORD left = space > at ? space - at : 0;
  if (c.copystage) {
    LONG n = iFeedColorCopyPipe(row.data(), out ? out + at : nullptr, static_cast<LONG>(left));
    if (n < 0) return kUpDnBufferTooSmall;
    at += static_cast<DWORD>(n);
  } else {
    // Bounded: a vertical enlargement releases several rows per input row.
    if (!out || row.size() > left) return kUpDnBufferTooSmall;
    std::memcpy(out + at, row.data(), row.size());
    at += static_cast<DWORD>(row.size());
  }
  ++c.outRowsReleased;
  return 0;
}

}  // namespace

void CcSetupSharpener(CcSharpener& s, int level, LONG out_rows) {
  static constexpr int kWeights[] = {0, 1, 2, 4, 8};
  static constexpr int kShifts[] = {0, 0, 1, 2, 3};
  s = CcSharpener{};
  s.on = level > 0 && out_rows > 2;
  s.weight = kWeights[std::clamp(level, 0, 4)];
  s.shift = kShifts[std::clamp(level, 0, 4)];
  s.round = s.weight / 2;
}

VdiError CcRelease(ColorCorrector& c, std::vector<BYTE>& row, BYTE* out, DWORD space, DWORD& at) {
  CcSharpener& s = *c.sharpener;
  if (!s.on) return Write(c, row, out, space, at);
  if (!s.haveUp) {
    // The first row goes out as it is.
    s.up = row;
    s.haveUp = true;
    return Write(c, row, out, space, at);
  }
  if (!s.haveCur) {
    s.cur = std::move(row);
    s.haveCur = true;
    return 0;
  }
  Sharpen(s, c.kind == kCcInputYcc, s.up, s.cur, row, s.out);
  s.up = std::move(s.cur);
  s.cur = std::move(row);
  return Write(c, s.out, out, space, at);
}

VdiError CcFlush(ColorCorrector& c, BYTE* out, DWORD space, DWORD& at) {
  CcSharpener& s = *c.sharpener;
  if (!s.on || !s.haveCur) return 0;
  // The last row has no row below: it goes out as it is.
  s.haveCur = false;
  return Write(c, s.cur, out, space, at);
}

}  // namespace devgate
