// The fax log functions: the pending, sent and received faxes as views of
// 317-byte entries, their deletion with their images, and the walk state of
// each client. Results are 0 or the negative codes below.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"
#include "platform/base/export.h"
#include "platform/windows.h"

#ifdef FAXFLOW_EXPORTS
#define FAXFLOW_LOG_API LUMARO_EXPORT
#else
#define FAXFLOW_LOG_API
#endif

inline constexpr LONG kFCLogEnd = -1;            // end of the walk; pending task not found
inline constexpr LONG kFCLogNotFound = -2;       // log entry not found
inline constexpr LONG kFCLogChanged = -3;        // the file or queue changed since the walk began
inline constexpr LONG kFCLogNoClient = -4;       // null client, or no device client
inline constexpr LONG kFCLogBadArgument = -5;
inline constexpr LONG kFCLogNoMemory = -6;       // also: device list access failed
inline constexpr LONG kFCLogFileFailed = -7;     // read, write, seek; a damaged head; the lock not had
inline constexpr LONG kFCLogNoDirectory = -8;
inline constexpr LONG kFCLogBadMagic = -9;
inline constexpr LONG kFCLogQueueFailed = -10;
inline constexpr LONG kFCLogBadReserved = -11;
inline constexpr LONG kFCLogBusy = -12;       // the fax is being sent at this moment
inline constexpr LONG kFCLogNoDialog = -13;   // the reschedule dialog not shown or not confirmed
inline constexpr LONG kFCLogListFull = -14;   // the blocked-number list holds 10
inline constexpr LONG kFCLogListed = -15;     // the number is in it already
inline constexpr LONG kFCLogDeviceFailed = -16;    // the device upload failed
inline constexpr LONG kFCLogUploadNoStatus = -17;  // the upload ended without a status
inline constexpr LONG kFCLogUploadStopped = -18;   // the upload ended at the device's stop key
inline constexpr LONG kFCLogUploadDone = -19;      // the upload completed and the entry was updated
inline constexpr LONG kFCLogUploading = -20;       // an upload is already under way

inline constexpr WORD kFCLogViewPending = 0;
inline constexpr WORD kFCLogViewSent = 1;
inline constexpr WORD kFCLogViewReceived = 2;
inline constexpr WORD kFCLogViewDevice = 3;

// Entry flags.
inline constexpr DWORD kFCLogValid = 0x1;
inline constexpr DWORD kFCLogMerged = 0x2;
inline constexpr DWORD kFCLogFromQueue = 0x4;

// The API's element, laid out as the log files' records are (they are still
// read and written field by field, see log_entry.h).
#pragma pack(push, 1)
struct FCLogEntry {
  DWORD flags;
  LONG record_number;  // the pending view: the task's event handle
  DWORD handle;        // event handle in the PC fax queue, 16 bits used
  DWORD job_number;
  DWORD resolution;
  LONG status;
  DWORD time;          // seconds since 1970
  DWORD connect_seconds;
  CHAR station[21];
  CHAR fax_number[51];
  CHAR name[80];
  DWORD pages;
  DWORD adf_after;
  WORD image_count;    // 0 or 1
  DWORD image_type;
  WORD image_reserved;
  CHAR image_name[13];  // the job directory's name, one path component
  LONG device_sequence;
  BYTE colour;
  BYTE zero[99];
};
#pragma pack(pop)
static_assert(sizeof(FCLogEntry) == 317);

struct FCLogClient;

extern "C" {
FAXFLOW_LOG_API LONG FCLogRegister(FCLogClient** client);
FAXFLOW_LOG_API LONG FCLogUnregister(FCLogClient* client);
FAXFLOW_LOG_API LONG FCLogReset(FCLogClient* client, WORD view, WORD reserved, WORD oldest_first);
FAXFLOW_LOG_API LONG FCLogGetEntries(FCLogClient* client, WORD view, FCLogEntry* entries, WORD capacity,
                                     WORD* count);
FAXFLOW_LOG_API LONG FCLogGetSpecificEntry(FCLogClient* client, WORD view, FCLogEntry* entry, LONG record_number);
FAXFLOW_LOG_API LONG FCLogDeleteEntry(FCLogClient* client, WORD view, LONG record_number, WORD keep);
// The pending fax being sent has its abort asked; a queued one is deleted
// from the queue and logged as cancelled now.
FAXFLOW_LOG_API LONG FCLogCancelPendingFax(DWORD reserved, DWORD handle);
// Due times as seconds since 1970, read and set as local date and time.
FAXFLOW_LOG_API LONG FCLogGetPendingFaxTime(DWORD reserved, DWORD handle, DWORD* time);
FAXFLOW_LOG_API LONG FCLogReschedulePendingFax(DWORD reserved, DWORD handle, DWORD time);
// The address book's date and time dialog: 0 and the chosen time (seconds
// since 1970) when it ends with OK, else -13 and 0.
FAXFLOW_LOG_API LONG FCLogDisplayRescheduleDialog(DWORD reserved, HWND parent, DWORD initial_time, DWORD* chosen);
// The device's blocked numbers: at most 10, each at most 20 characters.
FAXFLOW_LOG_API LONG FCLogGetJunkFaxList(JunkFaxList* list);
FAXFLOW_LOG_API LONG FCLogSetJunkFaxList(const JunkFaxList* list);
FAXFLOW_LOG_API LONG FCLogAddToJunkFaxList(LPCSTR number);
// A received fax uploaded again from the device's memory into a new receive
// directory, which the receive log's entry then names. The transfer's
// notifications come to `window` as `message` (wParam the kind, lParam the
// value); each is handed to FCLogDevFaxVDIMsg, whose result other than 0
// ends the upload: -19 done and the entry updated, -17 no status, -18 the
// device's stop key, -16 or another code a failure.
FAXFLOW_LOG_API LONG FCLogDevFaxStartUpload(FCLogClient* client, WORD view, HWND window, UINT message,
                                            LONG record_number);
FAXFLOW_LOG_API LONG FCLogDevFaxVDIMsg(FCLogClient* client, DWORD kind, LONG value);
FAXFLOW_LOG_API LONG FCLogDevFaxCancelUpload(FCLogClient* client);
}
