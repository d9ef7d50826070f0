// Log entries built from the PC fax queue's control files: a pending task
// for the pending view, a finished event for the logs.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fax/control/faxflow/logs/fclog.h"

namespace faxflow {

// Seconds since 1970 of a local date and time (root clock's zone); 0 when
// it cannot be converted.
DWORD LocalSecondsOf(int year, int month, int day, int hour, int minute, int second);

// The log status of a control header's status word (0 completed, 1 queued,
// ..., 139 colour unsupported; anything else 0).
LONG LogStatusOfQueueStatus(SHORT status);

// The entry of a control file's bytes (header, cover, records). The valid
// bit is clear when the bytes are not a control file of `event_type`.
FCLogEntry EntryOfControlFile(std::span<const std::uint8_t> bytes, WORD handle, std::uint8_t event_type);

// The image name of a control file's first record; empty when none.
std::string ImageNameOfControlFile(std::span<const std::uint8_t> bytes);

// The control file of an event, read through the queue; nothing when it
// cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadQueueControlFile(WORD handle, DWORD queue);

// The handles of a queue, oldest first; F-11: the walk goes on past entries
// whose files cannot be read.
std::vector<WORD> QueueHandles(DWORD queue, bool oldest_first);

// The last path component of a record's path when it fits the entry's
// image name (at most 12 characters); empty otherwise.
std::string ImageNameOfPath(const std::string& path);

}  // namespace faxflow
