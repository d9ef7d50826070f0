// The message dialog's layout rules with fixed dialog base units.
#include <gtest/gtest.h>

#include "uikit/alertbox/msg_layout.h"

namespace alertbox {
namespace {

// Compares edge by edge, so a failure names both the part and the edge that moved.
void ExpectRect(const RECT& got, const RECT& want, const char* what) {
  EXPECT_EQ(got.left, want.left) << what;
  EXPECT_EQ(got.top, want.top) << what;
  EXPECT_EQ(got.right, want.right) << what;
  EXPECT_EQ(got.bottom, want.bottom) << what;
}

TEST(MsgLayout, EveryPartWithBitmapGaugeAndButtons) {
  // bx 6, by 13: margins 9 and 9, gap 12.
  MsgLayoutInput in;
  in.base_x = 6;
  in.base_y = 13;
  in.picture = {50, 50};
  in.headline_bitmap = {32, 32};
  in.headline = {120, 22};
  in.message = {300, 80};
  in.gauge = {300, 15};
  in.buttons = {{75, 23}, {75, 23}};
  MsgLayout out = LayOutMessageDialog(in);
  // Text column 9 + 41 (the bitmap and a margin) + 80 + 13 + 15 + 13 + 23 + 9.
  EXPECT_EQ(out.client.cy, 203);
  EXPECT_EQ(out.client.cx, 380);  // 12 + 18 + 50 + the message's 300
  ExpectRect(out.picture, {9, 9, 59, 59}, "picture");
  ExpectRect(out.headline_bitmap, {71, 9, 103, 41}, "headline bitmap");
  // The bitmap ends at 103 and a margin of 9 follows; without a bitmap the headline would start at
  // the column's 71.
  ExpectRect(out.headline, {112, 9, 232, 31}, "headline");
  ExpectRect(out.message, {71, 50, 371, 130}, "message");
  ExpectRect(out.gauge, {71, 143, 371, 158}, "gauge");
  ASSERT_EQ(out.buttons.size(), 2u);
  // Worked out from the right: the last button starts at 371 - 75 = 296, and the gap of 12 puts
  // this one's right edge at 284.
  ExpectRect(out.buttons[0], {209, 171, 284, 194}, "first button");
  ExpectRect(out.buttons[1], {296, 171, 371, 194}, "last button");
}

// Covers the other outcome of both size comparisons: the text column needs only 24 + 20 + 26 + 16
// + 24 = 110 against 130, and picture plus text 240 against 392.
TEST(MsgLayout, ATallPictureAndWideButtonsSetTheSize) {
  MsgLayoutInput in;
  in.base_x = 8;
  in.base_y = 16;  // margins 12 and 12, gap 16
  in.picture = {50, 66};
  in.headline = {100, 20};
  in.message = {150, 26};
  in.buttons = {{80, 24}, {80, 24}, {80, 24}, {80, 24}};
  MsgLayout out = LayOutMessageDialog(in);
  EXPECT_EQ(out.client.cy, 24 + 66 + 16 + 24);       // the picture column
  EXPECT_EQ(out.client.cx, 4 * 80 + 3 * 16 + 24);    // the buttons
  ExpectRect(out.headline, {78, 12, 178, 32}, "headline without a bitmap");
  ExpectRect(out.message, {78, 32, 228, 58}, "message");
  ExpectRect(out.buttons[3], {300, 94, 380, 118}, "last button");
  // The buttons set the client width, so the first one lands exactly on the left margin of 12.
  ExpectRect(out.buttons[0], {12, 94, 92, 118}, "first button");

  // Without buttons their row and the space above it both drop out, and the width falls back to
  // picture plus message.
  in.buttons.clear();
  out = LayOutMessageDialog(in);
  EXPECT_EQ(out.client.cy, 24 + 66);
  EXPECT_EQ(out.client.cx, 16 + 24 + 50 + 150);
}

}  // namespace
}  // namespace alertbox
