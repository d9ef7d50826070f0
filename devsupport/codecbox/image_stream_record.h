// Image stream records: the records in which pages travel between the device,
// the device interface library and codecbox. Little-endian; byte 0 is the type.
#pragma once

#include <cstdint>

#include "platform/base/byte_order.h"

// Coding numbers.
enum CvtCoding : std::uint8_t {
  kCodingRawBilevel = 0,
  kCodingRawGrey = 1,
  kCodingFaxMH = 2,
  kCodingFaxMR = 3,
  kCodingFaxMMR = 4,
  kCodingRawColour = 5,
  kCodingRawSubsampled = 6,
  kCodingJpeg = 7,
  kCodingBlocks8 = 8,
  kCodingBlocks9 = 9,
  kCodingPcx = 10,
  kCodingTiff = 12,
  kCodingBmp = 13,
};
constexpr unsigned kCodingCount = 15;

// What a decoded row holds.
enum ColourKind : std::uint8_t {
  kColourBilevel = 0,
  kColourGrey = 1,
  kColourRgb = 2,
  kColourYcc = 3,
  kColourYccSubsampled = 4,
};

enum ImageStreamRecordType : std::uint8_t {
  kRecordPageFormat = 0,
  kRecordPageData = 1,
  kRecordPageEnd = 2,
};

constexpr std::uint32_t kPageFormatRecordSize = 36;
constexpr std::uint32_t kPageEndRecordSize = 12;
constexpr std::uint32_t kPageDataHeaderSize = 4;

// The geometry group of a format record; it appears twice.
struct PageGeometry {
  std::uint16_t width = 0;
  std::uint16_t bitsPerPixel = 0;
  std::uint32_t rows = 0;
  std::uint32_t xRes = 0;  // dots per inch, 16.16
  std::uint32_t yRes = 0;  // dots per inch, 16.16
};

// Type 0, 36 bytes: describes a page.
struct PageFormatRecord {
  std::uint8_t coding = 0;
  std::uint16_t carried = 0;  // passed from input to output unchanged
  PageGeometry first;
  PageGeometry second;
};

inline PageGeometry ReadPageGeometry(const std::uint8_t* p) {
  PageGeometry g;
  g.width = lumaro::LoadLE16(p);
  g.bitsPerPixel = lumaro::LoadLE16(p + 2);
  g.rows = lumaro::LoadLE32(p + 4);
  g.xRes = lumaro::LoadLE32(p + 8);
  g.yRes = lumaro::LoadLE32(p + 12);
  return g;
}

inline void WritePageGeometry(std::uint8_t* p, const PageGeometry& g) {
  lumaro::StoreLE16(p, g.width);
  lumaro::StoreLE16(p + 2, g.bitsPerPixel);
  lumaro::StoreLE32(p + 4, g.rows);
  lumaro::StoreLE32(p + 8, g.xRes);
  lumaro::StoreLE32(p + 12, g.yRes);
}

// Reads the 36 bytes of a format record (the type byte is not checked).
inline PageFormatRecord ReadPageFormatRecord(const std::uint8_t* p) {
  PageFormatRecord r;
  r.coding = p[1];
  r.carried = lumaro::LoadLE16(p + 2);
  r.first = ReadPageGeometry(p + 4);
  r.second = ReadPageGeometry(p + 20);
  return r;
}

inline void WritePageFormatRecord(std::uint8_t* p, const PageFormatRecord& r) {
  p[0] = kRecordPageFormat;
  p[1] = r.coding;
  lumaro::StoreLE16(p + 2, r.carried);
  WritePageGeometry(p + 4, r.first);
  WritePageGeometry(p + 20, r.second);
}

// Type 2, 12 bytes: the rows encoded on the page, twice. Bytes 1 to 3 are left
// as they are.
inline void WritePageEndRecord(std::uint8_t* p, std::uint32_t rows) {
  p[0] = kRecordPageEnd;
  lumaro::StoreLE32(p + 4, rows);
  lumaro::StoreLE32(p + 8, rows);
}

// Type 1: row flags at byte 1, the data length at 2, the data from 4.
inline void WritePageDataHeader(std::uint8_t* p, std::uint8_t rowFlags, std::uint16_t length) {
  p[0] = kRecordPageData;
  p[1] = rowFlags;
  lumaro::StoreLE16(p + 2, length);
}
