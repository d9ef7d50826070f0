// Fuzzes the phone book's readers of stored bytes: the database header and
// record fields (first byte 0) and the older text phone book (first byte 1).
#include <cstdint>
#include <cstring>
#include <string>

#include "fax/addressbook/legacy_text.h"
#include "fax/addressbook/phonebook_record.h"

namespace {

void ReadDatabaseBytes(const std::uint8_t* data, std::size_t size) {
  using namespace dialcard;
  HeaderBuffer header{};
  std::memcpy(header.data(), data, size < kHeaderSize ? size : kHeaderSize);
  FileHeader decoded = DecodeHeader(header);
  // A valid header read must write back and read again the same.
  if (IsValidHeader(decoded)) {
    FileHeader again = DecodeHeader(EncodeHeader(decoded));
    if (!IsValidHeader(again) || again.record_count != decoded.record_count ||
        again.free_count != decoded.free_count || again.first_free != decoded.first_free ||
        again.last_free != decoded.last_free || again.reserved != decoded.reserved)
      __builtin_trap();
  }
  for (std::size_t at = kHeaderSize; at + kRecordSize <= size; at += kRecordSize) {
    RecordBuffer record;
    std::memcpy(record.data(), data + at, kRecordSize);
    for (TextField field : {kPersonTitle, kPersonFirst, kPersonLast, kPersonFax, kPersonVoice, kPersonCompany,
                            kPersonNotes, kGroupName}) {
      std::string text = GetText(record, field, 46);
      if (text.size() > field.size - 1 || text.size() > 46) __builtin_trap();
      RecordBuffer copy = NewRecord(1, kTypePerson);
      PutText(copy, field, text);
      if (copy[field.offset + field.size - 1] != 0) __builtin_trap();
    }
    (void)RecordU32(record, kGroupMemberCount);
  }
}

void ReadLegacyText(const std::uint8_t* data, std::size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  dialcard::LegacyPhoneBook book = dialcard::ParseLegacyPhoneBook(text);
  for (const auto& person : book.persons) {
    if (person.fax.size() > 46 || person.notes.size() > 99) __builtin_trap();
    if (person.slot < -1 || person.slot > 99) __builtin_trap();
  }
  (void)dialcard::LooksLikeLegacyText(text);
  (void)dialcard::LegacyOldName(text.substr(0, 300));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  if (data[0] % 2 == 0)
    ReadDatabaseBytes(data + 1, size - 1);
  else
    ReadLegacyText(data + 1, size - 1);
  return 0;
}
