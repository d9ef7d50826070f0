// Colour tables, palettes and fitted drawing of packed DIBs.
#include "fax/reportjob/dib_draw.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

inline constexpr DWORD kCoreHeaderSize = 12;
inline constexpr DWORD kInfoHeaderSize = 40;

DWORD HeaderSize(const void* header) {
  DWORD size = 0;
  std::memcpy(&size, header, sizeof size);
  return size;
}

// Width, height and bit count of either header.
struct DibShape {
  LONG width = 0, height = 0;
  WORD bits = 0;
};
DibShape ShapeOf(const void* header) {
  DibShape shape;
  if (HeaderSize(header) == kCoreHeaderSize) {
    const auto* bytes = static_cast<const uint8_t*>(header);
    WORD w, h;
    std::memcpy(&w, bytes + 4, 2);
    std::memcpy(&h, bytes + 6, 2);
    std::memcpy(&shape.bits, bytes + 10, 2);
    shape.width = w;
    shape.height = h;
  } else {
    const auto* info = static_cast<const BITMAPINFOHEADER*>(header);
    shape = DibShape{info->biWidth, info->biHeight, info->biBitCount};
  }
  return shape;
}

UINT ColoursByBits(WORD bits) { return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0; }

// Locks a packed DIB for the scope; null when it cannot be locked or is too
// small for its header.
struct LockedDib {
  explicit LockedDib(HGLOBAL handle) : handle(handle) {
    if (!handle) return;
    size = GlobalSize(handle);
    header = GlobalLock(handle);
    if (header && (size < 4 || (HeaderSize(header) != kCoreHeaderSize && HeaderSize(header) != kInfoHeaderSize) ||
                   size < HeaderSize(header))) {
      GlobalUnlock(handle);
      header = nullptr;
    }
  }
  ~LockedDib() {
    if (header) GlobalUnlock(handle);
  }
  HGLOBAL handle;
  std::size_t size = 0;
  void* header = nullptr;
};

}  // namespace

UINT DIBNumColors(const void* header, std::size_t block_size) {
  if (!header) return 0;
  DWORD header_size = HeaderSize(header);
  UINT colours;
  std::size_t entry = 4;
  if (header_size == kCoreHeaderSize) {
    colours = ColoursByBits(ShapeOf(header).bits);
    entry = 3;
  } else {
    const auto* info = static_cast<const BITMAPINFOHEADER*>(header);
    colours = info->biClrUsed ? info->biClrUsed : ColoursByBits(info->biBitCount);
  }
  // Never more entries than the block holds after its header.
  if (block_size != SIZE_MAX) {
    std::size_t room = block_size > header_size ? (block_size - header_size) / entry : 0;
    colours = static_cast<UINT>(std::min<std::size_t>(colours, room));
  }
  return colours;
}

UINT DIBPaletteSize(const void* header, std::size_t block_size) {
  if (!header) return 0;
  return DIBNumColors(header, block_size) * (HeaderSize(header) == kCoreHeaderSize ? 3 : 4);
}

HPALETTE MakePalette(const BITMAPINFOHEADER* header, std::size_t block_size) {
  if (!header || header->biSize != kInfoHeaderSize) return HPALETTE{};
  UINT colours = DIBNumColors(header, block_size);
  UINT entries = colours ? colours : header->biBitCount == 24 ? 256 : 0;
  if (entries == 0 || entries > 0xFFFF) return HPALETTE{};
  std::vector<uint8_t> block(offsetof(LOGPALETTE, palPalEntry) + sizeof(PALETTEENTRY) * entries);
  auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(entries);
  const auto* table = reinterpret_cast<const uint8_t*>(header) + kInfoHeaderSize;  // blue, green, red, reserved
  for (UINT i = 0; i < entries; ++i) {
    PALETTEENTRY& out = palette->palPalEntry[i];
    if (colours) {
      out = PALETTEENTRY{table[i * 4 + 2], table[i * 4 + 1], table[i * 4], 0};
    } else {
      out = PALETTEENTRY{static_cast<BYTE>(32 * (i % 8)), static_cast<BYTE>(32 * ((i / 8) % 8)),
                         static_cast<BYTE>(64 * (i / 64)), 0};
    }
  }
  return CreatePalette(palette);
}

HPALETTE MakePaletteFromDIB(HGLOBAL dib) {
  LockedDib locked(dib);
  if (!locked.header) return HPALETTE{};
  return MakePalette(static_cast<const BITMAPINFOHEADER*>(locked.header), locked.size);
}

int DrawDIB(HDC dc, int x, int y, int width, int height, HGLOBAL dib, int sx, int sy, int swidth, int sheight,
            DWORD rop) {
  if (!dib) return PatBlt(dc, x, y, width, height, rop);
  LockedDib locked(dib);
  if (!locked.header) return 0;
  std::size_t offset = HeaderSize(locked.header) + DIBPaletteSize(locked.header, locked.size);
  if (offset > locked.size) return 0;
  const auto* bits = static_cast<const uint8_t*>(locked.header) + offset;
  // A core header is widened so the stretch reads one kind of header.
  std::vector<uint8_t> info_bytes;
  const BITMAPINFO* info = static_cast<const BITMAPINFO*>(locked.header);
  if (HeaderSize(locked.header) == kCoreHeaderSize) {
    DibShape shape = ShapeOf(locked.header);
    UINT colours = DIBNumColors(locked.header, locked.size);
    info_bytes.resize(kInfoHeaderSize + 4 * std::max(colours, 1u));
    BITMAPINFOHEADER wide{kInfoHeaderSize, shape.width, shape.height, 1, shape.bits, BI_RGB, 0, 0, 0, colours, 0};
    std::memcpy(info_bytes.data(), &wide, sizeof wide);
    const auto* core = static_cast<const uint8_t*>(locked.header) + kCoreHeaderSize;
    for (UINT i = 0; i < colours; ++i) std::memcpy(&info_bytes[kInfoHeaderSize + i * 4], core + i * 3, 3);
    info = reinterpret_cast<const BITMAPINFO*>(info_bytes.data());
  }
  // The bits must hold every row the header claims.
  DibShape shape = ShapeOf(locked.header);
  std::size_t stride = ((static_cast<std::size_t>(std::abs(shape.width)) * shape.bits + 31) / 32) * 4;
  if (stride * static_cast<std::size_t>(std::abs(shape.height)) > locked.size - offset) return 0;
  return StretchDIBits(dc, x, y, width, height, sx, sy, swidth, sheight, bits, info, DIB_RGB_COLORS, rop);
}

int DrawDIBWithPalette(HDC dc, int x, int y, int width, int height, HGLOBAL dib, int sx, int sy, int swidth,
                       int sheight, DWORD rop) {
  HPALETTE palette = MakePaletteFromDIB(dib);
  if (!palette) return DrawDIB(dc, x, y, width, height, dib, sx, sy, swidth, sheight, rop);
  int saved = SaveDC(dc);
  SelectPalette(dc, palette, FALSE);
  RealizePalette(dc);
  int result = DrawDIB(dc, x, y, width, height, dib, sx, sy, swidth, sheight, rop);
  RestoreDC(dc, saved);
  DeleteObject(palette);
  return result;
}

SIZE FitDIBSize(int width, int height, const RECT& rect) {
  long w = std::abs(width), h = std::abs(height);
  long rw = rect.right - rect.left, rh = rect.bottom - rect.top;
  // Checked first: an empty bitmap or rectangle would double or halve for ever.
  if (w == 0 || h == 0 || rw <= 0 || rh <= 0) return SIZE{0, 0};
  if (w < rw) {
    while (h < rh && w < rw) {
      w *= 2;
      h *= 2;
    }
  }
  while ((w > rw || h > rh) && w > 0 && h > 0) {
    w /= 2;
    h /= 2;
  }
  return SIZE{static_cast<LONG>(w), static_cast<LONG>(h)};
}

DWORD DrawDIBFitted(HDC dc, HGLOBAL dib, const RECT* rect) {
  LockedDib locked(dib);
  if (!locked.header || !rect) return 0;
  DibShape shape = ShapeOf(locked.header);
  SIZE fitted = FitDIBSize(shape.width, shape.height, *rect);
  if (fitted.cx == 0 || fitted.cy == 0) return 0;
  int abs_height = std::abs(shape.height);
  DrawDIBWithPalette(dc, rect->left, rect->top, fitted.cx, fitted.cy, dib, 0, 0, shape.width, abs_height, SRCCOPY);
  return MAKELONG(static_cast<WORD>(fitted.cx), static_cast<WORD>(fitted.cy));
}
