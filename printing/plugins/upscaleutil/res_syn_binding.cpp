// The job's and the renderer's resolution-synthesis states and the binding of
// DoResSyn: from upscaler on the NT family, from the thunk library scalethunk
// on the Windows 9x family (which this system never reports).
#include <new>

#include "printing/common/cs_library.h"
#include "printing/common/cs_memory.h"
#include "printing/plugins/upscaleutil/upscaleutil.h"

namespace {

constexpr char16_t kUpscalerFile[] = u"upscaler.dll";
constexpr char16_t kThunkFile[] = u"scalethunk.dll";
constexpr char kDoResSyn[] = "DoResSyn";

// A record of type T in a locked memory object of its own, which the record
// names. 0, or basekit's error with *place untouched.
template <typename T>
std::int32_t MakeRecord(T** place) {
  CSMemObject* object = nullptr;
  std::int32_t r = CSAllocMemory(sizeof(T), 0, &object, 0);
  if (r != 0) return r;
  void* data = nullptr;
  r = CSLockMemory(object, &data);
  if (r != 0) {
    CSDisposeMemory(object);
    return r;
  }
  T* record = new (data) T{};
  record->memory = object;
  *place = record;
  return 0;
}

template <typename T>
std::int32_t DisposeRecord(T* record) {
  CSMemObject* object = record->memory;
  const std::int32_t r = CSUnlockMemory(object);
  return r != 0 ? r : CSDisposeMemory(object);
}

// Loads upscaler and finds its DoResSyn; on a failure nothing stays loaded.
std::int32_t BindUpscaler(HMODULE* module, DoResSynProc* entry) {
  const std::int32_t loaded = CSLoadLibrary(kUpscalerFile, module);
  if (loaded != 0) return loaded;
  CSProc proc = nullptr;
  const std::int32_t found = CSGetProcAddress(*module, kDoResSyn, &proc);
  if (found != 0) {
    CSFreeLibrary(*module);
    *module = nullptr;
    return found;
  }
  *entry = reinterpret_cast<DoResSynProc>(proc);
  return 0;
}

}  // namespace

std::int32_t ResSynThunkInit(HMODULE* module, std::uint32_t* context, std::uint32_t* value) {
  const std::int32_t loaded = CSLoadLibrary(kThunkFile, module);
  if (loaded != 0) return loaded;
  CSProc init = nullptr;
  std::int32_t r = CSGetProcAddress(*module, "InitResSyn", &init);
  if (r == 0) r = reinterpret_cast<InitResSynProc>(init)(context, value);
  if (r != 0) {
    CSFreeLibrary(*module);
    *module = nullptr;
  }
  return r;
}

std::int32_t ResSynThunkDeInit(HMODULE module, std::uint32_t context) {
  if (module == nullptr) return 0;
  CSProc exit = nullptr;
  std::int32_t r = CSGetProcAddress(module, "ExitResSyn", &exit);
  if (r != 0) return r;
  r = reinterpret_cast<ExitResSynProc>(exit)(context);
  // A thunk that did not shut down stays loaded.
  return r == 0 ? CSFreeLibrary(module) : r;
}

std::int32_t ResSynInit(ResSynState** place, std::int32_t family) {
  if (place == nullptr) return 0;
  ResSynState* state = nullptr;
  if (MakeRecord(&state) != 0) return 0;
  state->horizontalBlock = 1;
  bool reachable = true;
  if (family == kResSynFamily9x) {
    HMODULE thunk = nullptr;
    std::uint32_t context = 0, value = 0;
    reachable = ResSynThunkInit(&thunk, &context, &value) == 0;
    if (reachable) {
      CSProc proc = nullptr;
      reachable = CSGetProcAddress(thunk, kDoResSyn, &proc) == 0;
      ResSynThunkDeInit(thunk, context);
    }
  } else if (family == kResSynFamilyNT) {
    HMODULE module = nullptr;
    DoResSynProc entry = nullptr;
    reachable = BindUpscaler(&module, &entry) == 0;
    if (reachable) CSFreeLibrary(module);
  }
  if (!reachable) {
    DisposeRecord(state);
    return 0;
  }
  *place = state;
  return 1;
}

std::int32_t ResSynDeInit(ResSynState* state) { return state == nullptr ? 0 : DisposeRecord(state); }

std::int32_t ResSynInitRE(ResSynREState** place) {
  if (place == nullptr) return kCSMemNoObject;
  *place = nullptr;
  ResSynREState* state = nullptr;
  std::int32_t r = MakeRecord(&state);
  if (r != 0) return r;
  state->family = static_cast<std::uint32_t>(CSGetOSVersion());
  if (state->family == kResSynFamily9x) {
    // Not reached: this system reports the NT family.
    r = ResSynThunkInit(&state->thunkLibrary, &state->libraryOrContext, &state->thunkValue);
    if (r == 0) {
      CSProc proc = nullptr;
      r = CSGetProcAddress(state->thunkLibrary, kDoResSyn, &proc);
      if (r == 0) {
        state->doubling = reinterpret_cast<DoResSynProc>(proc);
      } else {
        ResSynThunkDeInit(state->thunkLibrary, state->libraryOrContext);
      }
    }
  } else if (state->family == kResSynFamilyNT) {
    HMODULE module = nullptr;
    r = BindUpscaler(&module, &state->doubling);
    state->libraryOrContext = module.Value();
  }
  // A state that could not be bound is given back at once, so that a caller
  // trying again does not collect them.
  if (r != 0) {
    DisposeRecord(state);
    return r;
  }
  *place = state;
  return 0;
}

std::int32_t ResSynDeInitRE(ResSynREState* state) {
  if (state == nullptr) return 0;
  std::int32_t r = 0;
  if (state->family == kResSynFamily9x) {
    r = ResSynThunkDeInit(state->thunkLibrary, state->libraryOrContext);
  } else if (state->family == kResSynFamilyNT && state->libraryOrContext != 0) {
    r = CSFreeLibrary(HMODULE::FromValue(state->libraryOrContext));
  }
  CSMemObject* object = state->memory;
  const std::int32_t unlocked = CSUnlockMemory(object);
  if (r == 0 && unlocked == 0) return CSDisposeMemory(object);
  return r != 0 ? r : unlocked;
}
