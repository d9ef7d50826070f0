// What a box shows decided from its record: buttons, default, results,
// severity and pictures.
#include <gtest/gtest.h>

#include "uikit/alertbox/msg_box_model.h"

namespace alertbox {
namespace {

// Checks the decisions behind a box as plain functions of numbers, without creating a window. The
// tests follow the way a record is read: the type and the help type give four button kinds, the
// kinds decide the default slot and the result of a press, and the style gives severity, badge and
// picture. Most are tables, so a new type or style is covered by adding a row.
TEST(MsgBoxModel, ButtonSetsAndTheHelpButton) {
  // The kinds are listed by slot, and 1 stands for an empty slot. The help button takes the first
  // free slot with the kind 9 + help type: type 3 with help type 4 gives {4, 5, 3, 13}, and type
  // 11, which has no buttons of its own, gets it in slot 0.
  struct Case {
    DWORD type;
    int help_type;
    ButtonKinds kinds;
  } cases[] = {
      {0, 0, {2, 1, 1, 1}},   {1, 0, {2, 3, 1, 1}},   {2, 0, {6, 7, 8, 1}},     {3, 0, {4, 5, 3, 1}},
      {4, 0, {4, 5, 1, 1}},   {5, 0, {7, 3, 1, 1}},   {6, 0, {2, 1, 1, 1}},     {10, 0, {2, 1, 1, 1}},
      {11, 0, {1, 1, 1, 1}},  {12, 0, {14, 14, 14, 1}}, {13, 0, {14, 14, 1, 1}}, {14, 0, {14, 1, 1, 1}},
      {15, 0, {2, 1, 1, 1}},  {0x0301, 0, {2, 3, 1, 1}},  // default bits do not change the set
      {1, 1, {2, 3, 10, 1}},  {3, 4, {4, 5, 3, 13}},  {11, 2, {11, 1, 1, 1}},
      {12, 3, {14, 14, 14, 12}},
      {1, 5, {2, 3, 1, 1}},   {1, 6, {2, 3, 1, 1}},   // help types 5 and 6 have no button
  };
  for (const auto& c : cases)
    EXPECT_EQ(ButtonKindsOf(c.type, c.help_type), c.kinds) << "type " << c.type << " help " << c.help_type;
}

TEST(MsgBoxModel, DefaultButtonFallsBackToTheFirst) {
  // The type's 0x0F00 digit names the default by position, from 0. It counts only when that slot
  // holds a button: 0x0201 asks for slot 2, but OK and Cancel leave it empty, so slot 0 wins.
  struct Case {
    DWORD type;
    int slot;
  } cases[] = {
      {0x0203, 2},  // Yes, No, Cancel: Cancel
      {0x0103, 1}, {0x0003, 0},
      {0x0303, 0},  // any other value: the first
      {0x0201, 0},  // no third button: the first
      {0x0F01, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultSlot(c.type, ButtonKindsOf(c.type, 0)), c.slot) << std::hex << c.type;
}

TEST(MsgBoxModel, WhatEachButtonAnswers) {
  // Labelled buttons answer 11 + slot, so slot 3 gives 14. The help kinds answer 9 whatever their
  // slot and leave the dialog open.
  struct Case {
    int kind, slot, result;
    bool ends;
  } cases[] = {
      {kButtonOK, 0, 1, true},     {kButtonCancel, 1, 2, true}, {kButtonYes, 0, 6, true},
      {kButtonNo, 1, 7, true},     {kButtonAbort, 0, 3, true},  {kButtonRetry, 1, 4, true},
      {kButtonIgnore, 2, 5, true}, {kButtonLabelled, 0, 11, true}, {kButtonLabelled, 1, 12, true},
      {kButtonLabelled, 3, 14, true}, {10, 2, 9, false},       {13, 3, 9, false},
      {kButtonNone, 0, 0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResultOfButton(c.kind, c.slot), c.result) << c.kind << "/" << c.slot;
    EXPECT_EQ(EndsTheDialog(c.kind), c.ends) << c.kind;
  }
  EXPECT_EQ(LastVisibleSlot({2, 3, 10, 1}), 2);
  // Without any button there is no last slot, which is told by -1, so callers must not index with
  // it unchecked.
  EXPECT_EQ(LastVisibleSlot({1, 1, 1, 1}), -1);
}

TEST(MsgBoxModel, SeveritiesAndPictures) {
  EXPECT_EQ(SeverityOf(0x20000000), 2);
  // The leading digit A is binary 1010; without its top bit 010 remains, which is severity 2.
  EXPECT_EQ(SeverityOf(0xA00C0000), 2);  // the top bit is no part of it
  EXPECT_EQ(SeverityOf(0x70000000), 7);
  // Severities 3 and 4 share a badge but differ in their word. Those without an entry give zeros
  // throughout.
  struct Severity {
    int severity;
    UINT word, image, mask;
  } severities[] = {{0, 0, 0, 0},       {1, 20601, 1221, 1222}, {2, 20602, 1228, 1229}, {3, 20603, 1226, 1227},
                    {4, 20604, 1226, 1227}, {5, 0, 0, 0},       {7, 0, 0, 0}};
  for (const auto& s : severities) {
    EXPECT_EQ(SeverityWordID(s.severity), s.word) << s.severity;
    EXPECT_EQ(HeadlineBitmapOf(s.severity).image, s.image) << s.severity;
    EXPECT_EQ(HeadlineBitmapOf(s.severity).mask, s.mask) << s.severity;
  }
  // A nonzero selection decides alone; the style's category is used when the selection is 0.
  // Unknown values of either fall back to 1218.
  struct Picture {
    DWORD selection, style;
    UINT bitmap;
  } pictures[] = {
      {1, 0, 1220}, {2, 0, 1230}, {3, 0, 1218}, {4, 0, 1219}, {5, 0, 1231}, {6, 0, 1232}, {7, 0, 1223},
      {8, 0, 1224}, {9, 0, 1225}, {10, 0, 1218}, {2, 0x00040000, 1230},  // a selection wins over the category
      {0, 0x00020000, 1224}, {0, 0x00040000, 1230}, {0, 0x00050000, 1223}, {0, 0x00060000, 1232},
      {0, 0x00070000, 1231}, {0, 0x000F0000, 1225}, {0, 0x000C0000, 1218}, {0, 0, 1218},
  };
  for (const auto& p : pictures)
    EXPECT_EQ(BuiltInPictureOf(p.selection, p.style), p.bitmap) << p.selection << " " << std::hex << p.style;
}

TEST(MsgBoxModel, ARecordWithAnotherTagIsIgnoredWhole) {
  VORNEMSGBOXPARAMS p{};
  p.cbSize = 75;
  p.dwType = 3;
  p.lpszText = "text";
  VORNEMSGBOXPARAMS used = EffectiveParams(&p);
  // The record that replaces a mistagged one carries the right tag and otherwise empty fields. A
  // null pointer gets the same default type.
  EXPECT_EQ(used.cbSize, 76u);
  EXPECT_EQ(used.dwType, 0u);
  EXPECT_EQ(used.lpszText, nullptr);
  EXPECT_EQ(EffectiveParams(nullptr).dwType, 0u);
  p.cbSize = 76;
  EXPECT_EQ(EffectiveParams(&p).dwType, 3u);
}

}  // namespace
}  // namespace alertbox
