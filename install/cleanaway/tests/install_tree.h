// A staged installation of the product in a test's root: the install tree
// D, leftover files in S, W and W\Twain_32\qxlm_84, the product's registry
// keys, and through the stand-ins the two printers with their drivers, the
// port monitor, a running I/O service and the two devices. The recording
// program stands in for the main program and for "net".
#pragma once

#include <string>
#include <vector>

#include "platform/base/wintypes.h"
#include "platform/testing/test_root.h"

namespace cleanaway::test {

inline constexpr const char* kInstallDir = "C:\\Program Files\\QX Lumaro Series A";
inline constexpr const char* kPrinter = "QX Lumaro Series A Printer";
inline constexpr const char* kFax = "QX Lumaro Series A Fax";

struct StagedInstall {
  // Windows paths of the files the engine installed (its own list).
  std::vector<std::string> engine_files;
};

StagedInstall StageInstallTree(const lumaro::test::TestRoot& root);

// Writes a file at a Windows path of the root (its folders made).
void WriteRootFile(const lumaro::test::TestRoot& root, const std::string& windows_path, const std::string& text);
std::string ReadRootFile(const lumaro::test::TestRoot& root, const std::string& windows_path);
bool RootPathExists(const lumaro::test::TestRoot& root, const std::string& windows_path);
// Every file and directory below a Windows path, relative, sorted ("Data/", "Data/QXLMaddr.dat").
std::vector<std::string> TreeListing(const lumaro::test::TestRoot& root, const std::string& windows_path);

bool KeyExists(const std::string& hklm_path);
void SetText(const std::string& hklm_path, const char* name, const std::string& value);
bool ValueExists(const std::string& hklm_path, const char* name);
bool PrinterExists(const std::string& name);

// Runs UninstInitialize through the loaded library, the options dialog
// answered with the boxes of `keep` cleared ("Next >", or "Cancel").
long RunInitialize(const std::vector<int>& keep, bool cancel, DWORD value1, DWORD value2, const char* text);
long RunUnInitialize(DWORD value1, DWORD value2, const char* text);

}  // namespace cleanaway::test
