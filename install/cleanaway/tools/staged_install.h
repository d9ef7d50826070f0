// A staged installation of the product in the current root, for the tests
// and the demo: the install tree D, leftover files in S, W and
// W\Twain_32\qxlm_84, the product's registry keys, and through the
// stand-ins the two printers with their drivers, the port monitor, a running
// I/O service and the two devices. The recording program that stands in for
// the main program and "net" is the caller's to put in place.
#pragma once

#include <string>
#include <vector>

namespace cleanaway::staging {

inline constexpr const char* kInstallDir = "C:\\Program Files\\QX Lumaro Series A";
inline constexpr const char* kPrinter = "QX Lumaro Series A Printer";
inline constexpr const char* kFax = "QX Lumaro Series A Fax";

struct StagedInstall {
  bool ok = false;
  // Windows paths of the files the engine installed (its own list).
  std::vector<std::string> engine_files;
};

StagedInstall StageProductInstall();

// Writes a file at a Windows path of the root (its folders made).
bool WriteRootFile(const std::string& windows_path, const std::string& text);
// Writes a text value below HKEY_LOCAL_MACHINE (the key made).
bool SetText(const std::string& hklm_path, const char* name, const std::string& value);
// Adds a printer on "LPT1:" and a driver of its name.
bool AddPrinterWithDriver(const std::string& name);
// Adds the I/O service "QXLPar05" (a kernel driver, stopped).
bool AddIoService();

}  // namespace cleanaway::staging
