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
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"

namespace dialcard {
namespace {

// How the database path's macros are expanded.
constexpr WORD kDatabasePathFlags = 0x3C00;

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

// The records of the file, read in blocks while the lock is held (a block
// buffer reused, not the whole file in memory); record by record (skipping
// those that cannot be read) in a block whose read fails.
class RecordSource {
 public:
  explicit RecordSource(PhoneBookFile& file)
      : file_(file), count_(file.ReadableRecordCount()), block_(new std::uint8_t[kBlockRecords * kRecordSize]) {}
  std::uint32_t count() const { return count_; }
  bool Read(std::uint32_t n, RecordBuffer& record) {
    if (const std::uint8_t* raw = Raw(n)) {
      std::copy_n(raw, kRecordSize, record.begin());
      return true;
    }
    record.fill(kRecordFill);  // a short read leaves the rest as a fresh record's
    return file_.ReadRecord(n, record) == static_cast<std::int32_t>(n);
  }
  // Whether a record is of a known type other than the one wanted, so that a
  // pass goes by it without a copy (its number still counts towards the
  // highest).
  bool PassesOver(std::uint32_t n, std::uint32_t wanted, std::uint32_t& highest) {
    const std::uint8_t* raw = Raw(n);
    if (!raw) return false;
    std::uint32_t type = lumaro::LoadLE32(raw + kRecType);
    if (type == wanted || (type != kTypeFree && type != kTypePerson && type != kTypeGroup)) return false;
    highest = std::max(highest, lumaro::LoadLE32(raw + kRecCrossRef));
    return true;
  }

 private:
  static constexpr std::uint32_t kBlockRecords = 256;

  // Record n in the block read, or null when its block could not be read.
  const std::uint8_t* Raw(std::uint32_t n) {
    std::uint32_t first = (n - 1) / kBlockRecords * kBlockRecords + 1;
    if (first != block_first_) {
      block_first_ = first;
      block_read_ = file_.ReadRecords(first, std::min(kBlockRecords, count_ - first + 1), block_.get());
    }
    return block_read_ ? block_.get() + static_cast<std::size_t>(n - first) * kRecordSize : nullptr;
  }

  PhoneBookFile& file_;
  std::uint32_t count_;
  std::unique_ptr<std::uint8_t[]> block_;
  std::uint32_t block_first_ = 0;
  bool block_read_ = false;
};

// One pass over the records for one record type.
template <class Entry, class Map>
void ReadPass(RecordSource& records, std::uint32_t wanted, Map& map, std::vector<Entry*>& renumber,
              std::uint32_t& highest) {
  for (std::uint32_t n = 1; n <= records.count(); ++n) {
    if (records.PassesOver(n, wanted, highest)) continue;
    RecordBuffer record;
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

std::string PhoneBookDatabasePath(const std::string& ini_path) {
  char path[kMaxDatabasePath + 1] = {};
  SHORT length = GetIniStringEx("Database Files", "AddressBook", path, static_cast<SHORT>(sizeof path),
                                ini_path.c_str(), kDatabasePathFlags);
  return length > 0 ? std::string(path) : std::string();
}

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
