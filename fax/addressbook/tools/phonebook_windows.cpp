// The demonstration's phone book windows, one per process, over the database
// that the device's product INI names (the given one, written there when it
// names none; the product INI is the given one when the device has none):
//   phonebook_windows listen <database> <INI> <ready file> <done file> <png>
//       shows a window,
//       says it is ready, applies what the other window announces, and once
//       the done file exists writes itself as PNG
//   phonebook_windows add <database> <INI> <ready file> <done file> <png>
//       waits for the listener, adds "Ada Lovelace" and the group "Engines" holding her,
//       writes itself as PNG and the done file
//   phonebook_windows print <png>                             shows the print
//       dialog of the detail list report, writes it and cancels
//   phonebook_windows sendlater <png>                         shows "Send Fax
//       Later" through abpDateTimeDisplayDialog, picks the day a year ahead,
//       writes it
// Database and INI are Windows paths, the other files host paths. Messages
// are printed.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fax/addressbook/pb_base_dialog.h"
#include "fax/addressbook/pb_print_dialog.h"
#include "fax/addressbook/phonebook_state.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/dialog/common_dialogs.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"

namespace {

using namespace dialcard;

// Headings 7001-7003 of the tool's strings.
const tagCOLUMN_INFO kColumns[] = {
    {7001, 1, 200, LVCFMT_LEFT, 0}, {7002, 1, 150, LVCFMT_LEFT, 2}, {7003, 1, 90, LVCFMT_LEFT, 4}};

// The root's default device, else 1 (a root without one). A number no
// device has must not be used: each registry read makes the key it reads,
// and an empty device key stops the device table's walk through the
// devices, so the installed device would lose its record.
DWORD TheDevice() {
  LONG device = GetRegDefaultDevID();
  return device > 0 ? static_cast<DWORD>(device) : 1;
}

class CDemoPhoneBookWindow : public CPBBaseDialog {
 public:
  CDemoPhoneBookWindow() : CPBBaseDialog(900, 0, TheDevice(), 0, "PhoneBook Dialog", 0, nullptr, nullptr) {}
  BOOL OnInitDialog() override {
    CPBBaseDialog::OnInitDialog();
    m_list.InitColumns(3, kColumns, TRUE);
    m_list.FillPersons();
    m_list.FillGroups();
    return TRUE;
  }
  void OnPersonAdded(std::uint32_t n, PersonEntry* p) override {
    std::printf("told of person %u: %s\n", n, p->DisplayName().c_str());
  }
  void OnGroupAdded(std::uint32_t n, GroupEntry* g) override {
    std::printf("told of group %u: %s\n", n, g->Name().c_str());
  }
  void OnGroupChanged(std::uint32_t n, GroupEntry* g) override {
    std::printf("told of a change to group %u: %s, %zu members\n", n, g->Name().c_str(), g->MemberCount());
  }
};

void NameTheDatabase(const char* database, const char* fallback_ini) {
  char ini[281] = "";
  GetRegStringEx(kRegModelEnv, GetModelIDFromDevID(static_cast<LONG>(TheDevice())), "ProdIniFile", ini, 280, 0x0800);
  if (!ini[0]) {
    // Only models without a product INI get the fallback: a device the root
    // already has keeps its own.
    for (LONG model : {0, 1}) {
      char held_ini[281] = "";
      GetRegStringEx(kRegModelEnv, model, "ProdIniFile", held_ini, 280, 0x0800);
      if (!held_ini[0]) SetRegString(kRegModelEnv, model, "ProdIniFile", fallback_ini);
    }
    std::snprintf(ini, sizeof ini, "%s", fallback_ini);
  }
  char held[281] = "";
  GetPrivateProfileString("Database Files", "AddressBook", "", held, sizeof held, ini);
  if (!held[0]) WritePrivateProfileString("Database Files", "AddressBook", database, ini);
}

void Pump() {
  MSG msg;
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

bool WaitForFile(const char* path) {
  for (int i = 0; i < 6000 && !std::filesystem::exists(path); ++i) {
    Pump();
    Sleep(10);
  }
  return std::filesystem::exists(path);
}

int Listen(const char* ready, const char* done, const char* png) {
  CDemoPhoneBookWindow window;
  if (!window.Create(900)) return 2;
  window.SetWindowText("Phone Book (second process)");
  { std::ofstream(ready) << "ready\n"; }
  if (!WaitForFile(done)) return 3;
  for (int i = 0; i < 50; ++i) {
    Pump();
    Sleep(10);
  }
  bool written = lumaro::dialog::WriteWindowImage(window.m_hWnd, png);
  window.DestroyWindow();
  return written ? 0 : 4;
}

int Add(const char* ready, const char* done, const char* png) {
  if (!WaitForFile(ready)) return 3;
  CDemoPhoneBookWindow window;
  if (!window.Create(900)) return 2;
  window.SetWindowText("Phone Book (first process)");
  auto* ada = new PersonEntry("", "Ada", "Lovelace", "555 1815", "", "Analytical Engines");
  if (window.AddPerson(ada, FALSE, FALSE) < 0) return 5;
  auto* engines = new GroupEntry("Engines");
  for (auto& [number, person] : ThePhoneBook().persons)
    if (person->Last() == "Lovelace") engines->AddMember(person, true);
  if (!window.AddGroupRecord(*engines, kSendNever)) return 6;
  ThePhoneBook().groups[engines->CrossRef()] = engines;
  window.m_list.AddGroupRow(*engines);
  window.m_list.SortItems(window.m_list.m_nSortColumn);
  std::printf("added %s (%u) and group %s (%u)\n", ada->DisplayName().c_str(), ada->CrossRef(),
              engines->Name().c_str(), engines->CrossRef());
  bool written = lumaro::dialog::WriteWindowImage(window.m_hWnd, png);
  { std::ofstream(done) << "done\n"; }
  window.DestroyWindow();
  return written ? 0 : 4;
}

int SendLater(const char* png) {
  HMODULE library = LoadLibrary("dialcard.dll");
  if (!library) return 7;
  auto reg = reinterpret_cast<DWORD (*)(LPCSTR)>(GetProcAddress(library, "abpRegisterClient"));
  auto unreg = reinterpret_cast<LONG (*)(DWORD)>(GetProcAddress(library, "abpUnregisterClient"));
  auto show = reinterpret_cast<LONG (*)(DWORD, DWORD, DWORD, HWND, DWORD*)>(
      GetProcAddress(library, "abpDateTimeDisplayDialog"));
  if (!reg || !unreg || !show) return 7;
  DWORD client = reg("Fax History Log");
  if (!client) return 8;
  std::string image = png;
  lumaro::dialog::SetModalResponder([image](HWND dialog) {
    // A person picks the same day a year ahead: the year's field, then OK.
    HWND picker = GetWindow(dialog, GW_CHILD);
    for (HWND c = picker; c; c = GetWindow(c, GW_HWNDNEXT))
      if (GetDlgItem(c, 6223)) picker = c;
    HWND year = GetDlgItem(picker, 6223);
    char text[8] = "";
    GetWindowText(year, text, sizeof text);
    SetWindowText(year, std::to_string(std::atoi(text) + 1).c_str());
    SendMessage(picker, WM_COMMAND, MAKELONG(6223, EN_KILLFOCUS), static_cast<LPARAM>(year.Value()));
    InvalidateRect(picker, nullptr, TRUE);
    lumaro::dialog::WriteWindowImage(dialog, image);
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  });
  DWORD when = 0;
  LONG result = show(client, 0, 0, HWND(), &when);
  std::printf("abpDateTimeDisplayDialog answered %ld, send time %lu\n", static_cast<long>(result),
              static_cast<unsigned long>(when));
  lumaro::dialog::ClearModalResponder();
  unreg(client);
  FreeLibrary(library);
  return result == 0 ? 0 : 9;
}

int PrintDialog(const char* png) {
  std::string image = png;
  bool shown = false;
  lumaro::dialog::SetModalResponder([image, &shown](HWND dialog) {
    shown = lumaro::dialog::WriteWindowImage(dialog, image);
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  });
  CPBPrintDialog dialog(kCmdPrintDetailList, FALSE, PD_USEDEVMODECOPIESANDCOLLATE | PD_NOPAGENUMS, nullptr);
  dialog.DoModal();
  lumaro::dialog::ClearModalResponder();
  if (!shown) std::printf("no print dialog: no printer is installed (error 0x%lx)\n", static_cast<unsigned long>(CommDlgExtendedError()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  InitQxlMfcDll(GetModuleHandle(nullptr));
  std::string mode = argc > 1 ? argv[1] : "";
  if ((mode == "listen" || mode == "add") && argc == 7) {
    NameTheDatabase(argv[2], argv[3]);
    return mode == "listen" ? Listen(argv[4], argv[5], argv[6]) : Add(argv[4], argv[5], argv[6]);
  }
  if (mode == "sendlater" && argc == 3) return SendLater(argv[2]);
  if (mode == "print" && argc == 3) return PrintDialog(argv[2]);
  std::fprintf(stderr, "usage: phonebook_windows listen|add <database> <INI> <ready> <done> <png> | sendlater|print <png>\n");
  return 64;
}
