// Kernel errors to file exception causes.
#include "fax/addressbook/file_cause.h"

namespace dialcard {
namespace {
// Codes this layer's kernel may answer but does not name.
constexpr DWORD kErrorCurrentDirectory = 16;
constexpr DWORD kErrorWriteFault = 29;
constexpr DWORD kErrorReadFault = 30;
constexpr DWORD kErrorLockViolation = 33;
constexpr DWORD kErrorHandleDiskFull = 39;
constexpr DWORD kErrorCannotMake = 82;  // the directory is full
constexpr DWORD kErrorDiskFull = 112;
constexpr DWORD kErrorNegativeSeek = 131;
constexpr DWORD kErrorIoDevice = 1117;
}  // namespace

// Several kernel codes share a cause, so a cause cannot be turned back into its code: 39 and 112
// both give 13. A code not listed, 0 included, gives kCauseGeneric.
int FileCauseOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND: return 2;
    // The literals returned here must agree with the named causes in the header, such as
    // kCauseBadPath for 3, which callers can compare against.
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE: return 3;
    case ERROR_TOO_MANY_OPEN_FILES: return 4;
    case ERROR_ACCESS_DENIED: return 5;
    case ERROR_INVALID_HANDLE: return 6;
    case kErrorCurrentDirectory: return 7;
    case kErrorCannotMake: return 8;
    case kErrorNegativeSeek: return 9;
    case kErrorReadFault:
    case kErrorWriteFault:
    case ERROR_GEN_FAILURE:
    case kErrorIoDevice: return 10;
    // Sharing and lock violations keep separate causes, 11 and 12.
    case ERROR_SHARING_VIOLATION: return 11;
    case kErrorLockViolation: return 12;
    case kErrorDiskFull:
    case kErrorHandleDiskFull: return 13;
    case ERROR_HANDLE_EOF: return 14;
    default: return kCauseGeneric;
  }
}

}  // namespace dialcard
