// The Cmd module's parts that the rest of the library calls: the copy
// settings of a PC-assisted copy the device asks for, kept in the device's
// cache file, and the requests the device makes through its watched
// management objects.
#pragma once

#include <cstdint>

#include "devgate/devgate.h"

namespace devgate {

// The device objects whose value 2 is a request of the device: 157 a
// PC-assisted copy, 167 a scan to the viewer (answered with 3 once taken).
inline constexpr WORD kObjectDeviceCopyRequest = 157;
inline constexpr WORD kObjectViewerScanRequest = 167;
inline constexpr LONG kDeviceRequestRaised = 2;
inline constexpr DWORD kViewerScanTaken = 3;
// Posted to the main program's window for a scan to the viewer.
inline constexpr UINT kMsgStartViewerScan = 3037;
// How long the post waits for room in the main program's queue.
inline constexpr DWORD kStartWindowPostBound = 5000;

// Command 3's record, section [Device Triggered, PC Assisted Copy] of the
// device's cache file. Record, 24 bytes, little-endian:
//   0 u16 copies   2 u16 reduction (%)   4 i32 print mode   8 i32 media type
//  12 u16 copy type   14 u16 contrast   16 i32 collate   20 i32 thumbnail
struct CopySettings {
  WORD copies = 1;
  WORD reduction = 100;
  LONG print_mode = 1;
  LONG media_type = 0;
  WORD copy_type = 2;
  WORD contrast = 50;
  LONG collate = 1;
  LONG thumbnail = 0;
};
inline constexpr char kCopySettingsSection[] = "Device Triggered, PC Assisted Copy";

// The settings of `cache_file`; a section without keys gets all eight keys
// written with the defaults, and a missing key reads as its default.
CopySettings ReadCopySettings(const char* cache_file);
void EncodeCopySettings(const CopySettings& settings, std::uint8_t out[kVdiCopySettingsSize]);

// A watched value of the device changed (module message 11): 157 or 167
// becoming 2 is a request of the device. The answer is the request's (0
// for every other change).
VdiError CmdDeviceValueChanged(std::uint8_t* record, WORD object, LONG value);

}  // namespace devgate
