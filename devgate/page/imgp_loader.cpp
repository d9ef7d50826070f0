// Loading the image processor module by its product INI key, once per
// process however many pages and jobs use it.
#include <map>
#include <mutex>

#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_state.h"
#include "devgate/page/imgp_processor.h"
#include "foundation/modelbase/modelbase.h"

namespace devgate {
namespace {

struct Processor {
  std::mutex lock;
  int count = 0;
  HMODULE module = nullptr;
  bool loaded = false;
  ImageProcTable table{};
  const ImageProcTable* test_table = nullptr;
};

Processor& TheProcessor() {
  static Processor* processor = new Processor;  // lives as long as the process
  return *processor;
}

bool Load(Processor& p) {
  if (p.test_table) {
    p.table = *p.test_table;
    return true;
  }
  char path[MAX_PATH] = "";
  if (!GetProdModuleFileName(LibraryInstance(), "ImageProc", path, sizeof path)) return false;
  auto get = reinterpret_cast<IpGetFuncPtrs>(GetModuleProc(path, "ipGetFuncPtrs", &p.module));
  if (!get) return false;
  p.table = ImageProcTable{};
  p.table.size = kIpTableSize;
  if (get(&p.table) != kIpOk) {
    FreeLibrary(p.module);
    p.module = nullptr;
    return false;
  }
  return true;
}

}  // namespace

VdiError LoadImageProcessor() {
  Processor& p = TheProcessor();
  std::lock_guard<std::mutex> hold(p.lock);
  // The first load of a count decides; a failure is answered to every
  // later call of the same count rather than taken for a loaded table.
  if (p.count++ == 0) p.loaded = Load(p);
  return p.loaded ? 0 : kUpDnNoConversion;
}

void UnloadImageProcessor() {
  Processor& p = TheProcessor();
  std::lock_guard<std::mutex> hold(p.lock);
  if (p.count == 0) return;  // an unbalanced unload must not free a module in use
  if (--p.count > 0) return;
  UnbindProcessor(&p.table);
  if (p.module) FreeLibrary(p.module);
  p.module = nullptr;
  p.loaded = false;
  p.table = ImageProcTable{};
}

const ImageProcTable* ImageProcessor() {
  Processor& p = TheProcessor();
  std::lock_guard<std::mutex> hold(p.lock);
  return p.loaded ? &p.table : nullptr;
}

int ImageProcessorLoadCount() {
  Processor& p = TheProcessor();
  std::lock_guard<std::mutex> hold(p.lock);
  return p.count;
}

void SetImageProcessorForTest(const ImageProcTable* table) {
  Processor& p = TheProcessor();
  std::lock_guard<std::mutex> hold(p.lock);
  p.test_table = table;
}

namespace {
struct Bindings {
  std::mutex lock;
  std::map<IpHandle, const ImageProcTable*> tables;  // null: its module is gone
};
Bindings& TheBindings() {
  static Bindings* bindings = new Bindings;  // lives as long as the process
  return *bindings;
}
}  // namespace

bool BindPipeline(IpHandle handle, const ImageProcTable* table) {
  Bindings& b = TheBindings();
  std::lock_guard<std::mutex> hold(b.lock);
  auto [it, added] = b.tables.emplace(handle, table);
  return added || it->second == table;
}

void UnbindPipeline(IpHandle handle) {
  Bindings& b = TheBindings();
  std::lock_guard<std::mutex> hold(b.lock);
  b.tables.erase(handle);
}

void UnbindProcessor(const ImageProcTable* table) {
  Bindings& b = TheBindings();
  std::lock_guard<std::mutex> hold(b.lock);
  for (auto& [handle, bound] : b.tables)
    if (bound == table) bound = nullptr;
}

const ImageProcTable* PipelineProcessor(IpHandle handle) {
  {
    Bindings& b = TheBindings();
    std::lock_guard<std::mutex> hold(b.lock);
    if (auto it = b.tables.find(handle); it != b.tables.end()) return it->second;
  }
  return ImageProcessor();
}

}  // namespace devgate
