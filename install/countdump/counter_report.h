// The counter report: the identity keys and the last three counter samples of
// one device, copied from the device data file into the service report INI.
#pragma once

#include <string>

#include "platform/windows.h"

namespace countdump {

struct ReportFiles {
  long device = 0;
  std::string device_file;   // the device data file, "QXLM_REG.INI"
  std::string config_file;   // "qxlfru.ini": the report's name and key names
  std::string report_file;   // empty when no report can be written
  std::string product;       // the report section of the identity keys
};

// The device of the install value `NextNewDevice` (its third field) and the
// files below the data and register directories of the registry.
ReportFiles LocateReportFiles();

// Writes the report; the exit code: 0 when a sample was processed, else -1.
int WriteCounterReport(const ReportFiles& files);

// The section name of a sample's time: years since 1900, month, day, hour
// and minute in local time, two digits each at least ("1010410..." for 2001).
std::string SampleSectionName(std::time_t when);

}  // namespace countdump
