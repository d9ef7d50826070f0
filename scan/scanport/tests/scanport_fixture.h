// What scanport's tests share: the installed device on line with its clock
// fast and the crop module named, the image and data directories of section
// Env, the shared objects "DeviceConnect" 1 and "ADFState" 2, a recording
// client window, boxes answered and recorded, and pages made by
// ImageMagick. The simulated device is scripted through its program, as a
// person at a shell would.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "devgate/tests/devgate_fixture.h"
#include "foundation/objbus/objbus.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/clock.h"
#include "platform/testing/shell_output.h"
#include "platform/user/modal_loop.h"
#include "scan/scanport/scanport.h"

namespace scanport::test {

inline constexpr UINT kClientMessage = WM_USER + 321;
inline constexpr const char* kImageDir = "C:\\scan\\images";
inline constexpr WORD kAllNotices = kScanNotifyAcquired | kScanNotifyNewPage | kScanNotifyCancelled;
// The message dialog's controls.
inline constexpr int kBoxHeadline = 1501, kBoxText = 1503, kBoxButton1 = 1506, kBoxButton2 = 1507;

// The client's notify window: keeps every (code, value) it hears.
class RecordingClient {
 public:
  explicit RecordingClient(UINT message) : message_(message) {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "scanport test client";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("scanport test client", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongPtr(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~RecordingClient() { DestroyWindow(hwnd_); }
  RecordingClient(const RecordingClient&) = delete;
  RecordingClient& operator=(const RecordingClient&) = delete;
  HWND hwnd() const { return hwnd_; }
  int Count(WPARAM code) const {
    int n = 0;
    for (const auto& [c, v] : heard) n += c == code;
    return n;
  }
  // The last value of `code`, 12345 when none came.
  LPARAM Last(WPARAM code) const {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
      if (it->first == code) return it->second;
    return 12345;
  }
  std::vector<std::pair<WPARAM, LPARAM>> heard;
  std::function<void(WPARAM, LPARAM)> on_notice;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    auto* self = reinterpret_cast<RecordingClient*>(GetWindowLongPtr(hwnd, GWLP_USERDATA));
    if (self && msg == self->message_) {
      self->heard.emplace_back(wparam, lparam);
      if (self->on_notice) self->on_notice(wparam, lparam);
    }
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  UINT message_;
  HWND hwnd_;
};

struct SeenBox {
  std::string caption, text;
  HWND owner;
};

class ScanPortTest : public devgate::test::DevgateTest {
 protected:
  static constexpr DWORD kCallerId = 0x5150;
  void SetUp() override {
    DevgateTest::SetUp();
    // The global strings (the product's name) are read with their language's section.
    WriteProductIni("[Global Strings: ENU]\nLanguageName=English\n[Module File Names]\nAutoCrop=pagetrim.dll,,C:\\Program Files\\Lumaro\n");
    InstallModel();
    manager_ = std::make_unique<devgate::test::FakeManager>();
    ASSERT_EQ(vdiInitialize(kCallerId, manager_->hwnd(), 0), 0);
    device_client_ = vdiRegisterClient("scanport test", 0);
    ASSERT_NE(device_client_, 0u);
    Script("status");  // the device runs
    PutDeviceOnLineForTest();
    ASSERT_TRUE(lumaro::SetRootClockScale(200));
    SetRegString(kRegModelEnv, 0, "ImageDir", kImageDir);
    std::filesystem::create_directories(root_.HostPath(kImageDir));
    for (const char* n : {"ActiveUI", "ActiveTask", "ADFState", "DeviceConnect"}) objects_[n] = ObjRegisterObject(n, 12345);
    HWND device_window = FindWindow("vdiDevWnd05", nullptr);
    SetObject("DeviceConnect", 1, device_window);
    SetObject("ADFState", 2, device_window);
    AnswerBoxes(1);  // a box no case expects must not wait for a person
  }
  void TearDown() override {
    lumaro::dialog::ClearModalResponder();
    for (auto& [n, r] : objects_) ObjUnregisterObject(r);
    vdiPMLUnRegister(device_client_);
    vdiUnregisterClient(device_client_);
    vdiTerminate(kCallerId);
    manager_.reset();
  }
  // Stands in for the watch a real connection sets on object 86: at each
  // new page the device's feeder state reaches "ADFState" (2 paper, 1
  // empty), as devgate's UI manager rules make it.
  void FollowFeeder() {
    ASSERT_NE(vdiPMLRegister(device_client_, HWND(), 0), 0u);
    sink_.on_notice = [this](WPARAM code, LPARAM) {
      if (code != kScanNewPage) return;
      DWORD value = 0;
      BYTE type = 0;
      DWORD length = 0;
      if (vdiPMLGetObjectValue(device_client_, 86, &value, sizeof value, &type, &length) < 0) return;
      SetObject("ADFState", (value & 0x10) ? 1 : 2);
    };
  }
  // Runs a scripting command of the simulated device that must succeed; its answer.
  std::string Script(const std::string& command) {
    std::string out = lumaro::test::ShellOutput("'" + root_.ProgramDirectory() + "/lumdev.exe' control " + command +
                                                "; echo \"rc=$?\"");
    EXPECT_NE(out.find("rc=0"), std::string::npos) << command << ": " << out;
    return out.substr(0, out.rfind("rc="));
  }
  void SetObject(const std::string& name, LONG v, HWND exclude = HWND()) { ObjSetValueInt(objects_.at(name), v, exclude); }
  LONG GetObject(const std::string& name) {
    WORD type = 0;
    LONG v = -1;
    ObjGetValue(objects_.at(name), &type, &v, sizeof v);
    return v;
  }
  // Answers every box with its first or second button, keeping what it showed.
  void AnswerBoxes(int button) {
    lumaro::dialog::SetModalResponder([this, button](HWND box) {
      char text[1024] = "", caption[256] = "";
      GetWindowText(GetDlgItem(box, kBoxText), text, sizeof text);
      GetWindowText(GetDlgItem(box, kBoxHeadline), caption, sizeof caption);
      HWND owner = GetWindow(box, GW_OWNER);
      boxes_.push_back({caption, text, owner ? owner : GetParent(box)});
      if (!picture_.empty()) lumaro::dialog::WriteWindowImage(box, picture_), picture_.clear();
      lumaro::dialog::ClickDlgItem(box, button == 1 ? kBoxButton1 : kBoxButton2);
    });
  }
  ScanClientHandle Register(const char* name = "ScanView", SHORT port = kScnNoPort) {
    return ScnRegisterClient(name, 0, 0, port);
  }
  // Pumps until the client heard `code` (or 128), at most a minute of root clock.
  bool RunUntilEnd(int limit_ms = 60000) {
    return lumaro::user::PumpMessagesUntil(
        [&] { return sink_.Count(kScanAcquired) > 0 || sink_.Count(kScanCancelled) > 0; }, limit_ms);
  }
  std::string Host(const std::string& windows_path) { return root_.HostPath(windows_path); }
  std::string Image(int n, const char* ext) { return Host(std::string(kImageDir) + "\\qxlm" + std::to_string(n) + "." + ext); }
  // A text page made by ImageMagick, bi-level, 2400 x `rows`.
  std::string MakeTextPage(const std::string& name, int rows = 400) {
    std::string path = Host("C:\\scan\\" + name + ".pbm");
    std::string cmd = "convert -size 2400x" + std::to_string(rows) +
                      " xc:white -fill black -draw 'rectangle 200,50 2200,90' -draw 'rectangle 200,150 1800,190' "
                      "-monochrome pbm:" + path + " 2>/dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return path;
  }
  // A colour photo made by ImageMagick and cjpeg: a tinted rectangle turned by a few degrees on white.
  // A page of the whole scan width (2592 at 300 dpi) is what the device sends above 300 dpi.
  std::string MakePhotoPage(const std::string& name, int width = 1200) {
    std::string ppm = Host("C:\\scan\\" + name + ".ppm"), jpg = Host("C:\\scan\\" + name + ".jpg");
    std::string cmd = "convert -size " + std::to_string(width) + "x900 xc:white \\( -size 700x450 gradient:'#3060c0-#c09040' -background white "
                      "-rotate 4 \\) -gravity center -composite ppm:" + ppm + " 2>/dev/null && cjpeg -quality 92 " +
                      ppm + " > " + jpg;
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return jpg;
  }
  // The window (a box or status dialog) whose message reads `text`, null when none shows it.
  static HWND DialogShowing(const std::string& text) { return FindDialog(text, false); }
  static HWND DialogShowingPrefix(const std::string& text) { return FindDialog(text, true); }
  static HWND FindDialog(const std::string& text, bool prefix) {
    struct Find {
      const std::string* text;
      bool prefix;
      HWND found;
    } find{&text, prefix, HWND()};
    EnumWindows(
        [](HWND hwnd, LPARAM p) -> BOOL {
          auto* f = reinterpret_cast<Find*>(p);
          char shown[1024] = "";
          HWND item = GetDlgItem(hwnd, kBoxText);
          if (item) GetWindowText(item, shown, sizeof shown);
          if (item && (f->prefix ? std::string(shown).rfind(*f->text, 0) == 0 : *f->text == shown)) {
            f->found = hwnd;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&find));
    return find.found;
  }
  void Pump(int ms = 400) { lumaro::user::PumpMessagesUntil([] { return false; }, ms); }
  // The simulated device's transcript lines holding `part`.
  std::vector<std::string> Transcript(const std::string& part) {
    std::ifstream in(root_.path() + "/device/transcript.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
      if (line.find(part) != std::string::npos) lines.push_back(line);
    return lines;
  }
  void Parameters(ScanClientHandle client, ScanParameters p) { ASSERT_EQ(ScnSetParameter(client, &p), kScnOk); }

  std::unique_ptr<devgate::test::FakeManager> manager_;
  VdiClient device_client_ = 0;
  std::map<std::string, ObjRegistration> objects_;
  std::vector<SeenBox> boxes_;
  std::string picture_;  // where the next box is drawn, when set
  RecordingClient sink_{kClientMessage};
};

}  // namespace scanport::test
