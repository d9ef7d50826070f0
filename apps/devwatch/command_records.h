// The argument records of the commands, read field by field. All
// little-endian; texts are zero-ended within their fields.
//
// Scan job record (commands 4 and 5; command 1 builds one), 660 bytes:
//    0 u32 notification window (0 none)   4 u32 notification message
//    8 u32 0 (the extra data's address never travels; it follows the record)
//   12 u16 extra data length              14 char[280] completion module
//  294 char[50] completion entry         344 char[280] scan file
//  624 u16 most pages  626 u16 0  628 u16 output format  630 u32 0
//  634 26 bytes scan parameter block: u16 size 26, colour code, x and y
//      resolution, 200, a value, brightness (%), u32 0, u32 0, u32 1
// Launch record (command 2), 904 bytes: verb char[50] at 0, file char[280]
//   at 50, parameters char[280] at 330, directory char[280] at 610, u16 show
//   at 890, u16 at 892 nonzero: no parameters, u16 attempts at 894, u32
//   notification window at 896, u32 notification message at 900.
// Fax feeder scan record (command 1), 296 bytes: u32 job tag at 0, u32
//   colour mode at 8 (3 colour, 0 black and white, else grey), u16 value at
//   12, page directory at 16 (at most 267 characters).
// Device copy record (command 3), 24 bytes: u16 copies, u16 scale, u32
//   quality, u32 media, u16 content, u16 contrast, u32 collate, u32 flag.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "devgate/devgate.h"

namespace devwatch {

inline constexpr std::size_t kScanParmsSize = 26;

struct ScanJob {
  std::array<std::uint8_t, kVdiScanJobRecordSize> record{};
  std::vector<std::uint8_t> extra;  // this program's own copy of the extra data

  HWND NotifyWindow() const;
  UINT NotifyMessage() const;
  DWORD ExtraField() const;  // bytes 8 to 11 as they stand
  std::string Module() const;
  std::string Entry() const;
  std::string File() const;
  std::span<const std::uint8_t> ScanParms() const;
  UpDnUploadParms UploadParms() const;
};

// Fills a scan job record for command 1: the file, the module and entry to
// call, the output format and the scan parameters.
ScanJob MakeFaxScanJob(const std::string& file, const std::string& module, const std::string& entry,
                       WORD colour_code, WORD value, WORD brightness);

struct LaunchRequest {
  std::string verb, file, parameters, directory;
  WORD show = 0;
  bool no_parameters = false;
  WORD attempts = 0;
  HWND notify_window;
  UINT notify_message = 0;
};
LaunchRequest ReadLaunchRequest(std::span<const std::uint8_t> record);

struct FaxScanRequest {
  DWORD tag = 0;
  DWORD colour_mode = 0;
  WORD value = 0;
  std::string page_directory;  // the whole text up to its zero, for the length check
};
FaxScanRequest ReadFaxScanRequest(std::span<const std::uint8_t> record);

struct DeviceCopyRequest {
  WORD copies = 0, scale = 0;
  DWORD quality = 0, media = 0;
  WORD content = 0, contrast = 0;
  DWORD collate = 0, flag = 0;
};
DeviceCopyRequest ReadDeviceCopyRequest(std::span<const std::uint8_t> record);

// The text of a fixed field: up to its first zero, within the field.
std::string FixedText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size);

}  // namespace devwatch
