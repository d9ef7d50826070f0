// The device's state between its runs: the file "state.txt" of the device
// folder, a script (the commands of control.cpp) that makes the device as it
// was. It is written anew, through a temporary file renamed over it, after
// every change; a device that finds no state runs "config.txt" instead.
#include <cstdio>
#include <fstream>

#include "platform/device/sim/device.h"

namespace lumaro::device::sim {
namespace {

void Write(std::vector<std::string>& lines, const std::string& line) { lines.push_back(line); }

}  // namespace

void Device::SaveState() {
  if (loading_) return;
  std::vector<std::string> lines;
  Write(lines, "port " + std::to_string(identity_.port));
  if (!identity_.plugged) Write(lines, "unplug");
  Write(lines, "id clear");
  for (const auto& [key, value] : identity_.fields) Write(lines, "id " + Quoted(key) + " " + Quoted(value));
  if (identity_.raw) Write(lines, "id raw " + Quoted(*identity_.raw));
  Write(lines, "panel " + Quoted(std::string(1, identity_.front_panel)));
  Write(lines, "assertion " + Quoted(identity_.assertion));
  Write(lines, "board " + identity_.board_revision);
  Write(lines, "ink " + std::to_string(ink_[0]) + " " + std::to_string(ink_[1]) + " " + std::to_string(ink_[2]) + " " +
                   std::to_string(ink_[3]));
  if (paper_out_) Write(lines, "paper out");
  if (service_ms_ != kServiceDefaultMs) Write(lines, "service " + std::to_string(service_ms_));
  // Faults first: a stuck factory mode must hold before the parameters run.
  for (const std::string& line : faults_.Commands()) Write(lines, line);
  for (const auto& [oid, object] : objects_.all()) {
    const Object* factory = objects_.Factory(oid);
    if (!factory)
      Write(lines, "object " + OidText(oid) + " " + std::to_string(static_cast<int>(object.type)) + " " +
                       std::to_string(object.size));
    if (!factory || factory->value != object.value)
      Write(lines, "put " + OidText(oid) + " " + Quoted(FormatValue(object.type, object.value)));
  }
  for (int n = 0; n < kParameterCount; ++n) {
    auto at = static_cast<std::size_t>(n);
    if (parameters_.current[at]) Write(lines, "param " + std::to_string(n) + " " + std::to_string(parameters_.current[at]));
    if (parameters_.defaults[at])
      Write(lines, "default " + std::to_string(n) + " " + std::to_string(parameters_.defaults[at]));
  }

  std::string path = folder_ + "/state.txt";
  std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    if (!out.flush()) return;
  }
  std::rename(temporary.c_str(), path.c_str());
}

bool Device::RunScriptFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return false;
  loading_ = true;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ControlResult result = Control(line);
    if (result.code < 0) std::fprintf(stderr, "lumdev: %s line %d: %s\n", path.c_str(), number, result.text.c_str());
  }
  loading_ = false;
  return true;
}

}  // namespace lumaro::device::sim
