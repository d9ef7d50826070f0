/*
 * Copies a print mode between its little-endian record and the native structure, and reduces page,
 * pen and quality settings to small type codes. The reader and the writer repeat the same offsets,
 * so a field added to one has to go into the other at the same place.
 */
#include "printing/printcore/print_mode.h"

#include <cstring>

#include "platform/base/byte_order.h"

// Starts at 1 to leave black out; when the colour dyes differ, the lowest-numbered one in use
// decides.
std::uint32_t PrintMode::getDyeInfoCMYBitDepth() const {
  for (int d = 1; d < 6; ++d)
    if (dyes[d].bitsPerPixel != 0) return dyes[d].bitsPerPixel;
  return 0;
}

void ReadPrintMode(const std::uint8_t* r, PrintMode* m) {
  using lumaro::LoadLE16;
  using lumaro::LoadLE32;
  std::memset(m, 0, sizeof *m);
  m->modeId = LoadLE16(r + 0);
  m->flags = LoadLE16(r + 2);
  m->kResolutionX = LoadLE16(r + 4);
  m->kResolutionY = LoadLE16(r + 6);
  m->colorResolutionX = LoadLE16(r + 8);
  m->colorResolutionY = LoadLE16(r + 10);
  m->componentCount = LoadLE16(r + 12);
  m->colorDepthKind = static_cast<std::int16_t>(LoadLE16(r + 14));
  m->modeType = static_cast<std::int32_t>(LoadLE32(r + 18));
  m->modeEntrySelector = static_cast<std::int32_t>(LoadLE32(r + 22));
  for (int d = 0; d < 6; ++d) {
    m->dyes[d].xResolution = LoadLE16(r + 26 + 8 * d);
    m->dyes[d].yResolution = LoadLE16(r + 28 + 8 * d);
    m->dyes[d].depthCode = LoadLE32(r + 30 + 8 * d);
    // The depths stand apart from the 8-byte dye entries: dye 2 has its entry at 42 and its depth
    // at 76.
    m->dyes[d].bitsPerPixel = r[74 + d];
  }
  m->mediaIndex = LoadLE16(r + 96);
  m->colorDoubling = LoadLE16(r + 98);
  m->blackPlaneKind = LoadLE16(r + 100);
  m->bandCount = LoadLE16(r + 102);
}

void WritePrintMode(const PrintMode& m, std::uint8_t* r) {
  using lumaro::StoreLE16;
  using lumaro::StoreLE32;
  // Bytes without a field, such as 16, 17 and 80 to 95, go out as zero, so reading a record and
  // writing it back does not keep what stood there.
  std::memset(r, 0, kPrintModeRecordSize);
  StoreLE16(r + 0, m.modeId);
  StoreLE16(r + 2, m.flags);
  StoreLE16(r + 4, m.kResolutionX);
  StoreLE16(r + 6, m.kResolutionY);
  StoreLE16(r + 8, m.colorResolutionX);
  StoreLE16(r + 10, m.colorResolutionY);
  StoreLE16(r + 12, m.componentCount);
  StoreLE16(r + 14, static_cast<std::uint16_t>(m.colorDepthKind));
  StoreLE32(r + 18, static_cast<std::uint32_t>(m.modeType));
  StoreLE32(r + 22, static_cast<std::uint32_t>(m.modeEntrySelector));
  for (int d = 0; d < 6; ++d) {
    StoreLE16(r + 26 + 8 * d, m.dyes[d].xResolution);
    StoreLE16(r + 28 + 8 * d, m.dyes[d].yResolution);
    StoreLE32(r + 30 + 8 * d, m.dyes[d].depthCode);
    r[74 + d] = m.dyes[d].bitsPerPixel;
  }
  StoreLE16(r + 96, m.mediaIndex);
  StoreLE16(r + 98, m.colorDoubling);
  StoreLE16(r + 100, m.blackPlaneKind);
  StoreLE16(r + 102, m.bandCount);
}

// The tests run in order of precedence: a nonzero greyscale gives 1 whatever the rest. Colour 1
// with class 11 gives 4, with class 12 gives 5.
std::int32_t PrintModeTypeMapper::pageType(std::int32_t greyscale, std::int32_t colour, std::int32_t colourClass) {
  if (greyscale != 0) return 1;
  if (colour == 0) return 2;
  if (colourClass == 10) return 3;
  if (colourClass == 11) return 4;
  return 5;
}

std::int32_t PrintModeTypeMapper::pensType(std::int32_t pens) {
  switch (pens) {
    case 20: return 0;
    case 21: return 1;
    case 24: return 3;
    default: return 2;
  }
}

// Values other than 0 and 2, the query's default of 3 included, become 1.
std::int32_t PrintModeTypeMapper::qualityType(std::int32_t quality) {
  if (quality == 0) return 0;
  if (quality == 2) return 2;
  return 1;
}
