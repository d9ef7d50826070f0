// The demonstration of the fax settings sheets against the root's simulated
// device, as a person uses them:
//   propdeck_demo_sheets fax DIRECTORY
// gives the device chosen values (its program's "control put" and "param"),
// gives the model colour fax and fax forwarding, ends a device manager
// program left running (so that the next library start reads the model
// again), connects a client, opens the send-fax sheet and writes each page
// as PNG, chooses "Fi&ne Color" and presses OK; then the receive-fax sheet:
// its pages as PNG, 4 rings typed, forwarding unticked, OK. The device's
// "set" lines and the device INI's [Fax Forwarding] go to
// FAXSETTINGS-WRITES.TXT. The sheets write what OK collected.
//   propdeck_demo_sheets device DIRECTORY
// opens the device settings sheet: its pages, Clean, the communication test
// and the alignment dialog (DEVICE-*.PNG, COMMTEST.PNG, ALIGNMENT.PNG, and
// the toolbox's command line in DEVICE-LAUNCHES.TXT), then the scan-to-e-mail
// sheet (SCANMAIL-SETTINGS.PNG, SCANMAIL-SOFTWARE.PNG): black and white, OK.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/base/system_root.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/user/modal_loop.h"
#include "platform/kernel/launch_log.h"
#include "props/propdeck/lm_settings_prop.h"
#include "props/propdeck/scan_email_prop.h"
#include "props/propdeck/propdeck_ids.h"
#include "props/propdeck/propdeck_module.h"
#include "props/propdeck/receive_fax_prop.h"
#include "props/propdeck/send_fax_prop.h"

namespace {

constexpr char kProdInfo[] = "C:\\Program Files\\Lumaro\\prodinfo.ini";
constexpr int kWaitMs = 60000;
constexpr int kBoxHeadline = 1501, kBoxOk = 1506;
constexpr int kFineColor = 3229, kRingsEdit = 3239, kForwardBox = 3183;
constexpr char kSimDevice[] = "\"C:\\Program Files\\Lumaro\\lumdev.exe\" control ";

// The device's values the sheets open with: table index and value.
struct Chosen {
  DWORD object;
  const char* value;
};
const Chosen kChosen[] = {
    // Send: 203 x 98, contrast 50, normal mode, redial on busy and no answer
    // with two busy redials, the fax header.
    {65, "hex:00CB000000620000"}, {64, "50"}, {66, "1"}, {174, "0"}, {61, "3"}, {59, "2"}, {32, "Corvatek"}, {31, "5550100"},
    // Receive: to the PC, A4, reduction, silent machines, automatic after
    // 2 rings of 1 to 9, double rings, forwarding from 1 January 2026 to
    // 1 January 2030.
    {35, "4"}, {103, "26"}, {34, "0"}, {54, "2"}, {46, "2"}, {49, "1"}, {50, "9"}, {48, "2"}, {51, "2"},
    {69, "5550199"}, {67, "hex:7E010105080000"}, {68, "hex:82010103080000"},
};
const char* kParameters[] = {"143 4", "154 1", "160 1"};

// Runs a scripting command of the simulated device and waits for it.
void Script(const std::string& words) {
  std::string line = kSimDevice + words;
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return;
  WaitForSingleObject(info.hProcess, kWaitMs);
  CloseHandle(info.hProcess);
}

std::string DottedOid(DWORD object) {
  PmlObjectEntry entry{};
  if (vdiPMLGetOIInfo(object, &entry) != 0) return {};
  std::string oid;
  for (BYTE b : entry.identifier) {
    if (!b) break;
    oid += (oid.empty() ? "" : ".") + std::to_string(b);
  }
  return oid;
}

void ChooseDeviceValues() {
  for (const Chosen& c : kChosen) Script("put " + DottedOid(c.object) + " " + c.value);
  for (const char* p : kParameters) Script(std::string("param ") + p);
}

bool EndManagerProgram() {
  if (HWND program = FindWindow("devwatch", nullptr)) PostMessage(program, WM_CLOSE, 1, 0);
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kWaitMs);
  while (FindWindow("vdiDevWnd05", nullptr)) {
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

void GiveTheModelFaxCapabilities() {
  const char* keys[][2] = {{"FaxForwarding", "1"}, {"FaxColorSupport", "1"}, {"FaxStdColorQFactor", "5"},
                           {"FaxFineColorQFactor", "9"}};
  for (const auto& k : keys) WritePrivateProfileString("Model 3", k[0], k[1], kProdInfo);
}

std::vector<std::string> TranscriptLines() {
  std::vector<std::string> lines;
  std::ifstream in(lumaro::SystemRootDirectory() + "/device/transcript.log");
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void Retype(HWND page, int id, const std::string& text) {
  HWND edit = GetDlgItem(page, id);
  lumaro::dialog::Click(edit);
  SendMessage(edit, EM_SETSEL, 0, -1);
  lumaro::dialog::PressKey(VK_DELETE);
  lumaro::dialog::TypeText(text);
}

// Writes each page of the sheet as PNG, then runs `act` on it.
template <typename Sheet>
INT_PTR RunSheet(Sheet& sheet, const std::string& out, const std::vector<std::string>& names,
                 const std::function<void(HWND)>& act) {
  lumaro::dialog::SetModalResponder([&](HWND hwnd) {
    if (hwnd != sheet.m_hWnd) {
      char title[256] = "";
      GetWindowText(GetDlgItem(hwnd, kBoxHeadline), title, sizeof title);
      std::printf("box: %s\n", title);
      lumaro::dialog::ClickDlgItem(hwnd, kBoxOk);  // a box of the pages: its first button
      return;
    }
    for (int i = 0; i < static_cast<int>(names.size()) && i < sheet.PageCount(); ++i) {
      sheet.SetActivePage(i);
      lumaro::dialog::RenderWindow(hwnd);
      bool ok = lumaro::dialog::WriteWindowImage(hwnd, out + "/" + names[static_cast<std::size_t>(i)]);
      std::printf("%s: %s\n", names[static_cast<std::size_t>(i)].c_str(), ok ? "written" : "not written");
    }
    act(hwnd);
  }, kWaitMs);
  INT_PTR run = sheet.DoModal();
  lumaro::dialog::SetModalResponder([](HWND box) { lumaro::dialog::ClickDlgItem(box, kBoxOk); }, kWaitMs);
  return run;
}

void WriteImage(HWND hwnd, const std::string& path) {
  lumaro::dialog::RenderWindow(hwnd);
  bool ok = lumaro::dialog::WriteWindowImage(hwnd, path);
  std::printf("%s: %s\n", path.c_str(), ok ? "written" : "not written");
}

// The device settings sheet: its pages as PNG; Clean pressed (the toolbox's
// command line from the launch log), the communication test's box, and the
// alignment dialog behind the hidden button, closed with Cancel.
int RunDeviceSheet(VdiClient client, const std::string& out) {
  char toolbox[MAX_PATH] = "";
  GetPrivateProfileString("Winexec", "carepanel", "", toolbox, sizeof toolbox, kProdInfo);
  if (!toolbox[0])
    WritePrivateProfileString("Winexec", "carepanel", "C:\\Program Files\\Lumaro\\Care Panel\\carepanel.exe", kProdInfo);
  constexpr int kClean = 3078, kCommTest = 3083, kVertical = 3274, kAlignmentRadio = 3290;
  std::size_t launches = lumaro::LaunchLog().size();
  propdeck::CLMSettingsProp sheet(client, propdeck::kDeviceSettingsCaption, nullptr, 0);
  HWND alignment = nullptr;
  lumaro::dialog::SetModalResponder([&](HWND hwnd) {
    if (hwnd == sheet.m_hWnd) {
      const char* names[] = {"DEVICE-SOFTWARE.PNG", "DEVICE-MAINTENANCE.PNG", "DEVICE-VOLUME.PNG"};
      for (int i = 0; i < 3; ++i) {
        sheet.SetActivePage(i);
        WriteImage(hwnd, out + "/" + names[i]);
      }
      sheet.SetActivePage(1);
      HWND page = sheet.m_MaintenancePage.m_hWnd;
      lumaro::dialog::ClickDlgItem(page, kClean);
      lumaro::dialog::ClickDlgItem(page, kCommTest);
      ShowWindow(GetDlgItem(page, kVertical), SW_SHOW);
      lumaro::dialog::ClickDlgItem(page, kVertical);
      lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
      return;
    }
    if (!alignment && GetDlgItem(hwnd, kAlignmentRadio)) {
      alignment = hwnd;
      lumaro::dialog::ClickDlgItem(hwnd, kAlignmentRadio);
      WriteImage(hwnd, out + "/ALIGNMENT.PNG");
      lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
      return;
    }
    char title[256] = "";
    GetWindowText(GetDlgItem(hwnd, kBoxHeadline), title, sizeof title);
    std::printf("box: %s\n", title);
    if (std::strstr(title, "Communication Test")) WriteImage(hwnd, out + "/COMMTEST.PNG");
    lumaro::dialog::ClickDlgItem(hwnd, kBoxOk);
  }, kWaitMs);
  INT_PTR run = sheet.DoModal();
  std::printf("device settings sheet: %s\n", run == IDCANCEL ? "closed" : "not closed");
  std::ofstream list(out + "/DEVICE-LAUNCHES.TXT");
  std::vector<lumaro::LaunchRecord> log = lumaro::LaunchLog();
  for (std::size_t i = launches; i < log.size(); ++i)
    if (log[i].command_line.find("carepanel") != std::string::npos) list << log[i].command_line << "\n";
  std::printf("launches: %s/DEVICE-LAUNCHES.TXT\n", out.c_str());
  return run == IDCANCEL && alignment ? 0 : 1;
}

// The scan-to-e-mail sheet, both pages as PNG; black and white chosen and
// OK pressed, then what the device INI's [ScanToEmail] holds.
int RunScanEmailSheet(VdiClient client, const std::string& out) {
  constexpr int kImageTypeList = 3303;
  propdeck::CScanEmailProp sheet(client, propdeck::kScanEmailCaption, nullptr, 0, true);
  INT_PTR run = RunSheet(sheet, out, {"SCANMAIL-SETTINGS.PNG", "SCANMAIL-SOFTWARE.PNG"}, [&](HWND hwnd) {
    sheet.SetActivePage(0);
    HWND list = GetDlgItem(sheet.m_ScanPage.m_hWnd, kImageTypeList);
    SetFocus(list);
    lumaro::dialog::PressKey(VK_HOME);
    lumaro::dialog::ClickDlgItem(hwnd, IDOK);
  });
  if (run != IDOK) return 1;
  sheet.WriteAllPages();
  char ini[MAX_PATH] = "", keys[512] = "";
  vdiGetDevIniFileName(client, ini, sizeof ini);
  GetPrivateProfileSection("ScanToEmail", keys, sizeof keys, ini);
  std::printf("[ScanToEmail]:");
  for (const char* key = keys; *key; key += std::strlen(key) + 1) std::printf(" %s", key);
  std::printf("\n");
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool device = argc >= 3 && std::strcmp(argv[1], "device") == 0;
  if (argc < 3 || (!device && std::strcmp(argv[1], "fax") != 0)) {
    std::fprintf(stderr, "usage: propdeck_demo_sheets fax|device DIRECTORY\n");
    return 64;
  }
  const std::string out = argv[2];
  // The library read the model as this program started: change the model,
  // then start again so that it reads it anew.
  if (!device && argc < 4) {
    if (!EndManagerProgram()) {
      std::printf("a device manager program runs on\n");
      return 1;
    }
    GiveTheModelFaxCapabilities();
    execl("/proc/self/exe", argv[0], argv[1], argv[2], "--again", static_cast<char*>(nullptr));
    std::perror("propdeck_demo_sheets");
    return 1;
  }
  propdeck::SetResourceModule(GetModuleHandle(nullptr));
  InitQxlMfcDll(GetModuleHandle(nullptr));
  VdiClient client = vdiRegisterClient("PROPSET", 0);
  bool on_line = client && lumaro::user::PumpMessagesUntil([&] {
    if (vdiDevOnline(client) == 1) return true;
    vdiDevReconnect(client);
    return vdiDevOnline(client) == 1;
  }, kWaitMs);
  std::printf("client 0x%08lX, device %s\n", static_cast<unsigned long>(client), on_line ? "on line" : "off line");
  if (!on_line) return 1;
  if (device) {
    int code = RunDeviceSheet(client, out);
    if (RunScanEmailSheet(client, out) != 0) code = 1;
    vdiUnregisterClient(client);
    return code;
  }
  // After the connection, whose initialization puts the device's cached
  // settings back.
  ChooseDeviceValues();
  std::size_t before = TranscriptLines().size();

  int result = 0;
  {
    propdeck::CSendFaxProp sheet(client, propdeck::kSendFaxCaption, nullptr, 0);
    INT_PTR run = RunSheet(sheet, out, {"FAXSEND-QUALITY.PNG", "FAXSEND-DIALING.PNG", "FAXSEND-HEADER.PNG"},
                           [&](HWND hwnd) {
                             sheet.SetActivePage(0);
                             lumaro::dialog::ClickDlgItem(sheet.m_QualityPage.m_hWnd, kFineColor);
                             lumaro::dialog::ClickDlgItem(hwnd, IDOK);
                           });
    std::printf("send-fax sheet: %s\n", run == IDOK ? "OK" : "not OK");
    if (run == IDOK) sheet.WriteAllPages();
    else result = 1;
  }
  {
    propdeck::CReceiveFaxProp sheet(client, propdeck::kReceiveFaxCaption, nullptr, 0);
    INT_PTR run = RunSheet(sheet, out, {"FAXRECV-RECEIVING.PNG", "FAXRECV-ANSWERING.PNG", "FAXRECV-FORWARDING.PNG"},
                           [&](HWND hwnd) {
                             sheet.SetActivePage(1);
                             Retype(sheet.m_AnsweringPage.m_hWnd, kRingsEdit, "4");
                             sheet.SetActivePage(2);
                             lumaro::dialog::ClickDlgItem(sheet.m_ForwardPage.m_hWnd, kForwardBox);
                             lumaro::dialog::ClickDlgItem(hwnd, IDOK);
                           });
    std::printf("receive-fax sheet: %s\n", run == IDOK ? "OK" : "not OK");
    if (run == IDOK) sheet.WriteAllPages();
    else result = 1;
  }

  std::ofstream writes(out + "/FAXSETTINGS-WRITES.TXT");
  writes << "# what the sheets wrote to the device\n";
  std::vector<std::string> lines = TranscriptLines();
  for (std::size_t i = before; i < lines.size(); ++i)
    if (lines[i].find(" set registration=") != std::string::npos) writes << lines[i] << "\n";
  char ini[MAX_PATH] = "";
  vdiGetDevIniFileName(client, ini, sizeof ini);
  writes << "# [Fax Forwarding] of " << ini << "\n";
  for (const char* key : {"PhoneNumber", "StartTime", "StopTime"}) {
    char value[64] = "";
    GetPrivateProfileString("Fax Forwarding", key, "", value, sizeof value, ini);
    writes << key << "=" << value << "\n";
  }
  vdiUnregisterClient(client);
  std::printf("writes: %s/FAXSETTINGS-WRITES.TXT\n", out.c_str());
  return result;
}
