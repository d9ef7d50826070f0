/*
 * Writes the directories, files and registry values a simulated device is found by, and registers
 * printers whose printer data names a capability file. InstallSimulatedDevice goes through
 * WriteRootFile and SetValue, which skip what they cannot open and report nothing. The printer
 * functions return false as soon as a step they check fails: InstallPrinter copies the capability
 * file and then relies on DefinePrinter, while InstallGraphicsDriverPrinter registers its driver
 * first, copies the file, and finishes by naming the default printer.
 */
#include "printing/testsupport/device_install.h"

#include <filesystem>

#include "platform/print/winspool.h"
#include "platform/windows.h"

namespace testsupport {
namespace {

constexpr const char* kProdInfo = "C:\\Program Files\\Lumaro\\prodinfo.ini";
constexpr const char* kDataDir = "C:\\Lumaro\\Data";
// The device library's registry sections below HKEY_LOCAL_MACHINE.
constexpr const char* kSuiteKey = "Software\\Corvatek\\Lumaro Series B";

// CREATE_ALWAYS empties a file that is already there, so a repeated install leaves no tail of
// longer old text. The parent directory must exist, or the open fails and nothing is written.
void WriteRootFile(const char* windowsPath, const std::string& text) {
  HANDLE file = CreateFile(windowsPath, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  CloseHandle(file);
}

// `section` is relative to kSuiteKey: "Env" becomes "Software\\Corvatek\\Lumaro Series B\\Env".
// The call opens the key if it exists and otherwise creates it with its missing parents.
void SetValue(const std::string& section, const char* name, const std::string& text) {
  const std::string path = std::string(kSuiteKey) + "\\" + section;
  HKEY key = nullptr;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr,
                     &key, nullptr) != ERROR_SUCCESS)
    return;
  // REG_SZ data is sized with its terminator: "3,LPT1,12345" has 12 characters and is stored as 13
  // bytes.
  RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                static_cast<DWORD>(text.size() + 1));
  RegCloseKey(key);
}

}  // namespace

void InstallSimulatedDevice() {
  // CreateDirectory makes one level at a time, so each parent comes before its child and before
  // the files in it. A directory that already exists only makes the call fail, which is ignored,
  // so the install can be repeated.
  CreateDirectory("C:\\Program Files", nullptr);
  CreateDirectory("C:\\Program Files\\Lumaro", nullptr);
  WriteRootFile(kProdInfo,
                "[Global Strings]\nProdFullName=QX Lumaro Series 5300\n"
                "[Module File Names]\nHiddenExe=devwatch.exe,,C:\\Program Files\\Lumaro\n"
                "[Product Identity]\nModelID=1\nIEEE1284MfgID=Corvatek\nIEEE1284ProdID=Lumaro 5300\n"
                "[VDI Settings]\nFWRevision=A.01.00\n[Model 3]\nMaxCfgParms=320\n");
  CreateDirectory("C:\\Lumaro", nullptr);
  CreateDirectory(kDataDir, nullptr);
  WriteRootFile("C:\\Lumaro\\Data\\PIDS_5300.INI",
                "[Cfg Parms]\n0=0,255\n1=0,255\n2=0,255,C\n[PML Object Names]\n8=Busy\n");
  WriteRootFile("C:\\Lumaro\\Data\\LU15_5300.INI", "[Cfg Parms]\n0=11\n1=12\n2=13\n");
  // The model environment and the model list take model 0 (the default) and 1.
  SetValue("Env", "ProdIniFile", kProdInfo);
  SetValue("Env", "DataDir", kDataDir);
  SetValue("Models", "0", "Lumaro 5300");
  SetValue("Models", "1", "Lumaro 5300");
  SetValue("Install", "NextNewDevice", "3,LPT1,12345");
}

bool DefinePrinter(const std::u16string& name, const std::u16string& port, const std::string& capabilityFile) {
  PRINTER_INFO_2W info{};
  // Zero-initialised, so the fields not set below reach the spooler as null or 0.
  info.pPrinterName = const_cast<LPWSTR>(name.c_str());
  info.pPortName = const_cast<LPWSTR>(port.c_str());
  info.pDriverName = const_cast<LPWSTR>(u"Lumaro QX 2040");
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  if (printer == nullptr) return false;
  // The size counts the bytes of the narrow string and its terminator. The return value below
  // depends on the printer having been added, not on this call.
  SetPrinterDataW(printer, u"QXCFileName", REG_SZ, reinterpret_cast<const BYTE*>(capabilityFile.c_str()),
                  static_cast<DWORD>(capabilityFile.size() + 1));
  ClosePrinter(printer);
  return true;
}

bool InstallPrinter(const std::u16string& name, const std::u16string& port, const std::string& capabilityFile,
                    const std::string& windowsPath) {
  std::error_code error;
  // The error_code overload reports a failed copy without throwing, and an earlier copy at the
  // same path is replaced.
  std::filesystem::copy_file(capabilityFile, lumaro::HostPathOf(windowsPath),
                             std::filesystem::copy_options::overwrite_existing, error);
  // A failed copy short-circuits, so no printer is defined for a file that is not there. The "~"
  // marks an absolute path: "C:\\SIM.QXC" is stored as "~C:\\SIM.QXC".
  return !error && DefinePrinter(name, port, "~" + windowsPath);
}

bool InstallGraphicsDriverPrinter(const std::u16string& name, const std::u16string& port,
                                  const std::string& capabilityFile, const std::string& windowsPath) {
  DRIVER_INFO_3W driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<LPWSTR>(u"Lumaro Graphics Driver");
  driver.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
  driver.pDriverPath = const_cast<LPWSTR>(u"gdibridge.dll");
  // The driver is registered before the printer because the printer refers to it by name. Level 3
  // has to match DRIVER_INFO_3W.
  if (!AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver))) return false;
  std::error_code error;
  std::filesystem::copy_file(capabilityFile, lumaro::HostPathOf(windowsPath),
                             std::filesystem::copy_options::overwrite_existing, error);
  if (error) return false;
  PRINTER_INFO_2W info{};
  info.pPrinterName = const_cast<LPWSTR>(name.c_str());
  info.pPortName = const_cast<LPWSTR>(port.c_str());
  info.pDriverName = driver.pName;
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE printer = nullptr;
  // A printer already registered under this name is reused, which lets the function run again in
  // the same root. `info` then has no effect beyond the name, so that printer keeps its own port
  // and driver.
  if (!OpenPrinterW(info.pPrinterName, &printer, nullptr)) printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  if (printer == nullptr) return false;
  const std::string file = "~" + windowsPath;
  SetPrinterDataW(printer, u"QXCFileName", REG_SZ, reinterpret_cast<const BYTE*>(file.c_str()),
                  static_cast<DWORD>(file.size() + 1));
  ClosePrinter(printer);
  // Each UTF-16 unit is cut to one char, which preserves ASCII names only.
  std::string narrow_name(name.begin(), name.end()), narrow_port(port.begin(), port.end());
  // The default printer is stored as "name,driver,port": a printer "Sim" on LPT1 gives
  // "Sim,winspool,LPT1".
  WriteProfileString("windows", "device", (narrow_name + ",winspool," + narrow_port).c_str());
  return true;
}

}  // namespace testsupport
