// The tests' side of the recording stand-in of the address book's send-fax
// calls (abp_standin.cpp): the script it answers from and the calls it
// recorded, both files below the root so that any process of the root (a
// printing application loading faxflow by name) shares them.
//
// Script: one "key=value" a line. display (DisplayDialog's answer, 0), create
// (CreateDialog's, 0), type (1), recipients (1), recipientN
// ("title|first|last|company|fax"), coverN (0/1), paper (0), time (0),
// resolution (0), colour (0), save (SaveState's answer, 0), cover_result and
// cover_resultN (CreateCoverPage's, 0), datetime (DateTimeDisplayDialog's
// answer, -3 cancelled) and chosen (its time when it answers 0).
// A dialog rebuilt from a saved state answers that state, where the script's
// "rebuild.KEY" lines win.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/base/system_root.h"

namespace faxflow::test {

inline std::string AbpScriptPath() { return lumaro::SystemRootDirectory() + "/abp-script"; }
inline std::string AbpCallLogPath() { return lumaro::SystemRootDirectory() + "/abp-calls"; }

inline void WriteAbpScript(const std::map<std::string, std::string>& values) {
  std::ofstream out(AbpScriptPath(), std::ios::trunc);
  for (const auto& [k, v] : values) out << k << '=' << v << '\n';
}

// Every recorded call: its name, then its arguments as words.
inline std::vector<std::vector<std::string>> AbpCalls() {
  std::vector<std::vector<std::string>> out;
  std::ifstream in(AbpCallLogPath());
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::vector<std::string> call;
    for (std::string w; words >> w;) call.push_back(w);
    if (!call.empty()) out.push_back(call);
  }
  return out;
}

inline std::vector<std::vector<std::string>> AbpCallsNamed(const std::string& name) {
  std::vector<std::vector<std::string>> out;
  for (auto& c : AbpCalls())
    if (c[0] == name) out.push_back(c);
  return out;
}

}  // namespace faxflow::test
