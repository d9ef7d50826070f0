// The demonstration's phone book window, run through the library's export
// as the property sheets run it, and used as a person would:
//   phonebook_dialog demo <folder>
//       a keypad entry (speed dial 7, no name) waits in the device's
//       speed-dial cache, so the window opens with "Speed Dials Updated"
//       (SPEEDDIALS_UPDATED.PNG); then two persons with speed dials 5 and 6
//       are added (PHONEBOOK.PNG), the group panel opened, "Engines" created
//       (an older one of that name deleted first) and the two and Ada
//       Lovelace, who has no speed dial, typed and added to it
//       (PHONEBOOK_GROUPS.PNG), and the group
//       given speed dial 90, accepting the proposal (ASSIGN.PNG).
//   phonebook_dialog report <command> <folder>
//       presses "Print Book...", chooses the report (35768-35771) from the
//       menu and the PDF printer in the print dialog (REPORT_PRINT.PNG).
// The folder is a host path. Each step is printed.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "devgate/devgate.h"
#include "fax/addressbook/pb_dialog.h"
#include "fax/addressbook/tools/demo_input.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/print_dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/user/menus.h"

namespace {

using namespace dialcard;
using namespace dialcard::demo;

HWND Field(HWND dialog, int id) { return GetDlgItem(dialog, id); }
// The "Edit" child of a combo box.
HWND ComboField(HWND dialog, int id) { return GetDlgItem(GetDlgItem(dialog, id), kComboFieldId); }

void AddPerson(HWND dialog, const char* first, const char* last, const char* fax, const char* speed_dial) {
  TypeInto(Field(dialog, kIdFirst), first);
  TypeInto(Field(dialog, kIdLast), last);
  TypeInto(Field(dialog, kIdFax), fax);
  if (*speed_dial) TypeInto(ComboField(dialog, kIdSpeedDial), speed_dial);
  Click(dialog, kIdAdd);
  std::printf("added %s %s, fax %s, speed dial %s\n", first, last, fax, *speed_dial ? speed_dial : "none");
}

struct Script {
  std::string folder;
  int report = 0;
  bool phone_book_done = false;
  bool updated_seen = false;
};

void DriveDemo(Script& s, HWND dialog) {
  AddPerson(dialog, "Grace", "Hopper", "555 0105", "5");
  AddPerson(dialog, "Alan", "Turing", "555 0106", "6");
  lumaro::dialog::WriteWindowImage(dialog, s.folder + "/PHONEBOOK.PNG");
  Click(dialog, kIdModifyGroups);
  HWND names = GetDlgItem(dialog, kIdGroupName);
  int held = static_cast<int>(SendMessage(names, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                          reinterpret_cast<LPARAM>("Engines")));
  if (held >= 0) {
    SendMessage(names, CB_SETCURSEL, static_cast<WPARAM>(held), 0);
    SendMessage(dialog, WM_COMMAND, MAKELONG(kIdGroupName, CBN_SELCHANGE), static_cast<LPARAM>(names.Value()));
    Click(dialog, kIdDeleteGroup);
    std::printf("deleted the older group \"Engines\"\n");
  }
  Click(dialog, kIdCreateGroup);
  // Each member typed as the phone book holds it and added with "Add to
  // Group": the identical person of the phone book joins.
  struct Member {
    const char *first, *last, *fax, *company;
  };
  for (Member m : {Member{"Grace", "Hopper", "555 0105", ""}, Member{"Alan", "Turing", "555 0106", ""},
                   Member{"Ada", "Lovelace", "555 1815", "Analytical Engines"}}) {
    TypeInto(Field(dialog, kIdFirst), m.first);
    TypeInto(Field(dialog, kIdLast), m.last);
    TypeInto(Field(dialog, kIdFax), m.fax);
    TypeInto(Field(dialog, kIdCompany), m.company);
    Click(dialog, kIdAddTyped);
  }
  std::printf("group \"Engines\": %d members\n",
              static_cast<int>(SendDlgItemMessage(dialog, kIdMembers, LB_GETCOUNT, 0, 0)));
  lumaro::dialog::WriteWindowImage(dialog, s.folder + "/PHONEBOOK_GROUPS.PNG");
  TypeInto(ComboField(dialog, kIdGroupSpeedDial), "90");
  SetFocus(GetDlgItem(dialog, kIdMembers));
  Pump();
  char text[16] = "";
  GetWindowText(ComboField(dialog, kIdGroupSpeedDial), text, sizeof text);
  std::printf("group speed dial: %s\n", text);
  Click(dialog, kIdClearEntry);
  Click(dialog, IDOK);
}

void DriveReport(Script& s, HWND dialog) {
  UINT command = static_cast<UINT>(s.report);
  lumaro::user::SetMenuResponder([command](const lumaro::user::ShownMenu& menu) -> UINT {
    for (const auto& item : menu.items) std::printf("menu: %s\n", item.text.c_str());
    return command;
  });
  Click(dialog, kIdPrintBook);
  lumaro::user::SetMenuResponder(nullptr);
  Click(dialog, IDOK);
}

void Respond(Script& s, HWND dialog) {
  std::string caption = Caption(dialog);
  std::printf("window: %s\n", caption.c_str());
  if (caption.find("Phone Book") != std::string::npos && !s.phone_book_done) {
    s.phone_book_done = true;
    if (s.report) {
      DriveReport(s, dialog);
    } else {
      DriveDemo(s, dialog);
    }
    return;
  }
  if (caption == "Create Group") {
    TypeInto(GetDlgItem(dialog, 6101), "Engines");
    Click(dialog, IDOK);
    return;
  }
  if (caption == "Speed Dial Assignments Needed") {
    char line[64] = "";
    SendDlgItemMessage(dialog, 6157, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
    std::printf("proposed: %s\n", line);
    lumaro::dialog::WriteWindowImage(dialog, s.folder + "/ASSIGN.PNG");
    Click(dialog, IDOK);
    return;
  }
  if (GetDlgItem(dialog, kPrintPrinterCombo)) {
    SendDlgItemMessage(dialog, kPrintPrinterCombo, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>("PDF Printer"));
    lumaro::dialog::WriteWindowImage(dialog, s.folder + "/REPORT_PRINT.PNG");
    Click(dialog, IDOK);
    return;
  }
  // A message box: the first is the keypad's news.
  if (!s.updated_seen && !s.report) {
    s.updated_seen = true;
    lumaro::dialog::WriteWindowImage(dialog, s.folder + "/SPEEDDIALS_UPDATED.PNG");
  }
  SetFocus(dialog);
  lumaro::dialog::PressKey(VK_RETURN);  // the box's default button
  Pump();
}

// An entry made at the keypad, as the upload of the device's list leaves it
// in the cache: cross-reference 0, no name.
void PutKeypadEntry() {
  VdiClient client = vdiRegisterClient("Phone book demo", 0);
  if (!client) return;
  vdiDevConnectDevID(client, 0);
  VdiDialCode code{};
  code.entry = 7;
  code.tag = 0;
  std::snprintf(reinterpret_cast<char*>(code.number), sizeof code.number, "555 0107");
  std::printf("keypad entry 07 in the device's list: %ld\n",
              static_cast<long>(vdiParmSetDialCode(client, 7, &code)));
  vdiUnregisterClient(client);
}

int Run(Script& s) {
  HMODULE library = LoadLibrary("dialcard.dll");
  if (!library) return 7;
  auto reg = reinterpret_cast<DWORD (*)(LPCSTR)>(GetProcAddress(library, "abpRegisterClient"));
  auto unreg = reinterpret_cast<LONG (*)(DWORD)>(GetProcAddress(library, "abpUnregisterClient"));
  auto show = reinterpret_cast<LONG (*)(DWORD, HWND, DWORD, DWORD)>(GetProcAddress(library, "abpPhonebookModalDialog"));
  if (!reg || !unreg || !show) return 7;
  DWORD client = reg("PROP_PHONEBOOK");
  if (!client) return 8;
  lumaro::dialog::SetModalResponder([&s](HWND dialog) { Respond(s, dialog); }, 60000);
  LONG result = show(client, HWND(), 0, 0);
  std::printf("abpPhonebookModalDialog answered %ld\n", static_cast<long>(result));
  lumaro::dialog::ClearModalResponder();
  unreg(client);
  FreeLibrary(library);
  return result == IDOK ? 0 : 9;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::string mode = argc > 1 ? argv[1] : "";
  Script s;
  if (mode == "demo" && argc == 3) {
    s.folder = argv[2];
    PutKeypadEntry();
    return Run(s);
  }
  if (mode == "report" && argc == 4) {
    s.report = std::atoi(argv[2]);
    s.folder = argv[3];
    return Run(s);
  }
  std::fprintf(stderr, "usage: phonebook_dialog demo <folder> | report <command> <folder>\n");
  return 64;
}
