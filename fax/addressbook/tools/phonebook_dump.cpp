// Loads a device's phone book as the dialogs do (converting an older text
// phone book found at the path) and lists every record of the database:
//   phonebook_dump <database path> <product INI> <listing path>   (Windows paths)
// One line per record: number, type, cross-reference number, then the fields
// (persons) or the name and member numbers (groups).
#include <cstdio>
#include <string>

#include "fax/addressbook/phonebook_entry.h"
#include "fax/addressbook/phonebook_file.h"
#include "fax/addressbook/phonebook_store.h"

namespace {

std::string DescribeRecord(std::uint32_t n, const dialcard::RecordBuffer& record) {
  using namespace dialcard;
  std::uint32_t type = RecordU32(record, kRecType);
  std::string line = std::to_string(n) + " type " + std::to_string(type) + " xref " +
                     std::to_string(RecordU32(record, kRecCrossRef));
  if (type == kTypePerson) {
    for (TextField field : {kPersonTitle, kPersonFirst, kPersonLast, kPersonFax, kPersonVoice, kPersonCompany,
                            kPersonNotes})
      line += " | " + GetText(record, field);
  } else if (type == kTypeGroup) {
    line += " | " + GetText(record, kGroupName) + " | members";
    std::uint32_t count = RecordU32(record, kGroupMemberCount);
    for (std::uint32_t i = 0; i < count && i < kGroupMemberSlots; ++i)
      line += " " + std::to_string(RecordU32(record, kGroupMembers + 4 * i));
  }
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: phonebook_dump <database path> <product INI> <listing path>\n");
    return 64;
  }
  dialcard::LoadPhoneBook(argv[1], argv[2], 1, nullptr);
  std::string listing;
  {
    dialcard::PhoneBookFile file(argv[1], 1, nullptr);
    if (file.Open() != 1) return 1;
    for (std::uint32_t n = 1, count = file.ReadableRecordCount(); n <= count; ++n) {
      dialcard::RecordBuffer record;
      if (file.ReadRecord(n, record) == static_cast<std::int32_t>(n)) listing += DescribeRecord(n, record) + "\n";
    }
  }
  dialcard::UnloadPhoneBook();
  HANDLE out = CreateFile(argv[3], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return 2;
  DWORD written = 0;
  BOOL ok = WriteFile(out, listing.data(), static_cast<DWORD>(listing.size()), &written, nullptr);
  CloseHandle(out);
  return ok ? 0 : 2;
}
