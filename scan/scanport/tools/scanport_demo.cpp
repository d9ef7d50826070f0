// Scans through the scanning library as a suite program does, against the
// root's simulated device, and writes what a person would see:
//   scanport_demo DIRECTORY PHOTO.JPG PAGE1.PBM PAGE2.PBM   (host paths)
// In DIRECTORY: SCANPORT_PHOTO.BMP (code 8's processed image of the photo),
// SCANPORT_TEXT.DCX (a two-page text scan), SCANPORT_NOTICES.TXT (every code
// and value the client heard), and the messages as pictures:
// SCAN_DISCONNECTED.PNG, SCAN_NO_DOCUMENT.PNG, SCAN_CALIBRATING.PNG,
// SCAN_PROCESSING.PNG, SCAN_ERROR.PNG, SCAN_ERROR_DETAILS.PNG.
// It installs the device in the root first, then runs itself again, so the
// libraries attach to the installed root; it takes the device manager
// program's part as the device library's scanning demo does.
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
#include "platform/base/system_root.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "scan/scanport/scanport.h"

namespace {

constexpr UINT kNotify = WM_USER + 55;
constexpr int kBoxText = 1503, kBoxButton1 = 1506, kBoxButton2 = 1507;
constexpr char kSimDevice[] = "\"C:\\Program Files\\Lumaro\\lumdev.exe\"";
constexpr WORD kAllNotices = kScanNotifyAcquired | kScanNotifyNewPage | kScanNotifyCancelled;

std::string g_out;
std::vector<std::pair<WPARAM, LPARAM>> g_heard;
std::string g_wanted_text;  // the status dialog the timer waits for
std::string g_wanted_png;

LRESULT CALLBACK ClientProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kNotify) g_heard.emplace_back(wparam, lparam);
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

void Script(const std::string& words) {
  std::system(("'" + lumaro::RootHostPath(lumaro::SystemRootDirectory(), "C:\\Program Files\\Lumaro") +
               "/lumdev.exe' control " + words + " >/dev/null")
                  .c_str());
}

std::string TextOf(HWND dialog) {
  char text[512] = "";
  GetWindowText(GetDlgItem(dialog, kBoxText), text, sizeof text);
  return text;
}

// Looks for the status dialog whose message starts with the wanted text and
// writes it once.
void CALLBACK WatchStatus(HWND, UINT, UINT_PTR, DWORD) {
  if (g_wanted_text.empty()) return;
  EnumWindows(
      [](HWND hwnd, LPARAM) -> BOOL {
        if (!GetDlgItem(hwnd, kBoxText) || TextOf(hwnd).rfind(g_wanted_text, 0) != 0) return TRUE;
        lumaro::dialog::WriteWindowImage(hwnd, g_out + "/" + g_wanted_png);
        std::printf("  %s: \"%s\"\n", g_wanted_png.c_str(), TextOf(hwnd).c_str());
        g_wanted_text.clear();
        return FALSE;
      },
      0);
}

// Answers each box with `button`, writing the first one as `png`.
void AnswerBoxes(int button, const std::string& png) {
  static std::string first;
  first = png;
  lumaro::dialog::SetModalResponder([button](HWND box) {
    if (!first.empty()) {
      lumaro::dialog::WriteWindowImage(box, g_out + "/" + first);
      std::printf("  %s: \"%s\"\n", first.c_str(), TextOf(box).c_str());
      first.clear();
    }
    lumaro::dialog::ClickDlgItem(box, button == 1 ? kBoxButton1 : kBoxButton2);
  });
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

bool Ended() {
  for (auto& [code, value] : g_heard)
    if (code == kScanAcquired || code == kScanCancelled) return true;
  return false;
}

LONG Acquire(ScanClientHandle client, HWND window, const ScanParameters& p) {
  g_heard.clear();
  ScnSetParameter(client, &p);
  LONG r = ScnStartImageAcquire(client, window, kAllNotices, kNotify, 0, nullptr, 0);
  if (r == kScnOk) PumpUntil(Ended);
  return r;
}

void Note(std::ofstream& notices, const char* what) {
  notices << what << ":";
  for (auto& [code, value] : g_heard)
    notices << " (" << code << ", " << (code == kScanAcquired && value > 1 ? std::string("image") : std::to_string(value))
            << ")";
  notices << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: scanport_demo DIRECTORY PHOTO.JPG PAGE1.PBM PAGE2.PBM\n");
    return 64;
  }
  using devgate::scanclient::ScanClient;
  std::string root = lumaro::SystemRootDirectory();
  if (!(argc >= 6 && std::strcmp(argv[5], "--installed") == 0)) {
    ScanClient::Install(root);
    SetRegString(kRegModelEnv, 0, "ImageDir", "C:\\DEMO\\SCANS");
    std::filesystem::create_directories(lumaro::RootHostPath(root, "C:\\DEMO\\SCANS"));
    execl("/proc/self/exe", argv[0], argv[1], argv[2], argv[3], argv[4], "--installed", static_cast<char*>(nullptr));
    std::perror("scanport_demo");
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
  wc.lpszClassName = "ScanportDemoClient";
  RegisterClass(&wc);
  HWND window = CreateWindow("ScanportDemoClient", "scanport demo", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  SetTimer(window, 1, 2, WatchStatus);
  ScanClientHandle client = ScnRegisterClient("ScanView", 0, 0, kScnNoPort);
  std::printf("scan client %08X, device %ld\n", static_cast<unsigned>(client), static_cast<long>(ScnGetDeviceID(client)));
  if (!client) return 1;
  std::ofstream notices(g_out + "/SCANPORT_NOTICES.TXT");
  const ScanParameters photo{150, 150, 24, 6, 80, 50, 100, 0, 0, 2}, text{300, 300, 1, 5, 0, 50, 100, 0, 2, 1};
  int failures = 0;

  // The messages of a device that cannot scan: each answered with Cancel.
  ObjSetValueInt(connect, 2, HWND());
  AnswerBoxes(2, "SCAN_DISCONNECTED.PNG");
  failures += Acquire(client, window, text) != kScnNotStarted;
  ObjSetValueInt(connect, 1, HWND());
  ObjSetValueInt(adf, 1, HWND());
  AnswerBoxes(2, "SCAN_NO_DOCUMENT.PNG");
  failures += Acquire(client, window, text) != kScnNotStarted;
  ObjSetValueInt(adf, 2, HWND());
  AnswerBoxes(1, "");

  // The photo: calibrating first, then processed into memory.
  Script("scan clear");
  Script(std::string("scan page '") + argv[2] + "'");
  Script("job refuse -1 0x80000 2");
  g_wanted_text = "Please wait";
  g_wanted_png = "SCAN_CALIBRATING.PNG";
  g_heard.clear();
  ScnSetParameter(client, &photo);
  LONG started = ScnStartImageAcquire(client, window, kAllNotices, kNotify, 0, nullptr, 0);
  failures += started != kScnOk;
  g_wanted_text = "Processing image";
  g_wanted_png = "SCAN_PROCESSING.PNG";
  if (started == kScnOk) PumpUntil(Ended);
  Note(notices, "photo, 150 dpi colour, after the scanner calibrated");
  for (auto& [code, value] : g_heard)
    if (code == kScanAcquired && value > 1) {
      auto* image = reinterpret_cast<const BYTE*>(value);
      std::ofstream(g_out + "/SCANPORT_PHOTO.BMP", std::ios::binary)
          .write(reinterpret_cast<const char*>(image), lumaro::LoadLE32(image + 2));
      std::printf("  SCANPORT_PHOTO.BMP: the processed image, %u bytes\n", static_cast<unsigned>(lumaro::LoadLE32(image + 2)));
    }

  // Two text pages into one DCX file.
  Script("scan clear");
  Script(std::string("scan page '") + argv[3] + "'");
  Script(std::string("scan page '") + argv[4] + "'");
  failures += Acquire(client, window, text) != kScnOk;
  Note(notices, "text, two pages");
  char name[MAX_PATH] = "";
  if (ScnGetImageFileName(client, name, sizeof name) == kScnOk) {
    std::filesystem::copy_file(lumaro::RootHostPath(root, name), g_out + "/SCANPORT_TEXT.DCX",
                               std::filesystem::copy_options::overwrite_existing);
    std::printf("  SCANPORT_TEXT.DCX: %s\n", name);
  } else {
    ++failures;
  }

  // A scan the device aborts: the error dialog, its details, then closed.
  Script("job abort");
  failures += ScnStartImageAcquire(client, window, kAllNotices, kNotify, 0, nullptr, 0) != kScnOk;
  g_heard.clear();
  g_wanted_text = "Unable to complete";
  g_wanted_png = "SCAN_ERROR.PNG";
  PumpUntil([] { return g_wanted_text.empty(); }, 30000);
  AnswerBoxes(1, "SCAN_ERROR_DETAILS.PNG");
  HWND hidden = FindWindow("ScanAPIWnd", nullptr);
  PostMessage(hidden, kScanMsgErrorDialog, 12, 0);
  PumpUntil([] { return false; }, 300);
  PostMessage(hidden, kScanMsgErrorDialog, 11, 0);
  PumpUntil(Ended, 10000);
  Note(notices, "a scan the device aborts");
  Script("job normal");

  ScnUnregisterClient(client);
  ObjUnregisterObject(connect);
  ObjUnregisterObject(adf);
  DestroyWindow(window);
  std::printf("notices heard: %s/SCANPORT_NOTICES.TXT\n", g_out.c_str());
  return failures ? 1 : 0;
}
