// DrvTextOut: which strings go as user-mode text and which the engine
// renders, the installed-font query and its cached answer, the text packet,
// and the two-colour bitmap of engine-rendered text. Cases the engine does
// not make for this driver (glyph-index and reversed strings, device fonts,
// embeddable faces) are made by changing the engine's own objects on their
// way to the driver's entry.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "printing/driver/gdibridge/kernel_mode/text.h"
#include "printing/driver/gdibridge/tests/driver_fixture.h"
#include "printing/driver/gdibridge/tests/packet_stream.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

// Prints small pages through a replaced DrvTextOut entry and checks what the driver sends for each
// string. Print puts ChangedTextOut in the driver table; on each call it lets g_change alter the
// engine's objects, hands them to DrvTextOut and notes the font's consumer field. Print then
// reduces the recorded stream to one Path per string and a count of font queries, while tests of
// packet contents read fields by byte offset. Two tests go without a page and call the driver's
// decision functions directly. The recorder and the two globals outlive a single Print, so tests
// that print repeatedly clear the recorder in between.
struct TextCall {
  STROBJ* text;
  FONTOBJ* font;
  CLIPOBJ* clip;
};
// An empty function leaves the call as the engine made it. The value holds for later Print calls
// too, until a test assigns another or TearDown clears it.
std::function<void(TextCall&)> g_change;
std::vector<PVOID> g_consumers;  // the font's consumer field after each call

// Text and clip are read back from the struct, so a change may replace those pointers; the font
// pointer is passed on as received, so a font can only be altered in place. Nothing is undone
// after the call.
BOOL ChangedTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra, RECTL* opaque,
                    BRUSHOBJ* fore, BRUSHOBJ* back, POINTL* origin, MIX mix) {
  TextCall call{text, font, clip};
  if (g_change) g_change(call);
  BOOL ok = DrvTextOut(surface, call.text, font, call.clip, extra, opaque, fore, back, origin, mix);
  // Read after DrvTextOut has returned, so the entry shows what that call left with the font.
  g_consumers.push_back(font->pvConsumer);
  return ok;
}

void SetFamilyFlags(FONTOBJ* font, USHORT fsType) { FONTOBJ_pifi(font)->fsType = fsType; }

enum class Path { User, Engine, None };

// paths covers the first play only, but queries counts the whole stream, so a query repeated in
// the second play shows up as an extra one.
struct Printed {
  Stream stream;
  std::vector<Path> paths;  // the first play's strings
  std::size_t queries = 0;
};

class TextTest : public DriverTest {
 protected:
  // Both globals outlive the fixture object; a change left behind would alter the strings of the
  // next test.
  void TearDown() override {
    g_change = nullptr;
    g_consumers.clear();
    DriverTest::TearDown();
  }

  // Prints `draw` on a page (320 x 240 unless given) through the changing entry.
  Printed Print(const std::function<void(HDC)>& draw, bool user_mode_text = true, int width = 320) {
    // The local lives until Print returns, so the replaced entry is in the table during both plays
    // of the page.
    TableEntry entry(INDEX_DrvTextOut, &ChangedTextOut);
    NTDEVMODE page = SmallPage(width, 240);
    page.dmPrivate.userModeText = user_mode_text ? 1 : 0;
    Printed p;
    p.stream = PrintPage(
        [&](HDC dc) {
          // A negative height asks for an em of 24 pixels, not a cell of 24; the packet test's
          // expected scale of 24 / 2048 rests on it.
          HFONT font = CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
          HGDIOBJ old = SelectObject(dc, font);
          // Without this the default opaque background would bring a second colour into each plain
          // string.
          SetBkMode(dc, TRANSPARENT);
          draw(dc);
          SelectObject(dc, old);
          DeleteObject(font);
        },
        page);
    for (const auto& f : p.stream.faults) ADD_FAILURE() << f;
    // The page's calls are played twice; taking both halves would list each string two times.
    for (const Call& c : SplitPlays(p.stream.calls).first) {
      if (c.Id() == block::kTextOut) p.paths.push_back(Path::User);
      // Engine-rendered text arrives as a bit blit, so only a blit whose field at 84 is nonzero
      // counts as a string; other blits add no path.
      if (c.Id() == block::kBitBlt && c.packets[0].U32(84)) p.paths.push_back(Path::Engine);
    }
    for (const Call& c : p.stream.calls) p.queries += c.Id() == block::kFontQuery;
    return p;
  }
  // Five characters, so the case that writes a zero at index 2 hits the middle of the string and
  // not its terminator.
  static void Hello(HDC dc) { TextOutW(dc, 20, 20, u"Hello", 5); }
};

// The first row is the control: its null change leaves the string alone and it must go as
// user-mode text. The other rows spoil one property each, so an Engine result can be laid to that
// property.
TEST_F(TextTest, WhichStringsGoAsUserModeText) {
  const struct {
    const char* what;
    std::function<void(TextCall&)> change;
    Path path;
  } cases[] = {
      {"horizontal TrueType text", nullptr, Path::User},
      {"glyph indices", [](TextCall& c) { c.text->flAccel |= SO_GLYPHINDEX_TEXTOUT; }, Path::Engine},
      {"an escapement not along the orientation", [](TextCall& c) { c.text->flAccel |= SO_ESC_NOT_ORIENT; },
       Path::Engine},
      {"right to left", [](TextCall& c) { c.text->flAccel |= SO_REVERSED; }, Path::Engine},
      {"a zero in the string", [](TextCall& c) { c.text->pwszOrg[2] = 0; }, Path::Engine},
      {"no source string", [](TextCall& c) { c.text->pwszOrg = nullptr; }, Path::Engine},
      {"a device font", [](TextCall& c) { c.font->flFontType |= DEVICE_FONTTYPE; }, Path::Engine},
      {"not a TrueType font type", [](TextCall& c) { c.font->flFontType &= ~TRUETYPE_FONTTYPE; }, Path::Engine},
      {"a face without TrueType outlines", [](TextCall& c) { FONTOBJ_pifi(c.font)->flInfo = 0; }, Path::Engine},
  };
  for (const auto& c : cases) {
    Recorder().Clear();
    g_change = c.change;
    Printed p = Print(&Hello);
    EXPECT_EQ(p.paths, std::vector<Path>{c.path}) << c.what;
  }
}

// The two rectangles span columns 20 to 40 and 50 to 70; the gap makes their union impossible to
// express as one rectangle. The single-rectangle clip further down is the counterpart: it stays
// user-mode text and travels as a clip sub-block.
TEST_F(TextTest, AComplexClipAndTheDevmodesSwitchGiveEngineText) {
  Printed clipped = Print([](HDC dc) {
    HRGN region = CreateRectRgn(20, 20, 40, 50);
    HRGN other = CreateRectRgn(50, 20, 70, 50);
    CombineRgn(region, region, other, RGN_OR);
    SelectClipRgn(dc, region);
    Hello(dc);
    SelectClipRgn(dc, nullptr);
    DeleteObject(region);
    DeleteObject(other);
  });
  EXPECT_EQ(clipped.paths, std::vector<Path>{Path::Engine});
  Recorder().Clear();
  Printed switched_off = Print(&Hello, false);
  EXPECT_EQ(switched_off.paths, std::vector<Path>{Path::Engine});
  Recorder().Clear();
  Printed rect = Print([](HDC dc) {
    IntersectClipRect(dc, 0, 0, 60, 240);
    Hello(dc);
  });
  ASSERT_EQ(rect.paths, std::vector<Path>{Path::User});
  Plays plays = SplitPlays(rect.stream.calls);
  const Call& text = plays.first[0];
  EXPECT_EQ(text.SubBlocks(), std::vector<std::uint32_t>{block::kClip});
  // The same field is 0 for an unclipped string, as the text packet test expects.
  EXPECT_EQ(text.packets[0].U32(8), 1u);
}

// A width of 0 leaves the choice to the font mapper, which keeps the face's proportions; a nonzero
// average width makes the horizontal scale differ from the vertical one.
TEST_F(TextTest, UnevenScalesGiveEngineText) {
  auto with_width = [](int width) {
    return [width](HDC dc) {
      HFONT font = CreateFontA(-40, width, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
      HGDIOBJ old = SelectObject(dc, font);
      TextOutW(dc, 20, 20, u"WWW", 3);
      // The font must be out of the DC before it is deleted, and Print's own font must be back in
      // it for Print's clean-up.
      SelectObject(dc, old);
      DeleteObject(font);
    };
  };
  EXPECT_EQ(Print(with_width(0)).paths, std::vector<Path>{Path::User}) << "the face's own width";
  Recorder().Clear();
  EXPECT_EQ(Print(with_width(12)).paths, std::vector<Path>{Path::Engine}) << "squeezed well past 5 %";
}

// The integer pair gives the vertical and horizontal scale at 10000 per unit, with the sign of the
// axis: 1.04 goes with 10400, a mirrored page with -10000. The limit is inclusive, since 10500
// against 10000 passes and 10600 fails whichever axis is larger. Two zero scales are equal but
// must still be refused.
TEST(TextTransform, UprightAndEvenWithinFivePercent) {
  const struct {
    const char* what;
    XFORML m;
    LONG v, h;
    bool user;
  } cases[] = {
      {"even", {1, 0, 0, 1, 0, 0}, 10000, 10000, true},
      {"104 % tall", {1, 0, 0, 1.04f, 0, 0}, 10400, 10000, true},
      {"exactly 5 %", {1, 0, 0, 1.05f, 0, 0}, 10500, 10000, true},
      {"106 % tall", {1, 0, 0, 1.06f, 0, 0}, 10600, 10000, false},
      {"106 % wide", {1.06f, 0, 0, 1, 0, 0}, 10000, 10600, false},
      {"rotated by 90 degrees", {0, 1, -1, 0, 0, 0}, 10000, 10000, false},
      {"a slight rotation", {1, 0.01f, -0.01f, 1, 0, 0}, 10000, 10000, false},
      {"sheared", {1, 0, 0.2f, 1, 0, 0}, 10000, 10000, false},
      {"mirrored", {-1, 0, 0, 1, 0, 0}, 10000, -10000, false},
      {"upside down", {1, 0, 0, -1, 0, 0}, -10000, 10000, false},
      {"no scale at all", {0, 0, 0, 0, 0, 0}, 0, 0, false},
  };
  for (const auto& c : cases) EXPECT_EQ(TransformKeepsTextUpright(c.m, c.v, c.h), c.user) << c.what;
}

// A face that allows embedding is asked about once; the answer stays with
// the font object, so later strings (and the second play) ask nothing.
TEST_F(TextTest, TheInstalledFontAnswerIsKeptWithTheFont) {
  for (bool installed : {false, true}) {
    Recorder().Clear();
    // Otherwise the second round would compare the first round's answers with its own expected
    // value.
    g_consumers.clear();
    if (installed) Recorder().InstallFont(u"Liberation Sans");
    g_change = [](TextCall& c) { SetFamilyFlags(c.font, 0x8); };
    Printed p = Print([](HDC dc) {
      TextOutW(dc, 20, 20, u"One", 3);
      TextOutW(dc, 20, 60, u"Two", 3);
    });
    Path path = installed ? Path::User : Path::Engine;
    EXPECT_EQ(p.paths, (std::vector<Path>{path, path})) << installed;
    // Two strings in two plays ask for the face four times, yet one query must serve them all.
    EXPECT_EQ(p.queries, 1u) << installed;
    // The two kept answers differ in the lowest bit: 0 when the face is installed, 1 when it is
    // not. Both are nonzero, so a kept refusal differs from an empty field.
    const ULONG_PTR answer = installed ? 0x524E0000 : 0x524E0001;
    for (PVOID consumer : g_consumers) EXPECT_EQ(reinterpret_cast<ULONG_PTR>(consumer), answer) << installed;
    const Call& query = p.stream.calls[3];  // after the document, page and band starts
    ASSERT_EQ(query.Id(), block::kFontQuery);
    std::u16string family;
    // The name starts at byte 4, after the header word, as UTF-16 units up to a zero unit.
    for (std::size_t i = 0; query.packets[0].U16(4 + 2 * i) != 0; ++i) family.push_back(query.packets[0].U16(4 + 2 * i));
    EXPECT_EQ(family, u"Liberation Sans");
    EXPECT_EQ(lumaro::LoadLE32(query.packets[0].bytes.data()), 0x80400000u);
  }
}

// The query's name field has 32 units, the terminator included: 4 + 2 * 32 gives the 68 bytes
// checked below. A name of 31 just fits; one of 32 must be refused without any write, even though
// the recorder has that face installed.
TEST_F(DriverTest, FamilyNamesOfMoreThan31CharactersAreNotInstalled) {
  DirectDevice d(printer_);
  for (std::size_t length : {31u, 32u}) {
    Recorder().Clear();
    Recorder().InstallFont(std::u16string(length, u'f'));
    // The 64-bit elements give the structure its alignment. The longest name needs 64 bytes plus 2
    // for its terminator, within the extra 80, and the zero fill supplies that terminator.
    std::vector<std::uint64_t> storage((sizeof(IFIMETRICS) + 80) / 8 + 1, 0);
    auto* ifi = reinterpret_cast<IFIMETRICS*>(storage.data());
    // The family name is given as a byte offset from the start of the structure, not as a pointer,
    // so the name is laid directly behind it.
    ifi->dpwszFamilyName = sizeof(IFIMETRICS);
    auto* name = reinterpret_cast<char16_t*>(reinterpret_cast<BYTE*>(ifi) + sizeof(IFIMETRICS));
    for (std::size_t i = 0; i < length; ++i) name[i] = u'f';
    EXPECT_EQ(IsInstalledFont(d.pdev(), ifi), length == 31 ? TRUE : FALSE) << length;
    EXPECT_EQ(Writes().size(), length == 31 ? 1u : 0u) << length;
    if (length == 31) {
      EXPECT_EQ(Writes()[0].size, 68u);
      EXPECT_EQ(lumaro::LoadLE16(Writes()[0].bytes.data() + 4 + 2 * 30), u'f');
      EXPECT_EQ(lumaro::LoadLE16(Writes()[0].bytes.data() + 4 + 2 * 31), 0);
    }
  }
}

TEST_F(TextTest, TheTextPacketCarriesTheStringItsOriginsAndTheFont) {
  Printed p = Print([](HDC dc) {
    SetTextColor(dc, RGB(10, 20, 30));
    TextOutW(dc, 20, 30, u"AV", 2);
  });
  Plays plays = SplitPlays(p.stream.calls);
  ASSERT_EQ(plays.first.size(), 1u);
  const Packet& t = plays.first[0].packets[0];
  // The face name has 15 characters, so n is 32 bytes with its terminator. The string then starts
  // at 168, the origins at 174, and two origins of 8 bytes end the packet at 190, which is also
  // 138 + 32 + 20.
  const std::size_t n = 2 * (std::u16string(u"Liberation Sans").size() + 1);
  ASSERT_EQ(t.bytes.size(), 138 + n + 10 * 2);
  EXPECT_EQ(t.U32(0), 0x80200000u);
  EXPECT_EQ(t.U32(4), t.bytes.size());
  EXPECT_EQ(t.U32(8), 0u) << "no clip";
  EXPECT_EQ(t.U32(12), 0u) << "no opaque rectangle";
  EXPECT_EQ(t.U32(48), 2048u) << "units per em";
  EXPECT_EQ(t.U32(88), 2u) << "glyphs";
  EXPECT_EQ(t.U32(92), SO_HORIZONTAL);
  EXPECT_EQ(t.U32(96), RGB(10, 20, 30)) << "the foreground's solid colour";
  EXPECT_EQ(t.U32(116), 1u) << "the first string since the surface was enabled";
  EXPECT_EQ(t.U32(120), 0u);
  EXPECT_EQ(t.U32(124), 136u);
  EXPECT_EQ(t.U32(128), 136 + n);
  EXPECT_EQ(t.U32(132), 136 + n + 6);
  EXPECT_EQ(t.U16(136), u'L');
  EXPECT_EQ(t.U16(136 + n), u'A');
  EXPECT_EQ(t.U16(136 + n + 2), u'V');
  EXPECT_EQ(t.U16(136 + n + 4), 0);
  float scale;
  // The packet holds the float's raw bits, so they are copied into a float, not converted as a
  // number.
  std::uint32_t bits = t.U32(64);
  std::memcpy(&scale, &bits, sizeof scale);
  EXPECT_NEAR(scale, 24.0f / 2048, 1e-3) << "eM11 of the notional-to-device transform";
  EXPECT_EQ(static_cast<LONG>(t.U32(136 + n + 6)), 20) << "the first glyph's origin";
  EXPECT_EQ(plays.second[0].packets[0].U32(116), 2u) << "the second play counts on";
}

// Engine-rendered text reaches the user-mode side as the string's area of
// the 1-bit surface, with the pixels a one-bit memory DC draws there.
TEST_F(TextTest, EngineTextIsTheMemoryDcsBitmapOfTheString) {
  Printed p = Print([](HDC dc) { TextOutW(dc, 37, 20, u"Lumaro gyp", 10); }, false);
  Plays plays = SplitPlays(p.stream.calls);
  ASSERT_EQ(plays.first.size(), 1u);
  const Call& blit = plays.first[0];
  const Packet& main = blit.packets[0];
  const Packet& bits = blit.packets.back();
  EXPECT_EQ(main.U32(80), 0xB8B8u) << "without an opaque rectangle the brush paints the glyphs";
  EXPECT_EQ(main.U32(60), 1u);
  EXPECT_EQ(main.U32(64), 0u) << "black text";
  EXPECT_EQ(main.U32(40), 37u % 32) << "the string's offset in its first column";
  EXPECT_EQ(bits.U16(36), 2u);
  EXPECT_EQ(bits.U32(42), 0u);
  EXPECT_EQ(bits.U32(46), 0xFFFFFFu);
  EXPECT_EQ(bits.chunk_sizes.size(), 1u);
  const int left = static_cast<int>(main.U32(20)), top = static_cast<int>(main.U32(24));
  const int width = static_cast<int>(bits.U32(4)), height = static_cast<int>(bits.U32(8));
  const int stride = static_cast<int>(bits.U32(16));
  // The sent bitmap begins on a 32-pixel column: with left at 37 it begins at 32, and its pixel 5
  // is page column 37.
  const int column = left - left % 32;

  HDC memory = CreateCompatibleDC(nullptr);
  HBITMAP mono = CreateBitmap(320, 240, 1, 1, nullptr);
  SelectObject(memory, mono);
  // A new bitmap's contents are undefined, so the reference must be made white before the text is
  // drawn on it.
  PatBlt(memory, 0, 0, 320, 240, WHITENESS);
  HFONT font = CreateFontA(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Arial");
  SelectObject(memory, font);
  SetBkMode(memory, TRANSPARENT);
  TextOutW(memory, 37, 20, u"Lumaro gyp", 10);
  int ink = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int row = height - 1 - y;  // bottom-up
      // The leftmost pixel is the highest bit of its byte: x = 10 is bit 5 of byte 1.
      const bool sent_white = (bits.bits[static_cast<std::size_t>(row * stride + x / 8)] >> (7 - x % 8)) & 1;
      const bool drawn_white = GetPixel(memory, column + x, top + y) != 0;
      ink += !sent_white;
      ASSERT_EQ(sent_white, drawn_white) << "pixel " << column + x << "," << top + y;
    }
  // Two blank bitmaps would also agree pixel for pixel; this makes sure there was text to compare.
  EXPECT_GT(ink, 100);
  // The DC goes first, because the bitmap and the font are still selected into it and could not be
  // deleted before.
  DeleteDC(memory);
  DeleteObject(mono);
  DeleteObject(font);
  EXPECT_EQ(bits.bits, plays.second[0].packets.back().bits) << "the surface is white again for the second play";
}

// With an opaque rectangle both colours matter, so the blit is a plain copy without a brush. The
// bitmap's two colour entries hold the text colour first and the background second, where
// transparent text has black and white.
TEST_F(TextTest, AnOpaqueStringCopiesItsTwoColours) {
  Printed p = Print([](HDC dc) {
    SetTextColor(dc, RGB(200, 0, 0));
    SetBkColor(dc, RGB(0, 0, 90));
    RECT box{20, 20, 120, 50};
    ExtTextOutW(dc, 20, 20, ETO_OPAQUE, &box, u"Box", 3, nullptr);
  }, false);
  Plays plays = SplitPlays(p.stream.calls);
  const Call& blit = plays.first.at(0);
  EXPECT_EQ(blit.packets[0].U32(80), 0xCCCCu);
  EXPECT_EQ(blit.packets[0].U32(60), 0u) << "no brush";
  const Packet& bits = blit.packets.back();
  EXPECT_EQ(bits.U32(42), RGB(200, 0, 0));
  EXPECT_EQ(bits.U32(46), RGB(0, 0, 90));
}

// The string's area stops one short of the surface's right edge; an area
// wholly outside the surface sends nothing.
TEST_F(TextTest, TheAreaIsLimitedToTheSurface) {
  // The string starts at 280 and runs past the 320-pixel page, so its right side is cut to 319.
  Printed edge = Print([](HDC dc) { TextOutW(dc, 280, 20, u"Edge of the page", 16); }, false);
  Plays plays = SplitPlays(edge.stream.calls);
  const Call& blit = plays.first.at(0);
  EXPECT_EQ(static_cast<LONG>(blit.packets[0].U32(28)), 319) << "the right side is width - 1";
  Recorder().Clear();
  // Columns 400 to 450 lie wholly beyond the page's 320, so not even an empty blit may be
  // recorded.
  g_change = [](TextCall& c) { c.text->rclBkGround = RECTL{400, 20, 450, 40}; };
  Printed outside = Print(&Hello, false);
  EXPECT_TRUE(outside.paths.empty());
  EXPECT_EQ(SplitPlays(outside.stream.calls).first.size(), 0u);
}

}  // namespace
}  // namespace gdibridge_test
