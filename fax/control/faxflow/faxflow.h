// faxflow's scheduling exports: they turn a request to fax the paper in the
// document tray, a quick note, a printed document or a closed preview into
// one task per recipient in the PC fax queue. Each runs in the caller's
// process and needs no fax control window.
#pragma once

#include "platform/windows.h"

#ifdef FAXFLOW_EXPORTS
#define FAXFLOW_API LUMARO_EXPORT
#else
#define FAXFLOW_API
#endif

extern "C" {

// 0 when the fax was scheduled, a tray scan started or a preview launched;
// -1 otherwise (also when the user cancels).
FAXFLOW_API LONG QXFCScheduleADFFax(HWND parent);
// The same with the dialog in quick-note mode.
FAXFLOW_API LONG QXFCScheduleQuickNoteFax(HWND parent);
// A printed fax's start: 0 with the job number, the send-fax resolution and
// the job page directory (at most `size` bytes with its zero); -1 with job
// number 0 and an empty path.
FAXFLOW_API LONG QXFCStartFaxSchedule(DWORD* job_number, WORD* resolution, LPSTR path, int size);
// result 0 printed, -2 cancelled, anything else failed: 0 when scheduled or
// a tray scan or preview was started; -2 or -1 when the job was discarded.
FAXFLOW_API LONG QXFCFinishFaxSchedule(DWORD job_number, LONG result, DWORD reserved);
// As QXFCFinishFaxSchedule, the dialog shown again first.
FAXFLOW_API LONG QXFCFaxPreviewDone(DWORD job_number, LONG result, DWORD reserved1, DWORD reserved2);
// A tray scan's end (the failure in the high 16 bits of `status`): 0 when
// another scan was started or the job was scheduled; -1 otherwise.
FAXFLOW_API LONG QXFCFaxADFScanDone(DWORD job_number, LONG status, int pages, LPCSTR directory);

}  // extern "C"
