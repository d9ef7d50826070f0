// The vertical alignment rows the device takes in parameters 270 to 287:
// 13 rows, even indexes the printed patterns 1-7, odd ones between two;
// row 6 is the device's default.
#pragma once

#include <array>

#include "platform/windows.h"

inline constexpr int kAlignmentValues = 18;
inline constexpr int kAlignmentRows = 13;
inline constexpr int kDefaultAlignmentRow = 6;
inline constexpr int kFirstAlignmentParameter = 270;

using AlignmentRow = std::array<WORD, kAlignmentValues>;

// Row `index`, 0 to 12.
const AlignmentRow& VerticalAlignmentRow(int index);
