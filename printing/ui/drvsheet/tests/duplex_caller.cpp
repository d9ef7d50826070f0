// A program that binds the duplex prompt as the graphics driver does:
// "drvsheet.dll" from the program directory with LoadLibrary, its export
// "DisplayDuplexDlg" by name. It answers the prompt as told and prints what
// it saw on standard output:
//   duplex_caller ask <flags> <955|919|escape> [png]
//     answer=<n> shown=<count> text=<the dialog's message> foreground=<0|1>
//   duplex_caller sweep
//     shown=<count> flags=<each flags value that showed a dialog> wrong=<count answered otherwise>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/base/system_root.h"
#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/modules.h"
#include "platform/user/window.h"
#include "platform/user/window_frame.h"
#include "printing/ui/drvsheet/duplex_prompt.h"

namespace {

constexpr int kMessage = 957;

std::string TextOf(HWND hwnd) {
  char text[512] = {};
  GetWindowText(hwnd, text, sizeof text);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 64;
  const std::string path = std::string(lumaro::kProgramDirectory) + "\\drvsheet.dll";
  HMODULE module = LoadLibrary(path.c_str());
  if (!module) return 2;
  auto prompt = reinterpret_cast<DisplayDuplexDlgProc>(GetProcAddress(module, "DisplayDuplexDlg"));
  if (!prompt) return 3;
  const std::string mode = argv[1];
  int shown = 0;
  if (mode == "ask" && argc >= 4) {
    const std::string action = argv[3];
    std::string text;
    bool foreground = false;
    lumaro::dialog::SetModalResponder(
        [&](HWND dialog) {
          ++shown;
          text = TextOf(GetDlgItem(dialog, kMessage));
          foreground = GetForegroundWindow() == dialog;
          if (argc >= 5) lumaro::dialog::WriteWindowImage(dialog, argv[4]);
          if (action == "escape")
            lumaro::dialog::PressKey(VK_ESCAPE);
          else
            lumaro::dialog::ClickDlgItem(dialog, std::atoi(action.c_str()));
        },
        60000);
    const std::int32_t answer = prompt(0, static_cast<std::uint16_t>(std::strtoul(argv[2], nullptr, 0)));
    std::printf("answer=%d shown=%d text=%s foreground=%d\n", answer, shown, text.c_str(), foreground ? 1 : 0);
  } else if (mode == "sweep") {
    std::string flags;
    int wrong = 0;
    lumaro::dialog::SetModalResponder(
        [&](HWND dialog) {
          ++shown;
          lumaro::dialog::ClickDlgItem(dialog, 955);
        },
        60000);
    for (unsigned f = 0; f <= 0xFFFF; ++f) {
      const int before = shown;
      const std::int32_t answer = prompt(0, static_cast<std::uint16_t>(f));
      if (shown != before) flags += (flags.empty() ? "" : ",") + std::to_string(f);
      if (answer != (shown != before ? 1 : 2)) ++wrong;
    }
    std::printf("shown=%d flags=%s wrong=%d\n", shown, flags.c_str(), wrong);
  } else {
    return 64;
  }
  lumaro::dialog::ClearModalResponder();
  FreeLibrary(module);
  return 0;
}
