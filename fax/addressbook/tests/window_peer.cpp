// A second process with a phone book window of the tests:
//   listen <ready file> <stop file> <log file>
// opens the window over the database of the root's product INI, writes the
// ready file, appends each hook call to the log file as it happens, and once
// the stop file exists prints its rows and what its phone book holds.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "fax/addressbook/tests/base_dialog_fixture.h"

int main(int argc, char** argv) {
  using namespace dialcard;
  using namespace dialcard::test;
  if (argc < 5 || std::string(argv[1]) != "listen") return 64;
  InitQxlMfcDll(GetModuleHandle(nullptr));
  RecordedDevice::Install();
  CTestBaseDialog window;
  if (!window.Create(kTestTemplate)) return 2;
  { std::ofstream(argv[2]) << "ready\n"; }
  std::size_t logged = 0;
  for (int i = 0; i < 12000 && !std::filesystem::exists(argv[3]); ++i) {
    PumpMessages();
    if (window.calls.size() > logged) {
      std::ofstream log(argv[4], std::ios::app);
      for (; logged < window.calls.size(); ++logged) log << window.calls[logged] << "\n";
    }
    Sleep(10);
  }
  PumpMessages();
  for (const std::string& row : window.Rows()) std::printf("row %s\n", row.c_str());
  for (const auto& [number, group] : ThePhoneBook().groups)
    std::printf("group %s members %zu\n", group->Name().c_str(), group->MemberCount());
  std::printf("persons %zu groups %zu\n", ThePhoneBook().persons.size(), ThePhoneBook().groups.size());
  window.DestroyWindow();
  return 0;
}
