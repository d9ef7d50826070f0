/*
 * Changes the task queue in two places that have to agree, the shared index with its queue file
 * and the task's control file. The index entry is changed first, then saved, then the control file
 * is written; when a later step fails, the earlier ones are undone and -512 is returned.
 */
#include "fax/control/pcfaxcore/call_support.h"

#include "fax/control/pcfaxcore/queue_files.h"
#include "fax/control/pcfaxcore/queue_index.h"
#include "fax/control/pcfaxcore/queue_load.h"
#include "platform/windows.h"

namespace pcfaxcore {

PackedMoment PackedNow() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  return {PackDate(now.wYear, now.wMonth, now.wDay), PackTime(now.wHour, now.wMinute, now.wSecond)};
}

LONG SetTaskMoment(WORD handle, std::optional<WORD> date, std::optional<WORD> time) {
  if (!QueueLoaded(kTaskQueueNumber)) return -512;
  auto found = FindEntry(kTaskQueueNumber, handle);
  if (!found) return -514;
  // Starts from the stored entry, so a value not passed keeps its old setting; found->entry stays
  // untouched for the rollback.
  QueueEntry changed = found->entry;
  if (date) changed.date = *date;
  if (time) changed.time = *time;
  std::string path = ControlFilePath(kTaskQueueNumber, handle);
  ControlHeader words;  // only the two words written
  words.SetU16(ch::kTime, changed.time);
  words.SetU16(ch::kDate, changed.date);
  if (!UpdateEntry(kTaskQueueNumber, found->node, changed)) return -512;
  // Time at 4 and date at 6 are adjacent, so one four-byte write covers both.
  if (!SaveQueue(kTaskQueueNumber) ||
      !WriteFileAt(path, ch::kTime, std::span(words.bytes).subspan(ch::kTime, 4))) {
    UpdateEntry(kTaskQueueNumber, found->node, found->entry);
    SaveQueue(kTaskQueueNumber);
    return -512;
  }
  return 0;
}

void WithdrawEntry(DWORD queue, WORD handle) {
  if (auto e = FindEntry(queue, handle)) {
    RemoveEntry(queue, e->node);
    SaveQueue(queue);
  }
}

LONG QueueNewTask(const ControlFile& file) {
  if (!QueueLoaded(kTaskQueueNumber)) return -512;
  QueueEntry entry;
  entry.time = file.header.U16(ch::kTime);
  entry.date = file.header.U16(ch::kDate);
  entry.status = 1;
  // A handle taken here is not given back on failure, so handle numbers can have gaps.
  entry.handle = TakeHandle();
  if (!AppendEntry(kTaskQueueNumber, entry)) return -512;
  if (!SaveQueue(kTaskQueueNumber) || !WriteNewFile(ControlFilePath(kTaskQueueNumber, entry.handle),
                                                    ControlFileBytes(file))) {
    DeleteFile(ControlFilePath(kTaskQueueNumber, entry.handle).c_str());
    WithdrawEntry(kTaskQueueNumber, entry.handle);
    return -512;
  }
  return entry.handle;
}

}  // namespace pcfaxcore
