// CpJustify through a memory DC in "Courier New" (whole-pixel advances): the
// lines it lays out are compared pixel for pixel with the same lines drawn
// by TextOut where they belong, and its rest count.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "annotate/markup/cp_justify.h"
#include "platform/gdi/tests/gdi_test_util.h"

namespace {

using lumaro::test::MemoryCanvas;

constexpr int kW = 8;   // the face's advance at this height
constexpr int kH = 15;  // its line height
constexpr int kCanvasW = 200;
constexpr int kCanvasH = 120;

// One piece of text that should appear, placed by its top left corner in canvas coordinates as
// TextOut takes them.
struct Line {
  std::string text;
  int x;
  int y;
};

// A negative height asks for the character height without the internal leading, so the line height
// is larger than 13. The caller deletes the font.
HFONT CourierNew() { return CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Courier New"); }

// A white drawing surface with the font already selected. The destructor puts the old font back
// before deleting its own, because a font must not be deleted while a DC still holds it.
class Canvas {
 public:
  Canvas() : c_(kCanvasW, kCanvasH), font_(CourierNew()) {
    old_ = SelectObject(c_.dc(), font_);
    SetBkMode(c_.dc(), TRANSPARENT);
  }
  ~Canvas() {
    SelectObject(c_.dc(), old_);
    DeleteObject(font_);
  }
  HDC dc() const { return c_.dc(); }
  std::vector<std::string> Picture() const { return c_.Picture(RGB(255, 255, 255)); }
  HBITMAP bitmap() const { return c_.bitmap(); }

 private:
  MemoryCanvas c_;
  HFONT font_;
  HGDIOBJ old_;
};

// The cases below compute positions as multiples of these two numbers. If the face had other
// metrics, this test would fail and explain the failures there.
TEST(CpJustify, FaceHasWholePixelAdvances) {
  Canvas c;
  SIZE one{}, ten{};
  GetTextExtentPoint32A(c.dc(), "x", 1, &one);
  GetTextExtentPoint32A(c.dc(), "xxxxxxxxxx", 10, &ten);
  EXPECT_EQ(one.cx, kW);
  EXPECT_EQ(ten.cx, 10 * kW);
  EXPECT_EQ(one.cy, kH);
}

// A line of several words must be narrower than the box: "North Wind" is 80 wide, wraps at 80 and
// fits at 81. A word alone may be one pixel wider: "North" is 40 and stays whole at 39, but loses
// its last letter at 38.
TEST(CpJustify, LinesAndRestCounts) {
  struct Case {
    const char* what;
    std::string text;
    // Height is strict as well: three lines of 15 end at 45, so a box of 45 takes two and a box of
    // 46 takes all three.
    RECT rect;
    // 20 is left, 21 right and 22 centred. Centred x drops the half pixel: in a box from 10 to
    // 111, 40 pixels of text start at 10 + 61 / 2 = 40.
    WORD mode;
    std::vector<Line> lines;
    // Counts the characters from the first line that did not fit, 5 for "three". Letters cut from
    // an overlong word are not included.
    WORD rest;
  } cases[] = {
      {"North Wind: a box one pixel too narrow for both", "North Wind", {0, 0, 10 * kW, 100}, 20,
       {{"North", 0, 0}, {"Wind", 0, kH}}, 0},
      {"North Wind: a box just wide enough", "North Wind", {0, 0, 10 * kW + 1, 100}, 20, {{"North Wind", 0, 0}}, 0},
      {"North fits one pixel over the box", "North Wind", {0, 0, 5 * kW - 1, 100}, 20,
       {{"North", 0, 0}, {"Wind", 0, kH}}, 0},
      {"North cut from its end two pixels over", "North Wind", {0, 0, 5 * kW - 2, 100}, 20,
       {{"Nort", 0, 0}, {"Wind", 0, kH}}, 0},
      {"a long word cut from its end, the cut lost", "Abcdefghij xy", {0, 0, 6 * kW - 1, 100}, 20,
       {{"Abcdef", 0, 0}, {"xy", 0, kH}}, 0},
      {"right alignment cuts from the start", "Abcdefghij", {0, 0, 6 * kW - 1, 100}, 21, {{"efghij", 6 * kW - 1 - 6 * kW, 0}}, 0},
      {"centred cuts last first, then first", "Abcdefghij", {0, 0, 6 * kW - 1, 100}, 22, {{"cdefgh", 0, 0}}, 0},
      {"A CR LF CR LF B: an empty line a space high", "A\r\n\r\nB", {0, 0, 100, 100}, 20,
       {{"A", 0, 0}, {"B", 0, 2 * kH}}, 0},
      {"LF CR is one break", "A\n\rB", {0, 0, 100, 100}, 20, {{"A", 0, 0}, {"B", 0, kH}}, 0},
      {"leading spaces after a break are drawn", "A\n  B", {0, 0, 100, 100}, 20, {{"A", 0, 0}, {"  B", 0, kH}}, 0},
      {"leading spaces after a wrap are dropped", "AAA   BBB", {0, 0, 4 * kW, 100}, 20,
       {{"AAA", 0, 0}, {"BBB", 0, kH}}, 0},
      {"two lines fit: the rest is the third line on", "one\ntwo\nthree", {0, 0, 100, 3 * kH}, 20,
       {{"one", 0, 0}, {"two", 0, kH}}, 5},
      {"one pixel more: three lines", "one\ntwo\nthree", {0, 0, 100, 3 * kH + 1}, 20,
       {{"one", 0, 0}, {"two", 0, kH}, {"three", 0, 2 * kH}}, 0},
      {"right alignment", "abc", {10, 5, 110, 100}, 21, {{"abc", 110 - 3 * kW, 5}}, 0},
      {"centred x truncated", "ABCDE", {10, 0, 111, 100}, 22, {{"ABCDE", 40, 0}}, 0},
      {"mode 23 is left", "ab", {7, 0, 100, 100}, 23, {{"ab", 7, 0}}, 0},
      {"only spaces", "    ", {0, 0, 100, 100}, 20, {}, 0},
      {"only breaks", "\r\n\n\r\r", {0, 0, 100, 100}, 20, {}, 0},
      {"a right edge left of the left", "ab cd", {50, 0, 40, 100}, 20, {}, 0},
  };
  for (const Case& k : cases) {
    Canvas laid, expected, measured;
    RECT rect = k.rect;
    // A value no case expects, so a rest of 0 must really have been written.
    WORD rest = 0xABCD;
    CpJustify(laid.dc(), k.text.c_str(), &rect, k.mode, 0, &rest);
    EXPECT_EQ(rest, k.rest) << k.what;
    for (const Line& line : k.lines) {
      TextOutA(expected.dc(), line.x, line.y, line.text.c_str(), static_cast<int>(line.text.size()));
    }
    // Compares whole pictures, so stray pixels fail the case as well as missing ones. A case
    // without lines must leave the canvas blank.
    EXPECT_EQ(laid.Picture(), expected.Picture()) << k.what;
    WORD measured_rest = 0xABCD;
    // With 1 in place of 0 the text is only measured. The rest must agree with the drawing call's.
    CpJustify(measured.dc(), k.text.c_str(), &rect, k.mode, 1, &measured_rest);
    EXPECT_EQ(measured_rest, k.rest) << k.what << ": measuring";
    EXPECT_EQ(measured.Picture(), Canvas().Picture()) << k.what << ": measuring draws nothing";
    CpJustify(measured.dc(), k.text.c_str(), &rect, k.mode, 1, nullptr);  // no rest pointer
  }
}

TEST(CpJustify, ALeadByteAsTheLastByteIsNoCharacter) {
  Canvas c;
  RECT rect{0, 0, 100, 100};
  // Pairing \x82 with the byte after it would step over the closing zero and go on to the X. A
  // rest of 0, where 1 was set before, shows that the text ended at the zero.
  const char text[] = {'a', 'b', '\x82', '\0', 'X'};
  WORD rest = 1;
  CpJustify(c.dc(), text, &rect, 20, 1, &rest);
  EXPECT_EQ(rest, 0);
}

TEST(CpJustify, ThreeAlignmentsRenderedForAPerson) {
  MemoryCanvas c(400, 200);
  HFONT font = CourierNew();
  HGDIOBJ old = SelectObject(c.dc(), font);
  SetBkMode(c.dc(), TRANSPARENT);
  const char* text = "The cover page lays its note out\r\nline by line, breaking between words and cutting what does "
                     "not fit.";
  const WORD modes[] = {20, 22, 21};
  for (int i = 0; i < 3; ++i) {
    // Boxes 60 high and 62 apart leave a gap of two pixels. The last one ends at 194, inside the
    // canvas of 200.
    RECT rect{10, 10 + 62 * i, 390, 10 + 62 * i + 60};
    HBRUSH frame = CreateSolidBrush(RGB(200, 200, 255));
    FrameRect(c.dc(), &rect, frame);
    DeleteObject(frame);
    WORD rest = 0;
    CpJustify(c.dc(), text, &rect, modes[i], 0, &rest);
    EXPECT_EQ(rest, 0);
  }
  // The picture is written only when this variable names a folder. Otherwise the test checks just
  // that each alignment fits its box.
  const char* out = std::getenv("MARKUP_PNG_DIR");
  if (out) {
    EXPECT_TRUE(lumaro::gdi::WriteBitmapPng(c.bitmap(), std::string(out) + "/justify.png"));
  }
  SelectObject(c.dc(), old);
  DeleteObject(font);
}

}  // namespace
