// Staging an installation of the product in a test root.
#include "install/cleanaway/tests/install_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/error.h"
#include "platform/kernel/message_box.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/registry.h"
#include "platform/print/spooler_ansi.h"
#include "platform/services/winsvc.h"
#include "platform/setupapi/setupapi.h"
#include "platform/testing/recorder.h"

namespace cleanaway::test {
namespace {

namespace fs = std::filesystem;

std::u16string Wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }

void AddPrinterWithDriver(const std::string& name) {
  std::u16string wname = Wide(name), port = u"LPT1:";
  DRIVER_INFO_2W driver{};
  driver.cVersion = 3;
  driver.pName = wname.data();
  std::u16string env = u"Windows NT x86", path = u"gdibridge.dll";
  driver.pEnvironment = env.data();
  driver.pDriverPath = path.data();
  ASSERT_TRUE(AddPrinterDriverW(nullptr, 2, reinterpret_cast<LPBYTE>(&driver)));
  PRINTER_INFO_2W info{};
  info.pPrinterName = wname.data();
  info.pPortName = port.data();
  info.pDriverName = wname.data();
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  HANDLE printer = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info));
  ASSERT_TRUE(printer);
  ClosePrinter(printer);
}

void AddKey(const std::string& path) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace

void WriteRootFile(const lumaro::test::TestRoot& root, const std::string& windows_path, const std::string& text) {
  const fs::path host = root.HostPath(windows_path);
  fs::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary) << text;
}

std::string ReadRootFile(const lumaro::test::TestRoot& root, const std::string& windows_path) {
  std::ifstream in(root.HostPath(windows_path), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool RootPathExists(const lumaro::test::TestRoot& root, const std::string& windows_path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(root.HostPath(windows_path), ec));
}

std::vector<std::string> TreeListing(const lumaro::test::TestRoot& root, const std::string& windows_path) {
  std::vector<std::string> entries;
  const fs::path base = root.HostPath(windows_path);
  std::error_code ec;
  if (!fs::exists(base, ec)) return entries;
  for (auto it = fs::recursive_directory_iterator(base, ec); it != fs::recursive_directory_iterator(); ++it) {
    std::string rel = fs::relative(it->path(), base).generic_string();
    if (it->is_directory() && !it->is_symlink()) rel += "/";
    entries.push_back(rel);
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

bool KeyExists(const std::string& hklm_path) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, hklm_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

void SetText(const std::string& hklm_path, const char* name, const std::string& value) {
  HKEY key;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, hklm_path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           nullptr),
            ERROR_SUCCESS);
  RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()), value.size() + 1);
  RegCloseKey(key);
}

bool ValueExists(const std::string& hklm_path, const char* name) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, hklm_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD size = 0;
  const bool there = RegQueryValueEx(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return there;
}

bool PrinterExists(const std::string& name) {
  PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer;
  if (!OpenPrinterA(name.c_str(), &printer, &defaults)) return false;
  ClosePrinter(printer);
  return true;
}

StagedInstall StageInstallTree(const lumaro::test::TestRoot& root) {
  StagedInstall staged;
  const std::string d = kInstallDir;
  EXPECT_TRUE(lumaro::test::StageRecorder(root, d + "\\bin\\homebase.exe"));
  EXPECT_TRUE(lumaro::test::StageRecorder(root, "C:\\WINDOWS\\SYSTEM\\net.exe"));
  WriteRootFile(root, d + "\\Data\\InstInfo.ini", "[Globals]\r\nProduct=Lumaro Series A\r\n");
  WriteRootFile(root, d + "\\Data\\QXLMaddr.dat", "phone book");
  WriteRootFile(root, d + "\\Data\\QXLM_REG.INI", "[Device]\r\n");
  WriteRootFile(root, d + "\\Data\\Dev_1.ini", "[Dev]\r\n");
  WriteRootFile(root, d + "\\Data\\summary.txt", "summary");
  WriteRootFile(root, d + "\\bin\\psapi.dll", "psapi");
  WriteRootFile(root, d + "\\Docs\\letter.tif", "doc");
  WriteRootFile(root, d + "\\Docs\\2001\\scan.tif", "doc2");
  WriteRootFile(root, d + "\\Faxes\\Log\\send.log", "s");
  WriteRootFile(root, d + "\\Faxes\\Log\\recv.log", "r");
  WriteRootFile(root, d + "\\Faxes\\Log\\device.log", "d");
  WriteRootFile(root, d + "\\Faxes\\in0001.tif", "fax");
  fs::create_directories(root.HostPath(d + "\\Faxes\\Q"));
  WriteRootFile(root, d + "\\Coverpgs\\Urgent.cpg", "cover 1");
  WriteRootFile(root, d + "\\Coverpgs\\Mine.cpg", "cover 2");
  WriteRootFile(root, d + "\\Help\\homebase.hlp", "help");
  WriteRootFile(root, d + "\\uninst.dll", "engine");
  staged.engine_files = {d + "\\bin\\homebase.exe", d + "\\Data\\QXLMaddr.dat", d + "\\Coverpgs\\Urgent.cpg",
                         d + "\\Help\\homebase.hlp"};
  // Leftovers the engine does not know about.
  WriteRootFile(root, "C:\\WINDOWS\\SYSTEM\\devgate.dll", "x");
  WriteRootFile(root, "C:\\WINDOWS\\SYSTEM\\objbus.dll", "x");
  WriteRootFile(root, "C:\\WINDOWS\\SYSTEM\\spool\\drivers\\w32x86\\2\\gdibridge.dll", "x");
  WriteRootFile(root, "C:\\WINDOWS\\SYSTEM\\SPOOL\\DRIVERS\\WIN40\\drvsheet.dll", "x");
  WriteRootFile(root, "C:\\WINDOWS\\prodinfo.ini", "[x]\r\n");
  WriteRootFile(root, "C:\\WINDOWS\\inf\\QXLMA.INF", "[x]\r\n");
  WriteRootFile(root, "C:\\WINDOWS\\Twain_32\\qxlm_84\\twainshim.ds", "ds");
  WriteRootFile(root, "C:\\WINDOWS\\Twain_32\\qxlm_84\\twainshim.ini", "[x]\r\n");

  const std::string install = "SOFTWARE\\Corvatek\\Lumaro Series A\\Install";
  SetText(install, "Printer Name", kPrinter);
  SetText(install, "Fax Name", kFax);
  SetText(install, "Environment", "Windows NT x86");
  AddKey("Software\\Corvatek\\PrntrInstall");
  AddKey("System\\CurrentControlSet\\Enum\\Root\\LEGACY_QXLPAR05\\0000");
  AddKey("SYSTEM\\ControlSet001\\Control\\Print\\Printers\\QX Lumaro Series A\\PrinterDriverData");
  AddKey("SYSTEM\\CurrentControlSet\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\Version-3\\"
         "QX Lumaro Series A Fax");
  SetText("System\\CurrentControlSet\\Control\\Session Manager\\Known16DLLs", "gdibridge.dll", "gdibridge.dll");
  SetText("System\\CurrentControlSet\\Control\\Session Manager\\Known16DLLs", "KRNL386.EXE", "KRNL386.EXE");
  SetText("Software\\Microsoft\\Windows\\CurrentVersion\\Run", "QX Lumaro Series A", d + "\\bin\\homebase.exe");

  AddPrinterWithDriver(kPrinter);
  AddPrinterWithDriver(kFax);
  MONITOR_INFO_2A monitor{const_cast<LPSTR>("QXo00105"), nullptr, const_cast<LPSTR>("qxlmon05.dll")};
  EXPECT_TRUE(AddMonitorA(nullptr, 2, reinterpret_cast<LPBYTE>(&monitor)));
  SC_HANDLE manager = OpenSCManager(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
  SC_HANDLE service = CreateService(manager, "QXLPar05", "QX parallel port", SERVICE_ALL_ACCESS,
                                    SERVICE_KERNEL_DRIVER, SERVICE_DEMAND_START, SERVICE_ERROR_NORMAL,
                                    "System32\\drivers\\qxlpar05.sys", nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_TRUE(service);
  CloseServiceHandle(service);
  CloseServiceHandle(manager);
  EXPECT_TRUE(lumaro::SetServiceStateForTest("QXLPar05", SERVICE_RUNNING));
  EXPECT_FALSE(lumaro::AddDeviceForTest("Dot4", "QX Lumaro Series A").empty());
  EXPECT_FALSE(lumaro::AddDeviceForTest("Image", "Lumaro Series A").empty());
  return staged;
}

namespace {

using Export = LONG (*)(DWORD, DWORD, LPCSTR);

Export Find(const char* name) {
  HMODULE library = LoadLibrary("cleanaway.dll");  // stays loaded: the state lives in it
  EXPECT_TRUE(library);
  return library ? reinterpret_cast<Export>(GetProcAddress(library, name)) : nullptr;
}

}  // namespace

long RunInitialize(const std::vector<int>& keep, bool cancel, DWORD value1, DWORD value2, const char* text) {
  Export initialize = Find("UninstInitialize");
  if (!initialize) return -99;
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    for (int id : keep) lumaro::dialog::ClickDlgItem(dialog, id);
    lumaro::dialog::ClickDlgItem(dialog, cancel ? IDCANCEL : IDOK);
  });
  const long result = initialize(value1, value2, text);
  lumaro::dialog::ClearModalResponder();
  return result;
}

long RunUnInitialize(DWORD value1, DWORD value2, const char* text) {
  Export uninitialize = Find("UninstUnInitialize");
  return uninitialize ? uninitialize(value1, value2, text) : -99;
}

}  // namespace cleanaway::test
