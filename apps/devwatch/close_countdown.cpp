#include "apps/devwatch/close_countdown.h"

namespace devwatch {

CloseCountdown::Action CloseCountdown::OnClientCount(WORD before, WORD after, WORD delay) {
  if (before == 1 && after == 0) {
    if (!auto_close_) return Action::kNone;
    ticks_ = delay;
    return delay == 0 ? Action::kCloseNow : Action::kNone;
  }
  if (after > before) ticks_ = 0;
  // Down to one client: that one is this program's own, which it gives up.
  if (before == 2 && after == 1) return Action::kUnregisterOwnClient;
  return Action::kNone;
}

void CloseCountdown::OnShutdownRequest(int other_clients) { ticks_ = other_clients == 0 ? 1 : 10; }

bool CloseCountdown::Tick() {
  if (ticks_ < 1) return false;
  return --ticks_ == 0;
}

}  // namespace devwatch
