// The management-language binder: a printer's status, supplies and service
// requests through the device interface library, for the encapsulator of a
// printer whose capabilities say it has one. Its channel is a devgate client
// bound to the device registered on the printer's port, connected at its
// first use; without devgate or a device there it answers status level 0,
// and the encapsulator's fixed answers apply.
//
// Every operation may be called from the job's thread and the status side's
// at once; the binder serialises them. PMLTrapMux routes device traps to the
// binders of the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

#include "platform/base/handles.h"
#include "printing/common/cs_per_printer.h"
#include "printing/printcore/page_types.h"
#include "printing/printcore/printcore_api.h"

class EventList;
class VPCapabilities;
namespace printcore_internal {
struct DevgateLink;
}

// The answer of a state query while the device cannot be reached.
inline constexpr std::int32_t kDeviceNotReachable = -1806;
// A pen query that no data path of this system can answer.
inline constexpr std::int32_t kPenQueryNotSupported = -1115;
// Message 1030: a device state change for the status window; wParam the
// query kind to make (0: a trap to hand to PMLTrapMux).
inline constexpr std::uint32_t kDeviceStatusMessage = 1030;

class PRINTCORE_API PMLBinder {
 public:
  PMLBinder(VPCapabilities* capabilities, CSPerPrinter& perPrinter, EventList* events, std::int32_t* error,
            std::uint32_t options);
  // Null when no memory is left (no exception).
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* pointer);
  PMLBinder(const PMLBinder&) = delete;
  PMLBinder& operator=(const PMLBinder&) = delete;
  virtual ~PMLBinder();

  // 2 from the first successful connection on; 0 while none could be made
  // (tried again at most every 10 s of the root clock).
  virtual std::int32_t StatusLevel();
  // The status interface carries the device number for usage counters.
  virtual std::int32_t OpenStatusPath();
  virtual std::int32_t CloseStatusPath();
  // The device number of the open status interface; -1 when none is open.
  std::int32_t StatusDevice();
  virtual std::int32_t CancelJob();
  // -1115: no data path of this system can ask the installed pen.
  virtual std::int32_t QueryCCMPen(std::int32_t client, std::int32_t* pen);
  virtual std::int32_t QueryPenAlign(std::int32_t* answer);
  // Four pen kinds (black, cyan, magenta, yellow) from the pens' classes; 0
  // for no known pen. -1806 while the device cannot be reached.
  virtual std::int32_t QueryPenTypes(std::int32_t* types);
  // No device values: they stay as they are.
  virtual std::int32_t QueryDVC(std::int32_t* values, std::int32_t count);
  // 1 when the second pen is of class 3, the photo cartridge.
  virtual std::int32_t IsPhotoPen();
  virtual std::int32_t PreInitializePens();
  // 0 while the device status bits hold a condition that stops the engine;
  // 1 otherwise, and when they cannot be read.
  virtual std::int32_t PrintEngineReady();
  // Change reports of the binder's objects go to the window as `message`.
  virtual std::int32_t RegisterEventMessage(std::uint16_t type, HWND window, std::uint32_t message);
  virtual std::int32_t UnregisterEventMessage(std::uint16_t type, HWND window);
  // Kinds 12, 16 and 17 (alert and level, ink levels and pen kinds, expiry
  // flags); -1806 while the device cannot be reached. Other kinds: 0, the
  // state untouched (the encapsulator gives their fixed answers).
  virtual std::int32_t FindState(DEVSTATE* state, HWND window, std::int32_t kind);
  // Service and alignment requests into the device's objects: 0; -1 for a
  // value the object cannot carry, a null value place or too few values;
  // -1806 when the device cannot be reached. Other codes: 0.
  virtual std::int32_t ControlPrinter(std::int32_t code, std::int32_t* values, std::int32_t count);
  // Kinds 7 and 19 cancel the device's print task.
  virtual std::int32_t ProcessDSMResponse(std::int32_t kind, std::uint32_t event);

  // PMLTrapMux's work for this binder: reads its waiting change reports and
  // posts its window once per kind concerned.
  void ReadTraps(std::uint16_t notification);

 private:
  bool Connect();           // with the lock held
  void Disconnect();        // with the lock held
  bool Reachable();         // connects when due; with the lock held
  void DeviceLost();        // with the lock held
  bool RegisterChannel();   // with the lock held
  std::int32_t ReadNumber(std::uint32_t index, std::uint32_t* value);
  std::int32_t ReadPenClass(std::uint32_t index, std::uint32_t* penClass);
  std::int32_t WriteNumber(std::uint32_t index, std::int32_t value);
  void SetNotifications(bool on);

  std::recursive_mutex mutex_;
  CSPerPrinter perPrinter_;
  EventList* events_ = nullptr;  // the encapsulator's, not owned
  printcore_internal::DevgateLink* devgate_ = nullptr;
  std::uint32_t client_ = 0;
  std::int32_t port_ = -1;  // the device port of the printer's port name; -1 none
  std::int32_t device_ = -1;
  std::int32_t level_ = 0;
  bool registered_ = false;     // the channel's registration is live
  bool lostPosted_ = false;     // the window heard that the device is gone
  bool statusPathOpen_ = false;
  std::uint64_t nextAttempt_ = 0;
  HWND window_ = nullptr;
  std::uint32_t message_ = 0;
};
