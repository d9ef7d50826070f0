// The trap batch of send_traps.h. A stage trap gives its stage's event; a
// page trap of our job the page event; after a result trap alone, a page
// trap not ours or a trap of another object, the event an earlier trap of
// the batch gave is handed on once more.
#include "fax/control/faxflow/machines/send_traps.h"

#include "fax/control/faxflow/machines/machine_events.h"

namespace faxflow {
namespace {

constexpr DWORD kLastStage = 5;

}  // namespace

TrapBatch ReadTrapBatch(const std::vector<SendTrap>& traps, const TrapReads& reads, TrapProgress& progress) {
  TrapBatch batch;
  int earlier = kEvNone;
  auto give = [&](int event) {
    if (event == kEvNone) return;
    batch.events.push_back(event);
    earlier = event;
  };
  auto repeat = [&] {
    if (earlier != kEvNone) batch.events.push_back(earlier);
  };
  for (const SendTrap& trap : traps) {
    if (trap.object == kObjStage) {
      progress.previous_stage = progress.stage;
      progress.stage = trap.value;
      bool backwards = trap.value < progress.previous_stage;
      if (!reads.ours(0) || backwards || trap.value < 1 || trap.value > kLastStage) give(kEvStageNotOurs);
      else if (trap.value < kLastStage) give(kEvStage1 + static_cast<int>(trap.value) - 1);
      else if (int event = StageFiveEvent(reads.send_result()); event != kEvNone) give(event);
      else earlier = kEvNone;  // colour refused: the transfer's status tells it, nothing is repeated
    } else if (trap.object == kObjPage && reads.ours(1)) {
      progress.page = static_cast<BYTE>(trap.value);
      give(kEvPage);
    } else {
      if (trap.object == kObjSendResult) ++batch.beeps;
      repeat();
    }
  }
  return batch;
}

}  // namespace faxflow
