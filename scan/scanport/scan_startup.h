// The start-up routine of an acquisition, which also starts each next page
// of an OCR feeder scan: the usage counter, the upload session with its
// scan parameter and upload records, the image file, and the trigger with
// its calibration wait.
#pragma once

#include "devgate/devgate.h"
#include "scan/scanport/scan_client_record.h"

namespace scanport {

// The file of an acquisition by its parameters (scan_records.cpp).
struct ImageFormat {
  const char* extension;
  WORD typeCode;  // 7 JPEG, 11 DCX, 12 TIFF, 14 BMP
  SHORT pageLimit;
};

ImageFormat ChooseImageFormat(const ScanClient& client);
UpDnScanParms BuildScanParms(const ScanClient& client);
// The record's image file name (cut to 259 characters: it never holds more).
UpDnUploadParms BuildUploadParms(LPCSTR path, const ImageFormat& format);

// kScnOk with the transfer running and the task bit set, or kScnNotStarted
// with no session left.
LONG RunScanStartup(ScanClient& client);

}  // namespace scanport
