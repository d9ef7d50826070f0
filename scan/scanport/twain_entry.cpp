// The data source's entry point: MSG_PROCESSEVENT first (the modeless
// dialog's messages), then the session of the origin and the dispatch by
// data group and data argument type.
#include "platform/dialog/dialog.h"
#include "scan/scanport/scanport.h"
#include "scan/scanport/scanport_state.h"
#include "scan/scanport/twain_handlers.h"

namespace scanport {
namespace {

struct Route {
  TW_UINT16 argument;
  TwainHandler handler;
};

constexpr Route kControlTable[] = {
    {DAT_IDENTITY, IdentityTriplet},     {DAT_USERINTERFACE, UserInterfaceTriplet},
    {DAT_CAPABILITY, CapabilityTriplet}, {DAT_STATUS, StatusTriplet},
    {DAT_PENDINGXFERS, PendingXferMsg},  {DAT_SETUPMEMXFER, PageSetupTriplet},
    {DAT_SETUPFILEXFER, PageSetupTriplet}, {DAT_XFERGROUP, PageSetupTriplet},
};

constexpr Route kImageTable[] = {
    {DAT_IMAGEINFO, PageSetupTriplet},         {DAT_IMAGELAYOUT, PageSetupTriplet},
    {DAT_IMAGEMEMXFER, ImageMemoryXferMsg},    {DAT_IMAGENATIVEXFER, ImageNativeXferMsg},
    {DAT_IMAGEFILEXFER, ImageFileXferMsg},
};

template <std::size_t N>
TW_UINT16 Dispatch(const Route (&table)[N], const Triplet& t, TwainSessionHandle session) {
  for (const Route& route : table)
    if (route.argument == t.argument) return route.handler(t, session);
  return FailWith(session, TWCC_BADPROTOCOL);
}

// A message of the application's loop: the modeless dialog's, or not the
// source's at all.
TW_UINT16 ProcessEvent(const Triplet& t) {
  TwainSessionHandle handle = t.origin ? FindTwainSession(t.origin->Id) : 0;
  if (!handle) return TWRC_NOTDSEVENT;
  if (!t.data) return FailWith(handle, TWCC_BADVALUE);
  auto* event = static_cast<TW_EVENT*>(t.data);
  HWND dialog;
  {
    LockedSession s(handle);
    if (!s) return TWRC_NOTDSEVENT;
    dialog = s->dialogWindow;
  }
  // The dialog may close itself inside IsDialogMessage: no lock is held.
  if (!dialog || !event->pEvent || !IsDialogMessage(dialog, static_cast<MSG*>(event->pEvent))) return TWRC_NOTDSEVENT;
  event->TWMessage = MSG_NULL;
  return TWRC_DSEVENT;
}

}  // namespace

TW_UINT16 FailWith(TwainSessionHandle session, TW_UINT16 condition) {
  LockedSession s(session);
  if (s) s->conditionCode = condition;
  return TWRC_FAILURE;
}

TW_UINT16 StatusTriplet(const Triplet& t, TwainSessionHandle session) {
  if (t.message != MSG_GET) return FailWith(session, TWCC_BADPROTOCOL);
  if (!t.data) return FailWith(session, TWCC_BADVALUE);
  LockedSession s(session);
  if (!s) return TWRC_FAILURE;  // TWCC_OPERATIONERROR cannot be stored either
  auto* status = static_cast<TW_STATUS*>(t.data);
  status->ConditionCode = s->conditionCode;
  status->Reserved = s->reserved;
  s->conditionCode = TWCC_SUCCESS;
  return TWRC_SUCCESS;
}

}  // namespace scanport

using namespace scanport;

extern "C" TW_UINT16 DS_Entry(TW_IDENTITY* origin, TW_UINT32 group, TW_UINT16 argument, TW_UINT16 message,
                              TW_MEMREF data) {
  if (!Started()) return TWRC_FAILURE;
  Triplet t{origin, group, argument, message, data};
  if (message == MSG_PROCESSEVENT) return ProcessEvent(t);
  TwainSessionHandle session = origin ? FindTwainSession(origin->Id) : 0;
  if (!session) {
    // Without a session only the identity is asked for or a session opened;
    // nothing else answers, and no condition code is kept.
    bool identity = group == DG_CONTROL && argument == DAT_IDENTITY;
    if (identity && (message == MSG_GET || (message == MSG_OPENDS && origin))) return IdentityTriplet(t, 0);
    return TWRC_FAILURE;
  }
  if (group == DG_CONTROL) return Dispatch(kControlTable, t, session);
  if (group == DG_IMAGE) return Dispatch(kImageTable, t, session);
  return FailWith(session, TWCC_BADPROTOCOL);
}
