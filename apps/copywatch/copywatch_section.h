// copywatch's data section ".SHDATA2", the same 16 bytes in every process of
// the root, little-endian 32-bit fields:
//   0 hook handle (0 none)     4 notify window (32-bit id, 0 none)
//   8 module id of the first process attached    12 attached flag
#pragma once

#include <cstddef>

#include "platform/user/hooks_library_section.h"

namespace copywatch {

inline constexpr char kSectionName[] = "copywatch.SHDATA2";
inline constexpr std::size_t kSectionSize = 16;
inline constexpr std::size_t kHookAt = 0;
inline constexpr std::size_t kNotifyAt = 4;
inline constexpr std::size_t kModuleAt = 8;
inline constexpr std::size_t kAttachedAt = 12;

lumaro::user::HookLibrarySection& Section();

}  // namespace copywatch
