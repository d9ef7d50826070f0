// Reads of the spool file by the replay, with _llseek and _lread on the file
// handle the host hands over (an OpenFile handle; 0 stands for no file).
#pragma once

#include <cstdint>

namespace bandmill {

// Bytes read from the offset; fewer than asked when the file ends or the
// position cannot be reached.
using SpoolReadProc = std::uint32_t (*)(std::uint32_t file, std::uint32_t offset, void* buffer,
                                        std::uint32_t length);

std::uint32_t SpoolRead(std::uint32_t file, std::uint32_t offset, void* buffer, std::uint32_t length);

// Replaces the reader (tests count and break reads); null restores the file.
void SetSpoolReader(SpoolReadProc reader);

}  // namespace bandmill
