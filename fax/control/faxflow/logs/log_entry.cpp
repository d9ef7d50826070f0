// The field-by-field codec of log_entry.h.
#include "fax/control/faxflow/logs/log_entry.h"

#include <cstring>

#include "platform/base/byte_order.h"

namespace faxflow {
namespace {

// Stores a text so that its last byte is 0. A 21-byte field with no terminator gives its first 20
// characters, and bytes behind an early terminator are not carried into the file.
void PutText(std::uint8_t* out, const char* field, std::size_t size) {
  std::size_t n = 0;
  while (n < size && field[n]) ++n;
  std::memset(out, 0, size);
  std::memcpy(out, field, n < size ? n : size - 1);
}

void GetText(char* field, const std::uint8_t* in, std::size_t size) {
  // Stops at size - 1 even when the stored text has no terminator, so the last byte of the field
  // stays 0.
  std::size_t n = 0;
  while (n + 1 < size && in[n]) ++n;
  std::memset(field, 0, size);
  std::memcpy(field, in, n);
}

}  // namespace

void StoreLogEntry(const FCLogEntry& e, std::uint8_t* out) {
  using lumaro::StoreLE16;
  using lumaro::StoreLE32;
  // Covers the 99 bytes from offset 218, which no store below reaches; the contents of e.zero are
  // therefore not written.
  std::memset(out, 0, kLogEntrySize);
  StoreLE32(out + 0, e.flags);
  StoreLE32(out + 4, static_cast<std::uint32_t>(e.record_number));
  StoreLE32(out + 8, e.handle);
  StoreLE32(out + 12, e.job_number);
  StoreLE32(out + 16, e.resolution);
  StoreLE32(out + 20, static_cast<std::uint32_t>(e.status));
  StoreLE32(out + 24, e.time);
  StoreLE32(out + 28, e.connect_seconds);
  // Each text's offset is the previous one plus its field size: 32 + 21 = 53, 53 + 51 = 104, 104 +
  // 80 = 184. Resizing a field would move all that follows and make existing logs unreadable.
  PutText(out + 32, e.station, sizeof e.station);
  PutText(out + 53, e.fax_number, sizeof e.fax_number);
  PutText(out + 104, e.name, sizeof e.name);
  StoreLE32(out + 184, e.pages);
  StoreLE32(out + 188, e.adf_after);
  StoreLE16(out + 192, e.image_count);
  StoreLE32(out + 194, e.image_type);
  StoreLE16(out + 198, e.image_reserved);
  PutText(out + 200, e.image_name, sizeof e.image_name);
  StoreLE32(out + 213, static_cast<std::uint32_t>(e.device_sequence));
  out[217] = e.colour;
}

FCLogEntry LoadLogEntry(const std::uint8_t* in) {
  using lumaro::LoadLE16;
  using lumaro::LoadLE32;
  // Zeroed first, so e.zero comes out as 0 whatever the file holds there. Offsets and widths below
  // must match StoreLogEntry exactly.
  FCLogEntry e{};
  e.flags = LoadLE32(in + 0);
  e.record_number = static_cast<LONG>(LoadLE32(in + 4));
  e.handle = LoadLE32(in + 8);
  e.job_number = LoadLE32(in + 12);
  e.resolution = LoadLE32(in + 16);
  e.status = static_cast<LONG>(LoadLE32(in + 20));
  e.time = LoadLE32(in + 24);
  e.connect_seconds = LoadLE32(in + 28);
  GetText(e.station, in + 32, sizeof e.station);
  GetText(e.fax_number, in + 53, sizeof e.fax_number);
  GetText(e.name, in + 104, sizeof e.name);
  e.pages = LoadLE32(in + 184);
  e.adf_after = LoadLE32(in + 188);
  e.image_count = LoadLE16(in + 192);
  e.image_type = LoadLE32(in + 194);
  e.image_reserved = LoadLE16(in + 198);
  GetText(e.image_name, in + 200, sizeof e.image_name);
  e.device_sequence = static_cast<LONG>(LoadLE32(in + 213));
  e.colour = in[217];
  return e;
}

void SetEntryText(char* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  // For a 13-byte field, 12 characters are copied whole and 13 are cut to 12, leaving the zero
  // from the fill as terminator.
  std::memcpy(field, text.data(), text.size() < size ? text.size() : size - 1);
}

std::string EntryText(const char* field, std::size_t size) {
  // Bounded by the field size, so a field filled to its last byte without a terminator gives a
  // string of `size` characters.
  std::size_t n = 0;
  while (n < size && field[n]) ++n;
  return std::string(field, n);
}

}  // namespace faxflow
