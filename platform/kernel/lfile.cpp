#include "platform/kernel/lfile.h"

#include "platform/kernel/error.h"

namespace {

HANDLE HandleOf(HFILE file) { return HANDLE::FromValue(static_cast<DWORD>(file)); }

}  // namespace

LONG _llseek(HFILE file, LONG offset, int origin) {
  if (origin < 0 || origin > 2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return HFILE_ERROR;
  }
  // The 32-bit form: a position past 2 GiB cannot be named, and one before
  // the start fails.
  const DWORD at = SetFilePointer(HandleOf(file), offset, nullptr, static_cast<DWORD>(origin));
  if (at == INVALID_SET_FILE_POINTER && GetLastError() != ERROR_SUCCESS) return HFILE_ERROR;
  return static_cast<LONG>(at);
}

UINT _lread(HFILE file, LPVOID buffer, UINT bytes) {
  DWORD done = 0;
  if (!ReadFile(HandleOf(file), buffer, bytes, &done, nullptr)) return static_cast<UINT>(HFILE_ERROR);
  return done;
}

UINT _lwrite(HFILE file, LPCSTR buffer, UINT bytes) {
  DWORD done = 0;
  if (!WriteFile(HandleOf(file), buffer, bytes, &done, nullptr)) return static_cast<UINT>(HFILE_ERROR);
  return done;
}
