// The scan job record of PROP_StartFaxScan (layout atop fax_scan.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace propdeck {

// The 660-byte record with the caller's text (and its terminator) after it.
std::vector<std::uint8_t> BuildFaxScanRecord(const std::string& module_path, const std::string& scan_file,
                                              const char* text);

}  // namespace propdeck
