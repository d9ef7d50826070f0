// One batch of the send client's traps turned into send machine events, as
// a pure function of the traps and what the machine reads on the way.
#pragma once

#include <functional>
#include <vector>

#include "platform/windows.h"

namespace faxflow {

inline constexpr WORD kObjStage = 82;
inline constexpr WORD kObjSendResult = 83;
inline constexpr WORD kObjPage = 84;

struct SendTrap {
  WORD object;
  DWORD value;  // the first 4 bytes of the trap's value
};

// What the batch reads: whether the device's job is the machine's (the
// argument: 0 for the stage trap, 1 for the page trap) and the send result
// (object 83, read on stage 5).
struct TrapReads {
  std::function<bool(int)> ours;
  std::function<DWORD()> send_result;
};

// The stage and page the batch leaves.
struct TrapProgress {
  DWORD previous_stage = 1;
  DWORD stage = 1;
  BYTE page = 0;
};

struct TrapBatch {
  std::vector<int> events;  // in order
  int beeps = 0;            // object 83 alone sounds the default beep
};

TrapBatch ReadTrapBatch(const std::vector<SendTrap>& traps, const TrapReads& reads, TrapProgress& progress);

}  // namespace faxflow
