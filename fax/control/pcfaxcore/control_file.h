// A control file whole: the 383-byte header, the cover text that follows it
// up to the record offset, and the file transfer records from there.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fax/control/pcfaxcore/queue_records.h"

namespace pcfaxcore {

struct ControlFile {
  ControlHeader header;
  std::vector<std::uint8_t> cover;  // the bytes between the header and the records
  std::vector<FileRecord> records;
};

// Nothing when the file is shorter than its header, its record offset lies
// inside the header, or its records run past the end.
std::optional<ControlFile> ParseControlFile(std::span<const std::uint8_t> bytes);
std::optional<ControlFile> ReadControlFile(const std::string& path);
std::vector<std::uint8_t> ControlFileBytes(const ControlFile& file);

// Whether a record's path opens for reading or, with its last dot and digits
// cut off, names an existing page directory.
bool RecordPathUsable(const FileRecord& record);

}  // namespace pcfaxcore
