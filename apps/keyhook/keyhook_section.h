// keyhook's data section ".SHDATA", the same 24 bytes in every process of the
// root, little-endian 32-bit fields:
//   0 hook handle (0 none)      4 module id of the first process attached
//   8 attached flag            12 paste message (0 none)
//  16 Esc message (0 none)     20 target window (32-bit id)
#pragma once

#include <cstddef>

#include "platform/user/hooks_library_section.h"

namespace keyhook {

inline constexpr char kSectionName[] = "keyhook.SHDATA";
inline constexpr std::size_t kSectionSize = 24;
inline constexpr std::size_t kHookAt = 0;
inline constexpr std::size_t kModuleAt = 4;
inline constexpr std::size_t kAttachedAt = 8;
inline constexpr std::size_t kPasteMessageAt = 12;
inline constexpr std::size_t kEscMessageAt = 16;
inline constexpr std::size_t kTargetAt = 20;

lumaro::user::HookLibrarySection& Section();

}  // namespace keyhook
