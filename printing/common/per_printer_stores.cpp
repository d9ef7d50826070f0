// Store sections named after one printer.
#include <string>

#include "printing/common/cs_per_printer.h"
#include "printing/common/cs_strings.h"
#include "printing/common/per_cis.h"

namespace {

// The section name from one of the printer's strings, behind a prefix.
std::int32_t SectionOf(CSPerPrinter* printer, std::uint16_t index, const char* prefix, std::string* section) {
  // The null test stands first because m_IsInvariant() is called through the pointer.
  if (printer == nullptr || !printer->m_IsInvariant()) return kPerPrinterBadArgument;
  char16_t text[260];
  std::int32_t result = printer->GetStr(index, text, 260);
  // A string too long for the buffer comes back as an error, so a cut name never selects a
  // section.
  if (result != 0) return result;
  if (text[0] == 0) return kPerPrinterAbsent;
  char narrow[260];
  CSiChar2Char(narrow, text);
  *section = std::string(prefix) + narrow;
  return 0;
}

}  // namespace

// When SectionOf fails, OpenSection is skipped, section_ keeps its zeros and IsValid() stays
// false; a caller that passes a null error can still ask IsValid().
#define PER_PRINTER_SECTION(Class, index, prefix)                       \
  Class::Class(std::int32_t* error, CSPerPrinter* printer) {           \
    std::string section;                                               \
    std::int32_t result = SectionOf(printer, index, prefix, &section); \
    if (result == 0) result = OpenSection(section.c_str());            \
    if (error != nullptr) *error = result;                             \
  }

// For a printer named "QX Desk" the first two open "QX Desk" and "User:QX Desk".
PER_PRINTER_SECTION(PerFriendlyName, kPPName, "")
PER_PRINTER_SECTION(PerUserFriendlyName, kPPName, "User:")
PER_PRINTER_SECTION(PerPort, kPPPort, "")
PER_PRINTER_SECTION(PerModelNumber, kPPModelName, "")
