// The per-printer object of the driver's user interface: the common services'
// object with the devmode (well-known index 9) routed to the devmode
// library, and the lists of the driver's printers.
#pragma once

#include <cstdint>

#include "printing/common/cs_per_printer.h"

class CISStringList;

inline constexpr std::uint16_t kDevmodeIndex = 9;

class PerPrinter : public CSPerPrinter {
 public:
  using CSPerPrinter::CSPerPrinter;

  // 0 or a per-printer error: -741 unless the buffer is writable for its
  // size, the out size for 2 bytes and the object is sound; index 9 gives
  // the stored devmode or the defaults (-744 for a size below 1352).
  std::int32_t GetBytes(std::uint16_t index, void* buffer, std::uint16_t size, std::uint16_t* outSize);
  // Index 9 records which printer and port the devmode is of (the devmode
  // itself is not kept); -741 unless the buffer is readable for its size.
  std::int32_t SetBytes(std::uint16_t index, const void* buffer, std::uint16_t size);

 private:
  // The port name known: 0, or the spooler's error.
  std::int32_t KnowPort(char16_t* port);
};

// The friendly names (and ports) of the printers of a model, as the common
// services list them for the driver "inkdrv".
std::int32_t GetAllFriendlyNames(const char16_t* modelName, CISStringList* names);
std::int32_t GetAllFriendlyNamesAndPorts(const char16_t* modelName, CISStringList* names, CISStringList* ports);
