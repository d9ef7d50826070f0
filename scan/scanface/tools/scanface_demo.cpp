// Opens the scan dialogs as a suite program does, against the root's
// simulated device, and writes what a person would see:
//   scanface_demo DIRECTORY PHOTO.JPG   (host paths)
// In DIRECTORY/SCANUI: SUITE_PHOTO.PNG, SUITE_CUSTOM.PNG, TWAIN.PNG,
// CUSTOM_COLOUR.PNG, CUSTOM_BW.PNG, TIP_600.PNG, WHAT_IS_OCR.PNG,
// OCR_OPTIONS.PNG, WP_WARNING.PNG, COPY_SETTINGS.PNG, COPY_ADJUST.PNG; then the photo chosen in the suite
// dialog by clicks is scanned: DIALOG_SCAN.BMP, and DEVICE_INI.TXT names
// the device INI whose [SCAN] section the dialog left.
// It installs the device (with colour scanning) in the root first, then
// runs itself again, so the libraries attach to the installed root.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "devgate/tests/scan_client.h"
#include "foundation/objbus/objbus.h"
#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "scan/scanface/scanface.h"
#include "scan/scanport/scanport.h"

namespace {

constexpr UINT kNotify = WM_USER + 56;
constexpr int kPhotoRadio = 8254, kCustomRadio = 8258, kCustomButton = 8351, kWhatIsOcr = 8338;
constexpr int kResolutionList = 8266, kImageTypeList = 8274, kCopiesEdit = 8369;
constexpr WORD kAllNotices = kScanNotifyAcquired | kScanNotifyNewPage | kScanNotifyCancelled;

std::string g_out;
std::vector<std::pair<WPARAM, LPARAM>> g_heard;

LRESULT CALLBACK ClientProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kNotify) g_heard.emplace_back(wparam, lparam);
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

void Script(const std::string& words) {
  std::system(("'" + lumaro::RootHostPath(lumaro::SystemRootDirectory(), "C:\\Program Files\\Lumaro") +
               "/lumdev.exe' control " + words + " >/dev/null")
                  .c_str());
}

bool PumpUntil(const std::function<bool()>& done, int ms = 60000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    MSG m;
    while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&m);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

bool Heard(WPARAM code) {
  for (auto& [c, v] : g_heard)
    if (c == code) return true;
  return false;
}

void Write(HWND window, const char* name) {
  lumaro::dialog::WriteWindowImage(window, g_out + "/" + name);
  char caption[256] = "";
  GetWindowText(window, caption, sizeof caption);
  std::printf("  %s: \"%s\"\n", name, caption);
}

std::string Caption(HWND window) {
  char caption[256] = "";
  GetWindowText(window, caption, sizeof caption);
  return caption;
}

// Chooses a list entry with the keys, as a person does once the list has the focus.
void Choose(HWND dialog, int id, const std::string& entry) {
  HWND list = GetDlgItem(dialog, id);
  SetFocus(list);
  lumaro::dialog::PressKey(VK_HOME);
  int n = static_cast<int>(SendMessage(list, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[128] = "";
    SendMessage(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    if (entry == text) return;
    lumaro::dialog::PressKey(VK_DOWN);
  }
}

// The information dialogs that open while `act` runs are written and closed with OK.
void Answering(const std::function<void(HWND)>& custom, const char* info_png) {
  std::string info = info_png ? info_png : "";
  lumaro::dialog::SetModalResponder([custom, info](HWND dialog) {
    if (Caption(dialog) == "Custom Scan Settings") {
      custom(dialog);
      return;
    }
    if (!info.empty()) Write(dialog, info.c_str());
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: scanface_demo DIRECTORY PHOTO.JPG\n");
    return 64;
  }
  using devgate::scanclient::ScanClient;
  std::string root = lumaro::SystemRootDirectory();
  if (!(argc >= 4 && std::strcmp(argv[3], "--installed") == 0)) {
    ScanClient::Install(root);
    // The model scans in colour.
    std::ofstream(lumaro::RootHostPath(root, devgate::scanclient::kProdInfo), std::ios::app) << "[Model 3]\nScanBitDepth=1,8,24\n";
    SetRegString(kRegModelEnv, 0, "ImageDir", "C:\\DEMO\\SCANS");
    SetRegString(kRegModelEnv, 0, "SlowScan", "TRUE");
    std::filesystem::create_directories(lumaro::RootHostPath(root, "C:\\DEMO\\SCANS"));
    execl("/proc/self/exe", argv[0], argv[1], argv[2], "--installed", static_cast<char*>(nullptr));
    std::perror("scanface_demo");
    return 1;
  }
  g_out = argv[1];
  ScanClient device;
  if (!device.ready()) return 1;
  ObjRegistration connect = ObjRegisterObject("DeviceConnect", 12345), adf = ObjRegisterObject("ADFState", 12345);
  ObjSetValueInt(connect, 1, HWND());
  ObjSetValueInt(adf, 2, HWND());
  WNDCLASS wc{};
  wc.lpfnWndProc = ClientProc;
  wc.lpszClassName = "ScanfaceDemoClient";
  RegisterClass(&wc);
  HWND window = CreateWindow("ScanfaceDemoClient", "scanface demo", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ScanClientHandle client = ScnRegisterClient("ScanView", 0, 0, kScnNoPort);
  if (!client) return 1;
  int failures = 0;

  HWND dialog = ScnDisplayUserInfc(client, window, HWND(), kNotify);
  if (!dialog) return 1;
  Write(dialog, "SUITE_PHOTO.PNG");
  lumaro::dialog::ClickDlgItem(dialog, kCustomRadio);
  Write(dialog, "SUITE_CUSTOM.PNG");
  Answering(
      [](HWND custom) {
        Write(custom, "CUSTOM_COLOUR.PNG");
        Answering([](HWND) {}, "TIP_600.PNG");
        Choose(custom, kResolutionList, "600 x 600 (enhanced)");
        Choose(custom, kImageTypeList, "Black & White");
        Write(custom, "CUSTOM_BW.PNG");
        lumaro::dialog::ClickDlgItem(custom, IDCANCEL);
      },
      nullptr);
  lumaro::dialog::ClickDlgItem(dialog, kCustomButton);
  Answering([](HWND) {}, "WHAT_IS_OCR.PNG");
  lumaro::dialog::ClickDlgItem(dialog, kWhatIsOcr);

  ScanUIParameters twain{0, 2, 2, 2, 0, 1, 0, 0, 0, 0, 0, 2};
  HWND twain_dialog = DisplayModelessTwainUI(HWND(), window, kNotify, &twain, TRUE, 12345);
  if (twain_dialog) Write(twain_dialog, "TWAIN.PNG"), DestroyWindow(twain_dialog);
  failures += !twain_dialog;
  Answering([](HWND) {}, "OCR_OPTIONS.PNG");
  std::printf("  OCR options answered %ld\n", static_cast<long>(DisplayWpOptions(HWND(), 12345)));
  Answering([](HWND) {}, "WP_WARNING.PNG");
  std::printf("  warning answered %ld\n", static_cast<long>(DisplayMSWarning()));
  // The copy settings: two copies of the largest nine, collated, then the adjustments page.
  lumaro::dialog::SetModalResponder([](HWND sheet) {
    if (Caption(sheet).find("Copy Settings") == std::string::npos) return lumaro::dialog::ClickDlgItem(sheet, IDOK);
    HWND settings = HWND();
    for (HWND c = GetWindow(sheet, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
      if (GetDlgItem(c, kCopiesEdit)) settings = c;
    lumaro::dialog::Click(GetDlgItem(settings, kCopiesEdit));
    SendDlgItemMessage(settings, kCopiesEdit, EM_SETSEL, 0, -1);
    lumaro::dialog::TypeText("2");
    Write(sheet, "COPY_SETTINGS.PNG");
    SetFocus(GetDlgItem(sheet, IDOK));
    lumaro::dialog::PressKey(VK_NEXT, {VK_CONTROL});
    Write(sheet, "COPY_ADJUST.PNG");
    lumaro::dialog::ClickDlgItem(sheet, IDOK);
  });
  CopySettings copy{0, 0, 9, 0, 0, 0, 1};
  LONG copied = DisplayCopyUI(HWND(), &copy, 12345);
  std::printf("  copy settings answered %ld: %ld copies at %ld%%, brightness %ld, quality %ld, paper %ld\n",
              static_cast<long>(copied), static_cast<long>(copy.copies), static_cast<long>(copy.percent),
              static_cast<long>(copy.brightness), static_cast<long>(copy.quality), static_cast<long>(copy.paperType));
  failures += copied != 1;
  lumaro::dialog::ClearModalResponder();

  // The photo, chosen by clicks, then scanned with what the dialog gave.
  Script(std::string("scan page '") + argv[2] + "'");
  lumaro::dialog::ClickDlgItem(dialog, kPhotoRadio);
  lumaro::dialog::ClickDlgItem(dialog, IDOK);
  if (!PumpUntil([] { return Heard(kScanDialogStarted); }, 10000)) return 1;
  ScnCloseUserInfc(client);
  ScanParameters p{};
  ScnGetParameter(client, &p);
  std::printf("  the dialog's parameters: %ld x %ld dpi, %ld bits, compression %ld, crop %ld, type %ld\n",
              static_cast<long>(p.xResolution), static_cast<long>(p.yResolution), static_cast<long>(p.bitsPerPixel),
              static_cast<long>(p.compression), static_cast<long>(p.cropMode), static_cast<long>(p.documentType));
  g_heard.clear();
  if (ScnStartImageAcquire(client, window, kAllNotices, kNotify, 0, nullptr, 0) != kScnOk) return 1;
  PumpUntil([] { return Heard(kScanAcquired) || Heard(kScanCancelled); });
  for (auto& [code, value] : g_heard) {
    if (code != kScanAcquired || value <= 1) continue;
    auto* image = reinterpret_cast<const BYTE*>(value);
    std::ofstream(g_out + "/DIALOG_SCAN.BMP", std::ios::binary)
        .write(reinterpret_cast<const char*>(image), static_cast<std::streamsize>(lumaro::LoadLE32(image + 2)));
  }
  failures += !std::filesystem::exists(g_out + "/DIALOG_SCAN.BMP");
  char ini[MAX_PATH] = "";
  ScnGetDevIniFileName(client, ini, sizeof ini);
  std::ofstream(g_out + "/DEVICE_INI.TXT") << lumaro::RootHostPath(root, ini) << "\n";
  ScnUnregisterClient(client);
  ObjUnregisterObject(connect);
  ObjUnregisterObject(adf);
  DestroyWindow(window);
  return failures ? 1 : 0;
}
