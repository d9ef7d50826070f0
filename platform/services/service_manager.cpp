// The service control manager over the registry and run-state records.
//
// A run-state record "kernel/services/<name>" holds one line:
//   "<state> <accepts stop 0|1> <marked for deletion 0|1>\n"
// A missing record is a stopped service that accepts stops.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/error.h"
#include "platform/kernel/file_replace.h"
#include "platform/kernel/kernel_object.h"
#include "platform/kernel/registry.h"
#include "platform/kernel/root_files.h"
#include "platform/kernel/system_log.h"
#include "platform/services/winsvc.h"
#include "platform/shell/registry_tree_calls.h"

namespace {

struct RunState {
  DWORD state = SERVICE_STOPPED;
  bool accepts_stop = true;
  bool marked = false;
};

class ServiceObject : public lumaro::KernelObject {
 public:
  ServiceObject() : KernelObject(lumaro::KernelObjectKind::kOther) {}
  std::string name;  // empty for the manager itself
};

// The database lock: an exclusive file lock held as long as this object lives.
class DatabaseLock : public lumaro::KernelObject {
 public:
  explicit DatabaseLock(int fd) : KernelObject(lumaro::KernelObjectKind::kOther), fd_(fd) {}
  ~DatabaseLock() override { close(fd_); }

 private:
  int fd_;
};

// Service names are compared regardless of case, so the record's name is folded.
std::string RecordPath(const std::string& name) {
  std::string folded = name;
  for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lumaro::RootFilePath(lumaro::SystemRootDirectory(), "kernel/services/" + lumaro::ObjectFileName(folded));
}

std::string DenyPath() { return lumaro::RootFilePath(lumaro::SystemRootDirectory(), "kernel/services-denied"); }

RunState ReadState(const std::string& name) {
  RunState s;
  std::ifstream in(RecordPath(name));
  int accepts = 1, marked = 0;
  DWORD state = 0;
  if (in >> state >> accepts >> marked) {
    s.state = state;
    s.accepts_stop = accepts != 0;
    s.marked = marked != 0;
  }
  return s;
}

bool WriteState(const std::string& name, const RunState& s) {
  const std::string path = RecordPath(name);
  lumaro::FileContentLock lock(path);
  std::ostringstream text;
  text << s.state << ' ' << (s.accepts_stop ? 1 : 0) << ' ' << (s.marked ? 1 : 0) << '\n';
  return lumaro::ReplaceFileContents(path, text.str(), "service");
}

std::string ServiceKey(const std::string& name) { return std::string(kServicesKey) + "\\" + name; }

bool ServiceExists(const std::string& name) {
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, ServiceKey(name).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

DWORD ServiceType(const std::string& name) {
  HKEY key;
  DWORD type = SERVICE_WIN32_OWN_PROCESS, value = 0, kind = 0, size = sizeof value;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, ServiceKey(name).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return type;
  if (RegQueryValueEx(key, "Type", nullptr, &kind, reinterpret_cast<BYTE*>(&value), &size) == ERROR_SUCCESS &&
      kind == REG_DWORD)
    type = value;
  RegCloseKey(key);
  return type;
}

// A marked service that is stopped goes: its key and its record.
void RemoveIfDone(const std::string& name, const RunState& s) {
  if (!s.marked || s.state != SERVICE_STOPPED) return;
  SHDeleteKey(HKEY_LOCAL_MACHINE, ServiceKey(name).c_str());
  std::remove(RecordPath(name).c_str());
}

std::shared_ptr<ServiceObject> Lookup(SC_HANDLE handle) {
  return std::dynamic_pointer_cast<ServiceObject>(lumaro::LookupKernelObject(handle));
}

SC_HANDLE Fail(DWORD error) {
  SetLastError(error);
  return SC_HANDLE();
}

BOOL FailBool(DWORD error) {
  SetLastError(error);
  return FALSE;
}

// Every call that changes a service or the lock goes to the system log.
BOOL Logged(const char* call, const std::string& name, BOOL result) {
  lumaro::AppendSystemRecord({"services", call, {name}, result});
  return result;
}

SC_HANDLE Insert(const std::string& name) {
  auto object = std::make_shared<ServiceObject>();
  object->name = name;
  SC_HANDLE handle = lumaro::InsertKernelObject(object);
  if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  return handle;
}

void SetDword(HKEY key, const char* name, DWORD value) {
  RegSetValueEx(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value);
}

void SetText(HKEY key, const char* name, LPCSTR text) {
  if (text) RegSetValueEx(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), std::strlen(text) + 1);
}

}  // namespace

SC_HANDLE OpenSCManager(LPCSTR, LPCSTR, DWORD) {
  if (access(DenyPath().c_str(), F_OK) == 0) return Fail(ERROR_ACCESS_DENIED);
  return Insert("");
}

SC_HANDLE OpenService(SC_HANDLE manager, LPCSTR name, DWORD) {
  auto m = Lookup(manager);
  if (!m || !m->name.empty() || !name || !*name) return Fail(ERROR_INVALID_HANDLE);
  if (!ServiceExists(name)) return Fail(ERROR_SERVICE_DOES_NOT_EXIST);
  return Insert(name);
}

SC_HANDLE CreateService(SC_HANDLE manager, LPCSTR name, LPCSTR display_name, DWORD, DWORD service_type,
                        DWORD start_type, DWORD error_control, LPCSTR binary_path, LPCSTR, LPDWORD, LPCSTR, LPCSTR,
                        LPCSTR) {
  auto m = Lookup(manager);
  if (!m || !m->name.empty() || !name || !*name) return Fail(ERROR_INVALID_HANDLE);
  if (ServiceExists(name)) return Fail(ERROR_SERVICE_EXISTS);
  HKEY key;
  if (RegCreateKeyEx(HKEY_LOCAL_MACHINE, ServiceKey(name).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                     nullptr) != ERROR_SUCCESS)
    return Fail(ERROR_ACCESS_DENIED);
  SetDword(key, "Type", service_type);
  SetDword(key, "Start", start_type);
  SetDword(key, "ErrorControl", error_control);
  SetText(key, "ImagePath", binary_path);
  SetText(key, "DisplayName", display_name ? display_name : name);
  RegCloseKey(key);
  WriteState(name, RunState{});
  Logged("CreateService", name, TRUE);
  return Insert(name);
}

BOOL QueryServiceStatus(SC_HANDLE service, LPSERVICE_STATUS status) {
  auto s = Lookup(service);
  if (!s || s->name.empty() || !status) return FailBool(ERROR_INVALID_HANDLE);
  if (!ServiceExists(s->name)) return FailBool(ERROR_SERVICE_DOES_NOT_EXIST);
  const RunState state = ReadState(s->name);
  *status = SERVICE_STATUS{};
  status->dwServiceType = ServiceType(s->name);
  status->dwCurrentState = state.state;
  status->dwControlsAccepted = state.accepts_stop && state.state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP : 0;
  return TRUE;
}

BOOL ControlService(SC_HANDLE service, DWORD control, LPSERVICE_STATUS status) {
  auto s = Lookup(service);
  if (!s || s->name.empty()) return FailBool(ERROR_INVALID_HANDLE);
  if (control != SERVICE_CONTROL_STOP) return FailBool(ERROR_INVALID_PARAMETER);
  RunState state = ReadState(s->name);
  if (state.state == SERVICE_STOPPED) return Logged("ControlService", s->name, FailBool(ERROR_SERVICE_NOT_ACTIVE));
  if (!state.accepts_stop) return Logged("ControlService", s->name, FailBool(ERROR_SERVICE_CANNOT_ACCEPT_CTRL));
  state.state = SERVICE_STOPPED;
  WriteState(s->name, state);
  if (status) QueryServiceStatus(service, status);
  RemoveIfDone(s->name, state);
  return Logged("ControlService", s->name, TRUE);
}

SC_LOCK LockServiceDatabase(SC_HANDLE manager) {
  auto m = Lookup(manager);
  if (!m || !m->name.empty()) return Fail(ERROR_INVALID_HANDLE);
  const std::string path = lumaro::RootFilePath(lumaro::SystemRootDirectory(), "kernel/services-lock");
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return Fail(ERROR_ACCESS_DENIED);
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    Logged("LockServiceDatabase", "", FALSE);  // a refusal too: a waiter's tries show in the log
    return Fail(ERROR_SERVICE_DATABASE_LOCKED);
  }
  SC_LOCK lock = lumaro::InsertKernelObject(std::make_shared<DatabaseLock>(fd));
  if (!lock) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
  Logged("LockServiceDatabase", "", lock ? TRUE : FALSE);
  return lock;
}

BOOL UnlockServiceDatabase(SC_LOCK lock) {
  if (!std::dynamic_pointer_cast<DatabaseLock>(lumaro::LookupKernelObject(lock))) return FailBool(ERROR_INVALID_HANDLE);
  lumaro::RemoveKernelObject(lock);
  return Logged("UnlockServiceDatabase", "", TRUE);
}

BOOL DeleteService(SC_HANDLE service) {
  auto s = Lookup(service);
  if (!s || s->name.empty()) return FailBool(ERROR_INVALID_HANDLE);
  if (!ServiceExists(s->name)) return FailBool(ERROR_SERVICE_DOES_NOT_EXIST);
  RunState state = ReadState(s->name);
  if (state.marked) return FailBool(ERROR_SERVICE_MARKED_FOR_DELETE);
  state.marked = true;
  WriteState(s->name, state);
  RemoveIfDone(s->name, state);
  return Logged("DeleteService", s->name, TRUE);
}

BOOL CloseServiceHandle(SC_HANDLE handle) {
  if (!Lookup(handle)) return FailBool(ERROR_INVALID_HANDLE);
  lumaro::RemoveKernelObject(handle);
  return TRUE;
}

namespace lumaro {

bool SetServiceStateForTest(const std::string& name, DWORD state, bool accepts_stop) {
  RunState s = ReadState(name);
  s.state = state;
  s.accepts_stop = accepts_stop;
  return WriteState(name, s);
}

bool FailServiceManagerForTest(bool fail) {
  const std::string path = DenyPath();
  if (!fail) return std::remove(path.c_str()) == 0 || errno == ENOENT;
  return ReplaceFileContents(path, "denied\n", "services-denied");
}

}  // namespace lumaro
