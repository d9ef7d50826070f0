// The printer's capabilities object for a spooler handle, freed with its
// owner; null when the per-printer object or the capability file cannot be
// had.
#pragma once

#include <memory>

#include "platform/base/wintypes.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_capabilities.h"

namespace devmode_internal {

struct CapabilitiesDeleter {
  void operator()(VPCapabilities* c) const { VPCapFreePtr(c); }
};
using Capabilities = std::unique_ptr<VPCapabilities, CapabilitiesDeleter>;

Capabilities CapabilitiesOf(HANDLE printer);

}  // namespace devmode_internal
