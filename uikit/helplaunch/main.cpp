// helplaunch: carries out one help link from its command line, for programs
// that cannot load the link service themselves, and ends with 0.
//   helplaunch -l<link> -d<device> [-w<window>]   the link for a device
//   helplaunch -l<link> -m<model>                 the link for a model's device
// Anything else beeps.
#include "uikit/guidelink/guidelink.h"
#include "uikit/helplaunch/launch_switches.h"

int main() {
  // The program's own name is passed over: a path with "-" or "/" in it is
  // no switch.
  helplaunch::LaunchSwitches s = helplaunch::ReadLaunchSwitches(helplaunch::ArgumentsOf(GetCommandLine()));
  if (s.link && s.device) {
    NEBROLinkEx(static_cast<DWORD>(*s.link), static_cast<DWORD>(*s.device),
                HWND::FromValue(static_cast<std::uint32_t>(s.window)));
  } else if (s.link && s.model) {
    NEBROLink(static_cast<DWORD>(*s.link), static_cast<DWORD>(*s.model));
  } else {
    MessageBeep(MB_ICONEXCLAMATION);
  }
  return 0;
}
