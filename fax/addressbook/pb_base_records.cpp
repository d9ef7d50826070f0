// The base phone book dialog's changes to the phone book: duplicates, records
// added, rewritten and freed at once under the file's lock, each announced to
// the other phone book windows (this one excluded), and the speed dials that
// follow a change to the device.
#include <new>
#include <vector>

#include "fax/addressbook/pb_base_dialog.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_strings.h"
#include "fax/addressbook/phonebook_messages.h"
#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/phonebook_store.h"
#include "platform/kernel/codepage.h"

namespace dialcard {
namespace {

// Every change here runs in the same order: the phone book file first, then the announcement
// through an object, then the device's speed dial, and a step that fails stops the ones after it.
// Adding a person goes through AddPerson, which looks for a duplicate, stores the record and only
// then enters the person in the map and the list. Deleting works from the list's selected rows and
// frees the record before the row and the entry go. The person and group variants are thin fronts
// for AddEntryRecord and RewriteEntryRecord.
bool SameNoCase(const std::string& a, const std::string& b) {
  return a == b || lumaro::CompareNoCase(a.c_str(), b.c_str()) == 0;
}

// With kSendWhenSlot an entry without a slot is skipped altogether, pending previous slot
// included. An entry that moved from slot 5 to kNoSlot therefore needs kSendAlways, or
// SendSpeedDial is not called and slot 5 stays filled on the device.
bool WantsSpeedDial(const PhoneBookEntry& entry, int mode) {
  return mode == kSendAlways || (mode == kSendWhenSlot && entry.Slot() != kNoSlot);
}

}  // namespace

// Returns the map key of the first match, or 0 for none, which works because AddEntryRecord
// refuses 0 as a number. The person itself is skipped by address, so one already in the map can be
// checked while it is edited.
std::uint32_t CPBBaseDialog::FindDuplicatePerson(const PersonEntry& person) {
  for (const auto& [number, other] : ThePhoneBook().persons) {
    if (other == &person) continue;
    if (SameNoCase(other->Last(), person.Last()) && SameNoCase(other->First(), person.First()) &&
        SameNoCase(other->Title(), person.Title()) && SameNoCase(other->Fax(), person.Fax()) &&
        SameNoCase(other->Company(), person.Company()))
      return number;
  }
  return 0;
}

std::uint32_t CPBBaseDialog::FindDuplicateGroup(const GroupEntry& group) {
  for (const auto& [number, other] : ThePhoneBook().groups) {
    if (other != &group && SameNoCase(other->Name(), group.Name())) return number;
  }
  return 0;
}

// Takes ownership of the person: a duplicate or a failed write deletes it, so the caller must not
// use the pointer afterwards. With report_duplicate off, a duplicate still gives a valid row, that
// of the entry already held.
int CPBBaseDialog::AddPerson(PersonEntry* person, BOOL show, BOOL report_duplicate) {
  if (!person) return -1;
  if (std::uint32_t duplicate = FindDuplicatePerson(*person)) {
    delete person;
    PersonEntry* held = ThePhoneBook().persons.at(duplicate);
    if (!report_duplicate) return m_list.FindRow(*held);
    ShowPBMessageText(m_hWnd, kStyleDuplicate, m_dwDeviceID,
                      FillPercentOne(PbString(kStrDuplicateText), held->DisplayName()), PbString(kStrDuplicateCaption),
                      __FILE__, __LINE__);
    return -1;
  }
  // The record comes before EnterPerson because this call assigns the cross-reference number that
  // the map uses as its key.
  if (!AddPersonRecord(*person, kSendWhenSlot)) {
    delete person;
    ShowPBMessage(m_hWnd, kStyleLoadError, m_dwDeviceID, kStrAddFailed, kStrSoftwareError, __FILE__, __LINE__);
    return -1;
  }
  int index = EnterPerson(*person);
  if (index < 0) return index;
  if (show) ClearEntryFields(1);
  SetModifiedFields(0);
  return index;
}

int CPBBaseDialog::EnterPerson(PersonEntry& person) {
  ThePhoneBook().persons[person.CrossRef()] = &person;
  int row = m_list.AddPersonRow(person);
  if (row < 0) {
    ShowOutOfMemory();
    return row;
  }
  m_list.SortItems(m_list.m_nSortColumn);
  // Sorting may have moved the new row, so the index AddPersonRow gave is no longer good and the
  // row is looked up again.
  return m_list.FindRow(person);
}

int CPBBaseDialog::AddPersonFromFields(BOOL show, BOOL report_duplicate) {
  TrimEntryFields();
  PersonEntry* person = CreatePersonFromFields();
  if (!person) return -1;
  return AddPerson(person, show, report_duplicate);
}

namespace {

// Appends the entry's record; the record number it got, or 0 with nothing
// stored.
std::int32_t AppendEntry(PhoneBookFile& file, PhoneBookEntry& entry) {
  entry.SetRecordNumber(0);
  bool written = entry.Kind() == kKindGroup ? WriteGroupRecord(file, static_cast<GroupEntry&>(entry))
                                            : WritePersonRecord(file, static_cast<PersonEntry&>(entry));
  return written ? entry.RecordNumber() : 0;
}

}  // namespace

// On FALSE nothing has been announced or sent, and the entry still belongs to the caller.
BOOL CPBBaseDialog::AddEntryRecord(PhoneBookEntry& entry, int mode) {
  std::uint32_t number = m_allocator.Next();
  if (number == 0) {
    ShowNoCrossRefNumber(entry.DisplayName());
    return FALSE;
  }
  entry.SetCrossRef(number);
  PhoneBookFile file(m_strDatabase, m_dwDeviceID, m_hWnd);
  std::int32_t record = AppendEntry(file, entry);
  // Closed before the announcement, so that a window which answers it by reading the file does not
  // meet this dialog's lock.
  file.Close();
  if (record <= 0) return FALSE;
  // The add object carries the record number, while the change and delete objects below carry the
  // cross-reference number; a listener has to tell them apart.
  if (m_hAddObject) ObjSetValueInt(m_hAddObject, record, m_hWnd);
  if (WantsSpeedDial(entry, mode)) SendSpeedDial(&entry, entry.Slot());
  return TRUE;
}

BOOL CPBBaseDialog::AddPersonRecord(PersonEntry& person, int mode) { return AddEntryRecord(person, mode); }
BOOL CPBBaseDialog::AddGroupRecord(GroupEntry& group, int mode) { return AddEntryRecord(group, mode); }

BOOL CPBBaseDialog::RewriteEntryRecord(PhoneBookEntry& entry, int mode) {
  // Only an entry that was stored before has a positive record number; a new one has to go through
  // AddEntryRecord.
  if (entry.RecordNumber() <= 0) return FALSE;
  PhoneBookFile file(m_strDatabase, m_dwDeviceID, m_hWnd);
  bool written = entry.Kind() == kKindGroup ? WriteGroupRecord(file, static_cast<GroupEntry&>(entry))
                                            : WritePersonRecord(file, static_cast<PersonEntry&>(entry));
  file.Close();
  if (!written) return FALSE;
  if (m_hChangeObject) ObjSetValueInt(m_hChangeObject, static_cast<LONG>(entry.CrossRef()), m_hWnd);
  if (WantsSpeedDial(entry, mode)) SendSpeedDial(&entry, entry.Slot());
  return TRUE;
}

BOOL CPBBaseDialog::UpdatePersonRecord(PersonEntry& person, int mode) { return RewriteEntryRecord(person, mode); }
BOOL CPBBaseDialog::UpdateGroupRecord(GroupEntry& group, int mode) { return RewriteEntryRecord(group, mode); }

BOOL CPBBaseDialog::UpdateEntryRecord(PhoneBookEntry& entry, int mode) {
  switch (entry.Kind()) {
    case kKindPerson: return UpdatePersonRecord(static_cast<PersonEntry&>(entry), mode);
    case kKindGroup: return UpdateGroupRecord(static_cast<GroupEntry&>(entry), mode);
    default: return FALSE;
  }
}

// Frees the file record only. The entry object must outlive the call, since its number and slot
// are read after the record is gone; map, row and object are left to the caller.
int CPBBaseDialog::DeleteEntryRecord(PhoneBookEntry& entry, int mode) {
  if (entry.RecordNumber() <= 0) return 0;
  PhoneBookFile file(m_strDatabase, m_dwDeviceID, m_hWnd);
  int freed = file.FreeRecord(static_cast<std::uint32_t>(entry.RecordNumber()));
  file.Close();
  if (!freed) return freed;
  if (m_hDeleteObject) ObjSetValueInt(m_hDeleteObject, static_cast<LONG>(entry.CrossRef()), m_hWnd);
  // A null entry tells SendSpeedDial to empty the slot.
  if (WantsSpeedDial(entry, mode)) SendSpeedDial(nullptr, entry.Slot());
  return freed;
}

void CPBBaseDialog::RemovePersonFromGroups(PersonEntry& person) {
  // Iterates over a copy, because RemoveGroup changes the person's own group list during the loop.
  for (GroupEntry* group : std::vector<GroupEntry*>(person.Groups())) {
    person.RemoveGroup(group, true);
    // The stored group loses the member too. If that was the last one and the group has a slot,
    // SendSpeedDial empties the slot.
    if (group->RecordNumber() > 0) UpdateGroupRecord(*group, kSendWhenSlot);
  }
}

void CPBBaseDialog::DeleteSelectedEntries() {
  int count = static_cast<int>(m_list.GetSelectedCount());
  if (count <= 0) return;
  std::vector<int> rows(static_cast<std::size_t>(count));
  count = m_list.GetSelItems(count, rows.data());
  m_list.SendMessage(WM_SETREDRAW, FALSE);
  // Goes from the last row to the first so that a deletion does not shift the rows still to come:
  // with 2, 5 and 7 selected, 7 goes first and 2 and 5 stay valid. A negative count skips the
  // loop.
  for (int i = count - 1; i >= 0; --i) {
    PhoneBookEntry* entry = m_list.EntryAt(rows[static_cast<std::size_t>(i)]);
    if (!entry) continue;
    if (entry->Kind() == kKindPerson) {
      auto* person = static_cast<PersonEntry*>(entry);
      // The groups are rewritten while the person still exists, so no stored group is left naming
      // a freed record.
      if (!person->Groups().empty()) RemovePersonFromGroups(*person);
      OnPersonRemoving(person);
    }
    DeleteEntryRecord(*entry, kSendWhenSlot);
    m_list.DeleteItem(rows[static_cast<std::size_t>(i)]);
    // Leaves its map and its speed-dial slot; a person that is a send-fax
    // dialog's recipient stays with that dialog.
    if (entry->Kind() == kKindPerson) {
      DeleteOrHandOverPerson(static_cast<PersonEntry*>(entry));
    } else {
      delete entry;
    }
  }
  ClearEntryFields(0);
  m_list.SendMessage(WM_SETREDRAW, TRUE);
  m_list.Invalidate();
  SetModifiedFields(0);
  // The old index could now point at a different entry.
  m_nCurSel = -1;
}

}  // namespace dialcard
