// Adjust Brightness/Contrast and Adjust Color as a person uses them: the
// values reach the kit scaled, the preview follows at once, Reset and
// Cancel leave the page as it was, OK makes one undoable operation.
#include "platform/imagekit/edit_ops.h"
#include "viewer/docscope/adjust/adjust_ids.h"
#include "viewer/docscope/adjust/tone_adjust_dlg.h"
#include "viewer/docscope/tests/adjust_test_support.h"
#include "viewer/docscope/views/viewr_view.h"

namespace docscope_test {
namespace {

using namespace docscope::adjust;

// One dialog class serves both commands: m_nFirst is brightness or hue, and m_nSecond is contrast
// or saturation. Both byte helpers need an allocated preview, which the test using them asserts
// first.
class ToneDialogsTest : public AdjustTest {
 protected:
  CToneAdjustDlg* Tone() const { return static_cast<CToneAdjustDlg*>(Dialog()); }
  std::string WorkingBytes() const {
    const KitBitmap& w = Tone()->m_working;
    return std::string(reinterpret_cast<const char*>(w.bits), static_cast<size_t>(w.bytes_per_line) * w.height);
  }
  std::string PristineBytes() const {
    const KitBitmap& w = Tone()->m_pristine;
    return std::string(reinterpret_cast<const char*>(w.bits), static_cast<size_t>(w.bytes_per_line) * w.height);
  }
};

// Brightness, contrast and saturation reach the kit multiplied by ten, so 50 becomes 500 and -20
// becomes -200. Hue passes through as typed, -90 staying -90.
TEST_F(ToneDialogsTest, ValuesReachTheKitScaled) {
  struct Case {
    const char* what;
    UINT command;
    int first_edit, second_edit;
    const char* first, *second;
    const char* first_call, *second_call;
  } cases[] = {
      {"brightness 50, contrast -20", kCmdAdjustBrightness, kIdBrightnessEdit, kIdContrastEdit, "50", "-20",
       "KitBrightness 500", "KitContrast -200"},
      {"hue -90, saturation 30", kCmdAdjustColor, kIdHueEdit, kIdSaturationEdit, "-90", "30", "KitHue -90",
       "KitSaturation 300"},
  };
  OpenColourPage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Command(c.command);
    ASSERT_NE(Dialog(), nullptr);
    TypeInto(c.first_edit, c.first);
    TypeInto(c.second_edit, c.second);
    // Recording starts after the typing, so the lists hold only what OK does. They are compared
    // whole, which means that each operation may run just once.
    KitRecordCalls(1);
    ClickItem(IDOK);
    // The name is the text before the space: "KitBrightness 500" gives "KitBrightness", the key by
    // which KitCalls filters.
    const std::string first_name = std::string(c.first_call).substr(0, std::string(c.first_call).find(' '));
    const std::string second_name = std::string(c.second_call).substr(0, std::string(c.second_call).find(' '));
    EXPECT_EQ(KitCalls(first_name), std::vector<std::string>{c.first_call});
    EXPECT_EQ(KitCalls(second_name), std::vector<std::string>{c.second_call});
    EXPECT_TRUE(ActiveDoc()->IsModified());
    EXPECT_TRUE(ActiveDoc()->GetViewrView()->CanUndo()) << "one undoable operation";
  }
}

// The same 200 is cut to 180 for hue and to 100 for saturation, as each edit follows its own
// slider's range. The members must hold the corrected values, not the typed ones.
TEST_F(ToneDialogsTest, TheEditsClampToTheirSliders) {
  OpenColourPage();
  Command(kCmdAdjustColor);
  ASSERT_NE(Dialog(), nullptr);
  TypeInto(kIdHueEdit, "200");
  EXPECT_EQ(TextOf(kIdHueEdit), "180");
  TypeInto(kIdSaturationEdit, "200");
  EXPECT_EQ(TextOf(kIdSaturationEdit), "100");
  EXPECT_EQ(Tone()->m_nFirst, 180);
  EXPECT_EQ(Tone()->m_nSecond, 100);
}

TEST_F(ToneDialogsTest, ThePreviewFollowsAndResetGivesThePristineCopy) {
  OpenColourPage();
  Command(kCmdAdjustBrightness);
  ASSERT_NE(Dialog(), nullptr);
  ASSERT_TRUE(Tone()->m_pristine.allocated);
  EXPECT_LE(Tone()->m_pristine.width, 150) << "a reduced copy";
  // Taken before any typing, so it can serve as the reference both for the changed preview and for
  // the state after Reset.
  const std::string pristine = PristineBytes();
  TypeInto(kIdBrightnessEdit, "30");
  TypeInto(kIdContrastEdit, "-20");
  EXPECT_NE(WorkingBytes(), pristine) << "the preview changed at once";
  ASSERT_TRUE(WriteWindowPng("C:\\PANE_BRIGHTNESS.PNG"));
  ClickItem(kIdToneReset);
  EXPECT_EQ(Tone()->m_nFirst, 0);
  EXPECT_EQ(Tone()->m_nSecond, 0);
  EXPECT_EQ(TextOf(kIdBrightnessEdit), "0");
  EXPECT_EQ(SendMessage(Item(kIdContrastSlider), TBM_GETPOS, 0, 0), 0);
  EXPECT_EQ(WorkingBytes(), pristine);
}

// The typed values may change the preview only. The page's bytes are saved before the dialog opens
// and must be the same after Cancel, with the document still unmodified.
TEST_F(ToneDialogsTest, CancelLeavesThePageAsItWas) {
  OpenColourPage();
  const std::string page = PageBytes();
  Command(kCmdAdjustColor);
  ASSERT_NE(Dialog(), nullptr);
  TypeInto(kIdHueEdit, "60");
  TypeInto(kIdSaturationEdit, "40");
  ClickItem(IDCANCEL);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_EQ(PageBytes(), page);
  EXPECT_FALSE(ActiveDoc()->IsModified());
}

// Two operations share one Begin and End, and the page is marked once even when both run. If the
// first fails, nothing is marked. If the second fails, the mark from the first stays, and End gets
// -1 all the same.
TEST_F(ToneDialogsTest, OkRunsTheOperationsInOrder) {
  struct Case {
    const char* what;
    UINT command;
    int first, second;
    const char* fail;  // the kit operation that fails, or null
    std::vector<std::string> calls;
  } cases[] = {
      {"both 0 begin and end, nothing marked", kCmdAdjustBrightness, 0, 0, nullptr, {"Begin 1", "End 1 1200200"}},
      {"both applied", kCmdAdjustBrightness, 10, 10, nullptr,
       {"Begin 1", "Modified 1", "Changed 19", "End 1 1200201"}},
      {"only the second", kCmdAdjustColor, 0, 10, nullptr, {"Begin 1", "Modified 1", "Changed 19", "End 1 1000201"}},
      {"a failing first skips the second", kCmdAdjustBrightness, 10, 10, "KitBrightness",
       {"Begin 1", "End -1 1200200"}},
      {"a failing hue", kCmdAdjustColor, 10, 10, "KitHue", {"Begin 1", "End -1 1000200"}},
      {"a failing second after the first", kCmdAdjustColor, 10, 10, "KitSaturation",
       {"Begin 1", "Modified 1", "Changed 19", "End -1 1000201"}},
  };
  OpenColourPage();
  RecordPage(64, 48, 24);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record_.calls.clear();
    Command(c.command);
    ASSERT_NE(Dialog(), nullptr);
    // Setting the members directly bypasses the edits and their preview, so OK has to work from
    // the members.
    Tone()->m_nFirst = c.first;
    Tone()->m_nSecond = c.second;
    KitRecordCalls(1);
    if (c.fail) KitFailNext(c.fail, kKitNoMemory);
    // Reporting the failure is the view's; the recording page only notes it.
    ClickItem(IDOK);
    EXPECT_EQ(record_.calls, c.calls);
    // The extra check is tied to the case's text, so rewording that case means changing this
    // comparison as well.
    if (std::string(c.what) == "a failing first skips the second") {
      EXPECT_TRUE(KitCalls("KitContrast").empty());
    }
  }
}

// Without page operations the dialog still opens, unlike Adjust Sharpness, but has no pristine
// copy. Typing must be harmless, and OK must close without calling the kit or changing the page.
TEST_F(ToneDialogsTest, NoPageGivesAnEmptyPreviewAndOkOnlyCloses) {
  OpenColourPage();
  SetPageOpsSource([] { return std::unique_ptr<PageOps>(); });
  const std::string page = PageBytes();
  Command(kCmdAdjustBrightness);
  ASSERT_NE(Dialog(), nullptr);
  EXPECT_FALSE(Tone()->m_pristine.allocated);
  TypeInto(kIdBrightnessEdit, "40");
  KitRecordCalls(1);
  ClickItem(IDOK);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_TRUE(KitCalls("KitBrightness").empty());
  EXPECT_EQ(PageBytes(), page);
  EXPECT_FALSE(ActiveDoc()->IsModified());
}

// The two commands treat a failed preview differently although they share a class: Adjust Color
// reports it with the failing step and stays open, while Brightness/Contrast reports nothing.
TEST_F(ToneDialogsTest, AColourPreviewFailureIsReportedWithItsStep) {
  OpenColourPage();
  Command(kCmdAdjustColor);
  ASSERT_NE(Dialog(), nullptr);
  Reports().clear();
  KitRecordCalls(1);
  KitFailNext("KitHue", kKitNoMemory);
  TypeInto(kIdHueEdit, "5");
  ASSERT_FALSE(Reports().empty());
  EXPECT_EQ(Reports().back().location, kCtxColorPreviewHue);
  EXPECT_NE(Dialog(), nullptr) << "the dialog stays open";
  // Brightness/Contrast lets its preview failures pass.
  ClickItem(IDCANCEL);
  Command(kCmdAdjustBrightness);
  // Cleared again so that the hue failure reported above cannot spoil the check for an empty list.
  Reports().clear();
  KitRecordCalls(1);
  KitFailNext("KitBrightness", kKitNoMemory);
  TypeInto(kIdBrightnessEdit, "5");
  EXPECT_TRUE(Reports().empty());
}

}  // namespace
}  // namespace docscope_test
