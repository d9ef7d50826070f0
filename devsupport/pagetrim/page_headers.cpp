/*
 * Fills in and later corrects the bitmap headers that describe a page. WritePageHeaders lays down
 * all the fields with a positive height; DeclareTopDown or DeclareResult then goes through
 * SetSizes, which recomputes the sizes and makes the height negative. SetSizes reads the offset of
 * the bits from the header itself, so that field must be in place first.
 */
#include "devsupport/pagetrim/page_headers.h"

#include <cstdlib>

#include "platform/base/byte_order.h"

namespace pagetrim {
namespace {

// Offsets inside the headers, counted from the file header's first byte.
constexpr std::size_t kFileSize = 2;
constexpr std::size_t kReserved = 6;
constexpr std::size_t kOffBits = 10;
// The information header starts at byte 14, which puts the width at 18, the height at 22 and the
// colour table at 54.
constexpr std::size_t kInfo = kFileHeaderSize;
constexpr std::size_t kWidth = kInfo + 4;
constexpr std::size_t kHeight = kInfo + 8;
constexpr std::size_t kPlanes = kInfo + 12;
constexpr std::size_t kBitCount = kInfo + 14;
constexpr std::size_t kCompression = kInfo + 16;
constexpr std::size_t kSizeImage = kInfo + 20;
constexpr std::size_t kXPels = kInfo + 24;
constexpr std::size_t kYPels = kInfo + 28;
constexpr std::size_t kClrUsed = kInfo + 32;
constexpr std::size_t kClrImportant = kInfo + 36;
constexpr std::size_t kColourTable = kInfo + kInfoHeaderSize;

// A page of 100 by 50 at 24 bits has rows of 300 bytes: the image size becomes 15000, the file
// size 15054 with the bits at offset 54, and the height -50. A height that is already negative
// gives the same result, so repeated calls are harmless.
void SetSizes(std::uint8_t* h, int bitsPerPixel, std::int64_t width, std::int64_t height) {
  const std::uint64_t image = static_cast<std::uint64_t>(AlignedRowBytes(width, bitsPerPixel)) *
                              static_cast<std::uint64_t>(std::llabs(height));
  lumaro::StoreLE32(h + kSizeImage, static_cast<std::uint32_t>(image));
  lumaro::StoreLE32(h + kFileSize, static_cast<std::uint32_t>(lumaro::LoadLE32(h + kOffBits) + image));
  // Rows run from the top: the height says so by its sign, whatever it was.
  lumaro::StoreLE32(h + kHeight, static_cast<std::uint32_t>(-std::llabs(height)));
}

}  // namespace

// Rounds the bits up to whole 32-bit words: 33 pixels of 1 bit take 2 words, hence 8 bytes. A
// negative width, which a header field can hold, counts as 0.
std::uint32_t AlignedRowBytes(std::int64_t width, int bitsPerPixel) {
  if (width < 0) width = 0;
  return static_cast<std::uint32_t>((width * bitsPerPixel + 31) / 32 * 4);
}

std::int32_t HeaderWidth(const std::uint8_t* h) { return static_cast<std::int32_t>(lumaro::LoadLE32(h + kWidth)); }
// Signed, so a top-down page reads back as a negative height.
std::int32_t HeaderHeight(const std::uint8_t* h) { return static_cast<std::int32_t>(lumaro::LoadLE32(h + kHeight)); }

bool WritePageHeaders(std::uint8_t* h, int bitsPerPixel, int width, int height, int resolution) {
  int colours;
  switch (bitsPerPixel) {
    case 1: colours = 2; break;
    case 8: colours = 256; break;
    case 24: colours = 0; break;
    // Leaves before the first store, so the caller's own header fields remain for DeclareTopDown
    // to work from.
    default: return false;
  }
  // The bits follow the table: offset 62 at 1 bit, 1078 at 8 bits and 54 at 24 bits. The buffer
  // must hold that many bytes.
  const std::uint32_t offBits = static_cast<std::uint32_t>(kColourTable + 4 * colours);
  const std::uint32_t image = AlignedRowBytes(width, bitsPerPixel) * static_cast<std::uint32_t>(height);
  h[0] = 'B';
  h[1] = 'M';
  lumaro::StoreLE32(h + kFileSize, offBits + image);
  lumaro::StoreLE16(h + kReserved, 0);
  lumaro::StoreLE16(h + kReserved + 2, 0);
  lumaro::StoreLE32(h + kOffBits, offBits);
  lumaro::StoreLE32(h + kInfo, kInfoHeaderSize);
  lumaro::StoreLE32(h + kWidth, static_cast<std::uint32_t>(width));
  lumaro::StoreLE32(h + kHeight, static_cast<std::uint32_t>(height));
  lumaro::StoreLE16(h + kPlanes, 1);
  lumaro::StoreLE16(h + kBitCount, static_cast<std::uint16_t>(bitsPerPixel));
  lumaro::StoreLE32(h + kCompression, 0);
  lumaro::StoreLE32(h + kSizeImage, image);
  // Dots per inch to dots per metre, rounded to nearest: 200 becomes 7874.
  const std::uint32_t perMetre = static_cast<std::uint32_t>(resolution * 39.37 + 0.5);
  lumaro::StoreLE32(h + kXPels, perMetre);
  lumaro::StoreLE32(h + kYPels, perMetre);
  lumaro::StoreLE32(h + kClrUsed, 0);
  lumaro::StoreLE32(h + kClrImportant, 0);
  std::uint8_t* table = h + kColourTable;
  if (colours == 2) {
    const std::uint8_t mono[8] = {255, 255, 255, 0, 0, 0, 0, 0};  // white, then black
    for (int i = 0; i < 8; ++i) table[i] = mono[i];
  } else {
    // A grey ramp in which entry i is the grey i, so samples show as they are. At 24 bits there
    // are no entries and the loop does not run.
    for (int i = 0; i < colours; ++i) {
      table[4 * i] = table[4 * i + 1] = table[4 * i + 2] = static_cast<std::uint8_t>(i);
      table[4 * i + 3] = 0;
    }
  }
  return true;
}

// Takes width and height from the header, so it also serves depths for which WritePageHeaders
// wrote nothing.
void DeclareTopDown(std::uint8_t* h, int bitsPerPixel) {
  SetSizes(h, bitsPerPixel, HeaderWidth(h), HeaderHeight(h));
}

// Keeps the offset, depth and colour table already in the header, so those must have been written
// before.
void DeclareResult(std::uint8_t* h, int bitsPerPixel, int width, int height) {
  lumaro::StoreLE32(h + kWidth, static_cast<std::uint32_t>(width));
  SetSizes(h, bitsPerPixel, width, height);
}

}  // namespace pagetrim
