// What the dialog-base tests share: the stand-in link service registered in
// the product INI, its call log, and reading window texts.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/testing/test_root.h"
#include "uikit/widgetlib/vorne_dialog.h"

namespace widgetlib::test {

class LinkServiceTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { InitQxlMfcDll(GetModuleHandle(nullptr)); }
  void TearDown() override { lumaro::dialog::ClearModalResponder(); }
  void RegisterLinkService(int pretest_answer) {
    WriteRootFile("C:\\Program Files\\Lumaro\\prodinfo.ini",
                  "[Module File Names]\nNebro=wlnebro.dll,,C:\\Program Files\\Lumaro\n");
    WriteRootFile("C:\\nebro_pretest.txt", std::to_string(pretest_answer));
  }
  void WriteRootFile(const char* windows_path, const std::string& text) {
    std::ofstream(root_.HostPath(windows_path)) << text;
  }
  std::string Log() {
    std::ifstream in(root_.HostPath("C:\\nebro.log"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::string TextOf(HWND hwnd) {
    char buffer[256];
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
  }
  // The child of `parent` with that text.
  static HWND ChildWithText(HWND parent, const char* text) {
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if (TextOf(c) == text) return c;
    }
    return HWND();
  }
};

}  // namespace widgetlib::test
