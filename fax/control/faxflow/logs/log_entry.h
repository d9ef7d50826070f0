// A fax log entry as the log files store it (317 bytes, little-endian):
//   0 u32 flags (1 valid, 2 merged, 4 from the queue), 4 s32 record number,
//   8 u32 event handle, 12 u32 device job number, 16 u32 resolution class,
//   20 s32 status, 24 u32 time (seconds since 1970), 28 u32 connect seconds,
//   32 station[21], 53 fax number[51], 104 name[80], 184 u32 pages,
//   188 u32 ADF after, 192 u16 image records, 194 u32 image type,
//   198 u16 0, 200 image name[13], 213 s32 device sequence, 217 u8 colour,
//   218 99 bytes 0.
#pragma once

#include <cstdint>
#include <string>

#include "fax/control/faxflow/logs/fclog.h"

namespace faxflow {

inline constexpr std::size_t kLogEntrySize = 317;

void StoreLogEntry(const FCLogEntry& entry, std::uint8_t* out);
// Texts are read within their fields and always come out terminated.
FCLogEntry LoadLogEntry(const std::uint8_t* in);

// Copies text into a field of `size` bytes: cut to size - 1, zero-filled.
void SetEntryText(char* field, std::size_t size, const std::string& text);
std::string EntryText(const char* field, std::size_t size);

}  // namespace faxflow
