// Logical palettes and their realisation on the simulated system palette.
#include <cstring>
#include <mutex>

#include "platform/gdi/metafile_recorder.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette_tables.h"
#include "platform/gdi/surface.h"
#include "platform/gdi/system_palette.h"

using namespace lumaro::gdi;

namespace lumaro::gdi {

namespace {
// Held around the uses of the shared system palette below, since the SystemPalette methods defined
// here take no lock themselves.
std::mutex palette_mutex;

// Ignores peFlags, so an entry asking for special treatment can still match a stored colour, whose
// flags are 0.
bool SameColor(const PALETTEENTRY& a, const PALETTEENTRY& b) {
  return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}
}  // namespace

SystemPalette::SystemPalette() { Reset(); }

// Raising the generation makes any settled record stale, so the next realisation searches again.
void SystemPalette::Reset() {
  ++generation_;
  for (auto& e : entries_) e = PALETTEENTRY{0, 0, 0, 0};
  owners_.fill(nullptr);
  for (int i = 0; i < 20; ++i) {
    COLORREF c = kStaticColors[i];
    entries_[StaticColorSlot(i)] = PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), 0};
  }
}

// Gives up ownership only: the colours stay in their slots, so a later search can take them back
// without counting a change. The pointer is compared and not followed.
void SystemPalette::Forget(const PaletteObject* palette) {
  for (auto& owner : owners_)
    if (owner == palette) owner = nullptr, ++generation_;
}

// The entries are compared as well as the pointer, because SetPaletteEntries can alter a palette
// in place without touching the generation.
bool SystemPalette::IsSettled(const PaletteObject* palette, const std::vector<PALETTEENTRY>& entries,
                              bool background) const {
  return settled_ && settled_->generation == generation_ && settled_->palette == palette &&
         settled_->background == background && settled_->entries.size() == entries.size() &&
         std::memcmp(settled_->entries.data(), entries.data(), entries.size() * sizeof(PALETTEENTRY)) == 0;
}

// A result is recorded as settled only after a search that altered nothing. For one new colour
// starting at generation 5, the first call fills a slot and moves to 6, the second finds the same
// slot again and settles at 6, and the third returns 0 without searching.
UINT SystemPalette::Realize(const PaletteObject* palette, const std::vector<PALETTEENTRY>& entries, bool background) {
  if (IsSettled(palette, entries, background)) return 0;
  const std::array<PALETTEENTRY, 256> entries_before = entries_;
  const std::array<const PaletteObject*, 256> owners_before = owners_;
  const std::uint64_t generation_before = generation_;
  UINT changed = Search(palette, entries, background);
  const bool same = std::memcmp(entries_.data(), entries_before.data(), sizeof(entries_)) == 0 &&
                    owners_ == owners_before;
  // Search raises the generation merely by releasing slots it may then reclaim, so the count is
  // rewound and raised once only if the tables really differ.
  generation_ = generation_before + (same ? 0 : 1);
  if (same) settled_ = Settled{palette, entries, background, generation_};
  return changed;
}

UINT SystemPalette::Search(const PaletteObject* palette, const std::vector<PALETTEENTRY>& entries, bool background) {
  // The palette's own entries from an earlier realisation are free to it again.
  Forget(palette);
  std::array<bool, 256> taken{};
  UINT changed = 0;
  auto is_static = [](int i) { return i < 10 || i >= 246; };
  for (const PALETTEENTRY& want : entries) {
    // An explicit entry holds a hardware palette index, not a colour, so it needs no slot.
    if (want.peFlags & PC_EXPLICIT) continue;
    int found = -1;
    // An exact colour already there (static, this palette's, or another's
    // unless it is reserved for animation) is shared.
    if (!(want.peFlags & (PC_RESERVED | PC_NOCOLLAPSE))) {
      for (int i = 0; i < 256 && found < 0; ++i)
        if (SameColor(entries_[i], want) && (is_static(i) || taken[i] || owners_[i] != nullptr)) found = i;
    }
    if (found >= 0) {
      if (!is_static(found) && !owners_[found]) owners_[found] = palette;
      continue;
    }
    // Else a free entry, preferring one that already holds the colour.
    for (int i = 10; i < 246 && found < 0; ++i)
      if (!owners_[i] && SameColor(entries_[i], want)) found = i;
    for (int i = 10; i < 246 && found < 0; ++i)
      if (!owners_[i]) found = i;
    // In the foreground, an entry another palette holds.
    if (found < 0 && !background)
      for (int i = 10; i < 246 && found < 0; ++i)
        if (owners_[i] != palette) found = i;
    // Reached in the background when all 236 slots between the static ones are owned, and in the
    // foreground once this palette owns them all.
    if (found < 0) continue;  // maps to the nearest colour
    // Must come before the overwrite. A free slot that already held the colour is claimed without
    // being counted.
    if (!SameColor(entries_[found], want)) ++changed;
    entries_[found] = PALETTEENTRY{want.peRed, want.peGreen, want.peBlue, 0};
    owners_[found] = palette;
    taken[found] = true;
  }
  return changed;
}

SystemPalette& TheSystemPalette() {
  static SystemPalette palette;
  return palette;
}

}  // namespace lumaro::gdi

HPALETTE CreatePalette(const LOGPALETTE* log) {
  if (!log || log->palVersion != 0x300 || log->palNumEntries == 0) return nullptr;
  auto palette = std::make_shared<PaletteObject>();
  // Copies palNumEntries entries, so the caller may free its LOGPALETTE afterwards.
  palette->entries.assign(log->palPalEntry, log->palPalEntry + log->palNumEntries);
  return HandleCast<HPALETTE>(AddObject(palette));
}

HPALETTE CreateHalftonePalette(HDC) {
  auto palette = std::make_shared<PaletteObject>();
  const auto& table = HalftonePaletteEntries();
  // Each palette gets its own copy, so SetPaletteEntries on one leaves the shared table alone.
  palette->entries.assign(table.begin(), table.end());
  return HandleCast<HPALETTE>(AddObject(palette));
}

HPALETTE SelectPalette(HDC hdc, HPALETTE hpal, BOOL force_background) {
  auto dc = FindDc(hdc);
  auto palette = FindAs<PaletteObject>(hpal, ObjectKind::Palette);
  if (!dc || !palette) return nullptr;
  // Recorded before the DC is touched, so a refused record leaves the old selection in place.
  if (dc->recorder && !RecordSelectPalette(*dc, hpal)) return nullptr;
  HPALETTE previous = HandleCast<HPALETTE>(dc->palette_handle);
  dc->palette = std::move(palette);
  dc->palette_handle = hpal;
  // Only remembered here; it takes effect when RealizePalette passes it on, where it stops the
  // search from taking other palettes' slots.
  dc->palette_background = force_background != FALSE;
  return previous;
}

UINT RealizePalette(HDC hdc) {
  auto dc = FindDc(hdc);
  if (!dc || !dc->palette) return GDI_ERROR;
  // A recording DC notes the call and leaves the system palette as it is.
  if (dc->recorder) {
    RecordBare(*dc, emf::kRealizePalette);
    return 0;
  }
  if (dc->palette_handle == GetStockObject(DEFAULT_PALETTE)) return 0;
  std::lock_guard lock(palette_mutex);
  return TheSystemPalette().Realize(dc->palette.get(), dc->palette->entries, dc->palette_background);
}

BOOL UnrealizeObject(HGDIOBJ handle) {
  auto object = FindObject(handle);
  if (!object) return FALSE;
  // Other kinds of object succeed with nothing done. A palette loses its slots and is searched for
  // afresh when next realised.
  if (object->kind == ObjectKind::Palette) {
    std::lock_guard lock(palette_mutex);
    TheSystemPalette().Forget(static_cast<PaletteObject*>(object.get()));
  }
  return TRUE;
}

UINT GetPaletteEntries(HPALETTE hpal, UINT start, UINT count, LPPALETTEENTRY out) {
  auto palette = FindAs<PaletteObject>(hpal, ObjectKind::Palette);
  if (!palette) return 0;
  UINT size = static_cast<UINT>(palette->entries.size());
  // Without a buffer the answer is the palette's full size, whatever start and count say.
  if (!out) return size;
  if (start >= size) return 0;
  // Subtracting avoids the overflow that start + count could meet. With 256 entries, start 250 and
  // count 10 give 6.
  if (count > size - start) count = size - start;
  for (UINT i = 0; i < count; ++i) out[i] = palette->entries[start + i];
  return count;
}

UINT SetPaletteEntries(HPALETTE hpal, UINT start, UINT count, const PALETTEENTRY* in) {
  auto palette = FindAs<PaletteObject>(hpal, ObjectKind::Palette);
  if (!palette || !in) return 0;
  UINT size = static_cast<UINT>(palette->entries.size());
  if (start >= size) return 0;
  if (count > size - start) count = size - start;
  // Changes the logical palette alone; the system palette follows at the next RealizePalette. The
  // palette never grows here.
  for (UINT i = 0; i < count; ++i) palette->entries[start + i] = in[i];
  return count;
}

UINT GetNearestPaletteIndex(HPALETTE hpal, COLORREF color) {
  auto palette = FindAs<PaletteObject>(hpal, ObjectKind::Palette);
  if (!palette) return CLR_INVALID;
  std::vector<RGBQUAD> quads;
  for (const auto& e : palette->entries) quads.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
  // The quads keep the palette's order, so the position found is the palette index. The mask drops
  // the COLORREF's high byte, which can mark a palette-relative colour.
  return NearestColorIndex(quads, color & 0xFFFFFF);
}

UINT GetSystemPaletteEntries(HDC, UINT start, UINT count, LPPALETTEENTRY out) {
  if (!out) return 256;
  if (start >= 256) return 0;
  if (count > 256 - start) count = 256 - start;
  // Held for the whole copy, so a realisation cannot change entries halfway through.
  std::lock_guard lock(palette_mutex);
  for (UINT i = 0; i < count; ++i) out[i] = TheSystemPalette().Entry(static_cast<int>(start + i));
  return count;
}

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
  auto dc = FindDc(hdc);
  if (!dc) return CLR_INVALID;
  COLORREF c = ResolveColor(*dc, color);
  if (dc->bitmap && dc->bitmap->surface->BitsPerPixel() <= 8) {
    const Surface& s = *dc->bitmap->surface;
    // Going to a pixel value and back yields the colour the bitmap can actually hold.
    return s.RawToColor(s.ColorToRaw(c));
  }
  return c;
}
