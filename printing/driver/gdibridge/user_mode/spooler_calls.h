// The user-mode half's job entries, which the kernel-mode half calls
// directly on the engine's thread: open a job, mark a page started, end and
// close the job, and take one write of packets.
//
// The kernel-mode half reaches them through gJobEntries, which holds the
// user-mode half's own functions; a test may put its own in their place (as
// it may change the engine's table gadrvfn) to watch the packets alone.
#pragma once

#include <cstdint>

#include "platform/base/wintypes.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge {

// A new job context for the printer and job (zero-filled, with its job
// block), or null.
DeviceContext* QXDrvSplStartDoc(HANDLE printer, DWORD jobId);
// 1 when the page was marked started (job flags 0x8 and 0x10), else 0.
std::int32_t QXDrvSplStartPage(DeviceContext* context);
// Ends the document: asks the spooler whether the job was deleted, prints a
// spooled job's pages, releases the document. TRUE when the job was printed
// whole (or had no page); FALSE with the last error set when it was
// cancelled (ERROR_PRINT_CANCELLED) or failed.
BOOL QXDrvSplEndDoc(DeviceContext* context);
// Ends the job and frees the context.
void QXDrvSplClose(DeviceContext* context);
// One write: *written is the size when the user-mode side took it all, else 0.
BOOL QXDrvSplWritePrinter(DeviceContext* context, LPVOID data, DWORD size, LPDWORD written);
// Marks the job aborted and restores "Bidi".
void QXDrvSplAbort(DeviceContext* context);

struct JobEntryTable {
  DeviceContext* (*StartDoc)(HANDLE printer, DWORD jobId);
  std::int32_t (*StartPage)(DeviceContext* context);
  BOOL (*EndDoc)(DeviceContext* context);
  void (*Close)(DeviceContext* context);
  BOOL (*WritePrinter)(DeviceContext* context, LPVOID data, DWORD size, LPDWORD written);
};
extern JobEntryTable gJobEntries;

}  // namespace gdibridge
