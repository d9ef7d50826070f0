// The record files of started processes and the list of the root's processes.
#include "platform/kernel/process_records.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <span>

#include "platform/base/byte_order.h"
#include "platform/base/system_root.h"
#include "platform/kernel/modules.h"
#include "platform/kernel/paths.h"
#include "platform/kernel/proc_files_linux.h"
#include "platform/kernel/root_files.h"
#include "platform/user/window_table.h"

namespace lumaro {
namespace {

constexpr std::uint8_t kMagic[4] = {'L', 'P', 'R', 'C'};
constexpr std::uint32_t kRecordVersion = 1;
constexpr std::size_t kHeaderSize = 28;
constexpr std::size_t kProgramMax = 4096;  // a longer program field is no record of ours

std::string RecordPath(const std::string& root, DWORD process_id) {
  return RootFilePath(root, "kernel/processes/" + std::to_string(process_id));
}

// Writes a record whole under a name of its own, then renames it into place,
// so a reader never sees half of one.
bool WriteRecord(const std::string& root, const ProcessRecord& record) {
  static std::atomic<unsigned> serial{0};
  const std::string path = RecordPath(root, record.process_id);
  const std::string temporary =
      path + ".new-" + std::to_string(getpid()) + "-" + std::to_string(serial.fetch_add(1));
  const std::vector<std::uint8_t> bytes = ProcessRecordBytes(record);
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool written = write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  close(fd);
  if (!written || rename(temporary.c_str(), path.c_str()) != 0) {
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

// The record in the file `path`, when it is one of a process that still runs.
// A record of an ended process is removed, unless it was replaced meanwhile.
std::optional<ProcessRecord> LiveRecordIn(const std::string& path, DWORD process_id) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<std::uint8_t> bytes(kHeaderSize + kProgramMax + 1);
  std::size_t got = 0;
  for (ssize_t n; got < bytes.size() && (n = read(fd, bytes.data() + got, bytes.size() - got)) > 0;)
    got += static_cast<std::size_t>(n);
  struct stat read_one{};
  fstat(fd, &read_one);
  close(fd);
  bytes.resize(got);
  std::optional<ProcessRecord> record = ParseProcessRecord(bytes);
  if (record && record->process_id == process_id &&
      user::ProcessStartTime(static_cast<pid_t>(process_id)) == record->start_time)
    return record;
  struct stat now{};
  if (stat(path.c_str(), &now) == 0 && now.st_ino == read_one.st_ino && now.st_dev == read_one.st_dev)
    unlink(path.c_str());
  return std::nullopt;
}

void AddRecordedProcesses(const std::string& root, std::map<DWORD, ProcessRecord>& out) {
  const std::string directory = RootFilePath(root, "kernel/processes");
  DIR* d = opendir(directory.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    const std::string name = e->d_name;
    if (name.empty() || name.size() > 10 || !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    const auto id = static_cast<DWORD>(std::strtoul(name.c_str(), nullptr, 10));
    if (auto record = LiveRecordIn(directory + "/" + name, id)) out[id] = *record;
  }
  closedir(d);
}

// A process that was not started through the platform but whose environment
// names the root (a test's programs): listed without a parent.
std::optional<ProcessRecord> EnvironmentRecordOf(const std::string& root, DWORD process_id) {
  const std::string wanted = std::string(kRootVariable) + "=" + root;
  const std::string environment = ReadProcFile(static_cast<pid_t>(process_id), "environ");
  bool named = false;
  for (std::size_t at = 0; at < environment.size() && !named;) {
    std::size_t end = environment.find('\0', at);
    if (end == std::string::npos) end = environment.size();
    named = environment.compare(at, end - at, wanted) == 0;
    at = end + 1;
  }
  if (!named) return std::nullopt;
  ProcessRecord r;
  r.process_id = process_id;
  r.start_time = user::ProcessStartTime(static_cast<pid_t>(process_id));
  const std::string program = ProcExecutable(static_cast<pid_t>(process_id));
  if (r.start_time == 0 || program.empty()) return std::nullopt;
  r.program = ProgramWindowsPath(program);
  return r;
}

void AddProcessesOfTheRootsEnvironment(const std::string& root, std::map<DWORD, ProcessRecord>& out) {
  for (pid_t pid : ProcProcessIds()) {
    const auto id = static_cast<DWORD>(pid);
    if (out.count(id)) continue;
    if (auto record = EnvironmentRecordOf(root, id)) out[id] = *record;
  }
}

ProcessRecord CurrentProcessRecord() {
  ProcessRecord r;
  r.process_id = static_cast<DWORD>(getpid());
  r.start_time = user::CurrentProcessStartTime();
  char program[MAX_PATH] = "";
  GetModuleFileName(nullptr, program, sizeof program);
  r.program = program;
  return r;
}

}  // namespace

std::vector<std::uint8_t> ProcessRecordBytes(const ProcessRecord& record) {
  std::vector<std::uint8_t> out;
  ByteWriter w(out);
  w.Bytes(kMagic);
  w.LE32(kRecordVersion);
  w.LE32(record.process_id);
  w.LE32(record.parent_id);
  w.LE64(record.start_time);
  w.LE32(static_cast<std::uint32_t>(record.program.size()));
  w.Bytes(std::span(reinterpret_cast<const std::uint8_t*>(record.program.data()), record.program.size()));
  return out;
}

std::optional<ProcessRecord> ParseProcessRecord(const std::vector<std::uint8_t>& bytes) {
  ByteReader r(bytes);
  auto magic = r.Bytes(4);
  if (!r.ok() || !std::equal(magic.begin(), magic.end(), kMagic) || r.LE32() != kRecordVersion) return std::nullopt;
  ProcessRecord record;
  record.process_id = r.LE32();
  record.parent_id = r.LE32();
  record.start_time = r.LE64();
  const std::uint32_t length = r.LE32();
  if (!r.ok() || length > kProgramMax || length != r.remaining()) return std::nullopt;
  auto program = r.Bytes(length);
  record.program.assign(program.begin(), program.end());
  if (!r.ok() || record.start_time == 0) return std::nullopt;
  return record;
}

void RecordStartedProcess(pid_t pid, const std::string& host_program) {
  const std::string root = SystemRootDirectory();
  // The starter is a process of the root too, so that its children find it.
  const ProcessRecord self = CurrentProcessRecord();
  if (!LiveRecordIn(RecordPath(root, self.process_id), self.process_id)) WriteRecord(root, self);
  ProcessRecord started;
  started.process_id = static_cast<DWORD>(pid);
  started.parent_id = self.process_id;
  started.start_time = user::ProcessStartTime(pid);
  char real[PATH_MAX];
  started.program = ProgramWindowsPath(realpath(host_program.c_str(), real) ? real : host_program);
  if (started.start_time != 0) WriteRecord(root, started);
}

std::vector<ProcessRecord> ListRootProcesses() {
  const std::string root = SystemRootDirectory();
  std::map<DWORD, ProcessRecord> found;
  AddRecordedProcesses(root, found);
  AddProcessesOfTheRootsEnvironment(root, found);
  const auto self = static_cast<DWORD>(getpid());
  if (!found.count(self)) found[self] = CurrentProcessRecord();
  std::vector<ProcessRecord> out;
  for (auto& [id, record] : found) out.push_back(std::move(record));
  return out;
}

std::optional<ProcessRecord> FindRootProcess(DWORD process_id) {
  const std::string root = SystemRootDirectory();
  if (process_id == 0) return std::nullopt;
  if (auto record = LiveRecordIn(RecordPath(root, process_id), process_id)) return record;
  if (process_id == static_cast<DWORD>(getpid())) return CurrentProcessRecord();
  return EnvironmentRecordOf(root, process_id);
}

std::vector<DWORD> ProcessThreadIds(DWORD process_id) {
  std::vector<DWORD> out;
  for (pid_t tid : ProcThreadIds(static_cast<pid_t>(process_id))) out.push_back(static_cast<DWORD>(tid));
  return out;
}

std::vector<std::string> ProcessModulePaths(const ProcessRecord& process) {
  std::vector<std::string> out{process.program};
  // The modules are the files of the program and system directories it maps.
  std::map<std::string, std::string> windows_name_of;
  for (const char* directory : {kProgramDirectory, kSystemDirectory}) {
    const std::string host = HostPathOf(directory);
    DIR* d = opendir(host.c_str());
    if (!d) continue;
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] == '.') continue;
      char real[PATH_MAX];
      if (realpath((host + "/" + e->d_name).c_str(), real))
        windows_name_of.emplace(real, std::string(directory) + "\\" + e->d_name);
    }
    closedir(d);
  }
  const std::string program = ProcExecutable(static_cast<pid_t>(process.process_id));
  for (const std::string& file : ProcMappedFiles(static_cast<pid_t>(process.process_id))) {
    auto named = windows_name_of.find(file);
    if (file == program || named == windows_name_of.end()) continue;
    if (std::find(out.begin(), out.end(), named->second) == out.end()) out.push_back(named->second);
  }
  return out;
}

}  // namespace lumaro
