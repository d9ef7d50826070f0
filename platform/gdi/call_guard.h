// What keeps an exception from leaving a drawing call (internal to
// platform): a call whose memory cannot be had fails, with
// ERROR_NOT_ENOUGH_MEMORY, as a Windows drawing call does, and the caller
// goes on.
#pragma once

#include <exception>

#include "platform/kernel/error.h"

namespace lumaro::gdi {

template <class Result, class Body>
Result NoThrow(Result failure, Body&& body) noexcept {
  try {
    return body();
  } catch (const std::exception&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return failure;
  }
}

}  // namespace lumaro::gdi
