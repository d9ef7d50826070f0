// The virtual printer link of one printer entry.
#include "printing/toolbox/carepanel/virtual_printer_link.h"

#include "printing/common/cs_per_printer.h"
#include "printing/printcore/tbox_inst_table.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/toolbox/carepanel/printer_entry.h"

namespace carepanel {

namespace {

constexpr std::int32_t kNoVirtualPrinter = -903;

// The virtual printer is asked for last, so each early return leaves `place` as the caller set it.
std::int32_t Obtain(const PrinterEntry& entry, const std::u16string& port, VirtualPrinter** place) {
  std::uint32_t jobId = 0;
  {
    // The inner block destroys the table before the printer object is built. The job id stays 0
    // unless the table is valid and TakePendingJob answers exactly 1.
    TboxInstTable table;
    if (table.IsValid() && table.TakePendingJob(entry.Model(), &jobId) != 1) jobId = 0;
  }
  if (entry.PortType() != 1 && entry.PortType() != 5) return kLinkNoPort;
  std::int32_t error = 0;
  CSPerPrinter printer(&error, port.c_str(), entry.FriendlyName().c_str());
  if (error != 0) return kNoVirtualPrinter;
  CSPerPrinter* printerPlace = nullptr;
  return VPGetPointer2(&printer, place, &printerPlace, jobId);
}

}  // namespace

// The model name and port are copied, but the entry is kept by reference and read again in
// SetAlignState, so it must outlive the link.
VirtualPrinterLink::VirtualPrinterLink(const PrinterEntry& entry, bool acceptTrapErrors, std::int32_t* error)
    : entry_(entry), acceptTrapErrors_(acceptTrapErrors), modelName_(entry.ModelName()), port_(entry.Port()) {
  std::int32_t r = Obtain(entry, port_, &printer_);
  // After an error no pointer is kept, so no reference is counted and the destructor has none to
  // give back.
  if (r != 0) printer_ = nullptr;
  if (printer_ != nullptr) printer_->IncrementReferenceCount();
  if (error != nullptr) *error = r;
}

VirtualPrinterLink::~VirtualPrinterLink() {
  if (printer_ != nullptr) printer_->DecrementReferenceCount();
}

// While traps are on, a new target or new kinds are ignored and the answer is 0; changing them
// takes DisableTraps first, or SetTraps directly.
std::int32_t VirtualPrinterLink::EnableTraps(HWND target, std::uint32_t kinds) {
  if (trapsEnabled_) return 0;
  return SetTraps(target, kinds);
}

std::int32_t VirtualPrinterLink::DisableTraps(HWND target) {
  if (!trapsEnabled_) return 0;
  return SetTraps(target, 0);
}

std::int32_t VirtualPrinterLink::SetTraps(HWND target, std::uint32_t kinds) {
  if (!Ready()) return kLinkNotReady;
  std::int32_t r = printer_->EnableTraps(target, kinds);
  // Accepting trap errors is a setting ("trapfailok", on by default).
  if (r != 0 && r != kLinkNoPort && r != kLinkNotReady && acceptTrapErrors_) r = 0;
  // A tolerated error counts as success here: with kinds 3 and an answer of -5, r becomes 0 and
  // the flag turns on. An error that is returned leaves the flag as it was.
  if (r == 0) trapsEnabled_ = kinds != 0;
  return r;
}

std::int32_t VirtualPrinterLink::FindState(DEVSTATE* state, std::int32_t window, std::int32_t kind) {
  if (!Ready()) return kLinkNotReady;
  return printer_->FindState(state, window, kind);
}

std::int32_t VirtualPrinterLink::ControlPrinter(std::int32_t command, std::int32_t* values, std::int32_t count) {
  if (!Ready()) return kLinkNotReady;
  return printer_->ControlPrinter(command, values, count);
}

// Builds its own printer object from the port and friendly name, so it works even when Ready() is
// false.
std::int32_t VirtualPrinterLink::SetAlignState(std::int32_t state) {
  std::int32_t error = 0;
  CSPerPrinter printer(&error, port_.c_str(), entry_.FriendlyName().c_str());
  if (error != 0) return error;
  return VPSetAlignState(&printer, state);
}

std::int32_t VirtualPrinterLink::PortBusy(const char16_t* port) const {
  return IsVPPortBusy(port);
}

std::int32_t VirtualPrinterLink::StatusLevel() {
  if (!Ready()) return 0;
  return printer_->PMLStatusLevel();
}

// Without a usable link the engine counts as ready, unlike the 0 that StatusLevel gives.
int VirtualPrinterLink::PrintEngineReady() {
  if (!Ready()) return 1;
  return printer_->PrintEngineReady();
}

// Needs only the pointer, not Ready(); the pen state is dropped and only the return value is
// passed on.
std::int32_t VirtualPrinterLink::PhotoPen() {
  if (printer_ == nullptr) return 0;
  std::uint16_t penState = 0;
  return printer_->IsPhotoPen(port_.c_str(), &penState);
}

}  // namespace carepanel
