// The system log: every change a stand-in of the system makes (services,
// devices, printer drivers, monitors, privileges, deletions at the next
// start), in the order made by any process of the root, so tests and the
// demo see what a program did to the system. Kept below the root
// ("kernel/system-log"), one record a line like the launch log.
#pragma once

#include <string>
#include <vector>

#include "platform/base/export.h"

namespace lumaro {

struct SystemRecord {
  std::string facility;                // "services", "setupapi", "spooler", "privileges", "files"
  std::string call;                    // "DeleteService", "SetupDiCallClassInstaller", ...
  std::vector<std::string> arguments;  // what the change was made to
  long result = 0;                     // what the call answered (TRUE/FALSE, or an error code)
};

PLATFORM_API void AppendSystemRecord(const SystemRecord& record);
PLATFORM_API std::vector<SystemRecord> SystemLog();

}  // namespace lumaro
