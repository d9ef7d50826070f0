// The stored records of the queue, little-endian, byte for byte:
//
// Queue file: 0 u16 entry count, 2 u16 change counter, 4 the 18-byte entries,
// oldest first. Queue entry (also the first 18 bytes of an index node):
//   0 u16 event time, 2 u16 event date (packed), 4 u16 arrival time,
//   6 u16 arrival date (received faxes: when queued; else 0), 8 u16 reserved,
//   10 s16 status, 12 u16 event handle, 14 u16 number of files,
//   16 u16 dial count.
// Control header (383 bytes) and file transfer record (128 bytes): the field
// offsets below. A control file is the header, the cover text when byte 137
// is set, then the records from the offset in bytes 10-11.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "platform/base/byte_order.h"
#include "platform/base/wintypes.h"

namespace pcfaxcore {

inline constexpr std::size_t kQueueFileHeadSize = 4;
inline constexpr std::size_t kQueueEntrySize = 18;
inline constexpr std::size_t kControlHeaderSize = 383;
inline constexpr std::size_t kFileRecordSize = 128;
inline constexpr std::size_t kExternalDataSize = 256;

struct QueueEntry {
  WORD time = 0;
  WORD date = 0;
  WORD arrival_time = 0;
  WORD arrival_date = 0;
  WORD reserved = 0;
  SHORT status = 0;
  WORD handle = 0;
  WORD file_count = 0;
  WORD dial_count = 0;
};
void StoreQueueEntry(const QueueEntry& entry, std::uint8_t* out);  // 18 bytes
QueueEntry LoadQueueEntry(const std::uint8_t* in);

// A fixed-size record kept as its stored bytes, read and written by named
// offsets; text fields are read within their own bytes only.
template <std::size_t N>
struct StoredRecord {
  std::array<std::uint8_t, N> bytes{};

  std::uint8_t U8(std::size_t at) const { return bytes[at]; }
  WORD U16(std::size_t at) const { return lumaro::LoadLE16(bytes.data() + at); }
  DWORD U32(std::size_t at) const { return lumaro::LoadLE32(bytes.data() + at); }
  void SetU8(std::size_t at, std::uint8_t v) { bytes[at] = v; }
  void SetU16(std::size_t at, WORD v) { lumaro::StoreLE16(bytes.data() + at, v); }
  void SetU32(std::size_t at, DWORD v) { lumaro::StoreLE32(bytes.data() + at, v); }
  // The text up to its terminator or the end of its `size` bytes.
  std::string Text(std::size_t at, std::size_t size) const {
    std::size_t n = 0;
    while (n < size && bytes[at + n]) ++n;
    return std::string(reinterpret_cast<const char*>(bytes.data() + at), n);
  }
  // Stores at most size - 1 characters and the terminator, zeroing the rest.
  void SetText(std::size_t at, std::size_t size, const std::string& text) {
    std::size_t n = text.size() < size ? text.size() : size - 1;
    for (std::size_t i = 0; i < size; ++i) bytes[at + i] = i < n ? static_cast<std::uint8_t>(text[i]) : 0;
  }
};

// Control header field offsets.
namespace ch {
inline constexpr std::size_t kEventType = 0;      // u8: 0 send, 1 receive
inline constexpr std::size_t kTransferType = 1;   // u8: 0..4
inline constexpr std::size_t kStatus = 2;         // s16: 1 queued, else the result
inline constexpr std::size_t kTime = 4;           // u16 packed
inline constexpr std::size_t kDate = 6;           // u16 packed
inline constexpr std::size_t kRecordCount = 8;    // u16
inline constexpr std::size_t kRecordOffset = 10;  // u16: 383 + cover text size
inline constexpr std::size_t kFaxNumber = 12;     // 47 bytes
inline constexpr std::size_t kFaxNumberSize = 47;
inline constexpr std::size_t kTag = 59;  // 64 bytes: "ADF=AFTER", "ADF=BEFORE" or empty
inline constexpr std::size_t kTagSize = 64;
inline constexpr std::size_t kConnectSeconds = 124;  // u8
inline constexpr std::size_t kConnectMinutes = 125;  // u8
inline constexpr std::size_t kConnectHours = 126;    // u8, at most 127:59:59
inline constexpr std::size_t kTotalPages = 127;      // u32
inline constexpr std::size_t kPagesTransferred = 131;  // u32
inline constexpr std::size_t kFilesTransferred = 135;  // u16
inline constexpr std::size_t kCoverFlag = 137;         // u8: cover text follows
inline constexpr std::size_t kErrorCount = 138;        // u16
inline constexpr std::size_t kJobNumber = 213;         // u32: the device's log number
inline constexpr std::size_t kColour = 217;            // u8: 2 colour, 1 black and white
inline constexpr std::size_t kStation = 218;           // 21 bytes: remote station identifier
inline constexpr std::size_t kStationSize = 21;
inline constexpr std::size_t kDestination = 239;  // 32 bytes
inline constexpr std::size_t kNameSize = 32;
inline constexpr std::size_t kSender = 271;  // 32 bytes
inline constexpr std::size_t kReservedText = 303;  // 80 bytes
inline constexpr std::size_t kReservedTextSize = 80;
}  // namespace ch

// File transfer record field offsets.
namespace fr {
inline constexpr std::size_t kFileType = 0;          // u8: 1 or 2 submitted, 2 received pages
inline constexpr std::size_t kTextSize = 1;          // u8
inline constexpr std::size_t kFileStatus = 2;        // u8: 0 new, 1 opened, 2 moved away
inline constexpr std::size_t kBytesTransferred = 3;  // u32
inline constexpr std::size_t kFileSize = 7;          // u32
inline constexpr std::size_t kPagesTransferred = 11; // u16
inline constexpr std::size_t kPageCount = 13;        // u16
inline constexpr std::size_t kPath = 15;             // 80 bytes
inline constexpr std::size_t kPathSize = 80;
inline constexpr std::uint8_t kStatusOpened = 1;
inline constexpr std::uint8_t kStatusMoved = 2;
}  // namespace fr

using ControlHeader = StoredRecord<kControlHeaderSize>;
using FileRecord = StoredRecord<kFileRecordSize>;

// Whether the record's path ends within its 80 bytes.
bool PathTerminated(const FileRecord& record);
// Stores the connect time at 124-126, 127:59:59 at most.
void SetConnectTime(ControlHeader& header, DWORD seconds);

// Packed DOS times and dates.
inline constexpr WORD PackTime(unsigned hour, unsigned minute, unsigned second) {
  return static_cast<WORD>(hour << 11 | minute << 5 | second / 2);
}
inline constexpr WORD PackDate(unsigned year, unsigned month, unsigned day) {
  return static_cast<WORD>((year - 1980) << 9 | month << 5 | day);
}
inline constexpr unsigned TimeHour(WORD t) { return t >> 11; }
inline constexpr unsigned TimeMinute(WORD t) { return (t >> 5) & 63; }
inline constexpr unsigned TimeSecond(WORD t) { return (t & 31) * 2; }
inline constexpr unsigned DateYear(WORD d) { return (d >> 9) + 1980; }
inline constexpr unsigned DateMonth(WORD d) { return (d >> 5) & 15; }
inline constexpr unsigned DateDay(WORD d) { return d & 31; }

}  // namespace pcfaxcore
