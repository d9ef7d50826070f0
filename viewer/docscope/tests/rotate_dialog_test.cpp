// The Rotate dialog as a person uses it: quarter turns, the flip and the
// mirror box, typed and slid angles, the enabling that follows the angle,
// a selected area's quarter turns only, and which operation OK runs.
#include "platform/imagekit/edit_ops.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/adjust/rotate_dlg.h"
#include "viewer/docscope/tests/adjust_test_support.h"

namespace docscope_test {
namespace {

using namespace docscope::adjust;

class RotateDialogTest : public AdjustTest {
 protected:
  // Valid while the open dialog is the Rotate dialog; with none open the null pointer passes
  // through.
  CRotateDlg* Rotate() const { return static_cast<CRotateDlg*>(Dialog()); }
  void Open() {
    Command(kCmdRotate);
    ASSERT_NE(Dialog(), nullptr);
  }
  // Asks the control itself, so the tests can compare the box on screen with the m_bMirror member.
  bool Checked() const { return SendMessage(Item(kIdMirrorCheck), BM_GETCHECK, 0, 0) == BST_CHECKED; }
};

// The steps run in one dialog and build on each other. Angles stay within -180 to 180: right from
// 180 would be 270 and becomes -90, left from -180 would be -270 and becomes 90. A typed 200 is
// cut to 180.
TEST_F(RotateDialogTest, ButtonsAndTypedAnglesMoveTheState) {
  struct Step {
    const char* what;
    int press;            // a button, or 0 to type
    const char* typed;
    // Setting the angle first does not touch the mirror, which is why the two typing rows still
    // expect the mirror switched on by the flip at 90.
    int from;             // the angle set first (-999: as the last step left it)
    int angle;
    bool mirror;
  } steps[] = {
      {"right from 0", kIdRotateRight, nullptr, 0, 90, false},
      {"right again", kIdRotateRight, nullptr, -999, 180, false},
      {"right from 180 wraps", kIdRotateRight, nullptr, -999, -90, false},
      {"left from -180", kIdRotateLeft, nullptr, -180, 90, false},
      {"flip at 0 turns half and mirrors", kIdRotateFlip, nullptr, 0, 180, true},
      {"flip at 180 back to 0", kIdRotateFlip, nullptr, -999, 0, false},
      {"flip at 90 keeps 90", kIdRotateFlip, nullptr, 90, 90, true},
      {"typing 200", 0, "200", 0, 180, true},
      {"typing -45", 0, "-45", 0, -45, true},
  };
  OpenColourPage();
  Open();
  for (const Step& s : steps) {
    if (s.from != -999) {
      TypeInto(kIdAngleEdit, std::to_string(s.from));
      ASSERT_EQ(Rotate()->m_nAngle, s.from) << s.what;
    }
    if (s.press) {
      ClickItem(s.press);
    } else {
      TypeInto(kIdAngleEdit, s.typed);
    }
    // The member, the edit and the slider have to agree after every step, whichever of them the
    // step started from.
    EXPECT_EQ(Rotate()->m_nAngle, s.angle) << s.what;
    EXPECT_EQ(TextOf(kIdAngleEdit), std::to_string(s.angle)) << s.what;
    EXPECT_EQ(SendMessage(Item(kIdAngleSlider), TBM_GETPOS, 0, 0), s.angle) << s.what;
    EXPECT_EQ(Rotate()->m_bMirror != 0, s.mirror) << s.what;
    EXPECT_EQ(Checked(), s.mirror) << s.what;
  }
}

// The mirror box is enabled at 0 and a half turn, the flip button at 90 as well, and neither at a
// slanted angle such as 45 or 30.
TEST_F(RotateDialogTest, TheMirrorAndFlipFollowTheAngle) {
  struct Case {
    int angle;
    bool check, flip;
  } cases[] = {{0, true, true}, {45, false, false}, {90, false, true}, {-180, true, true}, {30, false, false}};
  OpenColourPage();
  Open();
  for (const Case& c : cases) {
    TypeInto(kIdAngleEdit, std::to_string(c.angle));
    EXPECT_EQ(::IsWindowEnabled(Item(kIdMirrorCheck)) != FALSE, c.check) << c.angle;
    EXPECT_EQ(::IsWindowEnabled(Item(kIdRotateFlip)) != FALSE, c.flip) << c.angle;
  }
  // Sliding works as typing does.
  Scroll(kIdAngleSlider, TB_THUMBTRACK, -30);
  EXPECT_EQ(Rotate()->m_nAngle, -30);
  EXPECT_EQ(TextOf(kIdAngleEdit), "-30");
}

TEST_F(RotateDialogTest, ThePreviewTurnsAndResetGoesBack) {
  OpenColourPage();
  Open();
  ASSERT_TRUE(Rotate()->m_pristine.allocated);
  // The sizes come from the pristine picture, which the preview steps leave as it is, so they
  // serve as the reference to the end of the test.
  const int w = Rotate()->m_pristine.width, h = Rotate()->m_pristine.height;
  ClickItem(kIdRotateRight);
  // A quarter turn swaps the sides.
  EXPECT_EQ(Rotate()->m_working.width, h);
  EXPECT_EQ(Rotate()->m_working.height, w);
  TypeInto(kIdAngleEdit, "30");
  EXPECT_GT(Rotate()->m_working.width, w) << "turned and resized";
  ASSERT_TRUE(WriteWindowPng("C:\\PANE_ROTATE.PNG"));
  ClickItem(kIdRotateReset);
  EXPECT_EQ(Rotate()->m_nAngle, 0);
  EXPECT_EQ(Rotate()->m_bMirror, 0);
  EXPECT_EQ(Rotate()->m_working.width, w);
}

TEST_F(RotateDialogTest, ASelectedAreaGetsQuarterTurnsOnly) {
  OpenColourPage();
  RECT area{20, 20, 120, 80};
  // The area is selected before the dialog opens, which then hides the controls for free angles.
  ASSERT_EQ(KitSetRectRegion(ActiveDoc()->GetPageBitmap(), &area), kKitSuccess);
  Open();
  for (int id : {kIdAngleSlider, kIdLeftLabel, kIdRightLabel, kIdScalePlace, kIdAngleEdit})
    EXPECT_FALSE(::IsWindowVisible(Item(id))) << id;
  EXPECT_EQ(Rotate()->m_bFreeAngle, 0);
  EXPECT_TRUE(::IsWindowVisible(Item(kIdRotateRight)));
  // A hidden control can still be sent messages, so hiding alone would not keep the angle at 0.
  Scroll(kIdAngleSlider, TB_THUMBTRACK, 30);
  EXPECT_EQ(Rotate()->m_nAngle, 0) << "the hidden slider moves nothing";
}

// Each row sets a state, presses OK and compares the page operations in order. Mirroring comes
// before the turn, since the two do not commute, and a mirror with a half turn is done as one top
// to bottom flip. A slanted angle records no flip or quarter turn.
TEST_F(RotateDialogTest, OkRunsTheOperationOfTheState) {
  struct Case {
    const char* what;
    int angle;
    bool mirror;
    int bits;
    const char* fail;  // a view operation that fails
    // The first entry has no Begin because nothing is changed. A failing step still records
    // Modified and Changed, but ends with -1.
    std::vector<std::string> calls;
  } cases[] = {
      {"0, no mirror", 0, false, 24, nullptr, {"End 1 1300200"}},
      {"mirror at 180", 180, true, 24, nullptr, {"Begin 1", "FlipTopToBottom", "Modified 1", "Changed 19", "End 1 1300200"}},
      {"mirror at 90", 90, true, 24, nullptr,
       {"Begin 1", "FlipRightToLeft", "Rotate90", "Modified 1", "Changed 19", "End 1 1300204"}},
      {"90", 90, false, 24, nullptr, {"Begin 1", "Rotate90", "Modified 1", "Changed 19", "End 1 1300204"}},
      {"-90", -90, false, 24, nullptr, {"Begin 1", "Rotate270", "Modified 1", "Changed 19", "End 1 1300202"}},
      {"-180", -180, false, 24, nullptr, {"Begin 1", "Rotate180", "Modified 1", "Changed 19", "End 1 1300203"}},
      {"30 on a 24-bit page", 30, false, 24, nullptr, {"Begin 1", "Modified 1", "Changed 19", "End 1 1300205"}},
      {"30 on a 16-bit page", 30, false, 16, nullptr, {"Begin 1", "Modified 1", "Changed 19", "End 1 1300205"}},
      {"a failing mirror skips the turn", 90, true, 24, "FlipRightToLeft",
       {"Begin 1", "FlipRightToLeft", "Modified 1", "Changed 19", "End -1 1300201"}},
      {"a failing quarter turn", -90, false, 24, "Rotate270",
       {"Begin 1", "Rotate270", "Modified 1", "Changed 19", "End -1 1300202"}},
  };
  OpenColourPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordPage(64, 48, c.bits);
    record_.calls.clear();
    // Planned failures are dropped as well as calls, so one row's failure cannot reach the next.
    record_.results.clear();
    if (c.fail) record_.results.push_back({c.fail, kKitNoMemory});
    Open();
    // The members are set directly, past the controls and the preview, so the row tests just what
    // OK makes of them.
    Rotate()->m_nAngle = c.angle;
    Rotate()->m_bMirror = c.mirror;
    KitRecordCalls(1);
    ClickItem(IDOK);
    EXPECT_EQ(record_.calls, c.calls);
    EXPECT_EQ(Dialog(), nullptr) << "the dialog closes";
    const std::vector<std::string> kit = KitCalls("KitRotate ");
    if (std::string(c.what) == "30 on a 16-bit page") {
      // The angle goes to the kit in hundredths of a degree, 3000 for 30, and 16777215 is white
      // with all 24 bits set.
      EXPECT_EQ(kit, std::vector<std::string>{"KitRotate 3000 1 16777215"}) << "the kit's turn, white corners";
      EXPECT_EQ(record_.page.width, 80) << "turned box of 64 x 48";
    } else if (std::string(c.what) == "30 on a 24-bit page") {
      EXPECT_TRUE(kit.empty()) << "the engine's turn";
      // The box around 64 x 48 turned by 30 degrees is 64 x 0.866 + 48 x 0.5 = 79.4 wide and 64 x
      // 0.5 + 48 x 0.866 = 73.6 high, each rounded up.
      EXPECT_EQ(record_.page.width, 80);
      EXPECT_EQ(record_.page.height, 74);
    }
  }
}

TEST_F(RotateDialogTest, AFailingPreviewStepIsReportedAndTheDialogStays) {
  OpenColourPage();
  Open();
  Reports().clear();
  KitRecordCalls(1);
  // Armed after opening, so the failure meets the preview turn that typing the angle sets off.
  KitFailNext("KitRotate", kKitNoMemory);
  TypeInto(kIdAngleEdit, "30");
  ASSERT_FALSE(Reports().empty());
  // The report names the preview turn as the place of the failure, and the dialog stays open for
  // another try.
  EXPECT_EQ(Reports().back().location, kCtxRotatePreviewTurn);
  EXPECT_NE(Dialog(), nullptr);
}

}  // namespace
}  // namespace docscope_test
