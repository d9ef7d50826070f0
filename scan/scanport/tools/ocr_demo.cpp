// Scans a text document for OCR through the scanning library, against the
// root's simulated device, and hands it to the stand-in OCR program:
//   ocr_demo DIRECTORY PAGE1.PBM PAGE2.PBM   (host paths)
// In DIRECTORY: OCR_DDE.TXT (every execute string as the OCR program got
// it), OCR1.RTF (the document it wrote), OCR_LAUNCH.TXT (the launch log's
// line of the document's opening) and OCR_BOX.PNG (the box that tells where
// the document lies when nothing opened it). It installs the device first and runs
// itself again, so the libraries attach to the installed root; it takes the
// device manager program's part: it opens the document a command request
// names and posts the reply.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>
#include <unistd.h>

#include "devgate/tests/scan_client.h"
#include "foundation/objbus/objbus.h"
#include "platform/base/system_root.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/launch_log.h"
#include "platform/ocr/ocr_files.h"
#include "scan/scanport/scanport.h"

namespace {

constexpr UINT kNotify = WM_USER + 56;
constexpr WORD kAllNotices = kScanNotifyAcquired | kScanNotifyNewPage | kScanNotifyCancelled;
constexpr char kProgramKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Readiris.exe";
constexpr char kOcrProgram[] = "C:\\Program Files\\Lumaro\\ocrdde.exe";

bool g_ended = false;
VdiClient g_device = 0;
ObjRegistration g_adf = 0;
WNDPROC g_manager_proc = nullptr;

void Script(const std::string& words) {
  std::system(("'" + lumaro::RootHostPath(lumaro::SystemRootDirectory(), "C:\\Program Files\\Lumaro") +
               "/lumdev.exe' control " + words + " >/dev/null")
                  .c_str());
}

// The feeder's state reaches "ADFState" at each new page, as devgate's UI
// manager rules make it.
LRESULT CALLBACK ClientProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == kNotify && (wparam == kScanAcquired || wparam == kScanCancelled)) g_ended = true;
  if (msg == kNotify && wparam == kScanNewPage) {
    DWORD value = 0, length = 0;
    BYTE type = 0;
    if (vdiPMLGetObjectValue(g_device, 86, &value, sizeof value, &type, &length) >= 0)
      ObjSetValueInt(g_adf, (value & 0x10) ? 1 : 2, HWND());
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

std::string Field(const BYTE* record, std::size_t at, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(record + at);
  return std::string(text, strnlen(text, size));
}

// The manager program's part for command 2: open the file, post the reply.
LRESULT CALLBACK ManagerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  const auto* copy = reinterpret_cast<const COPYDATASTRUCT*>(lparam);
  if (msg != WM_COPYDATA || !copy || copy->cbData != 8 + kVdiShellStartRecordSize)
    return CallWindowProc(g_manager_proc, hwnd, msg, wparam, lparam);
  const BYTE* record = static_cast<const BYTE*>(copy->lpData) + 8;
  std::string verb = Field(record, 0, 50), file = Field(record, 50, 280), directory = Field(record, 610, 280);
  HINSTANCE opened = ShellExecute(HWND(), verb.c_str(), file.c_str(), nullptr, directory.c_str(),
                                  lumaro::LoadLE16(record + 890));
  PostMessage(HWND::FromValue(lumaro::LoadLE32(record + 896)), lumaro::LoadLE32(record + 900), 0, opened.Value());
  return 1;
}

bool PumpUntil(const std::function<bool()>& done, int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    MSG m;
    while (PeekMessage(&m, HWND(), 0, 0, PM_REMOVE)) DispatchMessage(&m);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

void SetProgramPath() {
  HKEY key{};
  RegCreateKeyEx(HKEY_LOCAL_MACHINE, kProgramKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
  RegSetValueEx(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kOcrProgram), sizeof kOcrProgram);
  RegCloseKey(key);
}

bool Copy(const std::string& from, const std::string& to) {
  std::error_code error;
  std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
  return !error;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: ocr_demo DIRECTORY PAGE1.PBM PAGE2.PBM\n");
    return 64;
  }
  using devgate::scanclient::ScanClient;
  std::string root = lumaro::SystemRootDirectory();
  if (!(argc >= 5 && std::strcmp(argv[4], "--installed") == 0)) {
    ScanClient::Install(root);
    SetRegString(kRegModelEnv, 0, "ImageDir", "C:\\DEMO\\OCRSCANS");
    SetRegString(kRegModelEnv, 0, "DocumentDir", "C:\\DEMO\\OCRDOCS");
    std::filesystem::remove_all(lumaro::RootHostPath(root, "C:\\DEMO\\OCRDOCS"));
    std::filesystem::remove_all(lumaro::RootHostPath(root, "C:\\DEMO\\OCRSCANS"));
    std::filesystem::create_directories(lumaro::RootHostPath(root, "C:\\DEMO\\OCRSCANS"));
    std::filesystem::create_directories(lumaro::RootHostPath(root, "C:\\DEMO\\OCRDOCS"));
    std::filesystem::remove(lumaro::ocr::OcrFilePath("ocrdde.log"));
    std::filesystem::remove(lumaro::ocr::OcrFilePath("ocrdde.ini"));
    SetProgramPath();
    execl("/proc/self/exe", argv[0], argv[1], argv[2], argv[3], "--installed", static_cast<char*>(nullptr));
    std::perror("ocr_demo");
    return 1;
  }
  std::string out = argv[1];
  ScanClient device;
  if (!device.ready()) return 1;
  g_device = device.client();
  vdiPMLRegister(g_device, HWND(), 0);
  ObjRegistration connect = ObjRegisterObject("DeviceConnect", 12345);
  g_adf = ObjRegisterObject("ADFState", 12345);
  ObjSetValueInt(connect, 1, HWND());
  ObjSetValueInt(g_adf, 2, HWND());
  HWND manager = FindWindow("devwatch", "scan client");
  g_manager_proc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtr(manager, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ManagerProc)));

  WNDCLASS wc{};
  wc.lpfnWndProc = ClientProc;
  wc.lpszClassName = "OcrDemoClient";
  RegisterClass(&wc);
  HWND window = CreateWindow("OcrDemoClient", "OCR demo", WS_VISIBLE, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
  ScanClientHandle client = ScnRegisterClient("ScanView", 0, 0, kScnNoPort);
  if (!client) return 1;

  Script("scan clear");
  Script("scan feeder on");
  Script(std::string("scan page '") + argv[2] + "'");
  Script(std::string("scan page '") + argv[3] + "'");
  const ScanParameters text{300, 300, 1, 5, 0, 50, 100, 1, 2, 1};  // for OCR
  ScnSetParameter(client, &text);
  if (ScnStartImageAcquire(client, window, kAllNotices, kNotify, 0, nullptr, 0) != kScnOk) return 1;
  PumpUntil([] { return g_ended; }, 120000);
  Script("scan feeder off");

  // A box nobody would answer here: written as a picture, then closed.
  lumaro::dialog::SetModalResponder([&out](HWND box) {
    lumaro::dialog::WriteWindowImage(box, out + "/OCR_BOX.PNG");
    std::printf("  a box: OCR_BOX.PNG\n");
    lumaro::dialog::ClickDlgItem(box, 1506);
  });
  LONG result = ScnDoOcr(client, window);
  std::printf("ScnDoOcr: %ld\n", static_cast<long>(result));
  int failures = result != kScnOk;
  failures += !Copy(lumaro::ocr::OcrFilePath("ocrdde.log"), out + "/OCR_DDE.TXT");
  failures += !Copy(lumaro::RootHostPath(root, "C:\\DEMO\\OCRDOCS\\ocr1.rtf"), out + "/OCR1.RTF");
  // The opening's line: this root names no program for the document, so the
  // user is told where it lies (OCR_BOX.PNG).
  std::ofstream launch(out + "/OCR_LAUNCH.TXT");
  std::vector<lumaro::LaunchRecord> log = lumaro::LaunchLog();
  for (auto r = log.rbegin(); r != log.rend(); ++r)
    if (r->call == "ShellExecute" && r->Context("file") == "ocr1.rtf") {
      launch << r->call << " " << r->Context("verb") << " " << r->Context("file") << " in " << r->directory << ": "
             << r->result << "\n";
      break;
    }

  ScnUnregisterClient(client);
  ObjUnregisterObject(connect);
  ObjUnregisterObject(g_adf);
  DestroyWindow(window);
  return failures ? 1 : 0;
}
