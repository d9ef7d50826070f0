// Entries written to the database file as records.
#include "fax/addressbook/phonebook_store.h"

#include "fax/addressbook/phonebook_messages.h"

namespace dialcard {
namespace {

// Composes a fresh record, lets the entry fill in its body, then overwrites the entry's existing
// record or appends a new one. The appended number is kept in the entry only when positive, so the
// next write replaces that record instead of adding another.
bool WriteEntry(PhoneBookFile& file, PhoneBookEntry& entry, std::uint32_t type) {
  RecordBuffer record = NewRecord(entry.CrossRef(), type);
  entry.WriteBody(record);
  if (entry.RecordNumber() > 0)
    return file.WriteRecord(static_cast<std::uint32_t>(entry.RecordNumber()), record) == entry.RecordNumber();
  std::int32_t n = file.AppendRecord(record);
  if (n <= 0) return false;
  entry.SetRecordNumber(n);
  return true;
}

}  // namespace

bool WritePersonRecord(PhoneBookFile& file, PersonEntry& person) { return WriteEntry(file, person, kTypePerson); }

bool WriteGroupRecord(PhoneBookFile& file, GroupEntry& group) {
  if (group.MemberCount() > kMaxGroupMembers) ShowMembersLost(group.Name());
  return WriteEntry(file, group, kTypeGroup);
}

}  // namespace dialcard
