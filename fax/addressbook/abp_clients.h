// The library's clients: 40-byte records in the shared area "QXLABPCLIENTLIST",
// entered in the client list "QXLABP" that every process of the library sees.
//
// Client record, little-endian:
//   0 size (40)  4 device-interface client handle  8 name[32] (zero-padded,
//   not necessarily terminated)
#pragma once

#include <cstdint>
#include <string>

#include "platform/windows.h"

namespace dialcard {

inline constexpr std::uint32_t kClientRecordSize = 40;
inline constexpr std::size_t kClientSizeAt = 0;
inline constexpr std::size_t kClientVdiAt = 4;
inline constexpr std::size_t kClientNameAt = 8;
inline constexpr std::size_t kClientNameSize = 32;

// Creates or opens the shared area and its client list; false when either
// could not be had.
bool AttachClients();
void DetachClients();
DWORD ClientArea();
DWORD ClientListHandle();

// True when the list holds the handle and its record's size field is 40: any
// other block of the area would lock as well.
bool IsClient(DWORD client);
// The device-interface client handle of a client's record, 0 when the
// record cannot be locked.
DWORD ClientDeviceHandle(DWORD client);

}  // namespace dialcard
