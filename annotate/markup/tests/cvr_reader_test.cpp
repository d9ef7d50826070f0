// The record reader on damaged and unusual files, and the writer's limits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "annotate/markup/ann_file.h"
#include "annotate/markup/tests/cvr_test_bytes.h"
#include "annotate/markup/cvr_records.h"
#include "platform/kernel/codepage.h"
#include "platform/testing/root_files.h"
#include "platform/testing/test_root.h"

namespace {

using namespace markup::test;
using markup::templatelist;

// A record of the given type and kind with blocks of the given lengths
// (filled with 'a', 'b', 'c').
Bytes Record(int type, int kind, unsigned len1 = 0, unsigned len2 = 0, unsigned len3 = 0) {
  // The fixed part comes to 38 bytes, so the first block starts at offset 38 of the record and,
  // when it is empty, so does the second. Tests that patch a face field count on this.
  Bytes b;
  Put16(b, type);
  Put16(b, kind);
  for (int i = 0; i < 5; ++i) Put16(b, 0);  // x, y, width, height, rotation
  Put16(b, 1);  // page
  Put16(b, 0);
  Put16(b, 1);
  // A length is preceded by four zero bytes. The bytes that follow the fixed part are made from
  // the same three arguments, so a record is consistent until a test cuts or patches it.
  for (unsigned len : {len1, len2, len3}) {
    for (int i = 0; i < 4; ++i) b.push_back(0);
    Put16(b, len);
  }
  b.insert(b.end(), len1, 'a');
  b.insert(b.end(), len2, 'b');
  b.insert(b.end(), len3, 'c');
  return b;
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Takes its argument by value, so the caller's bytes stay whole and can be cut again at another
// place.
Bytes Cut(Bytes b, std::size_t n) {
  b.resize(n);
  return b;
}

int Decode(const Bytes& b, templatelist& list) { return markup::DecodeCvrRecords(b, list); }

// Code 2 stands for input that ends too early and code 6 for a signature that does not match.
// Length is tested first: 19 bytes of a correct signature give 2, not 6.
TEST(CvrReader, ResultCodes) {
  Bytes bad_20th = Header(0);
  // Index 19 is the zero byte that closes the 20-byte signature, so it must match as well as the
  // text.
  bad_20th[19] = 1;
  Bytes bad_name = Header(0);
  bad_name[0] = 'c';
  // This record is 38 + 62 + 4 = 104 bytes long, 130 with the header. The cuts at 46, 94 and 129
  // therefore fall in the fixed part, in block 2 and in block 3.
  const Bytes text = Join({Header(1), Record(14, 1, 0, 62, 4)});
  // The count promises 20000 records but the data ends after three whole ones. The decoder must
  // report 2 and leave the list empty, not hand over the three it could read.
  const Bytes many_short = Join({Header(20000), Record(14, 3), Record(14, 3), Record(14, 3)});
  struct Case {
    const char* what;
    Bytes bytes;
    int code;
    std::size_t records;
  } cases[] = {
      {"empty file", {}, 2, 0},
      {"19 bytes", Cut(Header(0), 19), 2, 0},
      {"20th byte not zero", bad_20th, 6, 0},
      {"signature in another case", bad_name, 6, 0},
      {"24 bytes: no record count", Cut(Header(0), 24), 2, 0},
      {"cut inside the fixed part", Cut(text, 26 + 20), 2, 0},
      {"cut inside block 2", Cut(text, 26 + 38 + 30), 2, 0},
      {"cut inside block 3", Cut(text, text.size() - 1), 2, 0},
      {"whole text record", text, 0, 1},
      {"bytes after the last record ignored", Join({text, Bytes(7, 0xEE)}), 0, 1},
      {"count 20000 with 3 records present", many_short, 2, 0},
  };
  for (const Case& c : cases) {
    templatelist list;
    EXPECT_EQ(Decode(c.bytes, list), c.code) << c.what;
    EXPECT_EQ(list.records.size(), c.records) << c.what;
  }
}

// The count is an unsigned 16-bit number and a large one is no error in itself: with all 20000
// records of 38 bytes present, the result is 0 and none is dropped.
TEST(CvrReader, CountAbove16383WithEveryRecordIsReadInFull) {
  Bytes b = Header(20000);
  const Bytes r = Record(17, 3);
  for (int i = 0; i < 20000; ++i) b.insert(b.end(), r.begin(), r.end());
  templatelist list;
  ASSERT_EQ(Decode(b, list), 0);
  EXPECT_EQ(list.records.size(), 20000u);
}

// Block indexes start at 0, so 2 is the third block. The file holds just the three letters; the
// terminator that makes them a C string has to come from the reader.
TEST(CvrReader, BlocksReadAsTerminatedStrings) {
  templatelist list;
  ASSERT_EQ(Decode(Join({Header(1), Record(14, 1, 0, 0, 3)}), list), 0);
  EXPECT_STREQ(list.records[0].BlockText(2), "ccc");
  EXPECT_EQ(list.records[0].BlockLength(1), 0u);
}

class CvrFiles : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { lumaro::test::WriteRootFile(root_, "C:\\DOCS\\README.TXT", "x"); }
  void Store(const char* path, const Bytes& b) {
    lumaro::test::WriteRootFile(root_, path, std::string(b.begin(), b.end()));
  }
};

// Unusual records do not make the read fail. The unknown kind is passed over, and the bitmap
// record's stored type 5 is replaced by 16, so the kind decides what object is made.
TEST_F(CvrFiles, ObjectsOfUnusualRecords) {
  // A face field of 40 bytes without a terminator, kind 4, and a bitmap of type 5.
  Bytes text = Record(14, 1, 0, 62, 0);
  // Block 1 is empty, so the face field is the 40 bytes from offset 38. Filling it all leaves no
  // zero byte, and the reader must end the name itself after 39.
  std::fill(text.begin() + 38, text.begin() + 38 + 40, 'F');
  Store("C:\\DOCS\\ODD.ANN", Join({Header(3), text, Record(9, 4, 0, 5, 0), Record(5, 2, 0, 8, 0)}));
  CAnnFile file{HWND()};
  file.Read(HINSTANCE(), "C:\\DOCS\\ODD.ANN");
  ASSERT_EQ(file.GetLastStatus(), 0);
  ASSERT_EQ(file.GetCount(), 2) << "the kind-4 record is skipped";
  POSITION pos = file.GetHeadPos();
  EXPECT_EQ(std::string(file.GetTextObject(pos)->GetFontName()), std::string(39, 'F'));
  file.GetNext(pos);
  EXPECT_EQ(file.GetAt(pos)->GetType(), 16) << "a bitmap record of any type is a bitmap";
  // Read does not clear the list first: two objects from each pass make four. A caller that wants
  // a fresh list has to empty it.
  file.Read(HINSTANCE(), "C:\\DOCS\\ODD.ANN");
  EXPECT_EQ(file.GetCount(), 4) << "reading twice appends";
}

// In code page 932 the byte 0x82 begins a two-byte character. Code that steps by characters could
// take the terminator for its second byte and run past the end of the block, so both strings must
// stop right after the lone lead byte.
TEST_F(CvrFiles, BlockEdgesStayInsideTheirBlocks) {
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  // A text block whose last byte is a lead byte, and a face field ending in one.
  Bytes text = Record(14, 1, 0, 62, 3);
  std::fill(text.begin() + 38, text.begin() + 38 + 40, 'F');
  // Index 38 of the face field is its 39th byte, the last one that is kept.
  text[38 + 38] = '\x82';
  text[text.size() - 1] = '\x82';
  // A template's picture with a 32767-byte path without a backslash.
  Bytes picture = Record(16, 2, 0, 8, 32767);
  // The name ends in .CVR, so the file is read as a template and its picture path is a candidate
  // for moving to C:\DOCS.
  Store("C:\\DOCS\\EDGE.CVR", Join({Header(2), text, picture}));
  CAnnFile file{HWND()};
  file.Read(HINSTANCE(), "C:\\DOCS\\EDGE.CVR");
  ASSERT_EQ(file.GetLastStatus(), 0);
  ASSERT_EQ(file.GetCount(), 2);
  CAnnTextObject* t = file.GetTextObject(file.GetHeadPos());
  EXPECT_EQ(std::string(t->GetText()), "cc\x82");
  EXPECT_EQ(std::string(t->GetFontName()), std::string(38, 'F') + "\x82");
  POSITION pos = file.GetHeadPos();
  file.GetNext(pos);
  EXPECT_EQ(std::strlen(file.GetBitmapObject(pos)->GetBitmapPath()), 32767u) << "kept: the moved path is missing";
}

// The object added beforehand must survive both failures. Read returns 1 in each case, and only
// GetLastStatus tells them apart: 2 for a damaged file, 5 for one that is not there.
TEST_F(CvrFiles, FailedReadsLeaveTheListAndSayWhy) {
  CAnnFile file{HWND()};
  RECT box{0, 0, 1, 1};
  file.AddTextObject(kNote, &box);
  // The whole file would be 26 + 38 + 62 = 126 bytes; at 80 it ends 16 bytes into block 2.
  Store("C:\\DOCS\\CUT.ANN", Cut(Join({Header(1), Record(14, 1, 0, 62, 0)}), 80));
  EXPECT_EQ(file.Read(HINSTANCE(), "C:\\DOCS\\CUT.ANN"), 1);
  EXPECT_EQ(file.GetLastStatus(), 2);
  EXPECT_EQ(file.Read(HINSTANCE(), "C:\\DOCS\\NONE.ANN"), 1);
  EXPECT_EQ(file.GetLastStatus(), 5);
  EXPECT_EQ(file.GetCount(), 1);
}

// A refused write must leave the earlier file as it was, so a good 26-byte file is stored first
// and compared after each attempt.
TEST_F(CvrFiles, WriterRefusesWhatTheFormatCannotHoldAndKeepsTheOldFile) {
  Store("C:\\DOCS\\KEEP.ANN", Header(0));
  CAnnFile file{HWND()};
  RECT box{0, 0, 1, 1};
  CAnnBitmapObject* b = file.GetBitmapObject(file.AddBitmapObject(&box));
  // One byte more than 32767. A path is refused at this length, whereas a long text is shortened,
  // since a shortened path would name another file.
  b->SetBitmapPath(std::string(32768, 'p').c_str());
  file.Write(HINSTANCE(), "C:\\DOCS\\KEEP.ANN");
  EXPECT_EQ(file.GetLastStatus(), 2);
  const Bytes empty = Header(0);
  EXPECT_EQ(lumaro::test::ReadRootFile(root_, "C:\\DOCS\\KEEP.ANN"), std::string(empty.begin(), empty.end()));

  CAnnFile many{HWND()};
  // The record count has 16 bits and ends at 65535; 65536 would be stored as 0.
  for (int i = 0; i < 65536; ++i) many.AddDrawObject(kLine, &box);
  many.Write(HINSTANCE(), "C:\\DOCS\\KEEP.ANN");
  EXPECT_EQ(many.GetLastStatus(), 2);
  EXPECT_EQ(lumaro::test::ReadRootFile(root_, "C:\\DOCS\\KEEP.ANN"), std::string(empty.begin(), empty.end()));

  CAnnFile nowhere{HWND()};
  nowhere.Write(HINSTANCE(), "C:\\NOFOLDER\\NEW.ANN");
  EXPECT_EQ(nowhere.GetLastStatus(), 5);
}

// Writing still succeeds with status 0, so the loss of the last 7233 of 40000 bytes shows only
// when the file is read back.
TEST_F(CvrFiles, LongTextIsCutAt32767Bytes) {
  CAnnFile file{HWND()};
  RECT box{0, 0, 1, 1};
  file.GetTextObject(file.AddTextObject(kNote, &box))->SetText(std::string(40000, 't').c_str());
  file.Write(HINSTANCE(), "C:\\DOCS\\LONG.ANN");
  ASSERT_EQ(file.GetLastStatus(), 0);
  CAnnFile back(HWND(), HINSTANCE(), "C:\\DOCS\\LONG.ANN");
  ASSERT_EQ(back.GetLastStatus(), 0);
  EXPECT_EQ(std::string(back.GetTextObject(back.GetHeadPos())->GetText()), std::string(32767, 't'));
}

}  // namespace
