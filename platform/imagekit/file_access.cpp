// Reading and writing whole files by Windows path.
#include "platform/imagekit/file_access.h"

#include <cstring>

#include "platform/imagekit/imagekit.h"
#include "platform/kernel/error.h"
#include "platform/kernel/files.h"
#include "platform/kernel/paths.h"

namespace lumaro::kit {

namespace {

// Files the kit reads are at most this size (a lying or huge file is refused
// before it fills memory): four times the largest bitmap.
constexpr uint64_t kMaxFileBytes = uint64_t{1} << 30;

// Closes the handle on every way out of the reader and the writer. CreateFile reports failure as
// INVALID_HANDLE_VALUE, not null, hence the test.
struct HandleCloser {
  HANDLE h;
  ~HandleCloser() {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
};

}  // namespace

// A name with no file behind it passes, since a save may create it. The length must leave room for
// the ending zero within MAX_PATH.
int CheckFileName(const char* name) {
  if (name == nullptr || name[0] == '\0' || std::strlen(name) >= static_cast<size_t>(MAX_PATH)) return kKitBadFileName;
  DWORD attributes = GetFileAttributes(name);
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return kKitBadFileName;
  return kKitSuccess;
}

bool FileExists(const char* name) {
  DWORD attributes = GetFileAttributes(name);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

int ReadWholeFile(const char* name, Bytes& out) {
  int rc = CheckFileName(name);
  if (rc != kKitSuccess) return rc;
  HandleCloser file{CreateFile(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr)};
  if (file.h == INVALID_HANDLE_VALUE) {
    DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return kKitFileNotFound;
    return kKitCannotOpen;
  }
  DWORD high = 0;
  DWORD low = GetFileSize(file.h, &high);
  uint64_t size = (static_cast<uint64_t>(high) << 32) | low;
  // INVALID_FILE_SIZE can also be the low half of a real size, so the last error decides.
  if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS) return kKitCannotOpen;
  if (size > kMaxFileBytes) return kKitNoMemory;
  out.resize(static_cast<size_t>(size));
  size_t done = 0;
  while (done < out.size()) {
    DWORD got = 0;
    // ReadFile counts in a DWORD, so the file comes in pieces of at most 16 MiB: 40 MiB takes
    // reads of 16, 16 and 8.
    DWORD want = static_cast<DWORD>(std::min<size_t>(out.size() - done, 1u << 24));
    if (!ReadFile(file.h, out.data() + done, want, &got, nullptr)) return kKitCannotOpen;
    // The file may have become shorter since its size was taken; the buffer is then cut to what
    // arrived.
    if (got == 0) break;
    done += got;
  }
  out.resize(done);
  return kKitSuccess;
}

// CREATE_ALWAYS empties a file that is already there, so callers must have their bytes complete
// before this call. Share mode 0 keeps others from opening it meanwhile.
int WriteWholeFile(const char* name, const Bytes& bytes) {
  int rc = CheckFileName(name);
  if (rc != kKitSuccess) return rc;
  HandleCloser file{CreateFile(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)};
  if (file.h == INVALID_HANDLE_VALUE) return kKitCannotCreate;
  size_t done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 24));
    // A write of zero bytes counts as failed, or the loop would never advance.
    if (!WriteFile(file.h, bytes.data() + done, want, &wrote, nullptr) || wrote == 0) return kKitWriteFailed;
    done += wrote;
  }
  return kKitSuccess;
}

}  // namespace lumaro::kit
