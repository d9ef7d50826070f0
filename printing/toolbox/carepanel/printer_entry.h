// One installed printer of the toolbox's model: its names, port type, status
// record and status server.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/handles.h"
#include "printing/toolbox/carepanel/printer_status_record.h"

namespace carepanel {

inline constexpr std::int32_t kEntryFailed = 240;

class PrinterEntry {
 public:
  PrinterEntry(const std::u16string& friendlyName, const std::u16string& modelName, const std::u16string& port,
               std::uint32_t model);
  ~PrinterEntry();
  PrinterEntry(const PrinterEntry&) = delete;
  PrinterEntry& operator=(const PrinterEntry&) = delete;

  const std::u16string& FriendlyName() const { return friendlyName_; }
  const std::u16string& Port() const { return port_; }
  const std::u16string& ModelName() const { return modelName_; }
  std::uint32_t Model() const { return model_; }
  // 1 LPT or DOT4, 2 COM, 4 FILE or a drive path, 5 any other (network).
  std::int32_t PortType() const { return portType_; }
  bool LocalPort() const { return portType_ >= 1 && portType_ <= 3; }
  bool IsNetwork() const { return portType_ == 5; }
  // The port is exactly "FILE" or "GENI".
  bool FilePort() const { return port_ == u"FILE" || port_ == u"GENI"; }
  PrinterStatusRecord& Record() { return record_; }
  const PrinterStatusRecord& Record() const { return record_; }
  // Makes the entry's own status server, which reports to `mainWindow`: 0
  // when its window exists, else 240 (and no server).
  std::int32_t CreateStatusServer(HWND mainWindow);
  StatusServer* Server() const { return server_.get(); }
  // Whether the toolbox can read the printer's status: never for a pooled
  // printer; on a local port when the port is bidirectional; on the network
  // when the status server is ready (reachable, traps on).
  bool StatusReadable() const;

 private:
  std::u16string friendlyName_;
  std::u16string port_;
  std::u16string modelName_;
  std::uint32_t model_;
  std::int32_t portType_;
  PrinterStatusRecord record_{};
  std::unique_ptr<StatusServer> server_;  // goes before the record it writes
};

}  // namespace carepanel
