// The recorded priority class of this process, and MulDiv.
#include "platform/kernel/priority.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>

HANDLE GetCurrentProcess() { return HANDLE::FromValue(0xFFFFFFFFu); }

namespace {
std::atomic<DWORD> g_priority{NORMAL_PRIORITY_CLASS};

bool OwnProcess(HANDLE process) { return process == GetCurrentProcess(); }
}  // namespace

BOOL SetPriorityClass(HANDLE process, DWORD priority_class) {
  if (!OwnProcess(process)) return FALSE;
  switch (priority_class) {
    case NORMAL_PRIORITY_CLASS:
    case IDLE_PRIORITY_CLASS:
    case HIGH_PRIORITY_CLASS:
    case REALTIME_PRIORITY_CLASS:
      g_priority = priority_class;
      return TRUE;
    default:
      return FALSE;
  }
}

DWORD GetPriorityClass(HANDLE process) { return OwnProcess(process) ? g_priority.load() : 0; }

int MulDiv(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
  const std::int64_t half = std::llabs(denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  std::int64_t q = (std::llabs(product) + half) / std::llabs(denominator);
  if (negative) q = -q;
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<int>(q);
}
