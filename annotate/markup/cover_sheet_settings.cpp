// The cover-page folder and default template from the product settings.
#include "annotate/markup/cover_sheet_settings.h"

#include <vector>

#include "annotate/markup/cover_strings.h"
#include "annotate/markup/markup_module.h"
#include "foundation/modelbase/modelbase.h"

namespace markup {
namespace {

// Finds the cover-page folder, the product INI's path and the default template's name. The first
// two come from the product settings, and the name is sought in the INI that ProductIniFile
// returns. A value that cannot be read comes back as an empty string, which is what moves the
// folder and name lookups on to their next source.
constexpr char kFixedCoverPagesDirectory[] = "S:\\product\\CoverPgs\\Enu";
// The largest buffer the product information library takes.
constexpr SHORT kWholeValue = 0x7FFF;

std::string RegistryValue(LPCSTR name, WORD flags) {
  std::vector<char> value(kWholeValue, '\0');
  if (GetRegStringEx(kRegModelEnv, 0, name, value.data(), kWholeValue, flags) <= 0) return {};
  // Converting from the char pointer ends the string at the first zero byte, so the buffer's
  // padding is not returned.
  return value.data();
}

std::string IniValue(const std::string& ini, LPCSTR key) {
  if (ini.empty()) return {};
  std::vector<char> value(kWholeValue, '\0');
  if (GetIniStringEx(kCoverPagesSection, key, value.data(), kWholeValue, ini.c_str(), kNamePathFlags) <= 0)
    return {};
  return value.data();
}

}  // namespace

std::string CoverPagesDirectory() {
  std::string directory = RegistryValue("CoverPgsDir", kNamePathFlags);
  if (directory.empty()) return kFixedCoverPagesDirectory;
  // Callers add their own separator: "C:\Covers\" is returned as "C:\Covers".
  if (directory.back() == '\\') directory.pop_back();
  return directory;
}

std::string ProductIniFile() { return RegistryValue("ProdIniFile", kExpandMacros); }

std::string DefaultCoverName() {
  const std::string ini = ProductIniFile();
  std::string name = IniValue(ini, kUserDefaultKey);
  if (name.empty()) name = IniValue(ini, "SystemDefault");
  if (name.empty()) name = GetResStringEx(ResourceModule(), kStrDefaultCover, 0, kCoverMacroTable, kNamePathFlags);
  return name;
}

}  // namespace markup
