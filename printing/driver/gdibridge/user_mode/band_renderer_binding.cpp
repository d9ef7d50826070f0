// LoadAndSetupRBPA and the host callbacks.
//
// Memory handles are 32 bits wide: each indexes the job's table of
// CSMemBlock objects (slot + 1), so no pointer is ever cut to 32 bits.
// Recording memory (owner null) comes from the large collection, replay
// memory from the replay collection with one retry after compaction; what a
// collection refuses becomes a free-standing block, refused when it is
// shorter than asked. Library tokens are 32-bit module handles; the renderer
// id 0xFFFF0001 names "deepraster.DLL".
#include "printing/driver/gdibridge/user_mode/band_renderer_binding.h"

#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/kernel/lfile.h"
#include "platform/kernel/registry.h"
#include "printing/common/cs_library.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/common/cs_per_printer.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/printcore/spool_file.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_capabilities.h"

namespace gdibridge {

// The job's memory blocks by handle.
struct HostBlockTable {
  std::vector<CSMemBlock*> slots;
  std::uint32_t Add(CSMemBlock* block) {
    for (std::size_t i = 0; i < slots.size(); ++i)
      if (slots[i] == nullptr) {
        slots[i] = block;
        return static_cast<std::uint32_t>(i + 1);
      }
    slots.push_back(block);
    return static_cast<std::uint32_t>(slots.size());
  }
  CSMemBlock* At(std::uint32_t handle) const {
    return handle != 0 && handle <= slots.size() ? slots[handle - 1] : nullptr;
  }
  static void Destroy(CSMemBlock* block) {
    while (block->Unlock() == 0) {
    }
    if (CSMemCollection* owner = block->Collection()) owner->DeleteBlock(block);
    else delete block;
  }
  ~HostBlockTable() {
    for (CSMemBlock* block : slots)
      if (block != nullptr) Destroy(block);
  }
};

namespace {

constexpr std::int32_t kNoMemory = -3;
constexpr std::int32_t kSpoolWriteFailed = -10;
constexpr std::int32_t kProxyFailed = -16;
constexpr std::uint32_t kImageServerSection = 14;
constexpr const char* kImageServerKey = "SOFTWARE\\Corvatek\\ImageServer";
constexpr const char* kImageServerValue = "ISSDllName";

DeviceContext* Job(void* host) { return static_cast<DeviceContext*>(host); }

HostBlockTable* Table(DeviceContext* c, bool make) {
  DRIVERDATA* data = c->driverData;
  if (data == nullptr) return nullptr;
  if (!data->hostBlocks && make) data->hostBlocks.reset(new (std::nothrow) HostBlockTable());
  return data->hostBlocks.get();
}

CSMemBlock* BlockOf(void* host, std::uint32_t handle) {
  HostBlockTable* table = host != nullptr ? Table(Job(host), false) : nullptr;
  return table != nullptr ? table->At(handle) : nullptr;
}

CSMemBlock* FromCollection(CSMemCollection* collection, std::uint32_t size) {
  CSMemBlock* block = nullptr;
  if (collection == nullptr || collection->NewBlockA(size, 0, &block, nullptr, 0) != 0) return nullptr;
  return block;
}

CSMemBlock* FreeStanding(std::uint32_t size) {
  auto block = std::unique_ptr<CSMemBlock>(new (std::nothrow) CSMemBlock());
  if (!block || block->Allocate(size, 0, nullptr, 0) != 0 || block->GetSize() < size) return nullptr;
  return block.release();
}

template <class Proc>
void Bind(HMODULE module, const char* name, Proc* slot) {
  *slot = reinterpret_cast<Proc>(GetProcAddress(module, name));
}

std::u16string Widened(const char* text) {
  std::u16string wide;
  for (const char* c = text; *c; ++c) wide.push_back(static_cast<unsigned char>(*c));
  return wide;
}

// The image server named in the registry, with all eight entries, or none.
void BindImageServer(DeviceContext* c, ISSDATA* iss) {
  iss->module = HMODULE();
  if (c->capabilities == nullptr) return;
  GPDPARAMS stats{};
  stats.section = kImageServerSection;
  c->capabilities->GetQXCPrinterDataStats(&stats);
  if (!stats.present || CSGetOSVersion() == 1) return;
  HKEY key;
  if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, kImageServerKey, 0, KEY_READ, &key) != 0) return;
  char name[MAX_PATH] = {};
  DWORD type = 0, size = sizeof name - 1;
  const LONG read = RegQueryValueEx(key, kImageServerValue, nullptr, &type, reinterpret_cast<BYTE*>(name), &size);
  RegCloseKey(key);
  if (read != 0 || name[0] == 0) return;
  HMODULE module;
  if (CSLoadLibrary(Widened(name).c_str(), &module) != 0) return;
  Bind(module, "_ISS_GetSourceInfo@8", &iss->GetSourceInfo);
  Bind(module, "_ISS_GetDestInfo@8", &iss->GetDestInfo);
  Bind(module, "_ISS_GetBitmapInfo@16", &iss->GetBitmapInfo);
  Bind(module, "_ISS_GetPalette@16", &iss->GetPalette);
  Bind(module, "_ISS_GetProxySize@8", &iss->GetProxySize);
  Bind(module, "_ISS_PrintJobCompleteW@8", &iss->PrintJobCompleteW);
  Bind(module, "_ISS_OpenImage@12", &iss->OpenImage);
  Bind(module, "_ISS_CloseImage@4", &iss->CloseImage);
  const bool complete = iss->GetSourceInfo && iss->GetDestInfo && iss->GetBitmapInfo && iss->GetPalette &&
                        iss->GetProxySize && iss->PrintJobCompleteW && iss->OpenImage && iss->CloseImage;
  if (complete) {
    iss->module = module;
    return;
  }
  CSFreeLibrary(module);
  *iss = ISSDATA{};
}

}  // namespace

DRIVERDATA::DRIVERDATA() = default;
DRIVERDATA::~DRIVERDATA() = default;

std::int32_t LoadAndSetupRBPA(DeviceContext* c) {
  DRIVERDATA* data = c->driverData;
  if (data == nullptr || c->memory == nullptr) return kNoMemory;
  void* block = nullptr;
  if (std::int32_t result = c->memory->NewBlockPtrA(sizeof(ISSDATA), 1, &block, nullptr, 0); result != 0) {
    data->imageServer = nullptr;
    return result;
  }
  data->imageServer = new (block) ISSDATA();
  data->rbCallbacks = RBPACALLBACKS{&RBPAGlobalAlloc, &RBPAGlobalLock,   &RBPAGlobalFree,    &RBPAGlobalReAlloc,
                                    &RBPAGlobalUnLock, &RBPAWriteSpool, &RBPAYieldCallback, &RBPALoadLibrary,
                                    &RBPAFreeLibrary, &RBPAISSGetProxySize};
  RBPROCTABLE& procs = data->rbProcs;
  if (std::int32_t result = CSLoadLibrary(u"bandmill.DLL", &procs.module); result != 0) {
    procs.module = HMODULE();
    return result;
  }
  Bind(procs.module, "RBOpenPage", &procs.RBOpenPage);
  Bind(procs.module, "RBColorInfo", &procs.RBColorInfo);
  Bind(procs.module, "RBClosePage", &procs.RBClosePage);
  Bind(procs.module, "RBStretchDIBits", &procs.RBStretchDIBits);
  Bind(procs.module, "RBRealizeObject", &procs.RBRealizeObject);
  Bind(procs.module, "RBOutput", &procs.RBOutput);
  Bind(procs.module, "RBNTTextOut", &procs.RBNTTextOut);
  Bind(procs.module, "RLClosePage", &procs.RLClosePage);
  Bind(procs.module, "RLRenderRPL", &procs.RLRenderRPL);
  Bind(procs.module, "RLOpenPage", &procs.RLOpenPage);
  Bind(procs.module, "RLCompact", &procs.RLCompact);
  BindImageServer(c, data->imageServer);
  return 0;
}

void UnloadRBPA(DeviceContext* c) {
  DRIVERDATA* data = c->driverData;
  if (data == nullptr) return;
  if (ISSDATA* iss = data->imageServer) {
    if (iss->module) CSFreeLibrary(iss->module);
    iss->~ISSDATA();
    if (c->memory != nullptr) c->memory->DeleteBlockPtr(iss);
    data->imageServer = nullptr;
  }
  data->hostBlocks.reset();
  if (data->rbProcs.module) CSFreeLibrary(data->rbProcs.module);
  data->rbProcs = RBPROCTABLE{};
}

void ReleaseImageServerJob(DeviceContext* c, std::uint32_t completion) {
  ISSDATA* iss = c->driverData != nullptr ? c->driverData->imageServer : nullptr;
  if (iss == nullptr || !iss->module || iss->PrintJobCompleteW == nullptr) return;
  char16_t printer[kPPMaxName + 1] = {};
  if (c->perPrinter != nullptr) c->perPrinter->GetStr(kPPName, printer, kPPMaxName + 1);
  iss->PrintJobCompleteW(printer, completion);
}

std::uint32_t CompactTheRLs(void* host, std::uint32_t bytes) {
  DeviceContext* c = Job(host);
  DDIPage* page = CurrentDDIPage(c);
  const RBPROCTABLE* procs = c->driverData != nullptr ? &c->driverData->rbProcs : nullptr;
  if (page == nullptr || procs == nullptr || procs->RLCompact == nullptr || c->auxMemory == nullptr) return 0;
  std::uint32_t freed = 0;
  for (ReplayPage* replay : {page->colorReplayer, page->kReplayer}) {
    if (replay == nullptr || c->drawError < 0) continue;
    const std::uint32_t before = c->auxMemory->GetAmountFree();
    procs->RLCompact(replay, bytes);
    const std::uint32_t after = c->auxMemory->GetAmountFree();
    if (after > before) freed += after - before;
  }
  return freed;
}

std::uint32_t RBPAGlobalAlloc(void* host, void* owner, std::uint16_t, std::uint32_t size) {
  DeviceContext* c = Job(host);
  HostBlockTable* table = Table(c, true);
  if (table == nullptr || size == 0) return 0;
  const bool replay = owner != nullptr;
  CSMemCollection* collection = replay ? c->auxMemory : c->largeMemory;
  CSMemBlock* block = FromCollection(collection, size);
  if (block == nullptr && replay && collection != nullptr) {
    const std::uint32_t free = collection->GetAmountFree();
    CompactTheRLs(host, size > free ? size - free : 0);
    if (c->drawError >= 0) block = FromCollection(collection, size);
  }
  if (block == nullptr) block = FreeStanding(size);
  if (block == nullptr) return 0;
  block->Set(0);
  return table->Add(block);
}

void* RBPAGlobalLock(void* host, std::uint32_t handle) {
  CSMemBlock* block = BlockOf(host, handle);
  return block != nullptr ? block->Lock() : nullptr;
}

void RBPAGlobalUnLock(void* host, std::uint32_t handle) {
  if (CSMemBlock* block = BlockOf(host, handle)) block->Unlock();
}

void RBPAGlobalFree(void* host, std::uint32_t handle, void*) {
  HostBlockTable* table = host != nullptr ? Table(Job(host), false) : nullptr;
  CSMemBlock* block = table != nullptr ? table->At(handle) : nullptr;
  if (block == nullptr) return;
  table->slots[handle - 1] = nullptr;
  HostBlockTable::Destroy(block);
}

std::uint32_t RBPAGlobalReAlloc(void* host, std::uint32_t, std::uint32_t handle, std::uint32_t size, std::uint32_t) {
  CSMemBlock* block = BlockOf(host, handle);
  if (block == nullptr) return 0;
  if (block->ReAllocate(size, 0) != 0) {
    block->Free();
    return 0;
  }
  return handle;
}

std::uint16_t RBPAWriteSpool(std::uint32_t listSelector, void* host, const void* data, std::uint16_t length,
                             std::uint32_t* position) {
  DeviceContext* c = Job(host);
  if (c->drawError < 0) return 0;
  DDIPage* page = CurrentDDIPage(c);
  std::uint32_t at = 0;
  if (IsSpooledJob(c)) {
    const std::int32_t next = SFNextWritePosition(c->spoolFile);
    if (next < 0) {
      c->drawError = next;
      return 0;
    }
    at = static_cast<std::uint32_t>(next);
    if (SFWriteData(c->spoolFile, length, data) < 0) {
      c->drawError = kSpoolWriteFailed;
      return 0;
    }
    if (page != nullptr) page->recordLength += length;
  } else {
    const UINT written = c->tempFile != 0 ? _lwrite(static_cast<HFILE>(c->tempFile), static_cast<LPCSTR>(data), length)
                                          : static_cast<UINT>(HFILE_ERROR);
    if (written != length) {
      if (c->tempFile != 0) _lclose(static_cast<HFILE>(c->tempFile));
      OFSTRUCT info;
      OpenFile(c->tempFileName, &info, OF_DELETE);
      c->tempFile = 0;
      c->drawError = kSpoolWriteFailed;
      return 0;
    }
    if (page != nullptr) {
      at = page->tempFilePosition;
      page->tempFilePosition += length;
    }
  }
  if (position != nullptr) *position = at;
  if (page != nullptr && listSelector == 1) page->kListPosition = at;
  if (page != nullptr && listSelector == 2) page->colorListPosition = at;
  return 1;
}

void RBPAYieldCallback(void*) {}

std::uint32_t RBPALoadLibrary(std::uint32_t libraryName) {
  // The band renderer names a library by renderer id; only the 24-bit
  // raster renderer's is known.
  if (libraryName != kDeepRasterId) return 0;
  HMODULE module;
  return CSLoadLibrary(u"deepraster.DLL", &module) == 0 ? module.Value() : 0;
}

void RBPAFreeLibrary(std::uint32_t library) {
  if (library != 0) CSFreeLibrary(HMODULE::FromValue(library));
}

std::uint16_t RBPAISSGetProxySize(void* host, const std::uint8_t* proxy) {
  DeviceContext* c = Job(host);
  ISSDATA* iss = c->driverData != nullptr ? c->driverData->imageServer : nullptr;
  if (iss == nullptr || !iss->module || iss->GetProxySize == nullptr) return 0;
  std::uint32_t size = 0;
  if (iss->GetProxySize(proxy, &size) < 0) {
    c->drawError = kProxyFailed;
    return 0;
  }
  return static_cast<std::uint16_t>(size);
}

std::size_t HostBlocksHeld(const DeviceContext* c) {
  if (c->driverData == nullptr || !c->driverData->hostBlocks) return 0;
  std::size_t held = 0;
  for (CSMemBlock* block : c->driverData->hostBlocks->slots) held += block != nullptr;
  return held;
}

}  // namespace gdibridge
