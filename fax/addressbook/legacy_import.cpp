// Converting an older text phone book into the database, once.
#include "fax/addressbook/legacy_import.h"

#include <map>
#include <string>
#include <vector>

#include "fax/addressbook/file_cause.h"
#include "fax/addressbook/legacy_text.h"
#include "fax/addressbook/phonebook_messages.h"
#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/phonebook_store.h"

namespace dialcard {
namespace {

// The whole file, or false (with its cause reported) when it cannot be read.
bool ReadWholeFile(PhoneBookFile& file, std::string& text) {
  HANDLE handle = CreateFile(file.path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    file.ReportFileError(FileCauseOf(GetLastError()));
    return false;
  }
  DWORD size = GetFileSize(handle, nullptr);
  text.assign(size == INVALID_FILE_SIZE ? 0 : size, '\0');
  DWORD read = 0;
  bool ok = size != INVALID_FILE_SIZE && ReadFile(handle, text.data(), size, &read, nullptr) && read == size;
  if (!ok) file.ReportFileError(FileCauseOf(GetLastError()));
  CloseHandle(handle);
  return ok;
}

// Numbers an imported entry and enters it in its map; false (the entry
// deleted) when no free number could be had.
template <class Entry, class Map>
bool Enter(Entry* entry, Map& map, CrossRefAllocator& numbers) {
  std::uint32_t number = numbers.Next();
  if (number == 0 || !IsCrossRefFree(number, 0)) {
    ShowNoCrossRefNumber(entry->DisplayName());
    delete entry;
    return false;
  }
  entry->SetCrossRef(number);
  map[number] = entry;
  return true;
}

// A slot the text gives, unless an entry read earlier holds it already.
void TakeSlot(PhoneBookEntry& entry, int slot) {
  if (slot < 0 || slot >= kSpeedDialSlots || ThePhoneBook().speed_dial[slot]) return;
  entry.SetSlot(static_cast<std::int16_t>(slot));
}

void EnterLegacyEntries(const LegacyPhoneBook& legacy, CrossRefAllocator& numbers) {
  PhoneBook& book = ThePhoneBook();
  std::vector<GroupEntry*> groups;
  for (const LegacyGroup& g : legacy.groups) {
    auto* group = new GroupEntry(g.name);
    if (!Enter(group, book.groups, numbers)) continue;
    TakeSlot(*group, g.slot);
    groups.push_back(group);
  }
  for (const LegacyPerson& p : legacy.persons) {
    auto* person = new PersonEntry(p.title, p.first, p.last, p.fax, p.voice, p.company, p.notes);
    if (!Enter(person, book.persons, numbers)) continue;
    TakeSlot(*person, p.slot);
    for (const std::string& name : p.groups)
      for (GroupEntry* group : groups)
        if (group->MatchesName(name)) {
          person->AddGroup(group, true);
          break;
        }
  }
}

}  // namespace

void WriteAllEntries(PhoneBookFile& file) {
  // In number order, so that a file is written the same way every time.
  PhoneBook& book = ThePhoneBook();
  std::map<std::uint32_t, GroupEntry*> groups(book.groups.begin(), book.groups.end());
  std::map<std::uint32_t, PersonEntry*> persons(book.persons.begin(), book.persons.end());
  for (auto& [number, group] : groups) WriteGroupRecord(file, *group);
  for (auto& [number, person] : persons) WritePersonRecord(file, *person);
}

void ImportLegacyPhoneBook(PhoneBookFile& file, CrossRefAllocator& numbers) {
  // Held across the conversion, so that two processes never convert at once.
  if (!file.HoldLock()) {
    file.ReportFileError(kCauseLockViolation);
    return;
  }
  std::string text;
  if (!ReadWholeFile(file, text) || !LooksLikeLegacyText(text)) {
    file.Close();
    return;
  }
  EnterLegacyEntries(ParseLegacyPhoneBook(text), numbers);
  ThePhoneBook().use_count = 1;
  // When the ".old" name is taken the move fails: nothing is written, and the
  // old file stays where it was.
  if (!MoveFile(file.path().c_str(), LegacyOldName(file.path()).c_str())) {
    file.ReportFileError(FileCauseOf(GetLastError()));
    file.Close();
    return;
  }
  if (file.Open() == 1) WriteAllEntries(file);
  file.Close();
}

}  // namespace dialcard
