// The other processes of the copy-to hook tests:
//   installer TITLE   loads keyhook.dll and copywatch.dll by name, makes a window
//                     "HookPeerInstaller"/TITLE and calls their exports as told
//   target TITLE      makes a window "HookPeerTarget"/TITLE, minimised, and a second
//                     one TITLE-other, and logs to "<root>/TITLE.log" each key it
//                     takes (with Ctrl's state then) and each other message of the
//                     tests (with whether the window was minimised and in front)
// Both run their message loop until told to quit.
#include <cstdio>
#include <fstream>
#include <string>

#include "apps/keyhook/tests/hook_peer_protocol.h"
#include "platform/base/system_root.h"
#include "platform/kernel/file_mapping.h"
#include "platform/kernel/handles.h"
#include "platform/kernel/modules.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "platform/user/window_frame.h"

namespace {

using ExportNoArgs = BOOL (*)();
using ExportWindow = BOOL (*)(HWND);
using ExportWindowMessage = BOOL (*)(HWND, UINT);

HMODULE keyhook;
HMODULE copywatch;
std::string title;
HWND made;

std::string RootFile(const std::string& name) { return lumaro::SystemRootDirectory() + "/" + name; }

void Log(const std::string& line) {
  std::ofstream(RootFile(title + ".log"), std::ios::app) << line << "\n";
}

template <class F>
F Export(HMODULE module, const char* name) {
  return reinterpret_cast<F>(GetProcAddress(module, name));
}

void DumpSection(WPARAM which) {
  const char* name = which == 0 ? "keyhook.SHDATA" : "copywatch.SHDATA2";
  DWORD size = which == 0 ? 24 : 16;
  HANDLE mapping = CreateFileMapping(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, size, name);
  auto* view = static_cast<const char*>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, size));
  std::ofstream out(RootFile(title + ".section" + std::to_string(which)), std::ios::binary | std::ios::trunc);
  if (view) out.write(view, size);
  if (view) UnmapViewOfFile(view);
  if (mapping) CloseHandle(mapping);
}

LRESULT CALLBACK InstallerProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  HWND window = HWND::FromValue(static_cast<std::uint32_t>(wparam));
  UINT number = static_cast<UINT>(lparam);
  switch (msg) {
    case hookpeer::kInstallPaste:
      return Export<ExportWindowMessage>(keyhook, "InstallPasteHook")(window, number);
    case hookpeer::kInstallEsc:
      return Export<ExportWindowMessage>(keyhook, "InstallEscHook")(window, number);
    case hookpeer::kUninstallPaste:
      return Export<ExportNoArgs>(keyhook, "UninstallPasteHook")();
    case hookpeer::kUninstallEsc:
      return Export<ExportNoArgs>(keyhook, "UninstallEscHook")();
    case hookpeer::kInstallSysMon:
      return Export<ExportWindow>(copywatch, "InstallSysMonHook")(window);
    case hookpeer::kUninstallSysMon:
      return Export<ExportNoArgs>(copywatch, "UninstallSysMonHook")();
    case hookpeer::kDumpSection:
      DumpSection(wparam);
      return 1;
    case hookpeer::kQuit:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

LRESULT CALLBACK TargetProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  char name[64] = "";
  GetWindowText(hwnd, name, sizeof name);
  switch (msg) {
    case WM_KEYDOWN:
    case WM_KEYUP:
      Log(std::string(name) + (msg == WM_KEYDOWN ? " down " : " up ") + std::to_string(wparam) +
          (GetKeyState(VK_CONTROL) < 0 ? " ctrl" : ""));
      return 0;
    case hookpeer::kDumpSection:
      DumpSection(wparam);
      return 1;
    case hookpeer::kMakeWindow:
      if (wparam) return DestroyWindow(made);
      made = CreateWindow(hookpeer::kTargetClass, "made", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
      return static_cast<LRESULT>(made.Value());
    case hookpeer::kSync:
      Log("sync");
      return 0;
    case hookpeer::kQuit:
      PostQuitMessage(0);
      return 0;
    default:
      if (msg >= 0xC000 || (msg > WM_USER + 100 && msg < 0x8000)) {
        Log(std::string(name) + " message " + std::to_string(msg) + (IsIconic(hwnd) ? " minimised" : " restored") +
            (GetForegroundWindow() == hwnd ? " in front" : " behind"));
        return 0;
      }
      return DefWindowProc(hwnd, msg, wparam, lparam);
  }
}

HWND Make(const char* cls, WNDPROC proc, const std::string& text) {
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = cls;
  RegisterClass(&wc);
  return CreateWindow(cls, text.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 100, 80, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 64;
  std::string mode = argv[1];
  title = argv[2];
  if (mode == "installer") {
    keyhook = LoadLibrary("keyhook.dll");
    copywatch = LoadLibrary("copywatch.dll");
    if (!keyhook || !copywatch) return 65;
    if (!Make(hookpeer::kInstallerClass, InstallerProc, title)) return 66;
  } else if (mode == "target") {
    HWND other = Make(hookpeer::kTargetClass, TargetProc, title + "-other");
    HWND target = Make(hookpeer::kTargetClass, TargetProc, title);
    if (!target || !other) return 66;
    ShowWindow(other, SW_SHOW);
    ShowWindow(target, SW_MINIMIZE);
    SetForegroundWindow(other);
  } else {
    return 64;
  }
  MSG msg;
  while (GetMessage(&msg, nullptr, 0, 0)) DispatchMessage(&msg);
  return 0;
}
