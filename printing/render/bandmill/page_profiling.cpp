/*
 * Times spool writes in one stopwatch slot: start and stop bracket a write, and the page end logs
 * the slot's figures and clears them. Without a watch, all three calls do nothing.
 */
#include "printing/render/bandmill/page_profiling.h"

#include "printing/common/cs_profiling.h"

namespace bandmill {
namespace {

constexpr int kSpoolWriteSlot = 34;
constexpr int kPageCategory = 104;

}  // namespace

void ProfileSpoolWriteStart() {
  if (CSQXAWatch* watch = CSQXAGetWatch()) watch->AverageEventStart(kSpoolWriteSlot);
}

void ProfileSpoolWriteStop() {
  if (CSQXAWatch* watch = CSQXAGetWatch()) watch->AverageEventStop(kSpoolWriteSlot);
}

void ProfilePageEnd() {
  CSQXAWatch* watch = CSQXAGetWatch();
  if (watch == nullptr) return;
  if (CSProfLog* log = CSQXAGetLog()) {
    log->WriteAvgEvent(kPageCategory, 0, 0, "LOGPAGE::Download", watch->GetAvgN(kSpoolWriteSlot),
                       watch->GetAvgTotalTime(kSpoolWriteSlot), watch->GetAvgShortest(kSpoolWriteSlot),
                       watch->GetAvgLongest(kSpoolWriteSlot));
  }
  // Reset even when there is no log, so the next page does not inherit these figures.
  watch->AverageReset(kSpoolWriteSlot);
}

}  // namespace bandmill
