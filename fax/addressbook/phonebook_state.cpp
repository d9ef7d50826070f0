// The process's one phone book.
#include "fax/addressbook/phonebook_state.h"

#include <vector>

namespace dialcard {

PhoneBook& ThePhoneBook() {
  static PhoneBook book;  // lives as long as the library is loaded
  return book;
}

void ClearSpeedDialTable() { ThePhoneBook().speed_dial.fill(nullptr); }

bool IsCrossRefFree(std::uint32_t number, int mode) {
  const PhoneBook& book = ThePhoneBook();
  bool in_persons = book.persons.count(number) != 0;
  bool in_groups = book.groups.count(number) != 0;
  if (mode == 1) return !in_persons;
  if (mode == 2) return !in_groups;
  return !in_persons && !in_groups;
}

void DeleteAllEntries() {
  PhoneBook& book = ThePhoneBook();
  std::vector<PersonEntry*> persons;
  for (auto& [number, person] : book.persons) persons.push_back(person);
  for (PersonEntry* person : persons) delete person;
  book.persons.clear();
  std::vector<GroupEntry*> groups;
  for (auto& [number, group] : book.groups) groups.push_back(group);
  for (GroupEntry* group : groups) delete group;
  book.groups.clear();
}

}  // namespace dialcard
