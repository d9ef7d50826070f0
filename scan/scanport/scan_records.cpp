// The records of an acquisition's upload session: the image format by the
// parameters, the 26-byte scan parameter record, the upload configuration.
#include <cstdio>

#include "scan/scanport/scan_startup.h"

namespace scanport {
namespace {

constexpr WORD kScanParmsSize = 26;
// Above 300 dpi the device scans 300 by 600; the rest is enhancement.
constexpr LONG kMaxScanResolution = 300, kEnhancedYResolution = 600;

}  // namespace

ImageFormat ChooseImageFormat(const ScanClient& client) {
  const ScanParameters& p = client.parameters;
  if (p.bitsPerPixel == 1) {
    if (client.twainSession) return {"bmp", 14, 1};
    if (p.ocr) return {"tif", 12, 1};
    return {"dcx", 11, 500};
  }
  if (client.twainSession || p.xResolution <= kMaxScanResolution) return {"bmp", 14, 1};
  return {"jpg", 7, 1};
}

UpDnScanParms BuildScanParms(const ScanClient& client) {
  const ScanParameters& p = client.parameters;
  bool enhanced = p.xResolution > kMaxScanResolution;
  UpDnScanParms s{};
  s.size = kScanParmsSize;
  s.bits = static_cast<WORD>(p.bitsPerPixel);
  s.hres = static_cast<WORD>(enhanced ? kMaxScanResolution : p.xResolution);
  s.vres = static_cast<WORD>(enhanced ? kEnhancedYResolution : p.xResolution);
  s.resolution = static_cast<WORD>(p.xResolution);
  s.level = static_cast<WORD>(p.brightness);
  s.quality = static_cast<WORD>(p.compression);
  s.crop = p.cropMode == 0 ? 2 : p.cropMode == 1 ? 1 : 0;
  s.scanFlag = static_cast<DWORD>(p.ocr);
  s.docType = p.documentType >= 0 && p.documentType <= 3 ? static_cast<DWORD>(p.documentType) : 0;
  return s;
}

UpDnUploadParms BuildUploadParms(LPCSTR path, const ImageFormat& format) {
  UpDnUploadParms u{};
  std::snprintf(u.path, kImagePathSize, "%s", path);
  u.maxPages = format.pageLimit;
  u.reserved = 0;
  u.outputFormat = format.typeCode;
  return u;
}

}  // namespace scanport
