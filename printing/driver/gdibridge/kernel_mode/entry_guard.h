// The guard every entry point runs under: an exception inside it (an
// allocation that fails, or one a test seam throws) becomes the entry's
// failure result and last error, and never reaches the engine. What the entry
// must undo is undone by the objects that own it as the stack unwinds.
#pragma once

#include "platform/kernel/error.h"

namespace gdibridge {

template <class Result, class Body>
Result Guarded(Result failure, DWORD error, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    SetLastError(error);
    return failure;
  }
}

template <class Body>
void GuardedVoid(DWORD error, Body&& body) noexcept {
  try {
    body();
  } catch (...) {
    SetLastError(error);
  }
}

}  // namespace gdibridge
