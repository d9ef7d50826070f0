// The prompt's placement rules on the 1024 x 768 screen.
#include <gtest/gtest.h>

#include "apps/homebase/autoprompt/placement.h"

namespace homebase::autoprompt {
namespace {

// Checks the path of the prompt's place: stored text is parsed to a point or an edge, and that
// becomes a floating origin or a docked rectangle. The drag test covers the way back, from a
// cursor position to an edge. The screen bounds the stored place, while the smaller work area
// bounds docking.
constexpr SIZE kScreen{1024, 768};
constexpr RECT kWork{0, 0, 1024, 740};

TEST(PlacementTest, TheStoredPlaceOrTheCentre) {
  SIZE window{240, 100};
  struct Case {
    const char* loc;
    LONG x, y;
  };
  // The centre is (1024 - 240) / 2 = 392 and (768 - 100) / 2 = 334. One coordinate off the screen
  // discards both, and 1023,767 is the last pixel still accepted.
  const Case cases[] = {
      {"5000,10", 392, 334}, {"10,5000", 392, 334}, {"-none-", 392, 334},
      {"1023,767", 1023, 767}, {"40,50", 40, 50}, {"x,y", 392, 334}, {"", 392, 334},
  };
  for (const Case& c : cases) {
    POINT at = FloatingOrigin(ParsePromptLoc(c.loc), kScreen, window);
    EXPECT_EQ(at.x, c.x) << c.loc;
    EXPECT_EQ(at.y, c.y) << c.loc;
  }
  EXPECT_EQ(FormatPromptLoc(POINT{-3, 40}), "-3,40");
}

TEST(PlacementTest, PromptStateNamesTheEdgeAndTheSkinState) {
  EXPECT_EQ(ParsePromptState("3"), Edge::kLeft);
  EXPECT_EQ(SkinStateOf(Edge::kLeft), SkinState::kVertical);
  EXPECT_EQ(SkinStateOf(Edge::kBottom), SkinState::kHorizontal);
  EXPECT_EQ(SkinStateOf(Edge::kFloating), SkinState::kFloating);
  for (const char* floats : {"0", "5", "-1", "x", ""}) EXPECT_EQ(ParsePromptState(floats), Edge::kFloating) << floats;
  RECT left = DockedRect(Edge::kLeft, RECT{0, 0, 1024, 768}, 60);
  EXPECT_EQ(left.left, 0);
  EXPECT_EQ(left.right, 60);
  EXPECT_EQ(left.bottom, 768);
  RECT bottom = DockedRect(Edge::kBottom, RECT{0, 0, 1024, 740}, 40);
  EXPECT_EQ(bottom.top, 700);
  EXPECT_EQ(bottom.bottom, 740);
}

TEST(PlacementTest, ADragEndsAtTheEdgeTheCursorCameNear) {
  // H 40 high, V 60 wide: within 20 of the top or bottom, 30 of the sides.
  struct Case {
    POINT cursor;
    Edge edge;
  };
  // The limits are exclusive: 19 docks at the top and 20 floats. At the bottom the limit is 740 -
  // 20 = 720, at the right 1024 - 30 = 994. At 5,5 both top and left are near, and top wins.
  const Case cases[] = {
      {{500, 19}, Edge::kTop},     {{500, 20}, Edge::kFloating}, {{500, 721}, Edge::kBottom},
      {{29, 300}, Edge::kLeft},    {{30, 300}, Edge::kFloating}, {{995, 300}, Edge::kRight},
      {{5, 5}, Edge::kTop},        {{500, 400}, Edge::kFloating},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DockTarget(c.cursor, kWork, 40, 60), c.edge) << c.cursor.x << "," << c.cursor.y;
  // The cursor holds the middle of the top side: 500 - 240 / 2 = 380.
  RECT moving = FloatingMoveRect(POINT{500, 300}, SIZE{240, 100});
  EXPECT_EQ(moving.left, 380);
  EXPECT_EQ(moving.top, 300);
  EXPECT_EQ(moving.right, 620);
  EXPECT_EQ(moving.bottom, 400);
}

}  // namespace
}  // namespace homebase::autoprompt
