// The wait window: its animation file (record 26, "QX3700.ANI") found in the
// printer driver directory, then the Windows directory; its place beside a
// visible parent or at the saved position; jobres's animation played frame
// by frame on the root clock as ffmpeg decodes it; a file that cannot be
// played closes the window.
#include "platform/kernel/clock.h"
#include "platform/testing/shell_output.h"
#include "printing/toolbox/carepanel/dialogs/wait_animation.h"
#include "printing/toolbox/carepanel/product_settings.h"
#include "printing/toolbox/carepanel/tests/window_fixture.h"

namespace carepanel_test {
namespace {

constexpr const char* kDriverClip = "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86\\QX3700.ANI";
constexpr const char* kWindowsClip = "C:\\WINDOWS\\QX3700.ANI";
constexpr int kFirstFrameMarker = 2600, kFrames = 8, kFrameMs = 125;

class WaitWindowTest : public ToolboxWindowTest {
 protected:
  void SetUp() override {
    ToolboxWindowTest::SetUp();
    Printer(u"QX Desk", u"LPT1:");
  }
  void Put(const char* windowsPath, const std::string& bytes = "") {
    std::filesystem::create_directories(std::filesystem::path(root_.HostPath(windowsPath)).parent_path());
    if (bytes.empty()) {
      std::filesystem::copy_file(std::string(JOBRES_PICTURES) + "/QX3700.ANI", root_.HostPath(windowsPath),
                                 std::filesystem::copy_options::overwrite_existing);
    } else {
      std::ofstream(root_.HostPath(windowsPath), std::ios::binary) << bytes;
    }
  }
};

TEST_F(WaitWindowTest, TheFileIsFoundInTheDriverDirectoryThenTheWindowsDirectory) {
  struct Case {
    const char* what;
    std::vector<const char*> files;
    std::u16string found;  // empty: no window
  } cases[] = {
      {"none", {}, u""},
      {"in the Windows directory", {kWindowsClip}, u"C:\\WINDOWS\\QX3700.ANI"},
      {"in both", {kWindowsClip, kDriverClip}, u"C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86\\QX3700.ANI"},
  };
  ASSERT_TRUE(Start(u"-n37 -v"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* file : c.files) Put(file);
    carepanel::CWaitAnimation wait(Window());
    EXPECT_EQ(wait.Created(), !c.found.empty());
    EXPECT_EQ(wait.File(), c.found);
  }
}

TEST_F(WaitWindowTest, ItStandsBesideItsParentOrAtTheSavedPlace) {
  Put(kDriverClip);
  ASSERT_TRUE(Start(u"-n37 -v"));
  SetWindowPos(Window(), HWND(), 2000, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  {
    carepanel::CWaitAnimation wait(Window());
    ASSERT_TRUE(wait.Created());
    RECT r{};
    GetWindowRect(wait.GetSafeHwnd(), &r);
    EXPECT_EQ(r.left, 120) << "a parent beyond the screen counts as at 100, 100";
    EXPECT_EQ(r.top, 140);
  }
  ShowWindow(Window(), SW_HIDE);
  carepanel::CWaitAnimation wait(Window());
  ASSERT_TRUE(wait.Created());
  RECT r{};
  GetWindowRect(wait.GetSafeHwnd(), &r);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(carepanel::RetrieveOrStoreProductWord(u"x", 1), 100u) << "stored when absent";
  EXPECT_EQ(carepanel::RetrieveOrStoreProductWord(u"y", 1), 100u);
}

TEST_F(WaitWindowTest, AFileThatCannotPlayClosesTheWindow) {
  Put(kDriverClip, "RIFF but not an animation");
  ASSERT_TRUE(Start(u"-n37 -v"));
  auto wait = std::make_unique<carepanel::CWaitAnimation>(Window());
  EXPECT_FALSE(wait->Created()) << "found, but it cannot be played";
  EXPECT_EQ(wait->GetSafeHwnd(), HWND());
  wait.reset();  // the owner's destruction does nothing more
  EXPECT_TRUE(IsWindow(Window()));
}

TEST_F(WaitWindowTest, JobresAnimationPlaysFrameByFrameAsFfmpegDecodesIt) {
  Put(kDriverClip);
  ASSERT_TRUE(Start(u"-n37 -v"));
  ASSERT_TRUE(lumaro::SetRootClockScale(1e-6));  // frames advance only as the test moves the clock
  carepanel::CWaitAnimation wait(Window());
  ASSERT_TRUE(wait.Created());
  HWND control = GetDlgItem(wait.GetSafeHwnd(), carepanel::kAnimationControl);
  ASSERT_TRUE(control);
  EXPECT_TRUE(SendMessage(control, ACM_ISPLAYING, 0, 0));
  // Frame k's sheet carries the marker of id 2600 + k.
  for (int step = 0; step <= kFrames; ++step) {
    SCOPED_TRACE(step);
    const std::string png = Png(wait.GetSafeHwnd(), "wait_" + std::to_string(step));
    for (int k = 0; k < kFrames; ++k)
      EXPECT_EQ(MarkerPixels(png, kFirstFrameMarker + k) > 0, k == step % kFrames) << "frame " << k;
    ASSERT_TRUE(lumaro::AdvanceRootClock(kFrameMs));
    MSG msg;  // no Sleep: the clock stands
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }

  // The first frame as ffmpeg decodes the file, its key colour shown as the
  // window's background, equals the control's pixels.
  carepanel::CWaitAnimation first(Window());
  ASSERT_TRUE(first.Created());
  const std::string shown = Png(first.GetSafeHwnd(), "wait_first");
  RECT window{}, at{};
  GetWindowRect(first.GetSafeHwnd(), &window);
  GetWindowRect(GetDlgItem(first.GetSafeHwnd(), carepanel::kAnimationControl), &at);
  const std::string decoded = root_.path() + "/ffmpeg0.png", expected = root_.path() + "/expected.png";
  const std::string clip = root_.HostPath(kDriverClip);
  ASSERT_EQ(std::system(("ffmpeg -v error -y -i '" + clip + "' -frames:v 1 '" + decoded + "'").c_str()), 0);
  const std::string x = std::to_string(at.left - window.left), y = std::to_string(at.top - window.top);
  const std::string background = lumaro::test::ShellOutput("convert '" + shown + "' -format '%[pixel:p{" + x + "," + y +
                                                           "}]' info:");
  ASSERT_EQ(std::system(("convert '" + decoded + "' -fill '" + background + "' -opaque 'rgb(0,128,128)' '" +
                         expected + "'").c_str()),
            0);
  const std::string differing = lumaro::test::ShellOutput("convert '" + shown + "' -crop 96x40+" + x + "+" + y +
                                                          " +repage png:- | compare -metric AE - '" + expected +
                                                          "' null: 2>&1");
  EXPECT_EQ(differing, "0");
}

}  // namespace
}  // namespace carepanel_test
