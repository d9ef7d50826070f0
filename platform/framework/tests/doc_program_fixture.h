// Starts the document program of the tests in this process, under the
// test's own root, and closes it at the end; over any rooted fixture (the
// printer tests' too).
#pragma once

#include <memory>
#include <string>

#include "platform/dialog/scripted_input.h"
#include "platform/framework/docprog/doc_program.h"
#include "platform/kernel/message_box.h"
#include "platform/testing/test_root.h"

namespace docprog {

// Writes a text file below the root; `windows_path` as "C:\\DOCS\\a.txt".
void WriteRootFile(const lumaro::test::TestRoot& root, const std::string& windows_path, const std::string& text);

template <class Base>
class DocProgramTestOn : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    Handled().clear();
    CChildFrame::maximized = true;
  }
  void TearDown() override {
    Stop();
    lumaro::SetMessageBoxResponder(nullptr);
    Base::TearDown();
  }

  // InitInstance's result.
  BOOL Start(const std::string& command_line = "") {
    command_line_ = command_line;
    app_ = std::make_unique<CDocApp>();
    app_->m_lpCmdLine = command_line_.data();
    app_->InitApplication();
    BOOL ok = app_->InitInstance();
    lumaro::dialog::PumpInput();
    return ok;
  }

  // Ends the program: its main window goes, then the loop's last messages.
  void Stop() {
    if (!app_) return;
    if (app_->m_pMainWnd && IsWindow(app_->m_pMainWnd->m_hWnd)) app_->m_pMainWnd->DestroyWindow();
    MSG msg;
    while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    }
    app_.reset();
  }

  CMainFrame* Frame() const { return static_cast<CMainFrame*>(app_->m_pMainWnd); }
  HWND Main() const { return app_->m_pMainWnd ? app_->m_pMainWnd->m_hWnd : HWND(); }
  static std::string Title(HWND hwnd) {
    char text[256] = {};
    GetWindowText(hwnd, text, sizeof text);
    return text;
  }
  void WriteFile(const std::string& windows_path, const std::string& text) {
    WriteRootFile(this->root_, windows_path, text);
  }

  std::unique_ptr<CDocApp> app_;
  std::string command_line_;
};

using DocProgramTest = DocProgramTestOn<lumaro::test::RootedTest>;

}  // namespace docprog
