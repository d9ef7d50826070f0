// The product's directories and registry entries, removed after the
// engine's own removal.
//
// Listed keys are deleted with their subkeys: the printer and driver keys
// hold some ("PrinterDriverData"), which a plain key deletion refuses.
#include <string>

#include "install/cleanaway/cleanup_steps.h"
#include "install/cleanaway/uninst_log.h"
#include "install/cleanaway/uninst_state.h"
#include "platform/kernel/directories.h"
#include "platform/kernel/error.h"
#include "platform/kernel/registry.h"
#include "platform/shell/registry_tree_calls.h"

namespace cleanaway {
namespace {

// Removes empty product directories and the product's registry keys and values.
// RemoveProductDirectories reads the install directory and its verdict from the shared state, so
// those must be set first; the Twain directories are tried regardless. CleanRegistry needs no
// state and works from fixed names. Nothing here stops at a failure: directory errors are logged
// and registry errors are ignored.
constexpr const char* kControlSets[] = {"ControlSet001", "ControlSet002", "ControlSet003", "CurrentControlSet"};
constexpr const char* kDriverKey = "\\Control\\Print\\Environments\\Windows NT x86\\Drivers\\Version-3\\";

// One per module of the printing system.
constexpr const char* kKnown16Dlls[] = {
    "basekit.dll",     "tonemill.dll", "printcore.dll", "bandmill.dll",  "deepraster.dll", "upscaler.dll",
    "upscaleutil.dll", "jobwrap.dll",  "gdibridge.dll", "drvsheet.dll",  "alertmon.dll",   "carepanel.exe",
    "linkexec.exe",    "tunebox.exe",  "alertres.dll",  "sheetres.dll",  "jobres.DLL"};

// Writes the given line before trying, so the log shows the attempt whatever its outcome.
// RemoveDirectory refuses a directory that still holds something, so files left in it survive.
void RemoveDir(const std::string& log, const std::string& path) {
  WriteUninstLog(log);
  if (!RemoveDirectory(path.c_str())) WriteUninstLog(Format("Error %d while deleting directory\n", static_cast<int>(GetLastError())));
}

// Asks only for the subkey at index 0, as one is enough to answer. A key that cannot be opened
// counts as having none.
bool HasSubkeys(HKEY root, const char* path) {
  HKEY key;
  if (RegOpenKeyEx(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  char name[MAX_PATH];
  DWORD size = sizeof name;
  const bool any = RegEnumKeyEx(key, 0, name, &size, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
  RegCloseKey(key);
  return any;
}

void DeleteValue(const char* key_path, const char* value) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, key_path, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) return;
  RegDeleteValue(key, value);
  RegCloseKey(key);
}

}  // namespace

void RemoveProductDirectories() {
  const UninstState& s = State();
  const std::string d = s.install_dir;
  if (s.install_dir_usable) {
    // This attempt succeeds only if the directory is already empty. The same call is repeated
    // after the subdirectories, whose removal may have emptied it.
    RemoveDir(Format("Removing %s", d.c_str()), d);
    RemoveDir("Removing Bin directory", d + "\\Bin");
    RemoveDir("Removing Coverpgs directory", d + "\\Coverpgs");
    RemoveDir("Removing Data directory", d + "\\Data");
    RemoveDir("Removing Docs directory", d + "\\Docs");
    RemoveDir("Removing Help directory", d + "\\Help");
    // Log and Q go before Faxes, which cannot be removed while either is there.
    RemoveDir("Removing Faxes\\Log directory", d + "\\Faxes\\Log");
    RemoveDir("Removing Faxes\\Q directory", d + "\\Faxes\\Q");
    RemoveDir("Removing Faxes directory", d + "\\Faxes");
    RemoveDir(Format("Removing %s", d.c_str()), d);
  }
  const std::string w = WindowsDir();
  RemoveDir("Removing Twain_32\\qxlm_84 directory", w + "\\Twain_32\\qxlm_84");
  RemoveDir("Removing Twain_32 directory", w + "\\Twain_32");
}

void CleanRegistry() {
  SHDeleteKey(HKEY_LOCAL_MACHINE, "Software\\Corvatek\\PrntrInstall");
  // Windows keeps a LEGACY_ key for a driver service of this kind; the rest of the name is
  // kIoService in capitals. CurrentControlSet is a link to one of the numbered sets, so its pass
  // may find the key already gone.
  for (const char* set : kControlSets)
    SHDeleteKey(HKEY_LOCAL_MACHINE, (std::string("System\\") + set + "\\Enum\\Root\\LEGACY_QXLPAR05").c_str());
  for (const char* set : kControlSets) {
    const std::string base = std::string("SYSTEM\\") + set;
    SHDeleteKey(HKEY_LOCAL_MACHINE, (base + kDriverKey + "QX Lumaro Series A").c_str());
    SHDeleteKey(HKEY_LOCAL_MACHINE, (base + "\\Control\\Print\\Printers\\QX Lumaro Series A").c_str());
  }
  const std::string current = std::string("SYSTEM\\CurrentControlSet") + kDriverKey;
  SHDeleteKey(HKEY_LOCAL_MACHINE, (current + "QX Lumaro Series A Fax").c_str());
  SHDeleteKey(HKEY_LOCAL_MACHINE, (current + "QX Lumaro Series A Printer").c_str());
  SHDeleteKey(HKEY_CURRENT_USER,
              "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Printers\\QX Lumaro Series A Printer");
  // Other products may keep keys under this one, so it goes only when no subkey is left. The check
  // matters on 9x, where RegDeleteKey takes subkeys along. It has to follow the PrntrInstall
  // deletion, which may remove the last subkey.
  if (!HasSubkeys(HKEY_LOCAL_MACHINE, "Software\\Corvatek")) RegDeleteKey(HKEY_LOCAL_MACHINE, "Software\\Corvatek");
  for (const char* dll : kKnown16Dlls)
    DeleteValue("System\\CurrentControlSet\\Control\\Session Manager\\Known16DLLs", dll);
  DeleteValue("Software\\Microsoft\\Windows\\CurrentVersion\\Run", "QX Lumaro Series A");
}

}  // namespace cleanaway
