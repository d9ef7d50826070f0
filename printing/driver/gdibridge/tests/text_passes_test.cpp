// Text in the user-mode half: the passes the routing chooses for a text
// packet by its colours and what the scanning pass found under it, the
// colours each pass hands the band renderer's text entry (a spy here), the
// scanning pass's description of the text, and the font query answered from
// the printer's own list of faces.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/global_memory.h"
#include "printing/common/cs_per_printer.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/tests/spy_pages.h"
#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/driver/gdibridge/user_mode/drawing_calls.h"
#include "printing/driver/gdibridge/user_mode/font_query.h"
#include "printing/driver/gdibridge/user_mode/page_palette.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;
namespace t = textout_packet;

// What the spy saw of one pass. Equality looks at the page and the two colours alone, so expected
// lists can leave out the clip, resolution and printer, which are checked by themselves where they
// matter.
struct TextCall {
  std::string page;  // "black" or "colour"
  std::uint32_t fore, back;
  bool clipped = false;
  QXRECT clip{};
  std::uint16_t resolution = 0;
  std::u16string printer{};
  bool operator==(const TextCall& o) const { return page == o.page && fore == o.fore && back == o.back; }
};
// The renderer's entry is a plain function pointer and can carry no state, so the spy records into
// globals, which SetUp clears for each test.
std::vector<TextCall> g_texts;
// Just the addresses count: the spy tells the pages apart by comparing the handle it is given with
// these.
RBPAGEHANDLE g_black{}, g_colour{};
int g_textAnswer = 1;

std::int32_t SpyTextOut(RBPAGEHANDLE* handle, void*, std::uint32_t, const void* packet, const std::uint16_t* resolution,
                        const char16_t* printer, const QXRECT* clip) {
  const auto* p = static_cast<const std::uint8_t*>(packet);
  // Any handle other than the black one is put down as the colour page. The clip is copied, so the
  // record does not depend on the caller's rectangle after the call.
  g_texts.push_back({handle == &g_black ? "black" : "colour", lumaro::LoadLE32(p + t::kForeColor),
                     lumaro::LoadLE32(p + t::kOpaqueColor), clip != nullptr, clip ? *clip : QXRECT{},
                     resolution[0], printer});
  // The call is recorded before this answer is given, so a pass made to fail still shows up in the
  // list.
  return g_textAnswer;
}

// A text packet of no glyphs over (l, t, r, b) in the foreground colour; an
// opaque rectangle in `opaque` when it is not -1.
std::vector<std::uint8_t> TextPacket(std::int32_t l, std::int32_t top, std::int32_t r, std::int32_t b,
                                     std::uint32_t fore, std::int64_t opaque = -1) {
  // Two bytes more than the fixed part. The name, the string and the positions are then placed two
  // bytes apart from kName on, all three without content.
  Bytes p(t::kFixedSize + 2);
  p.U32(0, BLOCK_TEXTOUT).U32(t::kTotalSize, t::kFixedSize + 2).Rect(t::kBackground, l, top, r, b);
  p.U32(t::kForeColor, fore).U32(t::kNameOffset, t::kName).U32(t::kStringOffset, t::kName + 2);
  p.U32(t::kPositionsOffset, t::kName + 4);
  // The parameter is 64 bits wide so that -1 cannot be mistaken for a colour, not even 0xFFFFFFFF.
  // The opaque rectangle is the same as the background's.
  if (opaque >= 0) p.U32(t::kOpaquePresent, 1).Rect(t::kOpaque, l, top, r, b).U32(t::kOpaqueColor, static_cast<std::uint32_t>(opaque));
  return p.data();
}

class TextPassesTest : public UserModeTest {
 protected:
  // The base fixture comes first, as the job is opened on what it sets up. The spy goes in after
  // the job exists, because the entry is held in the job's driver data.
  void SetUp() override {
    UserModeTest::SetUp();
    g_texts.clear();
    g_textAnswer = 1;
    ASSERT_TRUE(OpenJob());
    page_ = RecordOnSpyPages(job_, &g_black, &g_colour);
    ASSERT_NE(page_, nullptr);
    job_->driverData->rbProcs.RBNTTextOut = reinterpret_cast<FARPROC>(&SpyTextOut);
    job_->driverData->colorColorKind = 1;  // colours as they are, unless a test asks for indices
  }
  void TearDown() override {
    // Has to happen before the base class takes the job down, so that its cleanup does not find
    // recorders that the band renderer never made.
    page_->kRecorder = page_->colorRecorder = nullptr;  // the spy's, not the band renderer's
    UserModeTest::TearDown();
  }
  // Registers one drawn object over (0, 0, 100, 100) with the scanning pass. The texts in these
  // tests lie at (10, 10, 50, 30), wholly inside it, so the routing finds these properties under
  // them.
  void Under(int colour, int grey, int brushImage, int destination) {
    PSObject o;
    o.left = 0, o.top = 0, o.right = 100, o.bottom = 100;
    o.hasColor = colour, o.hasGrey = grey, o.blackBrushImage = brushImage, o.usesDestination = destination;
    o.isDrawn = 1;
    PSIRegisterObject(page_->pageScanInfo, &o, job_, &page_->pageData);
  }
  // Takes the packet by value, so a caller cannot see whether NTTextOut wrote into it; the test
  // that asks this calls NTTextOut directly.
  BOOL Text(std::vector<std::uint8_t> packet, OURCLIPOBJ* clip = nullptr) {
    return NTTextOut(job_, packet.data(), static_cast<std::uint32_t>(packet.size()), clip);
  }
  DDIPage* page_ = nullptr;
};

// Colours have red in the low byte, so 0x0000FF is red.
constexpr std::uint32_t kRed = 0x0000FF, kWhite = 0xFFFFFF;

TEST_F(TextPassesTest, PassesFollowTheColoursAndWhatLiesUnder) {
  struct Area {
    int colour = 0, grey = 0, brushImage = 0, destination = 0;
  };
  // Without an opaque rectangle the expected back colour equals the fore colour, as in the red
  // case with kRed twice. With one it is the rectangle's own, except in a white-out pass, where
  // both are white.
  const struct {
    const char* what;
    std::uint32_t modeFlag;
    std::uint32_t fore;
    std::int64_t opaque;
    Area area;
    std::vector<TextCall> passes;
  } cases[] = {
      {"black text over nothing coloured: the black page", 1, 0, -1, {}, {{"black", 0, 0}}},
      {"red text over nothing coloured: the black page still", 1, kRed, -1, {}, {{"black", kRed, kRed}}},
      {"black text over colour, mode 0: the colour page", 0, 0, -1, {1}, {{"colour", 0, 0}}},
      {"black text over colour, mode 1: the black page", 1, 0, -1, {1}, {{"black", 0, 0}}},
      {"black text over grey that reads the page: the colour page", 1, 0, -1, {0, 1, 0, 1}, {{"colour", 0, 0}}},
      {"coloured text over a black brush image: white on the black page, then colour", 1, kRed, -1, {1, 0, 1},
       {{"black", kWhite, kWhite}, {"colour", kRed, kRed}}},
      {"coloured text over colour without brush images: the colour page", 1, kRed, -1, {1},
       {{"colour", kRed, kRed}}},
      {"black text on a white opaque rectangle: the colour page", 1, 0, kWhite, {1}, {{"colour", 0, kWhite}}},
      {"black opaque text over a black brush image: white out, then colour", 1, 0, kRed, {1, 0, 1},
       {{"black", kWhite, kWhite}, {"colour", 0, kRed}}},
  };
  for (const auto& c : cases) {
    page_->pageData.modeFlag = c.modeFlag;
    // Objects registered for an earlier case would still lie under the text, so each case starts
    // with an empty scan. The pointer is cleared in between so as not to keep the destroyed one.
    PSIDestroy(job_, page_->pageScanInfo);
    page_->pageScanInfo = nullptr;
    ASSERT_GE(PSICreate(job_, &page_->pageData, &page_->pageScanInfo), 0);
    // An area with neither colour nor grey registers nothing at all, which is how the first two
    // cases get text over an empty page.
    if (c.area.colour || c.area.grey) Under(c.area.colour, c.area.grey, c.area.brushImage, c.area.destination);
    g_texts.clear();
    EXPECT_TRUE(Text(TextPacket(10, 10, 50, 30, c.fore, c.opaque))) << c.what;
    // The lists are compared in order: the white-out on the black page has to come before the
    // colour pass.
    EXPECT_EQ(g_texts, c.passes) << c.what;
    for (const TextCall& call : g_texts) {
      EXPECT_EQ(call.resolution, 300) << c.what;
      EXPECT_FALSE(call.printer.empty()) << c.what;
    }
  }
}

TEST_F(TextPassesTest, APageWithOneLogicalPageDrawsTextThere) {
  Under(1, 0, 1, 0);  // would ask for two passes with both pages
  page_->pageData.modeFlag = 1;
  // A kind of -1 takes a logical page away. With the black page gone, black text goes to the
  // colour page in its own colour and without a white-out.
  page_->kPageKind = -1;
  ASSERT_TRUE(Text(TextPacket(10, 10, 50, 30, 0)));
  EXPECT_EQ(g_texts, (std::vector<TextCall>{{"colour", 0, 0}})) << "black text on a colour-only page";
  page_->kPageKind = 0;
  page_->colorPageKind = -1;
  g_texts.clear();
  ASSERT_TRUE(Text(TextPacket(10, 10, 50, 30, kRed)));
  EXPECT_EQ(g_texts, (std::vector<TextCall>{{"black", kRed, kRed}})) << "red text on a black-only page";

  // With neither the call fails, once reported, and the error sticks.
  page_->kPageKind = -1;
  g_texts.clear();
  // Counted beforehand, because the test is about one more report, whatever the fixture has
  // collected so far.
  const std::size_t reports = Reports();
  EXPECT_FALSE(Text(TextPacket(10, 10, 50, 30, 0)));
  EXPECT_EQ(job_->drawError, -16);
  EXPECT_EQ(Reports(), reports + 1);
  // The packet is the same as before; what stops it now is the error left on the job by the first
  // call.
  EXPECT_FALSE(Text(TextPacket(10, 10, 50, 30, 0))) << "a sticky error draws nothing more";
  EXPECT_TRUE(g_texts.empty());
  job_->drawError = 0;
}

TEST_F(TextPassesTest, PaletteColourPagesGetIndicesAndAFailingPassEndsTheCall) {
  // Kind 3 makes the colour page take palette indices in place of the colours that SetUp's kind 1
  // lets through.
  job_->driverData->colorColorKind = 3;
  const std::uint32_t red = GetPaletteIndex(job_, kRed);
  page_->pageData.modeFlag = 1;
  Under(1, 0, 1, 0);
  std::vector<std::uint8_t> packet = TextPacket(10, 10, 50, 30, kRed);
  const std::vector<std::uint8_t> before = packet;
  ASSERT_TRUE(NTTextOut(job_, packet.data(), static_cast<std::uint32_t>(packet.size()), nullptr));
  // Just the colour pass is translated, in both its colours. The white-out on the black page keeps
  // plain white.
  EXPECT_EQ(g_texts, (std::vector<TextCall>{{"black", kWhite, kWhite}, {"colour", red, red}}));
  // Guards the comparison above: if the index happened to equal the colour, an untranslated pass
  // would match as well.
  EXPECT_NE(red, kRed);
  EXPECT_EQ(packet, before) << "the caller's packet is left as it came";

  g_texts.clear();
  // An answer of 0 is a failed pass. The text would take two passes, so a list of one shows that
  // the first failure ended the call.
  g_textAnswer = 0;
  EXPECT_FALSE(Text(TextPacket(10, 10, 50, 30, kRed)));
  EXPECT_EQ(g_texts.size(), 1u) << "the white-out failed: no colour pass";
  EXPECT_EQ(job_->drawError, -16);
  job_->drawError = 0;
}

TEST_F(TextPassesTest, TheFirstClipRectangleClipsUnlessItIsEmpty) {
  // The 16-bit box holds -32768 to 32767, so -70000 and 70000 end at its edges while 6 and 80
  // stay. In the last case left and right are both 40, and the second rectangle is not used in its
  // place.
  const struct {
    const char* what;
    std::vector<RECTL> rects;
    bool clipped;
    QXRECT clip;
  } cases[] = {
      {"one rectangle", {{5, 6, 70, 80}}, true, {5, 6, 70, 80}},
      {"the first of two", {{5, 6, 70, 80}, {0, 0, 200, 200}}, true, {5, 6, 70, 80}},
      {"past the 16-bit box: clamped", {{-70000, 6, 70000, 80}}, true, {-32768, 6, 32767, 80}},
      {"an empty first rectangle: no clip", {{40, 6, 40, 80}, {0, 0, 200, 200}}, false, {}},
  };
  for (const auto& c : cases) {
    // The clip's data is a 32-bit count followed by 16 bytes a rectangle, little-endian. Two
    // rectangles take 36 bytes, and the second begins at byte 20.
    std::vector<std::uint8_t> bytes(4 + 16 * c.rects.size());
    lumaro::StoreLE32(bytes.data(), static_cast<std::uint32_t>(c.rects.size()));
    for (std::size_t i = 0; i < c.rects.size(); ++i) {
      const LONG v[4] = {c.rects[i].left, c.rects[i].top, c.rects[i].right, c.rects[i].bottom};
      for (int k = 0; k < 4; ++k) lumaro::StoreLE32(bytes.data() + 4 + 16 * i + 4 * k, static_cast<std::uint32_t>(v[k]));
    }
    OURCLIPOBJ clip;
    clip.rectCount = static_cast<std::uint32_t>(c.rects.size());
    clip.pieces = {bytes.data()};
    g_texts.clear();
    ASSERT_TRUE(Text(TextPacket(10, 10, 50, 30, 0), &clip)) << c.what;
    // Nothing was registered under the text, so black text makes a single pass and the first
    // record is the one to examine.
    ASSERT_EQ(g_texts.size(), 1u) << c.what;
    EXPECT_EQ(g_texts[0].clipped, c.clipped) << c.what;
    if (c.clipped) {
      EXPECT_EQ(g_texts[0].clip.left, c.clip.left) << c.what;
      EXPECT_EQ(g_texts[0].clip.top, c.clip.top) << c.what;
      EXPECT_EQ(g_texts[0].clip.right, c.clip.right) << c.what;
      EXPECT_EQ(g_texts[0].clip.bottom, c.clip.bottom) << c.what;
    }
  }
}

TEST_F(TextPassesTest, TheScanningPassDescribesTheTextUnderItsClip) {
  // With this set a text call registers what it would draw and sends nothing to the renderer,
  // which is why the spy's list must stay empty below.
  job_->driverData->scanPass = 1;
  // The text and its opaque rectangle both add to the description. Red on 0x808080 gives colour
  // from the text and grey from the rectangle, while black on white loses the brush image it has
  // alone.
  const struct {
    const char* what;
    std::uint32_t fore;
    std::int64_t opaque;
    int black, grey, colour, brushImage;
  } cases[] = {
      {"black text: black, a black brush image", 0, -1, 1, 0, 0, 1},
      {"black on an opaque white: black, no brush image", 0, kWhite, 1, 0, 0, 0},
      {"red on an opaque grey: colour and grey", kRed, 0x808080, 0, 1, 1, 0},
      {"white text: black-and-white and grey", kWhite, -1, 1, 1, 0, 0},
  };
  for (const auto& c : cases) {
    PSIDestroy(job_, page_->pageScanInfo);
    page_->pageScanInfo = nullptr;
    ASSERT_GE(PSICreate(job_, &page_->pageData, &page_->pageScanInfo), 0);
    ASSERT_TRUE(Text(TextPacket(10, 10, 50, 30, c.fore, c.opaque))) << c.what;
    EXPECT_TRUE(g_texts.empty()) << c.what;
    // The rectangle goes in and the findings come back in the same object. It is larger than the
    // text, so the text's own properties are what it collects.
    PSObject area;
    area.left = 0, area.top = 0, area.right = 100, area.bottom = 100;
    ASSERT_GE(PSIGetAreaInfo(page_->pageScanInfo, &area, job_, &page_->pageData), 0);
    EXPECT_EQ(area.hasBlack != 0, c.black != 0) << c.what;
    EXPECT_EQ(area.hasGrey != 0, c.grey != 0) << c.what;
    EXPECT_EQ(area.hasColor != 0, c.colour != 0) << c.what;
    EXPECT_EQ(area.blackBrushImage != 0, c.brushImage != 0) << c.what;
    EXPECT_EQ(area.usesDestination, 0) << c.what;
    // Nothing outside the text's rectangle.
    PSObject beside;
    beside.left = 200, beside.top = 200, beside.right = 300, beside.bottom = 300;
    ASSERT_GE(PSIGetAreaInfo(page_->pageScanInfo, &beside, job_, &page_->pageData), 0);
    EXPECT_EQ(beside.hasBlack + beside.hasGrey + beside.hasColor, 0) << c.what;
  }
}

// The query's payload: the identifier, then the name in 32 units.
Bytes FontQuery(const std::u16string& name, bool terminated = true) {
  // Four bytes of identifier and 32 units of two bytes make 68, which is also what Write answers
  // for an installed face.
  Bytes p(68);
  p.U32(0, 0x80400000);
  for (std::size_t i = 0; i < name.size() && i < 32; ++i) p.U16(4 + 2 * i, name[i]);
  // Fills the rest of the field with letters so that no zero unit ends the name. "Arial" then
  // reads as 32 units and no longer matches the listed face.
  if (!terminated)
    for (std::size_t i = name.size(); i < 32; ++i) p.U16(4 + 2 * i, u'x');
  return p;
}

TEST_F(TextPassesTest, TheFontQueryAnswersFromThePrintersFacesIgnoringCase) {
  const struct {
    const char* what;
    std::u16string name;
    bool installed;
  } cases[] = {
      {"as listed", u"Arial", true},
      {"in other letter case", u"aRIAL", true},
      {"a free face", u"LIBERATION SANS", true},
      {"a face the printer does not list", u"Wingdings", false},
      {"a longer name beginning alike", u"Arial Black", false},
      {"empty", u"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Write(FontQuery(c.name)), c.installed ? 68u : 0u) << c.what;
  EXPECT_EQ(Write(FontQuery(u"Arial", false)), 0u) << "a name without its terminator stops at its field";
  ASSERT_TRUE(job_->jobData->fontFaceNames) << "the list is kept for the job";
  // The query leaves its list in a global memory handle on the job, so it has to be locked for
  // reading and unlocked afterwards.
  auto* list = static_cast<ENUM_FONTS_DATA*>(GlobalLock(job_->jobData->fontFaceNames));
  EXPECT_GT(list->count, 0u);
  EXPECT_EQ(std::u16string(FaceNameAt(list, 0)), u"Arial") << "names of 32 units after the count";
  GlobalUnlock(job_->jobData->fontFaceNames);
}

TEST_F(TextPassesTest, APrinterWhoseDeviceContextCannotBeMadeHasNoFonts) {
  // The job's per-printer store names a printer that does not exist.
  HGLOBAL list;
  // Called with an empty device context, it still lists faces. The list is the caller's to free.
  EXPECT_EQ(GetAllFontFaceNames(HDC(), &list) > 0, true) << "the platform's faces are every DC's";
  GlobalFree(list);
  // Drops the handle so that the query has to build a list through the per-printer store put in
  // below, and cannot answer from an earlier one.
  job_->jobData->fontFaceNames = HGLOBAL();
  std::int32_t error = 0;
  CSPerPrinter* missing = new CSPerPrinter(&error, u"LPT1:", u"No Such Printer");
  CSPerPrinter* real = job_->perPrinter;
  job_->perPrinter = missing;
  EXPECT_EQ(Write(FontQuery(u"Arial")), 0u);
  // A failed listing leaves no handle behind, so it cannot pass for a printer's list in a later
  // query.
  EXPECT_FALSE(job_->jobData->fontFaceNames);
  // The real store goes back before the other is deleted, so the job never points at freed memory.
  // The checks above are EXPECTs, which do not return early and skip this.
  job_->perPrinter = real;
  delete missing;
}

TEST(FaceNames, AreComparedWithinThirtyTwoUnitsIgnoringCase) {
  // The two differ in case over 31 units and in letter at the 32nd, the last one compared, so a
  // comparison that stopped one unit early would call them equal.
  const std::u16string full(32, u'a'), other = std::u16string(31, u'A') + u'b';
  EXPECT_TRUE(SameFaceName(u"Courier New", u"COURIER NEW"));
  EXPECT_TRUE(SameFaceName(u"\u00C9cole", u"\u00E9COLE")) << "Latin-1 letters fold too";
  EXPECT_FALSE(SameFaceName(u"Courier", u"Courier New"));
  // One name ends after 32 units and the other goes on with "tail". They count as the same because
  // the comparison is over before either the terminator or the tail.
  EXPECT_TRUE(SameFaceName(full.c_str(), (full + u"tail").c_str())) << "nothing past 32 units is read";
  EXPECT_FALSE(SameFaceName(full.c_str(), other.c_str()));
}

}  // namespace
}  // namespace gdibridge_test
