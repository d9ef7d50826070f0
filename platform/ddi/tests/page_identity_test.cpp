// A page drawn on a printer DC has the pixels the same calls give on a
// memory DC of the surface's format, whether the driver hooks nothing (the
// engine draws), or hooks everything and hands each call to the matching
// Eng* service, and whatever bands it asks for.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ddi/tests/print_fixture.h"
#include "platform/ddi/tests/print_scenes.h"
#include "platform/gdi/tests/gdi_test_util.h"
#include "platform/gdi/window_dc.h"

namespace {

using lumaro::test::kSceneHeight;
using lumaro::test::kSceneWidth;

constexpr DWORD kAllHooks = HOOK_BITBLT | HOOK_STRETCHBLT | HOOK_TEXTOUT | HOOK_PAINT | HOOK_STROKEPATH |
                            HOOK_FILLPATH | HOOK_STROKEANDFILLPATH | HOOK_LINETO | HOOK_COPYBITS;
constexpr DWORD kAllCaps = GCAPS_BEZIERS | GCAPS_ALTERNATEFILL | GCAPS_WINDINGFILL;

struct Driver {
  const char* what;
  DWORD hooks;
  DWORD caps;
  const char* bands;      // "" for none
  const char* band_size;  // "" for the page
};

class PageIdentity : public lumaro::test::PrinterTest {
 protected:
  void Configure(const Driver& d) {
    Set(u"Page", std::to_string(kSceneWidth) + "," + std::to_string(kSceneHeight));
    Set(u"Hooks", d.hooks);
    Set(u"Caps", d.caps);
    Set(u"Punt", 1);
    Set(u"Bands", d.bands);
    Set(u"BandSize", d.band_size);
  }

  // The scene printed as one page; the driver's page image.
  std::vector<COLORREF> Print(const lumaro::test::Scene& scene) {
    HDC dc = Create();
    EXPECT_TRUE(dc);
    if (!dc) return {};
    Start(dc);
    StartPage(dc);
    scene.draw(dc);
    EXPECT_GT(EndPage(dc), 0);
    EndDoc(dc);
    DeleteDC(dc);
    int w = 0, h = 0;
    std::vector<COLORREF> page = Page(&w, &h);
    EXPECT_EQ(w, kSceneWidth);
    EXPECT_EQ(h, kSceneHeight);
    return page;
  }

  // Compares with the memory DC; a differing pair of pages goes to PNG files.
  void ExpectSamePage(const lumaro::test::Scene& scene, const std::vector<COLORREF>& printed, const std::string& tag) {
    lumaro::test::MemoryCanvas memory(kSceneWidth, kSceneHeight, 24);
    scene.draw(memory.dc());
    int differ = 0, first_x = -1, first_y = -1;
    for (int y = 0; y < kSceneHeight; ++y)
      for (int x = 0; x < kSceneWidth; ++x)
        if (printed.size() != static_cast<size_t>(kSceneWidth * kSceneHeight) ||
            printed[static_cast<size_t>(y) * kSceneWidth + x] != memory.At(x, y)) {
          if (differ++ == 0) first_x = x, first_y = y;
        }
    // LUMARO_PAGE_PNG_DIR keeps every page, to be looked at; a failing one is always kept.
    const char* keep = std::getenv("LUMARO_PAGE_PNG_DIR");
    if (differ == 0 && !keep) return;
    std::string base = (keep ? std::string(keep) + "/" : ::testing::TempDir()) + "page_" + tag;
    for (char& c : base)
      if (c == ' ' || c == ',') c = '_';
    lumaro::gdi::WriteDCPng(memory.dc(), base + "_memory.png");
    lumaro::test::MemoryCanvas copy(kSceneWidth, kSceneHeight, 24);
    for (int y = 0; y < kSceneHeight && !printed.empty(); ++y)
      for (int x = 0; x < kSceneWidth; ++x) SetPixel(copy.dc(), x, y, printed[static_cast<size_t>(y) * kSceneWidth + x]);
    lumaro::gdi::WriteDCPng(copy.dc(), base + "_printed.png");
    if (differ == 0) return;
    ADD_FAILURE() << scene.what << " (" << tag << "): " << differ << " pixels differ, the first at " << first_x << ","
                  << first_y << "; pages in " << base << "_*.png";
  }
};

TEST_F(PageIdentity, EveryDriverGivesTheMemoryDcsPixels) {
  const Driver drivers[] = {
      {"hooks nothing", 0, 0, "", ""},
      {"hooks everything", kAllHooks, 0, "", ""},
      {"hooks everything, declares fills and curves", kAllHooks, kAllCaps, "", ""},
  };
  for (const Driver& d : drivers) {
    Configure(d);
    for (const auto& scene : lumaro::test::Scenes()) ExpectSamePage(scene, Print(scene), std::string(d.what) + " " + scene.what);
  }
}

TEST_F(PageIdentity, BandsOfAnyLayoutGiveTheSamePage) {
  const Driver drivers[] = {
      {"one band", kAllHooks, kAllCaps, "0,0", ""},
      {"three overlapping strips", kAllHooks, 0, "0,0;0,40;0,80", "160,45"},
      {"two side by side, unhooked", 0, 0, "0,0;90,0", "90,120"},
      {"twice the whole page", kAllHooks, kAllCaps, "0,0;0,0", ""},
  };
  for (const Driver& d : drivers) {
    Configure(d);
    for (const auto& scene : lumaro::test::Scenes()) ExpectSamePage(scene, Print(scene), std::string(d.what) + " " + scene.what);
  }
}

TEST_F(PageIdentity, TheJournalIsPlayedOncePerBand) {
  Configure({"three bands", kAllHooks, 0, "0,0;0,40;0,80", "160,40"});
  HDC dc = Create();
  ASSERT_TRUE(dc);
  Start(dc);
  StartPage(dc);
  PatBlt(dc, 0, 0, 160, 120, BLACKNESS);  // every band sees it
  PatBlt(dc, 0, 0, 10, 10, WHITENESS);    // only the first band does
  ClearLog();
  EndPage(dc);
  EXPECT_EQ(Lines("BitBlt").size(), 4u) << Log();
  EXPECT_EQ(Lines("NextBand").size(), 3u);
  EndDoc(dc);
  DeleteDC(dc);
}

}  // namespace
