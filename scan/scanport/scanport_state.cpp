/*
 * Holds the library's state in one static record, filled by AttachProcess and emptied by
 * DetachProcess. Started compares the root noted at attach time with the current one and runs both
 * again when they differ. The accessors at the end return the fields as they are and do not call
 * Started, so a caller has to ask it first.
 */
#include "scan/scanport/scanport_state.h"

#include <cstdio>
#include <string>

#include "foundation/modelbase/modelbase.h"
#include "platform/base/system_root.h"
#include "platform/blockmem/blockmem.h"
#include "scan/scanport/scanport.h"
#include "scan/scanport/twain_identity.h"
#include "scan/scanport/twain_window.h"

namespace scanport {
namespace {

constexpr DWORD kAreaSize = 0x20000;
constexpr DWORD kAreaFlags = 0xC10002;
constexpr char kAreaName[] = "QXLMSAPI";
constexpr char kListName[] = "qxlmsapi";
constexpr char kResourceKey[] = "ScanIOInfc";
constexpr char kDebugIniName[] = "QXLM_A.INI";
constexpr SHORT kDataDirSize = 256;

struct ProcessState {
  HINSTANCE instance;
  HMODULE loaded_resources;  // the product module, when one was loaded
  DWORD area;
  ClientList twain_list;
  ClientList scan_list;
  char debug_ini[MAX_PATH + 16];
  bool initialised;
  bool attached;  // the start-up ran in the attached root (whatever its outcome)
};

// Function-local: the library attaches while it loads, before other statics are made.
ProcessState& State() {
  static ProcessState state{};
  return state;
}
std::string& AttachedRoot() {
  static std::string root;
  return root;
}

// Stops at the first step that fails and leaves the earlier ones standing; AttachProcess then
// calls EndShared.
bool StartShared(ProcessState& s) {
  s.area = memCreateSharedArea(kAreaSize, kAreaName, kAreaFlags, nullptr);
  if (!s.area) return false;
  SetCommonCarrier(s.instance, s.area);
  // Both lists are made under the same name and are told apart only by their handles.
  s.twain_list = NewClientList(kListName);
  s.scan_list = NewClientList(kListName);
  if (!s.twain_list || !s.scan_list) return false;
  char data_dir[kDataDirSize] = "";
  if (GetRegString(kRegModelEnv, 0, "DataDir", data_dir, kDataDirSize) < 1) return false;
  std::snprintf(s.debug_ini, sizeof s.debug_ini, "%s\\%s", data_dir, kDebugIniName);
  return InitScanAPI() != FALSE && RegisterTwainWindowClass() != FALSE;
}

// Takes back what a start-up that failed half-way made.
void EndShared(ProcessState& s) {
  // Each handle is tested and then zeroed, so this works from whichever step the start-up reached.
  // The area goes last, after the lists and the carrier that was set with it.
  if (s.scan_list) DestroyClientList(s.scan_list);
  if (s.twain_list) DestroyClientList(s.twain_list);
  s.scan_list = s.twain_list = 0;
  if (s.area) {
    ReleaseCommonCarrier();
    memReleaseSharedArea(s.area);
  }
  s.area = 0;
}

}  // namespace

BOOL AttachProcess(HINSTANCE instance) {
  ProcessState& s = State();
  s.instance = instance;
  // Set before anything can fail. Started then does not repeat a failed start-up at every call,
  // but only after a root change or a detach.
  s.attached = true;
  AttachedRoot() = lumaro::SystemRootDirectory();
  HMODULE product = LoadProdModule(instance, kResourceKey, 0);
  // LoadProdModule can answer the library itself. Only a different module is kept, because
  // DetachProcess frees whatever is recorded here.
  s.loaded_resources = product != instance ? product : nullptr;
  InitGlobalStrs(instance, nullptr, nullptr);
  if (!s.initialised) {
    if (!StartShared(s)) {
      EndShared(s);
      return FALSE;
    }
    s.initialised = true;
  }
  FillSourceIdentity();
  return TRUE;
}

void DetachProcess() {
  ProcessState& s = State();
  if (s.initialised) {
    TermScanAPI();
    UnregisterTwainWindowClass();
    EndShared(s);
    s.initialised = false;
  }
  if (s.loaded_resources) FreeLibrary(s.loaded_resources);
  s.loaded_resources = nullptr;
  TermGlobalStrs();
  s.attached = false;
  std::string().swap(AttachedRoot());  // its memory must not outlive an unloaded library
}

// While a move is under way, a nested call skips the move and just reports the present state;
// without the flag it would start another detach and attach. A failed start-up gives false.
bool Started() {
  static bool moving = false;  // detaching and attaching call the exports too
  ProcessState& s = State();
  if (!moving && (!s.attached || AttachedRoot() != lumaro::SystemRootDirectory())) {
    moving = true;
    HINSTANCE instance = s.instance;
    if (s.attached) DetachProcess();
    AttachProcess(instance);
    moving = false;
  }
  return s.initialised;
}

HINSTANCE LibraryInstance() { return State().instance; }
// Falls back to the library's own resources when no separate product module was loaded.
HMODULE ResourceModule() { return State().loaded_resources ? State().loaded_resources : State().instance; }
DWORD SharedArea() { return State().area; }
ClientList TwainClientList() { return State().twain_list; }
ClientList ScanClientList() { return State().scan_list; }
LPCSTR DebugIniPath() { return State().debug_ini; }

}  // namespace scanport
