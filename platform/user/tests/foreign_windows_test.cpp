// What one process reads of another's windows: properties, menus through the
// owner, registered message numbers, and waits on objects and input at once.
// The peer program of user_test_peer.cpp runs the other side.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel/atoms.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/global_atoms.h"
#include "platform/kernel/event.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/user/mdi.h"
#include "platform/user/menus.h"
#include "platform/user/message_wait.h"
#include "platform/user/modal_loop.h"
#include "platform/user/registered_messages.h"
#include "platform/user/tests/peer_protocol.h"
#include "platform/user/window.h"
#include "platform/user/window_props.h"

namespace {

using lumaro::test::ChildProcess;

LRESULT CALLBACK HomeProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == peer::kDouble) return static_cast<LRESULT>(wparam * 2);
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

class ForeignWindows : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.lpfnWndProc = HomeProc;
    wc.lpszClassName = peer::kTestClass;
    RegisterClass(&wc);
  }

  std::unique_ptr<ChildProcess> StartPeer(const std::vector<std::string>& args) {
    return std::make_unique<ChildProcess>(USER_TEST_PEER, args);
  }

  static HWND WaitForPeer(const char* title) {
    HWND found = nullptr;
    lumaro::user::PumpMessagesUntil([&] { return (found = FindWindow(peer::kClass, title)) != nullptr; }, 20000);
    return found;
  }

  HWND Home(const char* title) {
    return CreateWindow(peer::kTestClass, title, 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  }
};

std::string MenuText(HMENU menu, UINT item, UINT flags, int size = 80) {
  char text[80] = "?";
  int n = GetMenuString(menu, item, text, size, flags);
  return std::to_string(n) + ":" + text;
}

TEST_F(ForeignWindows, PropertiesSetInOneProcessAreReadRemovedAndGoneInTheOther) {
  HWND home = Home("props");
  ASSERT_TRUE(SetProp(home, peer::kHomeProp, HANDLE::FromValue(0xFEDC0042u)));
  auto child = StartPeer({"props", "holder"});
  HWND peer_window = WaitForPeer("holder");
  ASSERT_TRUE(peer_window);
  lumaro::user::PumpMessagesUntil([&] { return static_cast<bool>(GetProp(peer_window, MAKEINTATOM(77))); }, 20000);

  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(peer_window, GWL_EXSTYLE)) & peer::kPeerExStyle, peer::kPeerExStyle)
      << "the extended style its owner set";
  EXPECT_EQ(GetProp(peer_window, "oleendpointid").Value(), 0x1234ABCDu) << "names regardless of case";
  EXPECT_EQ(GetProp(peer_window, MAKEINTATOM(77)).Value(), 5u);
  EXPECT_EQ(GetProp(peer_window, "#77").Value(), 5u) << "an integer atom is its number";
  EXPECT_FALSE(GetProp(peer_window, "Other"));
  EXPECT_FALSE(GetProp(home, peer::kPeerProp)) << "a property is the window's own";
  EXPECT_EQ(SendMessage(peer_window, peer::kReadProp, static_cast<WPARAM>(home.Value()), 0), LRESULT{0xFEDC0042})
      << "the peer reads this process's window";

  EXPECT_EQ(SendMessage(peer_window, peer::kRemovePeerProp, 0, 0), 0x1234ABCD);
  EXPECT_FALSE(GetProp(peer_window, peer::kPeerProp));
  EXPECT_FALSE(RemoveProp(peer_window, peer::kPeerProp)) << "removed once";

  PostMessage(peer_window, peer::kDestroySelf, 0, 0);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return !IsWindow(peer_window); }, 20000));
  EXPECT_FALSE(GetProp(peer_window, MAKEINTATOM(77))) << "gone with the window";
  child->Kill();

  // A killed owner's window never destroyed its properties: they go with it all the same.
  auto killed = StartPeer({"props", "killed"});
  HWND killed_window = WaitForPeer("killed");
  ASSERT_TRUE(killed_window);
  lumaro::user::PumpMessagesUntil([&] { return static_cast<bool>(GetProp(killed_window, peer::kPeerProp)); }, 20000);
  killed->Kill();
  EXPECT_FALSE(GetProp(killed_window, peer::kPeerProp));
  EXPECT_FALSE(SetProp(killed_window, peer::kPeerProp, HANDLE::FromValue(1)));
}

TEST_F(ForeignWindows, PropertiesOfOneProcessFollowTheirRules) {
  HWND home = Home("rules");
  EXPECT_FALSE(GetProp(home, "Missing"));
  EXPECT_TRUE(SetProp(home, "Value", HANDLE::FromValue(1)));
  EXPECT_TRUE(SetProp(home, "VALUE", HANDLE::FromValue(2))) << "the same name replaces";
  EXPECT_EQ(GetProp(home, "value").Value(), 2u);
  ATOM atom = GlobalAddAtom("Atomised");
  ASSERT_NE(atom, 0);
  EXPECT_TRUE(SetProp(home, MAKEINTATOM(atom), HANDLE::FromValue(3)));
  EXPECT_EQ(GetProp(home, "atomised").Value(), 3u) << "a string atom is its text";
  EXPECT_FALSE(SetProp(home, std::string(128, 'n').c_str(), HANDLE::FromValue(4))) << "too long a name";
  EXPECT_FALSE(SetProp(home, "", HANDLE::FromValue(4)));
  EXPECT_FALSE(SetProp(home, nullptr, HANDLE::FromValue(4)));

  static std::vector<std::string> seen;
  seen.clear();
  int last = EnumProps(home, [](HWND, LPCSTR name, HANDLE data) -> BOOL {
    seen.push_back(std::string(name) + "=" + std::to_string(data.Value()));
    return TRUE;
  });
  EXPECT_EQ(last, TRUE);
  EXPECT_EQ(seen, (std::vector<std::string>{"Value=2", "Atomised=3"}));

  DestroyWindow(home);
  EXPECT_FALSE(GetProp(home, "Value"));
}

TEST_F(ForeignWindows, AFullPoolOfPropertiesRefusesUntilAWindowEnds) {
  HWND many = Home("many"), other = Home("other");
  int set = 0;
  while (set < 5000 && SetProp(many, ("p" + std::to_string(set)).c_str(), HANDLE::FromValue(1))) ++set;
  EXPECT_EQ(set, 2048);
  EXPECT_FALSE(SetProp(other, "one", HANDLE::FromValue(2)));
  EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
  DestroyWindow(many);
  EXPECT_TRUE(SetProp(other, "one", HANDLE::FromValue(2))) << "a window's end gives its records back";
}

TEST_F(ForeignWindows, AnotherProcesssMenuIsReadThroughItsOwnerAsItStandsNow) {
  auto child = StartPeer({"menus", "menus"});
  HWND peer_window = WaitForPeer("menus");
  ASSERT_TRUE(peer_window);
  HMENU bar = nullptr;
  lumaro::user::PumpMessagesUntil([&] { return static_cast<bool>(bar = GetMenu(peer_window)); }, 20000);
  ASSERT_TRUE(bar);
  EXPECT_EQ(GetMenu(peer_window), bar) << "one handle however often asked";
  EXPECT_TRUE(IsMenu(bar));
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  EXPECT_EQ(MenuText(bar, 1, MF_BYPOSITION), "5:&Edit");
  EXPECT_EQ(GetMenuItemID(bar, 1), 0xFFFFFFFFu) << "a pop-up has no command";

  HMENU edit = GetSubMenu(bar, 1);
  ASSERT_TRUE(edit);
  EXPECT_EQ(GetSubMenu(bar, 1), edit);
  EXPECT_FALSE(GetSubMenu(bar, 5));
  EXPECT_EQ(GetMenuItemCount(edit), 3);
  EXPECT_EQ(MenuText(edit, 1, MF_BYPOSITION), "13:&Paste\tCtrl+V");
  EXPECT_EQ(MenuText(edit, peer::kPasteCommand, MF_BYCOMMAND, 4), "3:&Pa") << "cut to the buffer";
  EXPECT_EQ(GetMenuString(edit, 1, nullptr, 0, MF_BYPOSITION), 13);
  EXPECT_EQ(MenuText(edit, 9, MF_BYPOSITION), "0:?") << "no such item: the buffer untouched, as for a local menu";
  EXPECT_EQ(GetMenuItemID(edit, 1), peer::kPasteCommand);
  EXPECT_EQ(GetMenuItemID(edit, 9), 0xFFFFFFFFu);
  EXPECT_EQ(GetMenuState(edit, 1, MF_BYPOSITION), MF_GRAYED | MF_DISABLED);
  EXPECT_EQ(GetMenuState(edit, 9, MF_BYPOSITION), 0xFFFFFFFFu);
  EXPECT_EQ(GetMenuState(edit, 2, MF_BYPOSITION), MF_POPUP | 1u << 8) << "a pop-up's flags and item count";
  HMENU more = GetSubMenu(edit, 2);
  ASSERT_TRUE(more);
  EXPECT_EQ(GetMenuState(more, 0, MF_BYPOSITION), MF_CHECKED);
  EXPECT_EQ(MenuText(more, 300, MF_BYCOMMAND), "4:Deep");

  // The owner greys or enables Paste when told its Edit menu opens: the
  // state read afterwards is the one it set, and its procedure was handed
  // its own menus.
  SendMessage(peer_window, peer::kSetPasteEnabled, 1, 0);
  EXPECT_EQ(GetMenuState(edit, 1, MF_BYPOSITION), MF_GRAYED | MF_DISABLED) << "unchanged until the menu opens";
  SendMessage(peer_window, WM_INITMENU, static_cast<WPARAM>(bar.Value()), 0);
  SendMessage(peer_window, WM_INITMENUPOPUP, static_cast<WPARAM>(edit.Value()), 1);
  EXPECT_EQ(GetMenuState(edit, 1, MF_BYPOSITION), 0u);
  EXPECT_EQ(GetMenuState(bar, peer::kPasteCommand, MF_BYCOMMAND), 0u) << "by command through the pop-ups";
  SendMessage(peer_window, peer::kSetPasteEnabled, 0, 0);
  SendMessage(peer_window, WM_INITMENUPOPUP, static_cast<WPARAM>(edit.Value()), 1);
  EXPECT_EQ(GetMenuState(edit, 1, MF_BYPOSITION), MF_GRAYED | MF_DISABLED);
  EXPECT_EQ(SendMessage(peer_window, peer::kMenuInits, 0, 0), 3);

  // Handles stay few however often they are asked for.
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(GetSubMenu(GetMenu(peer_window), 1), edit) << i;

  child->Kill();
  EXPECT_EQ(GetMenuItemCount(bar), -1);
  EXPECT_EQ(GetMenuItemCount(edit), -1);
  EXPECT_FALSE(GetSubMenu(bar, 1));
  EXPECT_EQ(MenuText(edit, 1, MF_BYPOSITION), "0:?");
  EXPECT_EQ(GetMenuItemID(edit, 1), 0xFFFFFFFFu);
  EXPECT_EQ(GetMenuState(edit, 1, MF_BYPOSITION), 0xFFFFFFFFu);
  EXPECT_FALSE(IsMenu(bar));
  EXPECT_FALSE(GetMenu(peer_window));
}

TEST_F(ForeignWindows, AWindowWithoutAMenuAnswersNone) {
  auto child = StartPeer({"serve", "plain"});
  HWND peer_window = WaitForPeer("plain");
  ASSERT_TRUE(peer_window);
  EXPECT_FALSE(GetMenu(peer_window));
  EXPECT_EQ(GetMenuItemCount(HMENU::FromValue(0x80010001u)), -1) << "a foreign handle never given";
  PostMessage(peer_window, peer::kQuit, 0, 0);
  EXPECT_TRUE(child->Wait(10000));
}

TEST_F(ForeignWindows, RegisteredMessagesHaveOneNumberPerNameInTheRoot) {
  UINT paste = RegisterWindowMessage("QXLDoPasteMsg");
  EXPECT_GE(paste, 0xC000u);
  lumaro::test::ChildProcess child(USER_TEST_PEER, {"register", "qxldopastemsg", "QXLEscMsg"});
  auto result = child.Wait(20000);
  ASSERT_TRUE(result);
  std::istringstream numbers(result->out);
  UINT peer_paste = 0, peer_esc = 0;
  numbers >> peer_paste >> peer_esc;
  EXPECT_EQ(peer_paste, paste) << "the same name, regardless of case";
  EXPECT_GE(peer_esc, 0xC000u);
  EXPECT_NE(peer_esc, paste);
  EXPECT_EQ(RegisterWindowMessage("QXLEscMsg"), peer_esc) << "a name the other process registered first";
}

TEST_F(ForeignWindows, MsgWaitEndsOnAnEventAnotherProcessSets) {
  HANDLE event = CreateEvent(nullptr, FALSE, FALSE, "QXLPasteEvent");
  ASSERT_TRUE(event);
  auto child = StartPeer({"signal", "QXLPasteEvent"});
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 60000, QS_ALLINPUT), WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(event, 0), static_cast<DWORD>(WAIT_TIMEOUT)) << "the wait took the auto-reset signal";
  auto result = child->Wait(10000);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->exit_code, 0);
  CloseHandle(event);
}

TEST_F(ForeignWindows, MsgWaitEndsOnAMessageAnotherProcessPosts) {
  HWND home = Home("waiting");
  HANDLE event = CreateEvent(nullptr, FALSE, FALSE, nullptr);
  auto child = StartPeer({"greet", "waiting", root_.path() + "/greeted"});
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 60000, QS_ALLINPUT), WAIT_OBJECT_0 + 1);
  MSG msg{};
  EXPECT_TRUE(PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, home);
  // The peer then waits for its send to be answered: serve it.
  lumaro::user::PumpMessagesUntil([&] { return child->Wait(0).has_value(); }, 20000);
  auto result = child->Wait(0);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->exit_code, 0);
  CloseHandle(event);
}

TEST_F(ForeignWindows, MsgWaitTimesOutOnTheRootClock) {
  ASSERT_TRUE(lumaro::SetRootClockScale(1000.0));
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  DWORD start = GetTickCount();
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 30000, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
  EXPECT_GE(GetTickCount() - start, 30000u);
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 0, QS_ALLINPUT), static_cast<DWORD>(WAIT_TIMEOUT));
  SetEvent(event);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 0, QS_ALLINPUT), WAIT_OBJECT_0);
  CloseHandle(event);
}

TEST_F(ForeignWindows, MsgWaitAnswersTheKindsOfInputAskedFor) {
  ASSERT_TRUE(lumaro::SetRootClockScale(1000.0));
  HWND home = Home("kinds");
  HANDLE event = CreateEvent(nullptr, TRUE, FALSE, nullptr);
  PostMessage(home, WM_USER, 0, 0);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 1000, QS_KEY), static_cast<DWORD>(WAIT_TIMEOUT))
      << "a posted message is no key";
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 1000, QS_POSTMESSAGE), WAIT_OBJECT_0 + 1);
  SetEvent(event);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 1000, QS_ALLINPUT), WAIT_OBJECT_0) << "objects first";
  ResetEvent(event);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  SetTimer(home, 1, 5000, nullptr);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, FALSE, 60000, QS_ALLINPUT), WAIT_OBJECT_0 + 1) << "a due timer";

  HANDLE bad = HANDLE::FromValue(0x00F00001u);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &bad, FALSE, 0, QS_ALLINPUT), WAIT_FAILED);
  EXPECT_EQ(MsgWaitForMultipleObjects(1, &event, TRUE, 0, QS_ALLINPUT), WAIT_FAILED) << "wait_all is not offered";
  CloseHandle(event);
}

}  // namespace
