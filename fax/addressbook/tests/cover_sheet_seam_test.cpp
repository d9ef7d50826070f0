// The cover-sheet seam over markup's own CCSheetDlg: texts copied into a
// caller's buffer of exactly their size, or less, never write past it
// (markup's getters put their zero after the count they are given).
#include <gtest/gtest.h>

#include <cstring>

#include "fax/addressbook/cover_sheet.h"
#include "platform/testing/test_root.h"

namespace dialcard::test {
namespace {

using CoverSheetSeamTest = lumaro::test::RootedTest;

TEST_F(CoverSheetSeamTest, TextsCutIntoBuffersOfTheirSizeOrLessWithTheirZeroInside) {
  std::unique_ptr<CoverSheet> sheet = CoverSheets().make(HWND());
  ASSERT_TRUE(sheet);
  ASSERT_TRUE(sheet->SetSubject("Engines"));
  ASSERT_TRUE(sheet->SetNote("Notes"));
  EXPECT_EQ(sheet->SubjectLen(), 8);
  struct Size {
    int size;
    const char* text;  // null: nothing written
  };
  for (Size c : {Size{8, "Engines"}, Size{7, "Engine"}, Size{1, ""}, Size{0, nullptr}, Size{-1, nullptr}}) {
    char buffer[16];
    std::memset(buffer, '#', sizeof buffer);
    sheet->GetSubject(buffer, c.size);
    if (c.text) {
      EXPECT_STREQ(buffer, c.text) << c.size;
    } else {
      EXPECT_EQ(buffer[0], '#') << c.size;
    }
    for (int i = c.size > 0 ? c.size : 0; i < 16; ++i) EXPECT_EQ(buffer[i], '#') << c.size << " at " << i;
  }
  std::vector<char> exact(6, '#');
  exact.push_back('!');
  sheet->GetNote(exact.data(), sheet->NoteLen());
  EXPECT_STREQ(exact.data(), "Notes");
  EXPECT_EQ(exact[6], '!');
  std::vector<char> name(sheet->FileNameLen() + 1, '!');
  sheet->GetFileName(name.data(), sheet->FileNameLen());
  EXPECT_EQ(name.back(), '!');
  EXPECT_NE(std::strstr(name.data(), ".cvr"), nullptr) << name.data();
}

}  // namespace
}  // namespace dialcard::test
