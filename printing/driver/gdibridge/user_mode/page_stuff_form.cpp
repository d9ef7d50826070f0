// The page descriptor's stored form.
#include "printing/driver/gdibridge/user_mode/page_stuff_form.h"

#include "platform/base/byte_order.h"

namespace gdibridge {

// Converts the page descriptor to and from a fixed 50-byte little-endian layout, field by field,
// so the struct's padding and pointer size never reach the record. The writer and the reader must
// keep the same offsets and the same array order, since position in an array decides a field's
// place.
void WritePageStuff(const PAGESTUFFtag& p, std::uint8_t out[kPageStuffBytes]) {
  using lumaro::StoreLE16;
  const std::uint16_t words[] = {p.resolutionX, p.resolutionY, p.printableWidth, p.printableHeight,
                                 p.ditherOriginX, p.ditherOriginY};
  for (int i = 0; i < 6; ++i) StoreLE16(out + 2 * i, words[i]);
  out[12] = p.patternScaleX;
  out[13] = p.patternScaleY;
  out[14] = p.dashScaleX;
  out[15] = p.dashScaleY;
  StoreLE16(out + 16, p.matrixWidth);
  StoreLE16(out + 18, p.matrixHeight);
  for (int i = 20; i < 32; ++i) out[i] = 0;  // pointers mean nothing outside the process
  // pageExtentX is signed: -1 is stored as 0xFFFF, and the reader's cast turns it back into -1.
  const std::uint16_t tail[] = {static_cast<std::uint16_t>(p.pageExtentX), p.pageExtentY, p.bandCount,
                                p.bandHeight, p.lastBandHeight, p.fixed100};
  for (int i = 0; i < 6; ++i) StoreLE16(out + 32 + 2 * i, tail[i]);
  out[44] = p.landscape;
  out[45] = p.nearestColour;
  lumaro::StoreLE32(out + 46, p.listKind);
}

PAGESTUFFtag ReadPageStuff(const std::uint8_t in[kPageStuffBytes]) {
  using lumaro::LoadLE16;
  // Value initialisation leaves the matrix pointers null; bytes 20 to 31 are not read.
  PAGESTUFFtag p{};
  std::uint16_t* words[] = {&p.resolutionX, &p.resolutionY, &p.printableWidth, &p.printableHeight,
                            &p.ditherOriginX, &p.ditherOriginY};
  for (int i = 0; i < 6; ++i) *words[i] = LoadLE16(in + 2 * i);
  p.patternScaleX = in[12];
  p.patternScaleY = in[13];
  p.dashScaleX = in[14];
  p.dashScaleY = in[15];
  p.matrixWidth = LoadLE16(in + 16);
  p.matrixHeight = LoadLE16(in + 18);
  p.pageExtentX = static_cast<std::int16_t>(LoadLE16(in + 32));
  // Five fields from offset 34, because the signed extent at 32 is read separately.
  std::uint16_t* tail[] = {&p.pageExtentY, &p.bandCount, &p.bandHeight, &p.lastBandHeight, &p.fixed100};
  for (int i = 0; i < 5; ++i) *tail[i] = LoadLE16(in + 34 + 2 * i);
  p.landscape = in[44];
  p.nearestColour = in[45];
  p.listKind = lumaro::LoadLE32(in + 46);
  return p;
}

}  // namespace gdibridge
