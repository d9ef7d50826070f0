// A small hidden window that hosts the send and receive machines as the
// fax control window will: messages 2024 to 2027 handed on, and a 5-s tick
// (its own timer, or a call).
#pragma once

#include "fax/control/faxflow/machines/machine_control.h"
#include "fax/control/faxflow/machines/machine_events.h"
#include "platform/windows.h"

namespace faxflow::test {

class MachineHost {
 public:
  // Starts the machines; with `timer` a 5-s timer (root clock) ticks them.
  explicit MachineHost(bool timer, HWND progress_window = {}, UINT progress_message = 0) {
    WNDCLASS wc{};
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "fax machine host";
    RegisterClass(&wc);
    hwnd_ = CreateWindow("fax machine host", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    StartMachines(hwnd_, progress_window, progress_message);
    if (timer) SetTimer(hwnd_, kTickTimer, kPollIntervalMs, nullptr);
  }
  ~MachineHost() {
    KillTimer(hwnd_, kTickTimer);
    StopMachines();
    DestroyWindow(hwnd_);
  }
  MachineHost(const MachineHost&) = delete;
  MachineHost& operator=(const MachineHost&) = delete;
  HWND hwnd() const { return hwnd_; }
  void Tick() { MachinesTick(); }

 private:
  static constexpr UINT_PTR kTickTimer = 1;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (msg == WM_TIMER && wparam == kTickTimer) {
      MachinesTick();
      return 0;
    }
    if (MachinesMessage(msg, wparam, lparam)) return 0;
    return DefWindowProc(hwnd, msg, wparam, lparam);
  }
  HWND hwnd_;
};

}  // namespace faxflow::test
