// The demonstration of propdeck's pop-up menus, loaded as the status window
// loads the library (the key "PropertyPages", else "propdeck.dll" of the
// program directory), with a window of this program standing for the main
// program's hidden window:
//   propdeck_demo_entry DIRECTORY
// writes PROP_MENU_SETTINGS.PNG ("&Fax Setup" open), PROP_MENU_MOREFAX.PNG
// and PROP_MENU_HELP.PNG, then chooses "Fax Log" from the settings menu and
// prints the launch-log line and the reply, and "About" from the help menu
// and prints what the main program's window was asked.
#include <cstdio>
#include <string>

#include "platform/kernel/launch_log.h"
#include "platform/paint/menu_picture.h"
#include "platform/windows.h"

namespace {

constexpr UINT kReply = 0x8400;
constexpr UINT kFaxLog = 34575, kAbout = 34582;

LRESULT CALLBACK Recording(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (msg >= WM_USER) {
    char title[64] = "";
    GetWindowText(hwnd, title, sizeof title);
    std::printf("%s got message %u (%llu, %lld)\n", title, msg, static_cast<unsigned long long>(wparam),
                static_cast<long long>(lparam));
  }
  return DefWindowProc(hwnd, msg, wparam, lparam);
}

HWND MakeWindow(const char* class_name, const char* title) {
  WNDCLASS wc{};
  wc.lpfnWndProc = Recording;
  wc.lpszClassName = class_name;
  RegisterClass(&wc);
  return CreateWindow(class_name, title, WS_OVERLAPPEDWINDOW, 0, 0, 100, 60, nullptr, nullptr, nullptr, nullptr);
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
}

HMODULE LoadPropdeck() {
  char directory[MAX_PATH] = "";
  GetModuleFileName(nullptr, directory, sizeof directory);
  std::string path = directory;
  path = path.substr(0, path.find_last_of('\\') + 1) + "propdeck.dll";
  return LoadLibrary(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: propdeck_demo_entry DIRECTORY\n");
    return 64;
  }
  const std::string out = argv[1];
  HMODULE propdeck = LoadPropdeck();
  using Display = BOOL (*)(HWND, UINT);
  auto settings = propdeck ? reinterpret_cast<Display>(GetProcAddress(propdeck, "PROP_DisplaySettings")) : nullptr;
  auto more_fax = propdeck ? reinterpret_cast<Display>(GetProcAddress(propdeck, "PROP_DisplayMoreFax")) : nullptr;
  auto help = propdeck ? reinterpret_cast<Display>(GetProcAddress(propdeck, "PROP_DisplayHelp")) : nullptr;
  if (!settings || !more_fax || !help) {
    std::printf("propdeck.dll or its menus not found\n");
    return 1;
  }
  HWND main_window = MakeWindow("QXLStartClass05", "QXLStartWindow");
  HWND caller = MakeWindow("DemoCaller", "caller");
  struct Picture {
    Display display;
    const char* file;
    int open_item;
  };
  const Picture pictures[] = {{settings, "PROP_MENU_SETTINGS.PNG", 3},
                              {more_fax, "PROP_MENU_MOREFAX.PNG", -1},
                              {help, "PROP_MENU_HELP.PNG", -1}};
  for (const Picture& p : pictures) {
    lumaro::user::SetMenuResponder([&](const lumaro::user::ShownMenu& menu) {
      bool ok = lumaro::user::WriteMenuPng(menu, out + "/" + p.file, p.open_item);
      std::printf("%s: %s\n", p.file, ok ? "written" : "not written");
      return 0u;
    });
    p.display(caller, kReply);
  }
  std::size_t from = lumaro::LaunchLog().size();
  lumaro::user::SetMenuResponder([](const lumaro::user::ShownMenu&) { return kFaxLog; });
  std::printf("Fax Log chosen from the settings menu: %d\n", settings(caller, kReply));
  std::vector<lumaro::LaunchRecord> log = lumaro::LaunchLog();
  for (std::size_t i = from; i < log.size(); ++i)
    std::printf("launch: %s %s (result %ld)\n", log[i].call.c_str(), log[i].command_line.c_str(), log[i].result);
  Pump();
  lumaro::user::SetMenuResponder([](const lumaro::user::ShownMenu&) { return kAbout; });
  std::printf("About chosen from the help menu: %d\n", help(caller, kReply));
  Pump();
  lumaro::user::SetMenuResponder(nullptr);
  DestroyWindow(caller);
  DestroyWindow(main_window);
  return 0;
}
