// Stand-ins of the mail clients under a test's root: America Online's
// registry folder with an "aol.exe" and its version resource, and MAPI's
// WIN.INI setting and MAPI32.DLL in the system directory.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/resource_file.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace mailprobe::test {

inline void WriteRootFile(const lumaro::test::TestRoot& root, const std::string& windows_path, const std::string& text) {
  std::filesystem::path host = root.HostPath(windows_path);
  std::filesystem::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary) << text;
}

// The registry names `folder`; an "aol.exe" there whose "FileVersion" is
// `version` unless that is empty. A process reads a resource file once, so
// a test that changes the version uses a new folder.
// The product INI and the INI of the default device 77 that the detection
// reads, as the registry names them.
inline constexpr const char* kProdIni = "C:\\Program Files\\Lumaro\\ProdInfo.ini";
inline constexpr const char* kDevIni = "C:\\Lumaro\\Data\\dev77.ini";
inline void NameSettingsFiles() {
  SetRegString(kRegModelEnv, 0, "ProdIniFile", kProdIni);
  SetRegDefaultDevID(77);
  SetRegString(kRegDevice, 77, "DevIniFile", kDevIni);
}

// The client's registry key names `folder` as its "AppPath".
inline bool NameAolFolder(const std::string& folder) {
  HKEY key;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, "SOFTWARE\\America Online\\AOL\\CurrentVersion", 0, nullptr, 0,
                     KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
    return false;
  RegSetValueEx(key, "AppPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                static_cast<DWORD>(folder.size() + 1));
  RegCloseKey(key);
  return true;
}

inline bool InstallAol(const lumaro::test::TestRoot& root, const std::string& folder, const std::string& version) {
  if (!NameAolFolder(folder)) return false;
  if (version.empty()) return true;
  std::vector<lumaro::ResourceEntry> entries;
  std::string error;
  if (!lumaro::CompileResourceScript(
          "VERSIONINFO\n  FILEVERSION 4,0,0,0\n  VALUE \"FileVersion\" \"" + version + "\"\nEND\n", entries, error, "."))
    return false;
  std::vector<std::uint8_t> bytes = lumaro::WriteResourceFile(entries);
  WriteRootFile(root, folder + "\\aol.exe", "MZ");
  WriteRootFile(root, folder + "\\aol.exe.res", std::string(bytes.begin(), bytes.end()));
  return true;
}

inline void RemoveAol() { RegDeleteKey(HKEY_LOCAL_MACHINE, "SOFTWARE\\America Online\\AOL\\CurrentVersion"); }

inline void InstallMapi(const lumaro::test::TestRoot& root, bool configured, bool installed) {
  WriteProfileString("MAIL", "MAPI", configured ? "1" : "0");
  std::filesystem::remove(root.HostPath("C:\\WINDOWS\\SYSTEM\\MAPI32.DLL"));
  if (installed) WriteRootFile(root, "C:\\WINDOWS\\SYSTEM\\MAPI32.DLL", "MZ");
}

}  // namespace mailprobe::test
