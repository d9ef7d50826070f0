// The profile's printer sections, kept as printers are added and deleted
// (internal to the spooler stand-in).
#pragma once

#include <string>

namespace lumaro::print {
void ProfileAddPrinter(const std::string& name, const std::string& driver, const std::string& port);
void ProfileDeletePrinter(const std::string& name);
}  // namespace lumaro::print
