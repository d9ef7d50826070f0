// What the Parm module's exports share: the client's device, its record
// and its cache file, and the request for the periodic download.
#pragma once

#include <cstdint>
#include <string>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr VdiError kVdiNoCacheFile = -1294;
inline constexpr VdiError kVdiNoSpeedDial = -1543;
inline constexpr VdiError kVdiBadSpeedDialFormat = -1547;
inline constexpr VdiError kVdiIncomplete = -1548;

struct ParmTarget {
  LONG device = 0;
  std::uint8_t* record = nullptr;  // null without a device record
  std::string file;                // the registered cache file
};

// -257 for a bad client, -1294 when the device has no cache file, else 0.
VdiError ParmClientTarget(VdiClient client, ParmTarget& out);
// Reads "Fax Blocking" into the list, the numbers packed from the front.
void ParmReadJunkFax(JunkFaxList* list, const char* file);

// Sets the Parm module's bit in the pending-work mask.
void RequestParmDownload();

}  // namespace devgate
