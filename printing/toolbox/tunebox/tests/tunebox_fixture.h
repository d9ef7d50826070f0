// The configuration tool's dialog run in the test's process, as a person
// uses it: the modal responder answers the start-up warning and the restart
// offer, clicks go to the main window's controls; "inkdrv.INI" is read back
// with Python's configparser, keys in their case.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/message_box.h"
#include "platform/testing/ini_values.h"
#include "platform/testing/test_root.h"
#include "platform/user/exit_windows.h"
#include "platform/windows.h"
#include "printing/common/os_version_hook.h"
#include "printing/toolbox/tunebox/hacker_menu_app.h"

namespace tunebox_test {

inline constexpr const char* kStore = "C:\\WINDOWS\\inkdrv.INI";
inline constexpr const char* kWinIni = "C:\\WINDOWS\\WIN.INI";

// Every key of "Common" with a value other than its default.
inline constexpr const char* kAllOff =
    "[Common]\r\nScaleHatch=0\r\nPrintRegion=1\r\nPenQuery=0\r\nBidi=0\r\nSubSampling=1\r\nDownloadTT=0\r\n"
    "TTGraphics=1\r\nRectangles=1\r\nJumboTechnology=1\r\nTreatBlack=0\r\nImageSharpening=0\r\nUserModeText=0\r\n"
    "DSMEnable=0\r\nThunking=0\r\n";

class TuneboxTest : public lumaro::test::RootedTest {
 protected:
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    basekit_internal::SetOSVersionForTests(0);
  }
  void Write(const char* windows_path, const std::string& text) {
    std::ofstream(root_.HostPath(windows_path), std::ios::binary) << text;
  }
  std::string Bytes(const char* windows_path) {
    std::ifstream in(root_.HostPath(windows_path), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // "section.key" -> value of an INI file as configparser reads it.
  std::map<std::string, std::string> Read(const char* windows_path) {
    return lumaro::test::IniValues(root_.HostPath(windows_path));
  }

  // What the person answers: the warning and the restart offer.
  int warningAnswer_ = IDOK;
  int restartAnswer_ = IDCANCEL;
  std::function<void(HWND)> atWarning_, atRestart_;
  std::vector<std::string> dialogs_;  // "warning", "restart", in order

  static std::string Text(HWND window, int id) {
    char text[256] = {};
    GetDlgItemText(window, id, text, sizeof text);
    return text;
  }
  void AnswerDialogs() {
    lumaro::dialog::SetModalResponder(
        [this](HWND dialog) {
          const bool warning = Text(dialog, 100).rfind("These switches", 0) == 0;
          dialogs_.push_back(warning ? "warning" : "restart");
          if (warning && atWarning_) atWarning_(dialog);
          if (!warning && atRestart_) atRestart_(dialog);
          lumaro::dialog::ClickDlgItem(dialog, warning ? warningAnswer_ : restartAnswer_);
        },
        60000);
  }

  // Opens the tool; `act` works in its main window, if it is shown.
  // Answers what InitInstance answered.
  bool Open(const std::function<void(HWND)>& act) {
    AnswerDialogs();
    CHackerMenuApp app;
    const bool shown = app.InitInstance() != FALSE;
    if (shown && act) act(app.m_pMainWnd->m_hWnd);
    app.ExitInstance();
    // The destroyed window's quit message is the ended loop's.
    MSG msg;
    while (PeekMessage(&msg, HWND{}, 0, 0, PM_REMOVE)) {
    }
    return shown;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const auto& [caption, text] : lumaro::MessageBoxRecord()) out.push_back(caption + "|" + text);
    return out;
  }
  static std::vector<lumaro::LaunchRecord> Calls(const std::string& call) {
    std::vector<lumaro::LaunchRecord> out;
    for (auto& r : lumaro::LaunchLog())
      if (r.call == call) out.push_back(r);
    return out;
  }
};

inline constexpr const char* kErrorBox = "Printer Settings|The printing system's settings could not be read or saved.";

}  // namespace tunebox_test
