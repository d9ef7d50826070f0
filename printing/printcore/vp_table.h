// The table of virtual printers, at most 10 across every process of the
// system, behind the named mutex "ppi". Each entry's port, printer name, busy
// mark, cancel state, driver mode and pen alignment state live in the shared
// section "QXLVPTable05", so that another process (the toolbox) sees them; the
// virtual printer object itself stays in the process that made it.
//
// Entry layout (796 bytes, little-endian): u32 in use, u32 owner process id,
// u32 busy, i32 cancel state, i32 driver mode, i32 align state, 128 UTF-16
// units of port, 258 of printer name. The section starts with a u32 version.
#pragma once

#include <cstdint>

class VirtualPrinter;

namespace printcore_internal {

inline constexpr int kVPTableSlots = 10;
inline constexpr std::uint32_t kVPEntrySize = 796;

enum class VPField { kBusy = 8, kCancelState = 12, kDriverMode = 16, kAlignState = 20 };

// Each call takes the table lock itself.
// The slot, or -904 when the table holds 10 (entries of ended processes are freed first).
std::int32_t TableRegister(VirtualPrinter* printer, const char16_t* port, const char16_t* name);
// False when the table does not hold the printer.
bool TableRemove(VirtualPrinter* printer);
// The printer of this process registered for port and name (without regard to case), or null.
VirtualPrinter* TableFind(const char16_t* port, const char16_t* name);
// Sets a field of the entry of port and name (any process's): false without an entry.
bool TableSetField(const char16_t* port, const char16_t* name, VPField field, std::int32_t value);
bool TableSetFieldOf(VirtualPrinter* printer, VPField field, std::int32_t value);
// 1 when an entry on the port is busy, 0 when none is, -1 without the table.
std::int32_t TablePortBusy(const char16_t* port);
std::int32_t TableCount();

// Encodes and decodes one entry, for the table and its tests.
struct VPEntry {
  std::uint32_t inUse;
  std::uint32_t pid;
  std::uint32_t busy;
  std::int32_t cancelState;
  std::int32_t driverMode;
  std::int32_t alignState;
  char16_t port[128];
  char16_t name[258];
};
void WriteVPEntry(const VPEntry& entry, std::uint8_t* bytes);
void ReadVPEntry(const std::uint8_t* bytes, VPEntry* entry);

}  // namespace printcore_internal
