// When the Edit and Image commands are offered, as one table: each command
// in ten situations of the page (1, 8 and 24 bits, with and without a
// dragged area, with an adjust dialog open, in a fax preview, with an
// annotation object selected). Each is read twice: from the update handler
// a command with no menu item answers, and from the Edit and Image menus as
// a person opening them sees the items greyed or not.
#include <map>

#include "platform/dialog/scripted_input.h"
#include "platform/user/menus.h"
#include "viewer/docscope/app/command_line_info.h"
#include "viewer/docscope/document/draw_shapes.h"
#include "viewer/docscope/tests/edit_fixture.h"

namespace docscope_test {
namespace {

class EnabledProbe : public CCmdUI {
 public:
  void Enable(BOOL on) override { enabled = on; }
  BOOL enabled = FALSE;
};

enum Situation { kOne, kOneArea, kEight, kEightArea, kColour, kColourArea, kColourAdjust, kOneAdjust, kFax, kObject, kSituations };
constexpr const char* kSituationNames[kSituations] = {
    "1-bit page", "1-bit page, area", "8-bit page", "8-bit page, area", "24-bit page", "24-bit page, area",
    "24-bit page, adjust dialog", "1-bit page, adjust dialog", "fax preview (1 bit)", "24-bit page, object selected"};

struct Row {
  const char* what;
  UINT id;
  const char* offered;  // one '1' or '0' per situation, in the order above
};

// Situations:                  1 1A 8 8A 24 24A adj24 adj1 fax obj
const Row kRows[] = {
    {"Undo", kCmdUndo, "1111110011"},
    {"Cut", kCmdCut, "1111110010"},
    {"Copy", kCmdCopy, "1111110010"},
    {"Paste", kCmdPaste, "1111110010"},
    {"Crop", kCmdCrop, "1111110010"},
    {"Delete", kCmdDelete, "0000000001"},
    {"Select All", kCmdSelectAll, "1111110011"},
    {"Select Area", kCmdSelectArea, "1111110011"},
    {"the area tool", kCmdAreaTool, "1111111111"},
    {"Select Object", kCmdSelectObject, "1111111111"},
    {"Drag", kCmdDrag, "1111111111"},
    {"Flip Top to Bottom", 36168, "1111111111"},
    {"Flip Right to Left", 36169, "1111111111"},
    {"90 clockwise", 36173, "1111110001"},
    {"180", 36174, "1111111111"},
    {"90 counter-clockwise", 36175, "1111110001"},
    {"Convert to 8-bit GrayScale", 36197, "1111111111"},
    {"Convert to Negative", 36199, "1110111111"},
    {"stretch intensity", 36205, "1111111111"},
    {"Posterize", 36177, "1111111111"},
    {"contrast", 36201, "0011110001"},
    {"histogram contrast", 36221, "1111111111"},
    {"Change Hue Angle", 36202, "1111111111"},
    {"Add Noise", 36183, "1111111111"},
    {"Average", 36179, "1111111111"},
    {"Despeckle", 36182, "1111110011"},
    {"Median", 36180, "1111111111"},
    {"Mosaic", 36178, "1111111111"},
    {"sharpen", 36181, "0011110001"},
    {"Thicker Lines & Text", 36194, "1100000010"},
    {"Thinner Lines & Text", 36193, "1100000010"},
    {"Gamma Correction", 36206, "1111111111"},
    {"Shear", 36170, "1111111111"},
    {"Number of Colors", 36198, "1111111111"},
    {"Intensity Detect", 36207, "1111111111"},
    {"Emboss", 36184, "1111111111"},
    {"halftone", 36227, "1111111111"},
    {"Color Fill", 36228, "1111111111"},
    {"Underlay", 36185, "1111111111"},
    {"Color Separations", 36240, "1111111111"},
    {"Edge Enhance", 36186, "0000110001"},
    {"Black and White Deskew", 36253, "1100000010"},
    {"no action", 36200, "0011110001"},
};

class EditEnablingTest : public ViewEditTest {
 protected:
  void TearDown() override {
    if (app_) {
      App().m_bAdjustDialogOpen = FALSE;
      App().m_nStartMode = docscope::kStartDefault;
    }
    ViewEditTest::TearDown();
  }
  // The page of the situation, with an undo image (a flip) and the state asked.
  void Enter(Situation s) {
    static constexpr const char* kPages[] = {
        "-size 300x200 xc:white -fill black -draw 'rectangle 20,20 80,60' -monochrome -compress Group4",
        "-size 300x200 gradient:black-white -depth 8 -type Grayscale -compress none",
        "-size 300x200 plasma:fractal -seed 4 -depth 8 -type TrueColor -compress none"};
    const int page = (s == kOne || s == kOneArea || s == kOneAdjust || s == kFax) ? 0 : (s == kEight || s == kEightArea) ? 1 : 2;
    if (app_) Stop();
    OpenPage("STATE.TIF", kPages[page]);
    if (s == kOneArea || s == kEightArea || s == kColourArea) DragArea(POINT{20, 20}, POINT{120, 90});
    Command(36168);  // something to undo
    if (s == kObject) {
      auto* object = new CDrawRect(CRect(30, 30, 90, 70));
      ActiveDoc()->AddObject(object);
      Command(kCmdSelectObject);
      View()->Select(object, FALSE);
    }
    App().m_bAdjustDialogOpen = s == kColourAdjust || s == kOneAdjust;
    App().m_nStartMode = s == kFax ? docscope::kStartFaxPreview : docscope::kStartDefault;
    Settle();
  }
  bool Offered(UINT id) {
    EnabledProbe probe;
    probe.m_nID = id;
    probe.DoUpdate(Frame(), TRUE);
    return probe.enabled != FALSE;
  }
  // The items of the menu bar's Edit and Image pop-ups as they show when opened: id to greyed.
  std::map<UINT, bool> MenuGreyed() {
    std::map<UINT, bool> greyed;
    HMENU bar = GetMenu(Frame()->m_hWnd);
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      char title[32] = {};
      GetMenuString(bar, static_cast<UINT>(i), title, sizeof title, MF_BYPOSITION);
      if (std::string(title) != "&Edit" && std::string(title) != "&Image") continue;
      HMENU popup = lumaro::dialog::OpenMenuPopup(Frame()->m_hWnd, i);
      for (int j = 0; j < GetMenuItemCount(popup); ++j) {
        MENUITEMINFO info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_STATE | MIIM_ID;
        GetMenuItemInfo(popup, static_cast<UINT>(j), TRUE, &info);
        if (info.wID != 0) greyed[info.wID] = (info.fState & MFS_GRAYED) != 0;
      }
    }
    return greyed;
  }
};

TEST_F(EditEnablingTest, EachCommandIsOfferedWhereItsRuleSays) {
  // A picture on the clipboard, so that Paste depends on the page's state alone.
  Enter(kColourArea);
  Command(kCmdCopy);
  ASSERT_TRUE(KitClipboardHasImage());
  for (int s = 0; s < kSituations; ++s) {
    SCOPED_TRACE(kSituationNames[s]);
    Enter(static_cast<Situation>(s));
    const std::map<UINT, bool> greyed = MenuGreyed();
    ASSERT_GT(greyed.size(), 30u) << "the Edit and Image menus";
    for (const Row& row : kRows) {
      const bool expected = row.offered[s] == '1';
      EXPECT_EQ(Offered(row.id), expected) << row.what;
      auto item = greyed.find(row.id);
      if (item != greyed.end()) {
        EXPECT_EQ(!item->second, expected) << row.what << " in the menu";
      }
    }
  }
}

}  // namespace
}  // namespace docscope_test
