// The viewer tests' fixture.
#include "viewer/docscope/tests/viewer_fixture.h"

#include <cstdlib>

#include "foundation/modelbase/modelbase.h"
#include "platform/dialog/scripted_input.h"
#include "platform/windows.h"
#include "printing/testsupport/device_install.h"
#include "viewer/docscope/tests/viewer_app_run.h"

namespace docscope_test {

// Runs the viewer's application inside the test process and collects its imaging reports in one
// list. SetUp must come before Start: it sets the module handles, empties the message queue and
// the list, and prepares the device, directories and settings. Start passes RecordBox as the
// message box, which parses each text into a code and location and answers OK. The list is a
// function static shared by the tests of a process, hence the clearing in SetUp.
std::vector<Report>& Reports() {
  static std::vector<Report> reports;
  return reports;
}

namespace {

int RecordBox(HWND, DWORD, DWORD, DWORD, HMODULE, LPCSTR text, LPCSTR, UINT, LPCSTR, LONG) {
  long code = 0, location = 0;
  ReadReference(text, &code, &location);
  Reports().push_back({code, location});
  return IDOK;
}

}  // namespace

void ViewerTest::SetUp() {
  // The program's instance, as docscope.exe's start sets it: its resources are this module's.
  AfxSetInstanceHandle(GetModuleHandle(nullptr));
  AfxSetResourceHandle(GetModuleHandle(nullptr));
  Reports().clear();
  // An earlier test's program may have ended with its quit message still
  // queued on this thread, which the kit's status callback would take as
  // the person's stop.
  MSG left;
  while (PeekMessage(&left, HWND(), 0, 0, PM_REMOVE)) {
  }
  testsupport::InstallSimulatedDevice();
  CreateDirectory("C:\\Lumaro\\Images", nullptr);
  CreateDirectory("C:\\Lumaro\\CoverPgs", nullptr);
  SetRegString(kRegModelEnv, 0, "ImageDir", kImageDir);
  SetRegString(kRegModelEnv, 0, "CoverPgsDir", kCoverDir);
  SetRegString(kRegModelEnv, 0, "RootDir", "C:\\Lumaro");
  SetRegString(kRegModelEnv, 1, "ImageDir", kImageDir);
  SetRegString(kRegModelEnv, 1, "CoverPgsDir", kCoverDir);
}

void ViewerTest::TearDown() { Stop(); }

BOOL ViewerTest::Start(const std::string& arguments) {
  // The application keeps the address of this member's text, so the argument itself may be a
  // temporary.
  arguments_ = arguments;
  const BOOL ok = StartViewerApp(app_, arguments_, &RecordBox);
  Settle();
  return ok;
}

void ViewerTest::Stop() {
  StopViewerApp(app_);
}

void ViewerTest::Command(UINT id) {
  // A failed assertion leaves only this function, and the calling test goes on.
  ASSERT_NE(Frame(), nullptr);
  Frame()->SendMessage(WM_COMMAND, id);
  Settle();
}

void ViewerTest::Settle() {
  lumaro::dialog::PumpInput();
  // After Stop there is no application, so only the queue is pumped.
  if (app_) app_->OnIdle(0);
}

bool ViewerTest::Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

void ViewerTest::MakeImage(const std::string& windows_path, int pages, const std::string& options) {
  std::string command = "convert";
  // Page n's bar runs from y = 20n to 20n + 12, so page 3 has it at 60 to 72. On a page 160 high
  // this fits up to page 7.
  for (int page = 1; page <= pages; ++page)
    command += " \\( -size 240x160 xc:white -fill black -draw 'rectangle 20," + std::to_string(20 * page) + " 200," +
               std::to_string(20 * page + 12) + "' \\)";
  command += " " + options + " '" + Host(windows_path) + "'";
  ASSERT_TRUE(Shell(command)) << command;
}

bool ViewerTest::WriteWindowPng(const std::string& windows_path) const {
  CMainFrame* frame = Frame();
  return frame && lumaro::dialog::WriteWindowImage(frame->m_hWnd, Host(windows_path));
}

}  // namespace docscope_test
