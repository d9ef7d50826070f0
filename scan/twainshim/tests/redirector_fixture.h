// What the redirector's tests share: a root with the redirector where the
// source manager looks (C:\WINDOWS\TWAIN_32\Lumaro\twainshim.ds, a link to
// the staged module, with its indirection file naming the program
// directory), the product INI's "TWAIN Identity" written by the test, the
// redirector loaded by its Windows path and its DS_Entry called as the
// manager calls it, and the recording source's notes.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"
#include "platform/twain/twain.h"
#include "platform/windows.h"

namespace twainshim::test {

inline constexpr const char* kShimFolder = "C:\\WINDOWS\\TWAIN_32\\Lumaro";
inline constexpr const char* kShimPath = "C:\\WINDOWS\\TWAIN_32\\Lumaro\\twainshim.ds";
inline constexpr const char* kProdInfo = "C:\\Program Files\\Lumaro\\prodinfo.ini";
inline constexpr const char* kSection = "TWAIN Identity";

using Keys = std::map<std::string, std::string>;

// A complete identity naming the recording source by its bare name.
inline Keys CompleteIdentity() {
  return {{"DataSource", "shimsrc.dll"},   {"DSEntryPoint", "DS_Entry"},  {"VersionMajorNum", "3"},
          {"VersionMinorNum", "1"},        {"VersionLanguage", "13"},     {"VersionCountry", "1"},
          {"VersionInfo", "3.1 shim"},     {"ProtocolMajor", "1"},        {"ProtocolMinor", "7"},
          {"Manufacturer", "Lumaro"},      {"ProductFamily", "Scanners"}, {"ProductName", "Lumaro Shim Source"},
          {"SupportedGroups", "3"}};
}

class RedirectorTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    std::filesystem::path folder = root_.HostPath(kShimFolder);
    std::filesystem::create_directories(folder);
    std::filesystem::create_symlink(root_.ProgramDirectory() + "/twainshim.ds", folder / "twainshim.ds");
    std::ofstream(folder / "twa000.ind") << "[Indirection]\r\nDirectory=C:\\Program Files\\Lumaro\r\n";
    // A dialog a case does not answer itself is counted and cancelled.
    lumaro::dialog::SetModalResponder([this](HWND dialog) {
      ++dialogs_shown_;
      lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
    });
  }
  void TearDown() override {
    Unload();
    lumaro::dialog::ClearModalResponder();
  }

  void WriteIdentity(const Keys& keys, const char* ini = kProdInfo) {
    for (const auto& [key, value] : keys) WritePrivateProfileString(kSection, key.c_str(), value.c_str(), ini);
  }
  // Loads the redirector (its attach reads the INI) from `path`.
  void Load(const char* path = kShimPath) {
    shim_ = LoadLibrary(path);
    ASSERT_TRUE(shim_) << path;
    entry_ = reinterpret_cast<DSENTRYPROC>(GetProcAddress(shim_, "DS_Entry"));
    ASSERT_TRUE(entry_);
  }
  void Unload() {
    if (shim_) FreeLibrary(shim_);
    shim_ = HMODULE();
    entry_ = nullptr;
  }
  TW_UINT16 Call(TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message, TW_MEMREF data) {
    return entry_(&application_, group, argument, message, data);
  }
  TW_UINT16 Get(TW_IDENTITY& identity) { return Call(DG_CONTROL, DAT_IDENTITY, MSG_GET, &identity); }
  TW_UINT16 Open() { return Call(DG_CONTROL, DAT_IDENTITY, MSG_OPENDS, &source_); }
  TW_UINT16 Close() { return Call(DG_CONTROL, DAT_IDENTITY, MSG_CLOSEDS, &source_); }

  // The recording source's notes, one a line.
  std::vector<std::string> SourceNotes() {
    std::vector<std::string> lines;
    std::ifstream in(root_.HostPath("C:\\SHIMSRC.LOG"));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  int CountNotes(const std::string& note) {
    int n = 0;
    for (const std::string& line : SourceNotes()) n += line == note;
    return n;
  }
  std::string ReadFile(const std::string& windows_path) {
    std::ifstream in(root_.HostPath(windows_path), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // A value of the product INI as crudini reads it; "<missing>" when it has none.
  std::string ProductIni(const std::string& key) {
    std::string out = lumaro::test::ShellOutput("crudini --get '" + root_.HostPath(kProdInfo) + "' '" + kSection +
                                                "' '" + key + "' 2>/dev/null || echo '<missing>'");
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
  }

  int dialogs_shown_ = 0;
  // A value as the INI's line holds it, after "key=".
  std::string RawIniValue(const std::string& key) {
    std::istringstream in(ReadFile(kProdInfo));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
    }
    return "<missing>";
  }

  HMODULE shim_;
  DSENTRYPROC entry_ = nullptr;
  TW_IDENTITY application_{0, {1, 0, TWLG_USA, TWCY_USA, "1.0"}, 1, 7, DG_CONTROL | DG_IMAGE, "Test Works", "Tests",
                           "Redirector Test"};
  TW_IDENTITY source_{};
};

}  // namespace twainshim::test
