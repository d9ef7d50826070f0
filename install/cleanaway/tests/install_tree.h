// The tests' view of a staged installation (tools/staged_install.h) in a
// test's root, with the recording program standing in for the main program
// and for "net", and the library run through its exports.
#pragma once

#include <string>
#include <vector>

#include "install/cleanaway/tools/staged_install.h"
#include "platform/base/wintypes.h"
#include "platform/testing/test_root.h"

namespace cleanaway::test {

using staging::kFax;
using staging::kInstallDir;
using staging::kPrinter;
using staging::StagedInstall;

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
