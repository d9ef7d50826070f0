// Reading bitmap files into packed DIBs. A file is laid out, little-endian:
//   file header (optional, 14 bytes): "BM", u32 file size, u16 0, u16 0,
//     u32 offset of the bits from the start of the file header
//   information header (40 bytes): u32 size, i32 width, i32 height (negative:
//     top-down), u16 planes, u16 bit count, u32 compression, u32 image size,
//     i32 x and y pixels a metre, u32 colours used, u32 colours important
//   or core header (12 bytes): u32 size, u16 width, u16 height, u16 planes,
//     u16 bit count
//   colour table: 4-byte entries (blue, green, red, 0), 3-byte after a core header
//   the bits
// Every header field is checked before it sizes anything, in 64-bit
// arithmetic, and every size is bounded by the file's: skin pictures come
// from files named in the product INI, and a lying header must neither make
// a huge block nor leave the drawing to read past a smaller one.
#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/base/byte_order.h"
#include "props/routineset/routineset.h"

namespace {

using lumaro::ByteReader;
using lumaro::ByteWriter;
using lumaro::LoadLE32;

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kCoreHeaderSize = 12;
constexpr std::int64_t kMaxSide = 32767;

bool ReadExactly(HANDLE file, void* out, std::size_t size) {
  DWORD got = 0;
  return ReadFile(file, out, static_cast<DWORD>(size), &got, nullptr) && got == size;
}

std::uint64_t Position(HANDLE file) { return SetFilePointer(file, 0, nullptr, FILE_CURRENT); }

bool MoveTo(HANDLE file, std::uint64_t position) {
  return position <= 0x7FFFFFFF &&
         SetFilePointer(file, static_cast<LONG>(position), nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

// The header as the block holds it, with what the file layout needs besides.
struct Header {
  std::uint32_t size = 0;  // in the file: 12 or 40
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 0;
  std::uint16_t bit_count = 0;
  std::uint32_t compression = BI_RGB;
  std::uint32_t image_size = 0;
  std::int32_t x_per_metre = 0;
  std::int32_t y_per_metre = 0;
  std::uint32_t colors_used = 0;
  std::uint32_t colors_important = 0;
};

Header ParseHeader(std::uint32_t size, std::span<const std::uint8_t> rest) {
  ByteReader r(rest);
  Header h;
  h.size = size;
  if (size == kCoreHeaderSize) {
    h.width = r.LE16();
    h.height = r.LE16();
    h.planes = r.LE16();
    h.bit_count = r.LE16();
    return h;
  }
  h.width = r.LE32s();
  h.height = r.LE32s();
  h.planes = r.LE16();
  h.bit_count = r.LE16();
  h.compression = r.LE32();
  h.image_size = r.LE32();
  h.x_per_metre = r.LE32s();
  h.y_per_metre = r.LE32s();
  h.colors_used = r.LE32();
  h.colors_important = r.LE32();
  return h;
}

bool DrawableShape(const Header& h) {
  std::int64_t rows = h.height < 0 ? -static_cast<std::int64_t>(h.height) : h.height;
  if (h.width <= 0 || h.width > kMaxSide || rows == 0 || rows > kMaxSide || h.planes != 1) return false;
  switch (h.bit_count) {
    case 1: case 4: case 8: case 16: case 24: case 32: return true;
    default: return false;
  }
}

// The colour table's entries: colours used when given (at most 256 and what
// the depth holds), else 2 to the power of the depth up to 8 bits, none
// above; -1 when the header asks for more.
std::int64_t ColorCount(const Header& h) {
  const std::int64_t depth_colors = h.bit_count <= 8 ? (std::int64_t{1} << h.bit_count) : 0;
  if (h.size == kCoreHeaderSize || h.colors_used == 0) return depth_colors;
  if (h.colors_used > 256 || (depth_colors && h.colors_used > depth_colors)) return -1;
  return h.colors_used;
}

// The bits' size: what rows of the width fill for an uncompressed image (a
// stated size may be larger, never smaller), the stated size for a
// compressed one; -1 when it is 0 or does not fit 32 bits.
std::int64_t ImageSize(const Header& h) {
  std::int64_t rows = h.height < 0 ? -static_cast<std::int64_t>(h.height) : h.height;
  if (h.compression != BI_RGB) return h.image_size == 0 ? -1 : h.image_size;
  std::int64_t filled = ((static_cast<std::int64_t>(h.bit_count) * h.width + 31) / 32) * 4 * rows;
  if (filled > 0xFFFFFFFF) return -1;
  if (h.image_size == 0) return filled;
  return h.image_size < filled ? -1 : h.image_size;
}

void WriteHeader(const Header& h, std::uint32_t colors, std::uint32_t image_size, std::uint8_t* out) {
  DibBlock bytes;
  ByteWriter w(bytes);
  w.LE32(kInfoHeaderSize);
  w.LE32(static_cast<std::uint32_t>(h.width));
  w.LE32(static_cast<std::uint32_t>(h.height));
  w.LE16(h.planes);
  w.LE16(h.bit_count);
  w.LE32(h.compression);
  w.LE32(image_size);
  w.LE32(static_cast<std::uint32_t>(h.x_per_metre));
  w.LE32(static_cast<std::uint32_t>(h.y_per_metre));
  w.LE32(colors);
  w.LE32(h.size == kCoreHeaderSize ? colors : h.colors_important);
  std::copy(bytes.begin(), bytes.end(), out);
}

}  // namespace

DibBlock ReadDIBHeader(HANDLE file, DWORD* color_table_size) {
  if (color_table_size) *color_table_size = 0;
  const std::uint64_t start = Position(file);
  const DWORD file_size = GetFileSize(file, nullptr);
  if (start == INVALID_SET_FILE_POINTER || file_size == 0xFFFFFFFF) return {};

  std::uint8_t file_header[kFileHeaderSize];
  if (!ReadExactly(file, file_header, sizeof file_header)) return {};
  const bool has_file_header = file_header[0] == 'B' && file_header[1] == 'M';
  const std::uint32_t bits_offset = has_file_header ? LoadLE32(file_header + 10) : 0;
  const std::uint64_t header_at = has_file_header ? start + kFileHeaderSize : start;
  if (!MoveTo(file, header_at)) return {};

  std::uint8_t size_bytes[4];
  if (!ReadExactly(file, size_bytes, sizeof size_bytes)) return {};
  const std::uint32_t header_size = LoadLE32(size_bytes);
  if (header_size != kInfoHeaderSize && header_size != kCoreHeaderSize) return {};
  std::uint8_t rest[kInfoHeaderSize - 4];
  if (!ReadExactly(file, rest, header_size - 4)) return {};
  Header h = ParseHeader(header_size, std::span<const std::uint8_t>(rest, header_size - 4));
  if (!DrawableShape(h)) return {};
  const std::int64_t colors = ColorCount(h);
  const std::int64_t image_size = ImageSize(h);
  if (colors < 0 || image_size < 0) return {};

  const std::uint32_t entry_size = header_size == kCoreHeaderSize ? 3 : 4;
  const std::uint64_t table_at = header_at + header_size;
  const std::uint64_t headers_end = table_at + static_cast<std::uint64_t>(colors) * entry_size;
  const std::uint64_t bits_at = has_file_header ? start + bits_offset : headers_end;
  // Bits that begin inside the headers would be drawn from them; bits past
  // the file, or fewer than the image needs, are not there to draw.
  if (bits_at < headers_end || bits_at + static_cast<std::uint64_t>(image_size) > file_size) return {};

  const std::size_t table_bytes = static_cast<std::size_t>(colors) * 4;
  DibBlock block(kInfoHeaderSize + table_bytes);
  WriteHeader(h, static_cast<std::uint32_t>(colors), static_cast<std::uint32_t>(image_size), block.data());
  std::uint8_t* table = block.data() + kInfoHeaderSize;
  if (!ReadExactly(file, table, static_cast<std::size_t>(colors) * entry_size)) return {};
  if (entry_size == 3) {
    // Widened in place from the last entry down, so no entry is overwritten before it moves.
    for (std::int64_t i = colors - 1; i >= 0; --i) {
      std::uint8_t blue = table[3 * i], green = table[3 * i + 1], red = table[3 * i + 2];
      table[4 * i] = blue;
      table[4 * i + 1] = green;
      table[4 * i + 2] = red;
      table[4 * i + 3] = 0;
    }
  }
  if (!MoveTo(file, bits_at)) return {};
  if (color_table_size) *color_table_size = static_cast<DWORD>(table_bytes);
  return block;
}

namespace {

// Closes the file on every path.
struct ClosedOnReturn {
  HANDLE handle;
  ~ClosedOnReturn() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

}  // namespace

DibBlock ReadDIBFile(LPCSTR name, BOOL with_bits) {
  if (!name) return {};
  ClosedOnReturn file{CreateFile(name, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
  if (file.handle == INVALID_HANDLE_VALUE) return {};
  DWORD table_size = 0;
  DibBlock block = ReadDIBHeader(file.handle, &table_size);
  if (block.empty() || !with_bits) return block;
  const DWORD image_size = LoadLE32(block.data() + 20);
  const std::size_t bits_at = block.size();
  block.resize(bits_at + image_size);
  if (!ReadExactly(file.handle, block.data() + bits_at, image_size)) return {};
  return block;
}
