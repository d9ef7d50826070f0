// What a message box or status dialog shows, decided from its parameter
// record alone: the buttons and their results, the default button, the
// severity word, the pictures and the resource IDs of the standard texts.
#pragma once

#include <array>

#include "uikit/alertbox/alertbox.h"

namespace alertbox {

// Button kinds.
enum ButtonKind : int {
  kButtonNone = 1,  // hidden and disabled
  kButtonOK = 2,
  kButtonCancel = 3,
  kButtonYes = 4,
  kButtonNo = 5,
  kButtonAbort = 6,
  kButtonRetry = 7,
  kButtonIgnore = 8,
  kButtonHelpFirst = 10,  // help types 1 to 4 of the link: kinds 10 to 13
  kButtonHelpLast = 13,
  kButtonLabelled = 14,   // the caller's label
};

inline constexpr int kButtonSlots = 4;
using ButtonKinds = std::array<int, kButtonSlots>;

// Resource IDs of alertbox's own strings, bitmaps and controls.
inline constexpr UINT kMsgDialogTemplate = 1200;
inline constexpr UINT kMsgPaletteBitmap = 1226;
inline constexpr int kHeadlineControl = 1501;
inline constexpr int kMessageControl = 1503;
inline constexpr int kPictureControl = 1505;
inline constexpr int kFirstButtonControl = 1506;
inline constexpr int kGaugeControl = 1515;
inline constexpr UINT kButtonLabelBase = 20581;  // + kind
inline constexpr UINT kSeverityWordBase = 20600; // + severity
inline constexpr UINT kDetailsCodeFormat = 20613;
inline constexpr UINT kDetailsFileFormat = 20614;
inline constexpr UINT kDetailsLineFormat = 20615;
inline constexpr UINT kDetailsCaption = 20621;
inline constexpr UINT kDetailsLayout = 20622;

// The record as the dialog uses it: the caller's, or the defaults when its
// tag is not 76 (or there is none).
VORNEMSGBOXPARAMS EffectiveParams(const VORNEMSGBOXPARAMS* params);

// The kinds of the four buttons of a button set (type bits 0-3), with a help
// button of `help_type` (1 to 4; other types add none) in the first free slot.
ButtonKinds ButtonKindsOf(DWORD type, int help_type);
// The slot of the default button (type bits 8-11); a default that names no
// button falls back to the first.
int DefaultSlot(DWORD type, const ButtonKinds& kinds);
// What pressing a button of a kind in a slot answers; 0 for none.
int ResultOfButton(int kind, int slot);
bool EndsTheDialog(int kind);
bool IsHelpKind(int kind);
// The visible slot furthest right, -1 when there is none.
int LastVisibleSlot(const ButtonKinds& kinds);

// Severity (style bits 28-30): 0 none, 1 information ... 4 fatal error.
int SeverityOf(DWORD style);
// The severity word's string ID, 0 for none.
UINT SeverityWordID(int severity);
// The bitmap beside the headline and its mask; both 0 for none.
struct BitmapPair {
  UINT image = 0;
  UINT mask = 0;
};
BitmapPair HeadlineBitmapOf(int severity);
// The built-in picture of a selection (1 to 9) or, for selection 0, of the
// category (style bits 16-23).
UINT BuiltInPictureOf(DWORD selection, DWORD style);

}  // namespace alertbox
