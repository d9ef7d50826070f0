// The shared objects a status server keeps with the rest of the suite through
// objbus, loaded by name: "ActiveTask" (what the toolbox is doing, a bit set),
// "ActivePrintPage" (the page counter) and "CancelActiveTasks" (a cancel
// asked by another program, reaching the server as message 1030 with wParam
// the registration). Without the library or its entry points nothing is
// shared and every call does nothing.
#pragma once

#include <cstdint>

#include "platform/base/handles.h"
#include "platform/base/wintypes.h"

namespace carepanel {

struct PrinterStatusRecord;

// "ActiveTask" bits the toolbox owns, by service state.
inline constexpr std::int32_t kTaskPrinting = 0x08;  // state 1, a job
inline constexpr std::int32_t kTaskCleaning = 0x20;  // state 2
inline constexpr std::int32_t kTaskAligning = 0x40;  // state 5

class SharedTaskObjects {
 public:
  // Loads "objbus.DLL", enters its six entry points in the record, registers
  // the three objects for `device` and asks for 1030 to `window` when
  // "CancelActiveTasks" changes.
  SharedTaskObjects(PrinterStatusRecord& record, HWND window, std::uint32_t device);
  // Clears the trap, unregisters the objects and frees the library.
  ~SharedTaskObjects();
  SharedTaskObjects(const SharedTaskObjects&) = delete;
  SharedTaskObjects& operator=(const SharedTaskObjects&) = delete;

  // True when `wParam` of a 1030 is the "CancelActiveTasks" registration
  // (compared as 32 bits).
  bool IsCancelRegistration(WPARAM wParam) const;
  // "ActiveTask", -1 when it cannot be read.
  std::int32_t ActiveTask() const;
  // Writes the service state's bits into "ActiveTask" when they change it
  // (states 0 and 1 publish the page counter first; 3 and 4 leave it).
  void PublishServiceState(std::uint32_t state, std::uint8_t pageCounter);
  // "ActivePrintPage" gets the counter when it differs (a value of -1 stays).
  void PublishPageCounter(std::uint8_t pageCounter);

 private:
  std::int32_t Read(std::uintptr_t registration) const;

  PrinterStatusRecord& record_;
  HWND window_;
  HMODULE module_ = nullptr;
};

// The default device of the product section ("DefDevID"), 0 when none.
std::uint32_t DefaultDevice();

}  // namespace carepanel
