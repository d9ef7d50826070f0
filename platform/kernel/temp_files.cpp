// The temporary folder and temporary file names.
#include "platform/kernel/temp_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/error.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/threads.h"

namespace {

constexpr std::size_t kMaxPath = 260;

// Only the low 16 bits of `unique` reach the name, so 0x12345 with prefix "ab" in "C:\T" gives
// "C:\T\ab2345.TMP". A null prefix counts as an empty one.
std::string NameFor(const std::string& folder, LPCSTR prefix, UINT unique) {
  std::string name = folder;
  if (!name.empty() && name.back() != '\\' && name.back() != '/') name.push_back('\\');
  for (int i = 0; prefix != nullptr && i < 3 && prefix[i] != 0; ++i) name.push_back(prefix[i]);
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", unique & 0xFFFF);
  return name + digits + ".TMP";
}

}  // namespace

DWORD GetTempPathA(DWORD size, LPSTR buffer) {
  const std::string folder = std::string(lumaro::kWindowsDirectory) + "\\TEMP\\";
  std::error_code ignored;
  // A failure here is not reported: the caller still gets the folder's name, and learns of it when
  // making a file there.
  std::filesystem::create_directories(lumaro::HostPathOf(folder), ignored);
  return lumaro::CopyPathResult(folder, buffer, size);
}

UINT GetTempFileNameA(LPCSTR path, LPCSTR prefix, UINT unique, LPSTR buffer) {
  if (path == nullptr || buffer == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Copies a name with its terminator into the caller's buffer. 259 characters is the longest that
  // fits, since the terminator takes the last of the 260.
  const auto place = [&](const std::string& name) {
    if (name.size() >= kMaxPath) return false;
    name.copy(buffer, name.size());
    buffer[name.size()] = 0;
    return true;
  };
  if (unique != 0) {
    if (!place(NameFor(path, prefix, unique))) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    return unique & 0xFFFF;
  }
  const UINT start = (GetTickCount() ^ (GetCurrentProcessId() << 4)) & 0xFFFF;
  for (UINT step = 0; step < 0x10000; ++step) {
    // Zero is passed over for 1, because a return of 0 tells the caller that the call failed.
    const UINT number = ((start + step) & 0xFFFF) != 0 ? (start + step) & 0xFFFF : 1;
    const std::string name = NameFor(path, prefix, number);
    if (name.size() >= kMaxPath) {
      SetLastError(ERROR_FILENAME_EXCED_RANGE);
      return 0;
    }
    // O_EXCL makes the test for a free name and its creation one step, so two processes trying the
    // same number cannot both get it.
    const int fd = ::open(lumaro::HostPathOf(name).c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      place(name);
      return number;
    }
    // Only a name already taken is worth another number; other errors would come back for each of
    // them.
    if (errno != EEXIST) {
      SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ERROR_ACCESS_DENIED);
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
