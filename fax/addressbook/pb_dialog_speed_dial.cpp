// The phone book window's speed-dial boxes: a person's speed dial chosen
// (applied with the other changes), a group's chosen and applied at once,
// its members without one given the highest free numbers.
#include <cstdio>

#include "fax/addressbook/pb_dialog.h"
#include "fax/addressbook/pb_dialog_texts.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/phonebook_messages.h"
#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/speed_dial_dialogs.h"

namespace dialcard {

// Turns a choice in either speed-dial box into a change of the phone book. A person's choice only
// marks the field as modified, while a group's is written to the entries and sent in the same
// call. The group handler goes through its refusals first and sets slots only afterwards. Both
// helpers read the shared speed_dial table between m_nPersonFirst and m_nPersonLast, where a null
// cell is a free number.
int CPhoneBookDialog::CountFreeSpeedDials(std::int16_t excluded) {
  const SpeedDialTable& table = ThePhoneBook().speed_dial;
  int count = 0;
  for (int s = m_nPersonFirst; s <= m_nPersonLast; ++s) {
    // Bounds are tested before the table is indexed. With the range 1 to 5, slot 2 taken and 4
    // excluded, the count is 3.
    if (s < 0 || s >= kSpeedDialSlots || s == excluded) continue;
    if (!table[static_cast<std::size_t>(s)]) ++count;
  }
  return count;
}

// Reserves nothing: each call scans the table afresh from the top, and a full range gives kNoSlot.
std::int16_t CPhoneBookDialog::HighestFreeSlot() {
  const SpeedDialTable& table = ThePhoneBook().speed_dial;
  for (int s = m_nPersonLast; s >= m_nPersonFirst; --s) {
    if (s >= 0 && s < kSpeedDialSlots && !table[static_cast<std::size_t>(s)]) return static_cast<std::int16_t>(s);
  }
  return kNoSlot;
}

void CPhoneBookDialog::OnPersonSpeedDialChosen() {
  int slot = m_personSpeedDial.SelectedSlot();
  if (slot == -2) return;
  if (m_list.GetSelectedCount() > 1) {
    ShowMessage(kStyleWarning, PbString(kStrTooManySelections), kCapTooManySelections);
    // m_bFilling is true only while the code itself moves the selection, so the two assignments
    // must stay paired around SelectSlot.
    m_bFilling = true;
    m_personSpeedDial.SelectSlot(kNoSlot);
    m_bFilling = false;
    return;
  }
  PhoneBookEntry* current = CurrentEntry();
  // With no current entry, a choice always counts as a change; picking the entry's present number
  // does not.
  if (!current || slot != current->Slot()) SetModifiedFields(kModSpeedDial);
}

void CPhoneBookDialog::OnGroupSpeedDialChosen() {
  GroupEntry* group = CurrentGroup();
  if (!group) return;
  // Reads the group's slot when called, not when defined: before SetSlot it puts the old number
  // back, at the end it shows the new one.
  auto reset = [&] {
    m_bFilling = true;
    m_groupSpeedDial.SelectSlot(group->Slot());
    m_bFilling = false;
  };
  int chosen = m_groupSpeedDial.SelectedSlot();
  if (chosen == -2 || chosen == group->Slot()) return;
  auto slot = static_cast<std::int16_t>(chosen);
  if (!CheckSpeedDialFree(*group, slot)) {
    reset();
    return;
  }
  std::vector<PersonEntry*> lacking;
  // Only a group going from no number to one needs its members numbered; in other cases lacking
  // stays empty and the loop below does nothing.
  if (group->Slot() == kNoSlot && slot != kNoSlot) {
    if (group->MemberCount() > m_nMaxGroupMembers) {
      ShowMessage(kStyleStop,
                  FillPercents(PbString(kStrTooManyMembers), {group->Name(), std::to_string(group->MemberCount()),
                                                              std::to_string(m_nMaxGroupMembers)}),
                  kCapTooManyMembers);
      reset();
      return;
    }
    for (PersonEntry* member : group->Members())
      if (member->Slot() == kNoSlot) lacking.push_back(member);
    if (!lacking.empty()) {
      // The group's own choice is not yet set, so it is left out of the count. Three lacking
      // members with two free numbers are refused.
      int free = CountFreeSpeedDials(slot);
      if (free < static_cast<int>(lacking.size())) {
        std::string text = FillPercentOne(PbString(kStrNeeded), std::to_string(lacking.size())) +
                           FillPercentOne(PbString(kStrAvailable), std::to_string(free)) +
                           PbString(kStrInsufficientAdvice);
        ShowMessage(kStyleWarning, text, kCapInsufficient);
        reset();
        return;
      }
      SpeedDialAssignDialog ask(lacking, m_nPersonFirst, m_nPersonLast, slot, m_dwDeviceID, this);
      if (ask.DoModal() != IDOK) {
        reset();
        return;
      }
    }
  }
  // Comes before the members' numbering because HighestFreeSlot, unlike CountFreeSpeedDials,
  // cannot be told to skip a slot.
  group->SetSlot(slot);
  PhoneBookEntry* current = CurrentEntry();
  for (PersonEntry* member : lacking) {
    std::int16_t free = HighestFreeSlot();
    if (free == kNoSlot) continue;
    member->SetSlot(free);
    SendSpeedDial(member, free);
    m_list.RedrawRow(*member);
    // Re-added only if it was in the member list; a negative answer means it was not shown there.
    if (m_members.RemoveEntry(member) >= 0) m_members.AddEntry(member);
    if (member == current) ShowEntryFields(member, nullptr);
  }
  SendSpeedDial(group, group->Slot());
  m_list.RedrawRow(*group);
  reset();
  SetModifiedGroupFields(0);
}

}  // namespace dialcard
