// ChooseColor: the responder of the process answers when one is set;
// otherwise the dialog's window asks the person. The basic colours are
// eight hues in five shades over a row of greys from black to white.
#include "platform/dialog/color_dialog.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "platform/dialog/common_dialog_error.h"
#include "platform/dialog/common_dialogs.h"

namespace lumaro::dialog {
namespace {

struct ColorResponder {
  std::mutex lock;
  ColorDialogResponder answer;
};

ColorResponder& State() {
  static auto* state = new ColorResponder;  // lives as long as the process
  return *state;
}

// Red, orange, yellow, green, cyan, blue, violet, magenta at full strength.
constexpr std::array<COLORREF, 8> kHues = {RGB(255, 0, 0),   RGB(255, 128, 0), RGB(255, 255, 0), RGB(0, 192, 0),
                                           RGB(0, 255, 255), RGB(0, 0, 255),   RGB(128, 0, 255), RGB(255, 0, 255)};
constexpr std::array<int, 8> kGreys = {0, 64, 96, 128, 160, 192, 224, 255};

// A shade of `c`: rows 0 and 1 lighten toward white (by half, by a quarter),
// row 2 is the hue, rows 3 and 4 darken it (to two thirds, to two fifths).
COLORREF Shade(COLORREF c, int row) {
  auto channel = [row](int v) {
    switch (row) {
      case 0: return v + (255 - v) / 2;
      case 1: return v + (255 - v) / 4;
      case 3: return v * 2 / 3;
      case 4: return v * 2 / 5;
      default: return v;
    }
  };
  return RGB(channel(GetRValue(c)), channel(GetGValue(c)), channel(GetBValue(c)));
}

}  // namespace

COLORREF BasicColor(int index) {
  index = std::clamp(index, 0, kColorBasicCount - 1);
  const int row = index / 8, column = index % 8;
  if (row == 5) return RGB(kGreys[column], kGreys[column], kGreys[column]);
  return Shade(kHues[static_cast<size_t>(column)], row);
}

void SetColorDialogResponder(ColorDialogResponder responder) {
  std::lock_guard<std::mutex> guard(State().lock);
  State().answer = std::move(responder);
}

}  // namespace lumaro::dialog

BOOL ChooseColor(LPCHOOSECOLOR cc) {
  using namespace lumaro::dialog;
  SetExtendedError(0);
  if (!cc || cc->lStructSize != sizeof(CHOOSECOLOR) || !cc->lpCustColors) return FailDialog(CDERR_STRUCTSIZE);
  ColorDialogResponder responder;
  {
    std::lock_guard<std::mutex> guard(State().lock);
    responder = State().answer;
  }
  std::optional<COLORREF> chosen;
  if (responder) {
    chosen = responder(*cc);
  } else {
    // The window works on a copy, so that Cancel leaves the caller's colours.
    std::array<COLORREF, kCustomColorCount> custom{};
    std::copy_n(cc->lpCustColors, kCustomColorCount, custom.begin());
    chosen = ShowColorDialogWindow(*cc, custom.data());
    if (chosen) std::copy(custom.begin(), custom.end(), cc->lpCustColors);
  }
  if (!chosen) return FALSE;
  cc->rgbResult = *chosen & 0x00FFFFFF;
  return TRUE;
}
