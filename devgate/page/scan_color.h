// The colour correction of scanned rows: JFIF YCC to RGB with neutral
// correction, and the colour tables of the product INI (or the fixed gain
// table when the INI has none) applied to every scanned colour row.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/windows.h"

namespace devgate {

// Row kinds of a row to correct. The codec calls YCC rows kind 3 and RGB
// rows kind 2; ScanRowKindOfCodec maps them.
inline constexpr WORD kScanRowYcc = 1;
inline constexpr WORD kScanRowRgb = 2;
WORD ScanRowKindOfCodec(DWORD codec_kind);

// One row to correct: `pixels` 3-byte pixels from `source` (`bytes` long)
// into `destination`, which receives B, G, R.
struct ScanRowRecord {
  const BYTE* source;
  DWORD bytes;
  WORD kind;
  BYTE* destination;
  DWORD pixels;
};

// What a page's correction reads from the product INI, read once at the
// page's start: the neutral correction switch and the "Color Tables"
// section (all 256 keys or none).
struct ScanColor {
  bool neutral = true;
  bool tables = false;
  std::array<std::array<BYTE, 256>, 3> columns{};  // R, G, B output per input value
};
ScanColor ReadScanColor(const std::string& product_ini);

// JFIF YCC to R, G, B; near-neutral pixels become exactly neutral first when
// `neutral` is set.
void YccToRgbNeutral(BYTE y, BYTE cb, BYTE cr, bool neutral, BYTE rgb[3]);

// YCC rows become B, G, R, RGB rows are reversed to B, G, R; then each byte
// goes through its column of the INI tables, or through the gain table
// min((270 i) >> 8, 255) without them. A null record or no pixels: nothing.
void CorrectScanRow(const ScanColor& color, const ScanRowRecord* row);

}  // namespace devgate
