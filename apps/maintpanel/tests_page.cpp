// The Tests/Reports page: the device's internal pages and reports, the I/O
// test, the diagnostic tool, the last assert, and the hidden cable test.
#include <cstring>
#include <string>

#include "apps/maintpanel/resource_ids.h"
#include "apps/maintpanel/service_module.h"
#include "apps/maintpanel/service_pages.h"
#include "devsupport/cablecheck/cablecheck.h"
#include "foundation/modelbase/modelbase.h"
#include "uikit/alertbox/alertbox.h"

namespace maintpanel {
namespace {

constexpr WORD kInfoPort = 9, kInfoDeviceNumber = 10, kInfoAssertRecord = 36, kInfoFunctions = 37;
constexpr DWORD kFaxFunction = 0x2;
constexpr DWORD kPassedStyle = 0x90080000, kFailedStyle = 0xA0080000;
constexpr int kAssertRoom = 255;
constexpr WORD kMacroFlags = 0x3C00;
// Normal priority for the started diagnostic tool.
constexpr DWORD kNormalPriority = 0x20;

VdiClient Client() { return DeviceIO() ? DeviceIO()->Client() : 0; }

std::string EnvValue(LPCSTR name) {
  char value[MAX_PATH] = "";
  if (GetRegStringEx(kRegModelEnv, 0, name, value, sizeof value, kMacroFlags) <= 0) return "";
  return value;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTestsPage, CServicePage)
  ON_COMMAND(kSelfTest, OnSelfTest)
  ON_COMMAND(kCountersReport, OnCountersReport)
  ON_COMMAND(kIoTest, OnIoTest)
  ON_COMMAND(kFaxTraceReport, OnFaxTraceReport)
  ON_COMMAND(kFaxLogReport, OnFaxLogReport)
  ON_COMMAND(kTarskButton, OnTarsk)
  ON_COMMAND(kCableTestButton, OnCableTest)
END_MESSAGE_MAP()

CTestsPage::CTestsPage() : CServicePage(kTestsPage) {}

BOOL CTestsPage::OnInitDialog() {
  CServicePage::OnInitDialog();
  VdiClient client = Client();
  bool connected = DeviceIO() && DeviceIO()->IsConnected();
  if (client && vdiDevGetInfo(client, kInfoAssertRecord) != 0) {
    char answer[kAssertRoom + 1] = "";
    if (connected)
      vdiDevSendUnderwareCmd(static_cast<WORD>(vdiDevGetInfo(client, kInfoPort)), "assert.read;", answer, kAssertRoom);
    answer[kAssertRoom] = '\0';
    ::SetDlgItemText(m_hWnd, kLastAssert, answer);
  } else {
    for (int id : {kLastAssert, kLastAssertLabel}) ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
  }
  if (!client || !(vdiDevGetInfo(client, kInfoFunctions) & kFaxFunction))
    for (int id : {kFaxTraceReport, kFaxLogReport, kFaxTraceLabel, kFaxLogLabel})
      ::ShowWindow(::GetDlgItem(m_hWnd, id), SW_HIDE);
  return TRUE;
}

void CTestsPage::OnSelfTest() {
  if (DeviceIO()) DeviceIO()->PrintSelfTest(::IsDlgButtonChecked(m_hWnd, kExtendedBox) == BST_CHECKED);
}

void CTestsPage::OnCountersReport() {
  if (DeviceIO()) DeviceIO()->PrintCountersReport();
}

void CTestsPage::OnFaxTraceReport() {
  if (DeviceIO()) DeviceIO()->PrintFaxTraceReport();
}

void CTestsPage::OnFaxLogReport() {
  if (DeviceIO()) DeviceIO()->PrintFaxLogReport(TRUE);
}

void CTestsPage::OnIoTest() {
  VdiClient client = Client();
  VdiError result = vdiDevTestPort(client, 0, 8, nullptr, 0);
  bool passed = result >= 0;
  std::string text = LoadText(passed ? kPortPassedText : kPortFailedText);
  std::string title = LoadText(passed ? kPortPassedTitle : kPortFailedTitle);
  VorneMessageBoxEx(m_hWnd, passed ? kPassedStyle : kFailedStyle, vdiDevGetInfo(client, kInfoDeviceNumber), 0, nullptr,
                    text.c_str(), title.c_str(), 0, "maintpanel", passed ? 85 : 84);
}

void CTestsPage::OnTarsk() {
  if (EnvValue("ProgramDir").empty())
    ::MessageBox(m_hWnd, "The Service Application was unable to find the REG_KEY__DIR", "Tarsk Stub",
                 MB_OK | MB_ICONEXCLAMATION);
  std::string ini = EnvValue("ProdIniFile");
  char command[MAX_PATH] = "";
  GetPrivateProfileString("Winexec", "QXLTRK", "", command, sizeof command, ini.c_str());
  if (!command[0]) return;
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (CreateProcess(nullptr, command, nullptr, nullptr, FALSE, kNormalPriority, nullptr, nullptr, &startup, &started))
    CloseHandle(started.hProcess);
}

void CTestsPage::OnCableTest() {
  std::string port = std::to_string(vdiDevGetInfo(Client(), kInfoPort) + 1);
  CableTest(port.c_str());
}

}  // namespace maintpanel
