// The adjust tests' fixture: the viewer on a colour page ImageMagick drew,
// its edit pane, the dialog open in it, and a recording page that tells
// which view operation ran with which context in place of the real one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "viewer/docscope/adjust/adjust_dlg.h"
#include "viewer/docscope/adjust/page_ops.h"
#include "viewer/docscope/adjust/viewr_edit_vw.h"
#include "viewer/docscope/tests/viewer_fixture.h"

namespace docscope_test {

// A page of its own, each call written down ("Begin 1", "Rotate90",
// "End 1 1300204", ...); the operations answer `results[name]` (1 unless set).
struct PageRecord {
  KitBitmap page{};
  std::vector<std::string> calls;
  std::vector<std::pair<std::string, int>> results;
  int ResultOf(const std::string& name) const;
};
std::unique_ptr<docscope::adjust::PageOps> RecordingPage(PageRecord* record);

class AdjustTest : public ViewerTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The viewer on `name`, a 240 x 160 colour page drawn with `draw` (ImageMagick).
  void OpenColourPage(const std::string& arguments = "", const std::string& draw = "");
  CViewrEditVw* Pane() const;
  CAdjustDlg* Dialog() const { return Pane() ? Pane()->m_pAdjustDlg : nullptr; }
  HWND Item(int id) const;
  // Types into a dialog's edit as a person does: the text selected and replaced.
  void TypeInto(int id, const std::string& text);
  std::string TextOf(int id) const;
  // A slider's scroll request, as the trackbar sends it.
  void Scroll(int slider_id, int code, int position = 0);
  void ClickItem(int id);
  std::vector<std::string> KitCalls(const std::string& prefix) const;
  // The page of the active document as a byte string of its rows.
  std::string PageBytes() const;

  PageRecord record_;
  bool recording_ = false;
  // Puts the recording page in place of the active document's (until TearDown).
  void RecordPage(int width, int height, int bits_per_pixel);
};

}  // namespace docscope_test
