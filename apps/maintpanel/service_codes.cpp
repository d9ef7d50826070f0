// The service codes, read from the product INI each time they are checked.
#include "apps/maintpanel/service_codes.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <vector>

#include "foundation/modelbase/modelbase.h"

namespace maintpanel {
namespace {

constexpr const char* kSection = "Service Access";
constexpr WORD kMacroFlags = 0x3C00;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::vector<std::string> Codes(const char* key, const char* fallback) {
  char ini[MAX_PATH] = "", list[512] = "";
  if (GetRegStringEx(kRegModelEnv, 0, "ProdIniFile", ini, sizeof ini, kMacroFlags) > 0) {
    GetPrivateProfileString(kSection, key, fallback, list, sizeof list, ini);
  } else {
    std::snprintf(list, sizeof list, "%s", fallback);
  }
  std::vector<std::string> codes;
  std::string all = list;
  std::size_t start = 0;
  while (start <= all.size()) {
    std::size_t end = all.find(',', start);
    if (end == std::string::npos) end = all.size();
    std::string code = all.substr(start, end - start);
    code.erase(0, code.find_first_not_of(' '));
    code.erase(code.find_last_not_of(' ') + 1);
    if (!code.empty()) codes.push_back(Upper(code));
    start = end + 1;
  }
  return codes;
}

bool Holds(const std::vector<std::string>& codes, const std::string& code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

unsigned AccessOfCode(const std::string& typed) {
  std::string code = Upper(typed);
  if (code.empty()) return kNoAccess;
  if (Holds(Codes("LimitedAccess", "KURVO"), code)) return kLimitedAccess;
  if (Holds(Codes("FullAccess", "VORTUX,GRIMP,VELORIA"), code)) return kFullAccess;
  return kNoAccess;
}

}  // namespace maintpanel
