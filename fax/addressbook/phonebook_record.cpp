// Field access to the phone book file's header and records.
#include "fax/addressbook/phonebook_record.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/windows.h"

namespace dialcard {

// Converts the phone book file's header and 392-byte records between byte buffers and values;
// nothing here touches the disk. A record begins as a filled buffer with its three leading
// integers set, and callers then place numbers and text by offset, where a number needs four bytes
// inside the buffer. The header travels through FileHeader instead: decoding accepts whatever
// bytes it is given, and IsValidHeader is the separate test to apply to the result.
RecordBuffer NewRecord(std::uint32_t cross_ref, std::uint32_t type) {
  RecordBuffer record;
  record.fill(kRecordFill);
  SetRecordU32(record, kRecSize, kRecordSize);
  SetRecordU32(record, kRecCrossRef, cross_ref);
  SetRecordU32(record, kRecType, type);
  return record;
}

std::uint32_t RecordU32(const RecordBuffer& record, std::size_t offset) {
  return lumaro::LoadLE32(record.data() + offset);
}

void SetRecordU32(RecordBuffer& record, std::size_t offset, std::uint32_t value) {
  lumaro::StoreLE32(record.data() + offset, value);
}

// Walks from the first byte, because whether a byte starts a double-byte character depends on
// those before it. With limit 12 and such a character at offsets 11 and 12, the walk stops at 11,
// since 11 + 2 is more than 12.
std::string CutText(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  const lumaro::NoCaseRules rules;  // the code page read once, not per byte
  std::size_t end = 0;
  while (end < text.size()) {
    // A lead byte at the very end of the text counts as one byte, so end cannot pass text.size().
    std::size_t width = rules.IsLeadByte(static_cast<unsigned char>(text[end])) && end + 1 < text.size() ? 2 : 1;
    if (end + width > limit) break;
    end += width;
  }
  return text.substr(0, end);
}

void PutText(RecordBuffer& record, TextField field, const std::string& text) {
  // Text behind an embedded zero is dropped before the cut. A 13-byte title field thus receives 12
  // bytes at most, and the memset below supplies its closing zero.
  std::string stored = CutText(text.substr(0, std::min(text.size(), std::strlen(text.c_str()))), field.size - 1);
  std::uint8_t* p = record.data() + field.offset;
  std::memset(p, 0, field.size);
  std::memcpy(p, stored.data(), stored.size());
}

std::string GetText(const RecordBuffer& record, TextField field, std::size_t limit) {
  const std::uint8_t* p = record.data() + field.offset;
  // The last byte is left out of the search, so a 13-byte field with no zero in its first 12 bytes
  // gives 12 bytes.
  const void* zero = std::memchr(p, 0, field.size - 1);
  std::size_t length = zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - p) : field.size - 1;
  std::string text(reinterpret_cast<const char*>(p), length);
  if (length > limit) return CutText(text, limit);
  return text;
}

FileHeader FreshHeader() {
  FileHeader header;
  header.size = kHeaderSize;
  header.signature = kSignature;
  header.version = kFileVersion;
  return header;
}

HeaderBuffer EncodeHeader(const FileHeader& header) {
  HeaderBuffer bytes{};
  std::uint8_t* p = bytes.data();
  lumaro::StoreLE32(p + kHdrSize, header.size);
  std::memcpy(p + kHdrSignature, header.signature.data(), std::min(header.signature.size(), kHdrSignatureSize));
  lumaro::StoreLE32(p + kHdrVersion, header.version);
  lumaro::StoreLE32(p + kHdrRecordCount, header.record_count);
  lumaro::StoreLE32(p + kHdrFreeCount, header.free_count);
  lumaro::StoreLE32(p + kHdrFirstFree, header.first_free);
  lumaro::StoreLE32(p + kHdrLastFree, header.last_free);
  std::copy(header.reserved.begin(), header.reserved.end(), p + 72);
  return bytes;
}

FileHeader DecodeHeader(const HeaderBuffer& bytes) {
  // The reads follow the file order, so their sequence is the layout: 4 + 48 + 5 * 4 + 16 = 88
  // bytes.
  lumaro::ByteReader in(bytes);
  FileHeader header;
  header.size = in.LE32();
  auto signature = in.Bytes(kHdrSignatureSize);
  std::size_t length = 0;
  while (length < signature.size() && signature[length] != 0) ++length;
  header.signature.assign(reinterpret_cast<const char*>(signature.data()), length);
  header.version = in.LE32();
  header.record_count = in.LE32();
  header.free_count = in.LE32();
  header.first_free = in.LE32();
  header.last_free = in.LE32();
  auto reserved = in.Bytes(16);
  std::copy(reserved.begin(), reserved.end(), header.reserved.begin());
  return header;
}

bool IsValidHeader(const FileHeader& header) {
  return header.size == kHeaderSize && header.version == kFileVersion && header.signature == kSignature;
}

}  // namespace dialcard
