// The CVR file's records in memory (the record list, `templatelist`), and
// its reader and writer. Layout, all integers little-endian:
//
//   0   20  "CoverPage Template", 0x1A, 0x00
//   20   4  format word (written 4098, not tested on read)
//   24   2  record count
//   26      the records, back to back: a 38-byte fixed part, then blocks
//           1, 2 and 3 of the lengths it gives (absent when 0)
//
// Fixed part: type s16, kind s16, x s16, y s16, width u16, height u16,
// rotation u16, page u16, reserved u16 (0), always 1 u16, then three
// (slot u32 written 0 and ignored, length u16) pairs for blocks 1 to 3.
// Block 2 holds the kind's attributes (cvr_attributes.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace markup {

inline constexpr char kCvrSignature[20] = "CoverPage Template\x1A";  // and its zero byte
inline constexpr std::size_t kCvrHeaderSize = 26;
inline constexpr std::size_t kCvrFixedSize = 38;
inline constexpr std::uint32_t kCvrFormatWord = 4098;
inline constexpr std::size_t kCvrMaxRecords = 65535;   // the 16-bit count
inline constexpr std::size_t kCvrMaxBlock = 32767;     // lengths above are outside the format
inline constexpr std::size_t kCvrMaxFileSize = 64u << 20;  // no template comes near

// Reader codes.
inline constexpr int kCvrRead = 0;
inline constexpr int kCvrShort = 2;
inline constexpr int kCvrNoMemory = 3;
inline constexpr int kCvrCannotRead = 5;
inline constexpr int kCvrBadSignature = 6;
// Writer codes.
inline constexpr int kCvrWritten = 0;
inline constexpr int kCvrNoList = 1;
inline constexpr int kCvrWriteFailed = 2;
inline constexpr int kCvrCannotCreate = 5;

struct CvrRecord {
  std::int16_t type = 0;
  std::int16_t kind = 0;
  std::int16_t x = 0;
  std::int16_t y = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint16_t rotation = 0;
  std::uint16_t page = 0;
  // Each block in a zero-filled buffer one byte longer than the block, so a
  // text block reads as a terminated string; an absent block is one zero.
  std::vector<std::uint8_t> blocks[3] = {{0}, {0}, {0}};

  std::size_t BlockLength(int i) const { return blocks[i].size() - 1; }
  bool HasBlock(int i) const { return BlockLength(i) != 0; }
  const char* BlockText(int i) const { return reinterpret_cast<const char*>(blocks[i].data()); }
  void SetBlock(int i, std::span<const std::uint8_t> bytes);
};

struct templatelist {
  std::uint32_t format_word = kCvrFormatWord;
  std::vector<CvrRecord> records;
};

// Parses a whole file's bytes into `out` (appending nothing on failure).
int DecodeCvrRecords(std::span<const std::uint8_t> bytes, templatelist& out);
// The file's bytes, or kCvrWriteFailed when the list exceeds the format
// (more than 65535 records, a block over 32767 bytes).
int EncodeCvrRecords(const templatelist& list, std::vector<std::uint8_t>& out);

// The record reader: reads the file at a Windows path.
int ReadCvrFile(const char* path, templatelist& out);
// The record writer: writes to a temporary file beside the target and moves
// it over the target only when all of it was written, so a failed write
// leaves the old file as it was.
int WriteCvrFile(const char* path, const templatelist* list);

}  // namespace markup
