#include "foundation/objbus/ended_holders.h"

#include <map>
#include <vector>

#include "foundation/objbus/library_state.h"
#include "foundation/suitecommon/shared_block.h"
#include "foundation/suitecommon/suitecommon.h"

namespace objbus {
namespace {

BOOL CollectRegistration(DWORD id, LPCSTR, LPARAM user) {
  reinterpret_cast<std::vector<DWORD>*>(user)->push_back(id);
  return TRUE;
}

DWORD ObjectOf(ObjRegistration registration) {
  suitecommon::LockedBlock reg(registration);
  return reg.data() ? RegistrationRecord(reg.data()).object() : 0;
}

}  // namespace

bool ProcessEnded(DWORD process_id) {
  if (process_id == 0 || process_id == GetCurrentProcessId()) return false;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process_id);
  // No such process; any other failure (no handle left) counts as running.
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
  bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}

bool LockHeldByLiveProcess(ObjectRecord& o) {
  if (!o.locked()) return false;
  if (!ProcessEnded(o.lock_owner())) return true;
  o.Unlock();
  return false;
}

void DropRegistrationsOfEndedProcesses(DWORD object, ObjRegistration keep) {
  std::vector<DWORD> registrations;
  EnumClients(LockObjectClientsList(), CollectRegistration, reinterpret_cast<LPARAM>(&registrations));
  std::map<DWORD, bool> ended;  // by process ID, asked once
  std::uint32_t dropped = 0;
  for (DWORD registration : registrations) {
    if (registration == keep || ObjectOf(registration) != object) continue;
    DWORD process_id = ClientProcess(LockObjectClientsList(), registration);
    auto [it, fresh] = ended.try_emplace(process_id, false);
    if (fresh) it->second = ProcessEnded(process_id);
    if (!it->second) continue;
    RemoveClient(LockObjectClientsList(), registration);
    suitecommon::FreeBlock(registration);
    ++dropped;
  }
  if (dropped == 0) return;
  suitecommon::LockedBlock obj(object);
  if (!obj.data()) return;
  ObjectRecord o(obj.data());
  o.set_refs(o.refs() > dropped ? o.refs() - dropped : 0);
}

}  // namespace objbus
