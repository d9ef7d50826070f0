// The base phone book dialog's speed dials: whether a slot is free, and the
// records written to the device's speed-dial cache (which the next download
// carries to the device's own list). An emptied slot is written before the
// new one.
#include <cstdio>

#include "fax/addressbook/dial_code_record.h"
#include "fax/addressbook/pb_base_dialog.h"
#include "fax/addressbook/pb_device.h"
#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_strings.h"
#include "fax/addressbook/phonebook_messages.h"
#include "fax/addressbook/phonebook_state.h"

namespace dialcard {
namespace {

// Guards the slots held in ThePhoneBook().speed_dial and turns entries into dial codes for the
// device. AssignSpeedDial changes only the entry; the device hears of it when SendSpeedDial runs,
// usually after the record was written. SendSpeedDial chooses between an empty, a person's and a
// group's code, and all of them leave through SetDialCode.
std::string SlotNumberText(std::int16_t slot) {
  std::string format = PbString(kStrSlotFormat);
  char text[16];
  // Without a format string, slot 7 becomes "07"; the size limit cuts a longer result to 15
  // characters.
  std::snprintf(text, sizeof text, format.empty() ? "%02d" : format.c_str(), static_cast<int>(slot));
  return text;
}

}  // namespace

int CPBBaseDialog::CheckSpeedDialFree(const PhoneBookEntry& entry, std::int16_t slot) {
  // The range test also protects the table index below. Zero comes back only when another entry
  // holds the slot.
  if (slot == kNoSlot || slot < 0 || slot >= kSpeedDialSlots) return 1;
  const PhoneBookEntry* holder = ThePhoneBook().speed_dial[static_cast<std::size_t>(slot)];
  if (!holder || holder == &entry) return 1;
  std::string assigned = FillPercentOne(PbString(kStrSlotAssignedTo), SlotNumberText(slot));
  std::string text = PbString(kStrSlotUsedText);
  text = FillPercentOne(text, assigned);
  // The holder's name goes in last, so a percent sign in it is not taken for a placeholder.
  if (std::size_t at = text.find("%2"); at != std::string::npos) text.replace(at, 2, holder->DisplayName());
  ShowPBMessageText(m_hWnd, kStyleSlotUsed, m_dwDeviceID, text, PbString(kStrSlotUsedCaption), __FILE__, __LINE__);
  return 0;
}

int CPBBaseDialog::AssignSpeedDial(PhoneBookEntry& entry, std::int16_t slot) {
  if (!CheckSpeedDialFree(entry, slot)) return 0;
  return entry.SetSlot(slot);
}

BOOL CPBBaseDialog::StripDoubleQuotes(std::string& text) { return dialcard::StripDoubleQuotes(text) ? TRUE : FALSE; }

// Works on its own copy: the device gets the name without quotes, the entry keeps them.
std::string CPBBaseDialog::QuoteCheckedName(std::string name, std::int16_t slot) {
  if (StripDoubleQuotes(name)) {
    ShowPBMessageText(m_hWnd, kStyleQuotes, m_dwDeviceID, FillPercentOne(PbString(kStrQuoteText), SlotNumberText(slot)),
                      PbString(kStrQuoteCaption), __FILE__, __LINE__);
  }
  return name;
}

void CPBBaseDialog::SetDialCode(std::int16_t slot, VdiDialCode code) {
  DeviceCalls().set_dial_code(m_hClient, slot, &code);
}

void CPBBaseDialog::SendSpeedDial(PhoneBookEntry* entry, std::int16_t slot) {
  // For a move from slot 4 to 9, slot 4 is emptied, then 9 is written. Resetting the previous slot
  // keeps a later call from emptying 4 again when another entry may hold it. This runs even if the
  // new slot is kNoSlot.
  if (entry && entry->PreviousSlot() != kNoSlot) {
    SetDialCode(entry->PreviousSlot(), EmptyDialCode());
    entry->SetPreviousSlot(kNoSlot);
  }
  if (slot == kNoSlot) return;
  if (!entry) {
    SetDialCode(slot, EmptyDialCode());
    return;
  }
  if (entry->Kind() == kKindPerson) {
    auto& person = static_cast<PersonEntry&>(*entry);
    std::string name = QuoteCheckedName(person.SpeedDialName(), slot);
    SetDialCode(slot, PersonDialCode(person.CrossRef(), name, person.Fax()));
    return;
  }
  if (entry->Kind() != kKindGroup) return;
  auto& group = static_cast<GroupEntry&>(*entry);
  if (group.MemberCount() == 0) {
    if (group.Slot() != kNoSlot) SetDialCode(group.Slot(), EmptyDialCode());
    return;
  }
  std::string name = QuoteCheckedName(group.Name(), slot);
  SetDialCode(slot, GroupDialCode(group.CrossRef(), name, group.MemberSlots(), m_nMaxGroupMembers));
}

}  // namespace dialcard
