/*
 * Reads the low-ink bits from the argument, shows the advisory and acknowledges to the device
 * after it has closed.
 */
#include "apps/inkorder/ink_order.h"

#include <cstdlib>

#include "apps/inkorder/advisory_dialog.h"
#include "apps/inkorder/device_ack.h"

namespace inkorder {

unsigned ParseLowInkFlags(const char* argument) {
  if (!argument) return 0;
  char* end = nullptr;
  const long value = std::strtol(argument, &end, 10);
  // No digit was read, as with "low" or "". In "0x3" the leading 0 is read and the x stops it,
  // giving 0 as well.
  if (end == argument) return 0;
  return static_cast<unsigned>(value) & (kLowInkBlack | kLowInkColour);
}

INT_PTR RunInkOrder(HINSTANCE module, const char* argument) {
  const INT_PTR closed = RunAdvisory(module, ParseLowInkFlags(argument));
  AcknowledgeLowInk();
  return closed;
}

}  // namespace inkorder
