// Colour correction of scanned rows, and the two YCC exports.
//
// Fixed point, arithmetic shifts, every result clamped to 0..255:
//   R = Y + ((359 Cr - 45952) >> 8)
//   G = Y - ((183 Cr + 88 Cb - 34944) >> 8)
//   B = Y + ((454 Cb - 58112) >> 8)
#include "devgate/page/scan_color.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "devgate/devgate.h"
#include "devgate/frame/frame_product_ini.h"

namespace devgate {
namespace {

constexpr const char* kCustomizations = "Product Customizations";
constexpr const char* kColorTables = "Color Tables";

BYTE Clamp(int v) { return static_cast<BYTE>(std::clamp(v, 0, 255)); }

constexpr std::array<BYTE, 256> MakeGainTable() {
  std::array<BYTE, 256> t{};
  for (int i = 0; i < 256; ++i) t[i] = static_cast<BYTE>(std::min((270 * i) >> 8, 255));
  return t;
}
constexpr std::array<BYTE, 256> kGain = MakeGainTable();

// Near-neutral pixels by brightness band: the chroma distance up to which a
// pixel counts as grey.
void MakeNeutral(BYTE& y, BYTE& cb, BYTE& cr) {
  int dcb = std::abs(cb - 128), dcr = std::abs(cr - 128);
  int limit = y >= 244 ? 7 : y >= 201 ? 4 : y >= 56 ? 3 : -1;
  if (limit < 0 || dcb > limit || dcr > limit) return;
  cb = cr = 128;
  if (y >= 244) y = 255;
}

bool NeutralEnabled(const std::string& ini) {
  return GetPrivateProfileInt(kCustomizations, "DisableNeutralCorrect", 0, ini.c_str()) == 0;
}

// "R G B" or "R, G, B"; false unless three numbers are there.
bool ParseTriple(const char* text, BYTE out[3]) {
  const char* p = text;
  for (int i = 0; i < 3; ++i) {
    while (*p == ' ' || *p == ',' || *p == '\t') ++p;
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (end == p) return false;
    out[i] = Clamp(static_cast<int>(v));
    p = end;
  }
  return true;
}

}  // namespace

WORD ScanRowKindOfCodec(DWORD codec_kind) {
  if (codec_kind == 3) return kScanRowYcc;
  if (codec_kind == 2) return kScanRowRgb;
  return 0;
}

ScanColor ReadScanColor(const std::string& ini) {
  ScanColor c;
  c.neutral = NeutralEnabled(ini);
  if (ini.empty()) return c;
  for (int i = 0; i < 256; ++i) {
    char key[8], value[48];
    std::snprintf(key, sizeof key, "%d", i);
    BYTE rgb[3];
    if (GetPrivateProfileString(kColorTables, key, "", value, sizeof value, ini.c_str()) == 0 ||
        !ParseTriple(value, rgb))
      return c;  // one key missing: the section counts as absent
    for (int k = 0; k < 3; ++k) c.columns[k][i] = rgb[k];
  }
  c.tables = true;
  return c;
}

void YccToRgbNeutral(BYTE y, BYTE cb, BYTE cr, bool neutral, BYTE rgb[3]) {
  if (neutral) MakeNeutral(y, cb, cr);
  int Y = y, Cb = cb, Cr = cr;
  rgb[0] = Clamp(Y + ((359 * Cr - 45952) >> 8));
  rgb[1] = Clamp(Y - ((183 * Cr + 88 * Cb - 34944) >> 8));
  rgb[2] = Clamp(Y + ((454 * Cb - 58112) >> 8));
}

void CorrectScanRow(const ScanColor& color, const ScanRowRecord* row) {
  if (!row || row->pixels == 0 || !row->source || !row->destination) return;
  DWORD pixels = std::min<DWORD>(row->pixels, row->bytes / 3);
  const BYTE* in = row->source;
  BYTE* out = row->destination;
  for (DWORD i = 0; i < pixels; ++i, in += 3, out += 3) {
    BYTE rgb[3];
    if (row->kind == kScanRowYcc) {
      YccToRgbNeutral(in[0], in[1], in[2], color.neutral, rgb);
    } else {
      rgb[0] = in[0], rgb[1] = in[1], rgb[2] = in[2];
    }
    if (color.tables) {
      out[0] = color.columns[2][rgb[2]];
      out[1] = color.columns[1][rgb[1]];
      out[2] = color.columns[0][rgb[0]];
    } else {
      out[0] = kGain[rgb[2]];
      out[1] = kGain[rgb[1]];
      out[2] = kGain[rgb[0]];
    }
  }
}

}  // namespace devgate

using namespace devgate;

extern "C" {

VdiError vdiYccToRgb(LPVOID destination, LPCVOID source, DWORD pixels) {
  return vdiCvtYccToRgb(source, destination, pixels, 0);
}

VdiError vdiCvtYccToRgb(LPCVOID source, LPVOID destination, DWORD pixels, DWORD order) {
  if (!source || !destination) return 0;
  bool neutral = NeutralEnabled(ProductIniOfDevice(0));
  const BYTE* in = static_cast<const BYTE*>(source);
  BYTE* out = static_cast<BYTE*>(destination);
  for (DWORD i = 0; i < pixels; ++i, in += 3, out += 3) {
    BYTE rgb[3];
    YccToRgbNeutral(in[0], in[1], in[2], neutral, rgb);
    out[0] = order ? rgb[2] : rgb[0];
    out[1] = rgb[1];
    out[2] = order ? rgb[0] : rgb[2];
  }
  return 0;
}

}  // extern "C"
