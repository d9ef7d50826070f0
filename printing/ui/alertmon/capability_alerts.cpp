/*
 * Finds the 13 bytes that describe one kind-15 alert in a printer's capability file.
 * LoadAlertRecord turns the model into a file name and reads the whole file into memory;
 * FindAlertRecord then walks two directories, the file's own to reach record 10 and that record's
 * to reach the alert code. Nothing is kept between calls, so each lookup for a known model opens
 * the file again. ReadCapabilityAlert is a separate step that decodes bytes already copied out.
 */
#include "printing/ui/alertmon/capability_alerts.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/windows.h"
#include "printing/common/cs_strings.h"

namespace alertmon {
namespace {

constexpr std::uint16_t kAlertRecord = 10;
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kDirectoryEntrySize = 12;
constexpr std::size_t kLargestFile = 16u << 20;  // far above any capability file

const char* FileOfModel(std::uint16_t model) {
  switch (model) {
    case 19: return "QXLT1905.QXC";
    case 24: return "QXLT2405.QXC";
    case 25: return "QXLT2505.QXC";
    default: return nullptr;
  }
}

// The record's bytes inside the file; empty when it is missing or does not fit.
std::span<const std::uint8_t> RecordOf(std::span<const std::uint8_t> file, std::uint16_t number) {
  lumaro::ByteReader r(file);
  auto magic = r.Bytes(4);
  if (!r.ok() || std::memcmp(magic.data(), "mdg\0", 4) != 0) return {};
  r.LE16();
  std::uint16_t count = r.LE16();
  for (std::uint16_t i = 0; i < count && r.ok(); ++i) {
    std::uint16_t n = r.LE16();
    r.LE16();
    std::uint32_t offset = r.LE32(), size = r.LE32();
    if (!r.ok() || n != number) continue;
    // The size is compared with what is left after the offset, since a 32-bit sum could wrap: 0x20
    // + 0xFFFFFFF0 gives 0x10. A bad range ends the search, even if a later entry repeats the
    // number.
    if (offset > file.size() || size > file.size() - offset) return {};
    return file.subspan(offset, size);
  }
  return {};
}

bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out) {
  HANDLE file = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, HANDLE());
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD size = GetFileSize(file, nullptr);
  bool ok = size != INVALID_FILE_SIZE && size <= kLargestFile;
  if (ok) {
    out.resize(size);
    DWORD read = 0;
    // An empty file counts as read and fails later at the magic; a short read is a failure.
    ok = size == 0 || (ReadFile(file, out.data(), size, &read, nullptr) && read == size);
  }
  CloseHandle(file);
  return ok;
}

}  // namespace

CapabilityAlert ReadCapabilityAlert(const std::uint8_t (&record)[kCapabilityAlertSize]) {
  CapabilityAlert a;
  a.picture = lumaro::LoadLE32(record + 4);
  a.link = lumaro::LoadLE32(record + 8);
  a.letter = record[12];
  return a;
}

bool FindAlertRecord(std::span<const std::uint8_t> file, std::uint32_t code,
                     std::uint8_t (&record)[kCapabilityAlertSize]) {
  std::span<const std::uint8_t> alerts = RecordOf(file, kAlertRecord);
  if (alerts.empty()) return false;
  // The entries run until the first data block begins.
  lumaro::ByteReader r(alerts);
  std::size_t first_data = alerts.size();
  while (r.ok() && r.position() + kDirectoryEntrySize <= first_data) {
    std::uint32_t key = r.LE32(), offset = r.LE32(), length = r.LE32();
    if (!r.ok()) break;
    // No entry count is stored, so the lowest data offset seen bounds the directory. With data
    // from offset 36, the loop stops after three 12-byte entries.
    if (offset >= r.position() && offset < first_data) first_data = offset;
    if (key != code) continue;
    if (length < kCapabilityAlertSize || offset > alerts.size() || alerts.size() - offset < kCapabilityAlertSize)
      return false;
    std::memcpy(record, alerts.data() + offset, kCapabilityAlertSize);
    return true;
  }
  return false;
}

bool LoadAlertRecord(std::uint16_t model, std::uint32_t code, std::uint8_t (&record)[kCapabilityAlertSize]) {
  const char* name = FileOfModel(model);
  if (!name) return false;
  char16_t directory[MAX_PATH] = {};
  CSGetPrinterDriverDirectory(directory);
  char narrow[MAX_PATH] = {};
  CSiChar2Char(narrow, directory);
  std::vector<std::uint8_t> file;
  if (!ReadWholeFile(std::string(narrow) + "\\" + name, file)) return false;
  return FindAlertRecord(file, code, record);
}

}  // namespace alertmon
