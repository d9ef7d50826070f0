// What the drawing object tests share: the viewer on a page ImageMagick
// made, the page's objects, and a 24-bit memory DC to draw into and probe.
#pragma once

#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "viewer/docscope/drawobj/drawobj.h"
#include "viewer/docscope/tests/view_test_support.h"
#include "viewer/docscope/tests/viewer_fixture.h"

namespace docscope_test {

// A white 24-bit DIB section selected into a memory DC.
class MemorySurface {
 public:
  MemorySurface(int width, int height);
  ~MemorySurface();
  MemorySurface(const MemorySurface&) = delete;
  MemorySurface& operator=(const MemorySurface&) = delete;
  CDC* dc() { return &cdc_; }
  COLORREF Pixel(int x, int y) const { return GetPixel(dc_, x, y); }
  // Every pixel, row by row, as COLORREFs.
  std::vector<COLORREF> Pixels() const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  HDC dc_{};
  HBITMAP bitmap_{};
  HGDIOBJ before_{};
  CDC cdc_;
};

class DrawObjTest : public ViewerTest {
 protected:
  void TearDown() override;
  // The viewer on a page ImageMagick draws (`draw` are its options), at `zoom`.
  void OpenPage(const std::string& name, const std::string& draw, int zoom = 100);
  CViewrView* View() const { return ActiveDoc() ? ActiveDoc()->GetViewrView() : nullptr; }
  CDrawObjList& Objects() const { return ActiveDoc()->m_pCurrentPage->m_objects; }
  std::vector<CDrawObj*> ObjectList() const;
  // Answers the next modal dialogs with `act`.
  void Answer(lumaro::dialog::ModalResponder act);
  // A file below the image folder made by a shell command ("%s" is its host path); its Windows path.
  std::string MakeFile(const std::string& name, const std::string& command);
};

}  // namespace docscope_test
