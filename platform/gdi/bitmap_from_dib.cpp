// From a packed DIB to a device bitmap and its palette.
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/packed_dib.h"

namespace lumaro::gdi {

// Turns a packed DIB in memory into a device bitmap, a palette or both. The colour table becomes a
// logical palette, or a halftone palette stands in where there is none. That palette is selected
// and realized before CreateDIBitmap runs, so the pixels are converted with it in force, and the
// DC's former palette is then put back.
HPALETTE PaletteOfColorTable(const RGBQUAD* colors, size_t count) {
  if (!colors || count == 0 || count > 256) return nullptr;
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
  log->palVersion = 0x300;
  log->palNumEntries = static_cast<WORD>(count);
  for (size_t i = 0; i < count; ++i) {
    log->palPalEntry[i] = PALETTEENTRY{colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 0};
  }
  return CreatePalette(log);
}

HBITMAP BitmapFromPackedDib(const BYTE* dib, size_t size, HDC dc, HPALETTE* palette_out, BOOL want_palette,
                            BOOL want_bitmap) {
  // Cleared before parsing, so an unreadable DIB leaves the caller a null palette.
  if (palette_out) *palette_out = nullptr;
  PackedDib parsed;
  if (!ReadPackedDib(dib, size, &parsed)) return nullptr;
  HPALETTE palette = nullptr;
  if (want_palette) {
    if (parsed.header.biBitCount <= 8 && parsed.color_count) {
      palette = PaletteOfColorTable(parsed.colors, parsed.color_count);
    } else if (dc) {
      palette = CreateHalftonePalette(dc);  // a DIB without a colour table
    }
  }
  HBITMAP bitmap = nullptr;
  if (want_bitmap && dc) {
    HPALETTE previous = nullptr;
    if (palette) {
      previous = SelectPalette(dc, palette, FALSE);
      RealizePalette(dc);
    }
    auto* info = reinterpret_cast<BITMAPINFO*>(&parsed.header);
    bitmap = CreateDIBitmap(dc, &parsed.header, CBM_INIT, parsed.pixels, info, DIB_RGB_COLORS);
    if (previous) {
      SelectPalette(dc, previous, TRUE);
      RealizePalette(dc);
    }
  }
  if (palette_out) {
    *palette_out = palette;
  } else if (palette) {
    DeleteObject(palette);
  }
  // Null here does not mean there is no palette: with a null dc, a colour table can still have
  // filled *palette_out, which the caller must delete.
  return bitmap;
}

}  // namespace lumaro::gdi
