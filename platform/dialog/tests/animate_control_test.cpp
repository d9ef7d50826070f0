// The animation control plays what the system's own control plays: an AVI
// of raw 24-bit frames written by ffmpeg shows, frame after frame on the
// root clock, the pictures ffmpeg decodes from it (ImageMagick compares),
// from a file or from a module's "AVI" resource; a file that is not a whole
// AVI fails ACM_OPEN.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dialog/animate.h"
#include "platform/dialog/avi_clip.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/resource_file.h"
#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace lumaro::dialog::test {
namespace {

// Compares the animation control's picture with frames that ffmpeg extracts from the same clip.
// The fixture makes the clip and one PNG per frame, slows the root clock to a near standstill and
// puts the control in a bare host window. A test sends ACM_ messages, advances the clock, pumps
// the queue and only then compares, since a new frame needs both steps to show. The ffmpeg and
// compare commands must be installed.
constexpr int kWidth = 64, kHeight = 48, kFrames = 4, kFrameMs = 100;

// Its output, the errors included (compare writes its count there).
std::string Shell(const std::string& command) { return lumaro::test::ShellOutput(command + " 2>&1"); }

// Reads the whole file; one that cannot be opened gives an empty vector.
std::vector<std::uint8_t> Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The temporary stream closes at the end of the statement, so the bytes are on disk before the
// control opens the file. Earlier contents are replaced, which lets a test reuse one name.
void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

class AnimateControl : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    // ffmpeg's test pattern, four frames at 10 a second, as raw BGR rows in an AVI.
    clip_ = root_.HostPath("C:\\CLIP.AVI");
    const std::string made = Shell("ffmpeg -v error -y -f lavfi -i testsrc=size=" + std::to_string(kWidth) + "x" +
                                 std::to_string(kHeight) + ":rate=10 -frames:v " + std::to_string(kFrames) +
                                 " -c:v rawvideo -pix_fmt bgr24 '" + clip_ + "'");
    // Success is judged by the file, not by the command's status; what the command printed becomes
    // the failure message.
    ASSERT_TRUE(std::filesystem::exists(clip_)) << made;
    for (int k = 0; k < kFrames; ++k) {
      const std::string png = root_.path() + "/ffmpeg" + std::to_string(k) + ".png";
      // The escaped comma reaches ffmpeg as "\,", which keeps it inside the select expression; a
      // bare one would start another filter.
      Shell("ffmpeg -v error -y -i '" + clip_ + "' -vf 'select=eq(n\\," + std::to_string(k) + ")' -frames:v 1 '" + png +
          "'");
      ASSERT_TRUE(std::filesystem::exists(png)) << "frame " << k;
    }
    ASSERT_TRUE(SetRootClockScale(1e-6));  // the clock moves only when the test moves it
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "AnimateHost";
    RegisterClass(&wc);
    // Without a border and exactly as large as a frame, so that the window's image can match a
    // frame pixel for pixel.
    host_ = CreateWindowEx(0, "AnimateHost", "", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, HWND(), HMENU(),
                           HINSTANCE(), nullptr);
    ASSERT_TRUE(host_);
    // Created smaller than a frame on purpose: a width of 64 after ACM_OPEN must then come from
    // the control resizing itself.
    control_ = CreateWindowEx(0, ANIMATE_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, host_, HMENU::FromValue(1009),
                              HINSTANCE(), nullptr);
    ASSERT_TRUE(control_);
  }
  // Destroying the host takes the control, its child, with it.
  void TearDown() override { DestroyWindow(host_); }
  // Empties the queue without waiting. Playback that has come due on the clock shows only after
  // this has run.
  static void Pump() {
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  }
  // ImageMagick's count of pixels that differ between the shown window and ffmpeg's frame k.
  int DifferingFrom(int k) {
    const std::string shown = root_.path() + "/shown.png";
    EXPECT_TRUE(WriteWindowImage(host_, shown));
    // compare prints the count on its error stream, which Shell merges into the output; "null:"
    // discards the difference picture.
    const std::string out = Shell("compare -metric AE '" + shown + "' '" + root_.path() + "/ffmpeg" +
                                std::to_string(k) + ".png' null:");
    // No output gives -1, which fails the checks for a match and for a difference alike.
    return out.empty() ? -1 : std::atoi(out.c_str());
  }

  std::string clip_;
  HWND host_, control_;
};

TEST_F(AnimateControl, FfmpegsRawFramesPlayInOrderOnTheRootClock) {
  ASSERT_TRUE(SendMessage(control_, ACM_OPEN, 0, reinterpret_cast<LPARAM>("C:\\CLIP.AVI")));
  RECT r{};
  GetWindowRect(control_, &r);
  EXPECT_EQ(r.right - r.left, kWidth) << "without ACS_CENTER the control takes the frame's size";
  EXPECT_EQ(DifferingFrom(0), 0) << "opened, the first frame shows";
  // Guards the other comparisons: if the frames were all alike, a control stuck on one would pass.
  EXPECT_GT(DifferingFrom(1), 0) << "ffmpeg's frames differ from each other";
  // A repeat count of -1 plays without end; the words of lparam are the first and last frame,
  // 0xFFFF standing for the clip's end.
  ASSERT_TRUE(SendMessage(control_, ACM_PLAY, static_cast<WPARAM>(-1), MAKELONG(0, 0xFFFF)));
  EXPECT_TRUE(SendMessage(control_, ACM_ISPLAYING, 0, 0));
  for (int step = 1; step <= kFrames; ++step) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(AdvanceRootClock(kFrameMs));
    Pump();
    // Steps 1 to 4 expect the frames 1, 2, 3 and 0.
    EXPECT_EQ(DifferingFrom(step % kFrames), 0) << "endless play starts again after the last frame";
  }
  SendMessage(control_, ACM_STOP, 0, 0);
  // Another frame's time passes after the stop; a control still playing would now show frame 1.
  ASSERT_TRUE(AdvanceRootClock(kFrameMs));
  Pump();
  EXPECT_EQ(DifferingFrom(0), 0) << "stopped, the frame stays";
}

TEST_F(AnimateControl, APlayOfFramesOneToTwoTwiceEndsOnFrameTwo) {
  ASSERT_TRUE(SendMessage(control_, ACM_OPEN, 0, reinterpret_cast<LPARAM>("C:\\CLIP.AVI")));
  ASSERT_TRUE(SendMessage(control_, ACM_PLAY, 2, MAKELONG(1, 2)));
  // Frame 1 shows at the start and so is missing here. Three steps bring 2, 1, 2, and the fourth
  // must change nothing, as both rounds are over.
  const int expected[] = {2, 1, 2, 2};
  for (int shown : expected) {
    ASSERT_TRUE(AdvanceRootClock(kFrameMs));
    Pump();
    EXPECT_EQ(DifferingFrom(shown), 0) << shown;
  }
  EXPECT_FALSE(SendMessage(control_, ACM_ISPLAYING, 0, 0));
  EXPECT_FALSE(SendMessage(control_, ACM_PLAY, 1, MAKELONG(9, 0xFFFF))) << "a first frame past the last";
}

TEST_F(AnimateControl, FilesThatAreNotWholeAvisFailToOpen) {
  const std::vector<std::uint8_t> good = Bytes(clip_);
  // Makes sure there is a real clip to damage; otherwise the cases below could fail to open for
  // the wrong reason.
  ASSERT_GT(good.size(), 1000u);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  };
  std::vector<std::uint8_t> wide = good;
  // The stream format's width (BITMAPINFOHEADER after "strf" and its size): frames no longer fit it.
  const std::string strf = "strf";
  auto at = std::search(wide.begin(), wide.end(), strf.begin(), strf.end());
  ASSERT_NE(at, wide.end());
  // Four bytes each of tag, chunk size and header size come before the width, hence offset 12. The
  // low byte is first: FF 01 reads as 0x01FF.
  at[12] = 0xFF;
  at[13] = 0x01;  // 511 pixels
  // As long as the real clip, so that its content and not its length is what gets refused.
  std::vector<std::uint8_t> text(good.size(), 'x');
  std::vector<Case> cases = {
      {"not a RIFF AVI", text},
      {"cut in half", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"a frame size that does not fit the frames", wide},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(root_.HostPath("C:\\BAD.AVI"), c.bytes);
    EXPECT_FALSE(SendMessage(control_, ACM_OPEN, 0, reinterpret_cast<LPARAM>("C:\\BAD.AVI")));
    // The same control serves every case, so this also shows that a failed open leaves no earlier
    // clip to play.
    EXPECT_FALSE(SendMessage(control_, ACM_PLAY, static_cast<WPARAM>(-1), MAKELONG(0, 0xFFFF))) << "nothing to play";
    std::string error;
    // The reader gets the same bytes directly and has to give a reason, which the control's plain
    // FALSE cannot show.
    EXPECT_FALSE(ReadAviClip(c.bytes, error).has_value());
    EXPECT_FALSE(error.empty());
  }
  EXPECT_FALSE(SendMessage(control_, ACM_OPEN, 0, reinterpret_cast<LPARAM>("C:\\NONE.AVI"))) << "no such file";
}

TEST_F(AnimateControl, AClipFromAModulesAviResource) {
  // ffmpeg's clip as an "AVI" resource of a module, by number and by name.
  std::vector<ResourceEntry> entries(2);
  for (ResourceEntry& e : entries) {
    e.type.is_number = false;
    e.type.name = "AVI";
    e.data = Bytes(clip_);
  }
  // One entry is found by number, the other by name, with the same clip in both.
  entries[0].name.number = 7;
  entries[1].name.is_number = false;
  entries[1].name.name = "WAITCLIP";
  // Must exist before LoadLibrary runs. The test writes only this resource file, not a kt.dll.
  Write(root_.ProgramDirectory() + "/kt.dll.res", WriteResourceFile(entries));
  HMODULE module = LoadLibrary("kt.dll");
  ASSERT_TRUE(module);
  // With a module in wparam, ACM_OPEN takes lparam as a resource name or number instead of a path.
  const WPARAM from = static_cast<WPARAM>(module.Value());
  EXPECT_TRUE(SendMessage(control_, ACM_OPEN, from, reinterpret_cast<LPARAM>(MAKEINTRESOURCE(7))));
  EXPECT_EQ(DifferingFrom(0), 0);
  EXPECT_TRUE(SendMessage(control_, ACM_OPEN, from, reinterpret_cast<LPARAM>("WaitClip"))) << "names regardless of case";
  EXPECT_FALSE(SendMessage(control_, ACM_OPEN, from, reinterpret_cast<LPARAM>(MAKEINTRESOURCE(8)))) << "no such resource";
  FreeLibrary(module);
}

}  // namespace
}  // namespace lumaro::dialog::test
