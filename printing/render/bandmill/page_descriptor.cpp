/*
 * Converts the page descriptor to and from a fixed little-endian byte layout, field by field, so
 * that struct padding and host byte order do not matter. The two functions mirror each other: an
 * offset changed in one must change in the other. Only the matrix pointers do not survive the
 * round trip.
 */
#include "platform/base/byte_order.h"
#include "printing/render/bandmill/bandmill.h"

void PageStuffToBytes(const PAGESTUFFtag& p, std::uint8_t out[kPageStuffBytes]) {
  using lumaro::StoreLE16;
  StoreLE16(out + 0, p.resolutionX);
  StoreLE16(out + 2, p.resolutionY);
  StoreLE16(out + 4, p.printableWidth);
  StoreLE16(out + 6, p.printableHeight);
  StoreLE16(out + 8, p.ditherOriginX);
  StoreLE16(out + 10, p.ditherOriginY);
  out[12] = p.patternScaleX;
  out[13] = p.patternScaleY;
  out[14] = p.dashScaleX;
  out[15] = p.dashScaleY;
  StoreLE16(out + 16, p.matrixWidth);
  StoreLE16(out + 18, p.matrixHeight);
  // The matrix pointers mean nothing outside the process.
  for (int i = 20; i < 32; ++i) out[i] = 0;
  // The extent is signed; the cast keeps its bits, so -1 is stored as 0xFFFF and read back as -1.
  StoreLE16(out + 32, static_cast<std::uint16_t>(p.pageExtentX));
  StoreLE16(out + 34, p.pageExtentY);
  StoreLE16(out + 36, p.bandCount);
  StoreLE16(out + 38, p.bandHeight);
  StoreLE16(out + 40, p.lastBandHeight);
  StoreLE16(out + 42, p.fixed100);
  out[44] = p.landscape;
  out[45] = p.nearestColour;
  // Fills bytes 46 to 49, the last ones written.
  lumaro::StoreLE32(out + 46, p.listKind);
}

PAGESTUFFtag PageStuffFromBytes(const std::uint8_t in[kPageStuffBytes]) {
  using lumaro::LoadLE16;
  // Bytes 20 to 31 are not read; the zeroed start leaves the matrix pointers null, for the caller
  // to set.
  PAGESTUFFtag p{};
  p.resolutionX = LoadLE16(in + 0);
  p.resolutionY = LoadLE16(in + 2);
  p.printableWidth = LoadLE16(in + 4);
  p.printableHeight = LoadLE16(in + 6);
  p.ditherOriginX = LoadLE16(in + 8);
  p.ditherOriginY = LoadLE16(in + 10);
  p.patternScaleX = in[12];
  p.patternScaleY = in[13];
  p.dashScaleX = in[14];
  p.dashScaleY = in[15];
  p.matrixWidth = LoadLE16(in + 16);
  p.matrixHeight = LoadLE16(in + 18);
  p.pageExtentX = static_cast<std::int16_t>(LoadLE16(in + 32));
  p.pageExtentY = LoadLE16(in + 34);
  p.bandCount = LoadLE16(in + 36);
  p.bandHeight = LoadLE16(in + 38);
  p.lastBandHeight = LoadLE16(in + 40);
  p.fixed100 = LoadLE16(in + 42);
  p.landscape = in[44];
  p.nearestColour = in[45];
  p.listKind = lumaro::LoadLE32(in + 46);
  return p;
}
