// The demonstration of propdeck's pop-up menus, loaded as the status window
// loads the library (the key "PropertyPages", else "propdeck.dll" of the
// program directory), with a window of this program standing for the main
// program's hidden window:
//   propdeck_demo_entry DIRECTORY
// writes PROP_MENU_SETTINGS.PNG ("&Fax Setup" open), PROP_MENU_MOREFAX.PNG
// and PROP_MENU_HELP.PNG, then chooses "Fax Log" from the settings menu and
// prints the launch-log line and the reply, and "About" from the help menu
// and prints what the main program's window was asked. Then the two file
// pickers, played as a person plays the open-file dialog: the scan picker
// twice (the folder it starts in, the INI line it keeps, the viewer's
// start), and a text file printed through the print picker, which makes
// the device's printer ("QX Lumaro Series 5300 Print", added when missing)
// the default first (WIN.INI's "device" line printed) and has the shell
// print it; last the send-fax settings sheet, pictured and cancelled.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/kernel/launch_log.h"
#include "platform/paint/menu_picture.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/print/winspool.h"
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

void PrintLaunches(std::size_t from) {
  std::vector<lumaro::LaunchRecord> log = lumaro::LaunchLog();
  for (std::size_t i = from; i < log.size(); ++i)
    std::printf("launch: %s %s%s%s (result %ld)\n", log[i].call.c_str(), log[i].command_line.c_str(),
                log[i].Context("verb").empty() ? "" : ", verb ", log[i].Context("verb").c_str(), log[i].result);
}

// The dialog chooses `path` and says which folder it opened in; pictured
// as `picture` when one is named.
void ChooseInDialog(const std::string& path, const std::string& picture = "") {
  lumaro::dialog::SetFileDialogScript([path, picture](const OPENFILENAME& ofn, bool) {
    std::printf("dialog \"%s\" opens in %s\n", ofn.lpstrTitle ? ofn.lpstrTitle : "",
                ofn.lpstrInitialDir ? ofn.lpstrInitialDir : "(no folder)");
    using lumaro::dialog::FileDialogStep;
    return std::vector<FileDialogStep>{
        FileDialogStep::Look([picture](HWND dialog) {
          char text[32] = "";
          GetDlgItemText(dialog, IDOK, text, sizeof text);
          std::printf("its OK button reads \"%s\"\n", text);
          if (picture.empty()) return;
          lumaro::dialog::RenderWindow(dialog);
          std::printf("%s: %s\n", picture.c_str(),
                      lumaro::dialog::WriteWindowImage(dialog, picture) ? "written" : "not written");
        }),
        FileDialogStep::TypeName(path), FileDialogStep::PressOk()};
  });
}

std::string ProductIniValue(const char* key) {
  char value[MAX_PATH] = "";
  GetPrivateProfileString("Software Settings", key, "(none)", value, sizeof value,
                          "C:\\Program Files\\Lumaro\\prodinfo.ini");
  return value;
}

void SetClassesText(const char* path, const char* value) {
  HKEY key;
  if (RegCreateKeyEx(HKEY_CLASSES_ROOT, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != 0) return;
  RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(value), static_cast<DWORD>(std::strlen(value) + 1));
  RegCloseKey(key);
}

// The device's printer, as the installation adds it, when the root has none,
// and a program that prints text files (the recording program).
void EnsureDevicePrinter() {
  SetClassesText(".txt", "txtfile");
  SetClassesText("txtfile\\shell\\print\\command", "\"C:\\Program Files\\Lumaro\\lumrec.exe\" /p \"%1\"");
  HANDLE printer{};
  if (OpenPrinterW(u"QX Lumaro Series 5300 Print", &printer, nullptr)) {
    ClosePrinter(printer);
    return;
  }
  DRIVER_INFO_3W driver{};
  driver.cVersion = 3;
  driver.pName = const_cast<LPWSTR>(u"QX Lumaro Series 5300 Print");
  driver.pEnvironment = const_cast<LPWSTR>(u"Windows NT x86");
  driver.pDriverPath = const_cast<LPWSTR>(u"gdibridge.dll");
  AddPrinterDriverW(nullptr, 3, reinterpret_cast<LPBYTE>(&driver));
  PRINTER_INFO_2W info{};
  info.pPrinterName = driver.pName;
  info.pPortName = const_cast<LPWSTR>(u"LPT1:");
  info.pDriverName = driver.pName;
  info.Attributes = PRINTER_ATTRIBUTE_LOCAL;
  if (HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<LPBYTE>(&info))) ClosePrinter(added);
}

void ShowDefaultPrinter(const char* when) {
  char device[MAX_PATH] = "";
  GetProfileString("windows", "device", "(none)", device, sizeof device);
  std::printf("WIN.INI [windows] device %s: %s\n", when, device);
}

// The send-fax settings sheet as another program opens it, pictured and
// cancelled; boxes that ask meanwhile are answered with their second
// button (Cancel), else the first.
void ShowSendSettings(HMODULE propdeck, DWORD (*register_client)(LPCSTR, DWORD), LONG (*unregister_client)(DWORD),
                      HWND caller, const std::string& out) {
  auto send = reinterpret_cast<int (*)(HWND, DWORD)>(GetProcAddress(propdeck, "PROP_SendFaxSettings"));
  if (!send) return;
  const std::string file = out + "/PROP_SEND_SETTINGS.PNG";
  lumaro::dialog::SetModalResponder([&file](HWND hwnd) {
    char caption[256] = "";
    GetWindowText(hwnd, caption, sizeof caption);
    if (std::string(caption).find("Send Fax Settings") == std::string::npos) {
      lumaro::dialog::ClickDlgItem(hwnd, GetDlgItem(hwnd, 1507) ? 1507 : 1506);
      return;
    }
    lumaro::dialog::RenderWindow(hwnd);
    std::printf("%s: %s\n", caption, lumaro::dialog::WriteWindowImage(hwnd, file) ? "PROP_SEND_SETTINGS.PNG written" : "not pictured");
    lumaro::dialog::ClickDlgItem(hwnd, IDCANCEL);
  });
  DWORD client = register_client("entry demo", 0);
  std::printf("send settings, cancelled: %d\n", send(caller, client));
  unregister_client(client);
  lumaro::dialog::ClearModalResponder();
}

void DemonstratePickers(HMODULE propdeck, HWND caller, const std::string& out) {
  using Picker = BOOL (*)(HWND, UINT);
  auto scan = reinterpret_cast<Picker>(GetProcAddress(propdeck, "PROP_DisplayOpenScanDir"));
  using PrintPicker = int (*)(HWND, DWORD);
  auto print = reinterpret_cast<PrintPicker>(GetProcAddress(propdeck, "_PRINT_PrintDialogBox@8"));
  HMODULE devgate = LoadLibrary("devgate.dll");
  auto register_client = devgate ? reinterpret_cast<DWORD (*)(LPCSTR, DWORD)>(GetProcAddress(devgate, "vdiRegisterClient")) : nullptr;
  auto unregister_client = devgate ? reinterpret_cast<LONG (*)(DWORD)>(GetProcAddress(devgate, "vdiUnregisterClient")) : nullptr;
  if (!scan || !print || !register_client || !unregister_client) {
    std::printf("the pickers or the device library not found\n");
    return;
  }
  std::printf("OpenScanDirectory before: %s\n", ProductIniValue("OpenScanDirectory").c_str());
  for (const char* path : {"C:\\DEMO\\SCAN.PNG", "C:\\DEMO\\SAVED\\FAX.TIF"}) {
    ChooseInDialog(path);
    std::size_t from = lumaro::LaunchLog().size();
    std::printf("scan picker: %d\n", scan(caller, kReply));
    PrintLaunches(from);
    std::printf("OpenScanDirectory: %s\n", ProductIniValue("OpenScanDirectory").c_str());
    Pump();
  }
  EnsureDevicePrinter();
  // The person had made another printer the default.
  WriteProfileString("windows", "device", "Office Laser,winspool,FILE:");
  ShowDefaultPrinter("before");
  ChooseInDialog("C:\\DEMO\\NOTE.TXT", out + "/PROP_PRINT_PICKER.PNG");
  DWORD client = register_client("entry demo", 0);
  std::size_t from = lumaro::LaunchLog().size();
  std::printf("print picker: %d\n", print(caller, client));
  PrintLaunches(from);
  unregister_client(client);
  ShowDefaultPrinter("after");
  std::printf("OpenPrintDirectory: %s\n", ProductIniValue("OpenPrintDirectory").c_str());
  lumaro::dialog::SetFileDialogScript(nullptr);
  ShowSendSettings(propdeck, register_client, unregister_client, caller, out);
  FreeLibrary(devgate);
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
  PrintLaunches(from);
  Pump();
  lumaro::user::SetMenuResponder([](const lumaro::user::ShownMenu&) { return kAbout; });
  std::printf("About chosen from the help menu: %d\n", help(caller, kReply));
  Pump();
  lumaro::user::SetMenuResponder(nullptr);
  DemonstratePickers(propdeck, caller, out);
  DestroyWindow(caller);
  DestroyWindow(main_window);
  return 0;
}
