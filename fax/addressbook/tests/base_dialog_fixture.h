// A phone book window of the tests (template 900: three fields and the list's
// placeholder) whose hooks record their calls, the device calls recorded in
// place of devgate's, and a root with a product INI naming the database.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "fax/addressbook/pb_base_dialog.h"
#include "fax/addressbook/pb_device.h"
#include "fax/addressbook/phonebook_state.h"
#include "foundation/modelbase/modelbase.h"

namespace dialcard::test {

// Replaces the device behind the phone book window with in-memory state, so a test can set the
// device's answers before an action and read what was written after it. Install points the entries
// of DeviceCalls() at lambdas that share one RecordedDevice, reached through Get().
// CTestBaseDialog runs the window's own code and overrides its hooks so that they append to
// `calls`, whose order tests compare. A fixture writes the settings and installs the device before
// it opens a window, and PumpMessages delivers messages that are still queued.
inline constexpr UINT kTestTemplate = 900;
inline constexpr int kFirstEdit = 901, kLastEdit = 902, kFaxEdit = 903;
inline constexpr char kTestIni[] = "C:\\Lumaro\\prodinfo.ini";
inline constexpr char kTestDatabase[] = "C:\\Lumaro\\phone.dat";

// The product INI of every model, naming the database.
inline void WritePhoneBookSettings() {
  // The directory comes first because WritePrivateProfileString creates a missing file but not a
  // missing directory. The result is ignored, so a directory that already exists does no harm.
  CreateDirectory("C:\\Lumaro", nullptr);
  WritePrivateProfileString("Database Files", "AddressBook", kTestDatabase, kTestIni);
  for (LONG model : {0, 1}) SetRegString(kRegModelEnv, model, "ProdIniFile", kTestIni);
}

// Holds the code by value, so a test can still look at it after the caller's own record has gone
// or changed.
struct RecordedDialCode {
  int slot;
  VdiDialCode code;
};

// What the windows asked of the device, and the answers of vdiDevGetInfo;
// a speed-dial list (the device's cache) and object 21's reports.
struct RecordedDevice {
  std::vector<RecordedDialCode> writes;
  // Two words packed into one value: 1 in the low word and 99 in the high word, which makes
  // 0x00630001.
  DWORD person_range = 99u << 16 | 1u;
  DWORD group_range = 99u << 16 | 1u;
  DWORD members = 20;
  DWORD speed_dial_list = 0;  // item 26
  // Kept in step by set_dial_code and read by get_dial_code; a slot without an entry counts as
  // empty.
  std::map<int, VdiDialCode> list;
  int syncs = 0;
  VdiError sync_result = 0;
  DWORD registration = 0;  // 0: none
  int registrations = 0;
  bool refuse_registration = false;
  DWORD object21 = 0;
  bool object21_unreadable = false;
  std::deque<DWORD> traps;  // object 21's reported values
  std::string revision = "1.00";
  HWND report_during_sync;  // a window told of object 21 again while an upload runs
  // The lambdas below capture nothing, so this single static object is how they reach the state a
  // test sets.
  static RecordedDevice& Get() {
    static RecordedDevice device;
    return device;
  }
  static void Install() {
    // Assigning a fresh object puts each field back to its default, so nothing carries over
    // between tests. Answers a test wants to change must therefore be set after Install.
    Get() = RecordedDevice();
    PbDeviceCalls& calls = DeviceCalls();
    calls.get_info = [](VdiClient, WORD item) -> DWORD {
      switch (item) {
        case kInfoPersonRange: return Get().person_range;
        case kInfoGroupRange: return Get().group_range;
        case kInfoGroupMembers: return Get().members;
        case 26: return Get().speed_dial_list;
        default: return 0;
      }
    };
    calls.connect = [](VdiClient, LONG) -> VdiError { return 0; };
    calls.set_dial_code = [](VdiClient, int slot, VdiDialCode* code) -> VdiError {
      Get().writes.push_back({slot, *code});
      static const VdiDialCode empty{};
      // A record whose bytes are all zero empties the slot, and other contents replace what it
      // held. The write was recorded above in either case, so clearing a slot also shows up in
      // `writes`.
      if (std::memcmp(code, &empty, sizeof empty) == 0) {
        Get().list.erase(slot);
      } else {
        Get().list[slot] = *code;
      }
      return 0;
    };
    calls.get_dial_code = [](VdiClient, int slot, VdiDialCode* code) -> VdiError {
      auto it = Get().list.find(slot);
      // For an empty slot the caller's record is left untouched.
      if (it == Get().list.end()) return -1543;
      *code = it->second;
      return 0;
    };
    calls.sync_speed_dials = [](VdiClient) -> VdiError {
      ++Get().syncs;
      if (HWND window = Get().report_during_sync) {
        // Cleared before the message goes out, because SendMessage runs the window's handler
        // before it returns. If that handler synchronised again, a handle still set here would
        // send the message over and over. The trap is queued first so that the handler can already
        // read it.
        Get().report_during_sync = HWND();
        Get().traps.push_back(0x10);
        SendMessage(window, 1426, 0, 0);
      }
      return Get().sync_result;
    };
    calls.pml_register = [](VdiClient, HWND, UINT) -> DWORD {
      // A refusal returns before the counter, so `registrations` counts successes only.
      // Unregistering resets `registration` but leaves that count alone.
      if (Get().refuse_registration) return 0;
      ++Get().registrations;
      Get().registration = 7;
      return 7;
    };
    calls.pml_unregister = [](VdiClient) { Get().registration = 0; };
    calls.pml_enable = [](VdiClient, DWORD, WORD) -> VdiError { return 0; };
    calls.pml_disable = [](VdiClient, DWORD) -> VdiError { return 0; };
    calls.pml_get = [](VdiClient, DWORD index, LPVOID buffer, DWORD capacity, BYTE*, DWORD* length) -> VdiError {
      // The copy below writes four bytes, so a smaller buffer is refused, although the length
      // reported is 2.
      if (index != 21 || Get().object21_unreadable || capacity < 4) return -1281;
      std::memcpy(buffer, &Get().object21, 4);
      if (length) *length = 2;
      return 2;
    };
    calls.pml_read_trap = [](VdiClient, WORD* tag, LPVOID buffer, DWORD capacity, DWORD* length,
                             BYTE*) -> VdiError {
      // Answers 0 when nothing is queued and 1 for each value handed over, oldest first. A buffer
      // under four bytes also gets 0, and the value stays in the queue.
      if (Get().traps.empty() || capacity < 4) return 0;
      *tag = 21;
      std::memcpy(buffer, &Get().traps.front(), 4);
      Get().traps.pop_front();
      if (length) *length = 2;
      return 1;
    };
    calls.firmware_revision = [](VdiClient, LPSTR buffer) -> LPSTR {
      // At most 15 characters and the terminating zero reach the buffer.
      std::snprintf(buffer, 16, "%s", Get().revision.c_str());
      return buffer;
    };
  }
};

// A keypad entry of the device's list: a person's (number text) or a
// group's (member slots).
inline VdiDialCode KeypadEntry(int slot, LONG tag, const std::string& name, const std::string& number) {
  // Starting from zeros leaves the unused bytes of both fields 0. The copies stop at the field's
  // size, so text that fills a field exactly has no terminating zero.
  VdiDialCode code{};
  code.entry = static_cast<WORD>(slot);
  code.tag = tag;
  std::memcpy(code.name, name.data(), std::min(name.size(), sizeof code.name));
  std::memcpy(code.number, number.data(), std::min(number.size(), sizeof code.number));
  return code;
}
inline std::string DeviceNumberOf(const VdiDialCode& code) {
  // The length is bounded by the field because a full number has no zero to stop at.
  const char* text = reinterpret_cast<const char*>(code.number);
  return std::string(text, strnlen(text, sizeof code.number));
}
inline VdiDialCode KeypadGroup(int slot, LONG tag, const std::string& name, const std::vector<BYTE>& members) {
  VdiDialCode code = KeypadEntry(slot, tag, name, "");
  // For a group, `digits` is the member count and `number` holds one slot per byte: members {3, 5}
  // give digits 2 and bytes 3, 5, 0 and so on. KeypadEntry leaves `digits` at 0 for a person.
  code.digits = static_cast<BYTE>(members.size());
  std::memcpy(code.number, members.data(), std::min(members.size(), sizeof code.number));
  return code;
}

// The number of rows here has to match the count passed to InitColumns below.
inline const tagCOLUMN_INFO kTestColumns[] = {
    {0, 1, 140, LVCFMT_LEFT, 0}, {0, 1, 100, LVCFMT_LEFT, 2}, {0, 1, 100, LVCFMT_LEFT, 3}};

class CTestBaseDialog : public CPBBaseDialog {
 public:
  explicit CTestBaseDialog(CWnd* parent = nullptr, VdiClient client = 0, DWORD device = 1)
      : CPBBaseDialog(kTestTemplate, client, device, 0, "PhoneBook Dialog", 0, nullptr, parent) {}

  BOOL OnInitDialog() override {
    // The base class sets up the window before the list is touched, and the columns go in before
    // the rows that need them.
    CPBBaseDialog::OnInitDialog();
    m_list.InitColumns(3, kTestColumns, TRUE);
    m_list.FillPersons();
    m_list.FillGroups();
    return TRUE;
  }
  PersonEntry* CreatePersonFromFields() override {
    return new PersonEntry("", Text(kFirstEdit), Text(kLastEdit), Text(kFaxEdit), "", "");
  }
  void ClearEntryFields(int flag) override { calls.push_back("clear " + std::to_string(flag)); }
  // Copies the name while the entry is still there, so the recorded text does not depend on `p`
  // afterwards.
  void OnPersonRemoving(PersonEntry* p) override { calls.push_back("removing " + p->DisplayName()); }
  void OnPersonAdded(std::uint32_t n, PersonEntry*) override { calls.push_back("person added " + std::to_string(n)); }
  void OnGroupAdded(std::uint32_t n, GroupEntry*) override { calls.push_back("group added " + std::to_string(n)); }
  void OnPersonChanged(std::uint32_t n, PersonEntry*) override {
    calls.push_back("person changed " + std::to_string(n));
  }
  void OnGroupChanged(std::uint32_t n, GroupEntry*) override { calls.push_back("group changed " + std::to_string(n)); }
  void OnPersonDeleted(std::uint32_t n, PersonEntry*) override {
    calls.push_back("person deleted " + std::to_string(n));
  }
  void OnGroupDeleted(std::uint32_t n, GroupEntry*) override { calls.push_back("group deleted " + std::to_string(n)); }

  std::string Text(int id) {
    // Starts out empty and has room for 127 characters; longer text is cut.
    char text[128] = "";
    ::GetDlgItemText(m_hWnd, id, text, sizeof text);
    return text;
  }
  // The first column's text of every row, in list order.
  std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
      PhoneBookEntry* entry = m_list.EntryAt(i);
      // A row without an entry still yields a string, so the result has as many items as the list
      // has rows.
      rows.push_back(entry ? entry->ColumnText(0) : "?");
    }
    return rows;
  }
  // Hooks' calls with the notifications' messages dispatched first.
  std::vector<std::string> calls;
};

// Dispatches this thread's waiting messages.
inline void PumpMessages() {
  MSG msg;
  // PeekMessage returns at once when the queue is empty, so the loop ends instead of waiting for
  // more.
  while (PeekMessage(&msg, HWND(), 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
}

}  // namespace dialcard::test
