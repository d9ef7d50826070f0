#include "platform/kernel/error_mode.h"

#include <atomic>

namespace {
std::atomic<UINT> error_mode{0};
}  // namespace

UINT SetErrorMode(UINT mode) { return error_mode.exchange(mode); }
