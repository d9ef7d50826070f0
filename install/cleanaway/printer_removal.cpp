// The product's printers, drivers, I/O service, port monitor and the spooler.
#include <cstring>
#include <string>

#include "install/cleanaway/system_removal.h"
#include "install/cleanaway/uninst_log.h"
#include "install/cleanaway/uninst_state.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/privileges.h"
#include "platform/kernel/processes.h"
#include "platform/kernel/profile.h"
#include "platform/kernel/registry.h"
#include "platform/print/spooler_ansi.h"
#include "platform/services/winsvc.h"
#include "platform/user/window.h"

namespace cleanaway {
namespace {

// Takes the product out of the print system: its printers and their drivers, the I/O service and
// the port monitor. ReadProductNames fills the printer and fax names in the shared state and has
// to run before UninstallDrivers, which uses them. UninstallDrivers also takes the service manager
// handle and the NT flag from that state and sets neither. A printer or driver that cannot be
// deleted is logged and passed over, but an I/O service that refuses to stop ends the NT removal
// before the monitor and the spooler are reached.
constexpr const char* kIoService = "QXLPar05";
constexpr const char* kPortMonitor = "QXo00105";
// How long the service database lock is tried for, in steps of 100 ms.
constexpr DWORD kLockStepMs = 100;
constexpr DWORD kLockBoundMs = 10000;

// The log lines for one printer, so that RemovePrinter can serve both the printer and the fax. The
// two tables below fill the fields by position, so reordering the fields would swap messages
// without an error.
struct PrinterTexts {
  const char* deleted;
  const char* delete_failed;
  const char* open_failed_nt;
  const char* open_failed_95;
  const char* driver_deleted;
  const char* driver_failed;
};

constexpr PrinterTexts kPrinterTexts = {"DeletePrinter PASSED",
                                        "DeletePrinter Failed",
                                        "UninstallNTDriver(): OpenPrinter() failed",
                                        "Uninstall95Driver(): OpenPrinter() failed",
                                        "DeletePrinterDriver PASSED",
                                        "DeletePrinterDriver Failed"};
constexpr PrinterTexts kFaxTexts = {"DeletePrinter (FAX) PASSED",
                                    "DeletePrinter Failed (for FAX)",
                                    "UninstallNTDriver(): OpenPrinter() failed (for FAX)",
                                    "Uninstall95Driver(): OpenPrinter() failed (for FAX)",
                                    "DeletePrinterDriver (FAX) PASSED",
                                    "DeletePrinterDriver Failed (for FAX)"};

// A registry value read into a buffer that always ends in a zero.
bool ReadInstallValue(const std::string& key_path, const char* name, std::string* out) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  char buffer[MAX_PATH + 1] = {};
  DWORD type = 0, size = MAX_PATH;
  const bool ok = RegQueryValueEx(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  if (!ok) return false;
  out->assign(buffer, strnlen(buffer, MAX_PATH));
  return true;
}

// Turns on the privilege Windows requires for loading and unloading drivers. A failure is not
// passed back, and the removal is attempted anyway.
void EnableLoadDriverPrivilege(bool nt) {
  HANDLE token;
  if (!OpenProcessToken(HANDLE(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token)) return;
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  if (LookupPrivilegeValue(nullptr, SE_LOAD_DRIVER_NAME, &privileges.Privileges[0].Luid) &&
      AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) && nt)
    WriteUninstLog("EnablePrivilege worked");
  CloseHandle(token);
}

void RemovePrinter(const std::string& name, const PrinterTexts& texts, bool nt) {
  // DeletePrinter needs administer rights on the handle, which opening without these defaults
  // would not request.
  PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer;
  if (OpenPrinterA(name.c_str(), &printer, &defaults)) {
    if (nt) WriteUninstLog("UninstallNTDriver(): OpenPrinter() succeeded");
    if (DeletePrinter(printer)) {
      WriteUninstLog(texts.deleted);
    } else {
      // The error is fetched before another call, such as ClosePrinter, can replace it.
      WriteUninstError(texts.delete_failed, GetLastError());
      if (nt) WriteUninstLog("UninstallNTDriver(): DeletePrinter() failed");
    }
    const BOOL closed = ClosePrinter(printer);
    if (nt) WriteUninstLog(closed ? "ClosePrinter passed" : "ClosePrinter Failed");
  } else {
    WriteUninstLog(nt ? texts.open_failed_nt : texts.open_failed_95);
  }
  // The driver is tried even when the printer could not be opened, so one left behind without its
  // printer still gets its attempt. It comes second because a driver in use by a printer cannot be
  // deleted.
  std::string driver = name;  // the driver is deleted by the printer's name
  if (DeletePrinterDriverA(nullptr, nullptr, driver.data()))
    WriteUninstLog(texts.driver_deleted);
  else
    WriteUninstLog(texts.driver_failed);
}

// Stops a running kernel-driver service; false when it would not stop.
bool StopIoService(SC_HANDLE manager) {
  SC_HANDLE service = OpenService(manager, kIoService, SERVICE_ALL_ACCESS);
  // A service that is missing or cannot be opened counts as stopped, so the removal goes on and
  // DeleteIoService logs the failure.
  if (!service) return true;
  SERVICE_STATUS status{};
  // Stays true for a service that is not running, is no kernel driver or cannot be queried; only a
  // refused stop request gives false.
  bool stopped = true;
  if (QueryServiceStatus(service, &status) && status.dwServiceType == SERVICE_KERNEL_DRIVER &&
      (status.dwCurrentState == SERVICE_RUNNING || status.dwCurrentState == SERVICE_STOP_PENDING))
    stopped = ControlService(service, SERVICE_CONTROL_STOP, &status) != FALSE;
  CloseServiceHandle(service);
  return stopped;
}

// The lock is tried every 100 ms of the root clock, for at most 10 s: a
// holder that never lets go must not keep the uninstall waiting for ever.
SC_LOCK LockDatabase(SC_HANDLE manager) {
  const DWORD start = GetTickCount();
  for (;;) {
    SC_LOCK lock = LockServiceDatabase(manager);
    if (lock) return lock;
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFF00 to 0x00000100 it
    // gives 0x200, or 512 ms. The test follows the attempt, so the lock is tried at least once.
    if (GetTickCount() - start >= kLockBoundMs) return SC_LOCK();
    Sleep(kLockStepMs);
  }
}

void DeleteIoService(SC_HANDLE manager) {
  SC_HANDLE service = OpenService(manager, kIoService, SERVICE_ALL_ACCESS);
  if (!service) {
    WriteUninstLog("IO Driver removal failed");
    return;
  }
  SC_LOCK lock = LockDatabase(manager);
  if (!lock) {
    WriteUninstLog("Could not lock the service database");
    WriteUninstLog("IO Driver removal failed");
  } else {
    if (!DeleteService(service)) WriteUninstLog("IO Driver removal failed");
    UnlockServiceDatabase(lock);
  }
  // DeleteService only marks the service; it disappears once its last open handle is closed, so
  // this close is part of the deletion.
  CloseServiceHandle(service);
}

}  // namespace

void ReadProductNames() {
  UninstState& s = State();
  char product[MAX_PATH + 1] = {};
  GetPrivateProfileString("Globals", "Product", "", product, MAX_PATH,
                          (s.install_dir + "\\Data\\InstInfo.ini").c_str());
  WriteUninstLog(Format("Reg product name found in InstInfo.ini = %s", product));
  // A product of "Lumaro Series A" gives SOFTWARE\Corvatek\Lumaro Series A\Install, the key
  // DeleteShortcuts opens by a fixed path.
  const std::string key = std::string("SOFTWARE\\Corvatek\\") + product + "\\Install";
  struct Value {
    const char* name;
    std::string* target;
  };
  for (const Value& v : {Value{"Printer Name", &s.printer_name}, Value{"Fax Name", &s.fax_name},
                         Value{"Environment", &s.environment}}) {
    std::string text;
    if (!ReadInstallValue(key, v.name, &text)) {
      WriteUninstLog(Format("Could not read %s", v.name));
      continue;
    }
    WriteUninstLog(Format("%s = %s", v.name, text.c_str()));
    *v.target = text;
    WriteUninstLog(Format("Found %s, set the global variable to %s", v.name, text.c_str()));
  }
}

std::string MonitorFailureText(DWORD error) {
  return Format("DeleteMonitor Failed with code : %ul", static_cast<unsigned>(error));
}

void RunNetSpooler(const char* verb) {
  std::string command = std::string("net ") + verb + " spooler";
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  // Without this flag wShowWindow is ignored and a console window could appear.
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = 0;  // SW_HIDE
  PROCESS_INFORMATION info{};
  if (!CreateProcess(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return;
  // Waits without limit, so the spooler command has finished before the caller goes on. Its exit
  // code is not read.
  WaitForSingleObject(info.hProcess, INFINITE);
  CloseHandle(info.hProcess);
}

void UninstallDrivers() {
  const UninstState& s = State();
  WriteUninstLog(s.nt ? "Entering UninstallNTDriver!" : "Entering Uninstall95Driver");
  EnableLoadDriverPrivilege(s.nt);
  RemovePrinter(s.printer_name, kPrinterTexts, s.nt);
  RemovePrinter(s.fax_name, kFaxTexts, s.nt);
  if (s.nt) {
    if (!StopIoService(s.sc_manager)) {
      WriteUninstLog("Could not stop io device service");
      return;
    }
    DeleteIoService(s.sc_manager);
  }
  // Follows the printers, because the spooler refuses to delete a monitor that is still in use.
  std::string monitor = kPortMonitor;
  if (!DeleteMonitorA(nullptr, nullptr, monitor.data())) {
    const DWORD error = GetLastError();
    // An unknown monitor means there was nothing to delete, so it is not logged as a failure.
    if (error != ERROR_UNKNOWN_PRINT_MONITOR) WriteUninstLog(MonitorFailureText(error));
  }
  // Comes last, because the printer, driver and monitor calls above need a running spooler.
  if (s.nt) RunNetSpooler("stop");
}

}  // namespace cleanaway
