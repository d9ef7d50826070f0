// The private page fields of a devmode handed to the graphics driver.
#pragma once

#include <cstdint>

#include "printing/driver/devmode/nt_devmode.h"

class CSPerPrinter;

// Paper size, margins and printable area (pixels and millimetres) of the
// devmode's paper at its resolutions and orientation (a banner job's letter
// and A4 looked up as 269 and 270): the status of opening the capability
// object, negative with the fields untouched. A paper the file does not
// describe, a resolution below 1 or margins wider than the paper leave the
// fields as they are.
std::int32_t SetPrivateDMPageFields(NTDEVMODE* devmode, CSPerPrinter* printer);
// The machine-wide "UserModeText" (1 stored when absent) into the devmode: 0.
std::int32_t SetPrivateDMHackerFields(NTDEVMODE* devmode);
