// The test seam's hook: none unless a test sets one.
#include "printing/driver/gdibridge/kernel_mode/fault_seam.h"

#include <atomic>

namespace gdibridge {
namespace {
std::atomic<FaultHook> g_hook{nullptr};
}  // namespace

void SetFaultHook(FaultHook hook) { g_hook.store(hook); }

void FaultPoint(const char* step) {
  if (FaultHook hook = g_hook.load(std::memory_order_relaxed)) hook(step);
}

}  // namespace gdibridge
