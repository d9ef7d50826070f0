// The PC fax queue: a task queue of faxes waiting to be sent, a receive queue
// of faxes received to the PC and a log queue of ended events, one control
// file per event and one queue file per queue in the queue directory, and an
// index every process that loads the library shares.
//
// Every call answers a 32-bit value whose low 16 bits are the result: an
// event handle or 0 for success, or one of the codes below. Dates and times
// are packed as in the queue files: time hour << 11 | minute << 5 | second / 2,
// date (year - 1980) << 9 | month << 5 | day. Out arguments have the widths
// given. The calls are exported under their decorated names ("_QXCASLoad@4").
#pragma once

#include "platform/windows.h"

#ifdef PCFAXCORE_EXPORTS
#define PCFAXCORE_API LUMARO_EXPORT
#else
#define PCFAXCORE_API
#endif

inline constexpr LONG kCasBadReserved = -4;
inline constexpr LONG kCasLoadFailed = -7;
inline constexpr LONG kCasIndexFailed = -512;   // index or control file, or not loaded
inline constexpr LONG kCasNoHardware = -513;
inline constexpr LONG kCasNoSuchEvent = -514;   // or no send event current or started
inline constexpr LONG kCasNoFindFirst = -515;
inline constexpr LONG kCasNoMoreEntries = -516;
inline constexpr LONG kCasBadQueue = -519;
inline constexpr LONG kCasBadControlFile = -520;
inline constexpr LONG kCasBadArgument = -522;
inline constexpr LONG kCasFileFailed = -768;

// Queue numbers.
inline constexpr DWORD kCasTaskQueue = 0;
inline constexpr DWORD kCasReceiveQueue = 1;
inline constexpr DWORD kCasLogQueue = 2;

extern "C" {

// 0 when loaded; -7 when the queue directory is unusable or a queue file
// cannot be taken into the index (the files are left as they are); -4 when
// `reserved` is not 0: the queue is loaded all the same, and that load, too,
// needs its QXCASUnLoad.
PCFAXCORE_API LONG QXCASLoad(DWORD reserved);
// 0; a non-zero `reserved` is answered as it is and unloads nothing.
PCFAXCORE_API LONG QXCASUnLoad(DWORD reserved);
// `records` holds `file_count` 128-byte file transfer records, or is null.
PCFAXCORE_API LONG QXCASSubmitATaskEx(LPCSTR fax_number, LPCSTR name, DWORD transfer_type, DWORD colour,
                                      DWORD time, DWORD date, DWORD tray_flag, DWORD file_count,
                                      const BYTE* records, DWORD page_count);
PCFAXCORE_API LONG QXCASAbortCurrentEvent();
PCFAXCORE_API LONG QXCASFindFirstEntryInQueue(LONG status_filter, DWORD direction, DWORD queue, WORD* handle);
PCFAXCORE_API LONG QXCASFindNextEntryInQueue(DWORD queue, WORD* handle);
// The file handle is a handle of the calling process; close it with CloseHandle.
PCFAXCORE_API LONG QXCASOpenAFile(DWORD handle, DWORD file_number, DWORD queue, DWORD* file);
PCFAXCORE_API LONG QXCASDeleteAFile(DWORD handle, DWORD file_number, DWORD queue);
PCFAXCORE_API LONG QXCASDeleteAllFiles(DWORD queue);
PCFAXCORE_API LONG QXCASGetEventDate(DWORD handle, DWORD queue, WORD* year, BYTE* month, BYTE* day);
PCFAXCORE_API LONG QXCASSetTaskDate(DWORD handle, DWORD year, DWORD month, DWORD day);
PCFAXCORE_API LONG QXCASGetEventTime(DWORD handle, DWORD queue, BYTE* hour, BYTE* minute, BYTE* second);
PCFAXCORE_API LONG QXCASSetTaskTime(DWORD handle, DWORD hour, DWORD minute, DWORD second);
PCFAXCORE_API LONG QXCASGetCurrentEventSendStatus(WORD* status, WORD* handle);
PCFAXCORE_API LONG QXCASGetQueueStatus(DWORD queue, WORD* change_counter, WORD* entry_count, WORD* unfetched);

// Client calls of the CAS interface.
PCFAXCORE_API LONG QXCASSubmitATask(LPCSTR control_file);
PCFAXCORE_API LONG QXCASGetExternalDataBlock(BYTE* block);  // 256 bytes
PCFAXCORE_API LONG QXCASGetOrSetAutoreceiveState(DWORD operation, DWORD state);
PCFAXCORE_API LONG QXCASGetCurrentEventStatus(BYTE* buffer, WORD* handle);  // 511 bytes
PCFAXCORE_API LONG QXCASGetHardwareStatus(DWORD any);
PCFAXCORE_API LONG QXCASRunDiagnostics(DWORD mode);
PCFAXCORE_API LONG QXCASMoveReceivedFile(DWORD handle, DWORD file_number, LPCSTR new_path);
PCFAXCORE_API LONG QXCASSubmitSingleFileToSend(const BYTE* request);
PCFAXCORE_API LONG QXCASSubmitADFFaxToSend(const BYTE* request);
PCFAXCORE_API LONG QXCASReadReceiveControlFile(DWORD handle, BYTE* buffer, DWORD size);

// Fax control's side: picking, reporting and ending the one send event of
// the system, and queuing received faxes.
PCFAXCORE_API LONG Send_Anything(BYTE* transfer_type, BYTE* colour, WORD* file_count, DWORD* total_pages,
                                 DWORD* has_type0_record, DWORD* cover_flag, LPSTR fax_number, LPSTR name,
                                 LPSTR sender, LPSTR tag);
PCFAXCORE_API LONG Send_Start();
PCFAXCORE_API LONG Send_GetFileName(DWORD handle, DWORD file_number, LPSTR path, WORD* file_type);
PCFAXCORE_API LONG Send_Dialed(DWORD handle);
PCFAXCORE_API LONG Send_Active(DWORD handle, DWORD pages, DWORD files, LPCSTR station);
PCFAXCORE_API LONG Send_ToBeAborted(DWORD handle);
PCFAXCORE_API LONG Send_Finished(DWORD handle, DWORD job_number, LONG result, DWORD connect_seconds);
PCFAXCORE_API LONG Send_Undo(DWORD handle);
PCFAXCORE_API LONG Send_When(DWORD handle, DWORD time, DWORD date, DWORD delay_seconds);
PCFAXCORE_API LONG Send_SetNumDials(DWORD handle, DWORD dials);
PCFAXCORE_API LONG Send_GetNumDials(DWORD handle, WORD* dials);
PCFAXCORE_API LONG Send_MakeCoverPageText(DWORD handle, LPCSTR path, LPCSTR first_label, LPCSTR second_label);
PCFAXCORE_API LONG Receive_Start();
PCFAXCORE_API LONG Receive_FileName(LPSTR path);
PCFAXCORE_API LONG Receive_Done(DWORD job_number, LPCSTR path, DWORD in_place, DWORD transfer_type, LONG result,
                                DWORD page_count, DWORD size, DWORD time, DWORD date, DWORD connect_seconds,
                                LPCSTR station, DWORD error_count);
PCFAXCORE_API LONG Receive_Stale(DWORD age_seconds);

}  // extern "C"
