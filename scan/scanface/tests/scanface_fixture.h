// What scanface's tests share: a client of the device library bound to the
// simulated device (colour scanning unless a test says otherwise), the
// dialogs' resources in this program, a recording notify window, modal
// dialogs answered by the test, and which pictures a window shows.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "devgate/tests/devgate_fixture.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/paint/paint.h"
#include "platform/testing/shell_output.h"
#include "platform/user/modal_loop.h"
#include "scan/scanface/scanface.h"
#include "scan/scanface/scanface_module.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace scanface::test {

inline constexpr UINT kNotifyMessage = 1035;

// The notify window: keeps every (code, value) of the close message.
class RecordingWindow {
 public:
  RecordingWindow() {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "scanface test caller";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("scanface test caller", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~RecordingWindow() { DestroyWindow(hwnd_); }
  RecordingWindow(const RecordingWindow&) = delete;
  RecordingWindow& operator=(const RecordingWindow&) = delete;
  HWND hwnd() const { return hwnd_; }
  std::vector<std::pair<WPARAM, LPARAM>> heard;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self && msg == kNotifyMessage) self->heard.emplace_back(wparam, lparam);
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  HWND hwnd_;
};

class ScanFaceTest : public devgate::test::DevgateTest {
 protected:
  static constexpr DWORD kCallerId = 0x5150;
  static constexpr DWORD kDevice = 12345;
  void SetUp() override {
    DevgateTest::SetUp();
    WriteProductIni(std::string("[Model 3]\n") + (colour_ ? "ScanBitDepth=1,8,24\n" : "ScanBitDepth=1,8\n") + Capabilities() +
                    "[Module File Names]\nNebro=wlnebro.dll,,C:\\Program Files\\Lumaro\n");
    InstallModel();
    manager_ = std::make_unique<devgate::test::FakeManager>();
    ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
    client_ = vdiRegisterClient("scanface test", 0);
    ASSERT_NE(client_, 0u);
    ASSERT_GE(vdiDevConnectDevID(client_, kDevice), 0);
    PutDeviceOnLineForTest();
    SetResourceModule(GetModuleHandle(nullptr));
    InitQxlMfcDll(GetModuleHandle(nullptr));
    char ini[MAX_PATH] = "";
    ASSERT_TRUE(vdiGetDevIniFileName(client_, ini, sizeof ini));
    device_ini_ = ini;
  }
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    vdiUnregisterClient(client_);
    vdiTerminate(kCallerId);
    manager_.reset();
  }

  // Answers each modal dialog as it opens: `act` gets its window and caption.
  void Answer(std::function<void(HWND, const std::string&)> act) {
    lumaro::dialog::SetModalResponder([act](HWND hwnd) { act(hwnd, Text(hwnd)); });
  }
  static std::string Text(HWND hwnd) {
    char text[1024] = "";
    GetWindowText(hwnd, text, sizeof text);
    return text;
  }
  static std::string ItemText(HWND dialog, int id) { return Text(GetDlgItem(dialog, id)); }
  static bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
  static bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
  static bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != FALSE; }
  // The texts of a combo box's entries and the selected one.
  static std::vector<std::string> Entries(HWND dialog, int id) {
    std::vector<std::string> out;
    int n = static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[128] = "";
      SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      out.push_back(text);
    }
    return out;
  }
  static std::string Selected(HWND dialog, int id) {
    auto at = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0);
    if (at < 0) return "<none>";
    char text[128] = "";
    SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // Chooses an entry of a drop-down list as a person does with the keys:
  // the list takes the focus, Home, then Down until the entry.
  static void Choose(HWND dialog, int id, const std::string& entry) {
    std::vector<std::string> entries = Entries(dialog, id);
    SetFocus(GetDlgItem(dialog, id));
    lumaro::dialog::PressKey(VK_HOME);
    for (std::size_t i = 0; i < entries.size() && entries[i] != entry; ++i) lumaro::dialog::PressKey(VK_DOWN);
    ASSERT_EQ(Selected(dialog, id), entry);
  }
  // The pictures the window shows, by the marker in their corner.
  // `render`: paints the whole window first (an information dialog draws
  // its picture in its own painting, so it is painted by the caller).
  static std::set<int> Pictures(HWND window, bool render = true) {
    if (render) lumaro::dialog::RenderWindow(window);
    std::set<int> found;
    HDC mem = CreateCompatibleDC(nullptr);
    HBITMAP backing = lumaro::paint::BackingBitmap(window);
    BITMAP bm{};
    GetObject(backing, sizeof bm, &bm);
    HGDIOBJ old = SelectObject(mem, backing);
    for (int y = 0; y < bm.bmHeight; y += 2)
      for (int x = 0; x < bm.bmWidth; x += 2) {
        COLORREF c = GetPixel(mem, x, y);
        if (GetRValue(c) == 251) found.insert(GetGValue(c) * 256 + GetBValue(c));
      }
    SelectObject(mem, old);
    DeleteDC(mem);
    return found;
  }
  // `render` as for Pictures; false repaints the window as it paints itself.
  static void Picture(HWND window, const std::string& name, bool render = true) {
    if (render) {
      lumaro::dialog::RenderWindow(window);
    } else {
      InvalidateRect(window, nullptr, TRUE);
      UpdateWindow(window);
    }
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(window, ::testing::TempDir() + "/" + name));
  }
  // A key of the device INI's [SCAN] as crudini reads it, "<none>" when missing.
  std::string ScanKey(const std::string& key) {
    std::string out = lumaro::test::ShellOutput("crudini --get '" + root_.HostPath(device_ini_) + "' SCAN " + key +
                                                " 2>/dev/null || echo '<none>'");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  void Pump(int ms = 200) { lumaro::user::PumpMessagesUntil([] { return false; }, ms); }
  std::string LinkLog() {
    std::ifstream in(root_.HostPath("C:\\nebro.log"));
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // More capabilities of the model, as product INI lines.
  virtual std::string Capabilities() { return ""; }

  bool colour_ = true;  // set before SetUp by a fixture of a grey device
  std::unique_ptr<devgate::test::FakeManager> manager_;
  VdiClient client_ = 0;
  std::string device_ini_;
  RecordingWindow caller_;
};

// The record of an empty [SCAN] section: photo, colour, 150 dpi, normal, medium, no crop.
inline ScanUIParameters DefaultRecord() { return ScanUIParameters{0, 2, 2, 2, 0, 1, 0, 0, 0, 0, 0, 2}; }

}  // namespace scanface::test
