// Tells the device that the low-ink condition has been seen.
#pragma once

namespace inkorder {

// Registers the device client "lpcstrLowOnInk", sets management object 126
// (the low-ink notification) to 0 as a 4-byte collection, and lets the
// client go; false when any step failed.
bool AcknowledgeLowInk();

}  // namespace inkorder
