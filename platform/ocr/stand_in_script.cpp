// Reads a stand-in engine's script.
#include "platform/ocr/stand_in_script.h"

#include <fstream>

#include "platform/ocr/ocr_files.h"

namespace lumaro::ocr {

std::map<std::string, std::string> ReadStandInScript(const std::string& name) {
  std::map<std::string, std::string> script;
  std::ifstream in(OcrFilePath(name));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    auto eq = line.find('=');
    script[line.substr(0, eq)] = eq == std::string::npos ? "" : line.substr(eq + 1);
  }
  return script;
}

}  // namespace lumaro::ocr
