// The configuration progress dialog: alertbox's modeless status dialog,
// owned by the device window, that shows the steps of an initialization or
// a configuration reset line by line.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

// Creates the dialog when the record has none: hidden behind the record's
// delay (timer 1 of the device window shows it), else shown at once without
// activating. `text` 0 takes the sizing text. 0, or -1 when no dialog could
// be made (the steps then run without one).
VdiError VdiShowProgress(std::uint8_t* record, UINT caption, UINT text, WORD style);

// Adds a line: `text` (a text, or a string id as MAKEINTRESOURCE), for a
// negative `code` its error text on a line of its own, with `done` the
// suffix that ends a step; then yields so the dialog paints.
void VdiProgressLine(std::uint8_t* record, VdiError code, LPCSTR text, BOOL done);

// Ends the line of a step with "Done", or "Error!" and the error text of a
// negative `result`; answers `result`.
VdiError VdiProgressDone(std::uint8_t* record, VdiError result);

// Closes the dialog: a visible one with a close delay stays until timer 1,
// otherwise it is destroyed.
void VdiCloseProgress(std::uint8_t* record);

}  // namespace devgate
