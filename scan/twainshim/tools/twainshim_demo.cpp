// The demo step's program, not part of the suite: asks the installed
// redirector for its identity as the source manager does, and when the
// identity needs the user, writes the locate dialog (argv[1]) and, after a
// click on its Settings button, the settings dialog (argv[2]) as PNG, then
// cancels both.
#include <cstdio>
#include <string>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/twain/twain.h"
#include "platform/windows.h"

namespace {

constexpr int kSettingsButton = 2000, kLanguageCombo = 2008;
constexpr char kRedirector[] = "C:\\WINDOWS\\TWAIN_32\\Lumaro\\twainshim.ds";

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: twainshim_demo LOCATE.PNG SETTINGS.PNG\n");
    return 64;
  }
  std::string locate = argv[1], settings = argv[2];
  int written = 0;
  lumaro::dialog::SetModalResponder([&](HWND dialog) {
    bool is_settings = GetDlgItem(dialog, kLanguageCombo) != HWND();
    if (lumaro::dialog::WriteWindowImage(dialog, is_settings ? settings : locate)) ++written;
    if (!is_settings) lumaro::dialog::ClickDlgItem(dialog, kSettingsButton);
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  });
  HMODULE shim = LoadLibrary(kRedirector);
  auto entry = shim ? reinterpret_cast<DSENTRYPROC>(GetProcAddress(shim, "DS_Entry")) : nullptr;
  if (!entry) {
    std::fprintf(stderr, "twainshim_demo: %s does not load\n", kRedirector);
    return 1;
  }
  TW_IDENTITY identity{};
  TW_UINT16 rc = entry(nullptr, DG_CONTROL, DAT_IDENTITY, MSG_GET, &identity);
  FreeLibrary(shim);
  std::printf("identity: %s, %d dialog pictures\n", rc == TWRC_SUCCESS ? "answered" : "not answered", written);
  return written == 2 ? 0 : 1;
}
