#include "uikit/guidelink/link_macros.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#include "foundation/modelbase/modelbase.h"

namespace guidelink {
namespace {

std::atomic<DWORD> current_link{0};
std::atomic<DWORD> current_device{0};

constexpr WORD kExpandMacros = 0x0800;

std::string DirectoryOf(UINT (*get)(LPSTR, UINT)) {
  char path[MAX_PATH] = "";
  get(path, sizeof path);
  return path;
}

// The path without its last component ("C:\A\B" gives "C:\A").
std::string WithoutLastComponent(std::string path) {
  while (path.size() > 1 && path.back() == '\\') path.pop_back();
  std::size_t cut = path.find_last_of('\\');
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

std::string Today(bool time) {
  char text[80] = "";
  if (time) {
    GetTimeFormat(LOCALE_SYSTEM_DEFAULT, LOCALE_NOUSEROVERRIDE, nullptr, nullptr, text, sizeof text);
  } else {
    GetDateFormat(LOCALE_SYSTEM_DEFAULT, LOCALE_NOUSEROVERRIDE, nullptr, nullptr, text, sizeof text);
  }
  return text;
}

std::string UserName() {
  char name[257] = "";
  DWORD size = sizeof name;
  return GetUserName(name, &size) ? name : "";
}

std::string Processor() {
  SYSTEM_INFO info{};
  GetSystemInfo(&info);
  switch (info.dwProcessorType) {
    case PROCESSOR_INTEL_386: return "386 or compatible";
    case PROCESSOR_INTEL_486: return "486 or compatible";
    case PROCESSOR_INTEL_PENTIUM: return "Pentium/Pentium Pro/Pentium II or compatible";
    default: return "Unknown processor type";
  }
}

// The whole figure, 64 bits wide: machines hold more than 4 GiB.
std::string Memory() {
  MEMORYSTATUS status{};
  GlobalMemoryStatus(&status);
  return status.dwTotalPhys ? std::to_string(static_cast<std::uint64_t>(status.dwTotalPhys)) : std::string();
}

bool Is(const std::string& name, const char* macro) { return lumaro::CompareNoCase(name.c_str(), macro) == 0; }

}  // namespace

void SetCurrentLink(DWORD link_id, DWORD device_id) {
  current_link = link_id;
  current_device = device_id;
}
DWORD CurrentLinkID() { return current_link; }
DWORD CurrentDeviceID() { return current_device; }

std::string EnvironmentValue(const char* name, bool expand_macros) {
  char value[1024] = "";
  LONG model = GetModelIDFromDevID(static_cast<LONG>(CurrentDeviceID()));
  SHORT n = expand_macros ? GetRegStringEx(kRegModelEnv, model, name, value, sizeof value, kExpandMacros)
                          : GetRegString(kRegModelEnv, model, name, value, sizeof value);
  return n > 0 ? value : "";
}

std::string LinkMacroValue(const std::string& name) {
  if (Is(name, "programdir")) return EnvironmentValue("ProgramDir", true);
  if (Is(name, "installdir")) return EnvironmentValue("InstallDir", false);
  if (Is(name, "installmdir")) return WithoutLastComponent(EnvironmentValue("InstallDir", false));
  if (Is(name, "installroot")) return EnvironmentValue("InstallRoot", false);
  if (Is(name, "rootdir")) return EnvironmentValue("RootDir", false);
  if (Is(name, "helpdir")) return EnvironmentValue("HelpDir", false);
  if (Is(name, "winsysdir")) return DirectoryOf(GetSystemDirectory);
  if (Is(name, "windir")) return DirectoryOf(GetWindowsDirectory);
  if (Is(name, "lang")) return EnvironmentValue("Language", false);
  if (Is(name, "deviceid")) return std::to_string(CurrentDeviceID());
  if (Is(name, "linkid")) return std::to_string(CurrentLinkID());
  if (Is(name, "date")) return Today(false);
  if (Is(name, "time")) return Today(true);
  if (Is(name, "username")) return UserName();
  if (Is(name, "cpu")) return Processor();
  if (Is(name, "ram")) return Memory();
  if (LPCSTR global = IsGlobalStr(name.c_str())) return global;
  return EnvironmentValue(name.c_str(), true);
}

}  // namespace guidelink
