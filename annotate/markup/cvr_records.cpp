// Decoding and encoding the CVR file's header and records (layout in
// cvr_records.h).
#include "annotate/markup/cvr_records.h"

#include <cstring>
#include <new>

#include "platform/base/byte_order.h"

namespace markup {

// One zero is kept after the bytes so that a block can be read as a C string; an empty span still
// leaves that single zero. The bytes must not come from the same block, which assign overwrites
// first.
void CvrRecord::SetBlock(int i, std::span<const std::uint8_t> bytes) {
  blocks[i].assign(bytes.size() + 1, 0);
  std::memcpy(blocks[i].data(), bytes.data(), bytes.size());
}

// Decodes into a local list and hands it over only at the end, so with any error code `out` is as
// it was. Success appends to the records already in `out`; it does not replace them.
int DecodeCvrRecords(std::span<const std::uint8_t> bytes, templatelist& out) {
  if (bytes.size() < sizeof kCvrSignature) return kCvrShort;
  if (std::memcmp(bytes.data(), kCvrSignature, sizeof kCvrSignature) != 0) return kCvrBadSignature;
  lumaro::ByteReader in(bytes);
  in.Skip(sizeof kCvrSignature);
  templatelist list;
  list.format_word = in.LE32();
  const std::size_t count = in.LE16();
  if (!in.ok()) return kCvrShort;
  // Each record needs its fixed part: a count the bytes cannot hold is
  // refused before anything is sized from it.
  if (count > in.remaining() / kCvrFixedSize) return kCvrShort;
  try {
    list.records.resize(count);
    // The fixed part is eight 16-bit fields, 4 reserved bytes and three 6-byte slot and length
    // pairs: 16 + 4 + 18 = 38 bytes, followed by the block data.
    for (CvrRecord& r : list.records) {
      r.type = in.LE16s();
      r.kind = in.LE16s();
      r.x = in.LE16s();
      r.y = in.LE16s();
      r.width = in.LE16();
      r.height = in.LE16();
      r.rotation = in.LE16();
      r.page = in.LE16();
      in.Skip(4);  // reserved, always 1
      // The three lengths stand together ahead of the data, so they must all be read before the
      // first block.
      std::size_t lengths[3];
      for (std::size_t& length : lengths) {
        in.Skip(4);  // slot
        length = in.LE16();
      }
      for (int i = 0; i < 3; ++i) {
        auto block = in.Bytes(lengths[i]);
        // Checked before SetBlock, so a length running past the end of the file ends the decoding
        // and is not stored as a shorter block.
        if (!in.ok()) return kCvrShort;
        r.SetBlock(i, block);
      }
      if (!in.ok()) return kCvrShort;
    }
  } catch (const std::bad_alloc&) {
    return kCvrNoMemory;
  }
  // Bytes after the last record are ignored.
  out.format_word = list.format_word;
  for (CvrRecord& r : list.records) out.records.push_back(std::move(r));
  return kCvrRead;
}

// Limits are checked over the whole list before `out` is cleared, so a refused list leaves it
// untouched. They also come before the count and lengths are cast to 16 bits.
int EncodeCvrRecords(const templatelist& list, std::vector<std::uint8_t>& out) {
  if (list.records.size() > kCvrMaxRecords) return kCvrWriteFailed;
  for (const CvrRecord& r : list.records) {
    for (int i = 0; i < 3; ++i) {
      if (r.BlockLength(i) > kCvrMaxBlock) return kCvrWriteFailed;
    }
  }
  out.clear();
  lumaro::ByteWriter w(out);
  w.Bytes({reinterpret_cast<const std::uint8_t*>(kCvrSignature), sizeof kCvrSignature});
  w.LE32(kCvrFormatWord);
  w.LE16(static_cast<std::uint16_t>(list.records.size()));
  for (const CvrRecord& r : list.records) {
    w.LE16(static_cast<std::uint16_t>(r.type));
    w.LE16(static_cast<std::uint16_t>(r.kind));
    w.LE16(static_cast<std::uint16_t>(r.x));
    w.LE16(static_cast<std::uint16_t>(r.y));
    w.LE16(r.width);
    w.LE16(r.height);
    w.LE16(r.rotation);
    w.LE16(r.page);
    // This word and the next are the 4 bytes DecodeCvrRecords skips after the page.
    w.LE16(0);  // reserved
    w.LE16(1);  // always 1
    for (int i = 0; i < 3; ++i) {
      w.LE32(0);  // slot
      w.LE16(static_cast<std::uint16_t>(r.BlockLength(i)));
    }
    // The data must follow in the order of the lengths just written, with exactly as many bytes,
    // because nothing else separates one block or record from the next.
    for (int i = 0; i < 3; ++i) w.Bytes({r.blocks[i].data(), r.BlockLength(i)});
  }
  return kCvrWritten;
}

}  // namespace markup
