// The tip dialog with its stored state per client, the information dialog
// with its centred picture, and the rectangle and window list classes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/dialog/scripted_input.h"
#include "platform/testing/test_root.h"
#include "uikit/widgetlib/better_rect.h"
#include "uikit/widgetlib/did_you_know_dialog.h"
#include "uikit/widgetlib/info_dot_dialog.h"
#include "uikit/widgetlib/wnd_list.h"

namespace {

// Runs the tip and information dialogs modally with a scripted responder in the user's place, then
// checks DoModal's result and what was stored. SetUp writes the product INI path to the registry,
// and the tip dialog's state lies in that INI under "DYK Clients", one key per client, where "1"
// means tips are turned off. Run installs the responder before calling DoModal, since it acts
// while the dialog is up. The rectangle and window list tests at the end need none of this and use
// no fixture.
constexpr UINT kTipTemplate = 700;
constexpr int kTipCheck = 702;
constexpr UINT kInfoTemplate = 710;
constexpr int kInfoPicture = 711;
constexpr int kInfoCheck = 712;
constexpr const char* kIni = "C:\\Program Files\\Lumaro\\prodinfo.ini";

class SmallDialogsTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    InitQxlMfcDll(GetModuleHandle(nullptr));
    HKEY env;
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Corvatek\\Lumaro Series B\\Env", 0, nullptr, 0,
                             KEY_ALL_ACCESS, nullptr, &env, nullptr),
              ERROR_SUCCESS);
    // The length of a REG_SZ value includes its terminator, hence the + 1.
    RegSetValueEx(env, "ProdIniFile", 0, REG_SZ, reinterpret_cast<const BYTE*>(kIni), std::strlen(kIni) + 1);
    RegCloseKey(env);
  }
  // The responder captures pointers and references to a test's locals, so it must not outlive the
  // test.
  void TearDown() override { lumaro::dialog::ClearModalResponder(); }
  void Store(const char* client, const char* value) { WritePrivateProfileString("DYK Clients", client, value, kIni); }
  static std::string Stored(const char* client) {
    char value[16] = "";
    GetPrivateProfileString("DYK Clients", client, "<none>", value, sizeof value, kIni);
    return value;
  }
  // Runs the dialog with `act` as the person in front of it; how often a
  // dialog was shown goes to *shown.
  static INT_PTR Run(CDidYouKnowDialog& dialog, BOOL force, const std::function<void(HWND)>& act, int* shown) {
    Respond(act, shown);
    return dialog.DoModal(force);
  }
  static INT_PTR Run(CInfoDotDialog& dialog, const std::function<void(HWND)>& act, int* shown) {
    Respond(act, shown);
    return dialog.DoModal();
  }
  // The counter is incremented but not reset, so callers start it at 0. The actions end the dialog
  // themselves by clicking OK or Cancel; the one empty action belongs to the run that is expected
  // to show nothing.
  static void Respond(const std::function<void(HWND)>& act, int* shown) {
    lumaro::dialog::SetModalResponder([act, shown](HWND hwnd) {
      ++*shown;
      act(hwnd);
    });
  }
};

TEST_F(SmallDialogsTest, TipsTurnedOffShowOnlyWhenForced) {
  Store("Scan", "1");
  CDidYouKnowDialog dialog(0, nullptr, 0, "Scan", 0, 0, kTipTemplate, kTipCheck);
  EXPECT_FALSE(dialog.IsDialogShowable());
  int shown = 0;
  // An unforced run with tips off returns IDCANCEL without creating the dialog, which the
  // untouched counter confirms.
  EXPECT_EQ(Run(dialog, FALSE, [](HWND) {}, &shown), IDCANCEL);
  EXPECT_EQ(shown, 0);
  bool checked = false;
  EXPECT_EQ(Run(dialog, TRUE,
                [&](HWND hwnd) {
                  // Copied to a local and checked after the run; the box has to reflect the stored
                  // "1".
                  checked = IsDlgButtonChecked(hwnd, kTipCheck) == BST_CHECKED;
                  lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
                },
                &shown),
            IDCANCEL);
  EXPECT_EQ(shown, 1);
  EXPECT_TRUE(checked);
  EXPECT_EQ(Stored("Scan"), "1");  // Cancel stores nothing
}

TEST_F(SmallDialogsTest, OKStoresTheCheckBoxForTheClient) {
  // A stored "1" checks the box, so a click clears it and OK writes "0". With nothing stored the
  // box starts clear: a click gives "1", and OK without a click still writes "0".
  struct Case {
    const char* stored;
    bool click_box;
    const char* after;
  } cases[] = {{"1", true, "0"}, {nullptr, true, "1"}, {nullptr, false, "0"}};
  for (const auto& c : cases) {
    if (c.stored) Store("Fax", c.stored);
    CDidYouKnowDialog dialog(0, nullptr, 0, "Fax", 0, 0, kTipTemplate, kTipCheck);
    int shown = 0;
    // Forced, because the first case has tips turned off and would otherwise not be shown.
    EXPECT_EQ(Run(dialog, TRUE,
                  [&](HWND hwnd) {
                    EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDOK);
                    if (c.click_box) lumaro::dialog::ClickDlgItem(hwnd, kTipCheck);
                    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
                  },
                  &shown),
              IDOK);
    EXPECT_EQ(Stored("Fax"), c.after) << (c.stored ? c.stored : "-") << c.click_box;
    // A null key name deletes the whole section, so the next case starts with nothing stored.
    WritePrivateProfileString("DYK Clients", nullptr, nullptr, kIni);
  }
}

TEST_F(SmallDialogsTest, WithoutAClientNameNothingIsReadOrWritten) {
  Store("Other", "1");
  CDidYouKnowDialog dialog(0, nullptr, 0, nullptr, 0, 0, kTipTemplate, kTipCheck);
  EXPECT_TRUE(dialog.IsDialogShowable());
  int shown = 0;
  Run(dialog, FALSE,
      [](HWND hwnd) {
        lumaro::dialog::ClickDlgItem(hwnd, kTipCheck);
        lumaro::dialog::ClickDlgItem(hwnd, IDOK);
      },
      &shown);
  EXPECT_EQ(shown, 1);
  char keys[256] = "";
  // A null key name asks for the names of the keys in the section, each ended by a NUL. The result
  // must be "Other" and its NUL, 6 characters, so checking the box and pressing OK added no key.
  DWORD n = GetPrivateProfileString("DYK Clients", nullptr, "", keys, sizeof keys, kIni);
  EXPECT_EQ(std::string(keys, n), std::string("Other\0", 6));
}

TEST_F(SmallDialogsTest, DisplayFlagsHideTheCheckBoxAndHelp) {
  // Starts from "1" so that OK writing the state of a hidden, clear box would show up as "0".
  Store("Copy", "1");
  CDidYouKnowDialog dialog(0, nullptr, kTipNoCheckBox | kTipNoHelpButton, "Copy", 0, 0, kTipTemplate, kTipCheck);
  int shown = 0;
  Run(dialog, TRUE,
      [](HWND hwnd) {
        for (int id : {kTipCheck, 9}) {
          EXPECT_FALSE(IsWindowVisible(GetDlgItem(hwnd, id))) << id;
          // Hiding is not enough: a hidden control that is still enabled can be reached through
          // its keyboard mnemonic.
          EXPECT_FALSE(IsWindowEnabled(GetDlgItem(hwnd, id))) << id;
        }
        lumaro::dialog::ClickDlgItem(hwnd, IDOK);
      },
      &shown);
  // A check box the user could not see keeps the stored choice.
  EXPECT_EQ(Stored("Copy"), "1");
}

TEST_F(SmallDialogsTest, TheInformationPictureIsCentredAndTheCheckBoxRead) {
  HMODULE fixtures = LoadLibrary("wlfixtures.dll");
  ASSERT_TRUE(fixtures);
  CInfoDotDialog dialog(kInfoTemplate, kInfoPicture, kInfoCheck, 101, fixtures, 0, 0, 0, nullptr);
  // The constructor already loads the picture, before the dialog is run.
  ASSERT_TRUE(dialog.m_hPicture);
  // The member carries the check box state both ways: 1 shows the box checked, and after the click
  // and OK it reads 0.
  dialog.m_nCheckState = 1;
  int shown = 0;
  Run(dialog,
      [&](HWND hwnd) {
        EXPECT_EQ(IsDlgButtonChecked(hwnd, kInfoCheck), static_cast<UINT>(BST_CHECKED));
        // Forces a paint now, so that the pixels read below have been drawn.
        InvalidateRect(hwnd, nullptr, TRUE);
        UpdateWindow(hwnd);
        HWND picture = GetDlgItem(hwnd, kInfoPicture);
        RECT client{}, r{};
        GetClientRect(hwnd, &client);
        GetWindowRect(picture, &r);
        POINT at{r.left, r.top};
        // GetWindowRect gives screen coordinates, while the centring is relative to the client
        // area.
        ScreenToClient(hwnd, &at);
        // The control takes the picture's size, 8x6, and is centred horizontally: a client width
        // of 200 would put it at (200 - 8) / 2 = 96.
        EXPECT_EQ(at.x, (client.right - 8) / 2);
        EXPECT_EQ(r.right - r.left, 8);
        EXPECT_EQ(r.bottom - r.top, 6);
        HDC dc = GetDC(picture);
        // The square covers (2,1) to (5,4), so (3,2) lies inside it and (0,0) on the black around
        // it.
        EXPECT_EQ(GetPixel(dc, 3, 2), RGB(0, 0, 255));  // the blue square of the fixture
        EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
        ReleaseDC(picture, dc);
        // Leaves an image for viewing; nothing is asserted on it.
        lumaro::dialog::WriteWindowImage(hwnd, std::string(::testing::TempDir()) + "/info_dot.png");
        lumaro::dialog::ClickDlgItem(hwnd, kInfoCheck);
        lumaro::dialog::ClickDlgItem(hwnd, IDOK);
      },
      &shown);
  EXPECT_EQ(dialog.m_nCheckState, 0);
  FreeLibrary(fixtures);
}

TEST_F(SmallDialogsTest, AnInformationDialogWithoutPictureOrCheckBox) {
  CInfoDotDialog dialog(kInfoTemplate, 0, 0, 0, nullptr);
  EXPECT_EQ(dialog.m_nCheckState, 0);
  EXPECT_FALSE(dialog.m_hPicture);
  EXPECT_EQ(dialog.m_nCheckBoxID, 0u);
  int shown = 0;
  EXPECT_EQ(Run(dialog,
                [](HWND hwnd) {
                  // Draws the dialog once to show that painting copes with a missing picture.
                  lumaro::dialog::RenderWindow(hwnd);
                  lumaro::dialog::ClickDlgItem(hwnd, IDOK);
                },
                &shown),
            IDOK);
  EXPECT_EQ(dialog.m_nCheckState, 0);
}

TEST(BetterRect, CornersAndAssignment) {
  RECT r{1, 2, 30, 40};
  CBetterRect a(&r);
  EXPECT_EQ(a.BottomLeft(), CPoint(1, 40));
  EXPECT_EQ(a.TopRight(), CPoint(30, 2));
  CBetterRect b;
  b = RECT{5, 6, 7, 8};
  a = b;
  EXPECT_EQ(a.left, 5);
  EXPECT_EQ(a.bottom, 8);
  // Four 4-byte LONGs and nothing more: an added member or virtual function would break its use in
  // place of a RECT.
  static_assert(sizeof(CBetterRect) == 16);
}

TEST(WndList, TypedListOperations) {
  CWnd one, two, three;
  CWndList list;
  // The list holds bare pointers; the CWnd objects stay with the test and need no window.
  list.AddTail(&two);
  list.AddHead(&one);
  POSITION at = list.Find(&two);
  ASSERT_TRUE(at);
  list.InsertAfter(at, &three);
  CWndList more;
  more.AddTail(&one);
  // Appends the pointers of the other list. &one is now in the list twice, which is allowed: one,
  // two, three, one.
  list.AddTail(&more);
  std::vector<CWnd*> walked;
  // GetNext returns the element at p and moves p on; p becomes null after the tail and ends the
  // loop.
  for (POSITION p = list.GetHeadPosition(); p;) walked.push_back(list.GetNext(p));
  EXPECT_EQ(walked, (std::vector<CWnd*>{&one, &two, &three, &one}));
  // The search begins after the given position, so it passes over the head and finds the second
  // &one at the tail.
  EXPECT_EQ(list.Find(&one, list.GetHeadPosition()), list.GetTailPosition());
  EXPECT_EQ(list.RemoveTail(), &one);
  EXPECT_EQ(list.GetTail(), &three);
  // The list is one, two, three here. Replacing the head gives three, two, three, and removing it
  // leaves two, three.
  list.SetAt(list.GetHeadPosition(), &three);
  EXPECT_EQ(list.RemoveHead(), &three);
  EXPECT_EQ(list.GetHead(), &two);
  EXPECT_EQ(list.GetCount(), 2);
}

}  // namespace
