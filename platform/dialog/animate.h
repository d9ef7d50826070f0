// The animation control ("SysAnimate32"): plays the frames of an AVI clip
// (platform/dialog/avi_clip.h) from a file or an "AVI" resource on timers
// of the root clock.
#pragma once

#include "platform/dialog/controls.h"

inline constexpr char ANIMATE_CLASS[] = "SysAnimate32";

// Styles.
inline constexpr DWORD ACS_CENTER = 0x0001;       // the frame centred in the window, which keeps its size
inline constexpr DWORD ACS_TRANSPARENT = 0x0002;  // the frame's top-left colour shows the parent's background
inline constexpr DWORD ACS_AUTOPLAY = 0x0004;     // plays, endlessly, once opened

// ACM_OPEN: wParam the module of an "AVI" resource (none: lParam is a file
// name), lParam the file or resource name (MAKEINTRESOURCE for a number), or
// null to close. TRUE when the clip can be played; a clip that cannot be
// read fails and leaves the control empty.
inline constexpr UINT ACM_OPEN = WM_USER + 100;
// ACM_PLAY: wParam the repeat count (-1 endless), lParam MAKELONG(first,
// last) with last 0xFFFF for the clip's end. FALSE without a clip or with a
// first frame past the last.
inline constexpr UINT ACM_PLAY = WM_USER + 101;
inline constexpr UINT ACM_STOP = WM_USER + 102;
inline constexpr UINT ACM_ISPLAYING = WM_USER + 104;

// Notifications to the parent (WM_COMMAND).
inline constexpr WORD ACN_START = 1;
inline constexpr WORD ACN_STOP = 2;
