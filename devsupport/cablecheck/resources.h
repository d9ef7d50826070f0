// Where cablecheck's dialog and strings come from: the companion module of
// the product INI key "TestIO" when one loads, else cablecheck itself.
#pragma once

#include <string>

#include "platform/windows.h"

namespace cablecheck {

inline constexpr UINT kResultsDialog = 6900;
inline constexpr UINT kRetestButton = 15755;
inline constexpr UINT kInstructionsEdit = 15754;
inline constexpr UINT kInstructionsText = 15750;
inline constexpr UINT kContinueIntroText = 15751;
inline constexpr UINT kPassText = 15752;
inline constexpr UINT kHeadlineText = 15754;

// Loads the "TestIO" companion of `own` (for the life of the process) and
// keeps both; called at attach.
void LoadResourceModule(HMODULE own);
HMODULE OwnModule();
HMODULE ResourceModule();
// A string of the resource module; empty when it has none.
std::string ResourceString(UINT id);

}  // namespace cablecheck
