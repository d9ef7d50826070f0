// The suite's windows on an X display, used as a person uses them: a
// program's dialog shown on an Xvfb server, clicked, typed into, dragged by
// its caption and closed with xdotool, and its pixels on the screen compared
// with the picture the program writes of it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/testing/piped_child.h"
#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"

namespace {

bool OnPath(const char* tool) { return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string Output(const std::string& command) {
  std::string text = lumaro::test::ShellOutput(command);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

class DisplayTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "convert", "compare"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed: the display is not tested here";
    // -displayfd 1: the server picks a free display and writes its number.
    if (!server_.Start({"Xvfb", "-displayfd", "1", "-screen", "0", "800x600x24", "-nolisten", "tcp"}, {}) ) {
      GTEST_SKIP() << "Xvfb does not start";
    }
    std::string number = server_.Line(20);
    if (number.empty()) GTEST_SKIP() << "Xvfb gave no display number";
    display_ = ":" + number;
  }
  void TearDown() override {
    peer_.Stop();
    server_.Stop();
  }
  std::string X(const std::string& command) { return Output("DISPLAY=" + display_ + " " + command + " 2>&1"); }

  lumaro::test::PipedChild server_, peer_;
  std::string display_;
};

TEST_F(DisplayTest, ADialogIsShownClickedTypedIntoDraggedAndClosed) {
  std::string png = root_.HostPath("C:\\peer.png");
  ASSERT_TRUE(peer_.Start({DISPLAY_PEER, png}, {"DISPLAY=" + display_}));
  std::istringstream shown(peer_.Line());
  std::string word;
  int ex = 0, ey = 0, bx = 0, by = 0;
  shown >> word >> ex >> ey >> bx >> by;
  ASSERT_EQ(word, "shown");
  std::string id = X("timeout 60 xdotool search --sync --name 'Display Test' | head -1");
  ASSERT_FALSE(id.empty());
  if (OnPath("xprop")) {
    EXPECT_EQ(X("LC_ALL=C.UTF-8 xprop -id " + id + " -notype _NET_WM_NAME"), "_NET_WM_NAME = \"Display Test \u20AC\"")
        << "the title's 8-bit text reaches the window manager as UTF-8";
  }

  X("xdotool mousemove --window " + id + " " + std::to_string(ex) + " " + std::to_string(ey) + " click 1");
  X("xdotool type --delay 30 'hello'");
  X("xdotool mousemove --window " + id + " " + std::to_string(bx) + " " + std::to_string(by) + " click 1");
  std::istringstream clicked(peer_.Line());
  std::string text;
  long x0 = 0, y0 = 0;
  clicked >> word >> text >> x0 >> y0;
  ASSERT_EQ(word, "clicked");
  EXPECT_EQ(text, "hello") << "typing reaches the focused edit";

  // What the screen shows of the window is the picture the program writes
  // of it (every quarter second): the screen is read, a picture written
  // after it is awaited, and the two compared; on a busy machine the
  // program may still be painting, so it is tried a few times.
  std::string geometry = X("xdotool getwindowgeometry --shell " + id + " | tr '\\n' ' '");
  std::string screen = root_.HostPath("C:\\screen.png");
  std::string differing;
  for (int attempt = 0; attempt < 10 && differing != "0"; ++attempt) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    X("sh -c 'xwd -root -silent | convert xwd:- -crop $(xdotool getwindowgeometry --shell " + id +
      " | awk -F= \"/WIDTH/{w=\\$2}/HEIGHT/{h=\\$2}/^X=/{x=\\$2}/^Y=/{y=\\$2}END{print w\\\"x\\\"h\\\"+\\\"x\\\"+\\\"y}\") +repage " + screen + "'");
    std::filesystem::remove(png);
    for (int i = 0; i < 200 && !std::filesystem::exists(png); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    differing = X("compare -metric AE " + screen + " " + png + " null:");
  }
  EXPECT_EQ(differing, "0") << "pixels that differ between the screen and the window's picture; " << geometry;

  // Dragged by the caption, the window's record moves with it.
  X("xdotool mousemove --window " + id + " 30 8 mousedown 1 mousemove_relative --sync 40 30 mouseup 1");
  X("xdotool mousemove --window " + id + " " + std::to_string(bx) + " " + std::to_string(by) + " click 1");
  std::istringstream moved(peer_.Line());
  long x1 = 0, y1 = 0;
  moved >> word >> text >> x1 >> y1;
  ASSERT_EQ(word, "clicked");
  EXPECT_EQ(x1 - x0, 40);
  EXPECT_EQ(y1 - y0, 30);

  // The caption's close button closes it.
  std::string width = X("xdotool getwindowgeometry --shell " + id + " | sed -n 's/^WIDTH=//p'");
  X("xdotool mousemove --window " + id + " " + std::to_string(std::stoi(width) - 12) + " 10 click 1");
  EXPECT_EQ(peer_.Line(), "closed");
}

TEST_F(DisplayTest, AWindowsOwnScrollBarTakesThePointersClicksAndDrags) {
  ASSERT_TRUE(peer_.Start({DISPLAY_SCROLL_PEER}, {"DISPLAY=" + display_}));
  std::istringstream shown(peer_.Line());
  std::string word;
  int dx = 0, dy = 0, tx = 0, ty = 0;
  shown >> word >> dx >> dy >> tx >> ty;
  ASSERT_EQ(word, "shown");
  std::string id = X("timeout 60 xdotool search --sync --name 'Scroll Test' | head -1");
  ASSERT_FALSE(id.empty());

  X("xdotool mousemove --window " + id + " " + std::to_string(dx) + " " + std::to_string(dy) + " click 1");
  EXPECT_EQ(peer_.Line(), "scrolled 1 0") << "the down arrow";
  EXPECT_EQ(peer_.Line(), "scrolled 8 0");

  // The thumb (now at position 1) dragged down: it tracks, then ends lower.
  X("xdotool mousemove --window " + id + " " + std::to_string(tx) + " " + std::to_string(ty + 1) +
    " mousedown 1 mousemove_relative --sync 0 30 mouseup 1");
  std::string line = peer_.Line();
  int tracked = 0;
  while (line.rfind("scrolled 5 ", 0) == 0) {
    ++tracked;
    line = peer_.Line();
  }
  EXPECT_GT(tracked, 0) << "SB_THUMBTRACK while it moves";
  std::istringstream ended(line);
  int code = -1, pos = -1;
  ended >> word >> code >> pos;
  EXPECT_EQ(code, 4) << line;
  EXPECT_GT(pos, 10) << "thirty pixels of a bar of about a hundred and fifty: far past the first positions";
  EXPECT_EQ(peer_.Line(), "scrolled 8 0");
}

TEST_F(DisplayTest, AProgramWhoseDisplayEndsGoesOnHeadless) {
  std::string png = root_.HostPath("C:\\peer.png");
  ASSERT_TRUE(peer_.Start({DISPLAY_PEER, png}, {"DISPLAY=" + display_}));
  ASSERT_EQ(peer_.Line().rfind("shown", 0), 0u);
  ASSERT_FALSE(X("timeout 60 xdotool search --sync --name 'Display Test' | head -1").empty());
  server_.Stop();
  // Its pictures are still written (a timer of its message loop) and it runs on.
  std::filesystem::remove(png);
  for (int i = 0; i < 100 && !std::filesystem::exists(png); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(std::filesystem::exists(png));
  EXPECT_TRUE(peer_.Running()) << "the program ended with its display";
}

}  // namespace
