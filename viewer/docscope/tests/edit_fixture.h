// The editing tests' fixture: the viewer on a page ImageMagick drew, with
// the kit's call log, dragged areas, the page saved for outside judges.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/imagekit/edit_ops.h"
#include "viewer/docscope/edit/edit_ids.h"
#include "viewer/docscope/edit/tool_state.h"
#include "viewer/docscope/tests/view_test_support.h"
#include "viewer/docscope/tests/viewer_fixture.h"

namespace docscope_test {

using namespace docscope::edit;

class ViewEditTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    SetCurrentTool(kToolArea);
    KitRecordCalls(1);
  }
  void TearDown() override {
    KitRecordCalls(0);
    lumaro::dialog::ClearModalResponder();
    ViewerTest::TearDown();
  }
  // The viewer on a page ImageMagick drew (`options` make it), at zoom `zoom`.
  void OpenPage(const std::string& name, const std::string& draw, int zoom = 100) {
    const std::string path = std::string(kImageDir) + "\\" + name;
    ASSERT_TRUE(Shell("convert " + draw + " '" + Host(path) + "'"));
    ASSERT_TRUE(Start("\"" + path + "\""));
    ASSERT_NE(View(), nullptr);
    View()->ZoomTo(zoom);
    View()->ScrollToPosition(POINT{0, 0});
    Settle();
  }
  CViewrView* View() const { return ActiveDoc() ? ActiveDoc()->GetViewrView() : nullptr; }
  KitBitmap* Page() const { return View()->GetPageBitmap(); }
  RECT Region() const {
    RECT r{-1, -1, -1, -1};
    KitGetRegionBounds(Page(), nullptr, &r);
    return r;
  }
  void DragArea(POINT from, POINT to) {
    lumaro::dialog::Drag(View()->m_hWnd, from, to);
    Settle();
  }
  std::vector<std::string> Calls() const {
    std::vector<std::string> out;
    for (int i = 0; i < KitCallCount(); ++i) out.emplace_back(KitCallAt(i));
    return out;
  }
  // The last call of the kit whose name starts with `name`, or "".
  std::string LastCall(const std::string& name) const {
    std::string found;
    for (const std::string& c : Calls())
      if (c.rfind(name, 0) == 0) found = c;
    return found;
  }
  // Writes the page as PPM into the image folder and answers its host path.
  std::string SavePage(const std::string& name) {
    const std::string path = std::string(kImageDir) + "\\" + name;
    KitBitmap copy;
    KitInitBitmap(&copy);
    KitCopyBitmap(&copy, Page());
    if (copy.bits_per_pixel != 24) KitColorRes(&copy, 24, kKitPaletteNone, nullptr, 0);
    EXPECT_EQ(KitSaveFile(path.c_str(), &copy, kKitFormatBmp, 24, 0), kKitSuccess);
    KitFreeBitmap(&copy);
    return Host(path);
  }
  // Pixels that differ between two images, by ImageMagick's compare (AE, fuzz in percent).
  static long Differing(const std::string& a, const std::string& b, int fuzz = 0) {
    const std::string out = "/tmp/lumaro_edit_ae_" + std::to_string(getpid());
    Shell("compare -metric AE -fuzz " + std::to_string(fuzz) + "% '" + a + "' '" + b + "' null: 2>" + out);
    std::ifstream in(out);
    long v = -1;
    in >> v;
    std::remove(out.c_str());
    return v;
  }
  static std::string Clipboard() { return KIT_CLIPBOARD_PATH; }
};

}  // namespace docscope_test
