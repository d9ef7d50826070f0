// The editing's command, menu, string and timer numbers.
#pragma once

#include "platform/windows.h"

namespace docscope::edit {

// Gathers the numbers that the editing code shares with the menus, string table, timers and error
// reports, so they must agree with the resources that use them.
inline constexpr UINT kTimerFrame = 100;   // the selection outline's timer
// Milliseconds between ticks: 200 gives about five steps of the outline a second.
inline constexpr UINT kFrameMs = 200;
inline constexpr UINT kIdsSelectFirst = 3402;
inline constexpr UINT kIdsSizeInches = 7603;
inline constexpr UINT kIdsSizeCm = 7604;
inline constexpr UINT kIdcDrag = 3427;

inline constexpr UINT kCmdSelectArea = 36355;
inline constexpr UINT kCmdAreaTool = 36287;
inline constexpr UINT kCmdSelectObject = 36356;
inline constexpr UINT kCmdDrag = 36289;
inline constexpr UINT kCmdCopy = 57634;
inline constexpr UINT kCmdCut = 57635;
inline constexpr UINT kCmdPaste = 57637;
inline constexpr UINT kCmdCrop = 36260;
inline constexpr UINT kCmdSelectAll = 36310;
inline constexpr UINT kCmdDelete = 36284;
inline constexpr UINT kCmdUndo = 57643;

inline constexpr long kLocationMerge = 800100;
inline constexpr long kLocationCopy = 805500;
inline constexpr long kLocationCrop = 805600;
inline constexpr long kLocationCut = 805700;
// Cut has two numbers: kLocationCut reports a failed copy to the clipboard, and this one goes with
// the fill that follows.
inline constexpr long kLocationCutFill = 805701;
inline constexpr long kLocationPaste = 806000;

// Tool kinds shared with the drawing tools.
inline constexpr int kToolArea = 0;
// Paste and Select All switch to this tool when they leave drawing objects selected.
inline constexpr int kToolObject = 1;

}  // namespace docscope::edit
