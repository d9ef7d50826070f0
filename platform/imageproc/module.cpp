// The module's entries and its table of open pipelines ("qxip32.dll"). No
// exception leaves an entry: a failed allocation is a fatal conversion error.
#include <map>
#include <memory>
#include <mutex>

#include "platform/imageproc/pipeline.h"
#include "platform/kernel/module_definition.h"

namespace imageproc {
namespace {

constexpr WORD kRefused = kIpEventFatal;

struct Pipelines {
  std::mutex lock;
  std::map<IpHandle, std::shared_ptr<Pipeline>> open;
  IpHandle last = 0;
};

Pipelines& Table() {
  static Pipelines table;  // lives while the module is loaded
  return table;
}

std::shared_ptr<Pipeline> Find(IpHandle handle) {
  Pipelines& t = Table();
  std::lock_guard<std::mutex> hold(t.lock);
  auto it = t.open.find(handle);
  return it == t.open.end() ? nullptr : it->second;
}

template <class F>
WORD Guarded(F&& f) {
  try {
    return f();
  } catch (...) {
    return kRefused;
  }
}

WORD ipStartPipeline(WORD count, const IpStep* steps, WORD, IpHandle* handle) {
  return Guarded([&]() -> WORD {
    if (!handle) return kRefused;
    *handle = 0;
    if (!steps || count == 0) return kRefused;
    Pipelines& t = Table();
    IpHandle id;
    {
      std::lock_guard<std::mutex> hold(t.lock);
      do id = ++t.last; while (id == 0 || t.open.count(id));
    }
    std::shared_ptr<Pipeline> pipeline = Pipeline::Make(id, steps, count);
    if (!pipeline) return kRefused;
    std::lock_guard<std::mutex> hold(t.lock);
    t.open[id] = std::move(pipeline);
    *handle = id;
    return kIpOk;
  });
}

WORD ipConvert(IpHandle handle, DWORD available, const BYTE* input, DWORD* used, DWORD* next_position, DWORD space,
               BYTE* output, DWORD* produced, DWORD* output_position) {
  return Guarded([&]() -> WORD {
    DWORD u = 0, n = 0, p = 0, o = 0;
    std::shared_ptr<Pipeline> pipeline = Find(handle);
    WORD events = pipeline ? pipeline->Convert(available, input, &u, &n, space, output, &p, &o) : kRefused;
    if (used) *used = u;
    if (next_position) *next_position = n;
    if (produced) *produced = p;
    if (output_position) *output_position = o;
    return events;
  });
}

WORD ipEndPipeline(IpHandle handle) {
  return Guarded([&]() -> WORD {
    std::shared_ptr<Pipeline> pipeline;
    Pipelines& t = Table();
    {
      std::lock_guard<std::mutex> hold(t.lock);
      auto it = t.open.find(handle);
      if (it == t.open.end()) return kRefused;
      pipeline = std::move(it->second);
      t.open.erase(it);
    }
    return kIpOk;
  });
}

WORD ipClientData(IpHandle handle, void** data) {
  std::shared_ptr<Pipeline> pipeline = Find(handle);
  if (!pipeline || !data) return kRefused;
  *data = pipeline->ClientData();
  return kIpOk;
}

WORD ipSetEventMask(IpHandle handle, WORD mask) {
  std::shared_ptr<Pipeline> pipeline = Find(handle);
  if (!pipeline) return kRefused;
  pipeline->SetEventMask(mask);
  return kIpOk;
}

WORD ipSetInputTraits(IpHandle handle, const IpTraits* traits) {
  std::shared_ptr<Pipeline> pipeline = Find(handle);
  if (!pipeline || !traits) return kRefused;
  pipeline->SetInputTraits(*traits);
  return kIpOk;
}

WORD ipReadTraits(IpHandle handle, IpTraits* input, IpTraits* output) {
  std::shared_ptr<Pipeline> pipeline = Find(handle);
  if (!pipeline || !pipeline->InputTraits()) return kRefused;
  if (input) *input = *pipeline->InputTraits();
  if (output) *output = *pipeline->OutputTraits();
  return kIpOk;
}

WORD ipSetResolution(IpHandle handle, LONG x_resolution, LONG y_resolution) {
  std::shared_ptr<Pipeline> pipeline = Find(handle);
  if (!pipeline) return kRefused;
  pipeline->SetResolution(x_resolution, y_resolution);
  return kIpOk;
}

WORD ipGetFuncPtrs(ImageProcTable* table) {
  if (!table || table->size != kIpTableSize) return kRefused;
  table->ipStartPipeline = ipStartPipeline;
  table->ipConvert = ipConvert;
  table->ipEndPipeline = ipEndPipeline;
  table->ipClientData = ipClientData;
  table->ipSetEventMask = ipSetEventMask;
  table->ipSetInputTraits = ipSetInputTraits;
  table->ipReadTraits = ipReadTraits;
  table->reserved = nullptr;
  table->ipSetResolution = ipSetResolution;
  return kIpOk;
}

const lumaro::ModuleExport kExports[] = {
    {"ipGetFuncPtrs", 1, LUMARO_EXPORT_ADDRESS(ipGetFuncPtrs)},
};

}  // namespace
}  // namespace imageproc

LUMARO_DEFINE_MODULE(imageproc, "qxip32.dll", nullptr, imageproc::kExports)
