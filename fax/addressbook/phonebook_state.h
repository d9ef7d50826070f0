// The process's one phone book: persons and groups by cross-reference number,
// the device's 100 speed-dial slots, and how many dialogs use it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "fax/addressbook/phonebook_entry.h"

namespace dialcard {

// Entries belong to the maps; deleting one takes it out (its destructor).
using PersonMap = std::unordered_map<std::uint32_t, PersonEntry*>;
using GroupMap = std::unordered_map<std::uint32_t, GroupEntry*>;
using SpeedDialTable = std::array<PhoneBookEntry*, kSpeedDialSlots>;

struct PhoneBook {
  PersonMap persons;
  GroupMap groups;
  SpeedDialTable speed_dial{};
  std::int16_t use_count = 0;
};

// Lives as long as the library is loaded.
PhoneBook& ThePhoneBook();

void ClearSpeedDialTable();
// Mode 1 tests the persons, 2 the groups, any other both: true when neither
// tested map holds the number.
bool IsCrossRefFree(std::uint32_t number, int mode);
// Holders of persons beyond the phone book (a send-fax dialog's
// recipients), asked before a person is deleted. A keeper answers true when
// the person is one of its own: with `take` it takes the object itself,
// without it keeps a copy of its own.
using PersonKeeper = std::function<bool(PersonEntry& person, bool take)>;
int AddPersonKeeper(PersonKeeper keeper);
void RemovePersonKeeper(int id);
// Deletes the person unless a keeper takes it; a person taken has first
// left the map, its groups and its speed-dial slot, and has number 0.
void DeleteOrHandOverPerson(PersonEntry* person);
// What a keeper does to the person it takes.
void DetachFromPhoneBook(PersonEntry& person);

// Deletes every entry (persons, then groups); a person a keeper holds is
// handed over instead.
void DeleteAllEntries();

}  // namespace dialcard
