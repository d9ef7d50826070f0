// Message maps, base-class chaining, subclassing, reflection of owner draw
// and hit testing that passes clicks through transparent windows.
#include <gtest/gtest.h>

#include <vector>

#include "platform/framework/afxwin.h"
#include "platform/testing/test_root.h"

namespace {

// Handlers append here in the order they run, so a test can compare the whole sequence. SetUp
// empties it, since it outlives the fixture.
std::vector<std::string> calls;

class CBaseWnd : public CWnd {
 public:
  LRESULT OnUser(WPARAM w, LPARAM) {
    calls.push_back("base user " + std::to_string(w));
    return 7;
  }
  LRESULT OnUser2(WPARAM, LPARAM) {
    calls.push_back("base user2");
    return 8;
  }
  DECLARE_MESSAGE_MAP()
};

class CDerivedWnd : public CBaseWnd {
 public:
  // Not virtual: the map entry selects it. The lookup reaches the derived map first, so WM_USER
  // gives 9 and the base handler's 7 is not seen.
  LRESULT OnUser(WPARAM w, LPARAM) {
    calls.push_back("derived user " + std::to_string(w));
    return 9;
  }
  LRESULT OnNcHitTest(CPoint) { return HTTRANSPARENT; }
  DECLARE_MESSAGE_MAP()
};

// CDerivedWnd has no entry for WM_USER + 2, so that message is answered by following its map's
// link to this one.
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
  ON_MESSAGE(WM_USER, OnUser)
  ON_MESSAGE(WM_USER + 2, OnUser2)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
  ON_MESSAGE(WM_USER, OnUser)
  ON_WM_NCHITTEST()
END_MESSAGE_MAP()

class COwnerButton : public CButton {
 public:
  void DrawItem(LPDRAWITEMSTRUCT d) override {
    calls.push_back("draw " + std::to_string(d->CtlID));
    RECT r = d->rcItem;
    FillRect(d->hDC, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
};

// A procedure with no CWnd behind it. The default procedure answers 0 to user messages, so a 55
// proves that a message came here.
LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_USER + 5) return 55;
  if (msg == WM_NCHITTEST) return HTCLIENT;
  return DefWindowProc(hwnd, msg, w, l);
}

class WndTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    calls.clear();
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "PlainControl";
    RegisterClass(&wc);
  }
};

}  // namespace

TEST_F(WndTest, MessageMapsChainToTheBaseClass) {
  CDerivedWnd wnd;
  ASSERT_TRUE(wnd.Create(nullptr, "w", WS_POPUP, CRect(0, 0, 50, 50), nullptr, 0));
  EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
  EXPECT_EQ(wnd.SendMessage(WM_USER, 3), 9);
  EXPECT_EQ(wnd.SendMessage(WM_USER + 2), 8);
  EXPECT_EQ(wnd.SendMessage(WM_USER + 5), 0);  // no entry: the default procedure
  EXPECT_EQ(calls, (std::vector<std::string>{"derived user 3", "base user2"}));
  // Keep the handle: destroying the window detaches the object, which sets m_hWnd to null.
  HWND hwnd = wnd.m_hWnd;
  wnd.DestroyWindow();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_EQ(wnd.m_hWnd, nullptr);
}

TEST_F(WndTest, SubclassDlgItemKeepsTheOriginalProcedureForUnhandledMessages) {
  CWnd parent;
  ASSERT_TRUE(parent.Create(nullptr, "p", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  // Made with the plain API, so no object is attached until SubclassDlgItem finds the window by
  // its ID, 1001.
  HWND item = CreateWindow("PlainControl", "x", WS_CHILD | WS_VISIBLE, 5, 5, 20, 10, parent.m_hWnd,
                           HMENU::FromValue(1001), nullptr, nullptr);
  ASSERT_TRUE(item);
  CBaseWnd sub;
  ASSERT_TRUE(sub.SubclassDlgItem(1001, &parent));
  EXPECT_EQ(sub.m_hWnd, item);
  EXPECT_EQ(::SendMessage(item, WM_USER, 1, 0), 7);      // the map
  EXPECT_EQ(::SendMessage(item, WM_USER + 5, 0, 0), 55);  // the original procedure
  EXPECT_EQ(sub.UnsubclassWindow(), item);
  // With the old procedure back, WM_USER has no case in PlainProc and falls to the default answer,
  // 0, instead of the map's 7.
  EXPECT_EQ(::SendMessage(item, WM_USER, 1, 0), 0);
  EXPECT_FALSE(sub.SubclassDlgItem(999, &parent));
}

TEST_F(WndTest, ParentReflectsOwnerDrawToTheControl) {
  CWnd parent;
  ASSERT_TRUE(parent.Create(nullptr, "p", WS_POPUP, CRect(0, 0, 60, 40), nullptr, 0));
  COwnerButton button;
  ASSERT_TRUE(button.Create(nullptr, "b", WS_CHILD | WS_VISIBLE, CRect(10, 10, 30, 20), &parent, 42));
  // Filled by hand and sent to the parent, which finds the button through hwndItem; CtlID serves
  // only for the text that DrawItem records.
  DRAWITEMSTRUCT d{};
  d.CtlType = ODT_BUTTON;
  d.CtlID = 42;
  d.itemAction = ODA_DRAWENTIRE;
  d.hwndItem = button.m_hWnd;
  d.hDC = GetDC(button.m_hWnd);
  button.GetClientRect(&d.rcItem);
  EXPECT_EQ(parent.SendMessage(WM_DRAWITEM, 42, reinterpret_cast<LPARAM>(&d)), TRUE);
  ReleaseDC(button.m_hWnd, d.hDC);
  EXPECT_EQ(calls, (std::vector<std::string>{"draw 42"}));
  HDC mem = CreateCompatibleDC(nullptr);
  SelectObject(mem, lumaro::paint::BackingBitmap(parent.m_hWnd));
  // The button spans x from 10 up to but not including 30 in the parent, so (10, 10) is its first
  // pixel and (30, 10) the first one past it.
  EXPECT_EQ(GetPixel(mem, 10, 10), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(mem, 30, 10), RGB(255, 255, 255));
  DeleteDC(mem);
}

TEST_F(WndTest, ATransparentWindowPassesTheClickToTheControlBelow) {
  CWnd parent;
  ASSERT_TRUE(parent.Create(nullptr, "p", WS_POPUP, CRect(0, 0, 100, 100), nullptr, 0));
  HWND control = CreateWindow("PlainControl", "c", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, parent.m_hWnd,
                              HMENU::FromValue(7), nullptr, nullptr);
  CDerivedWnd overlay;  // answers HTTRANSPARENT
  ASSERT_TRUE(overlay.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(20, 20, 30, 30), &parent, 0xFFFF));
  // The point (25, 25) lies in both the control (10 to 50) and the overlay (20 to 30), (12, 12) in
  // the control alone, and (80, 80) in neither, which leaves the parent.
  EXPECT_EQ(lumaro::paint::ChildFromPointHit(parent.m_hWnd, POINT{25, 25}), control);
  EXPECT_EQ(lumaro::paint::ChildFromPointHit(parent.m_hWnd, POINT{12, 12}), control);
  EXPECT_EQ(lumaro::paint::ChildFromPointHit(parent.m_hWnd, POINT{80, 80}), parent.m_hWnd);
}
