// Tests' side of the stand-in alertbox (fake_alertbox.cpp): putting it in
// place of "alertbox.dll" in a root's program directory, setting how it
// answers, and reading what it was asked.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/system_root.h"
#include "platform/kernel/launch_log.h"
#include "platform/kernel/profile.h"
#include "platform/testing/test_root.h"

namespace alertmon_test {

struct BoxCall {
  std::string call;  // "VorneMessageBox" or "VorneStatusDialog"
  unsigned owner = 0;
  unsigned long style = 0;
  unsigned long device = 0;
  unsigned long picture = 0;
  unsigned type = 0;
  std::string text;      // the bytes alertbox was handed
  std::string headline;
  std::string waited;    // "ok" or "timeout" for a box that waited
  unsigned dialog = 0;   // the status dialog's window
};

inline std::string FromHex(const std::string& hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return out;
}

inline std::vector<BoxCall> FakeAlertboxCalls() {
  std::vector<BoxCall> calls;
  for (const auto& r : lumaro::ReadLaunchRecords(lumaro::SystemRootDirectory() + "/fakebox-log")) {
    BoxCall c;
    c.call = r.call;
    if (r.arguments.size() == 5) {
      c.owner = static_cast<unsigned>(std::stoul(r.arguments[0]));
      c.style = std::stoul(r.arguments[1]);
      c.device = std::stoul(r.arguments[2]);
      c.picture = std::stoul(r.arguments[3]);
      c.type = static_cast<unsigned>(std::stoul(r.arguments[4]));
    }
    c.text = FromHex(r.Context("text"));
    c.headline = FromHex(r.Context("headline"));
    c.waited = r.Context("waited");
    if (!r.Context("dialog").empty()) c.dialog = static_cast<unsigned>(std::stoul(r.Context("dialog")));
    calls.push_back(c);
  }
  return calls;
}

// How the stand-in answers: Answer, FailDialog, WaitForCalls.
inline void SetFakeAlertbox(const char* key, int value) {
  WritePrivateProfileString("box", key, std::to_string(value).c_str(), "C:\\fakebox.ini");
}

// Puts the stand-in where the root's "alertbox.dll" is (the staged one is a link).
inline bool UseFakeAlertbox(const lumaro::test::TestRoot& root) {
  namespace fs = std::filesystem;
  fs::path dir = root.ProgramDirectory();
  std::error_code ec;
  fs::path fake = fs::read_symlink(dir / "amfakebox.dll", ec);
  if (ec) return false;
  fs::remove(dir / "alertbox.dll", ec);
  fs::remove(dir / "alertbox.dll.res", ec);
  fs::create_symlink(fake, dir / "alertbox.dll", ec);
  return !ec;
}

inline void RemoveAlertbox(const lumaro::test::TestRoot& root) {
  std::error_code ec;
  std::filesystem::remove(std::filesystem::path(root.ProgramDirectory()) / "alertbox.dll", ec);
}

}  // namespace alertmon_test
