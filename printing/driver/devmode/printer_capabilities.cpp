#include "printing/driver/devmode/printer_capabilities.h"

#include "printing/common/cs_per_printer.h"

namespace devmode_internal {

Capabilities CapabilitiesOf(HANDLE printer) {
  std::int32_t error = 0;
  CSPerPrinter perPrinter(&error, printer);
  VPCapabilities* caps = nullptr;
  if (error != 0 || VPCapGetPtr2(&caps, &perPrinter) != 0) return nullptr;
  return Capabilities(caps);
}

}  // namespace devmode_internal
