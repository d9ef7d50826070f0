// Print-to-fax: the graphics driver's rendered rows, 24 bits a pixel, become
// class-2 page files of a page directory through the image processor: PCX
// for bi-level kinds, JPEG for colour kinds. No session and no channel.
#include <cstring>
#include <new>

#include "devgate/com/com_client_record.h"
#include "devgate/com/com_services.h"
#include "devgate/dev/dev_info.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_state.h"
#include "devgate/page/prt_fax_job.h"
#include "foundation/modelbase/modelbase.h"

namespace devgate {
namespace {

constexpr const char* kFaxPrintPipeline = "Fax Print";
constexpr int kFaxPageClass = 2;
constexpr WORD kPcPagesPrinted = 1;  // PC usage counter of pages sent to the fax printer

IpStep StepOf(DWORD code, DWORD param0 = 0) {
  IpStep step{};
  step.code = code;
  step.params[0] = param0;
  return step;
}

// The step list of a kind: grey, threshold, PCX; or JFIF colour and JPEG.
IpStepList StepsFor(WORD kind) {
  if (kind == 2 || kind == 3) return {StepOf(X_CNV_COLOR_SPACE, 3), StepOf(X_JPG_ENCODE)};
  return {StepOf(X_Y_EXTRACT, 1), StepOf(X_GRAY_2_BI), StepOf(X_PCX_ENCODE)};
}

VdiError EndCurrentPrtFaxIPPage(VdiPrtFaxJob& job) {
  CloseIP(&job.conversion);
  ClosePageFile(job.file);
  return 0;
}

VdiError StartNewPrtFaxPage(VdiPrtFaxJob& job) {
  if (VdiError r = EndCurrentPrtFaxIPPage(job); r != 0) return r;
  bool colour = job.kind == 2 || job.kind == 3;
  job.file = CreateUploadPageFile(job.pageDir, kFaxPageClass, colour ? "jpg" : "pcx", &job.page);
  if (!job.file.open()) return 0;
  if (job.kind > kPrtFaxMaxKind) return kUpDnNoConversion;
  job.steps = StepsFor(job.kind);
  if (colour) {
    // The device's JPEG setting: its high half times 256 plus its low half.
    DWORD item = VdiDevInfoItem(job.device, job.kind == 2 ? 41 : 42);
    DWORD quality = (item >> 16) * 256 + (item & 0xFFFF);
    SetStepParams(X_JPG_ENCODE, &quality, sizeof quality, job.steps);
  }
  LONG resolution = static_cast<LONG>(job.resolution) << 16;
  IpTraits traits{job.pixels, 24, 3, resolution, resolution, -1, -1, job.page};
  if (VdiError r = OpenIP(kFaxPrintPipeline, &job.steps, &job.conversion, nullptr, &traits); r != 0) return r;
  IpSetEventMask(job.conversion, kIpMaskUpload);
  SetPipelineData(job.conversion, 0, kIpDataChained);
  return 0;
}

// Converts `count` bytes of rows, or with no input flushes the pipeline to
// its end. A call that uses no input, produces nothing and raises no event
// would repeat for ever: it ends the feeding as an input error.
VdiError FeedPrtFax(VdiPrtFaxJob& job, const BYTE* input, DWORD count) {
  if (!job.conversion) return 0;
  bool flush = input == nullptr;
  VdiError result = 0;
  while (job.conversion && result == 0 && (flush || count > 0)) {
    IpConvertCall call;
    call.available = flush ? 0 : count;
    call.input = flush ? nullptr : input;
    call.space = job.outSize;
    call.output = static_cast<BYTE*>(job.outBuf);
    if (!IpConvert(job.conversion, call)) return kUpDnDataError;
    if (call.events & kIpEventFatal) return kUpDnFatalData;
    if (call.events & kIpEventDataError) return kUpDnDataError;
    if (!flush) {
      input += call.used;
      count -= call.used;
    }
    if (call.produced) result = WritePageBytes(job.file.handle, call.output_position, call.output, call.produced);
    if (call.events & kIpEventEndPage) EndCurrentPrtFaxIPPage(job);
    if (call.events & kIpEventDone) break;
    if (call.used == 0 && call.produced == 0 && call.events == 0) return kUpDnDataError;
  }
  return result;
}

}  // namespace

}  // namespace devgate

extern "C" {

VdiPrtFaxJob* vdiPrtFaxInit(LPCSTR page_dir) {
  using namespace devgate;
  auto* job = new (std::nothrow) VdiPrtFaxJob;
  if (!job) return nullptr;
  // A failed start keeps its count of the processor: the caller's
  // vdiPrtFaxTerm(null) gives it back.
  if (LoadImageProcessor() != 0) {
    delete job;
    return nullptr;
  }
  // A directory that does not fit is refused, never cut to another one.
  std::size_t length = page_dir ? std::strlen(page_dir) : 0;
  if (length >= sizeof job->pageDir) {
    delete job;
    return nullptr;
  }
  if (length) {
    std::memcpy(job->pageDir, page_dir, length + 1);
    CreatePageDir(job->pageDir);
  }
  VdiGlobalAlloc(&job->outBuf, kPrtFaxOutSize);
  job->outSize = job->outBuf ? kPrtFaxOutSize : 0;
  return job;
}

VdiError vdiPrtFaxStartPage(VdiPrtFaxJob* job, WORD page, WORD kind, WORD resolution, WORD pixels) {
  using namespace devgate;
  if (!job) return kVdiBadParameter;
  FollowRoot();
  job->device = GetRegDefaultDevID();
  job->page = page;  // replaced by the page file's number
  job->kind = kind;
  job->resolution = resolution;
  job->pixels = pixels;
  return StartNewPrtFaxPage(*job);
}

VdiError vdiPrtFaxProcess(VdiPrtFaxJob* job, const BYTE* input, DWORD count) {
  using namespace devgate;
  if (!job) return kVdiBadParameter;
  return FeedPrtFax(*job, input, input ? count : 0);
}

VdiError vdiPrtFaxEndPage(VdiPrtFaxJob* job) {
  using namespace devgate;
  if (!job) return kVdiBadParameter;
  if (VdiError r = FeedPrtFax(*job, nullptr, 0); r != 0) return r;
  return EndCurrentPrtFaxIPPage(*job);
}

VdiError vdiPrtFaxTerm(VdiPrtFaxJob* job) {
  using namespace devgate;
  if (!job) {
    UnloadImageProcessor();  // the count of a failed vdiPrtFaxInit
    return kVdiBadParameter;
  }
  VdiError result = EndCurrentPrtFaxIPPage(*job);
  VdiGlobalFree(&job->outBuf);
  vdiDevUpdatePCCounter(job->device, kPcPagesPrinted, 1);
  delete job;
  UnloadImageProcessor();
  return result;
}

VdiError vdiPrtUpdateStatus(VdiClient client, DWORD, DWORD) {
  devgate::FollowRoot();
  devgate::ClientRecord record(client);
  return record ? 0 : kVdiBadClient;
}

}  // extern "C"
