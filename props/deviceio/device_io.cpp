// The device access class: its own client, the parameters, and the
// internal pages the device prints.
#include "props/deviceio/device_io.h"

#include <cctype>

#include "devgate/devgate_utils.h"
#include "props/deviceio/service_id.h"
#include "uikit/alertbox/alertbox.h"

namespace {

constexpr WORD kInfoDeviceNumber = 10;
constexpr WORD kObjPrintPage = 10;
constexpr WORD kObjFaxLog = 62;
constexpr int kParmExtendedSelfTest = 183;
constexpr int kParmExtendedFaxLog = 184;
constexpr WORD kObjServiceDate = 154;
constexpr DWORD kResetServiceDate = 0x200;
constexpr std::size_t kServiceDateRead = 15;
constexpr WORD kPageFaxTrace = 2, kPageReport3 = 3, kPageSelfTest = 4, kPageCounters = 6, kPrintFaxLog = 4;

std::string ModuleText(HMODULE module, UINT id) {
  char text[512] = "";
  LoadString(module, id, text, sizeof text);
  return text;
}

// The thread's top window stands for its main window (none: no owner).
HWND ThreadMainWindow() { return GetActiveWindow(); }

}  // namespace

DeviceIOPolicy DeviceIOPolicy::Library(HMODULE module, std::string (*load_text)(UINT)) {
  DeviceIOPolicy policy;
  policy.module = module;
  policy.load_text = load_text;
  return policy;
}

DeviceIOPolicy DeviceIOPolicy::Service(HMODULE module, LONG device_id) {
  DeviceIOPolicy policy;
  policy.device_id = device_id;
  policy.module = module;
  policy.style = 0xC0100001;
  policy.with_device_number = FALSE;
  policy.with_module = FALSE;
  policy.offline_caption = 8;
  policy.offline_text = 9;
  policy.other_caption = 6;
  policy.parm_with_result = TRUE;
  return policy;
}

CDeviceIO::CDeviceIO(const DeviceIOPolicy& policy) : policy_(policy) {
  client_ = vdiRegisterClient("Service", 0);
  device_id_ = policy_.device_id;
  VdiError status = vdiDevConnectDevID(client_, device_id_);
  // A new client is already bound to the default device, which the device
  // library answers with 0 whether or not the device is there: off line,
  // the reconnection's answer says what happened.
  if (status >= 0 && !vdiDevOnline(client_)) status = vdiDevReconnect(client_);
  if (status < 0) {
    connected_ = FALSE;
  } else {
    registration_ = vdiPMLRegister(client_, nullptr, 0);
  }
  if (!connected_) ShowConnectionFailure(status);
}

CDeviceIO::~CDeviceIO() {
  ParmSetInt(kParmExtendedFaxLog, 0);
  ParmSetInt(kParmExtendedSelfTest, 0);
  if (client_) {
    vdiPMLUnRegister(client_);
    // Unregistered whether or not it connected: a client left behind keeps
    // the device manager program running.
    vdiUnregisterClient(client_);
  }
}

std::string CDeviceIO::Text(UINT id) const {
  return policy_.load_text ? policy_.load_text(id) : ModuleText(policy_.module, id);
}

void CDeviceIO::ShowConnectionFailure(VdiError status) {
  bool offline = status == kVdiOffline;
  std::string caption = Text(offline ? policy_.offline_caption : policy_.other_caption);
  std::string text;
  if (offline && policy_.offline_text) {
    text = Text(policy_.offline_text);
  } else {
    char library_text[261] = "";
    vdiGetErrorString(status, library_text, sizeof library_text - 1);
    text = library_text;
  }
  DWORD device = policy_.with_device_number ? vdiDevGetInfo(client_, kInfoDeviceNumber) : 0;
  VorneMessageBoxEx(ThreadMainWindow(), policy_.style, device, 0, policy_.with_module ? policy_.module : nullptr,
                    text.c_str(), caption.c_str(), 0, policy_.source, policy_.line);
}

int CDeviceIO::ParmSetInt(int parameter, int value) {
  if (!connected_) return 0;
  return vdiParmSetInt(client_, parameter, static_cast<DWORD>(value));
}

DWORD CDeviceIO::ParmGetInt(int parameter) {
  if (!connected_) return 0;
  WORD value = 0;
  VdiError result = vdiParmGetInt(client_, parameter, &value);
  if (!policy_.parm_with_result) return value;
  return (static_cast<DWORD>(result) & 0xFFFF0000u) | value;
}

WORD CDeviceIO::ReadParm2() { return connected_ ? static_cast<WORD>(ParmGetInt(2) & 0xFFFF) : 0; }

int CDeviceIO::GetFirmwareRevision(char* buffer) {
  if (connected_) vdiUIMGetFirmwareRevision(client_, buffer);
  return 0;
}

BOOL CDeviceIO::PrintPage(WORD object, WORD value) {
  if (!management_ || !connected_) return FALSE;
  return SetPMLEnum(client_, object, value);
}

BOOL CDeviceIO::PrintSelfTest(BOOL extended) {
  if (!management_ || !connected_) return FALSE;
  ParmSetInt(kParmExtendedSelfTest, extended ? 1 : 0);
  return PrintPage(kObjPrintPage, kPageSelfTest);
}

BOOL CDeviceIO::PrintReport3() { return PrintPage(kObjPrintPage, kPageReport3); }
BOOL CDeviceIO::PrintFaxTraceReport() { return PrintPage(kObjPrintPage, kPageFaxTrace); }
BOOL CDeviceIO::PrintCountersReport() { return PrintPage(kObjPrintPage, kPageCounters); }

BOOL CDeviceIO::PrintFaxLogReport(BOOL extended) {
  if (!management_ || !connected_) return FALSE;
  ParmSetInt(kParmExtendedFaxLog, extended ? 1 : 0);
  return PrintPage(kObjFaxLog, kPrintFaxLog);
}

int CDeviceIO::ParmReset(DWORD flags) { return connected_ ? vdiParmReset(client_, flags) : 0; }

std::string CDeviceIO::GetServiceId() {
  if (!connected_) return "00000";
  return ServiceIdOfDate(std::string(GetPMLString(client_, kObjServiceDate)).substr(0, kServiceDateRead));
}

BOOL CDeviceIO::SetServiceId(const std::string& typed) {
  if (!connected_) return FALSE;
  if (typed == "00000") return ParmReset(kResetServiceDate) >= 0 ? TRUE : FALSE;
  std::optional<std::string> date = DateOfServiceId(typed);
  return date ? SetPMLString(client_, kObjServiceDate, date->c_str()) : FALSE;
}

std::string CDeviceIO::GetBoardRevision() {
  if (!connected_) return "";
  constexpr WORD kInfoPort = 9;
  char reply[17] = "";
  auto port = static_cast<WORD>(vdiDevGetInfo(client_, kInfoPort));
  if (vdiDevSendUnderwareCmd(port, "udw.get_board_rev;", reply, 16) < 0) return "";
  reply[16] = '\0';
  std::string text = reply;
  std::size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return "";
  std::size_t end = start;
  while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
  return text.substr(start, end - start);
}

UINT CDeviceIO::StartToolbox(bool align) { return WinExecByKey("carepanel", align ? "-s50" : "-s51", SW_SHOW); }
