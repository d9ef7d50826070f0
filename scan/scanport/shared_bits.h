// The device's shared objects a scan client changes: its UI bit in
// "ActiveUI" and its task bit in "ActiveTask" (registered lazily, the
// registration kept in the record), and the feeder state "ADFState".
#pragma once

#include "scan/scanport/scan_client_record.h"

namespace scanport {

inline constexpr LONG kActiveUiScan = 0x08;
inline constexpr LONG kActiveTaskScan = 0x02;
// The feeder state when "ADFState" cannot be read.
inline constexpr LONG kFeederStateUnknown = 99;

void SetUiBit(ScanClient& client);
// Clears the bit and ends the registration.
void ClearUiBit(ScanClient& client);
void SetTaskBit(ScanClient& client);
void ClearTaskBit(ScanClient& client);
LONG ReadFeederState(const ScanClient& client);

}  // namespace scanport
