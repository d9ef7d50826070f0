#include "apps/setupnudge/setup_nudge.h"

#include "foundation/modelbase/modelbase.h"
#include "platform/kernel/processes.h"

namespace setupnudge {
namespace {

constexpr SHORT kRootDirRoom = 260;

std::string RegistryText(SHORT section, const char* name, SHORT room) {
  std::string value(static_cast<std::size_t>(room) + 1, '\0');
  if (GetRegString(section, 0, name, value.data(), room) <= 0) return "";
  return value.c_str();
}

}  // namespace

bool WizardStillDue() {
  const std::string mark = RegistryText(kRegInstall, "RunSetupWizard", 16);
  return mark.empty() || mark[0] != '0';
}

std::string WizardCommandLine() {
  const std::string root = RegistryText(kRegEnv, "RootDir", kRootDirRoom);
  if (root.empty()) return "";
  return "\"" + root + "\\bin\\faxprimer.exe\"";
}

bool NudgeSetup() {
  if (!WizardStillDue()) return false;
  std::string line = WizardCommandLine();
  if (line.empty()) return false;
  STARTUPINFO startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcess(nullptr, line.data(), nullptr, nullptr, FALSE, 0 /* normal priority */, nullptr, nullptr,
                     &startup, &process))
    return false;
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

}  // namespace setupnudge
