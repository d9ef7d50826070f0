// The toolbox's resource module (jobres) and the texts it holds.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/handles.h"

namespace carepanel {

inline constexpr const char16_t* kResourceModule = u"jobres.DLL";
inline constexpr std::uint32_t kModelNameBase = 528;  // + model number
inline constexpr std::uint32_t kLastModel = 38;
inline constexpr std::uint32_t kNoModel = 254;

// The loaded module, null when it cannot be loaded (loaded once per process).
HMODULE ResourceModule();
// The string `id` of the module, at most `capacity` characters; empty when missing.
std::u16string LoadText(std::uint32_t id, std::uint32_t capacity = 511);
// The first model number 0 to 38 whose name string equals `modelName` exactly; 254 when none.
std::uint32_t ModelFromName(const std::u16string& modelName);
// "LPT1:" becomes "LPT1"; any other text stays.
std::u16string WithoutTrailingColon(std::u16string text);

}  // namespace carepanel
