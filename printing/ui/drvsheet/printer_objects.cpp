// GetPerPrinter.
#include "printing/ui/drvsheet/printer_objects.h"

// Builds the object in a local and hands it over only on error 0, so a failed creation is
// destroyed here and the caller's pointer stays null.
std::int32_t GetPerPrinter(HANDLE printer, const char16_t* printerName, std::unique_ptr<PerPrinter>* out) {
  out->reset();
  std::int32_t error = 0;
  std::unique_ptr<PerPrinter> made;
  if (printerName != nullptr)
    made.reset(printer ? new PerPrinter(&error, u"", printerName, printer) : new PerPrinter(&error, u"", printerName));
  else
    made.reset(new PerPrinter(&error, printer));
  if (error == 0) *out = std::move(made);
  return error;
}
