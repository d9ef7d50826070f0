// Setting hooks, and running them in this process: the chain of the root's
// hooks as this process last read it, each procedure found in its module,
// which the process loads on first need and keeps. The chain is read again
// only when the table's version moves or a process that set one of its
// hooks has ended, so a send pays one look at the version while nothing
// changes.
#include "platform/user/hooks.h"

#include <strings.h>

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel/error.h"
#include "platform/kernel/modules.h"
#include "platform/user/hooks_dispatch.h"
#include "platform/user/hooks_module.h"
#include "platform/user/hooks_table.h"
#include "platform/user/window_table.h"

namespace lumaro::user {
namespace {

constexpr int kKinds = 2;

int KindIndex(int type) {
  if (type == WH_CALLWNDPROC) return 0;
  if (type == WH_SHELL) return 1;
  return -1;
}

struct ChainEntry {
  HHOOK handle;
  HOOKPROC proc = nullptr;  // null: its module cannot be loaded in this process
};

struct Installer {
  pid_t pid;
  std::uint64_t start;
};

struct Chain {
  HookTableVersion version;
  std::vector<ChainEntry> kinds[kKinds];  // later hooks first
  // The other processes that set hooks of the chain, watched for their end.
  std::vector<Installer> installers;
  std::vector<std::unique_ptr<ProcessWatch>> watches;
};

struct LoadedModule {
  std::string name;  // Windows file name as the table records it
  HMODULE module;
  std::uintptr_t base;
};

// The procedures of the hooks this process set, called where they are:
// its own program may hold them, which no other process could load.
struct OwnHooks {
  std::mutex mu;
  std::vector<std::pair<HHOOK, HOOKPROC>> procs;
};
OwnHooks& Own() {
  static auto* own = new OwnHooks;
  return *own;
}

HOOKPROC OwnProc(HHOOK hook) {
  std::lock_guard<std::mutex> lock(Own().mu);
  for (const auto& [h, proc] : Own().procs)
    if (h == hook) return proc;
  return nullptr;
}

// Set while this thread reads the chain: a module's attach that sends a
// message runs no hooks rather than waiting on itself.
thread_local bool reading_chain = false;

class HookCache {
 public:
  std::shared_ptr<const Chain> Current() {
    if (reading_chain) return nullptr;
    HookTableVersion version = HookTable::Version();
    std::lock_guard<std::mutex> lock(mu_);
    if (chain_ && chain_->version == version) {
      if (chain_->watches.empty() || !AnyEnded(chain_->watches)) return chain_;
      // A process that set hooks has ended: its hooks go for every process.
      for (std::size_t i = 0; i < chain_->watches.size(); ++i)
        if (chain_->watches[i]->Ended()) HookTable::DropProcess(chain_->installers[i].pid, chain_->installers[i].start);
      version = HookTable::Version();
    }
    reading_chain = true;
    chain_ = Read(version);
    reading_chain = false;
    return chain_;
  }

 private:
  std::shared_ptr<const Chain> Read(HookTableVersion version) {
    if (version.mapping != modules_mapping_) {  // another root: its modules are other files
      modules_.clear();
      modules_mapping_ = version.mapping;
    }
    auto chain = std::make_shared<Chain>();
    chain->version = version;
    for (const HookRecord& r : HookTable::List()) {
      int kind = KindIndex(r.type);
      if (kind < 0) continue;
      chain->kinds[kind].push_back(ChainEntry{r.handle, Resolve(r)});
      if (r.pid == CurrentProcessId()) continue;
      bool known = false;
      for (const Installer& i : chain->installers) known = known || (i.pid == r.pid && i.start == r.process_start);
      if (known) continue;
      chain->installers.push_back(Installer{r.pid, r.process_start});
      chain->watches.push_back(std::make_unique<ProcessWatch>(r.pid, r.process_start));
    }
    return chain;
  }

  // The procedure of a record in this process, its module loaded on first need.
  HOOKPROC Resolve(const HookRecord& r) {
    if (r.pid == CurrentProcessId())
      if (HOOKPROC own = OwnProc(r.handle)) return own;
    const LoadedModule* loaded = nullptr;
    for (const LoadedModule& m : modules_)
      if (strcasecmp(m.name.c_str(), r.module.c_str()) == 0) loaded = &m;
    if (!loaded) {
      // Kept loaded for the process's life, as every later send may need it.
      HMODULE module = LoadLibrary(r.module.c_str());
      if (!module) return nullptr;
      std::uintptr_t base = ModuleBase(module);
      if (base == 0) {
        FreeLibrary(module);
        return nullptr;
      }
      modules_.push_back(LoadedModule{r.module, module, base});
      loaded = &modules_.back();
    }
    // The offset comes from a file below the root: a procedure outside the
    // module's object is not called.
    std::uintptr_t address = loaded->base + r.offset;
    if (!ModuleHolds(loaded->module, reinterpret_cast<const void*>(address))) return nullptr;
    return reinterpret_cast<HOOKPROC>(address);
  }

  std::mutex mu_;
  std::shared_ptr<const Chain> chain_;
  std::vector<LoadedModule> modules_;
  std::uint64_t modules_mapping_ = 0;  // the table whose root they were loaded for
};

// Lives as long as the process: sends are served until its last moment.
HookCache& Cache() {
  static auto* cache = new HookCache;
  return *cache;
}

// The chain and kind whose hook this thread is running, for CallNextHookEx.
struct Running {
  const Chain* chain;
  int kind;
  std::size_t index;
};
thread_local const Running* running = nullptr;

// Calls the first hook of the kind from `from` on whose procedure is here.
LRESULT RunFrom(const Chain& chain, int kind, std::size_t from, int code, WPARAM wparam, LPARAM lparam) {
  const auto& entries = chain.kinds[kind];
  for (std::size_t i = from; i < entries.size(); ++i) {
    if (!entries[i].proc) continue;
    Running here{&chain, kind, i};
    const Running* outer = running;
    running = &here;
    LRESULT result = 0;
    try {
      result = entries[i].proc(code, wparam, lparam);
    } catch (...) {
      // A hook's fault stays in the hook: the message goes on to its window.
    }
    running = outer;
    return result;
  }
  return 0;
}

}  // namespace

// The caller's last error survives the hooks: the window procedure that
// follows, and CreateWindowEx's caller, read it as it was.
class KeptLastError {
 public:
  KeptLastError() : error_(GetLastError()) {}
  ~KeptLastError() { SetLastError(error_); }

 private:
  DWORD error_;
};

void RunCallWndProcHooks(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam, bool same_thread) {
  KeptLastError kept;
  auto chain = Cache().Current();
  if (!chain || chain->kinds[0].empty()) return;
  CWPSTRUCT cwp{lparam, wparam, msg, hwnd};
  RunFrom(*chain, 0, 0, HC_ACTION, same_thread ? 1 : 0, reinterpret_cast<LPARAM>(&cwp));
}

void RunShellHooks(int code, HWND hwnd) {
  KeptLastError kept;
  auto chain = Cache().Current();
  if (!chain || chain->kinds[1].empty()) return;
  RunFrom(*chain, 1, 0, code, static_cast<WPARAM>(hwnd.Value()), static_cast<LPARAM>(CurrentProcessId()));
}

bool IsHookSet(HHOOK hook) {
  if (!hook) return false;
  for (const HookRecord& r : HookTable::List())
    if (r.handle == hook) return true;
  return false;
}

}  // namespace lumaro::user

HHOOK SetWindowsHookEx(int id, HOOKPROC proc, HINSTANCE module, DWORD thread) {
  using namespace lumaro::user;
  if (KindIndex(id) < 0) {
    SetLastError(ERROR_INVALID_HOOK_FILTER);
    return nullptr;
  }
  if (thread != 0) {  // hooks of one thread are not kept
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!module) {
    SetLastError(ERROR_HOOK_NEEDS_HMOD);
    return nullptr;
  }
  const void* address = reinterpret_cast<const void*>(proc);
  if (!proc || !ModuleHolds(module, address)) {
    SetLastError(ERROR_INVALID_FILTER_PROC);
    return nullptr;
  }
  char name[MAX_PATH] = "";
  DWORD length = GetModuleFileName(module, name, sizeof name);
  std::uintptr_t base = ModuleBase(module);
  if (length == 0 || length >= sizeof name || base == 0) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(Own().mu);
  HHOOK hook = HookTable::Add(id, name, reinterpret_cast<std::uintptr_t>(address) - base);
  if (!hook) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  Own().procs.emplace_back(hook, proc);
  return hook;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
  using namespace lumaro::user;
  {
    std::lock_guard<std::mutex> lock(Own().mu);
    std::erase_if(Own().procs, [&](const auto& own) { return own.first == hook; });
  }
  if (HookTable::Remove(hook)) return TRUE;
  SetLastError(ERROR_INVALID_HOOK_HANDLE);
  return FALSE;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wparam, LPARAM lparam) {
  using namespace lumaro::user;
  std::shared_ptr<const Chain> held;
  const Chain* chain = running ? running->chain : nullptr;
  if (!chain) {
    held = Cache().Current();
    chain = held.get();
  }
  if (!chain) return 0;
  for (int kind = 0; kind < kKinds; ++kind) {
    if (running && running->kind != kind) continue;
    const auto& entries = chain->kinds[kind];
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].handle == hook) return RunFrom(*chain, kind, i + 1, code, wparam, lparam);
  }
  // A hook that passes on a handle not in the chain (one it stored that has
  // since gone) passes the call on from where it runs.
  if (running) return RunFrom(*chain, running->kind, running->index + 1, code, wparam, lparam);
  return 0;
}
