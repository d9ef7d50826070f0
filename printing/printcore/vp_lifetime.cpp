// Deleting virtual printers and telling waiters that one came or went.
#include "printing/printcore/vp_lifetime.h"

#include "platform/windows.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_table.h"

namespace printcore_internal {

void SignalDestrConstr() {
  HANDLE event = OpenEvent(EVENT_MODIFY_STATE, FALSE, kDestrConstrEvent);
  if (!event) return;
  SetEvent(event);
  CloseHandle(event);
}

void DeleteVirtualPrinter(VirtualPrinter* printer) {
  TableRemove(printer);
  delete printer;
  SignalDestrConstr();
}

}  // namespace printcore_internal
