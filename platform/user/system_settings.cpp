// The root's high-contrast setting: the file "user/high-contrast" below the
// root holds "1" while it is on; no file, or anything else, is off.
#include "platform/user/system_settings.h"

#include <fstream>
#include <string>

#include "platform/base/system_root.h"
#include "platform/kernel/root_files.h"
#include "platform/paint/child_windows.h"
#include "platform/user/system_broadcast.h"

namespace lumaro::user {
namespace {
std::string SettingPath() { return RootFilePath(SystemRootDirectory(), "user/high-contrast"); }
}  // namespace

bool HighContrastOn() {
  std::ifstream in(SettingPath());
  std::string value;
  return static_cast<bool>(in >> value) && value == "1";
}

void SetHighContrast(bool on) {
  if (HighContrastOn() == on) return;
  {
    std::ofstream out(SettingPath(), std::ios::trunc);
    out << (on ? "1" : "0") << '\n';
  }
  BroadcastSystemMessage(WM_SYSCOLORCHANGE);
}

}  // namespace lumaro::user
