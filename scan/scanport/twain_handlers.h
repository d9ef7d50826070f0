// The data source's handlers, one per data argument type, and the way they
// fail: each gets the triplet and the session and answers a TWRC_ code,
// having stored the condition code of a failure in the session.
#pragma once

#include "scan/scanport/twain_client_record.h"

namespace scanport {

struct Triplet {
  TW_IDENTITY* origin;
  TW_UINT32 group;
  TW_UINT16 argument;
  TW_UINT16 message;
  TW_MEMREF data;
};

using TwainHandler = TW_UINT16 (*)(const Triplet& triplet, TwainSessionHandle session);

// Stores `condition` in the session (when there is one and it can be
// locked) and answers TWRC_FAILURE.
TW_UINT16 FailWith(TwainSessionHandle session, TW_UINT16 condition);

// DAT_IDENTITY; `session` is 0 for an origin without one.
TW_UINT16 IdentityTriplet(const Triplet& triplet, TwainSessionHandle session);
TW_UINT16 UserInterfaceTriplet(const Triplet& triplet, TwainSessionHandle session);
TW_UINT16 StatusTriplet(const Triplet& triplet, TwainSessionHandle session);
TW_UINT16 CapabilityTriplet(const Triplet& triplet, TwainSessionHandle session);
// DAT_IMAGEINFO, DAT_IMAGELAYOUT, DAT_SETUPMEMXFER, DAT_SETUPFILEXFER and
// DAT_XFERGROUP, chosen by the triplet's data argument type.
TW_UINT16 PageSetupTriplet(const Triplet& triplet, TwainSessionHandle session);
TW_UINT16 PendingXferMsg(const Triplet& triplet, TwainSessionHandle session);
TW_UINT16 ImageMemoryXferMsg(const Triplet& triplet, TwainSessionHandle session);
TW_UINT16 ImageNativeXferMsg(const Triplet& triplet, TwainSessionHandle session);
TW_UINT16 ImageFileXferMsg(const Triplet& triplet, TwainSessionHandle session);

}  // namespace scanport
