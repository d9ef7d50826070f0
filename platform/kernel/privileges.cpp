// Tokens and privileges: a token is a kernel object of its own kind; the
// privileges it is given are accepted, not enforced.
#include "platform/kernel/privileges.h"

#include <strings.h>

#include <cstring>
#include <memory>

#include "platform/kernel/error.h"
#include "platform/kernel/kernel_object.h"
#include "platform/kernel/system_log.h"

namespace {

constexpr DWORD kLoadDriverLuid = 10;  // the system's own number for it

class TokenObject : public lumaro::KernelObject {
 public:
  TokenObject() : KernelObject(lumaro::KernelObjectKind::kOther) {}
};

}  // namespace

BOOL OpenProcessToken(HANDLE, DWORD, HANDLE* token) {
  if (!token) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *token = lumaro::InsertKernelObject(std::make_shared<TokenObject>());
  if (!*token) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return TRUE;
}

BOOL LookupPrivilegeValue(LPCSTR, LPCSTR name, PLUID luid) {
  if (!name || !luid || strcasecmp(name, SE_LOAD_DRIVER_NAME) != 0) {
    SetLastError(ERROR_NO_SUCH_PRIVILEGE);
    return FALSE;
  }
  luid->LowPart = kLoadDriverLuid;
  luid->HighPart = 0;
  return TRUE;
}

BOOL AdjustTokenPrivileges(HANDLE token, BOOL, PTOKEN_PRIVILEGES, DWORD, PTOKEN_PRIVILEGES, LPDWORD) {
  if (!std::dynamic_pointer_cast<TokenObject>(lumaro::LookupKernelObject(token))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  lumaro::AppendSystemRecord({"privileges", "AdjustTokenPrivileges", {SE_LOAD_DRIVER_NAME}, TRUE});
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}
