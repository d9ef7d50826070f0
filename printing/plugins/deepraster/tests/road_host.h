// The graphics driver's side of a colour page, as far as the band renderer
// and the 24-bit renderer need it: a device context with its memory
// collection and colour band, the host callbacks with blocks and a spool in
// memory, and the band renderer's entries loaded by file name.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/kernel/files.h"
#include "platform/kernel/modules.h"
#include "printing/common/cs_mem_collection.h"
#include "printing/driver/gdibridge/user_mode/device_context.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/render/bandmill/bandmill.h"

namespace deepraster::test {

// The band renderer's entries, bound by name from "bandmill.dll".
struct BandmillEntries {
  BandmillEntries();
  ~BandmillEntries();
  HMODULE module = nullptr;
  decltype(&RBOpenPage) openPage = nullptr;
  decltype(&RBClosePage) closePage = nullptr;
  decltype(&RBOutput) output = nullptr;
  decltype(&RBRealizeObject) realize = nullptr;
  decltype(&RBBitBlt) bitBlt = nullptr;
  decltype(&RLOpenPage) replayOpen = nullptr;
  decltype(&RLRenderRPL) render = nullptr;
  decltype(&RLClosePage) replayClose = nullptr;
};

// One page's host. The device context is the host context of both the
// recording and the replay; it lives for the whole process, as the driver's
// own record would (its block tables are the driver's to destroy).
class RoadHost {
 public:
  RoadHost();
  ~RoadHost();
  gdibridge::DeviceContext* context() { return context_; }
  const RBPACALLBACKS& callbacks() const { return callbacks_; }
  CSMemCollection& memory() { return *memory_; }
  std::vector<std::uint8_t> spool;
  std::uint32_t lastWrite = 0;
  int liveBlocks() const { return static_cast<int>(blocks_.size()); }
  // The spool written to a file below the system root, opened for reading.
  std::uint32_t SpoolFile();

 private:
  static RoadHost* From(void* host);
  static std::uint32_t Alloc(void* host, void*, std::uint16_t, std::uint32_t size);
  static void* Lock(void* host, std::uint32_t handle);
  static void Free(void* host, std::uint32_t handle, void*);
  static std::uint32_t ReAlloc(void* host, std::uint32_t, std::uint32_t handle, std::uint32_t size, std::uint32_t);
  static void Unlock(void*, std::uint32_t) {}
  static std::uint16_t Write(std::uint32_t, void* host, const void* data, std::uint16_t length,
                             std::uint32_t* position);
  static void Yield(void*) {}
  static std::uint32_t LoadRenderer(std::uint32_t id);
  static void FreeRenderer(std::uint32_t library);

  gdibridge::DeviceContext* context_;
  std::unique_ptr<CSMemCollection> memory_;
  RBPACALLBACKS callbacks_{};
  std::map<std::uint32_t, std::vector<std::uint8_t>> blocks_;
  std::uint32_t next_ = 1;
  HFILE file_ = HFILE_ERROR;
};

}  // namespace deepraster::test
