// Loading modules and finding their entries, the library's resource module,
// dialogs from another module's template, windows by class, and a version
// block's fixed information.
#include <cstring>

#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_state.h"
#include "foundation/modelbase/modelbase.h"
#include "foundation/suitecommon/res_module.h"

extern "C" {

HMODULE LoadLibraryInGivenDir(LPCSTR directory, LPCSTR path) {
  if (!directory || !*directory || !path || !*path) return nullptr;
  UINT mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  char previous[MAX_PATH] = "";
  bool restore = GetSetCurrentDir(0, previous, sizeof previous) == 0;
  HMODULE module = nullptr;
  if (GetSetCurrentDir(1, const_cast<LPSTR>(directory), 0) == 0 && CheckFileExists(path)) module = LoadLibrary(path);
  if (restore) GetSetCurrentDir(1, previous, 0);
  SetErrorMode(mode);
  return module;
}

FARPROC GetModuleProc(LPCSTR path, LPCSTR name, HMODULE* module) {
  if (module) *module = nullptr;
  HMODULE loaded = path ? LoadLibraryInDir(path) : nullptr;
  if (!loaded) return nullptr;
  FARPROC entry = name ? GetProcAddress(loaded, name) : nullptr;
  if (!entry) {
    FreeLibrary(loaded);
    return nullptr;
  }
  if (module) *module = loaded;
  return entry;
}

int FreeProdModule(HMODULE module, LPCSTR key, HMODULE default_module) {
  return suitecommon::FreeProdModule(module, key, default_module);
}

void SetResModule(HMODULE module) { devgate::SetResourceModule(module); }

HWND CreateDialogFromModule(HINSTANCE instance, HMODULE template_module, LPCSTR name, HWND owner, DLGPROC proc,
                            LPARAM param) {
  lumaro::DialogTemplate dialog;
  if (!name || !lumaro::dialog::LoadDialogTemplate(template_module, name, &dialog)) return nullptr;
  return CreateDialogIndirectParam(instance, &dialog, owner, proc, param);
}

HWND FindWindowByClass(LPCSTR class_name) { return class_name ? FindWindow(class_name, nullptr) : nullptr; }

UINT GetFileVersionFixedInfo(HGLOBAL version_block, VS_FIXEDFILEINFO* out) {
  if (!version_block) return 0;
  LPVOID block = GlobalLock(version_block);
  LPVOID value = nullptr;
  UINT length = 0;
  if (!block || !VerQueryValue(block, "\\", &value, &length) || !value) length = 0;
  if (out && length) std::memcpy(out, value, std::min<std::size_t>(length, sizeof *out));
  if (block) GlobalUnlock(version_block);
  return length;
}

}  // extern "C"
