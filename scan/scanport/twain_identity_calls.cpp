// DAT_IDENTITY: the source's identity, and the opening and closing of an
// application's session (its record, hidden window and scan client).
#include <cstring>

#include "foundation/suitecommon/suitecommon.h"
#include "platform/blockmem/blockmem.h"
#include "scan/scanport/scan_client_record.h"
#include "scan/scanport/scanport_state.h"
#include "scan/scanport/shared_bits.h"
#include "scan/scanport/twain_create_session.h"
#include "scan/scanport/twain_dialogs.h"
#include "scan/scanport/twain_handlers.h"
#include "scan/scanport/twain_identity.h"
#include "scan/scanport/twain_settings.h"
#include "scan/scanport/twain_window.h"

namespace scanport {
namespace {

constexpr char kSessionEntryName[] = "twainclient";
constexpr char kScanClientName[] = "TwainSession";

// Every failure of an opening takes back what was done before it, so a
// refused MSG_OPENDS leaves no record, list entry or window.
class Opening {
 public:
  // Undoes the steps in reverse order, each only if it was reached. The scan client is not
  // covered, so OpenSession must unregister it itself on a failure after registering.
  ~Opening() {
    if (done_) return;
    if (window_) DestroyWindow(window_);
    if (listed_) RemoveClient(TwainClientList(), block_);
    if (block_) memFreeBlock(SharedArea(), block_);
  }
  DWORD block_ = 0;
  bool listed_ = false;
  HWND window_;
  bool done_ = false;
};

TW_UINT16 OpenSession(const Triplet& t) {
  if (!t.data) return TWRC_FAILURE;
  // Declared before the session locks below, so it is destroyed after them and the block is
  // unlocked by the time it is freed.
  Opening o;
  o.block_ = memAllocBlock(SharedArea(), sizeof(TwainClient));
  if (!o.block_) return TWRC_FAILURE;  // TWCC_MAXCONNECTIONS, with no session to keep it
  o.listed_ = AddClient(TwainClientList(), o.block_, kSessionEntryName, 0) >= 0;
  if (!o.listed_) return TWRC_FAILURE;
  {
    LockedSession s(o.block_);
    if (!s) return TWRC_FAILURE;
    *s = NewTwainClient();
    // The origin is not null here: DS_Entry passes MSG_OPENDS on without a session only when there
    // is one.
    s->appIdentity = *t.origin;
    s->dsIdentity = *static_cast<const TW_IDENTITY*>(t.data);
  }
  o.window_ = CreateTwainWindow(o.block_);
  if (!o.window_) return TWRC_FAILURE;
  ScanClientHandle client = ScnRegisterClient(kScanClientName, 0, 0, kScnNoPort);
  if (!client) return TWRC_FAILURE;
  LockedSession s(o.block_);
  if (!s) {
    ScnUnregisterClient(client);
    return TWRC_FAILURE;
  }
  s->hiddenWindow = o.window_;
  s->scanClient = client;
  char ini[MAX_PATH] = "";
  // Without a readable, non-empty INI name the session keeps the values from NewTwainClient.
  if (ScnGetProdIniFileName(client, ini, sizeof ini) == kScnOk && ini[0]) ReadApplicationSettings(*s, ini);
  LockedClient scan(client);
  if (scan) SetUiBit(*scan);
  // Set last, since from here on the destructor must leave everything in place.
  o.done_ = true;
  return TWRC_SUCCESS;
}

TW_UINT16 CloseSession(TwainSessionHandle handle) {
  {
    LockedSession s(handle);
    if (!s) return FailWith(handle, TWCC_OPERATIONERROR);
    if (s->state != kStateOpen) return FailWith(handle, TWCC_SEQERROR);
    // The dialog is closed through the scan client's handle, so this has to come before
    // ScnUnregisterClient.
    if (s->dialogWindow) CloseTwainDialog(s->scanClient);
    s->dialogWindow = HWND();
    {
      // The inner scope releases the client's lock before the client is unregistered.
      LockedClient scan(s->scanClient);
      if (scan) ClearUiBit(*scan);
    }
    DestroyWindow(s->hiddenWindow);
    s->hiddenWindow = HWND();
    ScnUnregisterClient(s->scanClient);
    s->scanClient = 0;
    EndCreateSessionRegistration(*s);
  }
  // Done once the session lock is released. The list entry goes first, so the list does not name a
  // freed block.
  RemoveClient(TwainClientList(), handle);
  memFreeBlock(SharedArea(), handle);
  return TWRC_SUCCESS;
}

}  // namespace

TW_UINT16 IdentityTriplet(const Triplet& t, TwainSessionHandle session) {
  switch (t.message) {
    case MSG_GET:
      if (!t.data) return FailWith(session, TWCC_BADVALUE);
      *static_cast<TW_IDENTITY*>(t.data) = SourceIdentity();
      return TWRC_SUCCESS;
    case MSG_OPENDS:
      // A second open from the same origin is refused here, and its existing session stays as it
      // was.
      if (session) return FailWith(session, TWCC_SEQERROR);
      return OpenSession(t);
    case MSG_CLOSEDS:
      return CloseSession(session);
    default:
      return FailWith(session, TWCC_BADPROTOCOL);
  }
}

}  // namespace scanport
