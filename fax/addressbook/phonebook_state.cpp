// The process's one phone book.
#include "fax/addressbook/phonebook_state.h"

#include <map>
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

namespace {

std::map<int, PersonKeeper>& Keepers() {
  static std::map<int, PersonKeeper> keepers;
  return keepers;
}

}  // namespace

int AddPersonKeeper(PersonKeeper keeper) {
  static int next = 0;
  Keepers()[++next] = std::move(keeper);
  return next;
}

void RemovePersonKeeper(int id) { Keepers().erase(id); }

void DetachFromPhoneBook(PersonEntry& person) {
  for (GroupEntry* group : std::vector<GroupEntry*>(person.Groups())) person.RemoveGroup(group, true);
  person.SetSlot(kNoSlot);
  PersonMap& map = ThePhoneBook().persons;
  if (auto found = map.find(person.CrossRef()); found != map.end() && found->second == &person) map.erase(found);
  person.SetCrossRef(0);
}

void DeleteOrHandOverPerson(PersonEntry* person) {
  if (!person) return;
  bool taken = false;
  // A copy of the map: a keeper may be a dialog that goes meanwhile.
  std::map<int, PersonKeeper> keepers = Keepers();
  for (auto& [id, keeper] : keepers) {
    if (taken) {
      keeper(*person, false);
    } else {
      taken = keeper(*person, true);
    }
  }
  if (!taken) delete person;
}

void DeleteAllEntries() {
  PhoneBook& book = ThePhoneBook();
  std::vector<PersonEntry*> persons;
  for (auto& [number, person] : book.persons) persons.push_back(person);
  // A send-fax dialog without a window of its own may still hold some as
  // recipients: it keeps them.
  for (PersonEntry* person : persons) DeleteOrHandOverPerson(person);
  book.persons.clear();
  std::vector<GroupEntry*> groups;
  for (auto& [number, group] : book.groups) groups.push_back(group);
  for (GroupEntry* group : groups) delete group;
  book.groups.clear();
}

}  // namespace dialcard
