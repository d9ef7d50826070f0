// The CVR file byte for byte: records of each kind written by CAnnFile are
// compared with bytes made here from the format's tables, and read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "annotate/markup/ann_file.h"
#include "annotate/markup/tests/cvr_test_bytes.h"
#include "platform/testing/root_files.h"
#include "platform/testing/test_root.h"

namespace {

using namespace markup::test;

// Expected files are built here field by field with the Put helpers, and CAnnFile's output must
// match them exactly. The tests fill a CAnnFile through its setters, write it, load the bytes from
// the test root and compare them with a Header followed by records. A record is a PutFixed part
// and then up to three blocks, in the order of the lengths given in that part. The file is then
// opened by a second CAnnFile, so writer and reader are checked separately.
struct Fixed {
  int type, kind, x, y, w, h, rotation, page;
  unsigned len1, len2, len3;
};
// Appends the 38 bytes that begin a record: eight 16-bit fields, the words 0 and 1, then four zero
// bytes and a 16-bit length for each of the three blocks (16 + 4 + 18). The blocks themselves are
// appended by the caller and must have exactly the lengths given here.
void PutFixed(Bytes& b, const Fixed& f) {
  // The cast lets a negative coordinate keep its low 16 bits: -5 becomes 0xFFFB and is stored as
  // FB FF.
  for (int v : {f.type, f.kind, f.x, f.y, f.w, f.h, f.rotation, f.page}) Put16(b, static_cast<unsigned>(v));
  Put16(b, 0);
  Put16(b, 1);
  for (unsigned len : {f.len1, f.len2, f.len3}) {
    Put32(b, 0);
    Put16(b, len);
  }
}

// Builds the 62-byte second block of a text record: a 40-byte face field, seven 16-bit values and
// two 32-bit values (40 + 14 + 8).
Bytes TextAttrs(const std::string& face, int height, unsigned attrs, int lines, int border, int display,
                unsigned long background) {
  Bytes b;
  PutText(b, face);
  // Pads the face to 40 bytes with zeros so that the values after it start at a fixed offset; a
  // longer face would be cut here without a terminator.
  b.resize(40, 0);
  for (int v : {height, 0, static_cast<int>(attrs), lines, border, 0, display}) Put16(b, static_cast<unsigned>(v));
  Put32(b, 0);
  Put32(b, background);
  return b;
}

class CvrGolden : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { lumaro::test::WriteRootFile(root_, "C:\\DOCS\\README.TXT", "x"); }
  // Fails the test if the write did not end with status 0, then returns what is really on the disk
  // rather than anything the object remembers.
  Bytes WriteAndLoad(CAnnFile& file, const char* path) {
    file.Write(HINSTANCE(), path);
    EXPECT_EQ(file.GetLastStatus(), 0);
    std::string s = lumaro::test::ReadRootFile(root_, path);
    return Bytes(s.begin(), s.end());
  }
  void Store(const char* path, const Bytes& b) {
    lumaro::test::WriteRootFile(root_, path, std::string(b.begin(), b.end()));
  }
};

// The 26 bytes are 18 of signature text, 1A 00, a 32-bit format word and a 16-bit count. With
// neither base image nor description set, no record is written for them.
TEST_F(CvrGolden, EmptyFileIsTheBareHeader) {
  CAnnFile file{HWND()};
  const Bytes written = WriteAndLoad(file, "C:\\DOCS\\EMPTY.ANN");
  EXPECT_EQ(written, Header(0));
  EXPECT_EQ(written.size(), 26u);
  CAnnFile back(HWND(), HINSTANCE(), "C:\\DOCS\\EMPTY.ANN");
  EXPECT_EQ(back.GetLastStatus(), 0);
  EXPECT_EQ(back.GetCount(), 0);
  EXPECT_EQ(back.GetBaseImage(), nullptr);
}

TEST_F(CvrGolden, OneRecordOfEachKind) {
  lumaro::test::WriteRootFile(root_, "C:\\DOCS\\PAGE.BMP", "x");
  lumaro::test::WriteRootFile(root_, "C:\\DOCS\\LOGO.BMP", "x");
  CAnnFile file{HWND()};
  file.SetBaseImage("C:\\DOCS\\PAGE.BMP");
  char description[] = "Fax";
  file.SetDescription(description);
  RECT text_box{10, 20, 110, 70};
  CAnnTextObject* text = file.GetTextObject(file.AddTextObject(kSubject, &text_box));
  text->SetText("Hello");
  text->SetFontInfo("Courier New", 30, kFontBold | kFontUnderline);
  text->SetNumLines(2);
  text->SetBorder(kBorderThin);
  text->SetPageNumber(2);
  text->SetRotation(3);
  RECT note_box{-5, -6, 5, 6};
  file.AddTextObject(kStickyNote, &note_box);
  RECT pic_box{0, 0, 64, 32};
  CAnnBitmapObject* picture = file.GetBitmapObject(file.AddBitmapObject(&pic_box));
  picture->SetBitmapPath("C:\\DOCS\\LOGO.BMP");
  picture->SetBorder(kBorderThick);
  RECT line_box{300, 40, 100, 200};
  CAnnDrawObject* line = file.GetDrawObject(file.AddDrawObject(kLine, &line_box));
  line->SetColor(0x123456);
  line->SetLineWidth(3);

  // Five records for four objects: the base image and the description share a leading record of
  // their own, which the reader does not count as an object.
  Bytes expected = Header(5);
  // The description is the first block (3 bytes) and the base image path the third (16 bytes);
  // neither is stored with a terminator.
  PutFixed(expected, {0, 2, 0, 0, 0, 0, 0, 0, 3, 0, 16});
  PutText(expected, "Fax");
  PutText(expected, "C:\\DOCS\\PAGE.BMP");
  // Corners become a size: 110 - 10 gives width 100 and 70 - 20 gives height 50. Rotation 3 comes
  // before page 2.
  PutFixed(expected, {11, 1, 10, 20, 100, 50, 3, 2, 0, 62, 5});
  const Bytes subject = TextAttrs("Courier New", 30, 6, 2, 1, 0, 0x00FFFF);
  expected.insert(expected.end(), subject.begin(), subject.end());
  PutText(expected, "Hello");
  // The note's text was never set, so its third length is 0, and reading it back gives a null
  // text, not an empty string.
  PutFixed(expected, {15, 1, -5, -6, 10, 12, 0, 1, 0, 62, 0});
  const Bytes note = TextAttrs("Arial Bold", 46, 0, 1, 0, 0, 0x00FFFF);
  expected.insert(expected.end(), note.begin(), note.end());
  PutFixed(expected, {16, 2, 0, 0, 64, 32, 0, 1, 0, 8, 16});
  for (int v : {5, 2, 0, 0}) Put16(expected, v);
  PutText(expected, "C:\\DOCS\\LOGO.BMP");
  // A line stores its end point (100, 200) where other records hold width and height; as a size
  // the first value would be -200.
  PutFixed(expected, {17, 3, 300, 40, 100, 200, 0, 1, 0, 16, 0});
  Put16(expected, 0);
  Put16(expected, 3);
  Put16(expected, 0);
  Put32(expected, 0x123456);
  Put32(expected, 0xFFFFFF);
  Put16(expected, 0);

  const Bytes written = WriteAndLoad(file, "C:\\DOCS\\ALL.ANN");
  ASSERT_EQ(written, expected);

  CAnnFile back(HWND(), HINSTANCE(), "C:\\DOCS\\ALL.ANN");
  ASSERT_EQ(back.GetLastStatus(), 0);
  ASSERT_EQ(back.GetCount(), 4);
  EXPECT_STREQ(back.GetBaseImage(), "C:\\DOCS\\PAGE.BMP");
  EXPECT_STREQ(back.GetDescription(), "Fax");
  // GetNext moves pos by reference, so the four objects are visited in the order they were added.
  // The typed getters give null for an object of another kind, which the asserts catch before any
  // use.
  POSITION pos = back.GetHeadPos();
  CAnnTextObject* t = back.GetTextObject(pos);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetType(), kSubject);
  EXPECT_STREQ(t->GetText(), "Hello");
  EXPECT_STREQ(t->GetFontName(), "Courier New");
  EXPECT_EQ(t->GetFontHeight(), 30);
  EXPECT_EQ(t->GetAttribute(), 6);
  EXPECT_EQ(t->GetNumLines(), 2);
  EXPECT_EQ(t->GetBorder(), kBorderThin);
  EXPECT_EQ(t->GetPageNumber(), 2);
  EXPECT_EQ(t->GetRotation(), 0) << "rotation is written, not read back";
  back.GetNext(pos);
  CAnnTextObject* n = back.GetTextObject(pos);
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->GetPosition().x, -5) << "x and y are sign-extended";
  EXPECT_EQ(n->GetText(), nullptr);
  back.GetNext(pos);
  CAnnBitmapObject* b = back.GetBitmapObject(pos);
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(b->GetBitmapPath(), "C:\\DOCS\\LOGO.BMP");
  EXPECT_EQ(b->GetBorder(), kBorderThick);
  back.GetNext(pos);
  CAnnDrawObject* d = back.GetDrawObject(pos);
  ASSERT_NE(d, nullptr);
  RECT r{};
  d->GetDimensions(r);
  EXPECT_EQ(r.left, 300);
  EXPECT_EQ(r.top, 40);
  EXPECT_EQ(r.right, 100);
  EXPECT_EQ(r.bottom, 200);
  EXPECT_EQ(d->GetColor(), 0x123456u);
  EXPECT_EQ(d->GetLineWidth(), 3);
}

// The object itself can hold a 45-byte face name; the cut happens when it is written, because the
// field has 40 bytes and the last is kept for the terminator.
TEST_F(CvrGolden, FaceFieldKeeps39Bytes) {
  CAnnFile file{HWND()};
  RECT box{0, 0, 1, 1};
  CAnnTextObject* t = file.GetTextObject(file.AddTextObject(kFreeText, &box));
  t->SetFontName(std::string(45, 'F').c_str());
  const Bytes written = WriteAndLoad(file, "C:\\DOCS\\FACE.ANN");
  ASSERT_EQ(written.size(), 26u + 38 + 62);
  // The face field starts at 64, after the 26-byte header and the 38-byte fixed part, and ends
  // before 104.
  EXPECT_EQ(std::string(written.begin() + 64, written.begin() + 104), std::string(39, 'F') + '\0');
}

}  // namespace
