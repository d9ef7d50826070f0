// File errors as the phone book reports them: causes 1-14 of a file
// exception, taken from the kernel's last error.
#pragma once

#include "platform/windows.h"

namespace dialcard {

inline constexpr int kCauseGeneric = 1;
inline constexpr int kCauseFileNotFound = 2;
inline constexpr int kCauseBadPath = 3;
inline constexpr int kCauseSharingViolation = 11;
inline constexpr int kCauseLockViolation = 12;
inline constexpr int kCauseEndOfFile = 14;

int FileCauseOf(DWORD error);

}  // namespace dialcard
