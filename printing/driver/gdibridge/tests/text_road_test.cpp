// Text on paper: an application's text in the printer's installed faces
// takes the user-mode text road (the font query, the text packet, the band
// renderer's text entry) and reaches the port file's planes by the routing
// rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/driver/gdibridge/tests/print_road_fixture.h"

namespace gdibridge_test {
namespace {

class TextRoadTest : public PrintRoadTest {};

struct Box {
  int left, top, right, bottom;
};

// How many page pixels of the box hold the ink.
int Count(const Planes& page, Box b, const std::function<bool(const Ink&)>& is) {
  int n = 0;
  for (int y = b.top; y < b.bottom && y < static_cast<int>(page.size()); ++y)
    for (int x = b.left; x < b.right; ++x) n += is(InkAt(page, x, y));
  return n;
}

void Text(HDC dc, int x, int y, const char16_t* text, COLORREF colour, int height = 40) {
  LOGFONTW lf{};
  lf.lfHeight = -height;
  std::char_traits<char16_t>::copy(lf.lfFaceName, u"Arial", 6);
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, colour);
  TextOutW(dc, x, y, text, static_cast<int>(std::char_traits<char16_t>::length(text)));
  SelectObject(dc, old);
  DeleteObject(font);
}

TEST_F(TextRoadTest, TextInAnInstalledFaceIsPrintedOnThePlanesItsColourAndRoutingCallFor) {
  ASSERT_NO_FATAL_FAILURE(Print(SmallPage(640, 360), 1, [](HDC dc, int) {
    Text(dc, 40, 40, u"HHHH", RGB(0, 0, 0));
    Text(dc, 40, 160, u"HHHH", RGB(255, 0, 0));
    HBRUSH cyan = CreateSolidBrush(RGB(0, 255, 255));
    RECT under{300, 140, 600, 260};
    FillRect(dc, &under, cyan);
    DeleteObject(cyan);
    Text(dc, 340, 160, u"HHHH", RGB(0, 0, 0));
  }));
  const std::vector<Planes> pages = PortPages();
  ASSERT_EQ(pages.size(), 1u);
  const Planes& page = pages[0];
  const auto black = [](const Ink& i) { return i.black; };
  const auto anyColour = [](const Ink& i) { return i.cyan || i.magenta || i.yellow; };
  const auto red = [](const Ink& i) { return !i.cyan && i.magenta && i.yellow && !i.black; };
  // Four capital H of 40 pixels: their stems fill a good part of the run's box.
  const Box blackRun{40, 40, 200, 90}, redRun{40, 160, 200, 210}, overCyan{340, 160, 500, 210};
  EXPECT_GT(Count(page, blackRun, black), 800) << "black text: the black plane";
  EXPECT_EQ(Count(page, blackRun, anyColour), 0) << "black text over nothing: no colour";
  EXPECT_GT(Count(page, redRun, red), 800) << "red text: magenta and yellow";
  EXPECT_EQ(Count(page, redRun, black), 0);
  EXPECT_GT(Count(page, overCyan, black), 800) << "black text over cyan keeps its black dots";
  EXPECT_EQ(Count(page, {0, 0, 640, 30}, [](const Ink& i) { return i.black || i.cyan || i.magenta || i.yellow; }), 0)
      << "nothing above the text";
  EXPECT_EQ(Count(page, {210, 40, 290, 120}, black), 0) << "nothing right of the black run";
}

}  // namespace
}  // namespace gdibridge_test
