// Staging an installation of the product in the current root.
#include "install/cleanaway/tools/staged_install.h"

#include <filesystem>
#include <fstream>

#include "platform/kernel/directories.h"
#include "platform/kernel/error.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/registry.h"
#include "platform/print/spooler_ansi.h"
#include "platform/services/winsvc.h"
#include "platform/setupapi/setupapi.h"

namespace cleanaway::staging {
namespace {

// Builds a fake installed product on the test root: files, HKLM registry keys, printers with
// drivers, a port monitor, a service and devices. StageProductInstall runs the steps in sequence
// through the small helpers here and ANDs each result into one flag, so a failed step does not
// stop the later ones but leaves the final result false. Some steps lean on earlier ones: the
// Faxes folder must exist before its Q subfolder, and the service is registered before its state
// is set.
std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// Makes a key without values. RegCreateKeyEx opens a key that already exists, so a repeated call
// also succeeds, and the handle is closed at once because only the key's presence matters.
bool AddKey(const std::string& path) {
  HKEY key;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

}  // namespace

bool WriteRootFile(const std::string& windows_path, const std::string& text) {
  const std::filesystem::path host = lumaro::HostPathOf(windows_path);
  std::error_code ec;
  // The error code is not looked at: if the folder could not be made, the stream below fails to
  // open and its state makes the function return false.
  std::filesystem::create_directories(host.parent_path(), ec);
  // Binary mode keeps the "\r\n" in the INI texts byte for byte, with no newline translation.
  std::ofstream out(host, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

bool SetText(const std::string& hklm_path, const char* name, const std::string& value) {
  HKEY key;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, hklm_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
      ERROR_SUCCESS)
    return false;
  // A REG_SZ size counts the terminating null, hence the extra byte: "KRNL386.EXE" has 11
  // characters and is stored as 12 bytes.
  const bool ok = RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                value.size() + 1) == ERROR_SUCCESS;
  RegCloseKey(key);
  return ok;
}

bool AddPrinterWithDriver(const std::string& name) {
  // The spooler structures below hold plain pointers into these local strings, so the strings must
  // stay alive and unmodified until both calls are done.
  std::u16string wname = Wide(name), port = u"LPT1:";
  DRIVER_INFO_2W driver{};
  driver.cVersion = 3;
  driver.pName = wname.data();
  std::u16string env = u"Windows NT x86", path = u"gdibridge.dll";
  driver.pEnvironment = env.data();
  driver.pDriverPath = path.data();
  // The driver goes in before the printer, since the printer refers to it by name; both carry the
  // same name. The level argument 2 has to match the DRIVER_INFO_2W structure passed with it.
  if (!AddPrinterDriverW(nullptr, 2, reinterpret_cast<LPBYTE>(&driver))) return false;
  PRINTER_INFO_2W info{};
  info.pPrinterName = wname.data();
  info.pPortName = port.data();
  info.pDriverName = wname.data();
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  if (!printer) return false;
  // Closes only the handle; the printer itself stays installed. If AddPrinterW failed above, the
  // driver added before it is left in place.
  ClosePrinter(printer);
  return true;
}


bool AddIoService() {
  SC_HANDLE manager = OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  if (!manager) return false;
  // Registered for demand start and not started here. CreateService returns null when the name is
  // already taken, so a second call on the same root returns false.
  SC_HANDLE service = CreateService(manager, "QXLPar05", "QX parallel port", SERVICE_ALL_ACCESS,
                                    SERVICE_KERNEL_DRIVER, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                                    "System32\\drivers\\qxlpar05.sys", nullptr, nullptr, nullptr, nullptr, nullptr);
  if (service) CloseServiceHandle(service);
  CloseServiceHandle(manager);
  // The handle is closed by now; its value serves only to tell whether the creation worked.
  return static_cast<bool>(service);
}

StagedInstall StageProductInstall() {
  StagedInstall staged;
  bool ok = true;
  const std::string d = kInstallDir;
  ok &= WriteRootFile(d + "\\Data\\InstInfo.ini", "[Globals]\r\nProduct=Lumaro Series A\r\n");
  ok &= WriteRootFile(d + "\\Data\\QXLMaddr.dat", "phone book");
  ok &= WriteRootFile(d + "\\Data\\QXLM_REG.INI", "[Device]\r\n");
  ok &= WriteRootFile(d + "\\Data\\Dev_1.ini", "[Dev]\r\n");
  ok &= WriteRootFile(d + "\\Data\\summary.txt", "summary");
  ok &= WriteRootFile(d + "\\bin\\psapi.dll", "psapi");
  ok &= WriteRootFile(d + "\\Docs\\letter.tif", "doc");
  ok &= WriteRootFile(d + "\\Docs\\2001\\scan.tif", "doc2");
  ok &= WriteRootFile(d + "\\Faxes\\Log\\send.log", "s");
  ok &= WriteRootFile(d + "\\Faxes\\Log\\recv.log", "r");
  ok &= WriteRootFile(d + "\\Faxes\\Log\\device.log", "d");
  ok &= WriteRootFile(d + "\\Faxes\\in0001.tif", "fax");
  // An empty folder, which WriteRootFile cannot make. CreateDirectory makes only the last path
  // component, so this has to follow the writes that create Faxes.
  ok &= CreateDirectory((d + "\\Faxes\\Q").c_str(), nullptr) != FALSE;
  ok &= WriteRootFile(d + "\\Coverpgs\\Urgent.cpg", "cover 1");
  ok &= WriteRootFile(d + "\\Coverpgs\\Mine.cpg", "cover 2");
  ok &= WriteRootFile(d + "\\Help\\homebase.hlp", "help");
  ok &= WriteRootFile(d + "\\uninst.dll", "engine");
  // The list is not the same as the files written above: homebase.exe is named here but must be
  // supplied by the caller, and files such as uninst.dll are written but not listed.
  staged.engine_files = {d + "\\bin\\homebase.exe", d + "\\Data\\QXLMaddr.dat", d + "\\Coverpgs\\Urgent.cpg",
                         d + "\\Help\\homebase.hlp"};
  // Leftovers the engine does not know about.
  ok &= WriteRootFile("C:\\WINDOWS\\SYSTEM\\devgate.dll", "x");
  ok &= WriteRootFile("C:\\WINDOWS\\SYSTEM\\objbus.dll", "x");
  ok &= WriteRootFile("C:\\WINDOWS\\SYSTEM\\spool\\drivers\\w32x86\\2\\gdibridge.dll", "x");
  ok &= WriteRootFile("C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\WIN40\\drvsheet.dll", "x");
  ok &= WriteRootFile("C:\\WINDOWS\\prodinfo.ini", "[x]\r\n");
  ok &= WriteRootFile("C:\\WINDOWS\\inf\\QXLMA.INF", "[x]\r\n");
  ok &= WriteRootFile("C:\\WINDOWS\\Twain_32\\qxlm_84\\twainshim.ds", "ds");
  ok &= WriteRootFile("C:\\WINDOWS\\Twain_32\\qxlm_84\\twainshim.ini", "[x]\r\n");

  const std::string install = "SOFTWARE\\Corvatek\\Lumaro Series A\\Install";
  // The same constants name the printers added further down, so the registry values and the
  // spooler agree.
  ok &= SetText(install, "Printer Name", kPrinter);
  ok &= SetText(install, "Fax Name", kFax);
  ok &= SetText(install, "Environment", "Windows NT x86");
  ok &= AddKey("Software\\Corvatek\\PrntrInstall");
  ok &= AddKey("System\\CurrentControlSet\\Enum\\Root\\LEGACY_QXLPAR05\\0000");
  ok &= AddKey("SYSTEM\\ControlSet001\\Control\\Print\\Printers\\QX Lumaro Series A\\PrinterDriverData");
  ok &= AddKey("SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\Version-3\\"
         "QX Lumaro Series A Fax");
  ok &= SetText("System\\CurrentControlSet\\Control\\Session Manager\\Known16DLLs", "gdibridge.dll", "gdibridge.dll");
  ok &= SetText("System\\CurrentControlSet\\Control\\Session Manager\\Known16DLLs", "KRNL386.EXE", "KRNL386.EXE");
  ok &= SetText("Software\\Microsoft\\Windows\\CurrentVersion\\Run", "QX Lumaro Series A", d + "\\bin\\homebase.exe");

  ok &= AddPrinterWithDriver(kPrinter);
  ok &= AddPrinterWithDriver(kFax);
  // The structure's fields are non-const LPSTR, so the literals need casts; the environment field
  // in the middle is left null.
  MONITOR_INFO_2A monitor{const_cast<LPSTR>("QXo00105"), nullptr, const_cast<LPSTR>("qxlmon05.dll")};
  ok &= static_cast<bool>(AddMonitorA(nullptr, 2, reinterpret_cast<LPBYTE>(&monitor)));
  ok &= AddIoService();
  // Must use the name AddIoService registers, and comes after it because that call leaves the
  // service unstarted.
  ok &= lumaro::SetServiceStateForTest("QXLPar05", SERVICE_RUNNING);
  // A non-empty result counts as success. The two class and name pairs are the ones
  // RunUninstInitialize passes to RemoveDevice, so they must change together.
  ok &= !lumaro::AddDeviceForTest("Dot4", "QX Lumaro Series A").empty();
  ok &= !lumaro::AddDeviceForTest("Image", "Lumaro Series A").empty();
  staged.ok = ok;
  return staged;
}

}  // namespace cleanaway::staging
