// DAT_PENDINGXFERS (PendingXferMsg): the count of pages still to come, and
// the end of a page, which goes on with the feeder's next page or ends the
// run and asks the application to close the source.
#include <atomic>

#include "scan/scanport/scan_client_record.h"
#include "scan/scanport/shared_bits.h"
#include "scan/scanport/twain_handlers.h"
#include "scan/scanport/twain_page.h"
#include "scan/scanport/twain_window.h"

namespace scanport {
namespace {

constexpr LONG kFeederPaperReady = 2, kFeederPaperReadyBusy = 3;

// The page of the run being transferred, 1 for the first; one for every
// session of the process.
std::atomic<WORD> page_counter{1};

LONG FeederState(const TwainClient& s) {
  LockedClient client(s.scanClient);
  return client ? ReadFeederState(*client) : kFeederStateUnknown;
}

void EndTheRun(TwainClient& s, TW_PENDINGXFERS& pending, bool ask_to_close) {
  pending.Count = 0;
  s.state = kStateEnabled;
  page_counter = 1;
  s.announceOnStart = 1;
  if (ask_to_close) PostUiClosed(s.hiddenWindow, kUiCancel);
}

// Decides whether the feeder's next page follows the one just transferred. With transferCount 3
// the counter passes at 1 and 2 and stops at 3, so three pages are delivered; -1 sets no limit and
// leaves the end to the feeder. A failed scan or a shown user interface ends the run whatever the
// feeder holds.
bool RunGoesOn(const TwainClient& s) {
  LONG feeder = FeederState(s);
  if (feeder != kFeederPaperReady && feeder != kFeederPaperReadyBusy) return false;
  if (s.scanFailed || s.userInterfaceShown) return false;
  return s.transferCount == -1 || page_counter < static_cast<WORD>(s.transferCount);
}

TW_UINT16 EndTransfer(TwainClient& s, TwainSessionHandle handle, TW_PENDINGXFERS& pending) {
  bool state5 = s.state == kStateEnabled && s.Allow5InPxfer;
  // Only a page that reached kStateTransferring can lead to another; one dropped in
  // kStateTransferReady ends the run even with paper in the feeder.
  if (s.state == kStateTransferring && RunGoesOn(s)) {
    ++page_counter;
    // In the unsigned field -1 becomes 65535, TWAIN's value for more pages of unknown number.
    pending.Count = static_cast<TW_UINT16>(-1);
    s.state = kStateTransferReady;
    s.announceOnStart = 0;
  } else if (s.state == kStateTransferring || s.state == kStateTransferReady || state5) {
    EndTheRun(s, pending, true);
  } else {
    return FailWith(handle, TWCC_SEQERROR);
  }
  // Runs after RunGoesOn has asked the feeder, because it destroys the scan session; a wrong state
  // has already returned with the page untouched.
  EndThePage(s, handle);
  return TWRC_SUCCESS;
}

TW_UINT16 ResetTransfers(TwainClient& s, TwainSessionHandle handle, TW_PENDINGXFERS& pending) {
  if (s.state != kStateTransferReady && !(s.state == kStateEnabled && s.Allow5InPxfer))
    return FailWith(handle, TWCC_SEQERROR);
  // The source goes back to enabled without a close request, unlike a run ended by MSG_ENDXFER.
  EndTheRun(s, pending, false);
  EndThePage(s, handle);
  return TWRC_SUCCESS;
}

TW_UINT16 PendingCount(TwainClient& s, TwainSessionHandle handle, TW_PENDINGXFERS& pending) {
  if (s.state < kStateOpen || s.state > kStateTransferring) return FailWith(handle, TWCC_SEQERROR);
  // A page already scanned is counted without asking the feeder.
  if (s.bPendingXfer) pending.Count = 1;
  else pending.Count = static_cast<TW_UINT16>(FeederState(s) == kFeederPaperReady ? -1 : 0);
  return TWRC_SUCCESS;
}

}  // namespace

TW_UINT16 PendingXferMsg(const Triplet& t, TwainSessionHandle handle) {
  // Held until return, so the state and the page change under one lock.
  LockedSession s(handle);
  if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
  if (t.message != MSG_GET && t.message != MSG_ENDXFER && t.message != MSG_RESET)
    return FailWith(handle, TWCC_BADPROTOCOL);
  if (!t.data) return FailWith(handle, TWCC_BADVALUE);
  auto& pending = *static_cast<TW_PENDINGXFERS*>(t.data);
  switch (t.message) {
    case MSG_GET: return PendingCount(*s, handle, pending);
    case MSG_ENDXFER: return EndTransfer(*s, handle, pending);
    default: return ResetTransfers(*s, handle, pending);
  }
}

}  // namespace scanport
