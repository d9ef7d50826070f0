// What persons and groups share: slots, the speed-dial table, leaving the maps.
#include "fax/addressbook/phonebook_entry.h"

#include <cstdio>

#include "fax/addressbook/pb_messages.h"
#include "fax/addressbook/pb_strings.h"
#include "fax/addressbook/phonebook_state.h"
#include "platform/windows.h"

namespace dialcard {

// Keeps an entry's slot and the shared table in ThePhoneBook() in step: SetSlot moves the entry's
// pointer and the destructor takes it out. A slot outside 0 to 99 is held by the entry alone, with
// no place in the table. FamilyNameFirst stands apart: it compares the start of the lower-cased
// language abbreviation, so "KOR" gives true and a failed lookup false.
bool FamilyNameFirst() {
  char language[16] = {};
  if (GetLocaleInfo(LOCALE_USER_DEFAULT, LOCALE_SABBREVLANGNAME, language, sizeof language) <= 0) return false;
  std::string lower = language;
  for (char& c : lower) c = lumaro::LowerChar(c);
  return lower.rfind("ch", 0) == 0 || lower.rfind("kor", 0) == 0;
}

PhoneBookEntry::~PhoneBookEntry() {
  PhoneBook& book = ThePhoneBook();
  // Cleared only while the place still points here, so an entry that has since taken the slot
  // keeps its place.
  if (slot_ >= 0 && slot_ < kSpeedDialSlots && book.speed_dial[slot_] == this) book.speed_dial[slot_] = nullptr;
}

std::string PhoneBookEntry::SlotText() const {
  if (slot_ == kNoSlot) return {};
  std::string format = PbString(kStrSlotFormat);
  char text[16];
  std::snprintf(text, sizeof text, format.empty() ? "%02d" : format.c_str(), static_cast<int>(slot_));
  return text;
}

int PhoneBookEntry::SetSlot(std::int16_t slot) {
  if (slot == slot_) return 0;
  SpeedDialTable& table = ThePhoneBook().speed_dial;
  // Going from slot 5 to 12 records 5 as previous, empties place 5, then fills place 12.
  previous_slot_ = slot_;
  if (slot_ >= 0 && slot_ < kSpeedDialSlots) table[slot_] = nullptr;
  slot_ = slot;
  if (slot_ >= 0 && slot_ < kSpeedDialSlots) table[slot_] = this;
  return 1;
}

}  // namespace dialcard
