#include "viewer/docscope/ox_dib.h"

#include <cstdlib>

#include "platform/gdi/packed_dib.h"
#include "platform/kernel/resources.h"
#include "platform/paint/icons.h"

BOOL COXDIB::Read(LPCSTR name, HINSTANCE module) {
  Empty();
  if (!module) module = AfxFindResourceHandle(name, RT_BITMAP);
  HRSRC res = FindResource(module, name, RT_BITMAP);
  if (!res) return FALSE;
  const auto* bytes = static_cast<const BYTE*>(LockResource(LoadResource(module, res)));
  return bytes ? SetPackedDib(bytes, SizeofResource(module, res)) : FALSE;
}

BOOL COXDIB::SetPackedDib(const BYTE* bytes, std::size_t size) {
  Empty();
  lumaro::gdi::PackedDib parsed;
  if (!bytes || !lumaro::gdi::ReadPackedDib(bytes, size, &parsed)) return FALSE;
  dib_.assign(bytes, bytes + size);
  return TRUE;
}

CSize COXDIB::GetSize() const {
  lumaro::gdi::PackedDib parsed;
  if (IsEmpty() || !lumaro::gdi::ReadPackedDib(dib_.data(), dib_.size(), &parsed)) return CSize(0, 0);
  return CSize(parsed.header.biWidth, std::abs(parsed.header.biHeight));
}

CPalette* COXDIB::GetPalette() const {
  lumaro::gdi::PackedDib parsed;
  if (IsEmpty() || !lumaro::gdi::ReadPackedDib(dib_.data(), dib_.size(), &parsed) || parsed.color_count == 0)
    return nullptr;
  std::vector<BYTE> room(sizeof(LOGPALETTE) + parsed.color_count * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(room.data());
  log->palVersion = 0x300;
  log->palNumEntries = static_cast<WORD>(parsed.color_count);
  PALETTEENTRY* entries = log->palPalEntry;  // the table runs on past the declared one entry
  for (std::size_t i = 0; i < parsed.color_count; ++i) {
    const RGBQUAD& q = parsed.colors[i];
    entries[i] = PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
  }
  auto* palette = new CPalette;
  if (!palette->CreatePalette(log)) {
    delete palette;
    return nullptr;
  }
  return palette;
}

HBITMAP COXDIB::MakeBitmap(CDC* dc) const {
  lumaro::gdi::PackedDib parsed;
  if (!dc || IsEmpty() || !lumaro::gdi::ReadPackedDib(dib_.data(), dib_.size(), &parsed)) return HBITMAP();
  return CreateDIBitmap(dc->m_hDC, &parsed.header, CBM_INIT, parsed.pixels,
                        reinterpret_cast<BITMAPINFO*>(&parsed.header), DIB_RGB_COLORS);
}
