// The base phone book dialog hearing of another window's change: an added
// record read and entered, a changed one re-read, a deleted entry taken out.
// Entries are shared by every window of a process, so another window of this
// process may have made the change already: an add for a number this process
// holds only gives this window its row, and a delete for a number gone from
// the maps still removes this window's row.
#include <cstdio>
#include <new>
#include <type_traits>

#include "fax/addressbook/pb_base_dialog.h"
#include "fax/addressbook/phonebook_file.h"
#include "fax/addressbook/phonebook_messages.h"
#include "fax/addressbook/phonebook_state.h"

namespace dialcard {
namespace {

bool TesterMode() { return GetPrivateProfileInt("Tester Info", "PhoneBookXref", 0, "QXLTEST.INI") != 0; }

// The value a trap carries, sign-extended from 32 bits.
std::int32_t TrapValue(LPARAM lparam) { return static_cast<std::int32_t>(lparam); }

// Reads record n; its type, or 0 when it could not be read.
std::uint32_t ReadRecordAt(const std::string& path, DWORD device, HWND owner, std::uint32_t n, RecordBuffer& record) {
  PhoneBookFile file(path, device, owner);
  if (file.ReadRecord(n, record) != static_cast<std::int32_t>(n)) return 0;
  return RecordU32(record, kRecType);
}

}  // namespace

void CPBBaseDialog::ShowDeadNotification(const char* what, std::uint32_t number) {
  if (!TesterMode()) return;
  char text[128];
  std::snprintf(text, sizeof text, "Dead %s notification for cross reference number %lu.", what,
                static_cast<unsigned long>(number));
  MessageBox(m_hWnd, text, "Phone Book", MB_OK);
}

namespace {

// The map, the row and the hook of each kind.
std::unordered_map<std::uint32_t, PersonEntry*>& MapOf(PersonEntry*) { return ThePhoneBook().persons; }
std::unordered_map<std::uint32_t, GroupEntry*>& MapOf(GroupEntry*) { return ThePhoneBook().groups; }
int AddRowOf(EntryListCtrl& list, PersonEntry& person) { return list.AddPersonRow(person); }
int AddRowOf(EntryListCtrl& list, GroupEntry& group) { return list.AddGroupRow(group); }

}  // namespace

template <typename Entry>
void CPBBaseDialog::EnterAnnounced(std::uint32_t number, std::int32_t record_number, const RecordBuffer& record) {
  auto& map = MapOf(static_cast<Entry*>(nullptr));
  Entry* entry = nullptr;
  if (auto held = map.find(number); held != map.end()) {
    // Known already (another window of this process, or the same add heard
    // twice): no second object under the number, only this window's row.
    entry = held->second;
  } else {
    if (!IsCrossRefFree(number, 0)) return;  // the other kind's number
    entry = new (std::nothrow) Entry(number, record_number);
    if (!entry) {
      ShowOutOfMemory();
      return;
    }
    entry->ReadBody(record);
    map[number] = entry;
  }
  if (m_list.FindRow(*entry) < 0) {
    AddRowOf(m_list, *entry);
    m_list.SortItems(m_list.m_nSortColumn);
  }
  if constexpr (std::is_same_v<Entry, PersonEntry>) {
    OnPersonAdded(number, entry);
  } else {
    OnGroupAdded(number, entry);
  }
}

LRESULT CPBBaseDialog::OnDatabaseAdd(WPARAM, LPARAM lparam) {
  std::int32_t n = TrapValue(lparam);
  if (n <= 0) return 0;
  RecordBuffer record;
  std::uint32_t type = ReadRecordAt(m_strDatabase, m_dwDeviceID, m_hWnd, static_cast<std::uint32_t>(n), record);
  std::uint32_t number = RecordU32(record, kRecCrossRef);
  if (number == 0) return 0;
  if (type == kTypePerson) EnterAnnounced<PersonEntry>(number, n, record);
  if (type == kTypeGroup) EnterAnnounced<GroupEntry>(number, n, record);
  return 0;
}

LRESULT CPBBaseDialog::OnDatabaseChange(WPARAM, LPARAM lparam) {
  auto number = static_cast<std::uint32_t>(TrapValue(lparam));
  if (number == 0) return 0;
  PhoneBook& book = ThePhoneBook();
  PhoneBookEntry* entry = nullptr;
  std::uint32_t wanted = 0;
  if (auto p = book.persons.find(number); p != book.persons.end()) {
    entry = p->second;
    wanted = kTypePerson;
  } else if (auto g = book.groups.find(number); g != book.groups.end()) {
    entry = g->second;
    wanted = kTypeGroup;
  }
  if (!entry) {
    ShowDeadNotification("change", number);
    return 0;
  }
  RecordBuffer record;
  auto n = static_cast<std::uint32_t>(entry->RecordNumber());
  std::uint32_t type = ReadRecordAt(m_strDatabase, m_dwDeviceID, m_hWnd, n, record);
  if (type == 0) {
    ShowCorruptRecord(n, number, entry);
    return 0;
  }
  if (type != wanted || RecordU32(record, kRecCrossRef) != number) {
    ShowDeadNotification("change", number);  // freed or reused meanwhile
    return 0;
  }
  if (wanted == kTypePerson) {
    entry->ReadBody(record);
    m_list.RedrawRow(*entry);
    m_list.SortItems(m_list.m_nSortColumn);
    OnPersonChanged(number, static_cast<PersonEntry*>(entry));
  } else {
    static_cast<GroupEntry*>(entry)->UpdateFromBody(record);
    m_list.RedrawRow(*entry);
    m_list.SortItems(m_list.m_nSortColumn);
    OnGroupChanged(number, static_cast<GroupEntry*>(entry));
  }
  return 0;
}

LRESULT CPBBaseDialog::OnDatabaseDelete(WPARAM, LPARAM lparam) {
  auto number = static_cast<std::uint32_t>(TrapValue(lparam));
  if (number == 0) return 0;
  PhoneBook& book = ThePhoneBook();
  if (auto p = book.persons.find(number); p != book.persons.end()) {
    PersonEntry* person = p->second;
    OnPersonDeleted(number, person);
    int row = m_list.FindRow(*person);
    if (row >= 0 && row == m_nCurSel) {
      UpdateData(TRUE);
      ClearEntryFields(0);
      UpdateData(FALSE);
      m_nCurSel = -1;
    }
    if (row >= 0) m_list.DeleteItem(row);
    DeleteOrHandOverPerson(person);  // leaves the map; a recipient stays with its send-fax dialog
    return 0;
  }
  if (auto g = book.groups.find(number); g != book.groups.end()) {
    GroupEntry* group = g->second;
    OnGroupDeleted(number, group);
    m_list.DeleteRow(*group);
    delete group;
    return 0;
  }
  // Gone from the maps (another window of this process deleted it): only
  // this window's row may be left.
  int row = m_list.FindEntry(number);
  if (row >= 0) {
    m_list.DeleteItem(row);
    return 0;
  }
  ShowDeadNotification("delete", number);
  return 0;
}

}  // namespace dialcard
