#include "printing/driver/gdibridge/user_mode/ddi_page.h"

#include "platform/kernel/files.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/driver/gdibridge/user_mode/document/document.h"
#include "printing/printcore/vp_api.h"

namespace gdibridge {
namespace {

constexpr std::int32_t kNoNode = -504;

template <class Handle>
void FreeHandle(DeviceContext* context, Handle*& handle, std::int32_t* result) {
  if (handle == nullptr) return;
  const std::int32_t freed = context->memory != nullptr ? context->memory->DeleteBlockPtr(handle) : 0;
  if (*result == 0 && freed != 0) *result = freed;
  handle = nullptr;
}

}  // namespace

DDIPage::DDIPage(DeviceContext* context, std::uint16_t number, const PUBLICPAGEDATA* data, std::int32_t* result)
    : pageNumber(number) {
  if (data != nullptr) pageData = *data;
  pageData.pageLoaded = 0;
  orientationSwapped = context->document != nullptr ? DocIsOrientationSwapped(context->document) : 0;
  *result = 0;
}

DDIPage::~DDIPage() = default;

std::int32_t DDIPage::Render(DeviceContext*, std::uint16_t, int) { return -16; }

std::int32_t DDIPage::DestroyPage(DeviceContext* context, int clearCurrent) {
  context->page = this;
  context->pageData = &pageData;
  pageData.pageLoaded = 0;
  std::int32_t result = 0;
  const RBPROCTABLE* procs = context->driverData != nullptr ? &context->driverData->rbProcs : nullptr;
  for (RBPAGEHANDLE** recorder : {&kRecorder, &colorRecorder}) {
    if (*recorder != nullptr && procs != nullptr && procs->RBClosePage != nullptr) procs->RBClosePage(*recorder, context);
    FreeHandle(context, *recorder, &result);
  }
  for (ReplayPage** replayer : {&kReplayer, &colorReplayer}) {
    if (*replayer != nullptr && procs != nullptr && procs->RLClosePage != nullptr) procs->RLClosePage(*replayer);
    FreeHandle(context, *replayer, &result);
  }
  if (context->tempFile != 0) {
    _lclose(static_cast<HFILE>(context->tempFile));
    context->tempFile = 0;
    OFSTRUCT info;
    OpenFile(context->tempFileName, &info, OF_DELETE);
  }
  if (clearCurrent) {
    context->page = nullptr;
    context->pageData = nullptr;
    if (context->driverData != nullptr) context->driverData->pageObject = nullptr;
  }
  return result;
}

std::int32_t DDIPage::RegisterPageNode(SpoolFil* spoolFile, PAGENODE node) {
  if (spoolFile == nullptr || node.recordStart == 0 || node.recordLength == 0) {
    BrmLogInternalError(kNoNode, __FILE__, __LINE__);
    return kNoNode;
  }
  pageNode.recordStart = node.recordStart;
  pageNode.recordLength = node.recordLength;
  return 0;
}

}  // namespace gdibridge
