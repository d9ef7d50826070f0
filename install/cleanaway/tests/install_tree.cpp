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

}  // namespace

// Stages an installation, reads back what an uninstall left, and calls the library's exports. The
// file helpers turn Windows paths into host paths through the test root, while the registry and
// printer helpers ask the platform layer. A test stages first, then calls RunInitialize and
// RunUnInitialize in that order; the library stays loaded between them because its state has to
// last.
void WriteRootFile(const lumaro::test::TestRoot& root, const std::string& windows_path, const std::string& text) {
  const fs::path host = root.HostPath(windows_path);
  fs::create_directories(host.parent_path());
  std::ofstream(host, std::ios::binary) << text;
}

// A file that can't be opened gives an empty string, just like an empty file; use RootPathExists
// to tell them apart.
std::string ReadRootFile(const lumaro::test::TestRoot& root, const std::string& windows_path) {
  std::ifstream in(root.HostPath(windows_path), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool RootPathExists(const lumaro::test::TestRoot& root, const std::string& windows_path) {
  std::error_code ec;
  // symlink_status looks at the link itself, so a link whose target is gone still counts as
  // existing.
  return fs::exists(fs::symlink_status(root.HostPath(windows_path), ec));
}

std::vector<std::string> TreeListing(const lumaro::test::TestRoot& root, const std::string& windows_path) {
  std::vector<std::string> entries;
  const fs::path base = root.HostPath(windows_path);
  std::error_code ec;
  if (!fs::exists(base, ec)) return entries;
  // The iterator does not descend into linked directories, so nothing outside the tree is listed.
  for (auto it = fs::recursive_directory_iterator(base, ec); it != fs::recursive_directory_iterator(); ++it) {
    std::string rel = fs::relative(it->path(), base).generic_string();
    if (it->is_directory() && !it->is_symlink()) rel += "/";
    entries.push_back(rel);
  }
  // Directory order is unspecified; sorting lets a test compare the list with a fixed one.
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
  EXPECT_TRUE(staging::SetText(hklm_path, name, value));
}

bool ValueExists(const std::string& hklm_path, const char* name) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, hklm_path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD size = 0;
  // With no data buffer the query asks just for the size, so a value of any length or type is
  // found.
  const bool there = RegQueryValueEx(key, name, nullptr, nullptr, nullptr, &size) == ERROR_SUCCESS;
  RegCloseKey(key);
  return there;
}

bool PrinterExists(const std::string& name) {
  PRINTER_DEFAULTSA defaults{nullptr, nullptr, PRINTER_ALL_ACCESS};
  HANDLE printer;
  // Any failure to open with full access reads as "no printer", not just a missing name.
  if (!OpenPrinterA(name.c_str(), &printer, &defaults)) return false;
  ClosePrinter(printer);
  return true;
}

StagedInstall StageInstallTree(const lumaro::test::TestRoot& root) {
  const std::string d = kInstallDir;
  EXPECT_TRUE(lumaro::test::StageRecorder(root, d + "\\bin\\homebase.exe"));
  EXPECT_TRUE(lumaro::test::StageRecorder(root, "C:\\WINDOWS\\SYSTEM\\net.exe"));
  StagedInstall staged = staging::StageProductInstall();
  EXPECT_TRUE(staged.ok);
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
  // -99 marks an export that was not found, apart from the 0 and -1 that the tests expect.
  if (!initialize) return -99;
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    // The boxes are clicked first, since the button below ends the dialog.
    for (int id : keep) lumaro::dialog::ClickDlgItem(dialog, id);
    lumaro::dialog::ClickDlgItem(dialog, cancel ? IDCANCEL : IDOK);
  });
  const long result = initialize(value1, value2, text);
  // The responder holds references to this call's parameters, so it must not outlive the call.
  lumaro::dialog::ClearModalResponder();
  return result;
}

long RunUnInitialize(DWORD value1, DWORD value2, const char* text) {
  Export uninitialize = Find("UninstUnInitialize");
  return uninitialize ? uninitialize(value1, value2, text) : -99;
}

}  // namespace cleanaway::test
