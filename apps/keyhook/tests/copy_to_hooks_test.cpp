// The copy-to hooks between real processes of one root: an installer peer
// loads keyhook.dll and copywatch.dll by name and sets their hooks, a target
// peer logs what its windows get, and this process sends and watches.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "apps/keyhook/tests/hook_peer_protocol.h"
#include "platform/base/byte_order.h"
#include "platform/kernel/file_mapping.h"
#include "platform/kernel/handles.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"
#include "platform/user/hooks.h"
#include "platform/user/modal_loop.h"
#include "platform/user/window.h"

namespace {

using lumaro::test::ChildProcess;

constexpr UINT kPaste = WM_USER + 500;
constexpr UINT kEsc = WM_USER + 501;

struct Notice {
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};
std::vector<Notice>* notices = nullptr;

LRESULT CALLBACK NotifyProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if ((msg == 1124 || msg == 1125) && notices) notices->push_back({msg, wparam, lparam});
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

class CopyToHooks : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    notices = &notices_;
    WNDCLASS wc{};
    wc.lpfnWndProc = NotifyProc;
    wc.lpszClassName = "CopyToHooksTest";
    RegisterClass(&wc);
    target_peer_ = Start("target", "T");
    target_ = WaitFor(hookpeer::kTargetClass, "T");
    other_ = WaitFor(hookpeer::kTargetClass, "T-other");
    installer_peer_ = Start("installer", "I");
    installer_ = WaitFor(hookpeer::kInstallerClass, "I");
    ASSERT_TRUE(target_ && other_ && installer_);
  }
  void TearDown() override { notices = nullptr; }

  std::unique_ptr<ChildProcess> Start(const char* mode, const char* title) {
    return std::make_unique<ChildProcess>(HOOK_PEER, std::vector<std::string>{mode, title});
  }
  static HWND WaitFor(const char* cls, const char* title) {
    HWND found = nullptr;
    lumaro::user::PumpMessagesUntil([&] { return (found = FindWindow(cls, title)) != nullptr; }, 20000);
    return found;
  }
  LRESULT Tell(UINT msg, HWND window = nullptr, LPARAM lparam = 0) {
    return SendMessage(installer_, msg, static_cast<WPARAM>(window.Value()), lparam);
  }
  // The target's log since the last call, once it has taken what was posted
  // to it: a post of kSync comes after the keys and ends the log.
  std::string TakeLog() {
    PostMessage(target_, hookpeer::kSync, 0, 0);
    std::string path = root_.path() + "/T.log", text;
    const std::string end = "sync\n";
    lumaro::user::PumpMessagesUntil([&] {
      std::ifstream in(path);
      std::stringstream read;
      read << in.rdbuf();
      text = read.str();
      return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }, 10000);
    std::remove(path.c_str());
    return text.size() >= end.size() ? text.substr(0, text.size() - end.size()) : "no sync: " + text;
  }
  // A section as the process behind `window` maps it.
  std::vector<std::uint8_t> PeerSection(HWND window, const char* title, int which) {
    SendMessage(window, hookpeer::kDumpSection, static_cast<WPARAM>(which), 0);
    std::ifstream in(root_.path() + "/" + title + ".section" + std::to_string(which), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  static std::vector<std::uint8_t> OwnSection(int which) {
    const char* name = which == 0 ? "keyhook.SHDATA" : "copywatch.SHDATA2";
    DWORD size = which == 0 ? 24 : 16;
    HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
    auto* view = static_cast<const std::uint8_t*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, size));
    std::vector<std::uint8_t> bytes;
    if (view) bytes.assign(view, view + size);
    if (view) UnmapViewOfFile(view);
    CloseHandle(mapping);
    return bytes;
  }
  static HHOOK StoredHook(const std::vector<std::uint8_t>& section) {
    return section.size() >= 4 ? HHOOK::FromValue(lumaro::LoadLE32(section.data())) : HHOOK();
  }

  std::vector<Notice> notices_;
  std::unique_ptr<ChildProcess> target_peer_, installer_peer_;
  HWND target_, other_, installer_;
};

constexpr const char* kPasted =
    "T message 1524 restored in front\n"
    "T down 17 ctrl\nT down 86 ctrl\nT up 86 ctrl\nT up 17\n";

TEST_F(CopyToHooks, AChosenMessageToTheChosenWindowPastesOrPressesEscAndNothingElseDoes) {
  struct Case {
    const char* what;
    UINT paste, esc;
    bool to_target;
    UINT sent;
    const char* log;
  };
  const Case cases[] = {
      {"the paste message restores the target, brings it forward and presses Ctrl+V", kPaste, kEsc, true, kPaste,
       kPasted},
      {"a message equal to both numbers pastes only", kPaste, kPaste, true, kPaste,
       "T message 1524 restored in front\nT down 17 ctrl\nT down 86 ctrl\nT up 86 ctrl\nT up 17\n"},
      {"the Esc message presses Esc in the target's thread", kPaste, kEsc, true, kEsc,
       "T message 1525 restored in front\nT down 27\nT up 27\n"},
      {"the paste message to another window passes untouched", kPaste, kEsc, false, kPaste,
       "T-other message 1524 restored behind\n"},
      {"with number 0 stored, message 0 passes untouched", 0, 0, true, WM_NULL, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(Tell(hookpeer::kInstallPaste, target_, c.paste), TRUE);
    ASSERT_EQ(Tell(hookpeer::kInstallEsc, target_, c.esc), TRUE);
    SendMessage(c.to_target ? target_ : other_, c.sent, 0, 0);
    EXPECT_EQ(TakeLog(), c.log);
  }
}

TEST_F(CopyToHooks, TheSectionsReadTheSameInEveryProcessFieldByField) {
  ASSERT_EQ(Tell(hookpeer::kInstallPaste, target_, kPaste), TRUE);
  ASSERT_EQ(Tell(hookpeer::kInstallEsc, target_, kEsc), TRUE);
  ASSERT_EQ(Tell(hookpeer::kInstallSysMon, installer_), TRUE);
  SendMessage(target_, kPaste, 0, 0);  // the target's process loads keyhook.dll for its hook
  TakeLog();

  std::vector<std::uint8_t> keyhook = OwnSection(0), copywatch = OwnSection(1);
  ASSERT_EQ(keyhook.size(), 24u);
  ASSERT_EQ(copywatch.size(), 16u);
  EXPECT_EQ(PeerSection(installer_, "I", 0), keyhook);
  EXPECT_EQ(PeerSection(target_, "T", 0), keyhook);
  EXPECT_EQ(PeerSection(installer_, "I", 1), copywatch);

  std::uint32_t hook = lumaro::LoadLE32(keyhook.data()), module = lumaro::LoadLE32(keyhook.data() + 4);
  EXPECT_NE(hook, 0u);
  EXPECT_NE(module, 0u);
  EXPECT_LT(module, 0x10000u);  // a module id of the library's own, never an address
  std::vector<std::uint8_t> golden(24);
  lumaro::StoreLE32(golden.data() + 0, hook);
  lumaro::StoreLE32(golden.data() + 4, module);
  lumaro::StoreLE32(golden.data() + 8, 1);
  lumaro::StoreLE32(golden.data() + 12, kPaste);
  lumaro::StoreLE32(golden.data() + 16, kEsc);
  lumaro::StoreLE32(golden.data() + 20, target_.Value());
  EXPECT_EQ(keyhook, golden);

  std::vector<std::uint8_t> golden2(16);
  lumaro::StoreLE32(golden2.data() + 0, lumaro::LoadLE32(copywatch.data()));
  lumaro::StoreLE32(golden2.data() + 4, installer_.Value());
  lumaro::StoreLE32(golden2.data() + 8, lumaro::LoadLE32(copywatch.data() + 8));
  lumaro::StoreLE32(golden2.data() + 12, 1);
  EXPECT_EQ(copywatch, golden2);
  EXPECT_NE(lumaro::LoadLE32(copywatch.data()), 0u);
  EXPECT_NE(lumaro::LoadLE32(copywatch.data()), hook);
}

TEST_F(CopyToHooks, ASecondInstallKeepsTheOneHookAndItsRemovalLeavesNone) {
  EXPECT_EQ(Tell(hookpeer::kUninstallPaste), FALSE);  // none stored
  EXPECT_EQ(Tell(hookpeer::kUninstallEsc), FALSE);
  ASSERT_EQ(Tell(hookpeer::kInstallPaste, other_, kEsc), TRUE);
  HHOOK first = StoredHook(OwnSection(0));
  ASSERT_TRUE(lumaro::user::IsHookSet(first));
  ASSERT_EQ(Tell(hookpeer::kInstallPaste, target_, kPaste), TRUE);
  EXPECT_EQ(StoredHook(OwnSection(0)), first);
  SendMessage(target_, kPaste, 0, 0);
  EXPECT_EQ(TakeLog(), kPasted);  // one hook: the keys once, for the new window and message

  EXPECT_EQ(Tell(hookpeer::kUninstallEsc), TRUE);
  EXPECT_FALSE(lumaro::user::IsHookSet(first));
  EXPECT_EQ(StoredHook(OwnSection(0)), HHOOK());
  SendMessage(target_, kPaste, 0, 0);
  EXPECT_EQ(TakeLog(), "T message 1524 restored in front\n");
  EXPECT_EQ(Tell(hookpeer::kUninstallPaste), FALSE);
}

TEST_F(CopyToHooks, AKilledInstallersHooksAreGoneAndANewStartSetsThemAgain) {
  ASSERT_EQ(Tell(hookpeer::kInstallPaste, target_, kPaste), TRUE);
  ASSERT_EQ(Tell(hookpeer::kInstallSysMon, installer_), TRUE);
  SendMessage(target_, kPaste, 0, 0);
  ASSERT_EQ(TakeLog(), kPasted);
  HHOOK paste_hook = StoredHook(OwnSection(0)), monitor = StoredHook(OwnSection(1));

  installer_peer_->Kill();
  installer_peer_->Wait(10000);
  EXPECT_FALSE(lumaro::user::IsHookSet(paste_hook));
  EXPECT_FALSE(lumaro::user::IsHookSet(monitor));
  SendMessage(target_, kPaste, 0, 0);
  EXPECT_EQ(TakeLog(), "T message 1524 restored in front\n");

  // The handles the killed installer stored name no hook: a new one installs.
  installer_peer_ = Start("installer", "I2");
  installer_ = WaitFor(hookpeer::kInstallerClass, "I2");
  ASSERT_TRUE(installer_);
  HWND notify = CreateWindow("CopyToHooksTest", "notify", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Tell(hookpeer::kInstallSysMon, notify), TRUE);
  EXPECT_EQ(Tell(hookpeer::kInstallPaste, target_, kPaste), TRUE);
  EXPECT_NE(StoredHook(OwnSection(0)), paste_hook);
  SendMessage(target_, kPaste, 0, 0);
  EXPECT_EQ(TakeLog(), kPasted);
}

TEST_F(CopyToHooks, TheMonitorTellsOneWindowOfEveryTopLevelWindowMadeOrDestroyed) {
  HWND notify = CreateWindow("CopyToHooksTest", "notify", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND second = CreateWindow("CopyToHooksTest", "second", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(Tell(hookpeer::kUninstallSysMon), FALSE);  // none stored
  ASSERT_EQ(Tell(hookpeer::kInstallSysMon, notify), TRUE);
  EXPECT_EQ(Tell(hookpeer::kInstallSysMon, second), FALSE);
  EXPECT_EQ(lumaro::LoadLE32(OwnSection(1).data() + 4), notify.Value());

  HWND made = HWND::FromValue(static_cast<std::uint32_t>(SendMessage(target_, hookpeer::kMakeWindow, 0, 0)));
  ASSERT_TRUE(made);
  SendMessage(target_, hookpeer::kMakeWindow, 1, 0);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return notices_.size() >= 2; }, 10000));
  // A child window of this process is no top-level window: no notice for it.
  HWND child = CreateWindow("CopyToHooksTest", "", WS_CHILD, 0, 0, 5, 5, notify, nullptr, nullptr, nullptr);
  DestroyWindow(child);
  lumaro::user::PumpMessagesUntil([] { return false; }, 100);
  ASSERT_EQ(notices_.size(), 2u);
  LPARAM target_pid = static_cast<LPARAM>(target_peer_->pid());
  EXPECT_EQ(notices_[0].msg, 1124u);
  EXPECT_EQ(notices_[0].wparam, static_cast<WPARAM>(made.Value()));
  EXPECT_EQ(notices_[0].lparam, target_pid);
  EXPECT_EQ(notices_[1].msg, 1125u);
  EXPECT_EQ(notices_[1].wparam, static_cast<WPARAM>(made.Value()));
  EXPECT_EQ(notices_[1].lparam, target_pid);

  EXPECT_EQ(Tell(hookpeer::kUninstallSysMon), TRUE);
  EXPECT_EQ(lumaro::LoadLE32(OwnSection(1).data() + 4), 0u);
  SendMessage(target_, hookpeer::kMakeWindow, 0, 0);
  lumaro::user::PumpMessagesUntil([] { return false; }, 100);
  EXPECT_EQ(notices_.size(), 2u);
}

}  // namespace
