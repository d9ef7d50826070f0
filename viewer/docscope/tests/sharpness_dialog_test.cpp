// Adjust Sharpness as a person uses it from the edit pane: the curve, the
// amount's clamps, the preview, Reset, OK as one undoable operation, and
// the preview's failures reported where they happen.
#include "platform/imagekit/edit_ops.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/adjust/resize_ids.h"
#include "viewer/docscope/adjust/sharpness_curve.h"
#include "viewer/docscope/adjust/sharpness_dlg.h"
#include "viewer/docscope/tests/adjust_test_support.h"

namespace docscope_test {
namespace {

using namespace docscope::adjust;

// The downcast in Sharpness() is unchecked, so it holds only while Adjust Sharpness is the open
// dialog. With no dialog it gives null, which the tests assert against before they touch a member.
class SharpnessDialogTest : public AdjustTest {
 protected:
  CSharpnessDlg* Sharpness() const { return static_cast<CSharpnessDlg*>(Dialog()); }
  // Copies whole rows, padding included, so that two previews can be compared byte for byte. A
  // bitmap without bits gives an empty string.
  static std::string Bytes(const KitBitmap& b) {
    if (!b.bits) return {};
    return std::string(reinterpret_cast<const char*>(b.bits), static_cast<size_t>(b.bytes_per_line) * b.height);
  }
  int SliderPos() const { return static_cast<int>(SendMessage(Item(kIdSharpnessSlider), TBM_GETPOS, 0, 0)); }
};

// The curve is steep near 0 and flattens towards the ends: 10 becomes 27 with the apply steepness
// but only 20 with the preview's, while 100 stays 100. Negative amounts mirror positive ones, and
// 150 is held at 100.
TEST(SharpnessCurve, AmplifiesSmallAmountsAndKeepsTheEnds) {
  struct Case {
    const char* what;
    int amount;
    double steepness;
    int expected;
  } cases[] = {
      {"10 applied", 10, kApplySteepness, 27},      {"50 applied", 50, kApplySteepness, 89},
      {"100 applied", 100, kApplySteepness, 100},   {"-100 applied", -100, kApplySteepness, -100},
      {"0 applied", 0, kApplySteepness, 0},         {"10 previewed", 10, kPreviewSteepness, 20},
      {"-10 is the mirror", -10, kApplySteepness, -27}, {"past the end clamps", 150, kApplySteepness, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SharpnessCurve(c.amount, c.steepness), c.expected);
  }
}

TEST_F(SharpnessDialogTest, AmountsAreClampedAndPreviewed) {
  OpenColourPage();
  Command(kCmdAdjustSharpness);
  ASSERT_NE(Sharpness(), nullptr);
  EXPECT_TRUE(Sharpness()->m_pristine.allocated);
  const std::string pristine = Bytes(Sharpness()->m_pristine);
  struct Case {
    const char* what;
    const char* typed;
    int amount;
    const char* text;
  } cases[] = {
      {"within the range", "10", 10, "10"},
      {"above clamps and rewrites", "150", 100, "100"},
      {"below clamps", "-150", -100, "-100"},
      {"text that breaks the form becomes 0", "1x", 0, "0"},
  };
  // Each amount must reach the member, the edit's text and the slider alike. The kit gets ten
  // times the curve's value, so -150 is held at -100 and previewed as -1000. An amount of 0 still
  // calls the kit in the preview, unlike OK.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitRecordCalls(1);
    TypeInto(kIdSharpnessEdit, c.typed);
    EXPECT_EQ(Sharpness()->m_nAmount, c.amount);
    EXPECT_EQ(TextOf(kIdSharpnessEdit), c.text);
    EXPECT_EQ(SliderPos(), c.amount);
    const std::vector<std::string> calls = KitCalls("KitSharpen");
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "KitSharpen " + std::to_string(SharpnessCurve(c.amount, kPreviewSteepness) * 10));
  }
  TypeInto(kIdSharpnessEdit, "10");
  // Starting the recording again drops the earlier calls, as the next line checks. The 200 read
  // below therefore comes from typing 10 over 10, which must run the preview again.
  KitRecordCalls(1);
  ASSERT_EQ(KitCalls("KitSharpen").size(), 0u);
  TypeInto(kIdSharpnessEdit, "10");
  EXPECT_EQ(KitCalls("KitSharpen").back(), "KitSharpen 200") << "the preview of 10 uses 200";
  EXPECT_NE(Bytes(Sharpness()->m_working), pristine);
  // One page step moves the amount by 10, from 10 to 20, and the edit follows the slider.
  Scroll(kIdSharpnessSlider, TB_PAGEDOWN);
  EXPECT_EQ(Sharpness()->m_nAmount, 20);
  EXPECT_EQ(TextOf(kIdSharpnessEdit), "20");
  ClickItem(kIdToneReset);
  EXPECT_EQ(Sharpness()->m_nAmount, 0);
  EXPECT_EQ(TextOf(kIdSharpnessEdit), "0");
  EXPECT_EQ(SliderPos(), 0);
  EXPECT_EQ(Bytes(Sharpness()->m_working), pristine) << "Reset shows the untouched preview";
  ClickItem(IDCANCEL);
  EXPECT_EQ(CAdjustDlg::LiveCount(), 0);
}

// The calls column is what the page records, the kit column the last KitSharpen made by OK. With 0
// the operation is opened and closed without touching the kit. A failed call is still recorded,
// but the page is never marked modified and End gets -1.
TEST_F(SharpnessDialogTest, OkIsOneOperation) {
  struct Case {
    const char* what;
    const char* typed;
    const char* fail;
    std::vector<std::string> calls;
    const char* kit;
  } cases[] = {
      {"0 begins and ends with nothing done", "0", nullptr, {"Begin 1", "End 1 1100200"}, ""},
      {"10 sharpens by 270", "10", nullptr, {"Begin 1", "Modified 1", "Changed 19", "End 1 1100200"},
       "KitSharpen 270"},
      {"-100 softens by 1000", "-100", nullptr, {"Begin 1", "Modified 1", "Changed 19", "End 1 1100200"},
       "KitSharpen -1000"},
      {"a failure ends the operation with it", "10", "KitSharpen", {"Begin 1", "End -1 1100200"},
       "KitSharpen 270"},
  };
  OpenColourPage();
  RecordPage(64, 48, 24);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record_.calls.clear();
    Command(kCmdAdjustSharpness);
    ASSERT_NE(Sharpness(), nullptr);
    TypeInto(kIdSharpnessEdit, c.typed);
    // Recording and the failure are both set up after the typing. Otherwise the preview's own
    // KitSharpen would show up in the 0 case, and would use up the failure meant for OK.
    KitRecordCalls(1);
    if (c.fail) KitFailNext(c.fail, kKitNoMemory);
    ClickItem(IDOK);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(record_.calls, c.calls);
    const std::vector<std::string> kit = KitCalls("KitSharpen");
    EXPECT_EQ(kit.empty() ? std::string() : kit.back(), c.kit);
  }
}

// The preview's copy and its sharpening report under different locations. Here the failure is
// armed before the typing, because the preview is what has to fail.
TEST_F(SharpnessDialogTest, PreviewFailuresAreReportedWithTheirStep) {
  OpenColourPage();
  Command(kCmdAdjustSharpness);
  ASSERT_NE(Sharpness(), nullptr);
  struct Case {
    const char* what;
    const char* fail;
    long location;
  } cases[] = {{"the copy", "KitCopyBitmap", kCtxSharpnessPreviewCopy}, {"the sharpening", "KitSharpen", kCtxSharpnessPreview}};
  const char* typed[] = {"5", "6"};
  int i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reports().clear();
    KitFailNext(c.fail, kKitNoMemory);
    TypeInto(kIdSharpnessEdit, typed[i++]);
    ASSERT_FALSE(Reports().empty());
    EXPECT_EQ(Reports().front().location, c.location);
    EXPECT_NE(Dialog(), nullptr) << "the dialog stays open";
  }
  ClickItem(IDCANCEL);
}

TEST_F(SharpnessDialogTest, NoPageClosesAsCancel) {
  OpenColourPage();
  // The source is replaced once the page is open but before the command, so the dialog finds no
  // page operations when it starts. The tone dialogs stay open with an empty preview in the same
  // situation.
  SetPageOpsSource([] { return std::unique_ptr<PageOps>(); });
  Command(kCmdAdjustSharpness);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(CAdjustDlg::LiveCount(), 0);
}

}  // namespace
}  // namespace docscope_test
