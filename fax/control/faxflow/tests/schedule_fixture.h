// A root with a fax image directory "C:\FAXIMG" and a queue directory
// "C:\FAXQ", the clock pinned, the job step fixed, the address book stood
// in for by its script, and readers of the queued tasks' control files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fax/control/faxflow/faxflow.h"
#include "fax/control/faxflow/schedule/job_directory.h"
#include "fax/control/faxflow/tests/abp_standin.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/base/byte_order.h"
#include "platform/testing/recorder.h"
#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace faxflow::test {

using Bytes = std::vector<std::uint8_t>;

// Sets up everything a scheduling test needs and reads back what the code under test left. SetUp
// writes the registry values, the product ini file and two recorder programs before any entry
// point runs. A test then plants pages or a saved state under a job number, calls an entry point,
// and looks at the result through Tasks, Launches and the existence checks. The job helpers derive
// directory and state file from the number alone, so they also work for jobs that no call has
// made.
inline constexpr int kFixedStep = 37;

// A queued task as its control file holds it.
struct QueuedTask {
  int transfer_type = 0;
  WORD time = 0, date = 0;
  std::string fax_number, tag, name;
  std::uint32_t total_pages = 0;
  int colour = 0;
  struct Record {
    int type = 0, pages = 0;
    std::string path;
  };
  std::vector<Record> records;
};

// The fields are taken as UTC, so the host's time zone does not matter. Month 2 of 2001 is stored
// as tm_mon 1 and tm_year 101; noon on the 28th gives 983361600.
inline std::int64_t UtcEpoch(int y, int mo, int d, int h, int mi, int s) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  return static_cast<std::int64_t>(timegm(&t));
}

class ScheduleTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    SetRegString(kRegModelEnv, 0, "FaxImageDir", "C:\\FAXIMG");
    SetRegString(kRegModelEnv, 0, "FaxQueueDir", "C:\\FAXQ");
    lumaro::PinRootClock(UtcEpoch(2001, 2, 28, 12, 0, 0), 0);
    // The scale must all but stop the pinned clock, because tests expect 12:00:00 in a queued task
    // however long they ran.
    lumaro::SetRootClockScale(1e-9);
    faxflow::SetJobStepForTests(kFixedStep);
    lumaro::SetMessageBoxAnswer(IDOK);
    SetRegString(kRegModelEnv, 0, "ProdIniFile", kProductIni);
    WriteRootFile(kProductIni,
                  "[Winexec]\nhomebase=C:\\LUM\\homebase.exe\ndocscope=C:\\LUM\\docscope.exe\n");
    lumaro::test::StageRecorder(root_, "C:\\LUM\\homebase.exe");
    lumaro::test::StageRecorder(root_, "C:\\LUM\\docscope.exe");
  }
  static constexpr const char* kProductIni = "C:\\LUM\\prodinfo.ini";
  void WriteRootFile(const std::string& windows_path, const std::string& text) const {
    std::filesystem::path host = root_.HostPath(windows_path);
    std::filesystem::create_directories(host.parent_path());
    std::ofstream(host, std::ios::binary) << text;
  }
  // The step is set through a free function and not held by the fixture, so it is put back for the
  // next test in the process.
  void TearDown() override { faxflow::SetJobStepForTests(0); }

  std::string Host(const std::string& windows_path) const { return root_.HostPath(windows_path); }
  static std::string JobName(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "S%07d", n);
    return b;
  }
  std::string JobWindows(int n) const { return "C:\\FAXIMG\\" + JobName(n); }
  std::string JobHost(int n) const { return Host(JobWindows(n)); }
  bool JobExists(int n) const { return std::filesystem::is_directory(JobHost(n)); }
  // The state file lies beside the job directory, not in it, so removing the directory does not
  // remove the state. Tests check both.
  bool StateExists(int n) const { return std::filesystem::exists(JobHost(n) + ".LMS"); }
  void MakeJob(int n) const { std::filesystem::create_directories(JobHost(n)); }
  // An empty page file of the class and number in job n.
  void PutPage(int n, int page_class, int page, const std::string& extension = "pcx") const {
    MakeJob(n);
    char name[32];
    std::snprintf(name, sizeof name, "/CL%dPG%03d.%s", page_class, page, extension.c_str());
    std::ofstream(JobHost(n) + name) << "page";
  }
  // The saved state of a dialog, as the stand-in writes it.
  void PutState(int n, const std::map<std::string, std::string>& values) const {
    // Needs the parent directory, which MakeJob creates; without it the open fails silently and no
    // state is written.
    std::ofstream out(JobHost(n) + ".LMS");
    for (const auto& [k, v] : values) out << k << '=' << v << '\n';
  }
  LONG Counter() const { return GetRegInteger(kRegModelEnv, 0, "FaxSendIndex"); }
  void SetCounter(LONG v) const { SetRegInteger(kRegModelEnv, 0, "FaxSendIndex", v); }

  // The task queue's control files, in handle order.
  std::vector<QueuedTask> Tasks() const {
    std::vector<std::string> files;
    std::error_code ec;
    // With the error code, a queue directory that does not exist gives an empty list instead of an
    // exception.
    for (auto& e : std::filesystem::directory_iterator(Host("C:\\FAXQ"), ec))
      if (e.path().extension() == ".TSK") files.push_back(e.path().string());
    // Directory order is unspecified, and tests pick tasks by index.
    std::sort(files.begin(), files.end());
    std::vector<QueuedTask> out;
    for (const auto& f : files) {
      std::ifstream in(f, std::ios::binary);
      Bytes b((std::istreambuf_iterator<char>(in)), {});
      // Keeps the fixed offsets below inside the buffer; the furthest text field ends at 239 + 32
      // = 271. A shorter file shows up as a missing task.
      if (b.size() < 383) continue;
      QueuedTask t;
      t.transfer_type = b[1];
      t.time = lumaro::LoadLE16(&b[4]);
      t.date = lumaro::LoadLE16(&b[6]);
      t.fax_number = Text(b, 12, 47);
      t.tag = Text(b, 59, 64);
      t.total_pages = lumaro::LoadLE32(&b[127]);
      t.colour = b[217];
      t.name = Text(b, 239, 32);
      std::size_t count = lumaro::LoadLE16(&b[8]), at = lumaro::LoadLE16(&b[10]);
      // Stops at the first record that does not fit whole, so a truncated table yields fewer
      // records than its count. With records at 255, a file of 383 bytes holds one.
      for (std::size_t i = 0; i < count && at + 128 * (i + 1) <= b.size(); ++i) {
        const std::uint8_t* r = &b[at + 128 * i];
        t.records.push_back({r[0], lumaro::LoadLE16(r + 13), Text(Bytes(r, r + 128), 15, 80)});
      }
      out.push_back(t);
    }
    return out;
  }
  // A field filled to its last byte has no zero, hence the bounded length. The caller must know
  // that the range lies within b.
  static std::string Text(const Bytes& b, std::size_t at, std::size_t size) {
    const char* p = reinterpret_cast<const char*>(b.data() + at);
    return std::string(p, strnlen(p, size));
  }
  std::vector<lumaro::LaunchRecord> Launches(const std::string& call) const {
    std::vector<lumaro::LaunchRecord> out;
    for (auto& r : lumaro::LaunchLog())
      if (r.call == call) out.push_back(r);
    return out;
  }
  // Errors are folded into the output, so a failed assertion in the script turns up in the text
  // the test compares.
  std::string Python(const std::string& script, const std::string& args = "") const {
    std::string path = root_.path() + "/judge.py";
    std::ofstream(path) << script;
    return lumaro::test::ShellOutput("python3 " + path + " " + args + " 2>&1");
  }
};

// 28 February 2001 packs to 21 << 9 | 2 << 5 | 28 = 10844.
constexpr WORD PackDate(unsigned y, unsigned m, unsigned d) { return static_cast<WORD>((y - 1980) << 9 | m << 5 | d); }
// Seconds are halved, so an odd second is lost: 12:01:02 and 12:01:03 both pack to 24609.
constexpr WORD PackTime(unsigned h, unsigned m, unsigned s) { return static_cast<WORD>(h << 11 | m << 5 | s / 2); }

}  // namespace faxflow::test
