// wininit.ini's [rename] entry: the byte transform and its file steps.
#include "install/cleanaway/wininit_rename.h"

#include "install/cleanaway/uninst_log.h"
#include "install/cleanaway/uninst_state.h"
#include "platform/kernel/directories.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file_copy.h"
#include "platform/kernel/files.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/paths.h"

namespace cleanaway {
namespace {

// Adds a delete-at-restart line to wininit.ini by way of a temporary file. MarkInWininit reads the
// whole file into memory, AddRenameEntry builds the new text without touching the disk, and the
// result is written to the temporary file and then copied over the original. Failures go to the
// uninstall log only, as MarkInWininit returns nothing.
constexpr std::string_view kHeading = "[rename]";
constexpr DWORD kChunk = 512;

// Reads the whole file; false (error in `error`) when a read fails.
bool ReadAll(HANDLE file, std::string* out, DWORD* error) {
  const WininitFaults& faults = WininitFaultsForTest();
  char buffer[kChunk];
  for (;;) {
    DWORD got = 0;
    // Checked before each read against the bytes gathered so far; a negative value turns it off.
    // With 600 and a long file, the reads at 0 and 512 bytes go through and the check at 1024
    // fails.
    if (faults.read_fails_after >= 0 && static_cast<long>(out->size()) >= faults.read_fails_after) {
      *error = ERROR_CANTREAD;
      return false;
    }
    if (!ReadFile(file, buffer, kChunk, &got, nullptr)) {
      *error = GetLastError();
      return false;
    }
    // A successful read of zero bytes is the end of the file, so an empty file yields an empty
    // string and true.
    if (got == 0) return true;
    out->append(buffer, got);
  }
}

bool WriteAll(HANDLE file, const std::string& text, DWORD* error) {
  if (WininitFaultsForTest().writes_fail) {
    *error = ERROR_CANTWRITE;
    return false;
  }
  DWORD written = 0;
  if (!WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) || written != text.size()) {
    *error = GetLastError();
    return false;
  }
  return true;
}

}  // namespace

// Returns a reference to one static object, so what a test sets here is seen by ReadAll and
// WriteAll until it is reset.
WininitFaults& WininitFaultsForTest() {
  static WininitFaults faults;
  return faults;
}

// The newest entry comes first: "[rename]\r\nNUL=A\r\n" with path B becomes
// "[rename]\r\nNUL=B\r\nNUL=A\r\n".
RenameEntryResult AddRenameEntry(std::string_view wininit, std::string_view path) {
  RenameEntryResult result;
  const std::size_t at = wininit.find(kHeading);
  if (at == std::string_view::npos) {
    result.text = wininit;
    return result;
  }
  result.found = true;
  std::size_t rest = at + kHeading.size();
  // When the heading ends the text, rest equals its size and substr gives an empty view, so
  // nothing is skipped.
  if (wininit.substr(rest, 2) == "\r\n")
    rest += 2;
  else if (wininit.substr(rest, 1) == "\n")
    rest += 1;
  result.text.reserve(wininit.size() + path.size() + 10);
  result.text.append(wininit.substr(0, at + kHeading.size()));
  result.text.append("\r\nNUL=").append(path).append("\r\n");
  result.text.append(wininit.substr(rest));
  return result;
}

void MarkInWininit(const std::string& path) {
  const std::string wininit = WindowsDir() + "\\wininit.ini";
  const std::string temp = WindowsDir() + "\\wininitTemp.ini";
  // OPEN_ALWAYS makes a missing file, which then reads as empty and has no heading, so no entry is
  // added.
  HANDLE in = CreateFile(wininit.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (in == INVALID_HANDLE_VALUE) {
    // Nothing was read: an empty copy must not take the file's place.
    WriteUninstError("Unable to open wininit.ini", GetLastError());
    DeleteFile(temp.c_str());
    return;
  }
  HANDLE out = CreateFile(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    WriteUninstError("Unable to open Temp wininit.ini", GetLastError());
    CloseHandle(in);
    return;
  }
  std::string text;
  DWORD error = 0;
  const bool read_whole = ReadAll(in, &text, &error);
  CloseHandle(in);
  if (!read_whole) {
    // An incomplete copy never replaces the file.
    WriteUninstError("Error reading from wininit.ini", error);
    // The temporary file was opened with no sharing, so its handle must be closed before
    // DeleteFile can remove it.
    CloseHandle(out);
    DeleteFile(temp.c_str());
    WriteUninstLog("wininit.ini left unchanged");
    return;
  }
  const RenameEntryResult result = AddRenameEntry(text, path);
  if (result.found) WriteUninstLog("Found rename section");
  const bool written = WriteAll(out, result.text, &error);
  // Closed before the result is checked, as both the deletion and the copy below need the unshared
  // file released.
  CloseHandle(out);
  if (!written) {
    WriteUninstError("Write Error", error);
    DeleteFile(temp.c_str());
    WriteUninstLog("wininit.ini left unchanged");
    return;
  }
  WriteUninstLog(result.found ? "Finished writing to newfile after finding rename" : "Did not find rename section");
  // FALSE allows the existing wininit.ini to be overwritten. The copy also runs when no heading
  // was found, with unchanged text.
  if (CopyFile(temp.c_str(), wininit.c_str(), FALSE)) {
    WriteUninstLog("Copied temp wininit new wininit");
  } else {
    WriteUninstLog("Unable to copy temp wininit to new wininit");
    WriteUninstError("wininit.ini copy error", GetLastError());
  }
  DeleteFile(temp.c_str());
}

}  // namespace cleanaway
