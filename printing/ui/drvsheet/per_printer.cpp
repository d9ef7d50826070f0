// PerPrinter: the devmode index of the per-printer object.
#include "printing/ui/drvsheet/per_printer.h"

#include "printing/common/cs_memory.h"
#include "printing/common/per_cis.h"
#include "printing/driver/devmode/devmode.h"

namespace {
// Routes one index of the per-printer object, the devmode, to the devmode library and passes the
// others to the common services. Both directions first need the port, from KnowPort, and the
// printer name, because the library is addressed by that pair. The free functions at the end list
// printers for this driver file name.
constexpr const char16_t* kDriverFile = u"inkdrv";
}

// Tries the stored port first and has it initialised when the read fails or gives an empty string,
// then reads again. The buffer must hold kPPMaxPortList characters.
std::int32_t PerPrinter::KnowPort(char16_t* port) {
  if (GetStr(kPPPort, port, kPPMaxPortList) == 0 && port[0] != 0) return 0;
  std::int32_t error = m_InitPortName();
  if (error != 0) return error;
  return GetStr(kPPPort, port, kPPMaxPortList);
}

std::int32_t PerPrinter::GetBytes(std::uint16_t index, void* buffer, std::uint16_t size, std::uint16_t* outSize) {
  if (buffer == nullptr || !CSIsValidWritePtr(buffer, size) || outSize == nullptr ||
      !CSIsValidWritePtr(outSize, sizeof *outSize) || !m_IsInvariant())
    return kPerPrinterBadArgument;
  if (index != kDevmodeIndex) {
    std::uint32_t got = 0;
    // The base call counts in 32 bits, so the count is taken in a local and narrowed for the
    // caller.
    std::int32_t result = CSPerPrinter::GetBytes(index, buffer, size, &got);
    *outSize = static_cast<std::uint16_t>(got);
    return result;
  }
  char16_t port[kPPMaxPortList] = {};
  // From here, an error in the port, size or name returns before *outSize is written, so callers
  // must check the result before using the count.
  if (std::int32_t error = KnowPort(port); error != 0) return error;
  // The devmode library writes the whole record whenever its probe takes
  // it: a smaller stated size is refused here, before anything is written.
  if (size < kNtDevmodeSize) return kPerPrinterCut;
  char16_t name[kPPMaxName + 1] = {};
  if (std::int32_t error = GetStr(kPPName, name, kPPMaxName + 1); error != 0) return error;
  DWORD got = 0;
  std::int32_t result = GetDevMode(port, name, nullptr, static_cast<NTDEVMODE*>(buffer), nullptr, &got);
  *outSize = static_cast<std::uint16_t>(got);
  return result;
}

std::int32_t PerPrinter::SetBytes(std::uint16_t index, const void* buffer, std::uint16_t size) {
  if (buffer == nullptr || !CSIsValidReadPtr(buffer, size) || !m_IsInvariant()) return kPerPrinterBadArgument;
  if (index != kDevmodeIndex) return CSPerPrinter::SetBytes(index, buffer, size);
  char16_t port[kPPMaxPortList] = {};
  if (std::int32_t error = KnowPort(port); error != 0) return error;
  char16_t name[kPPMaxName + 1] = {};
  if (std::int32_t error = GetStr(kPPName, name, kPPMaxName + 1); error != 0) return error;
  // The buffer's contents are not passed on: for this index it has only to pass the readability
  // check above.
  return SaveDevMode(port, name, nullptr, nullptr, nullptr);
}

std::int32_t GetAllFriendlyNames(const char16_t* modelName, CISStringList* names) {
  return CSGetAllFriendlyNames(modelName, kDriverFile, names);
}

std::int32_t GetAllFriendlyNamesAndPorts(const char16_t* modelName, CISStringList* names, CISStringList* ports) {
  return CSGetAllFriendlyNamesAndPorts(modelName, kDriverFile, names, ports);
}
