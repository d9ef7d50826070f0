// Writing and reading stored thumbnails, and the bit-reversal table.
#include "devgate/page/thumb_stored.h"

#include <array>
#include <cstring>
#include <vector>

#include "devgate/page/thumb_bitmap.h"
#include "devgate/updn/updn_types.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr DWORD kMaxThumbSide = 4096;

bool ReadAt(HANDLE file, DWORD offset, void* into, DWORD bytes) {
  if (SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return false;
  DWORD got = 0;
  return ReadFile(file, into, bytes, &got, nullptr) && got == bytes;
}

}  // namespace

DWORD WriteThumbBitmap(HGLOBAL bitmap, HANDLE file) {
  if (!bitmap) return 0;
  auto* p = static_cast<BYTE*>(GlobalLock(bitmap));
  DWORD rows = lumaro::LoadLE16(p + kThumbRowsAt), stride = lumaro::LoadLE16(p + kThumbStrideAt);
  DWORD cursor = lumaro::LoadLE32(p + kThumbCursorAt);
  WORD entries = lumaro::LoadLE16(p + kThumbPaletteEntriesAt);
  DWORD height = lumaro::LoadLE32(p + kThumbHeadersAt + 14 + 8);
  DWORD pixels = rows * stride - cursor;  // the rows written, bottom-up
  DWORD header = kBmpHeadersSize + 4u * entries;
  BYTE headers[kBmpHeadersSize];
  std::memcpy(headers, p + kThumbHeadersAt, sizeof headers);
  lumaro::StoreLE32(headers + 2, header + stride * height);
  lumaro::StoreLE32(headers + 10, header);
  lumaro::StoreLE32(headers + 14 + 20, stride * height);
  DWORD written = 0, total = 0;
  bool ok = WriteFile(file, headers, sizeof headers, &written, nullptr) && written == sizeof headers;
  total += written;
  ok = ok && WriteFile(file, p + kThumbPaletteAt, 4u * entries, &written, nullptr) && written == 4u * entries;
  total += written;
  ok = ok && WriteFile(file, p + kThumbPixelsAt + cursor, pixels, &written, nullptr) && written == pixels;
  total += written;
  GlobalUnlock(bitmap);
  return ok ? total : 0;
}

bool LoadThumbBitmap(HGLOBAL* holder, HANDLE file, DWORD length) {
  if (!holder || length < kBmpHeadersSize) return false;
  BYTE headers[kBmpHeadersSize];
  DWORD got = 0;
  if (!ReadFile(file, headers, sizeof headers, &got, nullptr) || got != sizeof headers) return false;
  LONG width = static_cast<LONG>(lumaro::LoadLE32(headers + 14 + 4));
  LONG height = static_cast<LONG>(lumaro::LoadLE32(headers + 14 + 8));
  WORD bits = lumaro::LoadLE16(headers + 14 + 14);
  if (headers[0] != 'B' || headers[1] != 'M') return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  if (width <= 0 || height <= 0 || static_cast<DWORD>(width) > kMaxThumbSide ||
      static_cast<DWORD>(height) > kMaxThumbSide)
    return false;
  WORD entries = BmpPaletteEntries(bits);
  DWORD stride = BmpStride(static_cast<DWORD>(width), bits);
  std::uint64_t need = kBmpHeadersSize + 4ull * entries + static_cast<std::uint64_t>(stride) * height;
  if (need > length) return false;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kThumbPixelsAt + static_cast<std::size_t>(stride) * height);
  if (!block) return false;
  auto* p = static_cast<BYTE*>(GlobalLock(block));
  std::memcpy(p + kThumbHeadersAt, headers, sizeof headers);
  lumaro::StoreLE16(p + kThumbRowsAt, static_cast<WORD>(height));
  lumaro::StoreLE16(p + kThumbStrideAt, static_cast<WORD>(stride));
  lumaro::StoreLE16(p + kThumbPaletteEntriesAt, entries);
  lumaro::StoreLE32(p + kThumbCursorAt, 0);
  bool ok = ReadFile(file, p + kThumbPaletteAt, 4u * entries, &got, nullptr) && got == 4u * entries;
  DWORD pixels = stride * static_cast<DWORD>(height);
  ok = ok && ReadFile(file, p + kThumbPixelsAt, pixels, &got, nullptr) && got == pixels;
  GlobalUnlock(block);
  if (!ok) {
    GlobalFree(block);
    return false;
  }
  if (*holder) GlobalFree(*holder);
  *holder = block;
  return true;
}

VdiError ReadThumbTrailer(UpDnSession& s, HANDLE file, WORD page) {
  DWORD size = GetFileSize(file, nullptr);
  if (size == INVALID_FILE_SIZE) return kUpDnFileRead;
  BYTE entry[4];
  if (!ReadAt(file, 4u + 4u * page, entry, 4)) return kUpDnFileRead;
  DWORD end = lumaro::LoadLE32(entry);
  if (end == 0 || end > size) end = size;
  if (end < kThumbTrailerSize) return 0;
  BYTE trailer[kThumbTrailerSize];
  if (!ReadAt(file, end - kThumbTrailerSize, trailer, sizeof trailer)) return kUpDnFileRead;
  DWORD magic = lumaro::LoadLE32(trailer), offset = lumaro::LoadLE32(trailer + 4);
  DWORD length = lumaro::LoadLE32(trailer + 8);
  // The device's file decides where and how much is read: it must lie
  // within the page, before its trailer.
  if (magic != kThumbTrailerMagic || offset == 0 || length == 0) return 0;
  if (offset > end - kThumbTrailerSize || length > end - kThumbTrailerSize - offset) return 0;
  if (SetFilePointer(file, static_cast<LONG>(offset), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) return 0;
  if (LoadThumbBitmap(&s.thumbBitmap, file, length)) RefreshThumbWindow(s);
  return 0;
}

const BYTE* BuildBitReversal() {
  static const std::array<BYTE, 256> table = [] {
    std::array<BYTE, 256> t{};
    for (int i = 0; i < 256; ++i) {
      int r = 0;
      for (int b = 0; b < 8; ++b) r |= ((i >> b) & 1) << (7 - b);
      t[i] = static_cast<BYTE>(r);
    }
    return t;
  }();
  return table.data();
}

void ReverseBits(BYTE* bytes, std::size_t count) {
  const BYTE* table = BuildBitReversal();
  for (std::size_t i = 0; i < count; ++i) bytes[i] = table[bytes[i]];
}

}  // namespace devgate
