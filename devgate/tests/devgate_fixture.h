// What the device interface library's tests share: a root of the test's own
// with the product INI that the registry names, the library's shared
// sections read as another process sees them, and a window that stands for
// the device manager program and keeps what the library posts to it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "devgate/devgate.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace devgate::test {

inline constexpr const char* kProdInfo = "C:\\Program Files\\Lumaro\\prodinfo.ini";
// The product's full name of the macro tables.
inline constexpr const char* kFullName = "QX Lumaro Series 5300";
inline constexpr const char* kShortName = "QX Lumaro";

// A view of one of the library's named sections, mapped as a second process
// maps it.
class SectionView {
 public:
  SectionView(const char* name, std::size_t size) {
    handle_ = OpenFileMapping(FILE_MAP_ALL_ACCESS, FALSE, name);
    if (handle_) bytes_ = static_cast<std::uint8_t*>(MapViewOfFile(handle_, FILE_MAP_ALL_ACCESS, 0, 0, size));
  }
  ~SectionView() {
    if (bytes_) UnmapViewOfFile(bytes_);
    if (handle_) CloseHandle(handle_);
  }
  SectionView(const SectionView&) = delete;
  SectionView& operator=(const SectionView&) = delete;
  std::uint8_t* bytes() const { return bytes_; }
  // 0 while the section is not there (the library has not attached to the root yet).
  DWORD Word(std::size_t offset) const { return bytes_ ? lumaro::LoadLE32(bytes_ + offset) : 0; }
  WORD Half(std::size_t offset) const { return bytes_ ? lumaro::LoadLE16(bytes_ + offset) : 0; }

 private:
  HANDLE handle_;
  std::uint8_t* bytes_ = nullptr;
};

inline std::unique_ptr<SectionView> GlobalBlockView() {
  return std::make_unique<SectionView>("devgate.VGBL05", 156);
}
inline std::unique_ptr<SectionView> DeviceTableView() {
  return std::make_unique<SectionView>("devgate.VDEV05", 4096);
}
// Offsets in the global block.
inline constexpr std::size_t kManagerWindowAt = 0;
inline constexpr std::size_t kCallerIdAt = 4;
inline constexpr std::size_t kStartFlagAt = 12;
inline constexpr std::size_t kClientListAt = 16;
inline constexpr std::size_t kDebugAt = 24;
inline constexpr std::size_t kClientCountAt = 100;
inline constexpr std::size_t kVersionAt = 104;
inline constexpr std::size_t kPendingWorkAt = 3280;

// The dotted identifier of a table index, as the device's scripts name it.
inline std::string Oid(DWORD index) {
  PmlObjectEntry entry{};
  EXPECT_EQ(vdiPMLGetOIInfo(index, &entry), 0);
  std::string oid;
  for (BYTE b : entry.identifier) {
    if (!b) break;
    oid += (oid.empty() ? "" : ".") + std::to_string(b);
  }
  return oid;
}

struct Posted {
  UINT msg;
  WPARAM wparam;
  LPARAM lparam;
};

// A window of class "devwatch" in this process: the library takes it for
// the manager program's once vdiInitialize names it.
class FakeManager {
 public:
  FakeManager() {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "devwatch";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("devwatch", "fake", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~FakeManager() { DestroyWindow(hwnd_); }
  HWND hwnd() const { return hwnd_; }
  // Dispatches what is queued for the window and answers what arrived so far.
  const std::vector<Posted>& Received() {
    MSG m;
    while (PeekMessage(&m, hwnd_, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    return received_;
  }

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<FakeManager*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self && msg >= WM_USER) self->received_.push_back({msg, wparam, lparam});
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  HWND hwnd_;
  std::vector<Posted> received_;
};

class DevgateTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    WriteProductIni("");
    SetRegString(kRegModelEnv, 0, "ProdIniFile", kProdInfo);
  }
  void WriteRootFile(const std::string& windows_path, const std::string& text) {
    std::filesystem::path host = root_.HostPath(windows_path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary) << text;
  }
  // The product INI beside the library, with `sections` after its own.
  void WriteProductIni(const std::string& sections) {
    WriteRootFile(kProdInfo, "[Global Strings]\nProdFullName=QX Lumaro Series 5300\n" + sections);
  }
  // A scripting command of the simulated device, through its program's
  // command line, as a person scripts it; its output.
  std::string DeviceScript(const std::string& command) {
    return lumaro::test::ShellOutput("'" + root_.ProgramDirectory() + "/lumdev.exe' control " + command + " 2>&1");
  }
  // The same for a command that must succeed; its output without the
  // trailing line ends and blanks.
  std::string CheckedDeviceScript(const std::string& command) {
    std::string program = root_.ProgramDirectory() + "/lumdev.exe";
    std::string out = lumaro::test::ShellOutput("'" + program + "' control " + command + "; echo \"status=$?\"");
    std::size_t at = out.rfind("status=");
    EXPECT_TRUE(at != std::string::npos && out.compare(at, 8, "status=0") == 0) << command << ": " << out;
    std::string text = at == std::string::npos ? out : out.substr(0, at);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
  }
  // The lines of the device's transcript that hold `part`.
  std::vector<std::string> DeviceTranscript(const std::string& part) {
    std::vector<std::string> found;
    std::ifstream in(root_.path() + "/device/transcript.log");
    for (std::string line; std::getline(in, line);)
      if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
  }
  bool RootFileExists(const std::string& windows_path) {
    return std::filesystem::exists(root_.HostPath(windows_path));
  }
  std::string ReadRootFile(const std::string& windows_path) {
    std::ifstream in(root_.HostPath(windows_path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Model 1, "Lumaro 5300", with its data directory and the install value
  // that names its new device (derivative, port name, device number).
  void InstallModel(const std::string& next_new_device = "3,LPT1,12345") {
    SetRegString(kRegModels, 0, "1", kModel);
    SetRegString(kRegModels, 0, "0", kModel);
    std::filesystem::create_directories(root_.HostPath(kDataDir));
    SetRegString(kRegModelEnv, 1, "DataDir", kDataDir);
    SetRegString(kRegModelEnv, 0, "DataDir", kDataDir);
    SetRegString(kRegInstall, 1, "NextNewDevice", next_new_device.c_str());
  }
  // Test helper: marks the device table's record on line, as the device
  // window's connection will once it is built.
  static void PutDeviceOnLineForTest() {
    auto view = DeviceTableView();
    ASSERT_NE(view->bytes(), nullptr);
    lumaro::StoreLE32(view->bytes() + kConnectionStateAt, kOnLine);
  }
  static void TakeDeviceOffLineForTest() {
    auto view = DeviceTableView();
    ASSERT_NE(view->bytes(), nullptr);
    lumaro::StoreLE32(view->bytes() + kConnectionStateAt, 0);
  }

  static constexpr const char* kModel = "Lumaro 5300";
  static constexpr const char* kDataDir = "C:\\Lumaro\\Data";
  static constexpr std::size_t kConnectionStateAt = 80;
  static constexpr DWORD kOnLine = 3;
};

}  // namespace devgate::test
