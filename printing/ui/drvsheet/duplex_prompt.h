// The prompt between the two passes of a manual two-sided job, as the
// graphics driver and the toolbox bind it by name: "DisplayDuplexDlg" of
// "drvsheet.dll", called with a value it does not use and a flags word.
#pragma once

#include <cstdint>

// Flags of the call: bit 3 must be set and bits 6 to 15 clear, else the
// call is refused; bit 2 asks for the picture of binding along the short
// edge. Bits 0, 1, 4 and 5 are not looked at.
inline constexpr std::uint16_t kDuplexPromptRequired = 0x0008;
inline constexpr std::uint16_t kDuplexPromptShortEdge = 0x0004;
inline constexpr std::uint16_t kDuplexPromptRefused = 0xFFC0;

// Answers of the prompt.
inline constexpr std::int32_t kDuplexContinue = 1;
inline constexpr std::int32_t kDuplexCancel = 2;

// 1 when the user chose to continue; 2 when the user cancelled printing,
// the call was refused or the prompt could not be shown.
using DisplayDuplexDlgProc = std::int32_t (*)(std::uint32_t unused, std::uint16_t flags);
std::int32_t DisplayDuplexDlg(std::uint32_t unused, std::uint16_t flags);
