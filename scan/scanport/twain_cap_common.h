// What the capability handlers share: the call they get, the answers they
// build, and the rules common to all (queries in every state, sets and
// resets in state 4 only). A handler answers a condition code:
// TWCC_SUCCESS for success.
#pragma once

#include <vector>

#include "scan/scanport/twain_client_record.h"
#include "scan/scanport/twain_containers.h"

namespace scanport {

struct CapCall {
  TwainClient& s;
  TW_UINT16 message;
  TW_CAPABILITY& cap;
};

using CapHandler = TW_UINT16 (*)(CapCall& call);

inline bool IsQuery(TW_UINT16 message) {
  return message == MSG_GET || message == MSG_GETCURRENT || message == MSG_GETDEFAULT;
}
// A set or reset is taken in state 4 only.
inline TW_UINT16 SetState(const CapCall& c) { return c.s.state == kStateOpen ? TWCC_SUCCESS : TWCC_SEQERROR; }

inline TW_UINT16 AnswerOne(CapCall& c, TW_UINT16 type, TW_UINT32 item) {
  return MakeOneValue(c.cap, type, item) ? TWCC_SUCCESS : TWCC_LOWMEMORY;
}
inline TW_UINT16 AnswerList(CapCall& c, TW_UINT16 type, const std::vector<TW_UINT32>& items, TW_UINT32 current,
                            TW_UINT32 default_index) {
  return MakeEnumeration(c.cap, type, items, current, default_index) ? TWCC_SUCCESS : TWCC_LOWMEMORY;
}

// Resolution and physical size, which depend on the units.
TW_UINT16 ResolutionCap(CapCall& c);
TW_UINT16 NativeResolutionCap(CapCall& c);
TW_UINT16 PhysicalWidthCap(CapCall& c);
TW_UINT16 PhysicalHeightCap(CapCall& c);

}  // namespace scanport
