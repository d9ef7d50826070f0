// The band renderer, loaded by file name once per job ("bandmill.DLL"), its
// entries bound by name into the driver data's procedure table; the ten host
// callbacks it reaches the driver through; and the optional image-server
// library (all eight entries or none).
//
// Every call through the procedure table checks its slot: a band renderer
// without an entry answers "nothing drawn" for a drawing entry and fails
// the call for a page entry, so a job never prints blank pages for it.
#pragma once

#include <cstdint>

#include "printing/driver/gdibridge/user_mode/device_context.h"

namespace gdibridge {

// Renderer id of the 24-bit raster renderer, resolved to its library's name.
inline constexpr std::uint32_t kDeepRasterId = 0xFFFF0001;

// 0, or the error of the step that failed (a missing image server is none).
std::int32_t LoadAndSetupRBPA(DeviceContext* context);
// Frees the band renderer, the image-server library and its binding record.
void UnloadRBPA(DeviceContext* context);
// The bytes the current page's replays freed by compacting.
std::uint32_t CompactTheRLs(void* host, std::uint32_t bytes);
// Tells a bound image server the job is complete (0) or aborted (1).
void ReleaseImageServerJob(DeviceContext* context, std::uint32_t completion);

// The host callbacks.
std::uint32_t RBPAGlobalAlloc(void* host, void* owner, std::uint16_t flags, std::uint32_t size);
void* RBPAGlobalLock(void* host, std::uint32_t handle);
void RBPAGlobalFree(void* host, std::uint32_t handle, void* owner);
std::uint32_t RBPAGlobalReAlloc(void* host, std::uint32_t zero, std::uint32_t handle, std::uint32_t size,
                                std::uint32_t flags);
void RBPAGlobalUnLock(void* host, std::uint32_t handle);
std::uint16_t RBPAWriteSpool(std::uint32_t listSelector, void* host, const void* data, std::uint16_t length,
                             std::uint32_t* position);
void RBPAYieldCallback(void* host);
std::uint32_t RBPALoadLibrary(std::uint32_t libraryName);
void RBPAFreeLibrary(std::uint32_t library);
std::uint16_t RBPAISSGetProxySize(void* host, const std::uint8_t* proxy);

// The number of blocks the job's callbacks hold.
std::size_t HostBlocksHeld(const DeviceContext* context);

}  // namespace gdibridge
