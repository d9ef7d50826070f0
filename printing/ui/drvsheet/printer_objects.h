// The two objects every entry point opens for a printer: its per-printer
// object and its capability object, each released by its owner.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/handles.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_capabilities.h"
#include "printing/ui/drvsheet/per_printer.h"

// With a name: the printer of that name on an empty port list, with the
// handle when one is given; else the printer of the handle. The creation's
// error (0 = success); `out` is null unless it succeeded.
std::int32_t GetPerPrinter(HANDLE printer, const char16_t* printerName, std::unique_ptr<PerPrinter>* out);

// The printer's capability object while this lives.
class CapabilityObject {
 public:
  explicit CapabilityObject(CSPerPrinter* printer) {
    status_ = printer ? VPCapGetPtr2(&caps_, printer) : -1;
    if (status_ < 0) caps_ = nullptr;
  }
  ~CapabilityObject() {
    if (caps_) VPCapFreePtr(caps_);
  }
  CapabilityObject(const CapabilityObject&) = delete;
  CapabilityObject& operator=(const CapabilityObject&) = delete;

  VPCapabilities* get() const { return caps_; }
  VPCapabilities* operator->() const { return caps_; }
  explicit operator bool() const { return caps_ != nullptr; }
  std::int32_t status() const { return status_; }
  // The model index the file reports; 0 when it cannot be read.
  std::uint32_t PrinterIndex() const {
    std::uint32_t index = 0;
    if (!caps_ || caps_->GetPrinterIndex(&index) < 0) return 0;
    return index;
  }

 private:
  VPCapabilities* caps_ = nullptr;
  std::int32_t status_ = -1;
};
