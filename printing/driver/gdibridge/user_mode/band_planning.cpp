// The band planning as far as the job's start, pages and clean-up need it:
// NEXTBAND checks the job and answers for a page that is not planned, the
// resets clear the job's page bookkeeping, and the printer's default pens.
#include "printing/driver/gdibridge/user_mode/band_planning.h"

#include "platform/kernel/error.h"
#include "platform/kernel/os_version.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_capabilities.h"

namespace gdibridge {
namespace {

constexpr std::int32_t kCancelledFaxCode = -501;
constexpr DWORD kErrorPrintCancelled = 63;  // ERROR_PRINT_CANCELLED

std::int16_t MapCode(DeviceContext* context, std::int32_t code) {
  switch (code) {
    case 0: return 1;
    case -6:
    case -500:
    case -1105:
    case -1107: return -2;
    case -503:
      BrmHandleError(code, context->perPrinter, -1);
      return -5;
    case -502:
    case -10:
      if (!IsPrintManagerJob(context)) BrmHandleError(code, context->perPrinter, -1);
      return -4;
    case kCancelledFaxCode: {
      const DWORD version = GetVersion();
      const unsigned major = version & 0xFF, minor = (version >> 8) & 0xFF;
      if (major >= 4 || (major == 3 && minor >= 95)) SetLastError(kErrorPrintCancelled);
      return -3;
    }
    default: return -1;
  }
}

}  // namespace

std::int16_t ControlNEXTBAND(DeviceContext* context, std::int16_t point[2], std::int16_t rect[4]) {
  std::int32_t code = 0;
  if (context->jobState == kJobStateFaxAbandoned) code = kCancelledFaxCode;
  else if (context->jobState != 0) return -1;
  else if (context->drawError < 0) code = context->drawError;
  if (code == 0) {
    point[0] = point[1] = 0;
    rect[0] = rect[1] = rect[2] = rect[3] = 0;
    if (const PUBLICPAGEDATA* page = context->pageData) {
      const PAPERFORMAT& f = page->pageFormat;
      rect[2] = static_cast<std::int16_t>(f.width - f.leftMargin - f.rightMargin);
      rect[3] = static_cast<std::int16_t>(f.length - f.topMargin - f.bottomMargin);
    }
  }
  return MapCode(context, code);
}

std::int32_t ResetPageData(DeviceContext* context) {
  DRIVERDATA* data = context->driverData;
  if (data == nullptr || context->page == nullptr || context->pageData == nullptr) return 0;
  data->drawingEnabled = 0;
  data->trackColors = 1;
  data->hiColorsForced = 0;
  for (std::uint32_t& entry : context->pageData->palette) entry = 0xFFFFFFFF;
  context->pageData->palette[0] = 0;
  context->pageData->palette[255] = 0xFFFFFF;
  for (std::uint8_t& b : data->paletteBookkeeping) b = 0;
  for (std::uint32_t& flag : data->colorFlags) flag = 0;
  return 0;
}

std::int32_t ResetDriverData(DeviceContext* context) {
  context->pageCount = 0;
  context->firstPageNode = context->lastPageNode = nullptr;
  if (context->pageData != nullptr) context->pageData->pageFlags26 = 0;
  context->jobState = 0;
  if (context->perPrinter != nullptr) BrmSetCancelState2(context->perPrinter, 0, 0);
  return ResetPageData(context);
}

std::int32_t GetPenInfo(VPCapabilities* capabilities, const NTDEVMODE*, std::uint16_t* pens, CSPerPrinter*) {
  *pens = 0;
  if (capabilities == nullptr) return kCapBadArgument;
  BASICINFO info{};
  const std::int32_t result = capabilities->GetBasicInfo(&info);
  if (result == 0) *pens = info.pens;
  return result;
}

}  // namespace gdibridge
