// The Copy Scan page handler (type 2): the device's scanned pages decoded,
// cropped to the paper, scaled by the zoom in two steps and written as
// class-5 page files ("pcx" for text copies, "jpg" for the others).
//
// New-page record (36 bytes): u8 0, u8 coding, u16 page, then u16 pixels
// per row at 4, u16 bits at 6, u32 rows at 8, u32 horizontal and u32
// vertical resolution (16.16 dots per inch) at 12 and 16.
#include <memory>

#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_info.h"
#include "devgate/dev/dev_table.h"
#include "devgate/devgate_utils.h"
#include "devgate/page/page_convert.h"
#include "devgate/page/page_copy.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr WORD kItemScanWidth = 20, kItemScanResolution = 12, kItemCopyQuality = 31;
constexpr DWORD kScanLengthInches2400 = 33600;  // 14 inches
constexpr const char* kCopyUpload = "Copy Upload";
constexpr int kTopMargin = 2;

struct KindTraits {
  LONG bits, components;
};

KindTraits TraitsOfKind(WORD kind) {
  switch (kind) {
    case kCopyKindText: return {1, 1};
    case kCopyKindPhoto: return {8, 1};
    default: return {24, 3};
  }
}

VdiError Start(UpDnSession& s) {
  auto pages = std::make_shared<UpDnCopyPages>();
  pages->scanWidth = VdiDevInfoItem(s.device, kItemScanWidth) & 0xFFFF;
  pages->scanLength = VdiDevInfoItem(s.device, kItemScanResolution) * kScanLengthInches2400 / 2400;
  s.copyPages = pages;
  s.stopCode = 0;
  s.conv = UpDnConversion{};
  VdiError loaded = LoadImageProcessor();
  if (s.upload.path[0]) {
    ClearCopyPageDir(s.upload.path);
    CreatePageDir(s.upload.path);
  }
  if (loaded == 0) {
    pages->out.assign(s.bufSize, 0);
    s.outBuf = pages->out.data();
    s.outSize = pages->out.size();
  }
  return loaded;
}

VdiError End(UpDnSession& s) {
  VdiError result = 0;
  if (s.file != INVALID_HANDLE_VALUE) {
    if (s.conv.status >= 0) FeedUploadData(s, nullptr);
    result = EndCurrentIPPage(s, s.upload.path);
  }
  s.outBuf = nullptr;
  s.outSize = 0;
  if (s.copyPages) s.copyPages->out.clear();
  s.pageHandler = nullptr;
  UnloadImageProcessor();
  return result;
}

}  // namespace

VdiError StartNewCopyUpPage(UpDnSession& s, const BYTE* record) {
  EndCurrentIPPage(s, s.upload.path);
  if (!s.copyPages) return kUpDnNoConversion;
  UpDnCopyPages& pages = *s.copyPages;
  if (s.copyKind > kCopyKindColourPhoto) return kUpDnNoConversion;
  // A zoom of 0 has no scale factor and would divide the crop by zero.
  if (s.zoom == 0) return kVdiBadParameter;
  WORD number = 0;
  PageFile file = CreateUploadPageFile(s.upload.path, kCopyPageClass, s.copyKind == kCopyKindText ? "pcx" : "jpg",
                                       &number);
  if (!file.open()) return 0;  // the page is skipped
  TakePageFile(s, file);
  SetCopyPageStatus(s, number);
  s.conv.fileWritten = false;
  s.page = lumaro::LoadLE16(record + 2);

  KindTraits kind = TraitsOfKind(s.copyKind);
  LONG x_res = static_cast<LONG>(lumaro::LoadLE32(record + 12));
  LONG y_res = static_cast<LONG>(lumaro::LoadLE32(record + 16));
  IpTraits traits{lumaro::LoadLE16(record + 4), kind.bits, kind.components, x_res, y_res, -1, -1, s.page};

  pages.steps = CopyScanSteps(s.copyKind);
  SetCopyThumbnail(pages, s.copyKind, CopyScanThumbFeed(s.copyKind));
  DWORD decode[2] = {0, CopyCustomization(s, kCustomDevJPEGFmt) ? 1u : 0u};
  SetStepParams(X_JPG_DECODE, decode, sizeof decode, pages.steps);
  DWORD encode[4] = {VdiDevInfoItem(s.device, kItemCopyQuality), 0, 0, 0};
  SetStepParams(X_JPG_ENCODE, encode, sizeof encode, pages.steps);
  DWORD factor = CopyScaleFactor(s.zoom);
  DWORD scale[2] = {factor, factor};
  SetStepParams(X_SCALE, scale, sizeof scale, pages.steps);
  SHORT margins[kPageMargins] = {};
  GetPageGeometry(s, nullptr, nullptr, margins, nullptr);
  std::array<DWORD, 4> crop = CopyCropValues(s.zoom, pages.scanWidth, pages.scanLength, margins[kTopMargin], y_res >> 16);
  SetStepParams(X_CROP, crop.data(), sizeof crop, pages.steps);

  if (VdiError r = OpenIP(kCopyUpload, &pages.steps, &s.conv.pipeline, &s, &traits); r != 0) return r;
  if (const ImageProcTable* t = ImageProcessor(); t && t->ipSetResolution) t->ipSetResolution(s.conv.pipeline, x_res, x_res);
  IpSetEventMask(s.conv.pipeline, kIpMaskUpload);
  // The thumbnail is a view of the page: a processor without it still copies.
  OpenIP(kCopyUpload, &pages.thumbSteps, &s.conv.thumbPipeline, &s, nullptr);
  SetPipelineData(s.conv.pipeline, 0, kIpDataChained);
  return 0;
}

VdiError UpDnCopyScanHandler(UpDnSession& s, WORD event, DWORD length) {
  switch (event) {
    case kPageStart: return Start(s);
    case kPageDataIn: return ConsumeImageDataRecs(s, StartNewCopyUpPage, length);
    case kPageEnd: return End(s);
    default: return 0;
  }
}

void SetCopyPageStatus(UpDnSession& s, WORD page) {
  if (!s.pageStatusObj) return;
  DWORD value = (DWORD{static_cast<BYTE>(s.copies)} << 24) | (DWORD{static_cast<BYTE>(s.copyNo)} << 16) |
                static_cast<BYTE>(page);
  ObjSetValueInt(s.pageStatusObj, static_cast<LONG>(value), nullptr);
}

bool CopyCustomization(const UpDnSession& s, std::size_t offset) {
  const std::uint8_t* record = VdiFindDevice(s.device);
  return record && Customization(record, offset) != 0;
}

}  // namespace devgate
