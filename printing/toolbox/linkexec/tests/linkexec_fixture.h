// linkexec as its callers run it: the real program, linked into the printer
// driver directory as a driver installation puts it there, started with a
// command line; what it did is read from the launch log, the message-box
// record, the debug log and "linkexec.INI", which Python's configparser reads.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel/debug_output.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/message_box.h"
#include "platform/testing/ini_values.h"
#include "platform/testing/recorder.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace linkexec_test {

inline constexpr const char* kLinkexec = "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\W32X86\\linkexec.EXE";
inline constexpr const char* kIni = "C:\\WINDOWS\\SYSTEM\\linkexec.INI";

class LinkexecTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { ASSERT_TRUE(StageLinkexec(root_)); }

  // Links the built program into the printer driver directory.
  static bool StageLinkexec(const lumaro::test::TestRoot& root) {
    std::error_code ec;
    const std::filesystem::path host = root.HostPath(kLinkexec);
    std::filesystem::create_directories(host.parent_path(), ec);
    std::filesystem::create_symlink(root.ProgramDirectory() + "/linkexec.exe", host, ec);
    return !ec;
  }

  void WriteIni(const std::string& text) {
    std::ofstream(root_.HostPath(kIni), std::ios::binary) << text;
  }
  std::string IniBytes() {
    std::ifstream in(root_.HostPath(kIni), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // "section.key" -> value, as configparser reads the file (keys in their case).
  std::map<std::string, std::string> ReadIni() { return lumaro::test::IniValues(root_.HostPath(kIni)); }

  // Runs linkexec with `arguments` after its quoted path, as the service page
  // and the status monitor start it, and waits until it has ended.
  void Run(const std::string& arguments) {
    std::string line = std::string("\"") + kLinkexec + "\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFO si{};
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi)) << line;
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 60000), WAIT_OBJECT_0) << line;
    CloseHandle(pi.hProcess);
  }

  // The records linkexec left (not the test's own start of it).
  static std::vector<lumaro::LaunchRecord> Launched() {
    std::vector<lumaro::LaunchRecord> out;
    for (auto& r : lumaro::LaunchLog())
      if (r.program != kLinkexec) out.push_back(r);
    return out;
  }
  static std::string DebugLog() {
    std::ifstream in(lumaro::DebugLogPath());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    for (auto& [caption, text] : lumaro::MessageBoxRecord()) texts.push_back(caption + "|" + text);
    return texts;
  }
};

inline constexpr const char* kFailureBox = "|The program for this link could not be started. Install the printer software again.";

}  // namespace linkexec_test
