// Loading the "ColorPCL" module's two processors, each by a count of its
// own. The colour copy processor's table is its own: unloading it unbinds
// the pipelines it opened, and no other table ever points into it.
#include <mutex>

#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_state.h"
#include "devgate/page/imgp_color.h"
#include "devgate/page/imgp_processor.h"
#include "devgate/updn/updn_types.h"
#include "foundation/modelbase/modelbase.h"

namespace devgate {
namespace {

constexpr const char* kKey = "ColorPCL";

struct Loaded {
  std::mutex lock;
  int count = 0;
  HMODULE module = nullptr;
  bool loaded = false;
};

struct CopyProcessor : Loaded {
  ImageProcTable table{};
  const ImageProcTable* test_table = nullptr;
};

struct PclProcessor : Loaded {
  IpXformTable transform{};
  CpJobTable jobs{};
  const IpXformTable* test_transform = nullptr;
  const CpJobTable* test_jobs = nullptr;
};

CopyProcessor& TheCopyProcessor() {
  static CopyProcessor* p = new CopyProcessor;  // lives as long as the process
  return *p;
}

PclProcessor& ThePclProcessor() {
  static PclProcessor* p = new PclProcessor;  // lives as long as the process
  return *p;
}

// The first lookup loads the module; later ones find their entry in it.
FARPROC Lookup(Loaded& p, const char* name) {
  if (p.module) return GetProcAddress(p.module, name);
  char path[MAX_PATH] = "";
  if (!GetProdModuleFileName(LibraryInstance(), kKey, path, sizeof path)) return nullptr;
  return GetModuleProc(path, name, &p.module);
}

void Free(Loaded& p) {
  if (p.module) FreeLibrary(p.module);
  p.module = nullptr;
}

bool LoadCopy(CopyProcessor& p) {
  p.table = ImageProcTable{};
  p.table.size = kIpTableSize;
  if (p.test_table) {
    p.table = *p.test_table;
    return true;
  }
  auto get = reinterpret_cast<CpGetFuncPtrs>(Lookup(p, "cpGetFuncPtrs"));
  if (get && get(&p.table) == kIpOk) return true;
  Free(p);
  return false;
}

bool LoadPcl(PclProcessor& p) {
  p.transform = IpXformTable{};
  p.jobs = CpJobTable{};
  p.jobs.size = kCpJobTableSize;
  if (p.test_transform || p.test_jobs) {
    if (p.test_transform) p.transform = *p.test_transform;
    if (p.test_jobs) p.jobs = *p.test_jobs;
    return true;
  }
  auto xform = reinterpret_cast<CpGetXformTable>(Lookup(p, "ipGetXformTable"));
  if (xform && xform(&p.transform) == kIpOk) {
    auto jobs = reinterpret_cast<CpCopyGetFuncPtrs>(Lookup(p, "iCopyGetFuncPtrs"));
    p.jobs.size = kCpJobTableSize;
    if (jobs && jobs(&p.jobs) >= 0) return true;
  }
  Free(p);
  return false;
}

// Every call raises the count; the first of a count decides.
template <class P, class F>
VdiError CountedLoad(P& p, F load) {
  std::lock_guard<std::mutex> hold(p.lock);
  if (p.count++ == 0) p.loaded = load(p);
  return p.loaded ? 0 : kUpDnNoConversion;
}

// The last unload of a count clears the tables and frees the module; an
// unbalanced one must not free a module in use.
template <class P, class F>
void CountedUnload(P& p, F clear) {
  std::lock_guard<std::mutex> hold(p.lock);
  if (p.count == 0 || --p.count > 0) return;
  clear(p);
  Free(p);
  p.loaded = false;
}

int CountOf(Loaded& p) {
  std::lock_guard<std::mutex> hold(p.lock);
  return p.count;
}

}  // namespace

VdiError LoadColorCopyProcessor() { return CountedLoad(TheCopyProcessor(), LoadCopy); }

void UnloadColorCopyProcessor() {
  CountedUnload(TheCopyProcessor(), [](CopyProcessor& p) {
    // Pipelines it still has reach nothing from now on.
    UnbindProcessor(&p.table);
    p.table = ImageProcTable{};
  });
}

VdiError LoadPCLProcessor() { return CountedLoad(ThePclProcessor(), LoadPcl); }

void UnloadPCLProcessor() {
  CountedUnload(ThePclProcessor(), [](PclProcessor& p) {
    p.transform = IpXformTable{};
    p.jobs = CpJobTable{};
  });
}

int ColorCopyProcessorLoadCount() { return CountOf(TheCopyProcessor()); }

int PclProcessorLoadCount() { return CountOf(ThePclProcessor()); }

const ImageProcTable* ColorCopyProcessor() {
  CopyProcessor& p = TheCopyProcessor();
  std::lock_guard<std::mutex> hold(p.lock);
  return p.loaded ? &p.table : nullptr;
}

const IpXformTable* PclTransform() {
  PclProcessor& p = ThePclProcessor();
  std::lock_guard<std::mutex> hold(p.lock);
  return p.loaded ? &p.transform : nullptr;
}

const CpJobTable* PclJobTable() {
  PclProcessor& p = ThePclProcessor();
  std::lock_guard<std::mutex> hold(p.lock);
  return p.loaded ? &p.jobs : nullptr;
}

void SetColorCopyProcessorForTest(const ImageProcTable* table) {
  CopyProcessor& p = TheCopyProcessor();
  std::lock_guard<std::mutex> hold(p.lock);
  p.test_table = table;
}

void SetPclProcessorForTest(const IpXformTable* transform, const CpJobTable* jobs) {
  PclProcessor& p = ThePclProcessor();
  std::lock_guard<std::mutex> hold(p.lock);
  p.test_transform = transform;
  p.test_jobs = jobs;
}

}  // namespace devgate
