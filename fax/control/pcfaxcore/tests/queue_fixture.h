// A root with a queue directory "C:\FAXQ" in the registry, the root clock
// pinned (and all but stopped) at a chosen moment, and helpers to build file
// transfer records and to read the queue's files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "platform/base/byte_order.h"
#include "foundation/modelbase/modelbase.h"
#include "platform/testing/shell_output.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace pcfaxcore::test {

using Bytes = std::vector<std::uint8_t>;

// Goes through timegm, which reads the fields as UTC, so the result does not depend on the time
// zone of the machine running the tests.
inline std::int64_t Epoch(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return static_cast<std::int64_t>(timegm(&t));
}

// Packs a date as year since 1980, month and day in 7, 4 and 5 bits. 28 February 2001 is 21 << 9 |
// 2 << 5 | 28 = 10844. Nothing is range-checked, and Time drops odd seconds.
constexpr WORD Date(unsigned y, unsigned m, unsigned d) { return static_cast<WORD>((y - 1980) << 9 | m << 5 | d); }
constexpr WORD Time(unsigned h, unsigned m, unsigned s) { return static_cast<WORD>(h << 11 | m << 5 | s / 2); }

class QueueTest : public lumaro::test::RootedTest {
 protected:
  // Leaves the loading to the test, which may first want to place queue files or name another
  // directory.
  void SetUp() override {
    SetRegString(kRegModelEnv, 0, "FaxQueueDir", "C:\\FAXQ");
    PinAt(2001, 2, 28, 23, 30, 0);
  }
  // The queue's state belongs to the process, so a load left open would carry over into the next
  // test.
  void TearDown() override {
    while (loads_ > 0) Unload();
  }
  // At this scale an hour of real time moves the root clock by 3.6 microseconds, so times can be
  // compared exactly.
  void PinAt(int y, int mo, int d, int h, int mi, int s) {
    lumaro::PinRootClock(Epoch(y, mo, d, h, mi, s), 0);
    lumaro::SetRootClockScale(1e-9);
  }
  LONG Load() {
    LONG r = QXCASLoad(0);
    // A refused load is not counted, so TearDown does not unload it.
    if (r == 0) ++loads_;
    return r;
  }
  void Unload() {
    QXCASUnLoad(0);
    --loads_;
  }
  std::string Host(const std::string& windows_path) const { return root_.HostPath(windows_path); }
  std::string QueueHost(const std::string& name) const { return Host("C:\\FAXQ\\" + name); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(QueueHost(name)); }
  // A file that is missing gives an empty vector, so check the size or existence before indexing
  // where that can happen.
  static Bytes ReadHost(const std::string& host) {
    std::ifstream in(host, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }
  Bytes ReadQueueFile(const std::string& name) const { return ReadHost(QueueHost(name)); }
  void WriteHost(const std::string& host, const Bytes& bytes) const {
    // Makes the parents, so a queue file can be written before the first load has created the
    // directory.
    std::filesystem::create_directories(std::filesystem::path(host).parent_path());
    std::ofstream(host, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
  }
  void WriteText(const std::string& windows_path, const std::string& text) const {
    WriteHost(Host(windows_path), Bytes(text.begin(), text.end()));
  }
  // A 128-byte file transfer record of `type` naming `path`.
  static Bytes Record(std::uint8_t type, const std::string& path) {
    // The path starts at byte 15 and is cut at 80 bytes, in which case it has no terminator within
    // its field.
    Bytes r(128, 0);
    r[0] = type;
    std::memcpy(r.data() + 15, path.data(), std::min<std::size_t>(path.size(), 80));
    return r;
  }
  // A task of two page files, due at `date` and `time`.
  LONG SubmitTask(const std::string& number, WORD date, WORD time, const std::string& name = "Someone") {
    // The page must exist before the call, as a submission naming a missing file is refused.
    WriteText("C:\\DOCS\\page1.dcx", "page one");
    Bytes records = Record(2, "C:\\DOCS\\page1.dcx");
    // The call takes the time before the date, the reverse of this helper.
    return QXCASSubmitATaskEx(number.c_str(), name.c_str(), 3, 1, time, date, 0, 1, records.data(), 4);
  }
  LONG Pick() {
    BYTE type = 0, colour = 0;
    WORD files = 0;
    DWORD pages = 0, type0 = 0, cover = 0;
    char number[47], name[32], sender[32], tag[16];
    return Send_Anything(&type, &colour, &files, &pages, &type0, &cover, number, name, sender, tag);
  }
  std::vector<WORD> Handles(DWORD queue, DWORD direction = 0) {
    std::vector<WORD> out;
    WORD h = 0;
    // Status -1 matches entries of any status. An error also gives an empty list, so a wrong queue
    // number looks like an empty queue.
    if (QXCASFindFirstEntryInQueue(-1, direction, queue, &h) != 0) return out;
    out.push_back(h);
    while (QXCASFindNextEntryInQueue(queue, &h) == 0) out.push_back(h);
    return out;
  }
  // Runs a Python 3 script written to the root; its standard output.
  std::string Python(const std::string& script, const std::string& args = "") const {
    std::string path = root_.path() + "/judge.py";
    std::ofstream(path) << script;
    // Errors are joined to the output, so a script that fails shows its message in the comparison.
    // The arguments reach the shell unquoted.
    return lumaro::test::ShellOutput("python3 " + path + " " + args + " 2>&1");
  }

  int loads_ = 0;
};

}  // namespace pcfaxcore::test
