// The printer capability file: the magic bytes "mdg\0", a directory of records
// and the records. All integers little-endian.
//
//   0   4  magic 'm' 'd' 'g' 0
//   4   2  format version (1)
//   6   2  record count n
//   8  12n directory: record number u16, reserved u16, offset u32 (from the
//          file's start), size u32; record numbers are unique
//   ...    record data
#pragma once

#include <cstdint>

namespace qxc {

inline constexpr std::uint8_t kMagic[4] = {'m', 'd', 'g', 0};
inline constexpr std::uint16_t kVersion = 1;
inline constexpr std::uint32_t kHeaderSize = 8;
inline constexpr std::uint32_t kDirectoryEntrySize = 12;

// Record numbers.
enum Record : std::uint16_t {
  kEscapeTable = 1,     // EscapeStruct, 2208 bytes
  kIdentity = 2,        // kIdentitySize bytes, below
  kBasicInfo = 3,       // kBasicInfoSize bytes
  kEncapsulator = 4,    // EncapsulatorData: ten u32
  kPaperSizes = 5,      // n paper size records of 80 bytes
  kMedia = 6,           // n media records of 112 bytes
  kPaperSources = 7,    // n paper source records of 38 bytes (optional)
  kPrintModes = 8,      // n print mode entries of kPrintModeEntrySize bytes
  kEvents = 9,          // n event records of 8 bytes
  kAlerts = 10,         // alert directory: 12-byte entries, then 13-byte data
  kPageSet = 12,        // 168 bytes, read by the toolbox as they are
  kAlertSwitches = 13,  // six u16
  kAnimation = 26,      // 8-bit file name, at most 140 bytes
  kVersionText = 27,    // 8-bit text, at most 128 bytes
};

inline constexpr std::uint32_t kEscapeTableSize = 2208;
inline constexpr int kEscapeEntries = 55;
inline constexpr std::uint32_t kEscapeEntryStride = 40;
inline constexpr std::uint32_t kEscapeEntryMax = 38;

// Identity record.
inline constexpr std::uint32_t kIdentitySize = 256;
inline constexpr std::uint32_t kIdPrinterIndex = 0;   // u32
inline constexpr std::uint32_t kIdDeviceId = 4;       // 40 UTF-16 units
inline constexpr std::uint32_t kIdProductName = 92;   // 40 bytes of 8-bit text
inline constexpr std::uint32_t kIdModelName = 132;    // 40 UTF-16 units
inline constexpr std::uint32_t kIdHelpFile = 212;     // 22 UTF-16 units

// Basic information: u16 no-duplex (1 = one-sided only), u16 pen count, u32 pen
// check kind, custom paper minimum width, maximum width, minimum length, maximum
// length (u16 each, 1/300 inch), u16 flags (bit 0: the printer keeps device values).
inline constexpr std::uint32_t kBasicInfoSize = 20;

inline constexpr std::uint32_t kEncapsulatorSize = 40;

// Paper size record (80 bytes).
inline constexpr std::uint32_t kPaperSizeRecord = 80;
inline constexpr std::uint32_t kPsFlags = 0;        // u16, the encapsulator's flags: bit 0 continuous,
                                                   // bit 1 banner margins at 90 degrees, bit 2 booklet
                                                   // allowed, bit 3 centre the printable area
inline constexpr std::uint32_t kPsPaperId = 4;      // u16
inline constexpr std::uint32_t kPsNameId = 8;       // u16 string id
inline constexpr std::uint32_t kPsUiFlags = 10;     // u16, the user interface's flags
inline constexpr std::uint32_t kPsWidth = 12;       // i16 in 1/300 inch, then length
inline constexpr std::uint32_t kPsOffsets = 16;     // 4 x i16: left, right, top, bottom offset
inline constexpr std::uint32_t kPsMargins = 24;     // 4 x i16: left, right, top, bottom margin
inline constexpr std::uint32_t kPsAngles = 32;      // 2 x i16: portrait, landscape angle
inline constexpr std::uint32_t kPsEscapeLength = 36;  // u16
inline constexpr std::uint32_t kPsEscape = 38;        // up to 40 bytes
inline constexpr std::uint32_t kPsEscapeMax = 40;

// Media record (112 bytes).
inline constexpr std::uint32_t kMediaRecord = 112;
inline constexpr std::uint32_t kMdId = 0;           // u16 media id, also its kind
inline constexpr std::uint32_t kMdFlags = 2;        // u16, the encapsulator's: bit 0 entry 19 + media
                                                   // index, bit 1 pause between pages
inline constexpr std::uint32_t kMdUiFlags = 6;      // u8, the user interface's
inline constexpr std::uint32_t kMdDefaultQuality = 8;  // u16
inline constexpr std::uint32_t kMdNameId = 12;      // u16
inline constexpr std::uint32_t kMdResolutions = 14;  // 3 x (x, y) u16 for print quality 0, 1, 2
inline constexpr std::uint32_t kMdEscapeLength = 26;  // u16
inline constexpr std::uint32_t kMdEscape = 28;        // up to 84 bytes
inline constexpr std::uint32_t kMdEscapeMax = 84;

// Paper source record (38 bytes).
inline constexpr std::uint32_t kSourceRecord = 38;
inline constexpr std::uint32_t kSrcId = 0;
inline constexpr std::uint32_t kSrcNameId = 2;
inline constexpr std::uint32_t kSrcEscapeLength = 4;
inline constexpr std::uint32_t kSrcEscape = 6;  // up to 32 bytes
inline constexpr std::uint32_t kSrcEscapeMax = 32;

// Print mode entry: the query it answers (media type, output quality, pens,
// page colour metric; 0xFFFF matches any) and the 122-byte PrintMode.
inline constexpr std::uint32_t kPrintModeSize = 122;
inline constexpr std::uint32_t kPrintModeEntrySize = 8 + kPrintModeSize;

// Event record: u16 event type, u16 priority (lower first), u16 persistence, u16 reserved.
inline constexpr std::uint32_t kEventRecord = 8;

}  // namespace qxc
