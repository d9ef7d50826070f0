// A record's fields in order: facility, call, result, then the arguments.
#include "platform/kernel/system_log.h"

#include <cstdlib>

#include "platform/base/system_root.h"
#include "platform/kernel/record_lines.h"
#include "platform/kernel/root_files.h"

namespace lumaro {
namespace {

constexpr const char* kSystemLog = "kernel/system-log";

}  // namespace

// The result is written as decimal text in the third field, ahead of the arguments, so a reader
// finds it at a fixed place however many arguments follow.
void AppendSystemRecord(const SystemRecord& record) {
  std::vector<std::string> fields{record.facility, record.call, std::to_string(record.result)};
  fields.insert(fields.end(), record.arguments.begin(), record.arguments.end());
  AppendRecordLine(RootFilePath(SystemRootDirectory(), kSystemLog), fields);
}

std::vector<SystemRecord> SystemLog() {
  std::vector<SystemRecord> out;
  for (const auto& f : ReadRecordLines(RootFilePath(SystemRootDirectory(), kSystemLog))) {
    // A shorter line has no f[2] to read and no begin() + 3 to start from. Exactly three fields
    // give a record with no arguments.
    if (f.size() < 3) continue;
    // The braces follow the order of the struct, where the arguments stand before the result.
    out.push_back({f[0], f[1], std::vector<std::string>(f.begin() + 3, f.end()), std::strtol(f[2].c_str(), nullptr, 10)});
  }
  return out;
}

}  // namespace lumaro
