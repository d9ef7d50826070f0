// The Copy To tests' root: the target program installed under the names a
// test describes, started as a person would start it, its log read back,
// and a colour page made by ImageMagick as the picture to hand over.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/kernel/clock.h"
#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"
#include "platform/user/modal_loop.h"
#include "platform/windows.h"
#include "viewer/docscope/tests/copyto_targets/copyto_target.h"

namespace copyto_test {

inline constexpr const char* kIni = "C:\\WINDOWS\\COPYTO.INI";
inline constexpr const char* kPicture = "C:\\Program Files\\Lumaro\\Images\\copyto.bmp";

class CopyToFixture : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_.HostPath("C:\\COPYTO"));
    std::filesystem::create_directories(root_.HostPath("C:\\APPS"));
    std::filesystem::create_directories(root_.HostPath("C:\\Program Files\\Lumaro\\Images"));
  }
  void TearDown() override {
    lumaro::SetRootClockScale(1);
    root_.KillProcesses();
  }

  // The target program as "C:\APPS\<name>.EXE", behaving as `settings`
  // ("Key=Value" lines of its section) say.
  std::string Install(const std::string& name, const std::vector<std::string>& settings) {
    const std::string program = "C:\\APPS\\" + name + ".EXE";
    // A file of its own (a link where the file system allows one): the
    // system names a process's program by the file it runs.
    std::error_code linked;
    std::filesystem::create_hard_link(COPYTO_TARGET, root_.HostPath(program), linked);
    if (linked) std::filesystem::copy_file(COPYTO_TARGET, root_.HostPath(program));
    for (const std::string& line : settings) {
      const std::size_t eq = line.find('=');
      WritePrivateProfileString(name.c_str(), line.substr(0, eq).c_str(), line.substr(eq + 1).c_str(),
                                copyto_target::kSettings);
    }
    return program;
  }

  // Starts the program and answers its main window once it is idle.
  HWND Run(const std::string& program, const std::string& title) {
    std::vector<char> line(program.begin(), program.end());
    line.push_back('\0');
    STARTUPINFO startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
      return nullptr;
    WaitForInputIdle(started.hProcess, 20000);
    CloseHandle(started.hProcess);
    if (started.hThread) CloseHandle(started.hThread);
    HWND found = nullptr;
    lumaro::user::PumpMessagesUntil([&] { return (found = FindWindow("CopyToTarget", title.c_str())) != nullptr; },
                                    20000);
    return found;
  }

  static void Setting(const char* section, const std::string& key, const std::string& value) {
    WritePrivateProfileString(section, key.c_str(), value.c_str(), kIni);
  }

  // The targets' log lines.
  std::vector<std::string> Log() const {
    std::vector<std::string> lines;
    std::ifstream in(root_.HostPath(copyto_target::kLog));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Waits (serving this thread's messages) until a line starting with
  // `prefix` is logged; the line, or "" after `ms` milliseconds.
  std::string WaitForLine(const std::string& prefix, DWORD ms = 20000) const {
    std::string found;
    lumaro::user::PumpMessagesUntil([&] {
      for (const std::string& line : Log()) {
        if (line.rfind(prefix, 0) == 0) {
          found = line;
          return true;
        }
      }
      return false;
    }, ms);
    return found;
  }
  bool Logged(const std::string& prefix) const {
    for (const std::string& line : Log()) {
      if (line.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }

  // A 24-bit colour page written by ImageMagick as the picture.
  void MakePicture(const std::string& windows_path = kPicture) {
    const std::string out = root_.HostPath(windows_path);
    lumaro::test::ShellOutput("convert -size 64x48 gradient:red-blue -fill green -draw 'rectangle 8,8 30,20' "
                              "-type TrueColor BMP3:'" + out + "' 2>&1");
    ASSERT_TRUE(std::filesystem::exists(out));
  }
  // ImageMagick's count of pixels that differ between two bitmap files.
  std::string DifferentPixels(const std::string& a, const std::string& b) const {
    return lumaro::test::ShellOutput("compare -metric AE '" + root_.HostPath(a) + "' '" + root_.HostPath(b) +
                                     "' null: 2>&1");
  }
};

}  // namespace copyto_test
