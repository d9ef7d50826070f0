// Pipelines of the image processor: opening and closing them, their step
// parameters and client data, and the conversion call that no exception
// leaves.
#include <algorithm>
#include <cstring>

#include "devgate/page/imgp_debug_peeks.h"
#include "devgate/page/imgp_processor.h"
#include "devgate/updn/updn_types.h"
#include "foundation/modelbase/modelbase.h"

namespace devgate {

VdiError OpenIP(LPCSTR name, IpStepList* steps, IpHandle* handle, UpDnSession* session, const IpTraits* traits) {
  if (!steps || !handle) return 0;
  *handle = 0;
  const ImageProcTable* t = session && session->processor ? session->processor : ImageProcessor();
  if (!t || !t->ipStartPipeline || steps->empty()) return kUpDnNoConversion;
  LONG device = session ? session->device : GetRegDefaultDevID();
  DebugPeekList* peeks = AllocDebugPeeks(device, name, *steps);
  IpHandle opened = 0;
  WORD started = t->ipStartPipeline(static_cast<WORD>(steps->size()), steps->data(), kIpClientDataSize, &opened);
  if (started != kIpOk || opened == 0 || !BindPipeline(opened, t)) {
    if (started == kIpOk && opened != 0 && t->ipEndPipeline) t->ipEndPipeline(opened);
    FreeDebugPeeks(peeks);
    return kUpDnNoConversion;
  }
  *handle = opened;
  if (traits && t->ipSetInputTraits) t->ipSetInputTraits(opened, traits);
  SetPipelineData(opened, reinterpret_cast<ULONG_PTR>(session), kIpDataSession);
  SetPipelineData(opened, reinterpret_cast<ULONG_PTR>(peeks), kIpDataPeeks);
  return 0;
}

VdiError CloseIP(IpHandle* handle) {
  if (!handle || *handle == 0) return 0;
  FreeDebugPeeks(reinterpret_cast<DebugPeekList*>(GetPipelineData(*handle, kIpDataPeeks)));
  SetPipelineData(*handle, 0, kIpDataPeeks);
  if (const ImageProcTable* t = PipelineProcessor(*handle); t && t->ipEndPipeline) t->ipEndPipeline(*handle);
  UnbindPipeline(*handle);
  *handle = 0;
  return 0;
}

bool SetStepParams(DWORD code, const void* bytes, std::size_t length, IpStepList& steps) {
  length = std::min(length, sizeof(IpStep::params));
  bool matched = false;
  for (IpStep& step : steps) {
    if (step.code != code) continue;
    std::memcpy(step.params, bytes, length);
    matched = true;
  }
  return matched;
}

namespace {
IpClientData* ClientDataOf(IpHandle handle) {
  const ImageProcTable* t = PipelineProcessor(handle);
  void* data = nullptr;
  if (!t || !t->ipClientData || handle == 0 || t->ipClientData(handle, &data) != kIpOk) return nullptr;
  return static_cast<IpClientData*>(data);
}
}  // namespace

ULONG_PTR GetPipelineData(IpHandle handle, int field) {
  IpClientData* data = ClientDataOf(handle);
  if (!data) return 0;
  switch (field) {
    case kIpDataSession: return reinterpret_cast<ULONG_PTR>(data->session);
    case kIpDataChained: return data->chained;
    case kIpDataPeeks: return reinterpret_cast<ULONG_PTR>(data->peeks);
    default: return 0;
  }
}

void SetPipelineData(IpHandle handle, ULONG_PTR value, int field) {
  IpClientData* data = ClientDataOf(handle);
  if (!data) return;
  switch (field) {
    case kIpDataSession: data->session = reinterpret_cast<void*>(value); break;
    case kIpDataChained: data->chained = value; break;
    case kIpDataPeeks: data->peeks = reinterpret_cast<void*>(value); break;
    default: break;
  }
}

void IpSetEventMask(IpHandle handle, WORD mask) {
  if (const ImageProcTable* t = PipelineProcessor(handle); t && t->ipSetEventMask && handle) t->ipSetEventMask(handle, mask);
}

bool IpConvert(IpHandle handle, IpConvertCall& call) {
  const ImageProcTable* t = PipelineProcessor(handle);
  if (!t || !t->ipConvert) return false;
  call.used = call.next_position = call.produced = call.output_position = 0;
  try {
    call.events = t->ipConvert(handle, call.available, call.input, &call.used, &call.next_position, call.space,
                               call.output, &call.produced, &call.output_position);
  } catch (...) {
    return false;
  }
  // A processor that claims more than it was given is not believed.
  call.used = std::min(call.used, call.available);
  call.produced = std::min(call.produced, call.output ? call.space : 0);
  return true;
}

}  // namespace devgate
