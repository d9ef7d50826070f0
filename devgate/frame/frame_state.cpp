#include "devgate/frame/frame_state.h"

#include <string>

#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_debug_settings.h"
#include "devgate/frame/frame_global_block.h"
#include "devgate/frame/frame_modules.h"
#include "devgate/frame/frame_sections.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/res_module.h"
#include "foundation/suitecommon/shared_block.h"
#include "foundation/suitecommon/suitecommon.h"
#include "platform/base/system_root.h"
#include "platform/blockmem/blockmem.h"

namespace devgate {
namespace {

constexpr DWORD kAreaSize = 0x20000;
constexpr DWORD kAreaFlags = 0xC10002;

struct ProcessState {
  HINSTANCE instance;
  HMODULE loaded_resources;  // the product module devgate loaded itself, freed at detach
  DWORD area = 0;
  bool started = false;
};

// Function-local: the library attaches while it loads, before other statics are made.
ProcessState& State() {
  static ProcessState state;
  return state;
}
std::string& AttachedRoot() {
  static std::string root;
  return root;
}

void ReadOwnVersion() {
  char path[MAX_PATH];
  if (GetModuleFileName(State().instance, path, sizeof path) == 0) return;
  HGLOBAL block = LoadFileVersionInfo(path);
  char version[kGlobalVersionSize] = "";
  if (block) GetFileVersionString(block, "FileVersion", version, sizeof version);
  FreeFileVersionInfo(block);
  GlobalBlock().SetVersion(version);
}

// The shared client list "devgate", made by the first process; a list
// handle that no longer locks (its area was made anew) is replaced.
void EnsureClientList() {
  suitecommon::ClientMutexLock lock;
  GlobalBlock g;
  if (!g.bytes()) return;
  DWORD list = g.ClientList();
  if (list && memLockBlock(State().area, list)) {
    memUnlockBlock(State().area, list);
    return;
  }
  g.SetClientList(NewClientList("devgate"));
}

}  // namespace

void AttachProcess(HINSTANCE instance) {
  ProcessState& s = State();
  s.instance = instance;
  AttachedRoot() = lumaro::SystemRootDirectory();
  InitGlobalStrs(instance, nullptr, nullptr);
  s.loaded_resources = LoadProdModule(instance, "DevInfc", 0);
  suitecommon::SetResModule(s.loaded_resources);
  s.area = memCreateSharedArea(kAreaSize, "devgate", kAreaFlags, nullptr);
  SetCommonCarrier(instance, s.area);
  MapSections();
  EnsureClientList();
  ReadOwnVersion();
  LoadDebugSettingsForModel(GetModelIDFromDevID(0));
  VdiBroadcast(kMaskAll, kMsgLoaded, 0);
}

void DetachProcess() {
  ProcessState& s = State();
  VdiBroadcast(kMaskAll, kMsgLeaving, 0);
  ReleaseCommonCarrier();
  memReleaseSharedArea(s.area);
  s.area = 0;
  UnmapSections();
  // Only what devgate loaded: a module a caller set with SetResModule is the
  // caller's (freeing it would unload the caller under its own feet).
  if (s.loaded_resources && s.loaded_resources != s.instance) FreeLibrary(s.loaded_resources);
  s.loaded_resources = nullptr;
  suitecommon::SetResModule(nullptr);
  TermGlobalStrs();
  s.started = false;
  std::string().swap(AttachedRoot());  // its memory must not outlive an unloaded library
}

void FollowRoot() {
  static bool moving = false;  // detaching and attaching call the exports too
  if (moving || AttachedRoot() == lumaro::SystemRootDirectory()) return;
  moving = true;
  HINSTANCE instance = State().instance;
  HMODULE current = suitecommon::ResModule();
  HMODULE given = current != State().loaded_resources ? current : nullptr;
  DetachProcess();
  AttachProcess(instance);
  if (given) suitecommon::SetResModule(given);
  moving = false;
}

void RunProcessStart(DWORD port) {
  LONG device = RegPortIDToDeviceID(static_cast<WORD>(port));
  LoadDebugSettingsForModel(GetModelIDFromDevID(device));
  InitIntlDateTime(ResourceModule(), kIntlNamesBase);
  ReadOwnVersion();
  State().started = true;
}

bool ProcessStarted() { return State().started; }
void ClearProcessStarted() { State().started = false; }
HINSTANCE LibraryInstance() { return State().instance; }
// The carrier's resource module is devgate's: SetResModule sets it.
HMODULE ResourceModule() {
  HMODULE module = suitecommon::ResModule();
  return module ? module : State().instance;
}
void SetResourceModule(HMODULE module) { suitecommon::SetResModule(module); }
DWORD SharedArea() { return State().area; }

}  // namespace devgate
