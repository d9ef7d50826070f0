/*
 * Turns the colour table of a bitmap resource into a GDI palette, parsing the resource in place
 * and copying the colours entry by entry. A missing resource, an unreadable bitmap or an empty
 * table gives null. The caller owns the palette and frees it with DeleteObject.
 */
#include "fax/control/faxprimer/wizard_palette.h"

#include <vector>

#include "platform/gdi/packed_dib.h"

namespace faxprimer {

HPALETTE LoadWizardPalette(HMODULE module, UINT bitmap_id) {
  HRSRC found = FindResource(module, MAKEINTRESOURCE(bitmap_id), RT_BITMAP);
  HGLOBAL data = found ? LoadResource(module, found) : HGLOBAL{};
  const auto* bytes = data ? static_cast<const BYTE*>(LockResource(data)) : nullptr;
  lumaro::gdi::PackedDib dib;
  if (!bytes || !lumaro::gdi::ReadPackedDib(bytes, SizeofResource(module, found), &dib) || dib.color_count == 0)
    return HPALETTE{};
  // LOGPALETTE already contains one entry, so 16 colours get room for 17. CreatePalette copies
  // them, so the buffer may go on return.
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + dib.color_count * sizeof(PALETTEENTRY));
  auto* palette = reinterpret_cast<LOGPALETTE*>(storage.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(dib.color_count);
  for (std::size_t i = 0; i < dib.color_count; ++i)
    palette->palPalEntry[i] = PALETTEENTRY{dib.colors[i].rgbRed, dib.colors[i].rgbGreen, dib.colors[i].rgbBlue, 0};
  return CreatePalette(palette);
}

}  // namespace faxprimer
