// The phone book window's entry fields: showing, clearing and taking them,
// adding the typed person, applying changes to the shown one with the
// duplicate check and its speed dial, removing entries, and the save prompts.
#include <cstdio>

#include "fax/addressbook/pb_device.h"
#include "fax/addressbook/pb_dialog.h"
#include "fax/addressbook/pb_dialog_texts.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_strings.h"
#include "fax/addressbook/phonebook_messages.h"
#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/speed_dial_dialogs.h"

namespace dialcard {
namespace {

// Moves a person between the window's controls, the m_str strings and the stored entries. Edits
// normally run from the controls into the strings through TakeFieldValues, then into a new person
// or, flag by flag, into the shown one. The shown person is remembered by number in m_nCurXref,
// with 0 meaning that the fields belong to nobody yet. m_bFilling is raised while the dialog
// itself writes the fields, and m_wModified tells which fields await saving. Completeness is
// judged on the strings, so they have to be taken from the controls beforehand.
constexpr UINT kEntryFields[] = {kIdTitle, kIdFirst, kIdLast, kIdFax, kIdVoice, kIdCompany, kIdNotes, kIdGroups};

}  // namespace

// Puts the first value at %1, the second at %2 and so on, wherever the marks stand in the text.
// With the values "Sales" and "Ann", "%2 is in %1" becomes "Ann is in Sales". Only the first
// occurrence of a mark is replaced, and a value whose mark is absent is skipped.
std::string FillPercents(std::string text, std::initializer_list<std::string> values) {
  int n = 1;
  for (const std::string& value : values) {
    std::string mark = "%" + std::to_string(n++);
    if (std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  }
  return text;
}

void CPhoneBookDialog::TakeFieldValues() {
  m_strTitle = Field(kIdTitle);
  m_strFirst = Field(kIdFirst);
  m_strLast = Field(kIdLast);
  m_strFax = Field(kIdFax);
  m_strVoice = Field(kIdVoice);
  m_strCompany = Field(kIdCompany);
  m_strNotes = Field(kIdNotes);
  // The group name box may not have a window yet; the string then keeps its earlier value.
  if (m_groupName.m_hWnd) m_strGroupName = Field(kIdGroupName);
}

void CPhoneBookDialog::ShowFieldValues() {
  SetField(kIdTitle, m_strTitle);
  SetField(kIdFirst, m_strFirst);
  SetField(kIdLast, m_strLast);
  SetField(kIdFax, m_strFax);
  SetField(kIdVoice, m_strVoice);
  SetField(kIdCompany, m_strCompany);
  SetField(kIdNotes, m_strNotes);
}

// Trims the strings only; the controls keep the text as typed. Notes are taken but not trimmed, so
// their leading and trailing blanks are kept.
void CPhoneBookDialog::TrimEntryFields() {
  TakeFieldValues();
  for (std::string* s : {&m_strTitle, &m_strFirst, &m_strLast, &m_strFax, &m_strVoice, &m_strCompany})
    *s = TrimBlanks(*s);
}

// A fax number is required, plus at least one of first name, last name and company. Fax "555" with
// company "Acme" passes; a full name without a fax number does not. Blanks alone count as empty.
// The strings are tested, not the controls.
bool CPhoneBookDialog::IsEntryComplete() const {
  return !TrimBlanks(m_strFax).empty() &&
         !(TrimBlanks(m_strFirst).empty() && TrimBlanks(m_strLast).empty() && TrimBlanks(m_strCompany).empty());
}

void CPhoneBookDialog::UpdateEntryButtons() {
  bool complete = IsEntryComplete();
  ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kIdAdd)), complete);
  // The remaining two buttons belong to the group panel and need a group to add to.
  if (!m_bGroupPanel) return;
  bool groups = m_groupName.GetCount() > 0;
  ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kIdAddTyped)), complete && groups);
  ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kIdAddSelected)), groups && m_list.GetSelectedCount() > 0);
}

void CPhoneBookDialog::SetModifiedFields(DWORD mask) {
  // Apply needs both a change and a shown person; text typed for a new person has no entry to
  // apply it to.
  CPBBaseDialog::SetModifiedFields(mask);
  ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kIdApply)), m_wModified != 0 && m_nCurXref != 0);
}

void CPhoneBookDialog::EnableControl(CWnd* control, BOOL enable) {
  // The speed dial boxes are recognised by address and switched through their own Enable, so
  // callers must pass the member itself.
  if (control == &m_personSpeedDial || control == &m_groupSpeedDial) {
    static_cast<DialCodeComboBox*>(control)->Enable(enable);
    return;
  }
  CPBBaseDialog::EnableControl(control, enable);
}

void CPhoneBookDialog::ClearEntryFields(int) {
  m_bFilling = true;
  // Index -1 addresses all rows at once, so this removes the whole selection.
  m_list.SetItemState(-1, 0, LVIS_SELECTED);
  m_strTitle = m_strFirst = m_strLast = m_strFax = m_strVoice = m_strCompany = m_strNotes = {};
  ShowFieldValues();
  m_personSpeedDial.SelectSlot(kNoSlot);
  m_personGroups.ResetContent();
  m_bFilling = false;
  m_nCurSel = -1;
  m_nCurXref = 0;
  // The argument means "disable", so 0 opens the fields for typing.
  EnableEntryFields(0);
  SetModifiedFields(0);
  ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kIdAdd)), FALSE);
  ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kIdRemove)), FALSE);
  UpdateEntryButtons();
}

// The shown person by its number: rows move when other windows' adds and
// deletes arrive and when the list is sorted again, so the row index is
// found afresh each time.
PhoneBookEntry* CPhoneBookDialog::CurrentEntry() {
  // When the number no longer leads to an entry, number and row are both reset, so later calls see
  // that nothing is shown. Some callers ignore the result and call this just to refresh m_nCurSel.
  PhoneBookEntry* entry = m_nCurXref ? EntryByCrossRef(m_nCurXref) : nullptr;
  if (!entry) {
    m_nCurXref = 0;
    m_nCurSel = -1;
    return nullptr;
  }
  m_nCurSel = m_list.FindRow(*entry);
  return entry;
}

// Disabling also forgets the shown person and blanks the fields; enabling leaves their contents
// alone.
void CPhoneBookDialog::EnableEntryFields(BOOL disable) {
  if (disable) {
    m_nCurXref = 0;
    m_bFilling = true;
    m_strTitle = m_strFirst = m_strLast = m_strFax = m_strVoice = m_strCompany = m_strNotes = {};
    ShowFieldValues();
    m_personSpeedDial.SelectSlot(kNoSlot);
    m_personGroups.ResetContent();
    m_bFilling = false;
  }
  for (UINT id : kEntryFields) ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(id)), !disable);
  EnableControl(&m_personSpeedDial, !disable);
}

void CPhoneBookDialog::ShowEntryFields(PersonEntry* person, void*) {
  if (!person) return;
  // From here on the fields belong to this person, and CurrentEntry finds it by this number. The
  // modified flags are left to the caller.
  m_nCurXref = person->CrossRef();
  m_strTitle = person->Title();
  m_strFirst = person->First();
  m_strLast = person->Last();
  m_strFax = person->Fax();
  m_strVoice = person->Voice();
  m_strCompany = person->Company();
  m_strNotes = person->Notes();
  m_bFilling = true;
  ShowFieldValues();
  m_personSpeedDial.SelectSlot(person->Slot());
  m_bFilling = false;
  RefreshPersonGroups(person);
}

void CPhoneBookDialog::RefreshPersonGroups(PersonEntry* person) {
  m_personGroups.ResetContent();
  if (!person) return;
  for (GroupEntry* group : person->Groups()) m_personGroups.AddEntry(group);
}

// Adding typed text makes no sense right after a selection change, so both buttons for it go off;
// the ones that work on selected rows follow the count.
void CPhoneBookDialog::OnSelectionCount(int count) {
  ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kIdAdd)), FALSE);
  ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kIdRemove)), count > 0);
  if (m_bGroupPanel) {
    bool groups = m_groupName.GetCount() > 0;
    ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kIdAddSelected)), groups && count > 0);
    ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kIdAddTyped)), FALSE);
  }
}

// Builds the person from the strings as they stand. Returns null after a message when the entry is
// incomplete; otherwise the caller receives a newly allocated person, with its chosen speed dial
// already requested.
PersonEntry* CPhoneBookDialog::CreatePersonFromFields() {
  if (!IsEntryComplete()) {
    ShowMessage(kStyleRequired, PbString(kStrRequiredFields), kCapRequiredFields);
    return nullptr;
  }
  AddUserTitle(m_title, m_strTitle);
  auto* person = new PersonEntry(m_strTitle, m_strFirst, m_strLast, m_strFax, m_strVoice, m_strCompany, m_strNotes);
  int slot = m_personSpeedDial.SelectedSlot();
  // A negative slot means that no speed dial was chosen.
  if (slot >= 0) AssignSpeedDial(*person, static_cast<std::int16_t>(slot));
  return person;
}

void CPhoneBookDialog::OnAdd() {
  TakeFieldValues();
  AddPersonFromFields(TRUE, TRUE);
  UpdateEntryButtons();
}

void CPhoneBookDialog::OnClearEntry() {
  ClearEntryFields(0);
  GotoDlgCtrl(GetDlgItem(kIdFirst));
}

// Returns a separate vector, so a caller can take the person out of these groups while walking it.
std::vector<GroupEntry*> CPhoneBookDialog::SpeedDialGroupsOf(const PersonEntry& person) {
  std::vector<GroupEntry*> groups;
  for (GroupEntry* group : person.Groups())
    if (group->Slot() != kNoSlot) groups.push_back(group);
  return groups;
}

void CPhoneBookDialog::RewriteGroupsOf(PersonEntry& person) {
  for (GroupEntry* group : SpeedDialGroupsOf(person)) SendSpeedDial(group, group->Slot());
}

// Writes the flagged fields into the shown person, then its record, then its speed dial. True also
// covers the case of nothing to do. Both refusals come before the first setter, so a refused
// change leaves the person untouched and its flags set for another try.
bool CPhoneBookDialog::ApplyChanges() {
  TrimEntryFields();
  PhoneBookEntry* entry = CurrentEntry();
  if (!entry || entry->Kind() != kKindPerson || m_wModified == 0) return true;
  auto& person = static_cast<PersonEntry&>(*entry);
  if (!IsEntryComplete()) {
    ShowMessage(kStyleRequired, PbString(kStrRequiredFields), kCapRequiredFields);
    return false;
  }
  {
    PersonEntry probe(m_strTitle, m_strFirst, m_strLast, m_strFax, "", m_strCompany);
    std::uint32_t duplicate = FindDuplicatePerson(probe);
    // The search may find the shown person itself, which is no conflict. If person 7 is being
    // edited, a result of 0 or 7 goes on and a result of 12 is refused.
    if (duplicate != 0 && duplicate != person.CrossRef()) {
      PhoneBookEntry* other = EntryByCrossRef(duplicate);
      ShowMessage(kStyleDuplicate, FillPercentOne(PbString(kStrDuplicateText), other ? other->DisplayName() : ""),
                  kCapDuplicateEntry);
      return false;
    }
  }
  WORD flags = m_wModified;
  if (flags & kModTitle) {
    AddUserTitle(m_title, m_strTitle);
    person.SetTitle(m_strTitle);
  }
  if (flags & kModName) {
    person.SetFirst(m_strFirst);
    person.SetLast(m_strLast);
  }
  if (flags & kModFax) person.SetFax(m_strFax);
  if (flags & kModVoice) person.SetVoice(m_strVoice);
  if (flags & kModCompany) person.SetCompany(m_strCompany);
  if (flags & kModNotes) person.SetNotes(m_strNotes);
  bool slot_changed = false;
  if (flags & kModSpeedDial) {
    int slot = m_personSpeedDial.SelectedSlot();
    if (slot >= 0 && slot != person.Slot()) {
      slot_changed = AssignSpeedDial(person, static_cast<std::int16_t>(slot)) != 0;
      // No slot was assigned, so the box goes back to the one the person still has.
      if (!slot_changed) m_personSpeedDial.SelectSlot(person.Slot());
    } else if (slot == kNoSlot && person.Slot() != kNoSlot) {
      // A group with a speed dial takes only members that have one, as OnAddToGroup also demands.
      // Giving up the slot therefore means leaving those groups, and the user is asked first;
      // declining keeps both the slot and the memberships.
      std::vector<GroupEntry*> groups = SpeedDialGroupsOf(person);
      bool clear = true;
      if (!groups.empty()) {
        SpeedDialGroupsDialog ask(groups, m_dwDeviceID, this);
        clear = ask.DoModal() == IDOK;
        if (clear) {
          for (GroupEntry* group : groups) {
            group->RemoveMember(&person, true);
            m_members.RemoveEntry(&person);
            UpdateGroupRecord(*group, kSendWhenSlot);
          }
        }
      }
      if (clear) {
        person.SetSlot(kNoSlot);
        slot_changed = true;
      } else {
        m_personSpeedDial.SelectSlot(person.Slot());
      }
    }
  }
  m_list.RedrawRow(person);
  // The record update sends nothing to the device; the next step decides that. A person with a
  // slot is sent again when name, fax or company changed, while a change of notes alone stays in
  // the phone book.
  UpdatePersonRecord(person, kSendNever);
  if (slot_changed || (person.Slot() != kNoSlot && (flags & (kModName | kModFax | kModCompany))))
    SendSpeedDial(&person, person.Slot());
  // Groups with a speed dial are sent again when a member's slot has changed.
  if (slot_changed) RewriteGroupsOf(person);
  RefreshPersonGroups(&person);
  // RemoveEntry gives a negative result for a person not listed, so only a listed member is put
  // back, with its new values.
  if (m_bGroupPanel && m_members.RemoveEntry(&person) >= 0) m_members.AddEntry(&person);
  SetModifiedFields(0);
  return true;
}

void CPhoneBookDialog::OnApplyChanges() { ApplyChanges(); }

// The members box holds pointers to persons, so the row has to go before the person does.
void CPhoneBookDialog::OnPersonRemoving(PersonEntry* person) {
  if (person) m_members.RemoveEntry(person);
}

void CPhoneBookDialog::OnRemove() {
  TakeFieldValues();
  std::size_t groups_before = ThePhoneBook().groups.size();
  DeleteSelectedEntries();
  ClearEntryFields(0);
  ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kIdRemove)), FALSE);
  // Deleting rows may have removed groups too, and the name box keeps pointers to them. A changed
  // count, such as 4 after 5, has the box refilled and the first group shown.
  if (m_bGroupPanel && ThePhoneBook().groups.size() != groups_before) {
    FillGroupNames();
    if (m_groupName.GetCount() > 0) {
      ShowGroup(0);
    } else {
      ShowNoGroups();
    }
  }
}

// TRUE lets the caller go on, FALSE stops it. For a shown person, "no" drops the flags and "yes"
// depends on ApplyChanges. Text that belongs to nobody is offered for adding if complete; whatever
// the answer, the flags are cleared and the caller goes on.
BOOL CPhoneBookDialog::ConfirmPendingEdit() {
  if (m_wModified == 0) return TRUE;
  PhoneBookEntry* entry = CurrentEntry();
  if (entry && entry->Kind() == kKindPerson) {
    std::string text = FillPercentOne(PbString(kStrConfirmModifications), entry->DisplayName());
    if (AskYesNo(kStyleQuestion, text, kCapConfirmModifications) != IDYES) {
      SetModifiedFields(0);
      return TRUE;
    }
    return ApplyChanges() ? TRUE : FALSE;
  }
  if (IsEntryComplete() && AskYesNo(kStyleQuestion, PbString(kStrConfirmEntry), kCapConfirmEntry) == IDYES)
    AddPersonFromFields(FALSE, TRUE);
  SetModifiedFields(0);
  return TRUE;
}

std::vector<PersonEntry*> CPhoneBookDialog::SelectedPersons() {
  std::vector<PersonEntry*> persons;
  // Starting at -1 includes row 0. Group rows can be selected as well and are passed over.
  for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED)) {
    PhoneBookEntry* entry = m_list.EntryAt(row);
    if (entry && entry->Kind() == kKindPerson) persons.push_back(static_cast<PersonEntry*>(entry));
  }
  return persons;
}

// Other windows' changes, after the base has updated its maps and rows.
void CPhoneBookDialog::OnPersonChanged(std::uint32_t, PersonEntry* person) {
  // The fields are refreshed only if the changed person is the one shown; a member row is replaced
  // only if it was there.
  PhoneBookEntry* shown = CurrentEntry();
  if (person && shown == person) ShowEntryFields(person, nullptr);
  if (person && m_members.RemoveEntry(person) >= 0) m_members.AddEntry(person);
}

void CPhoneBookDialog::OnPersonAdded(std::uint32_t, PersonEntry*) {}

LRESULT CPhoneBookDialog::OnDatabaseAdd(WPARAM wparam, LPARAM lparam) {
  CurrentEntry();
  LRESULT result = CPBBaseDialog::OnDatabaseAdd(wparam, lparam);
  // The base may have moved rows. If a new row went in above row 4, the shown person is now at row
  // 5.
  CurrentEntry();
  return result;
}

LRESULT CPhoneBookDialog::OnDatabaseChange(WPARAM wparam, LPARAM lparam) {
  CurrentEntry();
  LRESULT result = CPBBaseDialog::OnDatabaseChange(wparam, lparam);
  CurrentEntry();
  return result;
}

LRESULT CPhoneBookDialog::OnDatabaseDelete(WPARAM wparam, LPARAM lparam) {
  CurrentEntry();
  LRESULT result = CPBBaseDialog::OnDatabaseDelete(wparam, lparam);
  // If the shown person was the one deleted and its number is no longer found, this resets number
  // and row to "none".
  CurrentEntry();
  return result;
}

void CPhoneBookDialog::OnPersonDeleted(std::uint32_t, PersonEntry* person) {
  if (person) m_members.RemoveEntry(person);
}

}  // namespace dialcard
