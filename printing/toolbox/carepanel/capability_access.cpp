// Capability records of a printer through its per-printer object.
#include "printing/toolbox/carepanel/capability_access.h"

#include "printing/common/cs_per_printer.h"
#include "printing/printcore/bfd_qxc_file.h"

namespace carepanel {

namespace {

// Finds a printer's capability file by asking its per-printer object for the name, then reads
// bytes from numbered records of that file. The constructor does all the opening and settles
// valid_ once. Later reads go through reader_, and ReadProductName is built on them.
constexpr std::uint32_t kCapabilityNameCapacity = 260;  // 259 characters and the terminator
constexpr std::uint16_t kIdentityRecord = 2;
constexpr std::uint32_t kProductNameOffset = 92;
constexpr std::uint32_t kProductNameBytes = 40;

}  // namespace

CapabilityAccess::CapabilityAccess(const std::u16string& friendlyName, const std::u16string& port) {
  std::int32_t error = 0;
  printer_.reset(new CSPerPrinter(&error, port.c_str(), friendlyName.c_str()));
  if (!printer_ || error != 0) {
    valid_ = false;
    return;
  }
  char16_t name[kCapabilityNameCapacity] = {};
  // A nonzero result counts as failure, and so does an empty name. Either way reader_ stays null
  // and RecordSize answers -1.
  if (printer_->GetStr(kPPCapabilityFile, name, kCapabilityNameCapacity) != 0 || name[0] == 0) {
    valid_ = false;
    return;
  }
  reader_ = std::make_unique<BFDQXCFile>(name);
  // The reader is kept even when the file is refused: RecordSize still asks it, while ReadRecord
  // returns 0.
  valid_ = reader_->IsValid();
}

// Defined here, where both classes held by unique_ptr are complete types; the header only declares
// them.
CapabilityAccess::~CapabilityAccess() = default;

std::int32_t CapabilityAccess::RecordSize(std::uint16_t record) const {
  if (!reader_) return -1;
  return static_cast<std::int32_t>(reader_->RecordSize(record));
}

int CapabilityAccess::ReadRecord(std::uint16_t record, std::uint32_t offset, void* buffer,
                                 std::uint32_t size) const {
  if (!valid_ || !reader_ || buffer == nullptr) return 0;
  // A partial read also gives 1 and the byte count is lost, so callers zero their buffer first.
  return reader_->ReadRecord(record, offset, buffer, size) > 0 ? 1 : 0;
}

std::u16string ReadProductName(const CapabilityAccess& access) {
  if (!access.Valid()) return {};
  unsigned char bytes[kProductNameBytes] = {};
  // A short record gives what it holds; the rest of the buffer stays zero.
  if (access.ReadRecord(kIdentityRecord, kProductNameOffset, bytes, kProductNameBytes) == 0) return {};
  std::u16string name;
  // Unsigned bytes widen without sign extension: 0xE9 becomes U+00E9, not U+FFE9.
  for (unsigned char c : bytes) {
    if (c == 0) break;
    name.push_back(static_cast<char16_t>(c));
  }
  return name;
}

}  // namespace carepanel
