/*
 * Follows windows from creation to destruction, along with their classes, extra bytes, icons,
 * geometry and lookup by name. The fixture's windows run RecordingProc, which writes chosen
 * messages as text into the vector that journal points to. SetUp aims journal at the fixture's
 * events_ and TearDown sets it back to null, after which nothing is recorded. A test that checks
 * messages empties events_ just before the step in question, then compares the whole list, so
 * order and number both count. seen_param and last_created carry out what WM_CREATE saw.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/testing/test_root.h"
#include "platform/user/message.h"
#include "platform/user/window.h"

namespace {

// A window procedure gets no pointer to the fixture, so it reaches the current test's list through
// this global.
std::vector<std::string>* journal = nullptr;
void* seen_param = nullptr;
// Set even when creation is then refused, which is the one way a test can learn the handle of a
// window that CreateWindow never returned.
HWND last_created;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  char title[64];
  // The title is read afresh for each message, so it must be readable from WM_NCCREATE right
  // through to WM_NCDESTROY for the journal lines to name their window.
  GetWindowText(hwnd, title, sizeof title);
  auto note = [&](const char* what) {
    if (journal) journal->push_back(std::string(what) + " " + title);
  };
  switch (msg) {
    case WM_NCCREATE:
      note("nccreate");
      // Goes on to DefWindowProc, because WM_NCCREATE needs a nonzero answer; returning 0 here
      // would stop the creation.
      break;
    case WM_CREATE:
      note("create");
      seen_param = reinterpret_cast<CREATESTRUCT*>(lparam)->lpCreateParams;
      last_created = hwnd;
      // An answer of -1 to WM_CREATE makes the creation fail, so the title "refuse" is how a test
      // asks for that.
      if (std::string(title) == "refuse") return -1;
      return 0;
    case WM_DESTROY:
      note("destroy");
      return 0;
    case WM_NCDESTROY:
      note("ncdestroy");
      return 0;
    case WM_SIZE:
      // The low word is the width and the high word the height of the client area, without frame
      // and caption.
      if (journal) journal->push_back("size " + std::to_string(LOWORD(lparam)) + "x" + std::to_string(HIWORD(lparam)));
      return 0;
    default:
      break;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

class Windows : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = RecordingProc;
    // Sets the limit that ExtraBytesHoldPointerWideValues tests against: bytes 0 to 15 exist.
    wc.cbWndExtra = 16;
    wc.lpszClassName = "RecordingClass";
    RegisterClass(&wc);
    journal = &events_;
  }
  void TearDown() override { journal = nullptr; }
  // Without a style the window is hidden. Its corner is at (10, 20), which for a child counts from
  // the parent's client area.
  HWND Make(const char* title, DWORD style = 0, HWND parent = nullptr, int w = 100, int h = 50) {
    return CreateWindowEx(0, "RecordingClass", title, style, 10, 20, w, h, parent, nullptr, nullptr, nullptr);
  }
  std::vector<std::string> events_;
};

TEST_F(Windows, CreationPassesItsParameterAndDestructionRunsParentThenChildren) {
  int cookie = 0;
  HWND parent = CreateWindowEx(0, "RecordingClass", "parent", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, &cookie);
  ASSERT_TRUE(parent);
  EXPECT_EQ(seen_param, &cookie);
  HWND child = Make("child", WS_CHILD, parent);
  ASSERT_TRUE(child);
  EXPECT_EQ(GetParent(child), parent);
  EXPECT_TRUE(IsChild(parent, child));
  events_.clear();

  EXPECT_TRUE(DestroyWindow(parent));
  // WM_DESTROY reaches the parent while its child still exists, but WM_NCDESTROY comes to the
  // child first, so the parent is the last to go.
  std::vector<std::string> want = {"destroy parent", "destroy child", "ncdestroy child", "ncdestroy parent"};
  EXPECT_EQ(events_, want);
  EXPECT_FALSE(IsWindow(parent));
  EXPECT_FALSE(IsWindow(child));
  EXPECT_FALSE(DestroyWindow(parent));

  HWND again = Make("again");
  EXPECT_NE(again, parent);  // a new window never takes an old handle
  EXPECT_NE(again, child);
}

TEST_F(Windows, RefusedCreationAndUnknownClassGiveNoWindow) {
  EXPECT_FALSE(Make("refuse"));
  // The handle was live during WM_CREATE and must be dead once the creation has been refused.
  EXPECT_FALSE(IsWindow(last_created));
  EXPECT_FALSE(FindWindow("RecordingClass", "refuse"));
  EXPECT_FALSE(CreateWindow("NoSuchClass", "x", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));
  // A WS_CHILD window needs a parent; without one no window is made.
  EXPECT_FALSE(CreateWindow("RecordingClass", "orphan", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr));

  WNDCLASS dup{};
  dup.lpfnWndProc = RecordingProc;
  dup.lpszClassName = "recordingclass";  // class names ignore case
  EXPECT_EQ(RegisterClass(&dup), 0);
}

TEST_F(Windows, ClassInfoOfTheInstanceOrAGlobalClass) {
  // The values only have to differ from each other; no module stands behind them.
  const HINSTANCE a = HINSTANCE::FromValue(0x101), b = HINSTANCE::FromValue(0x202);
  WNDCLASS local{};
  local.lpfnWndProc = DefWindowProc;
  local.hInstance = a;
  local.lpszClassName = "InfoLocal";
  ASSERT_NE(RegisterClass(&local), 0);
  // The copy keeps instance a and the procedure, so when b finds "InfoGlobal" it is CS_GLOBALCLASS
  // that makes the difference.
  WNDCLASS global = local;
  global.style = CS_GLOBALCLASS | CS_HREDRAW;
  global.lpszClassName = "InfoGlobal";
  ASSERT_NE(RegisterClass(&global), 0);
  struct Case {
    const char* what;
    HINSTANCE instance;
    const char* name;
    BOOL found;
  } cases[] = {{"the instance's own class", a, "InfoLocal", TRUE},
               {"another instance's class", b, "InfoLocal", FALSE},
               {"a global class, any instance", b, "infoglobal", TRUE},
               {"no such class", a, "InfoNone", FALSE}};
  for (const Case& c : cases) {
    WNDCLASS out{};
    EXPECT_EQ(GetClassInfo(c.instance, c.name, &out), c.found) << c.what;
    if (c.found) {
      EXPECT_EQ(out.lpfnWndProc, &DefWindowProc) << c.what;
    }
  }
  WNDCLASS out{};
  GetClassInfo(b, "InfoGlobal", &out);
  EXPECT_EQ(out.style, CS_GLOBALCLASS | CS_HREDRAW);
}

TEST_F(Windows, ExtraBytesHoldPointerWideValues) {
  HWND hwnd = Make("longs");
  auto big = static_cast<LONG_PTR>(0x1122334455667788LL);
  // The call returns the value it replaces; a new window's extra bytes are zero.
  EXPECT_EQ(SetWindowLongPtr(hwnd, 0, big), 0);
  EXPECT_EQ(GetWindowLongPtr(hwnd, 0), big);
  // A long fills bytes 8 to 11 only. Were -5 stored in 8 bytes, the sign would spill over and the
  // long at 12 would read -1 instead of 0.
  SetWindowLong(hwnd, 8, -5);
  EXPECT_EQ(GetWindowLong(hwnd, 8), -5);
  EXPECT_EQ(GetWindowLong(hwnd, 12), 0);
  EXPECT_EQ(GetWindowLongPtr(hwnd, 12), 0);  // 8 bytes from 12 run past the 16
  // Offset 16 is the first one past the end, so the write is refused and the answer is 0.
  EXPECT_EQ(SetWindowLong(hwnd, 16, 1), 0);

  // The negative GWL and GWLP indexes name fields of the window itself, so they work whatever the
  // number of extra bytes.
  SetWindowLongPtr(hwnd, GWLP_USERDATA, big);
  EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_USERDATA), big);
  SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(WS_BORDER));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)), WS_BORDER);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC)), &RecordingProc);
}

TEST_F(Windows, EachWindowKeepsItsBigAndSmallIcons) {
  HWND a = Make("a"), b = Make("b");
  struct Step {
    const char* what;
    HWND window;
    UINT msg;
    WPARAM which;
    std::uint32_t icon;
    std::uint32_t answer;
  };
  // The steps build on each other: setting 7 answers 0, setting 9 answers 7, and the query then
  // answers 9. The icons are bare numbers, as they are only stored and handed back.
  const Step steps[] = {
      {"a new window holds none", a, WM_GETICON, ICON_BIG, 0, 0},
      {"setting answers the one replaced", a, WM_SETICON, ICON_BIG, 7, 0},
      {"and again", a, WM_SETICON, ICON_BIG, 9, 7},
      {"the small one is apart", a, WM_GETICON, ICON_SMALL, 0, 0},
      {"the big one is held", a, WM_GETICON, ICON_BIG, 0, 9},
      {"another window holds its own", b, WM_GETICON, ICON_BIG, 0, 0},
      {"an unknown kind is refused", a, WM_SETICON, 5, 3, 0},
  };
  for (const Step& step : steps)
    EXPECT_EQ(static_cast<std::uint32_t>(SendMessage(step.window, step.msg, step.which, step.icon)), step.answer)
        << step.what;
}

TEST_F(Windows, GeometryFollowsMovesAndFrames) {
  HWND hwnd = Make("frame", WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX, nullptr, 180, 250);
  RECT r;
  ASSERT_TRUE(GetWindowRect(hwnd, &r));
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  EXPECT_EQ(r.right, 190);
  EXPECT_EQ(r.bottom, 270);
  ASSERT_TRUE(GetClientRect(hwnd, &r));
  // The thick frame takes 4 pixels on each side and the caption 19 at the top: 180 - 8 = 172 wide
  // and 250 - 8 - 19 = 223 high.
  EXPECT_EQ(r.right, 172);
  EXPECT_EQ(r.bottom, 223);

  events_.clear();
  MoveWindow(hwnd, 0, 0, 200, 100, TRUE);
  // Exactly one size line, with the same frame taken off: 200 - 8 = 192 and 100 - 27 = 73.
  EXPECT_EQ(events_, std::vector<std::string>{"size 192x73"});
  SetWindowPos(hwnd, nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  GetWindowRect(hwnd, &r);
  EXPECT_EQ(r.left, 5);
  EXPECT_EQ(r.right, 205);

  HWND child = Make("inner", WS_CHILD | WS_VISIBLE, hwnd, 20, 20);
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 5 + 4 + 10);  // the parent's client area, then the child's offset
  // The caption pushes the child down but not sideways, so the 19 appears here and not in the left
  // edge.
  EXPECT_EQ(r.top, 6 + 4 + 19 + 20);
  EXPECT_FALSE(IsWindowVisible(child));  // its parent is hidden
  // ShowWindow returns whether the window was visible before, not whether the call worked: FALSE
  // on the first show, TRUE on the hide below.
  EXPECT_FALSE(ShowWindow(hwnd, SW_SHOW));
  EXPECT_TRUE(IsWindowVisible(child));
  EXPECT_TRUE(ShowWindow(hwnd, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(Windows, LookupsFindTopLevelWindowsByClassAndTitle) {
  HWND top = Make("QXLStartWindow");
  // Same class as the top-level window, so only its being a child keeps FindWindow from returning
  // it.
  Make("QXLStartWindow-child", WS_CHILD, top);
  EXPECT_EQ(FindWindow("recordingCLASS", "qxlstartwindow"), top);
  EXPECT_EQ(FindWindow("RecordingClass", nullptr), top);
  EXPECT_FALSE(FindWindow("RecordingClass", "QXLStartWindow-child"));

  char buf[8];
  // Eight bytes hold seven characters and the closing null, so the name is cut to "Recordi" and
  // the count leaves out the null.
  EXPECT_EQ(GetClassName(top, buf, sizeof buf), 7);
  EXPECT_STREQ(buf, "Recordi");
  EXPECT_TRUE(SetWindowText(top, "renamed"));
  EXPECT_EQ(GetWindowTextLength(top), 7);
  EXPECT_EQ(FindWindow(nullptr, "renamed"), top);
  DWORD pid = 0;
  EXPECT_NE(GetWindowThreadProcessId(top, &pid), 0u);
  EXPECT_EQ(pid, static_cast<DWORD>(getpid()));
}

}  // namespace
