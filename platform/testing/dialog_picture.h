// For demonstration tools: a modal responder that writes the dialog that
// opens as a PNG and then presses one of its buttons, as a person would
// after looking at it.
#pragma once

#include <cstdio>
#include <string>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"

namespace lumaro::test {

// Sets the responder; *written tells afterwards whether the picture was
// written. Each dialog that opens is pictured to `png_path` and answered
// with `button`.
inline void PictureThenPress(const std::string& png_path, int button, bool* written) {
  lumaro::dialog::SetModalResponder(
      [png_path, button, written](HWND dialog) {
        lumaro::dialog::RenderWindow(dialog);
        *written = lumaro::dialog::WriteWindowImage(dialog, png_path);
        std::printf("%s: %s\n", png_path.c_str(), *written ? "written" : "not written");
        lumaro::dialog::ClickDlgItem(dialog, button);
      },
      60000);
}

}  // namespace lumaro::test
