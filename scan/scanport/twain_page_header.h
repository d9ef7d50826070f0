// The scanned page's bitmap headers as the source reads them: the 14-byte
// file header and the 40-byte information header, little-endian, read field
// by field, and checked against the bytes the page has before any row is
// touched (the page file lies in a folder the user can write).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/windows.h"

namespace scanport {

inline constexpr std::size_t kPageFileHeaderSize = 14;
inline constexpr std::size_t kPageInfoHeaderSize = 40;
inline constexpr std::size_t kPageHeadersSize = kPageFileHeaderSize + kPageInfoHeaderSize;

struct PageHeader {
  DWORD bfSize = 0;
  DWORD bfOffBits = 0;
  LONG biWidth = 0;
  LONG biHeight = 0;  // above 0 bottom-up, below 0 top-down
  WORD biBitCount = 0;
  DWORD biCompression = 0;
  LONG biXPelsPerMeter = 0;
  LONG biYPelsPerMeter = 0;
  // Derived once the header is checked.
  DWORD rowBytes = 0;  // (biBitCount x biWidth + 7) / 8
  DWORD pad = 0;       // 0 to 3: the rows' alignment as bfSize shows it
  DWORD stride = 0;    // rowBytes + pad
  DWORD rows = 0;      // absolute biHeight
  bool bottomUp() const { return biHeight > 0; }
  // Where a row counted from the image's top lies, from the file's start.
  std::uint64_t RowOffset(DWORD top_index) const {
    DWORD stored = bottomUp() ? rows - 1 - top_index : top_index;
    return bfOffBits + static_cast<std::uint64_t>(stored) * stride;
  }
};

// The fields of the two headers as they stand (`bytes` holds at least
// kPageHeadersSize bytes).
PageHeader ReadPageHeader(const BYTE* bytes);

// Checks the header against the bytes the page has (`available`: the page
// file's length, or bfSize for a page image in memory) and fills the derived
// fields. False for a header whose rows cannot be walked within the page:
// bfSize below the headers or past the bytes there are, bfOffBits past
// bfSize, a width of 0 or below or one whose rows overflow, a height of 0
// or -2^31, a compression other than BI_RGB, a pad that is not the row
// alignment, rows that do not fit between bfOffBits and bfSize.
bool CheckPageHeader(PageHeader& header, std::uint64_t available);

// The depths the transfers deliver (1, 8 and 24 bits per pixel).
inline bool TransferableDepth(WORD bits) { return bits == 1 || bits == 8 || bits == 24; }

}  // namespace scanport
