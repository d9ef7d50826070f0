// FindWindowEx over children and top-level windows, and EnumThreadWindows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/kernel/threads.h"
#include "platform/testing/test_root.h"
#include "platform/user/window.h"
#include "platform/user/window_search.h"

namespace {

// The three classes differ in name alone. The fixture destroys no windows, so each test has to
// destroy its own.
class WindowSearch : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    for (const char* name : {"Frame", "Part", "Other"}) {
      WNDCLASS wc{};
      wc.lpfnWndProc = DefWindowProc;
      wc.lpszClassName = name;
      RegisterClass(&wc);
    }
  }
  HWND Make(const char* cls, const char* title, DWORD style, HWND parent) {
    return CreateWindow(cls, title, style, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  }
};

// The frame's children are first, other and second, in that order, and grandchild sits below
// first. Two of them share the title "one" and three windows share the class "Part", so neither
// name alone settles every search.
TEST_F(WindowSearch, ChildrenAreFoundOneAfterAnotherByClassAndTitle) {
  HWND frame = Make("Frame", "Main", WS_OVERLAPPED, nullptr);
  HWND first = Make("Part", "one", WS_CHILD, frame);
  HWND other = Make("Other", "one", WS_CHILD, frame);
  HWND second = Make("Part", "two", WS_CHILD, frame);
  HWND grandchild = Make("Part", "deep", WS_CHILD, first);
  struct Case {
    const char* what;
    // The search looks only at direct children of parent and starts behind after, or at the first
    // child when after is null. A null class or title matches anything.
    HWND parent, after;
    const char* cls;
    const char* title;
    HWND want;
  };
  // Passing grandchild as after gives no window, since it is not a direct child of the frame; the
  // search does not fall back to starting from the front.
  const Case cases[] = {
      {"the first of a class", frame, nullptr, "Part", nullptr, first},
      {"the next after a child", frame, first, "Part", nullptr, second},
      {"none after the last", frame, second, "Part", nullptr, HWND()},
      {"class regardless of case", frame, nullptr, "OTHER", nullptr, other},
      {"by title alone", frame, nullptr, nullptr, "two", second},
      {"class and title", frame, nullptr, "Part", "one", first},
      {"any class after a child", frame, first, nullptr, nullptr, other},
      {"a grandchild is no child", frame, nullptr, nullptr, "deep", HWND()},
      {"after a window that is no child", frame, grandchild, nullptr, nullptr, HWND()},
      {"the children of a child", first, nullptr, "Part", nullptr, grandchild},
  };
  for (const Case& c : cases) EXPECT_EQ(FindWindowEx(c.parent, c.after, c.cls, c.title), c.want) << c.what;
  DestroyWindow(frame);
}

TEST_F(WindowSearch, TopLevelWindowsIncludeOwnedPopUpsButNoChildren) {
  HWND frame = Make("Frame", "America", WS_OVERLAPPED, nullptr);
  HWND owned = Make("Other", "Attachments", WS_POPUP, frame);
  Make("Other", "Inside", WS_CHILD, frame);
  // With a null parent the search runs over top-level windows. An owned pop-up counts as one of
  // them, although GetParent answers with its owner.
  EXPECT_EQ(FindWindowEx(nullptr, nullptr, "Other", "Attachments"), owned);
  EXPECT_EQ(GetParent(owned), frame) << "the owner stands as the parent";
  EXPECT_EQ(FindWindow("Other", "Attachments"), owned) << "FindWindow finds owned windows too";
  EXPECT_EQ(FindWindow("Other", "Inside"), HWND());
  EXPECT_EQ(FindWindowEx(nullptr, frame, nullptr, nullptr), owned) << "made after the frame";
  DestroyWindow(owned);
  DestroyWindow(frame);
}

TEST_F(WindowSearch, AThreadsTopLevelWindowsComeInTheOrderTheyWereMade) {
  HWND a = Make("Frame", "a", WS_OVERLAPPED, nullptr);
  Make("Part", "inner", WS_CHILD, a);
  HWND b = Make("Other", "b", WS_POPUP, a);
  HWND c = Make("Frame", "c", WS_OVERLAPPED | WS_VISIBLE, nullptr);
  std::vector<HWND> seen;
  // A lambda that captures nothing converts to a plain callback pointer, so the vector to fill
  // travels through the LPARAM.
  auto collect = [](HWND hwnd, LPARAM into) -> BOOL {
    reinterpret_cast<std::vector<HWND>*>(into)->push_back(hwnd);
    return TRUE;
  };
  EXPECT_TRUE(EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&seen)));
  // Only c was made visible, so hidden windows are listed too, and the child "inner" is left out.
  EXPECT_EQ(seen, (std::vector<HWND>{a, b, c}));

  seen.clear();
  // Returning FALSE ends the walk after the first window, and EnumThreadWindows then returns FALSE
  // itself.
  auto first_only = [](HWND hwnd, LPARAM into) -> BOOL {
    reinterpret_cast<std::vector<HWND>*>(into)->push_back(hwnd);
    return FALSE;
  };
  EXPECT_FALSE(EnumThreadWindows(GetCurrentThreadId(), first_only, reinterpret_cast<LPARAM>(&seen)));
  EXPECT_EQ(seen, (std::vector<HWND>{a}));

  seen.clear();
  // No window belongs to this thread id, so the callback never runs and the result is FALSE, the
  // same answer as for a walk cut short.
  EXPECT_FALSE(EnumThreadWindows(GetCurrentThreadId() + 100000, collect, reinterpret_cast<LPARAM>(&seen)))
      << "a thread with no windows";
  EXPECT_TRUE(seen.empty());
  // b is owned by a, so it is destroyed before its owner, while its handle is still good.
  for (HWND w : {c, b, a}) DestroyWindow(w);
}

}  // namespace
