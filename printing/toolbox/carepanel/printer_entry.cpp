// A printer entry: its names are copied into its status record once.
#include "printing/toolbox/carepanel/printer_entry.h"

#include <algorithm>

#include "printing/common/cs_per_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/toolbox/carepanel/model_resource_table.h"
#include "printing/toolbox/carepanel/status_server.h"

namespace carepanel {

namespace {

// Copies at most capacity - 1 units and terminates.
template <std::size_t N>
void CopyName(char16_t (&to)[N], const std::u16string& from) {
  // Leaves room for the terminator: an array of 4 takes 3 units of a longer name.
  std::size_t n = std::min(from.size(), N - 1);
  std::copy_n(from.begin(), n, to);
  to[n] = 0;
}

}  // namespace

PrinterEntry::PrinterEntry(const std::u16string& friendlyName, const std::u16string& modelName,
                           const std::u16string& port, std::uint32_t model)
    : friendlyName_(friendlyName),
      port_(port),
      modelName_(modelName),
      model_(model),
      portType_(GetPortType(port.c_str())) {
  // The record's copies may be cut to fit their arrays; the string members keep the full names,
  // and StatusReadable uses those.
  CopyName(record_.friendlyName, friendlyName);
  CopyName(record_.modelName, modelName);
  CopyName(record_.portName, port);
}

PrinterEntry::~PrinterEntry() = default;

bool PrinterEntry::StatusReadable() const {
  std::int32_t error = 0;
  CSPerPrinter printer(&error, u"", friendlyName_.c_str());  // its ports from the spooler
  // A pooled printer is refused before its port is looked at. If the lookup fails, this test is
  // skipped and the port type alone decides.
  if (error == 0 && printer.IsPrinterPooled() != 0) return false;
  if (LocalPort()) return BidiEnabled(port_.c_str(), modelName_.c_str(), 0) != 0;
  // A network printer is readable only while it has a status server that is ready; other non-local
  // ports never are.
  return IsNetwork() && server_ && server_->Ready();
}

std::int32_t PrinterEntry::CreateStatusServer(HWND mainWindow) {
  // The old server is released before its replacement is built. If Create fails, server_ stays
  // null and a network printer reads as unreadable.
  server_.reset();
  auto server = std::make_unique<StatusServer>(*this, SelectModelRecord(model_), mainWindow);
  if (!server->Create()) return kEntryFailed;
  server_ = std::move(server);
  return 0;
}

}  // namespace carepanel
