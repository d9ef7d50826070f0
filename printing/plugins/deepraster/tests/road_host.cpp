/*
 * Plays the host in memory: the callbacks hand out numbered blocks from a map and append spool
 * writes to a vector, which SpoolFile copies to disk for the replay to read. The callbacks are
 * static and reach their object through one global pointer, set in the constructor and cleared in
 * the destructor, so hosts must not overlap in time and must outlive the calls made on them.
 * BandmillEntries binds the renderer's functions and keeps the library loaded for its own
 * lifetime.
 */
#include "printing/plugins/deepraster/tests/road_host.h"

#include <atomic>
#include <string>

#include "platform/kernel/handles.h"
#include "platform/kernel/threads.h"

namespace deepraster::test {

BandmillEntries::BandmillEntries() : module(LoadLibrary("bandmill.dll")) {
  if (module == nullptr) return;
  auto get = [&](const char* name) { return GetProcAddress(module, name); };
  openPage = reinterpret_cast<decltype(openPage)>(get("RBOpenPage"));
  closePage = reinterpret_cast<decltype(closePage)>(get("RBClosePage"));
  output = reinterpret_cast<decltype(output)>(get("RBOutput"));
  realize = reinterpret_cast<decltype(realize)>(get("RBRealizeObject"));
  bitBlt = reinterpret_cast<decltype(bitBlt)>(get("RBBitBlt"));
  replayOpen = reinterpret_cast<decltype(replayOpen)>(get("RLOpenPage"));
  render = reinterpret_cast<decltype(render)>(get("RLRenderRPL"));
  replayClose = reinterpret_cast<decltype(replayClose)>(get("RLClosePage"));
}

BandmillEntries::~BandmillEntries() {
  if (module != nullptr) FreeLibrary(module);
}

namespace {

// Which host a context belongs to: one page's host at a time.
RoadHost* g_current = nullptr;

}  // namespace

RoadHost::RoadHost() : memory_(std::make_unique<CSMemCollection>()) {
  // One context serves every host of the process; each constructor points it at its own memory
  // collection.
  static gdibridge::DeviceContext* const context = new gdibridge::DeviceContext();
  context_ = context;
  context_->deviceType = 1;  // the printer device: drawing is recorded
  context_->memory = memory_.get();
  context_->colorBand = nullptr;
  g_current = this;
  callbacks_.RBPAGlobalAlloc = &Alloc;
  callbacks_.RBPAGlobalLock = &Lock;
  callbacks_.RBPAGlobalFree = &Free;
  callbacks_.RBPAGlobalReAlloc = &ReAlloc;
  callbacks_.RBPAGlobalUnLock = &Unlock;
  callbacks_.RBPAWriteSpool = &Write;
  callbacks_.RBPAYieldCallback = &Yield;
  callbacks_.RBPALoadLibrary = &LoadRenderer;
  callbacks_.RBPAFreeLibrary = &FreeRenderer;
}

RoadHost::~RoadHost() {
  if (file_ != HFILE_ERROR) _lclose(file_);
  // The context outlives this host, so it must not keep pointing at the collection that is about
  // to be destroyed with memory_.
  context_->memory = nullptr;
  context_->colorBand = nullptr;
  g_current = nullptr;
}

RoadHost* RoadHost::From(void*) { return g_current; }

std::uint32_t RoadHost::Alloc(void* host, void*, std::uint16_t, std::uint32_t size) {
  RoadHost* h = From(host);
  // Handles count up from 1 and are not reused after Free, which leaves 0 for ReAlloc to report an
  // unknown handle.
  const std::uint32_t handle = h->next_++;
  h->blocks_[handle].assign(size, 0);
  return handle;
}

void* RoadHost::Lock(void* host, std::uint32_t handle) {
  auto it = From(host)->blocks_.find(handle);
  return it == From(host)->blocks_.end() ? nullptr : it->second.data();
}

void RoadHost::Free(void* host, std::uint32_t handle, void*) { From(host)->blocks_.erase(handle); }

std::uint32_t RoadHost::ReAlloc(void* host, std::uint32_t, std::uint32_t handle, std::uint32_t size, std::uint32_t) {
  auto it = From(host)->blocks_.find(handle);
  if (it == From(host)->blocks_.end()) return 0;
  // Growing may move the bytes, so a pointer from an earlier Lock is stale after this. The handle
  // stays the same and added bytes are 0.
  it->second.resize(size, 0);
  return handle;
}

std::uint16_t RoadHost::Write(std::uint32_t, void* host, const void* data, std::uint16_t length,
                              std::uint32_t* position) {
  RoadHost* h = From(host);
  *position = static_cast<std::uint32_t>(h->spool.size());
  // Keeps the start of the latest write, not the end of the spool; the replay is later opened at
  // this position.
  h->lastWrite = *position;
  const auto* p = static_cast<const std::uint8_t*>(data);
  h->spool.insert(h->spool.end(), p, p + length);
  return 1;
}

// The driver names the colour renderer's library by its id; the built-in
// kinds load nothing.
std::uint32_t RoadHost::LoadRenderer(std::uint32_t id) {
  if (id != 0xFFFF0001u) return 0;
  HMODULE module = LoadLibrary("deepraster.DLL");
  return module == nullptr ? 0 : module.Value();
}

void RoadHost::FreeRenderer(std::uint32_t library) { FreeLibrary(HMODULE::FromValue(library)); }

std::uint32_t RoadHost::SpoolFile() {
  static std::atomic<int> serial{0};
  // Process id and serial number keep the files of parallel test processes and of successive pages
  // apart.
  const std::string name = "C:\\road" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial) + ".bin";
  HANDLE out = CreateFile(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return 0;
  DWORD written = 0;
  const bool ok = WriteFile(out, spool.data(), static_cast<DWORD>(spool.size()), &written, nullptr) &&
                  written == spool.size();
  CloseHandle(out);
  if (!ok) return 0;
  OFSTRUCT info;
  // The file stays open until the destructor closes it, so the host has to live until the replay
  // is done.
  file_ = OpenFile(name.c_str(), &info, OF_READ);
  return file_ == HFILE_ERROR ? 0 : static_cast<std::uint32_t>(file_);
}

}  // namespace deepraster::test
