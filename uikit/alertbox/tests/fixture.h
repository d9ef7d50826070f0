// What the alertbox tests share: a root with the stand-in link service
// ("abnebro.dll") named in the product INI, boxes answered by a scripted
// responder that sees the dialog's object, and reading what a dialog shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/testing/root_files.h"
#include "uikit/alertbox/alertbox.h"
#include "uikit/alertbox/vorne_msg_dialog.h"

namespace alertbox::test {

inline constexpr const char* kProdInfo = "C:\\Program Files\\Lumaro\\prodinfo.ini";
// The product's full name in alertbox's macro table.
inline constexpr const char* kFullName = "QX Lumaro Series 5300";

class AlertboxTest : public lumaro::test::RootedTest {
 protected:
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    lumaro::SetMessageBoxResponder(nullptr);
  }
  void WriteRootFile(const std::string& windows_path, const std::string& text) {
    lumaro::test::WriteRootFile(root_, windows_path, text);
  }
  std::string ReadRootFile(const std::string& windows_path) { return lumaro::test::ReadRootFile(root_, windows_path); }
  void RegisterLinkService(int pretest_answer, int help_type) {
    WriteRootFile(kProdInfo, "[Module File Names]\nNebro=abnebro.dll,,C:\\Program Files\\Lumaro\n");
    WriteRootFile("C:\\nebro_pretest.txt", std::to_string(pretest_answer));
    WriteRootFile("C:\\nebro_helptype.txt", std::to_string(help_type));
  }
  std::string NebroLog() { return ReadRootFile("C:\\nebro.log"); }

  // Runs `show` (a call that opens a modal box) with `act` answering the
  // box as a person would; the box's result.
  static int Answer(const std::function<int()>& show, const std::function<void(CVorneMsgDialog&)>& act) {
    lumaro::dialog::SetModalResponder([act](HWND dialog) {
      auto* box = DYNAMIC_DOWNCAST(CVorneMsgDialog, CWnd::FromHandlePermanent(dialog));
      ASSERT_TRUE(box);
      act(*box);
    });
    int result = show();
    lumaro::dialog::ClearModalResponder();
    return result;
  }

  static std::string TextOf(HWND hwnd) {
    char buffer[1024] = "";
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
  }
  static std::string ItemText(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }
  static bool Shown(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)); }
  static int DefaultID(HWND dialog) { return LOWORD(SendMessage(dialog, DM_GETDEFID, 0, 0)); }
  // A control's rectangle in its dialog's client coordinates.
  static RECT ItemRect(HWND dialog, HWND item) {
    RECT r{};
    GetWindowRect(item, &r);
    POINT a{r.left, r.top}, b{r.right, r.bottom};
    ScreenToClient(dialog, &a);
    ScreenToClient(dialog, &b);
    return RECT{a.x, a.y, b.x, b.y};
  }
  static void Picture(HWND hwnd, const std::string& name) {
    lumaro::dialog::WriteWindowImage(hwnd, std::string(::testing::TempDir()) + "/" + name + ".png");
  }
};

}  // namespace alertbox::test
