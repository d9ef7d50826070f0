// The user-mode half's job entries, which the kernel-mode half calls
// directly on the engine's thread: open a job, mark a page started, end and
// close the job, and take one write of packets.
//
// Until the user-mode half is built these are a recorder (job_recorder.h):
// the job context below is the least of the user-mode device context, its
// job block and the flags the kernel-mode half reads.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"

// Bits of UMJOBDATA::jobFlags.
inline constexpr DWORD kJobOpen = 0x1;
inline constexpr DWORD kJobEnded = 0x2;
inline constexpr DWORD kJobAborted = 0x4;
inline constexpr DWORD kJobPageOpen = 0x8;
inline constexpr DWORD kJobPageStarted = 0x10;

struct UMJOBDATA {
  HANDLE printerHandle;
  DWORD jobId;
  DWORD jobFlags;
};

// The user-mode record of one print job.
struct DeviceContext {
  UMJOBDATA* jobData;
  DWORD jobId;
};

// A new job context for the printer and job, or null.
DeviceContext* QXDrvSplStartDoc(HANDLE printer, DWORD jobId);
// 1 when the page was marked started (job flags 0x8 and 0x10), else 0.
std::int32_t QXDrvSplStartPage(DeviceContext* context);
void QXDrvSplEndDoc(DeviceContext* context);
// Ends the job and frees the context.
void QXDrvSplClose(DeviceContext* context);
// One write: *written is the size when the user-mode side took it all, else 0.
BOOL QXDrvSplWritePrinter(DeviceContext* context, LPVOID data, DWORD size, LPDWORD written);
