// Logical palettes realised on the simulated system palette.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/tests/gdi_test_util.h"

namespace {

// Selects logical palettes into a DC, realises them and checks how many system entries change.
// MakePalette builds them from lists of colours; SelectPalette's last argument chooses background
// or foreground, and RealizePalette then works on the palette selected. The system palette keeps
// its state between calls, so the order of the steps matters, and the tests select the default
// palette again before deleting their own.
HPALETTE MakePalette(const std::vector<COLORREF>& colours) {
  // LOGPALETTE already holds one entry, so the block has room for one more than the list needs.
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + colours.size() * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
  log->palVersion = 0x300;
  log->palNumEntries = static_cast<WORD>(colours.size());
  for (size_t i = 0; i < colours.size(); ++i)
    log->palPalEntry[i] = PALETTEENTRY{GetRValue(colours[i]), GetGValue(colours[i]), GetBValue(colours[i]), 0};
  return CreatePalette(log);
}

}  // namespace

TEST(Palette, RealizingCountsChangedSystemEntriesOnce) {
  HDC dc = lumaro::gdi::GetScreenDC();
  HPALETTE pal = MakePalette({RGB(1, 2, 3), RGB(4, 5, 6), RGB(255, 255, 255), RGB(7, 8, 9)});
  HPALETTE old = SelectPalette(dc, pal, FALSE);
  EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(RealizePalette(dc), 3u);  // white is a static colour
  EXPECT_EQ(RealizePalette(dc), 0u);
  PALETTEENTRY e[256];
  ASSERT_EQ(GetSystemPaletteEntries(dc, 0, 256, e), 256u);
  EXPECT_EQ(e[255].peRed, 255);
  // The free entries start at 10, after the first static colours, and are taken in order: (1, 2,
  // 3) at 10 and (4, 5, 6) at 11. White takes none, so (7, 8, 9) is at 12.
  EXPECT_EQ(e[10].peRed, 1);
  EXPECT_EQ(e[12].peBlue, 9);
  // The default palette realises nothing.
  SelectPalette(dc, old, FALSE);
  EXPECT_EQ(RealizePalette(dc), 0u);
  DeleteObject(pal);
  DeleteDC(dc);
}

TEST(Palette, BackgroundRealizationOnlyTakesFreeEntries) {
  HDC dc = lumaro::gdi::GetScreenDC();
  std::vector<COLORREF> many;
  // 236 different colours fill every entry that is not static: 256 - 20.
  for (int i = 0; i < 236; ++i) many.push_back(RGB(i, 1, 2));
  HPALETTE full = MakePalette(many);
  SelectPalette(dc, full, FALSE);
  EXPECT_EQ(RealizePalette(dc), 236u);
  HPALETTE other = MakePalette({RGB(3, 1, 4), RGB(1, 5, 9)});
  SelectPalette(dc, other, TRUE);
  EXPECT_EQ(RealizePalette(dc), 0u);  // the system palette is full: nearest colours
  SelectPalette(dc, other, FALSE);
  EXPECT_EQ(RealizePalette(dc), 2u);  // in the foreground it takes entries
  SelectPalette(dc, static_cast<HPALETTE>(HandleCast<HPALETTE>(GetStockObject(DEFAULT_PALETTE))), FALSE);
  DeleteObject(full);
  DeleteObject(other);
  DeleteDC(dc);
}

TEST(Palette, EntriesAndNearestIndex) {
  HPALETTE pal = MakePalette({RGB(0, 0, 0), RGB(250, 0, 0), RGB(0, 0, 250)});
  PALETTEENTRY e[3];
  // Five entries are asked for from index 1, but a palette of three has only two left there.
  EXPECT_EQ(GetPaletteEntries(pal, 1, 5, e), 2u);
  EXPECT_EQ(e[0].peRed, 250);
  // By squared distance red is far nearer than black: 50² + 10² + 10² = 2700 against 200² + 10² +
  // 10² = 40200.
  EXPECT_EQ(GetNearestPaletteIndex(pal, RGB(200, 10, 10)), 1u);
  WORD count = 0;
  // For a palette GetObject gives just the number of entries, a WORD, hence the answer of 2 bytes.
  EXPECT_EQ(GetObject(pal, sizeof(count), &count), 2);
  EXPECT_EQ(count, 3);
  HPALETTE half = CreateHalftonePalette(nullptr);
  EXPECT_EQ(GetPaletteEntries(half, 0, 0, nullptr), 256u);
  DeleteObject(half);
  // A palette entry named by index draws its colour.
  lumaro::test::MemoryCanvas c(1, 1);
  SelectPalette(c.dc(), pal, TRUE);
  SetPixel(c.dc(), 0, 0, PALETTEINDEX(2));
  EXPECT_EQ(c.At(0, 0), RGB(0, 0, 250));
  SelectPalette(c.dc(), static_cast<HPALETTE>(HandleCast<HPALETTE>(GetStockObject(DEFAULT_PALETTE))), TRUE);
  DeleteObject(pal);
  // The version has to be 0x300; one of 0x200 is refused.
  LOGPALETTE bad{0x200, 1, {{0, 0, 0, 0}}};
  EXPECT_FALSE(CreatePalette(&bad));
}

// A window painted a row at a time realises its palette for every row; a
// realisation that changes nothing is remembered, and whatever changes the
// system palette or the palette since makes the next one count again.
TEST(Palette, RealizingAgainCountsWhatChangedSinceTheLastTime) {
  HDC dc = lumaro::gdi::GetScreenDC();
  HPALETTE mine = MakePalette({RGB(11, 22, 33), RGB(44, 55, 66), RGB(77, 88, 99)});
  std::vector<COLORREF> many;
  // None of these colours is in the first palette, so realising them overwrites its three entries.
  for (int i = 0; i < 236; ++i) many.push_back(RGB(i, 200, 3));
  HPALETTE other = MakePalette(many);
  HGDIOBJ stock = GetStockObject(DEFAULT_PALETTE);
  // The steps run in order, and each answer rests on the system palette the earlier steps left.
  // The function in before is given the step's own palette and runs ahead of the selection.
  struct Step {
    const char* what;
    HPALETTE palette;
    BOOL background;
    void (*before)(HPALETTE);
    UINT answer;
  } steps[] = {
      {"first realisation", mine, FALSE, nullptr, 3},
      {"again, nothing changed", mine, FALSE, nullptr, 0},
      {"and again", mine, FALSE, nullptr, 0},
      {"another palette takes every free entry", other, FALSE, nullptr, 236},
      {"so realising again takes its three back", mine, FALSE, nullptr, 3},
      {"an entry of the palette changed", mine, FALSE,
       [](HPALETTE p) {
         // One colour of three is new to the system palette, so the next realisation counts 1.
         PALETTEENTRY e{1, 2, 3, 0};
         SetPaletteEntries(p, 0, 1, &e);
       },
       1},
      {"again after the change", mine, FALSE, nullptr, 0},
      {"in the background now", mine, TRUE, nullptr, 0},
      {"unrealised: its colours are still there", mine, FALSE, [](HPALETTE p) { UnrealizeObject(p); }, 0},
  };
  for (const Step& s : steps) {
    if (s.before) s.before(s.palette);
    SelectPalette(dc, s.palette, s.background);
    EXPECT_EQ(RealizePalette(dc), s.answer) << s.what;
  }
  SelectPalette(dc, static_cast<HPALETTE>(HandleCast<HPALETTE>(stock)), FALSE);
  DeleteObject(mine);
  DeleteObject(other);
  DeleteDC(dc);
}
