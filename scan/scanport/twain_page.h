// The session's scanned page, as the page and transfer triplets share it:
// the scan that makes it (ScanUpOnePage), its headers, its file, the end of
// a page, and the strip position of a memory transfer under way.
#pragma once

#include "scan/scanport/twain_client_record.h"
#include "scan/scanport/twain_page_header.h"

namespace scanport {

inline constexpr DWORD kDefaultBufferSize = 31200;
inline constexpr DWORD kMaxBufferSize = 4000000;

// Scans the session's next page and waits for it with the thread's
// messages dispatched; 0 when a page is there, 1 when none could be scanned.
// The wait also ends on WM_QUIT (posted again for the application's loop)
// and when the scan client's transfer is gone without a notice. Takes no
// lock of the session while it waits.
int ScanUpOnePage(TwainSessionHandle handle);

// The page's checked headers, from the page image or the page file; false
// when the file cannot be read or the header does not hold (see
// CheckPageHeader).
bool ReadSessionPageHeader(const TwainClient& s, PageHeader& header);

// Opens the page file for reading, no one else sharing it; INVALID_HANDLE_VALUE
// when it cannot be.
HANDLE OpenPageFile(const char* name);
// Reads exactly `size` bytes at `offset`; false on a short read.
bool ReadAt(HANDLE file, std::uint64_t offset, void* buffer, DWORD size);
// The length of an open file, 0 when unknown.
std::uint64_t FileLength(HANDLE file);

// Deletes the page file; its name is cleared when the deletion succeeds.
void DeletePageFile(TwainClient& s);
// Closes the transfer file of a memory transfer when one is open.
void CloseTransferFile(TwainClient& s);

// Ends the page after MSG_ENDXFER and MSG_RESET: flags cleared, the
// transfer file closed, the page file deleted, the scan session destroyed,
// the buffer sizes back to 31200, the strip position forgotten.
void EndThePage(TwainClient& s, TwainSessionHandle handle);

// The memory transfer's strip position is kept per session; a session's is
// forgotten at the end of its page and when it closes.
void ForgetStripPosition(TwainSessionHandle handle);

}  // namespace scanport
