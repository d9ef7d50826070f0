// The database file read into the process's phone book, and written back.
#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "fax/addressbook/crossref_allocator.h"
#include "fax/addressbook/file_cause.h"
#include "fax/addressbook/legacy_import.h"
#include "fax/addressbook/phonebook_messages.h"
#include "fax/addressbook/phonebook_state.h"
#include "fax/addressbook/phonebook_store.h"

namespace dialcard {
namespace {

// Gives a renumbered entry its new number and rewrites its record; the
// entry is deleted when that fails.
template <class Entry, class Map, class Write>
void Renumber(std::vector<Entry*>& entries, Map& map, CrossRefAllocator& numbers, PhoneBookFile& file,
              Write write) {
  for (Entry* entry : entries) {
    std::uint32_t number = numbers.Next();
    if (number == 0) {
      ShowNoCrossRefNumber(entry->DisplayName());
      delete entry;
      continue;
    }
    if (!IsCrossRefFree(number, 0)) {
      delete entry;
      continue;
    }
    entry->SetCrossRef(number);
    if (write(file, *entry)) {
      map[number] = entry;
    } else {
      entry->SetCrossRef(0);
      delete entry;
    }
  }
}

// The records of the file, read once while the lock is held; record by
// record (skipping those that cannot be read) when the one read fails.
class RecordSource {
 public:
  explicit RecordSource(PhoneBookFile& file) : file_(file), count_(file.ReadableRecordCount()) {
    whole_ = file.ReadAllRecords(bytes_);
  }
  std::uint32_t count() const { return count_; }
  bool Read(std::uint32_t n, RecordBuffer& record) {
    if (!whole_) return file_.ReadRecord(n, record) == static_cast<std::int32_t>(n);
    std::copy_n(bytes_.begin() + static_cast<std::ptrdiff_t>(n - 1) * kRecordSize, kRecordSize, record.begin());
    return true;
  }

 private:
  PhoneBookFile& file_;
  std::uint32_t count_;
  std::vector<std::uint8_t> bytes_;
  bool whole_ = false;
};

// One pass over the records for one record type.
template <class Entry, class Map>
void ReadPass(RecordSource& records, std::uint32_t wanted, Map& map, std::vector<Entry*>& renumber,
              std::uint32_t& highest) {
  for (std::uint32_t n = 1; n <= records.count(); ++n) {
    RecordBuffer record;
    record.fill(kRecordFill);
    if (!records.Read(n, record)) continue;
    std::uint32_t number = RecordU32(record, kRecCrossRef);
    std::uint32_t type = RecordU32(record, kRecType);
    if (number > highest) highest = number;
    if (type == kTypeFree || type == kTypePerson || type == kTypeGroup) {
      if (type != wanted) continue;
    } else {
      ShowUnknownRecordType(type, n);
      continue;
    }
    Entry* entry = new (std::nothrow) Entry(number, static_cast<std::int32_t>(n));
    if (!entry) {
      ShowOutOfMemory();
      continue;
    }
    entry->ReadBody(record);
    if (number == 0 || !IsCrossRefFree(number, 0)) {
      entry->SetCrossRef(0);
      renumber.push_back(entry);
    } else {
      map[number] = entry;
    }
  }
}

void ReadDatabase(PhoneBookFile& file, CrossRefAllocator& numbers) {
  PhoneBook& book = ThePhoneBook();
  std::uint32_t highest = 0;
  std::vector<PersonEntry*> persons;
  std::vector<GroupEntry*> groups;
  {
    RecordSource records(file);
    ReadPass(records, kTypePerson, book.persons, persons, highest);
    ReadPass(records, kTypeGroup, book.groups, groups, highest);
  }
  numbers.Raise(highest);
  Renumber(persons, book.persons, numbers, file, WritePersonRecord);
  Renumber(groups, book.groups, numbers, file, WriteGroupRecord);
}

}  // namespace

void LoadPhoneBook(const std::string& database_path, const std::string& ini_path, DWORD device, HWND owner) {
  CrossRefAllocator numbers(device, ini_path);
  PhoneBook& book = ThePhoneBook();
  if (book.use_count != 0) {
    ++book.use_count;
    return;
  }
  ClearSpeedDialTable();
  if (database_path.size() >= kMaxDatabasePath) {
    ShowFileError(owner, kCauseBadPath, database_path);
  } else {
    PhoneBookFile file(database_path, device, owner);
    if (file.Open() == 1) {
      ReadDatabase(file, numbers);
      file.Close();
    } else if (file.failure() == OpenFailure::kLock) {
      // An empty list is explained rather than shown without a word.
      ShowFileError(owner, kCauseLockViolation, database_path);
    } else if (file.failure() == OpenFailure::kBadHeader) {
      // Only a file that is no database and reads as the older text format is
      // converted; a lock, sharing or read failure never is, since the file
      // may well be a good database.
      ImportLegacyPhoneBook(file, numbers);
    }
  }
  book.use_count = 1;
}

void SavePhoneBook(const std::string& database_path, const std::string& ini_path, DWORD device, HWND owner) {
  PhoneBook& book = ThePhoneBook();
  if (book.use_count < 1) return;
  if (!ini_path.empty() &&
      GetPrivateProfileInt("PhoneBook Generic", "SaveUponExit", 1, ini_path.c_str()) == 0)
    return;
  PhoneBookFile file(database_path, device, owner);
  if (file.Open() != 1) return;
  WriteAllEntries(file);
  file.Close();
}

void UnloadPhoneBook() {
  PhoneBook& book = ThePhoneBook();
  if (book.use_count == 1) {
    DeleteAllEntries();
    book.use_count = 0;
    ClearSpeedDialTable();
  } else if (book.use_count > 1) {
    --book.use_count;
  }
}

}  // namespace dialcard
