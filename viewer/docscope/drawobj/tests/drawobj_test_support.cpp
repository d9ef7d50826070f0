// The drawing object tests' helpers.
#include "viewer/docscope/drawobj/tests/drawobj_test_support.h"

namespace docscope_test {

MemorySurface::MemorySurface(int width, int height) : width_(width), height_(height) {
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = width;
  // A negative height makes the rows run from the top down.
  bi.bmiHeader.biHeight = -height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  dc_ = CreateCompatibleDC(HDC());
  bitmap_ = CreateDIBSection(dc_, &bi, DIB_RGB_COLORS, &bits, HANDLE(), 0);
  // The bitmap the DC came with is kept, because the destructor has to put it back.
  before_ = SelectObject(dc_, bitmap_);
  const RECT all{0, 0, width, height};
  // A new DIB section starts out as zeros, which is black, so the white ground has to be painted.
  FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  cdc_.m_hDC = dc_;
}

MemorySurface::~MemorySurface() {
  // The order matters: a bitmap still selected into a DC cannot be deleted, so the old one goes
  // back first.
  SelectObject(dc_, before_);
  DeleteObject(bitmap_);
  DeleteDC(dc_);
}

std::vector<COLORREF> MemorySurface::Pixels() const {
  std::vector<COLORREF> out;
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) out.push_back(Pixel(x, y));
  return out;
}

void DrawObjTest::TearDown() {
  // The responder goes before the base class tears down, so one set through Answer no longer
  // replies to dialogs from then on.
  lumaro::dialog::ClearModalResponder();
  ViewerTest::TearDown();
}

void DrawObjTest::OpenPage(const std::string& name, const std::string& draw, int zoom) {
  const std::string path = std::string(kImageDir) + "\\" + name;
  // The shell gets the host path and the viewer the Windows path of the same file. A failed ASSERT
  // leaves only this helper, and the calling test goes on.
  ASSERT_TRUE(Shell("convert " + draw + " '" + Host(path) + "'"));
  ASSERT_TRUE(Start("\"" + path + "\""));
  ASSERT_NE(View(), nullptr);
  View()->ZoomTo(zoom);
  View()->ScrollToPosition(POINT{0, 0});
  Settle();
}

std::vector<CDrawObj*> DrawObjTest::ObjectList() const {
  std::vector<CDrawObj*> out;
  // GetNextObj moves pos on by itself, which is why the loop has no step of its own.
  for (POSITION pos = Objects().GetHeadPosition(); pos;) out.push_back(Objects().GetNextObj(pos));
  return out;
}

void DrawObjTest::Answer(lumaro::dialog::ModalResponder act) { lumaro::dialog::SetModalResponder(std::move(act), 20000); }

std::string DrawObjTest::MakeFile(const std::string& name, const std::string& command) {
  const std::string path = std::string(kImageDir) + "\\" + name;
  std::string line = command;
  const std::string host = "'" + Host(path) + "'";
  // The search resumes behind the inserted path, so each "%s" of the command is replaced once and
  // a "%s" within the path itself is left alone.
  for (size_t at = line.find("%s"); at != std::string::npos; at = line.find("%s", at + host.size()))
    line.replace(at, 2, host);
  // ASSERT cannot be used in a function that returns a value, so after a failed command the path
  // is still returned.
  EXPECT_TRUE(Shell(line)) << line;
  return path;
}

}  // namespace docscope_test
