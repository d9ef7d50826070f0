// What the OCR hand-off tests share: a two- or three-page OCR scan from the
// feeder, the stand-in engines installed in the root, a manager window that
// keeps each command request and answers the launch as scripted, and the
// stand-ins' logs.
#pragma once

#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/kernel/launch_log.h"
#include "platform/ocr/ocr_files.h"
#include "scan/scanport/tests/scanport_fixture.h"

namespace scanport::test {

inline constexpr const char* kDocumentDir = "C:\\scan\\docs";
inline constexpr const char* kOcrProgram = "C:\\Program Files\\Lumaro\\ocrdde.exe";
inline constexpr const char* kProgramKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Readiris.exe";
inline constexpr const char* kEnvKey = "SOFTWARE\\Corvatek\\Lumaro Series C\\Env";
inline constexpr const char* kFormatWordText = "Word for Windows 6.0,7.0";

// Stands for the device manager program's window, subclassing the fake
// manager's: keeps the copied bytes of each command request and, like the
// manager once it has opened the file, posts the reply message with
// `launch_result` to the reply window.
class LaunchManager {
 public:
  void Attach(HWND manager) {
    current = this;
    manager_ = manager;
    previous_ = reinterpret_cast<WNDPROC>(SetWindowLongPtr(manager, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(Proc)));
  }
  void Detach() {
    if (manager_) SetWindowLongPtr(manager_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous_));
    current = nullptr;
  }
  std::vector<std::vector<std::uint8_t>> requests;
  LRESULT accept = 1;       // the request's answer
  LPARAM launch_result = 42;
  bool reply = true;

 private:
  static inline LaunchManager* current = nullptr;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    LaunchManager* self = current;
    if (!self || msg != WM_COPYDATA) return CallWindowProc(self->previous_, hwnd, msg, wparam, lparam);
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
    const auto* bytes = static_cast<const std::uint8_t*>(data->lpData);
    std::vector<std::uint8_t> packet(bytes, bytes + data->cbData);
    self->requests.push_back(packet);
    if (self->accept > 0 && self->reply && packet.size() == 8 + 904) {
      auto window = HWND::FromValue(lumaro::LoadLE32(packet.data() + 8 + 896));
      PostMessage(window, lumaro::LoadLE32(packet.data() + 8 + 900), 0, self->launch_result);
    }
    return self->accept;
  }
  HWND manager_;
  WNDPROC previous_ = nullptr;
};

class OcrTest : public ScanPortTest {
 protected:
  void SetUp() override {
    ScanPortTest::SetUp();
    launch_.Attach(manager_->hwnd());
    SetRegString(kRegModelEnv, 0, "DocumentDir", kDocumentDir);
    std::filesystem::create_directories(Host(kDocumentDir));
    SetHklmText(kProgramKey, nullptr, kOcrProgram);
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "ocr test parent";
    RegisterClass(&wc);
    parent_ = CreateWindow("ocr test parent", "Viewer", WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(parent_);
    launch_.Detach();
    ScanPortTest::TearDown();
  }
  static void SetHklmText(const char* key_name, const char* name, const std::string& text) {
    HKEY key{};
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key_name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                  static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
  }
  void SetLanguage(const char* code) { SetHklmText(kEnvKey, "Language", code); }
  // An OCR scan of `pages` text pages from the feeder; the client.
  ScanClientHandle ScanForOcr(int pages) {
    Script("scan feeder on");
    for (int n = 1; n <= pages; ++n) Script("scan page " + MakeTextPage("p" + std::to_string(n)));
    FollowFeeder();
    ScanClientHandle client = Register();
    EXPECT_NE(client, 0u);
    Parameters(client, {300, 300, 1, 5, 0, 50, 100, 1, 2, 1});
    EXPECT_EQ(ScnStartImageAcquire(client, sink_.hwnd(), kAllNotices, kClientMessage, 0, nullptr, 0), kScnOk);
    // The root clock runs fast: a bound that a loaded machine still meets.
    EXPECT_TRUE(RunUntilEnd(6000000));
    Pump(200);
    for (int n = 1; n <= pages; ++n) EXPECT_TRUE(std::filesystem::exists(Image(n, "tif"))) << n;
    boxes_.clear();
    return client;
  }
  // Scans one more page for the client, with the OCR text format `format`
  // (read at the acquisition's start) when one is given.
  void ScanAgain(ScanClientHandle client, const char* format = nullptr) {
    if (format) WritePrivateProfileString("OCR", "Text Format", format, devgate::test::kProdInfo);
    Script("scan page " + MakeTextPage("again"));
    SetObject("ADFState", 2);
    sink_.heard.clear();
    ASSERT_EQ(ScnStartImageAcquire(client, sink_.hwnd(), kAllNotices, kClientMessage, 0, nullptr, 0), kScnOk);
    ASSERT_TRUE(RunUntilEnd(6000000));
    boxes_.clear();
  }
  // Starts the stand-in OCR program and waits until it serves.
  void StartOcrProgram(const std::string& script = "") {
    std::ofstream(lumaro::ocr::OcrFilePath("ocrdde.ini")) << script;
    ASSERT_GT(WinExec(kOcrProgram, SW_SHOWNORMAL), 31u);
    auto serving = [this] { return std::filesystem::exists(root_.path() + "/dde/services/IRIS"); };
    ASSERT_TRUE(lumaro::user::PumpMessagesUntil(serving, 60000));
  }
  std::string OcrLog(const std::string& name) {
    std::ifstream in(lumaro::ocr::OcrFilePath(name));
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  std::vector<lumaro::LaunchRecord> Launches(const std::string& call) {
    std::vector<lumaro::LaunchRecord> found;
    for (const auto& r : lumaro::LaunchLog())
      if (r.call == call) found.push_back(r);
    return found;
  }

  LaunchManager launch_;
  HWND parent_;
};

}  // namespace scanport::test
