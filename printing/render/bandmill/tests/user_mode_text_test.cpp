/*
 * Drives RBNTTextOut with built packets, replays the recorded page and judges the text by its
 * pixels. Each test follows the same path: a PacketSpec goes through TextRun inside RecordEntries,
 * Replay turns the recording into a PageImage, and InkOf or PixelAt reads it back. The runs of a
 * page share one text state, so the tests also check that its bitmap is white again after a run,
 * that a failed set-up carries over to later runs, and that closing the page leaves no blocks
 * behind.
 */
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/base/byte_order.h"
#include "printing/render/bandmill/tests/replay_harness.h"
#include "printing/render/bandmill/tests/text_fixture.h"
#include "printing/render/bandmill/user_mode_text.h"

namespace bandmill::test {
namespace {

// EdgeCases takes 300 as the page's own resolution, so runs at this one land unscaled.
constexpr std::uint16_t kTextResolution[2] = {300, 300};

// The box is half-open: Add(5, 7) on a fresh one gives left 5, top 7, right 6, bottom 8. Without
// ink, right and bottom stay -1, below left and top, so loops over the box do nothing; tests check
// `pixels` first where ink is required.
struct InkBox {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  long pixels = 0;
  void Add(int x, int y) {
    left = std::min(left, x), top = std::min(top, y), right = std::max(right, x + 1), bottom = std::max(bottom, y + 1);
    ++pixels;
  }
};

// The colour of a replayed pixel (0x00BBGGRR; kind 0 black or white).
std::uint32_t PixelAt(const PageImage& image, std::uint32_t renderer, int x, int y) {
  // A row holds its planes one after another, each `widthBytes` long, so the step to the next row
  // covers all of them.
  const std::size_t rowBytes = static_cast<std::size_t>(image.planes) * image.widthBytes;
  const std::uint8_t* row = image.bits.data() + y * rowBytes;
  // In the one-bit page a set bit is white and the leftmost pixel is the highest bit.
  if (KindOf(renderer) == kMono) return (row[x / 8] & (0x80 >> (x % 8))) ? 0xFFFFFF : 0x000000;
  // The first plane goes into the low byte, which is red in 0x00BBGGRR.
  return row[x] | row[image.widthBytes + x] << 8 | row[2 * image.widthBytes + x] << 16;
}

// Ink is whatever differs from `paper`, so white text on a black page counts too once the caller
// passes black.
InkBox InkOf(const PageImage& image, std::uint32_t renderer, const PAGESTUFFtag& d, std::uint32_t paper = 0xFFFFFF) {
  InkBox box;
  for (int y = 0; y < d.pageExtentY; ++y)
    for (int x = 0; x < d.pageExtentX; ++x)
      if (PixelAt(image, renderer, x, y) != paper) box.Add(x, y);
  return box;
}

// The state's bitmap serves one run after another. A byte other than 0xFF left in it could show up
// in the next run whose box covers that place.
bool BitmapWhite(const UserModeTextState* s) {
  const std::size_t n = static_cast<std::size_t>(s->rowBytes) * s->height;
  return std::all_of(s->bits, s->bits + n, [](std::uint8_t b) { return b == 0xFF; });
}

// Hands back the entry's own answer: 1 for a run that was drawn, 0 for a refused one. The packet
// lives only for the duration of the call.
std::int32_t TextRun(RBPAGEHANDLE* h, void* dev, const PacketSpec& wanted, const QXRECT* clip = nullptr,
                 const std::uint16_t* resolution = kTextResolution) {
  const auto packet = BuildPacket(wanted);
  return RBNTTextOut(h, dev, 0, packet.data(), resolution, TextPrinterTest::kPrinter, clip);
}

class UserModeText : public TextPrinterTest {};

TEST_F(UserModeText, NoGhostsAfterOverlappingAndOverflowingRuns) {
  const PAGESTUFFtag page = MakePage(600, 4, 64, 64);
  // Runs on neighbouring rows whose boxes overlap, then one whose box is much
  // smaller than the ink the face draws, then one covering all of them.
  std::vector<PacketSpec> runs = {FaceRun(u"Hamburg", 40, 20, 60), FaceRun(u"efonstiv", 40, 30, 90),
                                  FaceRun(u"Quiz", 40, 10, 100)};
  PacketSpec tight = FaceRun(u"Jgy", 60, 300, 160);
  // With so low a box, clearing only the box's rows after the run would leave the rest of the
  // glyphs in the bitmap.
  tight.box[1] = 150, tight.box[3] = 155;  // the ink reaches far above and below
  runs.push_back(tight);
  auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
    for (const PacketSpec& r : runs) {
      // ASSERT leaves only this lambda when it fails, not the test, so the checks after the
      // recording still run.
      ASSERT_EQ(TextRun(h, dev, r), 1);
      ASSERT_NE(h->page->textState(), nullptr);
      EXPECT_TRUE(BitmapWhite(h->page->textState())) << "after the run at " << r.positions[0];
    }
    // A run over everything brings nothing of the earlier runs back.
    PacketSpec blank = FaceRun(u" ", 40, 0, 100);
    // The box spans nearly the whole 600 by 256 page, so ink left anywhere under it in the bitmap
    // would be copied out with the blank.
    blank.box[0] = 0, blank.box[1] = 0, blank.box[2] = 599, blank.box[3] = 255;
    ASSERT_EQ(TextRun(h, dev, blank), 1);
  });
  ASSERT_EQ(rec->closeResult, 0);
  const PageImage before = Replay(*rec, 0);
  const InkBox ink = InkOf(before, 0, page);
  // Ink only inside the boxes of the first four runs: the last one is blank.
  if (const char* dir = std::getenv("BANDMILL_TEXT_PNM")) WritePnm(std::string(dir) + "/ghosts.pbm", before, kMono, 600, 256);
  // An empty page would pass the loop below without a single comparison.
  EXPECT_GT(ink.pixels, 0);
  for (int y = 0; y < page.pageExtentY; ++y)
    for (int x = 0; x < page.pageExtentX; ++x) {
      // Only black pixels are tested. Each must lie in the box of at least one run, so for the
      // tight run nothing outside rows 150 to 154 may print unless another box covers it.
      if (PixelAt(before, 0, x, y) != 0) continue;
      const bool inside = std::any_of(runs.begin(), runs.end(), [&](const PacketSpec& r) {
        return x >= r.box[0] && x < r.box[2] && y >= r.box[1] && y < r.box[3];
      });
      ASSERT_TRUE(inside) << x << "," << y;
    }
}


// Restores the system calls a test replaced.
struct CallsGuard {
  // The calls are saved on construction, so the guard has to be declared before the first
  // replacement. Its destructor also restores them when an ASSERT leaves the test early.
  UserModeTextCalls saved = GetUserModeTextCalls();
  ~CallsGuard() { SetUserModeTextCalls(saved); }
};

// Each case lets one step of the set-up fail. The first run must answer 0; the second, made with
// the working calls back in place, shows whether the failure is remembered for the page.
TEST_F(UserModeText, RefusedSetUpAnswersZeroForTheRunAndTheRestOfThePage) {
  struct Case {
    const char* what;
    void (*refuse)(UserModeTextCalls&);
    bool later;  // whether later runs of the page are refused too
  };
  const Case cases[] = {
      {"state", [](UserModeTextCalls& c) { c.AllocateState = [] { return static_cast<UserModeTextState*>(nullptr); }; }, false},
      {"printer DC", [](UserModeTextCalls& c) { c.CreatePrinterDC = [](const char16_t*) { return HDC{}; }; }, true},
      {"memory DC", [](UserModeTextCalls& c) { c.CreateMemoryDC = [](HDC) { return HDC{}; }; }, true},
      {"bitmap", [](UserModeTextCalls& c) { c.CreateTextDib = [](HDC, const BITMAPINFO*, void**) { return HBITMAP{}; }; }, true},
      {"font", [](UserModeTextCalls& c) { c.CreateFont = [](const LOGFONTW*) { return HFONT{}; }; }, true},
  };
  const PAGESTUFFtag page = MakePage(400, 1, 100, 100);
  const PacketSpec run = FaceRun(u"Hamburg", 40, 20, 60);
  for (const Case& k : cases) {
    CallsGuard guard;
    // Starting from the defaults, `refuse` replaces a single call, so the steps before it succeed
    // and their results have to be released again.
    UserModeTextCalls calls = DefaultUserModeTextCalls();
    k.refuse(calls);
    auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
      SetUserModeTextCalls(calls);
      EXPECT_EQ(TextRun(h, dev, run), 0) << k.what;
      // The state's memory is asked again by the next run; a failed set-up
      // is not retried.
      SetUserModeTextCalls(DefaultUserModeTextCalls());
      // The font case makes only the first run; it is told apart by its function pointer.
      if (k.refuse != cases[4].refuse) {
        EXPECT_EQ(TextRun(h, dev, run), k.later ? 0 : 1) << k.what;
      }
    });
    EXPECT_EQ(rec->closeResult, 0) << k.what;
    // Whatever the set-up obtained from the host before it failed must be returned by the time the
    // page is closed.
    EXPECT_EQ(rec->host.liveBlocks(), 0) << k.what;
    // The state case is left out because its second run succeeds and does leave ink.
    if (k.later) {
      EXPECT_EQ(InkOf(Replay(*rec, 0), 0, page).pixels, 0) << k.what;
    }
  }
}

// Each case spoils one field of a good packet, and the entry must answer 0 without reading past
// the size the packet states.
TEST_F(UserModeText, PacketsReachingPastTheirSizeAreRefused) {
  const PAGESTUFFtag page = MakePage(400, 1, 100, 100);
  // Three characters in "Arial" make 180 bytes, with the text at 148 and the positions at 156.
  const auto good = BuildPacket(FaceRun(u"Ham", 40, 20, 60));
  struct Case {
    const char* what;
    std::size_t offset;
    std::uint32_t value;
  };
  const std::uint32_t size = static_cast<std::uint32_t>(good.size());
  // Four glyphs would need positions up to 156 + 32 = 188, past 180. The huge count times two or
  // eight is 0 in 32 bits, so a check on a wrapped product would let it through. Positions at 172
  // would end at 196.
  const Case cases[] = {
      {"size below the fixed part", 4, 100},
      {"glyph count past the end", 88, 4},
      {"huge glyph count", 88, 0x80000000u},
      {"string offset past the end", 128, size},
      {"positions past the end", 132, size - 8},
      {"name offset past the end", 124, size + 2},
      {"name without terminator", 124, size - 2},
  };
  auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
    for (const Case& k : cases) {
      auto bad = good;
      // The packet ends in the high half of the last y, which is 60, so its last unit is zero and
      // would terminate the name. The 'x' makes it nonzero.
      if (k.offset == 124 && k.value == size - 2) {
        // The last unit of the packet is nonzero and the name starts there.
        bad[size - 2] = 'x';
      }
      lumaro::StoreLE32(bad.data() + k.offset, k.value);
      // Only what the size field allows is readable (ASan).
      const std::uint32_t allowed = std::min<std::uint32_t>(lumaro::LoadLE32(bad.data() + 4), size);
      // The copy is cut to the stated size, so a read beyond it leaves the heap block. At least 8
      // bytes remain because the size field itself sits at offset 4.
      std::vector<std::uint8_t> exact(bad.begin(), bad.begin() + std::max<std::uint32_t>(allowed, 8));
      EXPECT_EQ(RBNTTextOut(h, dev, 0, exact.data(), kTextResolution, kPrinter, nullptr), 0) << k.what;
    }
    // The refusals before must not spoil the page: the good packet still draws.
    EXPECT_EQ(RBNTTextOut(h, dev, 0, good.data(), kTextResolution, kPrinter, nullptr), 1);
  });
  EXPECT_GT(InkOf(Replay(*rec, 0), 0, page).pixels, 0);
}

TEST_F(UserModeText, EdgeCases) {
  struct Case {
    const char* what;
    PacketSpec run;
    std::uint16_t textResolution;
    std::uint32_t paper;        // the page under the text
    std::uint32_t colour;       // the text's
    int left, right;            // where the ink must lie (exclusive right)
    int minLeft;                // ink starts at or after this column
  };
  // The run starts 30 pixels left of the page, so part of its ink has to be cut off at column 0.
  PacketSpec negative = FaceRun(u"Hamburg", 40, -30, 60);
  // The run is wider than the 200 columns left to it. Its case allows a right edge of 399, so
  // column 399 must stay paper.
  PacketSpec lastColumn = FaceRun(u"Hamburgefonstiv", 40, 200, 60);
  PacketSpec longName = FaceRun(u"Hamburg", 40, 20, 60);
  longName.face = u"An Unknown Face Name Of 32 Chars";
  // LOGFONTW's face name has room for 32 units including the terminator, so this name is one too
  // long to fit whole.
  ASSERT_EQ(longName.face.size(), 32u);
  // 20 pixels per em from column 10 at 150 dpi become 40 pixels from column 20 at 300 dpi, hence
  // the 20 in the case's left limits.
  PacketSpec half = FaceRun(u"Hamburg", 20, 10, 30);  // at 150 dpi
  PacketSpec white = FaceRun(u"Hamburg", 40, 20, 60);
  white.colour = 0xFFFFFF;
  const Case cases[] = {
      {"negative column", negative, 300, 0xFFFFFF, 0x000000, 0, 400, 0},
      {"last column", lastColumn, 300, 0xFFFFFF, 0x000000, 200, 399, 200},
      {"32-character face name", longName, 300, 0xFFFFFF, 0x000000, 20, 400, 20},
      {"150 dpi text", half, 150, 0xFFFFFF, 0x000000, 20, 400, 20},
      {"white on black", white, 300, 0x000000, 0xFFFFFF, 20, 400, 20},
  };
  const PAGESTUFFtag page = MakePage(400, 2, 64, 64);
  for (const Case& k : cases) {
    const std::uint16_t resolution[2] = {k.textResolution, k.textResolution};
    const QXRECT clip{0, 0, 400, 128};
    const std::uint16_t ratio = static_cast<std::uint16_t>(300 / k.textResolution);
    // The clip is given at the text's resolution: for 150 dpi the ratio is 2 and the 400 by 128
    // page becomes 200 by 64.
    const QXRECT scaledClip{0, 0, static_cast<std::int16_t>(400 / ratio), static_cast<std::int16_t>(128 / ratio)};
    auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) {
      // Black paper is laid down first as a filled rectangle, through a zeroed and therefore solid
      // black brush, so that white text has something to show against.
      if (k.paper != 0xFFFFFF) {
        RBLOGBRUSH black{};
        RBPHYSBRUSH brush;
        ASSERT_EQ(RBRealizeObject(h, dev, 2, &black, &brush, nullptr), 40);
        DRAWMODE mode{};
        mode.Rop2 = 13;
        mode.bkMode = 2;
        const QXPOINT corners[2] = {{0, 0}, {400, 128}};
        ASSERT_EQ(RBOutput(h, dev, 6, 2, corners, nullptr, &brush, &mode, nullptr, nullptr, nullptr, nullptr), 1);
      }
      EXPECT_EQ(TextRun(h, dev, k.run, &scaledClip, resolution), 1) << k.what;
      EXPECT_TRUE(BitmapWhite(h->page->textState())) << k.what;
    });
    (void)clip;
    // The same recording is replayed in one bit and in colour, so both outputs are held to the
    // same limits.
    for (std::uint32_t renderer : {0u, 15u}) {
      const PageImage image = Replay(*rec, renderer);
      const InkBox ink = InkOf(image, renderer, page, k.paper);
      ASSERT_GT(ink.pixels, 0) << k.what;
      EXPECT_GE(ink.left, k.minLeft) << k.what;
      EXPECT_LE(ink.right, k.right) << k.what;
      for (int y = ink.top; y < ink.bottom; ++y)
        for (int x = ink.left; x < ink.right; ++x) {
          // Every pixel in the ink box is either paper or exactly the text's colour; blended edges
          // would fail here.
          const std::uint32_t c = PixelAt(image, renderer, x, y);
          ASSERT_TRUE(c == k.paper || c == k.colour) << k.what << " " << x << "," << y;
        }
      if (k.textResolution == 150) {
        // Everything doubled: the box is 300-dpi rows, the glyphs 40 pixels.
        EXPECT_GE(ink.left, 20) << k.what;
        // Glyphs left at 20 pixels per em could not fill more than 30 rows.
        EXPECT_GT(ink.bottom - ink.top, 30) << k.what;
      }
    }
  }
}

// The glyphs' ink against FreeType's own one-bit rendering of the same face
// at the same size: each glyph's ink box within a pixel, the total ink
// within a few per cent. The faces' hinting differs, so no pixel is pinned.
TEST_F(UserModeText, GlyphsMatchFreeTypesRendering) {
  constexpr int kPpem = 50;  // 12 points at 300 dpi
  const std::u16string text = u"Hamburgefonstiv";
  const PacketSpec run = FaceRun(text, kPpem, 40, 100);
  const PAGESTUFFtag page = MakePage(600, 3, 50, 50);
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  ASSERT_EQ(FT_New_Face(library, FaceFile("Liberation Sans").c_str(), 0, &face), 0);
  FT_Set_Pixel_Sizes(face, kPpem, kPpem);
  long oracleInk = 0, ourInk = 0;
  // One glyph is drawn per page, so each ink box belongs to a single character and can be compared
  // with FreeType's.
  for (std::size_t i = 0; i < text.size(); ++i) {
    PacketSpec one = run;
    one.text = text.substr(i, 1);
    // The glyph keeps its place in the run, while the box stays that of the whole run.
    one.positions = {run.positions[2 * i], run.positions[2 * i + 1]};
    auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) { ASSERT_EQ(TextRun(h, dev, one), 1); });
    ASSERT_EQ(FT_Load_Char(face, text[i], FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME), 0);
    // The bitmap is relative to the pen: `bitmap_left` counts to the right of it and `bitmap_top`
    // upwards from the baseline, so the top is subtracted to get page rows.
    const FT_Bitmap& bm = face->glyph->bitmap;
    InkBox oracle;
    for (unsigned y = 0; y < bm.rows; ++y)
      for (unsigned x = 0; x < bm.width; ++x)
        if (bm.buffer[y * bm.pitch + x / 8] & (0x80 >> (x % 8)))
          oracle.Add(one.positions[0] + face->glyph->bitmap_left + static_cast<int>(x),
                     one.positions[1] - face->glyph->bitmap_top + static_cast<int>(y));
    for (std::uint32_t renderer : {0u, 15u}) {
      const PageImage image = Replay(*rec, renderer);
      const InkBox ours = InkOf(image, renderer, page);
      const char c = static_cast<char>(text[i]);
      EXPECT_NEAR(ours.left, oracle.left, 1) << c;
      EXPECT_NEAR(ours.right, oracle.right, 1) << c;
      EXPECT_NEAR(ours.top, oracle.top, 1) << c;
      EXPECT_NEAR(ours.bottom, oracle.bottom, 1) << c;
      EXPECT_GE(ours.left, run.box[0]) << c;
      EXPECT_LE(ours.bottom, run.box[3]) << c;
      // Only the one-bit replay is counted; adding the colour one would double the ink against
      // FreeType's single rendering.
      if (renderer == 0) ourInk += ours.pixels;
    }
    oracleInk += oracle.pixels;
  }
  EXPECT_NEAR(static_cast<double>(ourInk) / oracleInk, 1.0, 0.05);
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  // The whole run, in the text colour, for a person to look at.
  PacketSpec coloured = run;
  // A pure red shows a mix-up of the planes, which black text would hide.
  coloured.colour = 0x0000C0;
  auto rec = RecordEntries(page, [&](RBPAGEHANDLE* h, void* dev) { ASSERT_EQ(TextRun(h, dev, coloured), 1); });
  const PageImage image = Replay(*rec, 15);
  const InkBox ink = InkOf(image, 15, page);
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x) {
      const std::uint32_t c = PixelAt(image, 15, x, y);
      ASSERT_TRUE(c == 0xFFFFFF || c == 0x0000C0) << x << "," << y;
    }
  // The picture is written only when the environment variable names a directory; the checks do not
  // depend on it.
  if (const char* dir = std::getenv("BANDMILL_TEXT_PNM")) WritePnm(std::string(dir) + "/run.ppm", image, kRGB, 600, 150);
}

}  // namespace
}  // namespace bandmill::test
