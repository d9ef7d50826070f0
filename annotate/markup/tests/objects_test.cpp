// The annotation objects and CAnnFile as a list: defaults and edge cases.
#include <gtest/gtest.h>

#include <string>

#include "annotate/markup/ann_file.h"
#include "platform/kernel/codepage.h"
#include "platform/testing/test_root.h"

namespace {

// Annotation objects are built and changed directly in memory, then held in a CAnnFile used purely
// as a list; no annotation file is read or written. The object tests pin the values a constructor
// chooses by type, how a rectangle is kept, and how face names, text and font bits are stored. The
// list tests walk with a POSITION that the calls advance, and compare object pointers to show
// which entry was answered.
TEST(AnnObjects, ConstructorsGiveTheirDefaults) {
  CAnnTextObject free_text(kFreeText);
  CAnnTextObject subject(kSubject);
  EXPECT_EQ(free_text.GetBackGroundColor(), 0xFFFFFFu);
  EXPECT_EQ(subject.GetBackGroundColor(), 0x00FFFFu);
  EXPECT_STREQ(subject.GetFontName(), "Arial Bold");
  EXPECT_EQ(subject.GetFontHeight(), 46);
  // A capacity of 200 is reported although no text exists yet and GetText is still null; callers
  // must not take the capacity as a sign of a buffer.
  EXPECT_EQ(subject.GetTextCapacity(), 200);
  EXPECT_EQ(subject.GetText(), nullptr);
  EXPECT_EQ(subject.GetNumLines(), 1);
  EXPECT_EQ(subject.GetPageNumber(), 1);

  CAnnDrawObject highlight(kHighlight);
  EXPECT_EQ(highlight.GetColor(), 0x00FFFFu);
  EXPECT_EQ(highlight.GetFillColor(), 0x00FFFFu);
  EXPECT_EQ(highlight.GetFill(), 1);
  EXPECT_EQ(highlight.GetDisplayType(), kDisplayTransparent);
  CAnnDrawObject rectangle(kRectangle);
  EXPECT_EQ(rectangle.GetColor(), 0xFFFFFFu);
  EXPECT_EQ(rectangle.GetFill(), 0);
  EXPECT_EQ(rectangle.GetLineWidth(), 2);
  EXPECT_EQ(rectangle.GetDisplayType(), kDisplayOpaque);

  CAnnBitmapObject picture;
  EXPECT_EQ(picture.GetType(), 16);
  EXPECT_EQ(picture.GetBitmapAttr(), 5);
  EXPECT_EQ(picture.GetBitmapPath(), nullptr);
}

// The rectangle runs backwards on purpose, from x = 100 to x = 20, because a line may be drawn in
// any direction and must not be normalized. The calls through CAnnObject check that code holding
// only the base class gets the same end point.
TEST(AnnObjects, LineKeepsItsEndPointAndRectangleItsSize) {
  RECT r{100, 50, 20, 80};
  CAnnDrawObject line(kLine);
  static_cast<CAnnObject&>(line).SetDimensions(&r);
  RECT back{};
  static_cast<CAnnObject&>(line).GetDimensions(back);
  EXPECT_EQ(line.GetPosition().x, 100);
  EXPECT_EQ(line.GetPosition().y, 50);
  EXPECT_EQ(back.right, 20);
  EXPECT_EQ(back.bottom, 80);

  CAnnDrawObject rectangle(kRectangle);
  rectangle.SetDimensions(&r);
  rectangle.GetDimensions(back);
  EXPECT_EQ(back.right - back.left, -80);
  EXPECT_EQ(back.bottom - back.top, 30);
  // The width is 20 - 100 = -80, which as an unsigned 16-bit number reads 65456. GetDimensions
  // still gives the signed -80, so use it when the direction matters.
  EXPECT_EQ(rectangle.GetWidth(), 0x10000 - 80) << "the low 16 bits, unsigned";
  rectangle.SetDimensions(nullptr);
  rectangle.GetDimensions(back);
  EXPECT_EQ(back.left, 100) << "a null rectangle changes nothing";
}

// The field types 1, 2 and 3 match the record kinds for text, bitmap and drawing. The table takes
// numbers at the edges: 16 alone is a bitmap, 17 and 23 are drawings, and 24 is text again.
TEST(AnnObjects, CoverTypesAndFieldTypes) {
  struct Case {
    int type;
    int cover;
    int field;
  } cases[] = {{1, 1, 1}, {11, 1, 1}, {12, 0, 1}, {13, 0, 1}, {14, 0, 1}, {16, 0, 2}, {17, 0, 3}, {23, 0, 3}, {24, 0, 1}};
  for (const Case& c : cases) {
    // A text object is made even for bitmap and drawing numbers, because both answers are expected
    // to follow the type number, not the class.
    CAnnTextObject o(static_cast<TextType>(c.type));
    EXPECT_EQ(o.IsTypeCover() != 0, c.cover != 0) << c.type;
    EXPECT_EQ(o.GetFieldType(), c.field) << c.type;
  }
}

class FaceNames : public lumaro::test::RootedTest {};

// In memory a face name has at most 49 bytes. With 48 letters before a two-byte character, the
// 49th byte would be half of it, so the cut moves back to 48; with 47 letters the character ends
// exactly at 49 and stays.
TEST_F(FaceNames, CutAt49BytesNeverInsideACharacter) {
  struct Case {
    const char* what;
    unsigned code_page;
    std::string face;
    std::size_t kept;
  } cases[] = {
      {"49 bytes kept whole", 1252, std::string(49, 'a'), 49},
      {"50 bytes cut to 49", 1252, std::string(50, 'b'), 49},
      {"lead byte as the 49th byte: 48 kept", 932, std::string(48, 'c') + "\x82\xa0" + "d", 48},
      {"a character ending at byte 49 is kept", 932, std::string(47, 'c') + "\x82\xa0" + "d", 49},
  };
  for (const Case& c : cases) {
    // Which bytes begin a character depends on the root's code page, so it is set before the name
    // is cut.
    ASSERT_TRUE(lumaro::SetRootCodePage(c.code_page));
    CAnnTextObject t(kFreeText);
    t.SetFontName(c.face.c_str());
    EXPECT_EQ(std::string(t.GetFontName()), c.face.substr(0, c.kept)) << c.what;
  }
}

// The 250-byte text exceeds the initial 200, and the capacity grows to exactly its length. The
// later 10-byte text neither shrinks the capacity nor moves the buffer.
TEST(AnnObjects, SetTextGrowsItsCapacityAndReusesTheBuffer) {
  CAnnTextObject t(kNote);
  const std::string long_text(250, 'x');
  t.SetText(long_text.c_str());
  EXPECT_EQ(t.GetTextCapacity(), 250);
  char* buffer = t.GetText();
  t.SetText("0123456789");
  EXPECT_EQ(t.GetText(), buffer) << "a shorter text reuses the buffer";
  EXPECT_STREQ(t.GetText(), "0123456789");
  EXPECT_EQ(t.GetTextCapacity(), 250);
}

// Bold is 0x2 and underline 0x4, so with 0x8000 already set the sum is 0x8006. Underline is given
// 5 to show that any nonzero value counts as on: the getter answers 1, and the 5 itself is not
// merged into the bits.
TEST(AnnObjects, FontAttributeBitsLeaveTheOthers) {
  CAnnTextObject t(kFreeText);
  t.SetAttribute(0x8000);
  t.SetFontAttrBold(1);
  t.SetFontAttrULine(5);
  EXPECT_EQ(t.GetAttribute(), 0x8006);
  t.SetFontAttrBold(0);
  EXPECT_EQ(t.GetFontAttrBold(), 0);
  EXPECT_EQ(t.GetFontAttrULine(), 1);
  EXPECT_EQ(t.GetAttribute(), 0x8004);
}

TEST(AnnFileList, PageFilteredWalkAndTypedGetters) {
  CAnnFile file{HWND()};
  RECT r{0, 0, 10, 10};
  CAnnObject* objects[4];
  const unsigned short pages[] = {1, 2, 1, 2};
  for (int i = 0; i < 4; ++i) {
    POSITION p = file.AddTextObject(kFreeText, &r);
    objects[i] = file.GetAt(p);
    objects[i]->SetPageNumber(pages[i]);
  }
  POSITION pos = file.GetHeadPos();
  // The search begins with the entry at pos itself, here skipping the page 1 object at the head.
  // After the last match pos is null, and a further call answers null instead of failing.
  EXPECT_EQ(file.GetNext(pos, 2), objects[1]);
  EXPECT_EQ(file.GetNext(pos, 2), objects[3]);
  EXPECT_EQ(pos, nullptr);
  EXPECT_EQ(file.GetNext(pos, 2), nullptr);
  pos = file.GetTailPos();
  // Backwards from the tail the page 2 entry is skipped first, so the page 1 objects come in the
  // order 2, 0.
  EXPECT_EQ(file.GetPrev(pos, 1), objects[2]);
  EXPECT_EQ(file.GetPrev(pos, 1), objects[0]);
  EXPECT_EQ(file.GetPrev(pos, 1), nullptr);
  EXPECT_EQ(file.GetCount(), 4);
  EXPECT_EQ(file.GetCount(2), 2);
  EXPECT_EQ(file.GetDrawObject(file.GetHeadPos()), nullptr);
  EXPECT_NE(file.GetTextObject(file.GetHeadPos()), nullptr);
  file.RemoveAt(file.GetHeadPos());
  // Removing at a null position must do nothing; the second object, now the head, is still there
  // afterwards.
  file.RemoveAt(nullptr);
  EXPECT_EQ(file.GetAt(file.GetHeadPos()), objects[1]);
  file.RemoveAll();
  EXPECT_TRUE(file.IsEmpty());
}

// Two subjects are added and the earlier one must be answered. The line in front shows the
// difference between the calls: DoesFieldExist looks at any object's type, while GetCVField
// returns text objects only.
TEST(AnnFileList, CoverFieldsAnswerTheFirstOfTheirType) {
  CAnnFile file{HWND()};
  RECT r{0, 0, 10, 10};
  file.AddDrawObject(kLine, &r);
  CAnnObject* first = file.GetAt(file.AddTextObject(kSubject, &r));
  file.AddTextObject(kSubject, &r);
  EXPECT_EQ(file.GetCVField(kSubject), first);
  EXPECT_EQ(file.DoesFieldExist(kSubject), 1);
  EXPECT_EQ(file.DoesFieldExist(kDate), 0);
  EXPECT_EQ(file.GetCVField(kLine), nullptr) << "a drawing is not a text field";
  EXPECT_EQ(file.DoesFieldExist(kLine), 1);
}

}  // namespace
