// The send-fax dialog's recipients: single and list mode, the pending entry
// (typed or selected) made recipients, persons and groups added with the
// duplicate check, the recipient list box and its selection, removing, and
// the entry fields' buttons.
#include <algorithm>

#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_strings.h"
#include "fax/addressbook/speed_dial_dialogs.h"
#include "fax/addressbook/phonebook_messages.h"
#include "fax/addressbook/send_fax_dialog.h"
#include "fax/addressbook/send_fax_texts.h"

namespace dialcard {
namespace {

constexpr COLORREF kGreen = 0x00007F00;
constexpr int kBarHeight = 4;
constexpr int kDuplicateColumn = 5;  // short name, company, fax number, speed dial; case ignored

}  // namespace

// Compares addresses, not contents: two persons with equal names and numbers are different ones
// here. AddRecipient compares the contents as well.
bool CSendFaxDialog::IsRecipient(const PersonEntry* person) const {
  return std::find(m_recipients.begin(), m_recipients.end(), person) != m_recipients.end();
}

// m_temporaries owns the persons made in this dialog, while m_recipients holds plain pointers to
// them and to phone book entries alike. This test therefore decides which recipients may be freed
// here.
bool CSendFaxDialog::IsTemporary(const PersonEntry* person) const {
  return std::any_of(m_temporaries.begin(), m_temporaries.end(),
                     [person](const std::unique_ptr<PersonEntry>& t) { return t.get() == person; });
}

// Frees the person, so pointers to it dangle afterwards: take it out of the list box and
// m_recipients first, as OnRemoveNames does. A person that is not temporary is left alone.
void CSendFaxDialog::DeleteTemporary(PersonEntry* person) {
  m_temporaries.erase(std::remove_if(m_temporaries.begin(), m_temporaries.end(),
                                     [person](const std::unique_ptr<PersonEntry>& t) { return t.get() == person; }),
                      m_temporaries.end());
}

// Looks at m_strFax, not at the edit control, so the field values must be up to date. A number
// made only of blanks counts as none.
bool CSendFaxDialog::HasFaxNumber() const { return !TrimBlanks(m_strFax).empty(); }

// Needs a fax number and one of first name, last name or company; title and voice number do not
// count.
bool CSendFaxDialog::IsEntryComplete() const {
  return HasFaxNumber() &&
         !(TrimBlanks(m_strFirst).empty() && TrimBlanks(m_strLast).empty() && TrimBlanks(m_strCompany).empty());
}

bool CSendFaxDialog::IsGroupSelected() {
  if (m_list.GetSelectedCount() != 1) return false;
  PhoneBookEntry* entry = m_list.EntryAt(m_list.GetNextItem(-1, LVNI_SELECTED));
  return entry && entry->Kind() == kKindGroup;
}

void CSendFaxDialog::UpdateDefaultButtons() {
  if (!m_hWnd) return;
  bool selected = m_list.GetSelectedCount() > 0;
  // There must be something new to store: a complete entry with no row selected, or a selected
  // entry whose fields were modified.
  bool add = IsEntryComplete() && (!selected || m_wModified != 0);
  Enable(kSfAddToBook, add);
  if (m_bListMode) {
    Enable(kSfCreateList, add || HasFaxNumber());
    Enable(kSfAddToList, selected);
    SetDefaultButton(kSfCreateList);
  } else {
    SetDefaultButton(kSfSendNow);
  }
}

void CSendFaxDialog::OnCreateList() {
  // One button serves both modes: SwitchToListMode relabels it, and from then on a click adds the
  // pending entry.
  if (m_bListMode) {
    OnAddToList();
  } else {
    SwitchToListMode();
  }
}

void CSendFaxDialog::SwitchToListMode() {
  TakeFieldValues();
  for (HWND w : m_listModeWindows) {
    ::EnableWindow(w, FALSE);
    ::ShowWindow(w, SW_HIDE);
  }
  SetField(kSfCreateList, PbString(kStrAddToList));
  for (UINT id : {kSfRecipientBox, kSfRecipients, kSfAddToList, kSfRemoveName}) {
    ::ShowWindow(::GetDlgItem(m_hWnd, static_cast<int>(id)), SW_SHOW);
  }
  Enable(kSfRecipientBox, true);
  Enable(kSfRecipients, true);
  for (UINT id : {kSfRecipients, kSfAddToList, kSfRemoveName}) AddColorBar(GetDlgItem(id), kGreen, kBarHeight, 1);
  AddBitmapWnd(GetDlgItem(kSfCreateList), 3048, 3068, 2, 0, 0);
  if (m_nIDTemplate != kColorSendFaxTemplate) AddBitmapWnd(GetDlgItem(kSfAddToList), 3049, 3069, 4, 0, 0);
  m_recipientList.ResetContent();
  // Set before the pending entry is added, because AddRecipient fills the list box only in list
  // mode. FillRecipientList then adds the recipients that the box does not hold yet.
  m_bListMode = true;
  if (m_list.GetSelectedCount() > 0 || HasFaxNumber()) AddPendingToRecipients();
  FillRecipientList(0);
  GotoDlgCtrl(GetDlgItem(kSfFirst));
  UpdateDefaultButtons();
  SetContextHelpLinkMap(m_listLinks);
  SetNEBROHelpLink(6004);
  ShowFieldValues();
}

void CSendFaxDialog::OnAddToList() {
  TrimEntryFields();
  AddPendingToRecipients();
  Enable(kSfCreateList, false);
  Enable(kSfAddToList, false);
  Enable(kSfAddToBook, false);
  SetDefaultButton(kSfSendNow);
  ShowFieldValues();
}

// What is pending depends on the phone book selection. With no row selected the typed fields
// count; with one modified person the fields count too, as a new person; otherwise the selected
// rows are added as they stand, groups member by member. Each path ends with the fields cleared
// and no current row.
void CSendFaxDialog::AddPendingToRecipients() {
  const int n = static_cast<int>(m_list.GetSelectedCount());
  PhoneBookEntry* only = n == 1 ? m_list.EntryAt(m_list.GetNextItem(-1, LVNI_SELECTED)) : nullptr;
  if (n == 0) {
    if (HasFaxNumber()) {
      AddTypedRecipient();
    } else {
      ShowMessage(kStrFaxNumberTyped, kCapFaxNumberRequired, kButtonsOK, __LINE__, kStyleSendFaxStop);
    }
  } else if (only && only->Kind() == kKindPerson && m_wModified != 0) {
    // The modified fields become a new temporary person; the entry stays.
    if (HasFaxNumber()) {
      AddTypedRecipient();
    } else {
      ShowMessage(kStrFaxNumberModified, kCapFaxNumberRequired, kButtonsOK, __LINE__, kStyleSendFaxStop);
    }
  } else {
    // The row numbers are collected first, since the loop below deselects each row as it goes.
    std::vector<int> rows;
    for (int row = m_list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = m_list.GetNextItem(row, LVNI_SELECTED))
      rows.push_back(row);
    // The old value is put back afterwards rather than FALSE, so a caller that is itself filling
    // the fields keeps its mark.
    bool filling = m_bFilling;
    m_bFilling = true;
    for (int row : rows) {
      PhoneBookEntry* entry = m_list.EntryAt(row);
      if (!entry) continue;
      if (entry->Kind() == kKindPerson) AddRecipient(static_cast<PersonEntry*>(entry));
      if (entry->Kind() == kKindGroup) AddGroupRecipients(static_cast<GroupEntry*>(entry));
      m_list.SetItemState(row, 0, LVIS_SELECTED);
    }
    m_bFilling = filling;
    EnableEntryFields(FALSE);
  }
  m_nCurSel = -1;
  ClearEntryFields(0);
  if (m_hWnd) GotoDlgCtrl(GetDlgItem(kSfFirst));
}

void CSendFaxDialog::AddTypedRecipient() {
  if (!HasFaxNumber()) return;
  if (m_hWnd) AddUserTitle(m_title, m_strTitle);
  auto person = std::unique_ptr<PersonEntry>(CreatePersonFromFields());
  if (!person) {
    ShowOutOfMemory();
    return;
  }
  PersonEntry* p = person.get();
  // Ownership goes to m_temporaries before AddRecipient runs, because a duplicate is freed from
  // there. After that call p may no longer be valid.
  m_temporaries.push_back(std::move(person));
  AddRecipient(p);
}

void CSendFaxDialog::AddRecipient(PersonEntry* person) {
  if (!person) return;
  // The same object is a duplicate at once; otherwise one held person with equal compared fields
  // is enough. The user is told, and the list stays as it was.
  bool duplicate = IsRecipient(person);
  for (PersonEntry* held : m_recipients) {
    if (duplicate) break;
    duplicate = held->Compare(*person, kDuplicateColumn) == 0;
  }
  if (duplicate) {
    ShowMessageText(FillPercentOne(PbString(kStrDuplicateRecipient), person->DisplayName()), kCapDuplicateRecipient,
                    kButtonsOK, __LINE__, kStyleDuplicateRecipient);
    // A typed person that is not taken is not kept either.
    if (IsTemporary(person) && !IsRecipient(person)) DeleteTemporary(person);
    return;
  }
  m_recipients.push_back(person);
  if (m_bListMode && m_recipientList.m_hWnd) m_recipientList.AddEntry(person);
}

void CSendFaxDialog::AddGroupRecipients(GroupEntry* group) {
  if (!group) return;
  // A group is not kept as such: its members become single recipients, each with its own duplicate
  // check. If two of five members are already held, three are added and two messages appear. The
  // loop walks a copy, so it does not depend on the group's own list while a message is open.
  for (PersonEntry* member : std::vector<PersonEntry*>(group->Members())) AddRecipient(member);
}

void CSendFaxDialog::CommitPendingRecipient() {
  // In list mode CheckRecipients has already dealt with the pending entry. In single mode it
  // becomes the recipient only here, after the checks, so a refused send leaves the entry in the
  // fields.
  if (!m_bListMode) AddPendingToRecipients();
}

void CSendFaxDialog::FillRecipientList(int flag) {
  // With flag 1 a sole recipient goes back to being the pending entry: a temporary person into the
  // fields, a phone book person as the selected row. m_recipients is emptied, so that adding the
  // entry again does not meet itself as a duplicate.
  if (flag == 1 && m_recipients.size() == 1 && m_hWnd) {
    PersonEntry* person = m_recipients.front();
    m_recipients.clear();
    if (IsTemporary(person)) {
      // The fields are filled before the person is freed.
      ShowEntryFields(person, nullptr);
      m_nShownXref = 0;
      DeleteTemporary(person);
    } else {
      int row = m_list.FindRow(*person);
      if (row >= 0) {
        bool filling = m_bFilling;
        m_bFilling = true;
        m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_list.EnsureVisible(row, FALSE);
        m_bFilling = filling;
        m_nCurSel = row;
        ShowEntryFields(person, nullptr);
      }
    }
    return;
  }
  if (!m_recipientList.m_hWnd) return;
  for (PersonEntry* person : m_recipients)
    if (m_recipientList.FindEntry(0, person) < 0) m_recipientList.AddEntry(person);
}

PersonEntry* CSendFaxDialog::SelectedRecipient() {
  if (m_recipientList.GetSelCount() != 1) return nullptr;
  int row = -1;
  m_recipientList.GetSelItems(1, &row);
  PhoneBookEntry* entry = row >= 0 ? m_recipientList.EntryAt(row) : nullptr;
  return entry && entry->Kind() == kKindPerson ? static_cast<PersonEntry*>(entry) : nullptr;
}

void CSendFaxDialog::OnRecipientSelection() {
  TakeFieldValues();
  const int selected = m_recipientList.GetSelCount();
  Enable(kSfRemoveName, selected > 0);
  bool filling = m_bFilling;
  m_bFilling = true;
  // Row -1 means all rows. The phone book selection is dropped so that the fields follow the
  // recipient list alone, with m_bFilling marking the change as the dialog's own.
  m_list.SetItemState(-1, 0, LVIS_SELECTED);
  m_bFilling = filling;
  m_nCurSel = -1;
  if (selected <= 0) {
    EnableEntryFields(FALSE);
    ClearEntryFields(0);
  } else if (selected == 1) {
    EnableEntryFields(FALSE);
    PersonEntry* person = SelectedRecipient();
    ShowEntryFields(person, nullptr);
    // Only a temporary person can still be added to the phone book; the others come from it.
    Enable(kSfAddToBook, person && IsTemporary(person) && IsEntryComplete());
  } else {
    ClearEntryFields(0);
    EnableEntryFields(TRUE);
    Enable(kSfAddToBook, false);
  }
  ShowFieldValues();
}

void CSendFaxDialog::OnRecipientSelectionCancelled() {
  Enable(kSfRemoveName, m_recipientList.GetSelCount() > 0);
  m_list.SetItemState(-1, 0, LVIS_SELECTED);
  EnableEntryFields(FALSE);
}

void CSendFaxDialog::OnRemoveNames() {
  int count = m_recipientList.GetSelCount();
  if (count <= 0) return;
  std::vector<int> rows(static_cast<std::size_t>(count));
  count = m_recipientList.GetSelItems(count, rows.data());
  // Rows are removed from the highest down, so the numbers still to come stay right. With rows 1
  // and 3, deleting 1 first would move the old row 4 to place 3, and the wrong recipient would go.
  std::sort(rows.begin(), rows.begin() + count);
  for (int i = count - 1; i >= 0; --i) {
    auto* person = static_cast<PersonEntry*>(m_recipientList.EntryAt(rows[static_cast<std::size_t>(i)]));
    m_recipientList.DeleteRow(rows[static_cast<std::size_t>(i)]);
    m_recipients.erase(std::remove(m_recipients.begin(), m_recipients.end(), person), m_recipients.end());
    // Freed last, once neither the box nor m_recipients refers to the person.
    if (IsTemporary(person)) DeleteTemporary(person);
  }
  OnRecipientSelection();
}

}  // namespace dialcard
