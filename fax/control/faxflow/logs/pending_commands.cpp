// Cancelling a pending fax, and reading and moving its due time.
#include <ctime>

#include "fax/control/faxflow/logs/log_client.h"
#include "fax/control/faxflow/logs/log_file.h"
#include "fax/control/faxflow/logs/log_lock.h"
#include "fax/control/faxflow/logs/queue_entry.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "platform/kernel/clock.h"

using namespace faxflow;

namespace {

constexpr LONG kCancelledStatus = 7;

bool BeingSent(DWORD handle) {
  WORD status = 0, current = 0;
  return QXCASGetCurrentEventSendStatus(&status, &current) == 0 && current == handle;
}

}  // namespace

extern "C" LONG FCLogCancelPendingFax(DWORD, DWORD handle) {
  FaxLogLock lock;
  if (!lock.held()) return kFCLogFileFailed;
  if (BeingSent(handle)) return QXCASAbortCurrentEvent() >= 0 ? 0 : kFCLogQueueFailed;
  FCLogEntry entry{};
  if (LONG got = PendingEntry(static_cast<WORD>(handle), entry); got != 0) return got;
  std::string path;
  if (LONG got = LogPathOfView(kFCLogViewSent, path); got != 0) return got;
  LogFile log;
  if (LONG got = log.Open(path); got != 0) return got;
  if (QXCASDeleteAFile(handle, 0, kCasTaskQueue) < 0) return kFCLogQueueFailed;
  entry.flags = kFCLogValid | kFCLogFromQueue;
  entry.status = kCancelledStatus;
  entry.time = static_cast<DWORD>(lumaro::crt::time(nullptr));
  if (LONG got = log.Append(entry); got != 0) return got;
  RaiseFaxLogChanged(ChangedBitOfView(kFCLogViewSent));
  return 0;
}

extern "C" LONG FCLogGetPendingFaxTime(DWORD, DWORD handle, DWORD* time) {
  FaxLogLock lock;
  if (!lock.held()) return kFCLogFileFailed;
  if (!time) return kFCLogBadArgument;
  if (BeingSent(handle)) return kFCLogBusy;
  WORD year = 0;
  BYTE month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (QXCASGetEventDate(handle, kCasTaskQueue, &year, &month, &day) != 0 ||
      QXCASGetEventTime(handle, kCasTaskQueue, &hour, &minute, &second) != 0)
    return kFCLogQueueFailed;
  *time = LocalSecondsOf(year, month, day, hour, minute, second);
  return 0;
}

extern "C" LONG FCLogReschedulePendingFax(DWORD, DWORD handle, DWORD time) {
  FaxLogLock lock;
  if (!lock.held()) return kFCLogFileFailed;
  if (BeingSent(handle)) return kFCLogBusy;
  std::time_t at = static_cast<std::time_t>(time);
  std::tm* local = lumaro::crt::localtime(&at);
  if (!local) return kFCLogBadArgument;
  std::tm t = *local;
  if (QXCASSetTaskDate(handle, static_cast<DWORD>(t.tm_year + 1900), static_cast<DWORD>(t.tm_mon + 1),
                       static_cast<DWORD>(t.tm_mday)) < 0 ||
      QXCASSetTaskTime(handle, static_cast<DWORD>(t.tm_hour), static_cast<DWORD>(t.tm_min),
                       static_cast<DWORD>(t.tm_sec)) < 0)
    return kFCLogQueueFailed;
  RaiseFaxLogChanged(ChangedBitOfView(kFCLogViewPending));
  return 0;
}
