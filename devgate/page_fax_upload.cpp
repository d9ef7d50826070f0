// Fax Receive and Fax Memory (types 0 and 14) and Fax Scan (type 24): the
// device's pages, received as image stream records, become page files:
// received faxes class 4 (PCX for the fax codings, JPEG for JPEG), with the
// raw received data as class 6 when the debug setting asks for it; fax
// scans class 3. A failed fax upload is reported to the main program's
// window.
//
// New-page record (36 bytes, little endian): u8 0, u8 coding, u16 page,
// then twice u16 pixels per row, u16 bits, u32 rows, u32 and u32 resolution
// (16.16).
#include <cstring>
#include <limits>

#include "devgate/dev_info.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame_debug_settings.h"
#include "devgate/page_convert.h"
#include "devgate/page_fax.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr const char* kReceivePipeline = "Fax Upload";
constexpr const char* kScanPipeline = "Copy Upload";
constexpr const char* kStartWindowClass = "QXLStartClass05";
constexpr int kReceivedClass = 4, kRawClass = 6, kScanClass = 3;
constexpr WORD kFaxScanType = 24;
constexpr WORD kJpegQualityReceived = 34, kJpegQualityScanned = 35;
constexpr LONG kOne = 0x1000000;  // 1.0 in 8.24

struct NewPage {
  BYTE coding;
  WORD page;
  WORD pixels;
  WORD bits;
  LONG x_resolution;
  LONG y_resolution;
};

NewPage ReadNewPage(const BYTE* r) {
  return {r[1], lumaro::LoadLE16(r + 2), lumaro::LoadLE16(r + 4), lumaro::LoadLE16(r + 6),
          static_cast<LONG>(lumaro::LoadLE32(r + 12)), static_cast<LONG>(lumaro::LoadLE32(r + 16))};
}

const char* RawExtension(BYTE coding) {
  switch (coding) {
    case 7: return "jpg";
    case 2: return "mh";
    case 3: return "mr";
    case 4: return "mmr";
    default: return "unk";
  }
}

// The vertical factor that makes a page's pixels square, in 8.24; false
// when a resolution is zero or the factor does not fit.
bool SquareFactor(LONG x_resolution, LONG y_resolution, LONG* factor) {
  if (x_resolution <= 0 || y_resolution <= 0) return false;
  long long f = (static_cast<long long>(x_resolution) << 24) / y_resolution;
  if (f <= 0 || f > std::numeric_limits<LONG>::max()) return false;
  *factor = static_cast<LONG>(f);
  return true;
}

void ReportFailure(VdiError status) {
  if (status >= 0) return;
  if (HWND start = FindWindowByClass(kStartWindowClass)) PostMessage(start, kFaxUploadFailedMsg, 0, status);
}

VdiError PrepareUpload(UpDnSession& s) {
  s.stopCode = 0;
  bool reverse = s.conv.reverseBits;
  s.conv = UpDnConversion{};
  s.conv.reverseBits = reverse;
  if (s.upload.path[0]) {
    CreatePageDir(s.upload.path);
    // A reception killed in the middle of a page left that page's file
    // empty; no other reception runs now (the channel is this session's).
    RemoveEmptyPageFiles(s.upload.path, s.type == kFaxScanType ? kScanClass : kReceivedClass);
  }
  return TakeFaxProcessor(s);
}

void EndUpload(UpDnSession& s) {
  if (s.file != INVALID_HANDLE_VALUE) {
    if (s.conv.status >= 0) FeedUploadData(s, nullptr);
    EndCurrentIPPage(s, s.upload.path);
  }
  ReleaseFaxProcessor(s);
}

VdiError OpenPagePipelines(UpDnSession& s, const char* name, const IpTraits& traits) {
  UpDnFaxState& fax = FaxState(s);
  if (VdiError r = OpenIP(name, &fax.steps, &s.conv.pipeline, &s, &traits); r < 0) return r;
  return 0;
}

void OpenThumbnail(UpDnSession& s, const char* name) {
  UpDnFaxState& fax = FaxState(s);
  IpSetEventMask(s.conv.pipeline, kIpMaskUpload);
  // A page converts without its thumbnail when that pipeline cannot open.
  OpenIP(name, &fax.thumbSteps, &s.conv.thumbPipeline, &s, nullptr);
  SetPipelineData(s.conv.pipeline, 0, kIpDataChained);
}

}  // namespace

VdiError StartNewFaxUpPage(UpDnSession& s, const BYTE* record) {
  UpDnFaxState& fax = FaxState(s);
  SetFaxPageStatus(s, s.page);
  EndCurrentIPPage(s, s.upload.path);
  NewPage p = ReadNewPage(record);
  if (CurrentDebugSettings().bSaveFaxRawData) {
    PageFile raw = CreateUploadPageFile(s.upload.path, kRawClass, RawExtension(p.coding), nullptr);
    s.conv.dataLog = raw.handle;  // closed with the page
  }
  WORD number = 0;
  PageFile file = CreateUploadPageFile(s.upload.path, kReceivedClass, p.coding == 7 ? "jpg" : "pcx", &number);
  if (!file.open()) return 0;
  TakePageFile(s, file);
  s.conv.fileWritten = false;
  s.page = p.page;
  LONG components = p.coding == 7 && p.bits != 8 ? 3 : 1;
  IpTraits traits{p.pixels, p.bits, components, p.x_resolution, p.y_resolution, -1, -1, p.page};
  fax.steps = FaxReceiveSteps(p.coding, p.bits);
  fax.thumbSteps = FaxReceiveThumbSteps(p.coding, p.bits);
  if (fax.steps.empty()) return kUpDnNoConversion;
  if (p.coding != 7) {
    LONG vertical = 0;
    // A resolution of 0 from the device would divide by zero.
    if (!SquareFactor(p.x_resolution, p.y_resolution, &vertical)) return kUpDnNoConversion;
    const LONG scale[2] = {kOne, vertical};
    SetStepParams(X_SCALE, scale, sizeof scale, fax.steps);
    StopFaxBitReversal(s);
  } else {
    DWORD quality = PackedJpegSetting(s.device, kJpegQualityReceived);
    SetStepParams(X_JPG_ENCODE, &quality, sizeof quality, fax.steps);
  }
  if (VdiError r = OpenPagePipelines(s, kReceivePipeline, traits); r < 0) return r;
  if (const ImageProcTable* t = ImageProcessor(); t && t->ipSetResolution)
    t->ipSetResolution(s.conv.pipeline, p.x_resolution, p.x_resolution);
  OpenThumbnail(s, kReceivePipeline);
  if (s.page > 1) ++s.pagesStarted;
  return 0;
}

VdiError StartNewFxScnUpPage(UpDnSession& s, const BYTE* record) {
  UpDnFaxState& fax = FaxState(s);
  SetFaxPageStatus(s, s.page);
  VdiError ended = EndCurrentIPPage(s, s.upload.path);
  NewPage p = ReadNewPage(record);
  PageFile file = CreateUploadPageFile(s.upload.path, kScanClass, p.coding == 7 ? "jpg" : "pcx", nullptr);
  if (!file.open()) return ended;
  TakePageFile(s, file);
  s.conv.fileWritten = false;
  s.page = p.page;
  LONG bits = 1, components = 1;
  if (p.coding == 7) {
    bits = p.bits == 8 ? 8 : 24;
    components = p.bits == 8 ? 1 : 3;
  }
  IpTraits traits{p.pixels, bits, components, p.x_resolution, p.y_resolution, -1, -1, p.page};
  fax.steps = FaxScanSteps(p.coding, p.bits);
  fax.thumbSteps = FaxScanThumbSteps(p.coding, p.bits);
  if (fax.steps.empty()) return kUpDnNoConversion;
  DWORD quality = PackedJpegSetting(s.device, kJpegQualityScanned);
  SetStepParams(X_JPG_ENCODE, &quality, sizeof quality, fax.steps);
  if (VdiError r = OpenPagePipelines(s, kScanPipeline, traits); r < 0) return r;
  OpenThumbnail(s, kScanPipeline);
  return 0;
}

VdiError UpDnFaxReceiveHandler(UpDnSession& s, WORD event, DWORD length) {
  VdiError result = 0;
  switch (event) {
    case kPageStart:
      ReadFaxBitReversal(s);
      result = PrepareUpload(s);
      break;
    case kPageDataIn: result = ConsumeImageDataRecs(s, StartNewFaxUpPage, length); break;
    case kPageEnd: {
      StopFaxBitReversal(s);
      bool page_failed = s.conv.status < 0;
      EndUpload(s);
      // The raw data stays only for a page that failed to convert.
      if (!page_failed && s.upload.path[0]) DeletePageFiles(s.upload.path, kRawClass);
      break;
    }
    default: return 0;
  }
  ReportFailure(result);
  return result;
}

VdiError UpDnFaxScanHandler(UpDnSession& s, WORD event, DWORD length) {
  switch (event) {
    case kPageStart: return PrepareUpload(s);
    case kPageDataIn: return ConsumeImageDataRecs(s, StartNewFxScnUpPage, length);
    case kPageEnd: EndUpload(s); return 0;
    default: return 0;
  }
}

}  // namespace devgate
