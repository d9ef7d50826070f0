// The archive form: each class back from its own bytes, a rectangle's
// bytes read by Python's struct, and polygon records packed by Python with
// more points than room, or cut short.
#include <cstdio>
#include <fstream>
#include <memory>

#include "viewer/docscope/drawobj/tests/drawobj_test_support.h"

namespace docscope_test {
namespace {

class ArchiveTest : public DrawObjTest {
 protected:
  std::string path_ = std::string(kImageDir) + "\\OBJECT.BIN";
  void Store(CDrawObj& object) {
    CFile file;
    ASSERT_TRUE(file.Open(path_.c_str(), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&file, CArchive::store);
    object.Serialize(ar);
    EXPECT_TRUE(ar.IsGood());
    file.Close();
  }
  // A new object of the class named, read back from the file.
  std::unique_ptr<CDrawObj> Load(const char* class_name) {
    const CRuntimeClass* cls = CRuntimeClass::FromName(class_name);
    EXPECT_NE(cls, nullptr) << class_name;
    if (!cls) return nullptr;
    std::unique_ptr<CDrawObj> object(static_cast<CDrawObj*>(cls->CreateObject()));
    CFile file;
    EXPECT_TRUE(file.Open(path_.c_str(), CFile::modeRead));
    CArchive ar(&file, CArchive::load);
    try {
      object->Serialize(ar);
    } catch (const CArchiveTruncated&) {
      object.reset();
    }
    file.Close();
    return object;
  }
  std::string Python(const std::string& code) {
    const std::string out = "/tmp/lumaro_drawobj_py_" + std::to_string(getpid());
    EXPECT_TRUE(Shell("python3 -c \"" + code + "\" > " + out));
    std::ifstream in(out);
    std::string line;
    std::getline(in, line);
    std::remove(out.c_str());
    return line;
  }
};

TEST_F(ArchiveTest, EachClassComesBackFromItsBytes) {
  CDrawRect rect(CRect(-5, 6, 700, 80000));
  rect.m_nShape = 18;  // a kind the viewer never draws, kept as it came
  rect.m_logpen = LOGPEN{PS_SOLID, {3, 5}, 0x123456};
  rect.m_logbrush = LOGBRUSH{BS_HATCHED, 0xABCDEF, 4};
  rect.m_bBrush = TRUE;
  rect.m_roundness = CPoint(16, 17);
  Store(rect);
  std::unique_ptr<CDrawObj> back = Load("CDrawRect");
  auto* r = dynamic_cast<CDrawRect*>(back.get());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->m_position, rect.m_position);
  EXPECT_EQ(r->m_nShape, 18);
  EXPECT_EQ(r->m_logpen.lopnWidth.y, 5);
  EXPECT_EQ(r->m_logbrush.lbHatch, 4u);
  EXPECT_EQ(r->m_roundness, CPoint(16, 17));
  // Python's reading of the same bytes, field by field.
  EXPECT_EQ(Python("import struct;print(struct.unpack('<4iH4iH3iH2i', open('" + Host(path_) + "','rb').read()))"),
            "(-5, 6, 700, 80000, 1, 0, 3, 5, 1193046, 1, 2, 11259375, 4, 18, 16, 17)");

  struct Case {
    const char* what;
    CDrawObj* object;
    const char* name;
    long bytes;
  };
  CDrawText text(CRect(1, 2, 3, 4), 1.0f);
  CDrawBitmap picture(CRect(5, 6, 7, 8));
  CDrawCVField field(CRect(9, 10, 11, 12), 1.0f);
  field.m_nShape = 20;
  CDrawPoly poly(CRect(0, 0, 0, 0));
  poly.AddPoint(CPoint(1, 1), nullptr);
  poly.AddPoint(CPoint(40, 3), nullptr);
  poly.AddPoint(CPoint(20, 30), nullptr);
  const Case cases[] = {
      {"text: the object part only", &text, "CDrawText", 48},
      {"picture: the object part only", &picture, "CDrawBitmap", 48},
      {"cover field: as a rectangle", &field, "CDrawCVField", 58},
      {"polygon: counts and points", &poly, "CDrawPoly", 48 + 4 + 24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Store(*c.object);
    std::ifstream in(Host(path_), std::ios::binary | std::ios::ate);
    EXPECT_EQ(static_cast<long>(in.tellg()), c.bytes);
    std::unique_ptr<CDrawObj> again = Load(c.name);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->m_position, c.object->m_position);
    EXPECT_STREQ(again->GetRuntimeClass()->m_lpszClassName, c.name);
  }
  std::unique_ptr<CDrawObj> poly_back = Load("CDrawPoly");
  auto* p = dynamic_cast<CDrawPoly*>(poly_back.get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_nPoints, 3);
  EXPECT_EQ(p->m_points[2].y, 30);
}

// Reading once allocated the stored room and then read the stored count
// of points into it: 12 points into room for 5 (AddressSanitizer caught it).
TEST_F(ArchiveTest, APolygonWithMorePointsThanRoomReadsThemAll) {
  const std::string head = "import struct;d=struct.pack('<4iH4iH3i',0,0,50,50,1,6,2,2,0,0,0,0xC0C0C0,0)";
  Python(head + "+struct.pack('<HH',12,5)+b''.join(struct.pack('<2i',i,2*i) for i in range(12));open('" + Host(path_) +
         "','wb').write(d)");
  std::unique_ptr<CDrawObj> back = Load("CDrawPoly");
  auto* p = dynamic_cast<CDrawPoly*>(back.get());
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_nPoints, 12);
  EXPECT_GE(p->m_nAllocPoints, 12);
  EXPECT_EQ(p->m_points[11].x, 11);
  EXPECT_EQ(p->m_points[11].y, 22);
  // Cut short after three points: the read ends and keeps no object.
  Python(head + "+struct.pack('<HH',12,12)+b''.join(struct.pack('<2i',i,i) for i in range(3));open('" + Host(path_) +
         "','wb').write(d)");
  EXPECT_EQ(Load("CDrawPoly"), nullptr);
}

}  // namespace
}  // namespace docscope_test
