// Fuzzes the phone book's readers of stored bytes: the database header and
// record fields (first byte 0 modulo 3), the older text phone book (1) and
// the send-fax state file (2).
#include <cstdint>
#include <cstring>
#include <string>

#include "fax/addressbook/legacy_text.h"
#include "fax/addressbook/phonebook_record.h"
#include "fax/addressbook/send_fax_state_file.h"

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

// A state read must keep every string within its width, and write back
// into bytes that read the same.
void ReadSendFaxState(const std::uint8_t* data, std::size_t size) {
  auto state = dialcard::DecodeSendFaxState({data, size});
  if (!state) return;
  for (const auto& r : state->recipients)
    if (r.title.size() > 13 || r.first.size() > 33 || r.fax.size() > 47 || r.company.size() > 65) __builtin_trap();
  for (const auto* text : {&state->cover_name, &state->subject, &state->note})
    if (*text && (*text)->text.size() > (*text)->length) __builtin_trap();
  auto again = dialcard::DecodeSendFaxState(dialcard::EncodeSendFaxState(*state));
  if (!again || again->recipients.size() != state->recipients.size()) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  switch (data[0] % 3) {
    case 0: ReadDatabaseBytes(data + 1, size - 1); break;
    case 1: ReadLegacyText(data + 1, size - 1); break;
    default: ReadSendFaxState(data + 1, size - 1); break;
  }
  return 0;
}
