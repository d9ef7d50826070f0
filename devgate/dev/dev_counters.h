// The device's counters block as the library keeps it (400 bytes; a device
// that keeps the 200-byte block is converted both ways), the PC's usage
// counts added to it, the counter sampling into the counter log, and the
// capabilities exchanged with the device.
//
// The 400-byte block, little-endian:
//     0 u32 device number     4 u16 derivative     6 u16 country code
//     8 char[4] language     12 u8 line-interface defaults version
//    13 u8 display strings version                 14 u8 report strings version
//   136 60 x u32 counters   376 u32 last counter sample (s since 1970)
//   380 u32 configuration stamp   384 management-object stamp
//   388 speed dial stamp    392 fax blocking stamp  396 u32 checksum of bytes 0-395
// The 200-byte block: bytes 0-15 as above, counters 0-39 at words 4-43, and
// words 44-49 holding words 94-99 of the long block.
#pragma once

#include <cstdint>
#include <string>

#include "devgate/devgate.h"

namespace devgate {

inline constexpr std::size_t kCountersSampleTime = 376;
// The stamps of the cache sections the device was last sent.
inline constexpr std::size_t kCountersCfgStamp = 380;
inline constexpr std::size_t kCountersObjectsStamp = 384;
inline constexpr std::size_t kCountersSpeedDialStamp = 388;
inline constexpr std::size_t kCountersBlockingStamp = 392;
inline constexpr VdiError kVdiNoPortDevice = -1292;
inline constexpr VdiError kVdiNoDerivative = -1293;

// Reads the device's block into `block` (write 0) or writes `block` to the
// device (write 1), repairing a block whose checksum is wrong. Answers 0
// without a registration, the read's or the write's result, or a failure
// for a block of neither length (never written back).
VdiError VdiCountersBlock(DWORD registration, std::uint8_t* block, BOOL write);
// Puts the port's device number and derivative into `block` and writes it.
VdiError VdiInitCountersBlock(WORD port, DWORD registration, std::uint8_t* block);

// The sample text: the time, then each entry of the device's counters
// record (count at byte 2, 10-byte entries from byte 6, the value at an
// entry's byte 4; the count bounded by the record's length), then the
// block's 60 counters; cut to 1010 characters.
std::string CounterSampleText(DWORD now, const std::uint8_t* record, std::size_t record_length,
                              const std::uint8_t* block);
// The sampling at an initialization: the counter log "QXLM_REG.INI", the
// "LastStartup" of the cache file, and a sample when one is due (its time
// goes into the record's block, which the initialization writes).
void VdiSampleCounters(std::uint8_t* record);

// Speed dials, fax memory, copies, collation and scale range from the
// device ("ReadCapsFrFW"), or the capabilities sent to it (otherwise).
void VdiReadDeviceCapabilities(std::uint8_t* record);
VdiError VdiSendCapabilities(const std::uint8_t* record);
// The "CfgInit" pairs of the product customizations, sent as defaults and
// values (not on a device that uses object 161 for its parameters).
void VdiSendCfgInit(const std::uint8_t* record);

}  // namespace devgate
