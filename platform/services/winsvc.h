// The service control manager: services are registry keys below
// HKLM "System\CurrentControlSet\Services\<name>", their run state a record
// below the root ("kernel/services/<name>"), so every process of a root sees
// one set of services. Nothing runs: a service is only its state.
#pragma once

#include <string>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"
#include "platform/kernel/handles.h"

using SC_HANDLE = HANDLE;
using SC_LOCK = HANDLE;

struct SERVICE_STATUS {
  DWORD dwServiceType;
  DWORD dwCurrentState;
  DWORD dwControlsAccepted;
  DWORD dwWin32ExitCode;
  DWORD dwServiceSpecificExitCode;
  DWORD dwCheckPoint;
  DWORD dwWaitHint;
};
using LPSERVICE_STATUS = SERVICE_STATUS*;

inline constexpr DWORD SC_MANAGER_ALL_ACCESS = 0xF003F;
inline constexpr DWORD SERVICE_ALL_ACCESS = 0xF01FF;
inline constexpr DWORD SERVICE_KERNEL_DRIVER = 0x1;
inline constexpr DWORD SERVICE_WIN32_OWN_PROCESS = 0x10;
inline constexpr DWORD SERVICE_STOPPED = 1;
inline constexpr DWORD SERVICE_STOP_PENDING = 3;
inline constexpr DWORD SERVICE_RUNNING = 4;
inline constexpr DWORD SERVICE_ACCEPT_STOP = 0x1;
inline constexpr DWORD SERVICE_CONTROL_STOP = 1;
inline constexpr DWORD SERVICE_DEMAND_START = 3;
inline constexpr DWORD SERVICE_ERROR_NORMAL = 1;

inline constexpr DWORD ERROR_SERVICE_CANNOT_ACCEPT_CTRL = 1061;
inline constexpr DWORD ERROR_SERVICE_DATABASE_LOCKED = 1055;
inline constexpr DWORD ERROR_SERVICE_DOES_NOT_EXIST = 1060;
inline constexpr DWORD ERROR_SERVICE_EXISTS = 1073;
inline constexpr DWORD ERROR_SERVICE_MARKED_FOR_DELETE = 1072;
inline constexpr DWORD ERROR_SERVICE_NOT_ACTIVE = 1062;

inline constexpr const char* kServicesKey = "System\\CurrentControlSet\\Services";

// Null with ERROR_ACCESS_DENIED when a test made the manager refuse.
PLATFORM_API SC_HANDLE OpenSCManager(LPCSTR machine, LPCSTR database, DWORD access);
PLATFORM_API SC_HANDLE OpenService(SC_HANDLE manager, LPCSTR name, DWORD access);
// Makes the service's key ("Type", "Start", "ErrorControl", "ImagePath",
// "DisplayName") and a stopped run state.
PLATFORM_API SC_HANDLE CreateService(SC_HANDLE manager, LPCSTR name, LPCSTR display_name, DWORD access,
                                     DWORD service_type, DWORD start_type, DWORD error_control, LPCSTR binary_path,
                                     LPCSTR load_order_group, LPDWORD tag_id, LPCSTR dependencies, LPCSTR start_name,
                                     LPCSTR password);
PLATFORM_API BOOL QueryServiceStatus(SC_HANDLE service, LPSERVICE_STATUS status);
// SERVICE_CONTROL_STOP moves a running service that accepts stops to
// stopped (a service marked for deletion then loses its key).
PLATFORM_API BOOL ControlService(SC_HANDLE service, DWORD control, LPSERVICE_STATUS status);
// One holder in the root; a holder that ended leaves the lock free.
PLATFORM_API SC_LOCK LockServiceDatabase(SC_HANDLE manager);
PLATFORM_API BOOL UnlockServiceDatabase(SC_LOCK lock);
// Marks the service; its key goes at once when it is stopped, else at its stop.
PLATFORM_API BOOL DeleteService(SC_HANDLE service);
PLATFORM_API BOOL CloseServiceHandle(SC_HANDLE handle);

namespace lumaro {
// Test hooks: a service's run state and whether it accepts a stop; the
// manager refusing to open (ERROR_ACCESS_DENIED) from now on.
PLATFORM_API bool SetServiceStateForTest(const std::string& name, DWORD state, bool accepts_stop = true);
PLATFORM_API bool FailServiceManagerForTest(bool fail);
}  // namespace lumaro
