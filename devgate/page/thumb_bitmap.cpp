// The thumbnail bitmap block of a session and its BMP headers.
#include "devgate/page/thumb_bitmap.h"

#include <cstring>

#include "devgate/updn/updn_types.h"
#include "platform/base/byte_order.h"

namespace devgate {

// Rows are padded to a multiple of 4 bytes: 150 pixels at 24 bits are 450 bytes, stored as 452.
// The product is taken in 64 bits so that a large width cannot wrap before the division.
DWORD BmpStride(DWORD pixels, WORD bits) {
  return static_cast<DWORD>(((static_cast<std::uint64_t>(pixels) * bits + 7) / 8 + 3) / 4 * 4);
}

// Depths without a palette, such as 24 bits, give 0, which puts the pixels directly after the 54
// header bytes.
WORD BmpPaletteEntries(WORD bits) {
  switch (bits) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
  }
}

// The buffer must hold the palette too: 1078 bytes at 8 bits. A negative height, meaning top-down
// rows, is stored with its sign, but the image size uses its magnitude.
void WriteBmpHeaders(BYTE* at, LONG width, LONG height, WORD bits, DWORD dpi) {
  WORD entries = BmpPaletteEntries(bits);
  DWORD offset = 54 + 4u * entries;
  DWORD image = BmpStride(static_cast<DWORD>(width), bits) * static_cast<DWORD>(height < 0 ? -height : height);
  // 39.37 inches make a metre; 75 dpi gives 2952.75, rounded to 2953.
  DWORD ppm = static_cast<DWORD>(dpi * 39.37 + 0.5);
  std::memset(at, 0, offset);
  at[0] = 'B';
  at[1] = 'M';
  lumaro::StoreLE32(at + 2, offset + image);
  lumaro::StoreLE32(at + 10, offset);
  BYTE* info = at + 14;
  lumaro::StoreLE32(info, 40);
  lumaro::StoreLE32(info + 4, static_cast<DWORD>(width));
  lumaro::StoreLE32(info + 8, static_cast<DWORD>(height));
  lumaro::StoreLE16(info + 12, 1);
  lumaro::StoreLE16(info + 14, bits);
  lumaro::StoreLE32(info + 20, image);
  lumaro::StoreLE32(info + 24, ppm);
  lumaro::StoreLE32(info + 28, ppm);
  BYTE* palette = at + 54;
  for (WORD i = 0; i < entries; ++i) {
    // At 1 and 4 bits index 0 is white and higher indexes are darker, ending at 15 for 4 bits; at
    // 8 bits the index is the grey level itself.
    BYTE grey = bits == 1 ? (i == 0 ? 255 : 0) : bits == 4 ? static_cast<BYTE>(255 - 16 * i) : static_cast<BYTE>(i);
    palette[4 * i] = palette[4 * i + 1] = palette[4 * i + 2] = grey;
  }
}

// The old bitmap is freed first, so a failure leaves the session with none.
VdiError AllocThumbBitmap(UpDnSession& s, DWORD pixels, WORD bits, DWORD dpi, DWORD rows) {
  FreeThumbBitmap(s);
  DWORD stride = BmpStride(pixels, bits);
  // Both values are kept in 16-bit fields; the limit also keeps rows * stride within 32 bits.
  if (rows > 0xFFFF || stride > 0xFFFF) return kUpDnNoMemory;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kThumbPixelsAt + static_cast<std::size_t>(rows) * stride);
  if (!block) return kUpDnNoMemory;
  auto* p = static_cast<BYTE*>(GlobalLock(block));
  lumaro::StoreLE16(p + kThumbRowsAt, static_cast<WORD>(rows));
  lumaro::StoreLE16(p + kThumbStrideAt, static_cast<WORD>(stride));
  lumaro::StoreLE16(p + kThumbPaletteEntriesAt, BmpPaletteEntries(bits));
  WriteBmpHeaders(p + kThumbHeadersAt, static_cast<LONG>(pixels), 0, bits, dpi);
  // The palette follows the headers directly in the BMP; the block keeps it
  // in its own room.
  std::memmove(p + kThumbPaletteAt, p + kThumbHeadersAt + kBmpHeadersSize, 4u * BmpPaletteEntries(bits));
  GlobalUnlock(block);
  s.thumbBitmap = block;
  // Must follow the assignment above, because it sets the cursor through the session's handle.
  // With the cursor left at zero, no row could be handed out.
  ResetThumbnail(s);
  return 0;
}

// Pixels stay as they were; with the height at 0 and the cursor at the end, they no longer count
// as rows.
void ResetThumbnail(UpDnSession& s) {
  s.thumbRowInBlock = 0;
  std::fill(s.thumbSums.begin(), s.thumbSums.end(), 0);
  if (!s.thumbBitmap) return;
  auto* p = static_cast<BYTE*>(GlobalLock(s.thumbBitmap));
  DWORD rows = lumaro::LoadLE16(p + kThumbRowsAt), stride = lumaro::LoadLE16(p + kThumbStrideAt);
  lumaro::StoreLE32(p + kThumbCursorAt, rows * stride);
  lumaro::StoreLE32(p + kThumbHeadersAt + 14 + 8, 0);
  GlobalUnlock(s.thumbBitmap);
}

// Clearing the handle makes a repeated call harmless.
void FreeThumbBitmap(UpDnSession& s) {
  if (s.thumbBitmap) GlobalFree(s.thumbBitmap);
  s.thumbBitmap = nullptr;
}

// Expects the locked block and hands out rows from the end backwards, as a bottom-up BMP stores
// its top row last. With 30 rows of stride 20 the cursor goes 600, 580 and so on to 0, then null
// is returned. The pointer holds only while the block stays locked.
BYTE* NextThumbRow(BYTE* p) {
  if (!p) return nullptr;
  DWORD stride = lumaro::LoadLE16(p + kThumbStrideAt);
  DWORD cursor = lumaro::LoadLE32(p + kThumbCursorAt);
  if (stride == 0 || cursor < stride) return nullptr;
  cursor -= stride;
  lumaro::StoreLE32(p + kThumbCursorAt, cursor);
  BYTE* height = p + kThumbHeadersAt + 14 + 8;
  lumaro::StoreLE32(height, lumaro::LoadLE32(height) + 1);
  return p + kThumbPixelsAt + cursor;
}

void RefreshThumbWindow(UpDnSession& s) {
  if (!IsWindowVisible(s.window)) return;
  InvalidateRect(s.window, nullptr, FALSE);
  if (!s.thumbBitmap) return;
  auto* p = static_cast<BYTE*>(GlobalLock(s.thumbBitmap));
  DWORD height = lumaro::LoadLE32(p + kThumbHeadersAt + 14 + 8);
  GlobalUnlock(s.thumbBitmap);
  // Painting at once is limited to every tenth row; other rows wait for the normal paint message.
  // The block is unlocked first, since UpdateWindow runs the paint handler before returning.
  if (height % 10 == 0) UpdateWindow(s.window);
}

}  // namespace devgate
