// The end of a virtual printer, shared by VPDestroy and its last reference:
// a printer that still holds references leaves the table at VPDestroy and is
// deleted when the last one goes; one whose last reference goes while no job
// and no device context use it is deleted then. Every creation and deletion
// sets the named event "VPDestrConstrEvent" when some process made it, so
// that a toolbox waiting for its printer to be re-created goes on at once.
// Internal to printcore.
#pragma once

class VirtualPrinter;

namespace printcore_internal {

inline constexpr const char* kDestrConstrEvent = "VPDestrConstrEvent";

// Sets "VPDestrConstrEvent" when it exists; nothing otherwise.
void SignalDestrConstr();
// Deletes the printer (already out of the table or taken out now) and signals.
void DeleteVirtualPrinter(VirtualPrinter* printer);

}  // namespace printcore_internal
