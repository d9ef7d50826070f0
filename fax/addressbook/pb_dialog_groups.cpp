// The phone book window's group panel: opening it, creating, renaming and
// deleting groups, adding and removing members, and the other windows'
// group changes.
#include <algorithm>

#include "fax/addressbook/pb_dialog.h"
#include "fax/addressbook/pb_dialog_texts.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_strings.h"
#include "fax/addressbook/phonebook_messages.h"
#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/speed_dial_dialogs.h"
#include "uikit/widgetlib/did_you_know_dialog.h"

namespace dialcard {
namespace {

// Runs the group panel, where one group at a time is shown with its members and speed dial. The
// name box is the panel's index: each item carries its group's pointer, and m_nCurGroup is the
// position of the current one. Positions move whenever an item is added, renamed or deleted, so
// code finds the current group by pointer and then sets m_nCurGroup and the selection anew.
// Renaming has two stages: typing changes the name in memory, and CommitGroupRename checks and
// stores it or brings back m_strOldGroupName. OnModifyGroups has to open the panel before the
// other operations have anything to work on.
constexpr COLORREF kPurple = 0x007F007F;
constexpr int kPanelBarHeight = 4;
constexpr UINT kPanelBarControls[] = {kIdCreateGroup, kIdDeleteGroup, kIdAddTyped, kIdAddSelected,
                                      kIdRemoveMember, kIdGroupName, kIdGroupSpeedDial, kIdMembers};
// Creating a group is the one action left when there are none, so its button is not in this list.
constexpr UINT kNoGroupsDisabled[] = {kIdGroupName, kIdGroupSpeedDial, kIdAddTyped,
                                      kIdAddSelected, kIdRemoveMember, kIdDeleteGroup};

std::string Text(CComboBox& box, int index) {
  CString text;
  box.GetLBText(index, text);
  return static_cast<const char*>(text);
}

}  // namespace

// Null when no group is current or the position has fallen outside the box; callers test for it.
GroupEntry* CPhoneBookDialog::CurrentGroup() {
  if (m_nCurGroup < 0 || m_nCurGroup >= m_groupName.GetCount()) return nullptr;
  return reinterpret_cast<GroupEntry*>(m_groupName.GetItemData(m_nCurGroup));
}

// Compares pointers rather than names, because a name may be in the middle of a change or differ
// from the item's text.
int CPhoneBookDialog::FindGroupItem(const GroupEntry* group) {
  for (int i = 0; i < m_groupName.GetCount(); ++i)
    if (reinterpret_cast<const GroupEntry*>(m_groupName.GetItemData(i)) == group) return i;
  return -1;
}

// Replaces the group's item, or adds it if the box has none, and returns the new position. The
// selection is left to the caller. The earlier m_bFilling is restored rather than cleared, so the
// call can be nested in a fill already under way.
int CPhoneBookDialog::ReinsertGroupItem(GroupEntry* group) {
  bool filling = m_bFilling;
  m_bFilling = true;
  // Fetched before the item is deleted, since m_nCurGroup is only valid for the old order. If A, B
  // becomes B, Z by renaming A, current B moves from 1 to 0.
  GroupEntry* current = CurrentGroup();
  if (int held = FindGroupItem(group); held >= 0) m_groupName.DeleteString(held);
  int index = m_groupName.AddString(group->Name().c_str());
  m_groupName.SetItemData(index, reinterpret_cast<DWORD_PTR>(group));
  if (current) m_nCurGroup = FindGroupItem(current);
  m_bFilling = filling;
  return index;
}

// Leaves no group current; the callers follow it with ShowGroup or ShowNoGroups.
void CPhoneBookDialog::FillGroupNames() {
  m_bFilling = true;
  m_groupName.ResetContent();
  for (const auto& [number, group] : ThePhoneBook().groups) {
    int index = m_groupName.AddString(group->Name().c_str());
    m_groupName.SetItemData(index, reinterpret_cast<DWORD_PTR>(group));
  }
  m_nCurGroup = -1;
  m_bFilling = false;
}

void CPhoneBookDialog::ShowGroup(int index) {
  m_bFilling = true;
  m_members.ResetContent();
  m_groupSpeedDial.SelectSlot(kNoSlot);
  m_groupName.SetCurSel(index);
  // Read back from the box, so a position it refuses ends up as -1, and the panel stays empty
  // without a current group.
  m_nCurGroup = m_groupName.GetCurSel();
  m_bFilling = false;
  GroupEntry* group = CurrentGroup();
  ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(kIdGroupName)), TRUE);
  EnableControl(&m_groupSpeedDial, TRUE);
  if (group) {
    for (PersonEntry* member : group->Members()) m_members.AddEntry(member);
    m_bFilling = true;
    m_groupSpeedDial.SelectSlot(group->Slot());
    m_bFilling = false;
    // The name to return to if a later rename is refused.
    m_strOldGroupName = group->Name();
  }
  UpdatePanelButtons();
  UpdateEntryButtons();
  // Cleared last, so that filling the panel does not count as an edit by the user.
  SetModifiedGroupFields(0);
}

void CPhoneBookDialog::ShowNoGroups() {
  m_bFilling = true;
  m_members.ResetContent();
  // The members box doubles as a notice here: four lines of text instead of persons.
  for (UINT id = kStrNoGroupsFirst; id < kStrNoGroupsFirst + 4; ++id) m_members.InsertString(-1, PbString(id).c_str());
  m_groupName.ResetContent();
  SetField(kIdGroupName, "");
  m_groupSpeedDial.SelectSlot(kNoSlot);
  m_bFilling = false;
  m_nCurGroup = -1;
  for (UINT id : kNoGroupsDisabled) {
    // EnableControl knows the speed dial box by the address of the member, so that is passed
    // instead of a looked-up window.
    if (id == kIdGroupSpeedDial) {
      EnableControl(&m_groupSpeedDial, FALSE);
    } else {
      EnableControl(GetDlgItem(id), FALSE);
    }
  }
  SetModifiedGroupFields(0);
}

// Handles Remove Member and Delete Group. The two add buttons also depend on the typed entry and
// the list selection, so with groups present they are left to UpdateEntryButtons.
void CPhoneBookDialog::UpdatePanelButtons() {
  if (!m_bGroupPanel) return;
  if (m_groupName.GetCount() == 0) {
    for (UINT id : {kIdAddTyped, kIdAddSelected, kIdRemoveMember, kIdDeleteGroup})
      EnableControl(GetDlgItem(id), FALSE);
    return;
  }
  EnableControl(GetDlgItem(kIdRemoveMember), m_members.GetSelCount() > 0);
  EnableControl(GetDlgItem(kIdDeleteGroup), TRUE);
}

void CPhoneBookDialog::OnModifyGroups() {
  if (m_bGroupPanel) return;
  // Typed text is saved before the windows are swapped and written back at the end, so opening the
  // panel does not lose it.
  TakeFieldValues();
  m_groupSpeedDial.SetRange(m_nGroupFirst, m_nGroupLast);
  ShowWindows(m_entryModeWindows, FALSE);
  for (HWND extra : m_entryModeExtras) ::ShowWindow(extra, SW_HIDE);
  ShowWindows(m_groupPanelWindows, TRUE);
  for (UINT id : kPanelBarControls) AddColorBar(GetDlgItem(id), kPurple, kPanelBarHeight, 1);
  AddBitmapWnd(GetDlgItem(kIdAddTyped), 3060, 3062, 2, 0, 0);
  AddBitmapWnd(GetDlgItem(kIdAddSelected), 3061, 3063, 4, 0, 0);
  // Set before any group is shown, since UpdatePanelButtons does nothing while the flag is off and
  // UpdateEntryButtons skips the add buttons.
  m_bGroupPanel = TRUE;
  if (ThePhoneBook().groups.empty()) {
    ShowNoGroups();
  } else {
    FillGroupNames();
    ShowGroup(0);
  }
  m_groupSpeedDial.Allow(DeviceConnected());
  UpdatePanelButtons();
  GotoDlgCtrl(GetDlgItem(kIdCreateGroup));
  SetContextHelpLinkMap(kPhoneBookGroupLinks);
  ShowFieldValues();
}

// Returns null if the user cancels, the name is taken or the record cannot be added. On success
// the group is in the phone book's map, the list and the name box, and is shown in the panel.
GroupEntry* CPhoneBookDialog::CreateGroup(const std::string& preset) {
  NewGroupDialog ask(m_dwDeviceID, this, preset);
  if (ask.DoModal() != IDOK) return nullptr;
  std::string name = TrimBlanks(ask.name());
  // The box compares without regard to case, so an existing "Sales" also blocks "sales".
  if (m_groupName.FindStringExact(-1, name.c_str()) >= 0) {
    ShowMessage(kStyleDuplicateGroup, FillPercentOne(PbString(kStrDuplicateGroupCreate), name), kCapDuplicateGroup);
    return nullptr;
  }
  auto* group = new GroupEntry(name);
  // The record comes first: until it succeeds nothing else points at the group, so the failure
  // path can simply delete it.
  if (!AddGroupRecord(*group, kSendWhenSlot)) {
    ShowMessage(kStyleStop, PbString(kStrAddFailed), kCapSoftwareError);
    delete group;
    return nullptr;
  }
  ThePhoneBook().groups[group->CrossRef()] = group;
  m_list.AddGroupRow(*group);
  m_list.SortItems(m_list.m_nSortColumn);
  bool first = m_groupName.GetCount() == 0;
  int index = ReinsertGroupItem(group);
  ShowGroup(index);
  if (first) EnableControl(&m_groupSpeedDial, TRUE);
  return group;
}

void CPhoneBookDialog::OnCreateGroup() {
  if (!CreateGroup("")) return;
  UpdateEntryButtons();
  GotoDlgCtrl(&m_groupSpeedDial);
  // A count of one means this was the first group, so the controls that ShowNoGroups turned off
  // come back on.
  if (m_groupName.GetCount() == 1) {
    EnableControl(GetDlgItem(kIdDeleteGroup), TRUE);
    EnableControl(GetDlgItem(kIdGroupName), TRUE);
    EnableControl(&m_groupSpeedDial, TRUE);
    UpdatePanelButtons();
  }
}

void CPhoneBookDialog::OnDeleteGroup() {
  TakeFieldValues();
  GroupEntry* group = CurrentGroup();
  if (!group) return;
  // Kept because m_nCurGroup is reset below, while the position still decides which group is shown
  // next.
  int index = m_nCurGroup;
  m_personGroups.RemoveEntry(group);
  DeleteEntryRecord(*group, kSendWhenSlot);
  m_list.DeleteRow(*group);
  m_bFilling = true;
  m_groupName.DeleteString(index);
  m_bFilling = false;
  m_nCurGroup = -1;
  // Only now, when the groups list, the main list and the name box have given up their items for
  // it.
  delete group;
  if (m_groupName.GetCount() > 0) {
    // The following group moves into the freed position. Deleting position 2 of three groups
    // leaves two, so position 1 is shown.
    ShowGroup(std::min(index, m_groupName.GetCount() - 1));
  } else {
    ShowNoGroups();
    GotoDlgCtrl(GetDlgItem(kIdCreateGroup));
  }
  UpdatePanelButtons();
}

void CPhoneBookDialog::OnGroupSelected() {
  // The pending rename belongs to the group still held in m_nCurGroup, so it is settled before
  // another one is shown.
  if (m_wModifiedGroup & kModGroupName) CommitGroupRename(::GetFocus());
  int index = m_groupName.GetCurSel();
  if (index >= 0) ShowGroup(index);
}

void CPhoneBookDialog::OnGroupNameTyped() {
  std::string typed = Field(kIdGroupName);
  if (m_groupName.GetCount() == 0) {
    // With no group to rename, the typed text becomes the proposed name of a new one.
    CreateGroup(typed);
    return;
  }
  GroupEntry* group = CurrentGroup();
  if (!group) return;
  SetModifiedGroupFields(kModGroupName);
  // Changes the name in memory only; the record waits for CommitGroupRename.
  group->SetName(typed);
  // Selecting an item replaces the edit text and its selection, so both are restored below. The
  // result packs start and end into one value, the form CB_SETEDITSEL expects: a caret after three
  // characters is 0x00030003.
  DWORD caret = static_cast<DWORD>(m_groupName.SendMessage(CB_GETEDITSEL, 0, 0));
  int index = ReinsertGroupItem(group);
  m_bFilling = true;
  m_groupName.SetCurSel(index);
  m_nCurGroup = index;
  SetField(kIdGroupName, typed);
  m_groupName.SendMessage(CB_SETEDITSEL, 0, static_cast<LPARAM>(caret));
  m_bFilling = false;
}

bool CPhoneBookDialog::CommitGroupRename(HWND focus_to) {
  GroupEntry* group = CurrentGroup();
  if (m_bCommittingRename || !group || !(m_wModifiedGroup & kModGroupName)) return true;
  // Message boxes and focus changes below can lead back into this method; the flag makes such a
  // call return true at once. The destructor clears it on every way out.
  struct Running {
    bool& flag;
    explicit Running(bool& f) : flag(f) { flag = true; }
    ~Running() { flag = false; }
  } running(m_bCommittingRename);
  std::string typed = group->Name();
  std::string name = TrimBlanks(typed);
  if (name.empty()) {
    // A blank name does not matter for a group about to be deleted, so the move to the delete
    // button is let through.
    if (focus_to && focus_to == ::GetDlgItem(m_hWnd, static_cast<int>(kIdDeleteGroup))) return true;
    ShowMessage(kStyleStop, kTextEmptyGroupName, kCapEmptyGroupName);
    GotoDlgCtrl(&m_groupName);
    return false;
  }
  // The group's own item counts too, and it holds the name as typed, blanks included. "Sales"
  // typed without blanks finds itself, so one match is fine and two mean a duplicate. "Sales "
  // does not match its trimmed form, so no match is fine and one is already another group.
  std::vector<int> found;
  for (int i = 0; i < m_groupName.GetCount(); ++i)
    if (lumaro::CompareNoCase(Text(m_groupName, i).c_str(), name.c_str()) == 0) found.push_back(i);
  bool shortened = name.size() < typed.size();
  enum { kAccept, kDuplicate, kRestore } decision;
  if (found.empty()) {
    // A name the box does not hold was never shown there: the group takes
    // back the name its record and the other windows have.
    decision = shortened ? kAccept : kRestore;
  } else if (found.size() == 1) {
    decision = shortened ? kDuplicate : kAccept;
  } else {
    decision = kDuplicate;
  }
  if (decision != kAccept) {
    if (decision == kDuplicate)
      ShowMessage(kStyleDuplicateGroup, FillPercentOne(PbString(kStrDuplicateGroupRename), name), kCapDuplicateGroup);
    // Puts the old name back in memory and in the box; the record was never changed.
    group->SetName(m_strOldGroupName);
    int index = ReinsertGroupItem(group);
    m_bFilling = true;
    m_groupName.SetCurSel(index);
    m_nCurGroup = index;
    m_bFilling = false;
    SetModifiedGroupFields(0);
    if (decision == kDuplicate) GotoDlgCtrl(&m_groupName);
    return false;
  }
  group->SetName(name);
  UpdateGroupRecord(*group, kSendWhenSlot);
  SetModifiedGroupFields(0);
  if (shortened) {
    // The item still shows the blanks that were typed, so it is replaced by the trimmed name.
    int index = ReinsertGroupItem(group);
    m_bFilling = true;
    m_groupName.SetCurSel(index);
    m_nCurGroup = index;
    m_bFilling = false;
  }
  // The stored name becomes the one a later refused rename goes back to.
  m_strOldGroupName = name;
  m_list.RedrawRow(*group);
  if (m_personGroups.RemoveEntry(group) >= 0) m_personGroups.AddEntry(group);
  return true;
}

// Adds the selected persons or, with no selection, the person typed in the fields, who is first
// added to the phone book. Without a current group it offers to create one, provided the box is
// empty.
void CPhoneBookDialog::OnAddToGroup() {
  TakeFieldValues();
  GroupEntry* group = CurrentGroup();
  if (!group) {
    if (m_groupName.GetCount() == 0) group = CreateGroup("");
    if (!group) {
      // An empty box means the user has just given up creating a group, which needs no message.
      if (m_groupName.GetCount() != 0) ShowMessage(kStyleStop, kTextNoGroup, kCapNoGroup);
      return;
    }
  }
  std::vector<PersonEntry*> persons;
  if (m_list.GetSelectedCount() > 0) {
    ConfirmPendingEdit();
    persons = SelectedPersons();
  } else {
    // A negative row means no person was added, so there is nobody to put in the group.
    int row = AddPersonFromFields(FALSE, FALSE);
    PhoneBookEntry* typed = row >= 0 ? m_list.EntryAt(row) : nullptr;
    if (!typed || typed->Kind() != kKindPerson) return;
    persons.push_back(static_cast<PersonEntry*>(typed));
  }
  std::size_t added = 0;
  for (PersonEntry* person : persons) {
    if (group->HasMember(person)) {
      ShowMessage(kStyleDuplicateMember,
                  FillPercents(PbString(kStrDuplicateMember), {person->DisplayName(), group->Name()}),
                  kCapDuplicateMember);
      continue;
    }
    // Two limits apply: kMaxGroupMembers to a group without a speed dial, m_nMaxGroupMembers to
    // one with it. A full group ends the loop, whereas a problem with a single person skips just
    // that one. If the fourth of five persons hits the limit, the first three stay added.
    if (group->Slot() == kNoSlot && group->MemberCount() >= kMaxGroupMembers) {
      ShowMessage(kStyleWarning, FillPercentOne(PbString(kStrMemberLimit), std::to_string(kMaxGroupMembers)),
                  kCapMemberLimit);
      break;
    }
    if (group->Slot() != kNoSlot && group->MemberCount() >= m_nMaxGroupMembers) {
      ShowMessage(kStyleWarning,
                  FillPercentOne(PbString(kStrMemberLimitSpeedDial), std::to_string(m_nMaxGroupMembers)),
                  kCapMemberLimit);
      break;
    }
    // A group with a speed dial takes only persons who have one; ApplyChanges keeps the same rule
    // when a person gives up a slot.
    if (group->Slot() != kNoSlot && person->Slot() == kNoSlot) {
      ShowMessage(kStyleWarning,
                  FillPercents(PbString(kStrSpeedDialRequired), {group->Name(), person->DisplayName()}),
                  kCapSpeedDialRequired);
      continue;
    }
    group->AddMember(person, true);
    m_members.AddEntry(person);
    // The person's groups list shows the fields' person: a person added
    // alone is that one.
    if (persons.size() == 1 && m_personGroups.FindEntry(0, group) < 0) m_personGroups.AddEntry(group);
    ++added;
  }
  // Written once after the loop, however many persons were added, and not at all if none were.
  if (added) UpdateGroupRecord(*group, kSendWhenSlot);
  UpdatePanelButtons();
  EnableControl(GetDlgItem(kIdAddTyped), FALSE);
  EnableControl(GetDlgItem(kIdAddSelected), FALSE);
  ShowFieldValues();
}

void CPhoneBookDialog::OnRemoveMembers() {
  GroupEntry* group = CurrentGroup();
  if (!group) {
    ShowMessage(kStyleWarning, kTextNoGroup, kCapNoGroup);
    return;
  }
  int count = m_members.GetSelCount();
  if (count <= 0) {
    ShowMessage(kStyleWarning, kTextSelectionRequired, kCapSelectionRequired);
    return;
  }
  std::vector<int> rows(static_cast<std::size_t>(count));
  m_members.GetSelItems(count, rows.data());
  // Rows are deleted from the bottom up, since each deletion shifts the rows below it. With rows 1
  // and 3 selected, removing 3 first leaves 1 in place.
  std::sort(rows.begin(), rows.end());
  TakeFieldValues();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    auto* person = static_cast<PersonEntry*>(m_members.EntryAt(*it));
    m_members.DeleteRow(*it);
    // A row without an entry has no membership to end; it has already been removed from the box.
    if (!person) continue;
    group->RemoveMember(person, true);
    // The groups list belongs to the person in the fields, recognised here by names, fax and
    // company, so it loses the group only if that person was removed.
    if (person->First() == m_strFirst && person->Last() == m_strLast && person->Fax() == m_strFax &&
        person->Company() == m_strCompany)
      m_personGroups.RemoveEntry(group);
  }
  UpdateGroupRecord(*group, kSendWhenSlot);
  UpdatePanelButtons();
  GotoDlgCtrl(&m_members);
}

void CPhoneBookDialog::OnGroupTips() {
  CDidYouKnowDialog tips(3102, this, 0, "GroupSpeedDial", 9976, m_dwDeviceID, 5700, 12861);
  tips.DoModal(FALSE);
}

// Other windows' group changes, after the base has updated its maps.
void CPhoneBookDialog::OnGroupAdded(std::uint32_t, GroupEntry* group) {
  // While the panel is closed nothing is needed: OnModifyGroups fills the box from the phone book
  // when it opens.
  if (!m_bGroupPanel || !group) return;
  bool first = m_groupName.GetCount() == 0;
  ReinsertGroupItem(group);
  if (first) {
    ShowGroup(0);
  } else if (m_nCurGroup >= 0) {
    m_bFilling = true;
    // The new item may have moved the current one; ReinsertGroupItem has already updated
    // m_nCurGroup, and the selection follows it.
    m_groupName.SetCurSel(m_nCurGroup);
    m_bFilling = false;
  }
}

void CPhoneBookDialog::OnGroupChanged(std::uint32_t, GroupEntry* group) {
  if (!group) return;
  PhoneBookEntry* shown = CurrentEntry();
  // The change may concern membership as well as the name, so the group is taken out and returns
  // only if the shown person belongs to it.
  m_personGroups.RemoveEntry(group);
  if (shown && shown->Kind() == kKindPerson && static_cast<PersonEntry*>(shown)->IsMemberOf(group))
    m_personGroups.AddEntry(group);
  if (!m_bGroupPanel) return;
  GroupEntry* current = CurrentGroup();
  int index = ReinsertGroupItem(group);
  if (group == current) {
    // The current group is reloaded in full, since its members and speed dial may have changed
    // too.
    ShowGroup(index);
  } else if (m_nCurGroup >= 0) {
    m_bFilling = true;
    m_groupName.SetCurSel(m_nCurGroup);
    m_bFilling = false;
  }
}

void CPhoneBookDialog::OnGroupDeleted(std::uint32_t, GroupEntry* group) {
  if (!group) return;
  m_personGroups.RemoveEntry(group);
  if (!m_bGroupPanel) return;
  // Fetched before the item goes, as the deletion shifts the positions. If position 1 is deleted
  // while 3 is current, the same group is found again at 2.
  GroupEntry* current = CurrentGroup();
  int index = FindGroupItem(group);
  if (index < 0) return;
  m_bFilling = true;
  m_groupName.DeleteString(index);
  m_bFilling = false;
  if (m_groupName.GetCount() == 0) {
    ShowNoGroups();
  } else if (group == current) {
    // The shown group itself is gone, so its successor takes over, or the last one if it stood at
    // the end.
    ShowGroup(std::min(index, m_groupName.GetCount() - 1));
  } else {
    m_nCurGroup = FindGroupItem(current);
    m_bFilling = true;
    m_groupName.SetCurSel(m_nCurGroup);
    m_bFilling = false;
  }
  UpdatePanelButtons();
}

}  // namespace dialcard
