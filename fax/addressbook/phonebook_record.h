// The phone book database file's layout, written field by field.
//
// All integers are 32-bit little-endian; text is multi-byte, zero-padded to its
// field, and the last byte of a field is always 0.
//
// Header, 88 bytes at offset 0:
//   0 size (88)  4 signature[48]  52 version (1)  56 record count
//   60 free count  64 first free  68 last free  72 reserved[16] (zero)
// Record n (1-based), 392 bytes at 88 + (n - 1) * 392, composed in a buffer
// filled with 0x55 so that every byte no field covers holds 0x55:
//   0 size (392)  4 cross-reference number  8 type (2 person, 3 group, 5 free)
//   person: 12 title[13] 25 first[33] 58 last[33] 91 fax[47] 138 filler[4]
//           142 voice[47] 189 filler[4] 193 company[65] 258 notes[129] 387 filler[5]
//   group:  12 name[33] 45 filler[3] 48 member count (0-80) 52 members[80]
//           (slots past the count keep 0x55) 372 zero 376 zero 380 filler[12]
//   free:   12 next free (0 = end) 16 previous free (0 = head); the rest of the
//           former record stays as it was.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace dialcard {

inline constexpr std::uint32_t kHeaderSize = 88;
inline constexpr std::uint32_t kRecordSize = 392;
inline constexpr std::uint32_t kFileVersion = 1;
inline constexpr char kSignature[] = "QX Lumaro Series A Phone Book";
inline constexpr std::uint8_t kRecordFill = 0x55;

inline constexpr std::uint32_t kTypePerson = 2;
inline constexpr std::uint32_t kTypeGroup = 3;
inline constexpr std::uint32_t kTypeFree = 5;

// Header offsets.
inline constexpr std::size_t kHdrSize = 0;
inline constexpr std::size_t kHdrSignature = 4;
inline constexpr std::size_t kHdrSignatureSize = 48;
inline constexpr std::size_t kHdrVersion = 52;
inline constexpr std::size_t kHdrRecordCount = 56;
inline constexpr std::size_t kHdrFreeCount = 60;
inline constexpr std::size_t kHdrFirstFree = 64;
inline constexpr std::size_t kHdrLastFree = 68;

// Record offsets.
inline constexpr std::size_t kRecSize = 0;
inline constexpr std::size_t kRecCrossRef = 4;
inline constexpr std::size_t kRecType = 8;
inline constexpr std::size_t kRecFreeNext = 12;
inline constexpr std::size_t kRecFreePrevious = 16;

// A text field of a record: where it lies and how many bytes it takes, its
// zero included.
struct TextField {
  std::size_t offset;
  std::size_t size;
};
inline constexpr TextField kPersonTitle{12, 13};
inline constexpr TextField kPersonFirst{25, 33};
inline constexpr TextField kPersonLast{58, 33};
inline constexpr TextField kPersonFax{91, 47};
inline constexpr TextField kPersonVoice{142, 47};
inline constexpr TextField kPersonCompany{193, 65};
inline constexpr TextField kPersonNotes{258, 129};
inline constexpr TextField kGroupName{12, 33};
inline constexpr std::size_t kGroupMemberCount = 48;
inline constexpr std::size_t kGroupMembers = 52;
inline constexpr std::size_t kGroupMemberSlots = 80;
inline constexpr std::size_t kGroupZero1 = 372;
inline constexpr std::size_t kGroupZero2 = 376;

using RecordBuffer = std::array<std::uint8_t, kRecordSize>;
using HeaderBuffer = std::array<std::uint8_t, kHeaderSize>;

// A buffer of 0x55 with the size, number and type set.
RecordBuffer NewRecord(std::uint32_t cross_ref, std::uint32_t type);

std::uint32_t RecordU32(const RecordBuffer& record, std::size_t offset);
void SetRecordU32(RecordBuffer& record, std::size_t offset, std::uint32_t value);

// Stores text cut to the field (never inside a double-byte character) and
// zero-padded to its end.
void PutText(RecordBuffer& record, TextField field, const std::string& text);
// Reads a field up to its zero or its last byte, then cuts it to at most limit
// bytes without splitting a double-byte character.
std::string GetText(const RecordBuffer& record, TextField field, std::size_t limit = SIZE_MAX);

// Multi-byte text cut to at most limit bytes, whole characters only.
std::string CutText(const std::string& text, std::size_t limit);

// The in-memory header.
struct FileHeader {
  std::uint32_t size = 0;
  std::string signature;
  std::uint32_t version = 0;
  std::uint32_t record_count = 0;
  std::uint32_t free_count = 0;
  std::uint32_t first_free = 0;
  std::uint32_t last_free = 0;
  std::array<std::uint8_t, 16> reserved{};
};
FileHeader FreshHeader();
HeaderBuffer EncodeHeader(const FileHeader& header);
FileHeader DecodeHeader(const HeaderBuffer& bytes);
bool IsValidHeader(const FileHeader& header);

// File offset of record n (n >= 1).
constexpr std::uint64_t RecordOffset(std::uint32_t n) {
  return kHeaderSize + static_cast<std::uint64_t>(n - 1) * kRecordSize;
}

}  // namespace dialcard
