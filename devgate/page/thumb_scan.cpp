// Scan thumbnails: the factor, the accumulators and the rows they make.
#include "devgate/page/thumb_scan.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "devgate/page/thumb_bitmap.h"
#include "devgate/updn/updn_types.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr DWORD kScanThumbDpi = 75;
constexpr DWORD kPageInches = 15;

constexpr std::array<BYTE, 256> MakeZeroBits() {
  std::array<BYTE, 256> t{};
  for (int i = 0; i < 256; ++i) {
    int n = 0;
    for (int b = 0; b < 8; ++b) n += ((i >> b) & 1) == 0;
    t[i] = static_cast<BYTE>(n);
  }
  return t;
}
constexpr std::array<BYTE, 256> kZeroBits = MakeZeroBits();

DWORD Scale(DWORD sum, DWORD divisor) {
  return divisor ? static_cast<DWORD>((static_cast<std::uint64_t>(sum) * 255 + divisor / 2) / divisor) : 0;
}

void Accumulate(UpDnSession& s, const UpDnRowDesc& row, WORD bits) {
  const BYTE* p = row.row;
  DWORD f = s.thumbFactor, columns = s.thumbColumns;
  std::vector<DWORD>& sums = s.thumbSums;
  switch (bits) {
    case 1: {
      DWORD bytes = std::min<DWORD>(row.rowBytes, (row.pixels + 7) / 8);
      DWORD per = std::max<DWORD>(1, f / 8);
      for (DWORD i = 0; i < bytes; ++i) sums[std::min(columns - 1, i / per)] += kZeroBits[p[i]];
      break;
    }
    case 4:
      for (DWORD x = 0; x < row.pixels && x / 2 < row.rowBytes; ++x) {
        BYTE nibble = (x & 1) ? p[x / 2] & 0x0F : p[x / 2] >> 4;
        sums[x / f] += 15u - nibble;
      }
      break;
    case 24:
      for (DWORD x = 0; x < row.pixels && 3 * x + 2 < row.rowBytes; ++x)
        for (int c = 0; c < 3; ++c) sums[3 * (x / f) + c] += p[3 * x + c];
      break;
    default:
      for (DWORD x = 0; x < row.pixels && x < row.rowBytes; ++x) sums[x / f] += p[x];
      break;
  }
}

}  // namespace

DWORD ScanThumbFactor(DWORD pixels, WORD bits, DWORD target) {
  if (target == 0) return 1;
  if (bits != 1) return std::max<DWORD>(1, (pixels + target / 2) / target);
  DWORD factor = 8;
  while (pixels / factor >= target) factor += 8;
  if (pixels / factor < target - target / 4) factor -= 8;
  return std::clamp<DWORD>(factor, 8, 32);
}

VdiError AddScanThumbRow(UpDnSession& s, const UpDnRowDesc& row, WORD bits, DWORD vertical_dpi) {
  if (!row.row || row.pixels == 0) return 0;
  if (s.thumbFactor == 0)
    s.thumbFactor = s.thumbSize > 32 ? ScanThumbFactor(row.pixels, bits, s.thumbSize) : std::max<DWORD>(1, s.thumbSize);
  DWORD columns = (row.pixels + s.thumbFactor - 1) / s.thumbFactor;
  DWORD components = bits == 24 ? 3 : 1;
  WORD out_bits = bits == 24 ? 24 : 8;
  if (!s.thumbBitmap || s.thumbColumns != columns || s.thumbSums.size() != columns * components) {
    s.thumbColumns = columns;
    s.thumbSums.assign(columns * components, 0);
    DWORD rows = (kPageInches * vertical_dpi + s.thumbFactor - 1) / s.thumbFactor;
    if (VdiError r = AllocThumbBitmap(s, columns, out_bits, kScanThumbDpi, std::max<DWORD>(rows, 1)); r < 0) {
      s.thumbColumns = 0;
      return r;
    }
  }
  Accumulate(s, row, bits);
  if (++s.thumbRowInBlock < s.thumbFactor) return 0;
  DWORD d = bits == 1 ? 1 : bits == 4 ? 16 : 256;
  DWORD divisor = s.thumbFactor * s.thumbRowInBlock * d;
  s.thumbRowInBlock = 0;
  auto* block = static_cast<BYTE*>(GlobalLock(s.thumbBitmap));
  BYTE* out = NextThumbRow(block);
  if (!out) {
    GlobalUnlock(s.thumbBitmap);
    std::fill(s.thumbSums.begin(), s.thumbSums.end(), 0);
    return 0;
  }
  for (std::size_t i = 0; i < s.thumbSums.size(); ++i) out[i] = static_cast<BYTE>(Scale(s.thumbSums[i], divisor));
  std::fill(s.thumbSums.begin(), s.thumbSums.end(), 0);
  DWORD height = lumaro::LoadLE32(block + kThumbHeadersAt + 14 + 8);
  DWORD bytes = columns * components;
  if (s.peekRowBuf.size() < bytes) s.peekRowBuf.resize(bytes);
  std::memcpy(s.peekRowBuf.data(), out, bytes);
  GlobalUnlock(s.thumbBitmap);
  s.peekRow.row = s.peekRowBuf.data();
  s.peekRow.rowBytes = bytes;
  s.peekRow.pixels = columns;
  s.peekRow.rowIndex = height;
  RefreshThumbWindow(s);
  UpDnNotify(s, UDN_THUMBNAIL, static_cast<LPARAM>((height << 16) | columns));
  return 1;
}

}  // namespace devgate
