// When the device manager program ends by itself: a countdown in timer
// ticks, started when the last client of the library has left (in
// auto-close mode, with the library's shutdown delay) or when the suite is
// asked to shut down, and cancelled when a client registers again.
#pragma once

#include "platform/windows.h"

namespace devwatch {

class CloseCountdown {
 public:
  explicit CloseCountdown(bool auto_close) : auto_close_(auto_close) {}

  enum class Action { kNone, kUnregisterOwnClient, kCloseNow };
  // The client count changed from `before` to `after`; `delay` is the
  // library's shutdown delay in ticks.
  Action OnClientCount(WORD before, WORD after, WORD delay);
  // The suite is shutting down; `other_clients` registered besides this
  // program's own.
  void OnShutdownRequest(int other_clients);
  // One timer tick: true when the countdown has run out.
  bool Tick();

  int ticks_left() const { return ticks_; }

 private:
  bool auto_close_;
  int ticks_ = 0;  // 0: no countdown
};

}  // namespace devwatch
