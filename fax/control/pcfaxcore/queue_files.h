// The files of the queue directory: their names, whole-file reads and
// writes by Windows path, and the queue files ("TASK.Q", "RECV.Q", "LOG.Q").
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fax/control/pcfaxcore/queue_records.h"

namespace pcfaxcore {

// "HHHH0000.TSK" (task), ".RCV" (receive) or ".LOG" (log) in the queue directory.
std::string ControlFilePath(DWORD queue, WORD handle);
// Page file `number` of a received fax: "HHHHNNNN.DCX".
std::string PageFilePath(WORD handle, WORD number);
std::string TempReceivePath();            // "0000TEMP.DCX"
std::string ReservationPath(WORD handle); // "HHHH0000.TMP"
std::string QueueFilePath(DWORD queue);

enum class ReadOutcome { kRead, kMissing, kFailed };
ReadOutcome ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out);
// Creates or overwrites the file with the bytes.
bool WriteNewFile(const std::string& path, std::span<const std::uint8_t> bytes);
// Writes over part of an existing file.
bool WriteFileAt(const std::string& path, DWORD offset, std::span<const std::uint8_t> bytes);
bool FileMissingOrDeleted(const std::string& path);

struct QueueFileContents {
  WORD change = 0;
  std::vector<QueueEntry> entries;
};
// The change counter and entries of a queue file; nothing when its length is
// not 4 + 18 x count, or it names handle 0, a handle above 32767, or one
// handle twice.
std::optional<QueueFileContents> ParseQueueFile(std::span<const std::uint8_t> bytes);
std::vector<std::uint8_t> QueueFileBytes(WORD change, const std::vector<QueueEntry>& entries);
// Rewrites the queue's file from the index: to "NAME.TMQ" beside it, renamed
// over the old one, so a crash leaves one whole file. An empty queue deletes it.
bool SaveQueue(DWORD queue);

}  // namespace pcfaxcore
