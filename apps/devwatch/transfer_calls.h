// The transfer calls the commands run through: a table, so that tests can
// drive a command's transfer events without a device.
#pragma once

#include <cstdint>
#include <span>

#include "apps/devwatch/command_records.h"
#include "devgate/devgate.h"

namespace devwatch {

struct TransferCalls {
  VdiError (*create)(VdiClient client, WORD type, HWND window, UINT message, WORD events, HWND* session);
  VdiError (*set_scan_parms)(HWND session, std::span<const std::uint8_t> parms);
  VdiError (*cfg_upload)(HWND session, const UpDnUploadParms* parms);
  VdiError (*trigger)(HWND session);
  VdiError (*destroy)(HWND session);
  // The two halves of a PC-assisted copy: up from the device, then down to it.
  VdiError (*upload_copy)(VdiClient client, HWND window, UINT message, WORD events, const DeviceCopyRequest& copy,
                          HWND* session);
  VdiError (*download_copy)(VdiClient client, HWND window, UINT message, WORD events,
                            const DeviceCopyRequest& copy, HWND* session);
  // A fax print's download of its page directory.
  VdiError (*cfg_download)(HWND session, UpDnDownloadParms* parms);
};

// The library's calls.
TransferCalls LibraryTransferCalls();

// The scan job's 26-byte parameter field (little endian: u16 size, bits,
// horizontal and vertical resolution, scan resolution, level, quality; u32
// crop, scan flag, document type) as the library's record; false when the
// field is short.
bool ReadScanParms(std::span<const std::uint8_t> bytes, UpDnScanParms* parms);

}  // namespace devwatch
