// A second process with the phone book window:
//   show <ready file> <stop file> <log file> <last name>
// opens the window over the database of the root's product INI and its
// group panel, shows the person of that last name in the fields, writes the
// ready file, and appends to the log file what a person would see whenever
// it changes: the group panel's current group ("group Alpha", "group
// (none)") and the fax number field ("fax 555 1815").
#include <filesystem>
#include <fstream>
#include <string>

#include "fax/addressbook/pb_dialog.h"
#include "fax/addressbook/tests/base_dialog_fixture.h"
#include "platform/dialog/scripted_input.h"

int main(int argc, char** argv) {
  using namespace dialcard;
  using namespace dialcard::test;
  if (argc < 6 || std::string(argv[1]) != "show") return 64;
  InitQxlMfcDll(GetModuleHandle(nullptr));
  RecordedDevice::Install();
  CPhoneBookDialog window(0, 1, 0, nullptr);
  if (!window.Create(kPhoneBookTemplate)) return 2;
  window.ShowWindow(SW_SHOW);
  lumaro::dialog::ClickDlgItem(window.m_hWnd, kIdModifyGroups);
  for (int row = 0; row < window.m_list.GetItemCount(); ++row) {
    PhoneBookEntry* e = window.m_list.EntryAt(row);
    if (e && e->Kind() == kKindPerson && static_cast<PersonEntry*>(e)->Last() == argv[5]) {
      window.m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      window.OnSelectionChanged();
    }
  }
  PumpMessages();
  { std::ofstream(argv[2]) << "ready\n"; }
  std::string shown;
  for (int i = 0; i < 12000 && !std::filesystem::exists(argv[3]); ++i) {
    PumpMessages();
    GroupEntry* group = window.CurrentGroup();
    char fax[64] = "";
    ::GetDlgItemText(window.m_hWnd, kIdFax, fax, sizeof fax);
    std::string now = "group " + (group ? group->Name() : std::string("(none)")) + "\nfax " + fax + "\n";
    if (now != shown) {
      std::ofstream(argv[4], std::ios::app) << now;
      shown = now;
    }
    Sleep(10);
  }
  window.DestroyWindow();
  return 0;
}
