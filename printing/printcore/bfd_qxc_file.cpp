#include "printing/printcore/bfd_qxc_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/base/byte_order.h"
#include "printing/printcore/capability_file_format.h"
#include "printing/printcore/driver_directory.h"

BFDQXCFile::BFDQXCFile(const char16_t* fileName) {
  std::string host = printcore_internal::CapabilityFileHostPath(fileName);
  if (host.empty()) return;
  std::ifstream in(host, std::ios::binary);
  if (!in) return;
  bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  Parse();
}

BFDQXCFile::BFDQXCFile(const std::uint8_t* bytes, std::uint32_t size) {
  if (bytes != nullptr) bytes_.assign(bytes, bytes + size);
  Parse();
}

BFDQXCFile::~BFDQXCFile() = default;

void BFDQXCFile::Parse() {
  if (bytes_.size() < qxc::kHeaderSize || std::memcmp(bytes_.data(), qxc::kMagic, 4) != 0) return;
  lumaro::ByteReader reader{std::span<const std::uint8_t>(bytes_)};
  reader.Skip(4);
  reader.LE16();  // version: readers accept any, records are found by number
  std::uint16_t count = reader.LE16();
  std::vector<Entry> entries;
  for (std::uint16_t i = 0; i < count; ++i) {
    Entry e;
    e.number = reader.LE16();
    reader.LE16();
    e.offset = reader.LE32();
    e.size = reader.LE32();
    if (!reader.ok()) return;
    // A record that does not lie inside the file makes the file invalid.
    if (e.offset > bytes_.size() || e.size > bytes_.size() - e.offset) return;
    entries.push_back(e);
  }
  entries_ = std::move(entries);
  valid_ = true;
}

const BFDQXCFile::Entry* BFDQXCFile::Find(std::uint16_t record) const {
  if (!valid_) return nullptr;
  for (const Entry& e : entries_)
    if (e.number == record) return &e;
  return nullptr;
}

std::uint32_t BFDQXCFile::RecordSize(std::uint16_t record) const {
  const Entry* e = Find(record);
  return e != nullptr ? e->size : 0;
}

std::uint32_t BFDQXCFile::ReadRecord(std::uint16_t record, std::uint32_t offset, void* buffer,
                                     std::uint32_t size) const {
  const Entry* e = Find(record);
  if (e == nullptr || buffer == nullptr || offset >= e->size) return 0;
  std::uint32_t n = e->size - offset < size ? e->size - offset : size;
  std::memcpy(buffer, bytes_.data() + e->offset + offset, n);
  return n;
}
