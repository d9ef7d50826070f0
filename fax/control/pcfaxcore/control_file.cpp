/*
 * Turns control file bytes into a ControlFile and back, and tests whether a record's path can
 * still be used. ReadControlFile loads the file and hands the bytes to ParseControlFile, which
 * copies them out, so the result does not depend on the buffer. Nothing here keeps state or
 * changes a file.
 */
#include "fax/control/pcfaxcore/control_file.h"

#include <algorithm>
#include <cctype>

#include "fax/control/pcfaxcore/queue_files.h"
#include "platform/windows.h"

namespace pcfaxcore {

std::optional<ControlFile> ParseControlFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kControlHeaderSize) return std::nullopt;
  ControlFile file;
  std::copy_n(bytes.begin(), kControlHeaderSize, file.header.bytes.begin());
  std::size_t offset = file.header.U16(ch::kRecordOffset);
  std::size_t count = file.header.U16(ch::kRecordCount);
  // Both fields are 16 bits wide, so the sum cannot overflow. With offset 400 and two 128-byte
  // records the file needs 400 + 256 = 656 bytes, and 400 - 383 = 17 of them are cover text. Bytes
  // after the records are ignored.
  if (offset < kControlHeaderSize || offset + count * kFileRecordSize > bytes.size()) return std::nullopt;
  file.cover.assign(bytes.begin() + kControlHeaderSize, bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  for (std::size_t i = 0; i < count; ++i) {
    FileRecord r;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset + i * kFileRecordSize), kFileRecordSize,
                r.bytes.begin());
    file.records.push_back(r);
  }
  return file;
}

std::optional<ControlFile> ReadControlFile(const std::string& path) {
  std::vector<std::uint8_t> bytes;
  if (ReadWholeFile(path, bytes) != ReadOutcome::kRead) return std::nullopt;
  return ParseControlFile(bytes);
}

// The header is written as it stands: whoever changes the cover or the records must also set the
// record offset and count to match, or the bytes will not parse back the same.
std::vector<std::uint8_t> ControlFileBytes(const ControlFile& file) {
  std::vector<std::uint8_t> out(file.header.bytes.begin(), file.header.bytes.end());
  out.insert(out.end(), file.cover.begin(), file.cover.end());
  for (const auto& r : file.records) out.insert(out.end(), r.bytes.begin(), r.bytes.end());
  return out;
}

bool RecordPathUsable(const FileRecord& record) {
  std::string path = record.Text(fr::kPath, fr::kPathSize);
  if (path.empty()) return false;
  HANDLE h = CreateFile(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                        nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    DWORD attributes = GetFileAttributes(path.c_str());
    if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return true;
  }
  std::string directory = path;
  std::size_t dot = directory.find_last_of('.');
  std::size_t slash = directory.find_last_of("\\/");
  // Only a dot in the last part of the path counts: C:\FAX\JOB.003 is tested as the directory
  // C:\FAX\JOB, while C:\FAX.1\JOB stays whole.
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash) &&
      std::all_of(directory.begin() + static_cast<std::ptrdiff_t>(dot) + 1, directory.end(),
                  [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    directory.resize(dot);
  DWORD attributes = GetFileAttributes(directory.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace pcfaxcore
