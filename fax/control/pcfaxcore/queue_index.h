// The index every process shares, in the blockmem area: per queue a 12-byte
// head block (0 u16 entry count, 2 u16 change counter, 4 u32 first node,
// 8 u32 last node) and a doubly linked list of 26-byte node blocks (0 the
// 18-byte queue entry, 18 u32 next node, 22 u32 previous node). Links are
// blockmem handles, valid in every process. Callers hold the queue mutex.
#pragma once

#include <optional>
#include <vector>

#include "fax/control/pcfaxcore/queue_records.h"

namespace pcfaxcore {

struct IndexedEntry {
  DWORD node = 0;
  QueueEntry entry;
};

struct QueueHeadFields {
  WORD count = 0;
  WORD change = 0;
  DWORD first = 0;
  DWORD last = 0;
};

bool QueueLoaded(DWORD queue);
std::optional<QueueHeadFields> ReadQueueHead(DWORD queue);
// The entries oldest first; nothing when the index cannot be read or its
// links do not add up.
std::optional<std::vector<IndexedEntry>> QueueEntries(DWORD queue);
std::optional<IndexedEntry> FindEntry(DWORD queue, WORD handle);
// The new node, appended at the tail; 0 with the queue unchanged when the
// area has no room.
DWORD AppendEntry(DWORD queue, const QueueEntry& entry);
bool RemoveEntry(DWORD queue, DWORD node);
bool UpdateEntry(DWORD queue, DWORD node, const QueueEntry& entry);

void SetChangeCounter(DWORD queue, WORD change);
// A new empty queue head (0 when the area has no room); frees a queue's nodes
// and head and marks it not loaded.
DWORD NewQueueHead();
void FreeQueue(DWORD queue);

}  // namespace pcfaxcore
