// The marker colours of dialcard's pictures (tools/dialcard_artbuild.cpp)
// and a count of them in a PNG by ImageMagick's own reading of the file.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/testing/shell_output.h"
#include "platform/windows.h"

namespace dialcard::test {

constexpr COLORREF kPersonMarker = RGB(16, 96, 248), kGroupMarker = RGB(168, 40, 168), kBookMarker = RGB(24, 120, 72);
constexpr COLORREF kAddArrowMarker = RGB(232, 200, 16), kGroupsMarker = RGB(112, 8, 120),
                   kAddTypedMarker = RGB(200, 72, 152), kAddSelectedMarker = RGB(144, 48, 200),
                   kBulbMarker = RGB(248, 216, 40), kSyncTipMarker = RGB(40, 160, 200),
                   kGroupTipMarker = RGB(96, 40, 176);
// The send-fax dialogs'.
constexpr COLORREF kSendNowMarker = RGB(24, 168, 96), kSendLaterMarker = RGB(216, 120, 24),
                   kPreviewMarker = RGB(64, 120, 216), kListArrowMarker = RGB(16, 200, 168),
                   kCoverMarker = RGB(200, 24, 88), kTrayMarker = RGB(136, 88, 40), kColorTipMarker = RGB(248, 96, 200),
                   kSwatchMarker = RGB(8, 136, 232);

// How many pixels of the PNG's area have the colour.
inline int PixelsOfColour(const std::string& png, RECT area, COLORREF colour) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
  std::string out = lumaro::test::ShellOutput(
      "convert '" + png + "' -crop " + std::to_string(area.right - area.left) + "x" +
      std::to_string(area.bottom - area.top) + "+" + std::to_string(area.left) + "+" + std::to_string(area.top) +
      " +repage txt:- | grep -c '" + hex + "'");
  return std::atoi(out.c_str());
}

// A control's rectangle in the picture of its window (WriteWindowImage
// starts at the window's top-left corner), grown by `margin` on every side.
inline RECT InWindowImage(HWND window, HWND control, int margin = 0) {
  RECT w{}, c{};
  ::GetWindowRect(window, &w);
  ::GetWindowRect(control, &c);
  return RECT{c.left - w.left - margin, c.top - w.top - margin, c.right - w.left + margin, c.bottom - w.top + margin};
}

}  // namespace dialcard::test
