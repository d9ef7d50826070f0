// The toolbox's handle on a printer's virtual printer: it obtains the virtual
// printer (making one when no job has), holds a reference on it, and gives
// neutral answers while it has none.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/handles.h"

class VirtualPrinter;
struct DEVSTATE;

namespace carepanel {

class PrinterEntry;

inline constexpr std::int32_t kLinkNotReady = -2;
inline constexpr std::int32_t kLinkNoPort = -1101;

class VirtualPrinterLink {
 public:
  // `error` receives 0, -903 when no virtual printer can be had, or -1101
  // for a port type that has none (neither LPT/DOT4 nor network).
  VirtualPrinterLink(const PrinterEntry& entry, bool acceptTrapErrors, std::int32_t* error);
  ~VirtualPrinterLink();
  VirtualPrinterLink(const VirtualPrinterLink&) = delete;
  VirtualPrinterLink& operator=(const VirtualPrinterLink&) = delete;

  bool Ready() const { return printer_ != nullptr && !modelName_.empty() && !port_.empty(); }
  bool TrapsEnabled() const { return trapsEnabled_; }
  VirtualPrinter* Printer() const { return printer_; }

  std::int32_t EnableTraps(HWND target, std::uint32_t kinds);
  std::int32_t DisableTraps(HWND target);
  std::int32_t SetTraps(HWND target, std::uint32_t kinds);
  std::int32_t FindState(DEVSTATE* state, std::int32_t window, std::int32_t kind);
  std::int32_t ControlPrinter(std::int32_t command, std::int32_t* values, std::int32_t count);
  std::int32_t SetAlignState(std::int32_t state);
  std::int32_t PortBusy(const char16_t* port) const;
  std::int32_t StatusLevel();
  int PrintEngineReady();
  // The virtual printer's photo-pen answer for the entry's port; 0 without one.
  std::int32_t PhotoPen();

 private:
  const PrinterEntry& entry_;
  VirtualPrinter* printer_ = nullptr;
  bool trapsEnabled_ = false;
  bool acceptTrapErrors_;
  std::u16string modelName_;
  std::u16string port_;
};

}  // namespace carepanel
