// The Copy To tests' target program: see copyto_target.h for its kinds,
// settings and log.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/ole/ole.h"
#include "platform/shell/drop_files.h"
#include "platform/user/mdi.h"
#include "platform/user/window_props.h"
#include "platform/windows.h"
#include "viewer/docscope/tests/copyto_targets/copyto_target.h"

namespace {

constexpr UINT kPasteCommand = 100;
constexpr UINT_PTR kSplashTimer = 1;
constexpr const char* kMainClass = "CopyToTarget";
constexpr const char* kSplashClass = "SplashWnd";
constexpr const char* kStartUpClass = "CopyToTargetDialog";

std::string name;  // the program's name, its settings section
HWND main_window, splash, startup_dialog;
HMENU edit_menu;

void Log(const std::string& line) {
  std::ofstream(lumaro::RootHostPath(lumaro::SystemRootDirectory(), copyto_target::kLog), std::ios::app)
      << name << " " << line << "\n";
}

std::string Setting(const char* key, const char* fallback) {
  char value[300] = "";
  GetPrivateProfileString(name.c_str(), key, fallback, value, sizeof value, copyto_target::kSettings);
  return value;
}

int Number(const char* key, int fallback) {
  return static_cast<int>(GetPrivateProfileInt(name.c_str(), key, fallback, copyto_target::kSettings));
}

// The name it was started under (the first part of its command line): one
// program file stands behind every installed name.
std::string ProgramName() {
  std::string file = GetCommandLine();
  if (!file.empty() && file[0] == '"') {
    file = file.substr(1, file.find('"', 1) - 1);
  } else if (const std::size_t blank = file.find(' '); blank != std::string::npos) {
    file.erase(blank);
  }
  if (const std::size_t slash = file.find_last_of("\\/"); slash != std::string::npos) file.erase(0, slash + 1);
  if (const std::size_t dot = file.rfind('.'); dot != std::string::npos) file.erase(dot);
  for (char& c : file) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return file;
}

// The clipboard's CF_DIB written out as a bitmap file beside the log.
void TakePaste(HWND hwnd) {
  if (!OpenClipboard(hwnd)) {
    Log("pastefailed");
    return;
  }
  HANDLE data = GetClipboardData(CF_DIB);
  HGLOBAL dib = HGLOBAL::FromValue(data.Value());
  const std::size_t size = data ? GlobalSize(dib) : 0;
  const auto* bits = size >= 40 ? static_cast<const std::uint8_t*>(GlobalLock(dib)) : nullptr;
  if (!bits) {
    CloseClipboard();
    Log("pastefailed");
    return;
  }
  const std::uint32_t header = lumaro::LoadLE32(bits);
  const auto width = static_cast<std::int32_t>(lumaro::LoadLE32(bits + 4));
  const auto height = static_cast<std::int32_t>(lumaro::LoadLE32(bits + 8));
  const std::uint16_t depth = lumaro::LoadLE16(bits + 14);
  const std::uint32_t compression = lumaro::LoadLE32(bits + 16);
  std::uint32_t colours = lumaro::LoadLE32(bits + 32);
  if (colours == 0 && depth <= 8) colours = 1u << depth;
  const std::uint32_t masks = compression == 3 ? 12 : 0;
  std::vector<std::uint8_t> file(14);
  file[0] = 'B';
  file[1] = 'M';
  lumaro::StoreLE32(file.data() + 2, static_cast<std::uint32_t>(14 + size));
  lumaro::StoreLE32(file.data() + 10, 14 + header + masks + colours * 4);
  file.insert(file.end(), bits, bits + size);
  GlobalUnlock(dib);
  CloseClipboard();
  const std::string out = std::string(copyto_target::kReceivedFolder) + name + ".BMP";
  std::ofstream(lumaro::RootHostPath(lumaro::SystemRootDirectory(), out), std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  Log("pasted " + std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(depth));
}

bool PasteEnabled() {
  if (!edit_menu) return true;  // a program without a menu pastes on Ctrl+V
  MENUITEMINFO info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STATE;
  return GetMenuItemInfo(edit_menu, kPasteCommand, FALSE, &info) && (info.fState & MFS_GRAYED) == 0;
}

void LogDrop(HDROP drop) {
  char first[MAX_PATH] = "";
  const UINT count = DragQueryFile(drop, 0xFFFFFFFFu, nullptr, 0);
  if (count > 0) DragQueryFile(drop, 0, first, sizeof first);
  POINT point{};
  const BOOL client = DragQueryPoint(drop, &point);
  std::string hex;
  const std::size_t size = GlobalSize(drop);
  if (const auto* p = static_cast<const std::uint8_t*>(GlobalLock(drop))) {
    char two[3];
    for (std::size_t i = 0; i < size; ++i) {
      std::snprintf(two, sizeof two, "%02x", p[i]);
      hex += two;
    }
    GlobalUnlock(drop);
  }
  DragFinish(drop);
  Log("dropped " + std::to_string(count) + " " + first + " " + std::to_string(point.x) + " " +
      std::to_string(point.y) + " " + (client ? "1" : "0") + " " + hex);
}

LRESULT CALLBACK MainProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_INITMENU: Log("initmenu"); return 0;
    case WM_INITMENUPOPUP: Log("initmenupopup " + std::to_string(LOWORD(lparam))); return 0;
    case WM_KEYDOWN:
      if (wparam == 'V' && (GetKeyState(VK_CONTROL) & 0x8000) && PasteEnabled()) TakePaste(hwnd);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wparam) == kPasteCommand && PasteEnabled()) TakePaste(hwnd);
      return 0;
    case WM_DROPFILES: LogDrop(HDROP::FromValue(static_cast<std::uint32_t>(wparam))); return 0;
    case WM_NCHITTEST:
      if (Number("Caption", 0) == 1) return HTCAPTION;
      break;
    case WM_DESTROY: PostQuitMessage(0); return 0;
    default: break;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_KEYDOWN && wparam == VK_ESCAPE) {
    Log("escape");
    if (Number("DialogStays", 0) != 1) {
      EnableWindow(main_window, TRUE);
      DestroyWindow(hwnd);
      startup_dialog = nullptr;
      SetFocus(main_window);
    }
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

LRESULT CALLBACK SplashProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg == WM_TIMER && wparam == kSplashTimer) {
    KillTimer(hwnd, kSplashTimer);
    Log("splashgone");
    DestroyWindow(hwnd);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

// The OLE drop target an "ole" target registers: it marks the window; no
// drag reaches it here, so it answers every drag with no effect.
class NoEffectDropTarget final : public IDropTarget {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDropTarget) {
      *object = static_cast<IDropTarget*>(this);
      AddRef();
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++references_; }
  ULONG Release() override { return --references_; }  // lives as long as the program
  HRESULT DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override { return NoEffect(effect); }
  HRESULT DragOver(DWORD, POINTL, DWORD* effect) override { return NoEffect(effect); }
  HRESULT DragLeave() override { return S_OK; }
  HRESULT Drop(IDataObject*, DWORD, POINTL, DWORD* effect) override { return NoEffect(effect); }

 private:
  static HRESULT NoEffect(DWORD* effect) {
    if (effect) *effect = 0;
    return S_OK;
  }
  ULONG references_ = 1;
};

void Register(const char* cls, WNDPROC proc) {
  WNDCLASS wc{};
  wc.lpfnWndProc = proc;
  wc.lpszClassName = cls;
  RegisterClass(&wc);
}

HMENU MakeMenu(bool with_paste, bool paste_enabled) {
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 101, "E&xit");
  AppendMenu(bar, MF_POPUP, static_cast<UINT_PTR>(file.Value()), "&File");
  edit_menu = CreatePopupMenu();
  AppendMenu(edit_menu, MF_STRING, 102, "&Copy\tCtrl+C");
  if (with_paste) AppendMenu(edit_menu, MF_STRING | (paste_enabled ? 0 : MF_GRAYED), kPasteCommand, "&Paste\tCtrl+V");
  AppendMenu(bar, MF_POPUP, static_cast<UINT_PTR>(edit_menu.Value()), "&Edit");
  return bar;
}

int Launch() {
  std::string program = Setting("Launch", "");
  std::vector<char> line(program.begin(), program.end());
  line.push_back('\0');
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started{};
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) return 1;
  CloseHandle(started.hProcess);
  if (started.hThread) CloseHandle(started.hThread);
  Log("launched " + program);
  return 0;
}

}  // namespace

int main() {
  name = ProgramName();
  Log(std::string("started ") + GetCommandLine());
  const std::string kind = Setting("Kind", "paste");
  if (kind == "launcher") return Launch();
  Register(kMainClass, MainProc);
  Register(kSplashClass, SplashProc);
  Register(kStartUpClass, DialogProc);
  HMENU menu;
  if (kind == "ole") menu = MakeMenu(false, false);
  else if (kind == "paste" && Number("Menu", 1) != 0) menu = MakeMenu(true, Number("PasteEnabled", 1) != 0);
  else if (kind == "dialog" || kind == "splash") menu = MakeMenu(true, true);
  const std::string title = Setting("Title", (name + " Target").c_str());
  main_window = CreateWindowEx(kind == "drop" ? WS_EX_ACCEPTFILES : 0, kMainClass, title.c_str(),
                               WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 320, 240, HWND(), menu, HINSTANCE(), nullptr);
  if (!main_window) return 1;
  if (menu) SetMenu(main_window, menu);  // the window layer takes a top-level window's menu from SetMenu only
  SetFocus(main_window);
  if (kind == "drop") DragAcceptFiles(main_window, TRUE);
  static NoEffectDropTarget drop_target;
  if (kind == "ole" && SUCCEEDED(OleInitialize(nullptr))) RegisterDragDrop(main_window, &drop_target);
  if (kind == "dialog") {
    EnableWindow(main_window, FALSE);
    startup_dialog = CreateWindowEx(0, kStartUpClass, "Welcome", WS_POPUP | WS_CAPTION | WS_VISIBLE, 150, 150, 200, 100,
                                    main_window, HMENU(), HINSTANCE(), nullptr);
    SetFocus(startup_dialog);
  }
  if (kind == "splash") {
    splash = CreateWindowEx(0, kSplashClass, "", WS_POPUP | WS_VISIBLE, 120, 120, 200, 100, HWND(), HMENU(),
                            HINSTANCE(), nullptr);
    SetTimer(splash, kSplashTimer, static_cast<UINT>(Number("SplashMs", 2000)), nullptr);
  }
  MSG msg;
  while (GetMessage(&msg, HWND(), 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  return 0;
}
