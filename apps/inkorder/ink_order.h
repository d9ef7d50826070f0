// The ink ordering program's whole run.
#pragma once

#include "platform/windows.h"

namespace inkorder {

// The low-ink bits of the command line's number (decimal): a text that is
// not a number reads 0, and only bits 0 and 1 count.
unsigned ParseLowInkFlags(const char* argument);

// Shows the advisory for `argument` and, however it closed, acknowledges
// the low-ink condition to the device. Answers how the advisory closed.
INT_PTR RunInkOrder(HINSTANCE module, const char* argument);

}  // namespace inkorder
