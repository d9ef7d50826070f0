// A record's fields in order: call, result, program, directory, command line,
// the argument count, the arguments, then context keys and values in pairs.
#include "platform/kernel/launch_log.h"

#include <cstdlib>

#include "platform/base/system_root.h"
#include "platform/kernel/record_lines.h"
#include "platform/kernel/root_files.h"

namespace lumaro {
namespace {

constexpr const char* kLaunchLog = "kernel/launch-log";

std::vector<std::string> FieldsOf(const LaunchRecord& r) {
  std::vector<std::string> f{r.call, std::to_string(r.result), r.program, r.directory, r.command_line,
                             std::to_string(r.arguments.size())};
  f.insert(f.end(), r.arguments.begin(), r.arguments.end());
  for (const auto& [key, value] : r.context) {
    f.push_back(key);
    f.push_back(value);
  }
  return f;
}

bool RecordOf(const std::vector<std::string>& f, LaunchRecord& r) {
  if (f.size() < 6) return false;
  r.call = f[0];
  r.result = std::strtol(f[1].c_str(), nullptr, 10);
  r.program = f[2];
  r.directory = f[3];
  r.command_line = f[4];
  std::size_t count = std::strtoul(f[5].c_str(), nullptr, 10);
  if (count > f.size() - 6) return false;
  r.arguments.assign(f.begin() + 6, f.begin() + 6 + static_cast<std::ptrdiff_t>(count));
  for (std::size_t i = 6 + count; i + 1 < f.size(); i += 2) r.context.emplace_back(f[i], f[i + 1]);
  return true;
}

}  // namespace

std::string LaunchRecord::Context(const std::string& key) const {
  for (const auto& [k, v] : context)
    if (k == key) return v;
  return {};
}

bool AppendLaunchRecordTo(const std::string& host_path, const LaunchRecord& record) {
  return AppendRecordLine(host_path, FieldsOf(record));
}

std::vector<LaunchRecord> ReadLaunchRecords(const std::string& host_path) {
  std::vector<LaunchRecord> out;
  for (const auto& fields : ReadRecordLines(host_path)) {
    LaunchRecord r;
    if (RecordOf(fields, r)) out.push_back(std::move(r));
  }
  return out;
}

void AppendLaunchRecord(const LaunchRecord& record) {
  AppendLaunchRecordTo(RootFilePath(SystemRootDirectory(), kLaunchLog), record);
}

std::vector<LaunchRecord> LaunchLog() { return ReadLaunchRecords(RootFilePath(SystemRootDirectory(), kLaunchLog)); }

}  // namespace lumaro
