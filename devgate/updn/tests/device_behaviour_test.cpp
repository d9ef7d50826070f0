// Transfers against a simulated device that misbehaves, each run by a client
// in a process of its own (transfer_client.cpp): every started transfer
// ends, with the code the device's behaviour calls for and within its time
// bound on the root's clock (run fast), and no failure is reported as a
// success. After each case the device behaves and a next client's transfer
// of the same kind succeeds.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "devgate/tests/fax_fixture.h"
#include "devgate/tests/list_records.h"
#include "devgate/updn/updn_types.h"
#include "platform/kernel/clock.h"
#include "platform/testing/child_process.h"

namespace devgate::test {
namespace {

enum class Transfer { kScan, kFaxSend, kFaxReceive, kConfigUpload };

// The data-phase time-out and what a client may take beyond it (a fax
// send's last write waits up to 15 s).
constexpr DWORD kTimedOut = kDataTimeoutMs + 40000;
// A transfer that ends by itself: well below the time-out.
constexpr DWORD kPrompt = 60000;

struct Behaviour {
  const char* name;
  const char* what;
  Transfer transfer;
  // The device's script; {gray}, {colour}, {wide}, {huge}, {mh}, {junk} name
  // the fixture's files, {cut} and {early} its streams.
  std::vector<std::string> script;
  LONG code;
  DWORD bound_ms;
  int kept = -1;  // fax receptions: the pages stored, each whole (-1: not checked)
  // A case that waits out a time-out close to its bound runs the clock
  // slower, so that a loaded machine's delays, scaled, stay within the slack.
  double clock_scale = 0;  // 0: the fixture's
};

// Test names show the case's name, not its bytes.
void PrintTo(const Behaviour& b, std::ostream* os) { *os << b.name; }

const char* const kMhPage = "fax receive 2 1 1728 100 200 200 {mh}";

const Behaviour kBehaviours[] = {
    {"ScanNeverStarted", "the device never answers the start", Transfer::kScan, {"job silent", "scan page {gray}"},
     -1936, kPrompt, -1, 5},
    {"ScanStartedSilent", "the device starts and never sends", Transfer::kScan, {"job nodata", "scan page {gray}"},
     -1936, kTimedOut},
    {"ScanZeroReads", "every read answers 0 bytes", Transfer::kScan, {"fault zero 4", "scan page {gray}"}, -1936,
     kTimedOut},
    {"ScanNoLastNoEnd", "a whole page with no last mark and no end event", Transfer::kScan,
     {"job nolast", "job noend", "scan page {gray}"}, -1936, kTimedOut},
    {"ScanLastWithoutEnd", "a whole page marked last and no end event: kept, success", Transfer::kScan,
     {"job noend", "scan page {gray}"}, 0, kTimedOut},
    {"ScanCutPageMarkedLast", "a page cut short, marked last, no end event", Transfer::kScan,
     {"job stream {cut}", "job noend", "put 1.2.2.2.1 16"}, -1936, kTimedOut},
    {"ScanAborted", "the device aborts at the start (a scanner fault)", Transfer::kScan,
     {"job abort", "scan page {gray}"}, kUpDnDeviceFault, kPrompt},
    {"ScanAbortedWithError", "the device aborts with its error in the status object", Transfer::kScan,
     {"job abort", "job status 120", "scan page {gray}"}, -1807, kPrompt},
    {"ScanTooWide", "a page wider than the device's widest scan", Transfer::kScan, {"scan page {wide}"}, -1921,
     kPrompt},
    {"ScanHugeColourInGrey", "65535 pixels at 24 bits in an 8-bit scan", Transfer::kScan, {"scan page {huge}"},
     -1921, kPrompt},
    {"ScanColourInGrey", "a 24-bit page in an 8-bit scan", Transfer::kScan, {"scan page {colour}"}, -1921, kPrompt},
    {"ScanSlowReads", "a device that sends in runs of 7 bytes is not cut off", Transfer::kScan,
     {"job split 7", "scan page {gray}"}, 0, kPrompt},

    {"FaxSendTakesNothing", "every write takes 0 bytes", Transfer::kFaxSend, {"fault zero 7"}, -1936, kTimedOut},
    {"FaxSendSmallWrites", "writes of at most 64 bytes are not cut off", Transfer::kFaxSend, {"fault chunk 7 64"},
     0, kPrompt},
    {"FaxSendNoEnd", "all pages taken and no end event: the PC cannot know the fax went", Transfer::kFaxSend,
     {"job noend"}, -1936, kTimedOut},
    {"FaxSendAborted", "the device aborts the send", Transfer::kFaxSend, {"job abort"}, kUpDnDeviceFault, kPrompt},

    {"FaxReceiveSilent", "the device starts and never sends", Transfer::kFaxReceive, {"job nodata", kMhPage},
     -1936, kTimedOut, 0},
    {"FaxReceiveLastWithoutEnd", "a whole page marked last and no end event: kept, success", Transfer::kFaxReceive,
     {"job noend", kMhPage}, 0, kTimedOut, 1},
    {"FaxReceiveRandomMh", "random bytes for MH data", Transfer::kFaxReceive,
     {"fax receive 2 1 1728 100 200 200 {junk}"}, -1924, kPrompt, 0},
    {"FaxReceiveWidthZero", "a page of width 0", Transfer::kFaxReceive, {"fax receive 2 1 0 100 200 200 {mh}"},
     -1924, kPrompt, 0},
    {"FaxReceiveWidthHuge", "a page of width 65535", Transfer::kFaxReceive,
     {"fax receive 2 1 65535 100 200 200 {mh}"}, -1924, kPrompt, 0},
    {"FaxReceiveGarbageJpeg", "random bytes for JPEG data", Transfer::kFaxReceive,
     {"fax receive 7 8 1728 100 200 200 {junk}"}, -1924, kPrompt, 0},
    // MH is bi-level whatever the record says, and a page has the rows its
    // data holds: both convert whole and are kept.
    {"FaxReceiveColourMh", "MH data claiming 24 bits: decoded as the bi-level page it is", Transfer::kFaxReceive,
     {"fax receive 2 24 1728 100 200 200 {mh}"}, 0, kPrompt, 1},
    {"FaxReceiveHugeRows", "a page claiming 65535 rows: kept with the 100 it has", Transfer::kFaxReceive,
     {"fax receive 2 1 1728 65535 200 200 {mh}"}, 0, kPrompt, 1},
    {"FaxReceiveDataFirst", "data before the page header", Transfer::kFaxReceive, {"job stream {early}"}, -1924,
     kPrompt, 0},
    {"FaxReceiveBadSecondPage", "a good page, then random data: the first stays", Transfer::kFaxReceive,
     {kMhPage, "fax receive 2 1 1728 100 200 200 {junk}"}, -1924, kPrompt, 1},
    {"FaxReceiveLyingRecord", "a data record longer than the bytes sent", Transfer::kFaxReceive,
     {kMhPage, "fax lying"}, -1813, kPrompt},
    {"FaxReceiveAborted", "the device aborts the reception", Transfer::kFaxReceive, {"job abort", kMhPage},
     kUpDnDeviceFault, kPrompt, 0},

    {"ConfigSilent", "the device starts and never sends", Transfer::kConfigUpload, {"job nodata"}, -1936, kTimedOut},
    {"ConfigLastWithoutEnd", "the whole list and no end event: success", Transfer::kConfigUpload, {"job noend"}, 0,
     kTimedOut},
    {"ConfigAborted", "the device aborts the upload", Transfer::kConfigUpload, {"job abort"}, kUpDnDeviceFault,
     kPrompt},
};

// A packet of the transfer stream: length, header length, kind, flags, the rest.
std::vector<std::uint8_t> Packet(std::uint8_t flags, const std::vector<std::uint8_t>& var,
                                 const std::vector<std::uint8_t>& payload) {
  std::uint32_t length = static_cast<std::uint32_t>(8 + var.size() + payload.size());
  std::vector<std::uint8_t> p(8);
  lumaro::StoreLE32(p.data(), length);
  lumaro::StoreLE16(p.data() + 4, static_cast<std::uint16_t>(8 + var.size()));
  p[6] = 2;
  p[7] = flags;
  p.insert(p.end(), var.begin(), var.end());
  p.insert(p.end(), payload.begin(), payload.end());
  return p;
}

// A new-page record: coding, width, bits, rows at 300 (or 200) dots per inch.
std::vector<std::uint8_t> NewPage(std::uint8_t coding, std::uint16_t width, std::uint16_t bits, std::uint32_t rows,
                                  std::uint32_t dpi) {
  std::vector<std::uint8_t> r(36, 0);
  r[1] = coding;
  r[2] = 1;
  for (std::size_t g : {std::size_t{4}, std::size_t{20}}) {
    lumaro::StoreLE16(r.data() + g, width);
    lumaro::StoreLE16(r.data() + g + 2, bits);
    lumaro::StoreLE32(r.data() + g + 4, rows);
    lumaro::StoreLE32(r.data() + g + 8, dpi << 16);
    lumaro::StoreLE32(r.data() + g + 12, dpi << 16);
  }
  return r;
}

std::vector<std::uint8_t> DataRecord(std::size_t n, std::uint8_t fill) {
  std::vector<std::uint8_t> r(4 + n, fill);
  r[0] = 1;
  r[1] = 0;
  lumaro::StoreLE16(r.data() + 2, static_cast<std::uint16_t>(n));
  return r;
}

const std::vector<std::uint8_t> kVarHeader = {2, 0, 1, 0, 1, 0, 100, 0, 0, 0};
constexpr std::uint8_t kFirst = 0x04, kNewPageFlag = 0x01, kEndOfPage = 0x02, kLastFlags = 0x18;

class DeviceBehaviourTest : public FaxDeviceTest, public ::testing::WithParamInterface<Behaviour> {
 protected:
  void SetUp() override {
    FaxDeviceTest::SetUp();
    // Fast, yet slow enough that the clients' own work under load stays
    // well inside the bounds: a time-out of two minutes takes 6 s.
    ASSERT_TRUE(lumaro::SetRootClockScale(20));
    std::filesystem::create_directories(Host("C:\\fax\\in"));
    files_["gray"] = WriteNetpbm("gray.pgm", "P5", 200, 60, 1);
    files_["colour"] = WriteNetpbm("colour.ppm", "P6", 200, 60, 3);
    files_["wide"] = WriteNetpbm("wide.pgm", "P5", 2600, 4, 1);
    files_["huge"] = WriteNetpbm("huge.ppm", "P6", 65535, 1, 3);
    Bitmap page = TestPage(1728, 100);
    WritePbm(Host("C:\\fax\\page.pbm"), page);
    files_["mh"] = Host("C:\\fax\\page.mh");
    ASSERT_EQ(std::system(("pbmtog3 " + Host("C:\\fax\\page.pbm") + " > " + files_["mh"] + " 2>/dev/null").c_str()),
              0);
    files_["junk"] = Host("C:\\fax\\junk.bin");
    std::ofstream junk(files_["junk"], std::ios::binary);
    std::uint32_t x = 2463534242u;
    for (int i = 0; i < 6000; ++i) {
      x ^= x << 13, x ^= x >> 17, x ^= x << 5;
      junk.put(static_cast<char>(x));
    }
    junk.close();
    // A scan page's new-page record and one of its 60 rows, marked last.
    std::vector<std::uint8_t> cut = NewPage(1, 200, 8, 60, 300);
    std::vector<std::uint8_t> row = DataRecord(200, 0x80);
    cut.insert(cut.end(), row.begin(), row.end());
    files_["cut"] = Hex(Packet(kFirst | kNewPageFlag | kLastFlags, kVarHeader, cut));
    // A data record before the page's new-page record.
    std::vector<std::uint8_t> early = DataRecord(100, 0);
    std::vector<std::uint8_t> rest = NewPage(2, 1728, 1, 100, 200);
    early.insert(early.end(), rest.begin(), rest.end());
    std::vector<std::uint8_t> end(12, 0);
    end[0] = 2;
    early.insert(early.end(), end.begin(), end.end());
    files_["early"] = Hex(Packet(kFirst | kNewPageFlag | kEndOfPage | kLastFlags, kVarHeader, early));
    // The page a fax send takes from its directory.
    std::string pbm = Host("C:\\fax\\send.pbm");
    WritePbm(pbm, TestPage(1728, 200));
    ASSERT_EQ(std::system(("ppmtopcx " + pbm + " > " + Host("C:\\fax\\out\\CL2PG001.pcx") + " 2>/dev/null").c_str()),
              0);
  }

  // A binary netpbm page of a mid grey with darker bands.
  std::string WriteNetpbm(const std::string& name, const char* magic, int width, int rows, int components) {
    std::string path = Host("C:\\scan\\" + name);
    std::ofstream out(path, std::ios::binary);
    out << magic << "\n" << width << " " << rows << "\n255\n";
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < width * components; ++x) out.put(static_cast<char>((y / 8) % 2 ? 60 : 200));
    return path;
  }

  std::string Expand(std::string line) {
    for (const auto& [key, value] : files_) {
      std::string mark = "{" + key + "}";
      for (std::size_t at; (at = line.find(mark)) != std::string::npos;) line.replace(at, mark.size(), value);
    }
    return line;
  }

  struct Run {
    bool ended = false;
    LONG code = 0;
    DWORD ms = 0;
    int job_values = 0;
  };

  // One client process running `transfer` to its end.
  Run RunClient(Transfer transfer) {
    std::vector<std::string> args;
    switch (transfer) {
      case Transfer::kScan: args = {"scan", "C:\\scan\\page.bmp", "8"}; break;
      case Transfer::kFaxSend: args = {"faxsend", "C:\\fax\\out", "5550123"}; break;
      case Transfer::kFaxReceive: args = {"faxreceive", "C:\\fax\\in"}; break;
      case Transfer::kConfigUpload: args = {"cfgget"}; break;
    }
    lumaro::test::ChildProcess child(DEVGATE_TRANSFER_CLIENT, args);
    auto done = child.Wait(90000);
    Run run;
    if (!done) {
      ADD_FAILURE() << "the client did not end";
      return run;
    }
    std::smatch m;
    static const std::regex kLine("result=(-?[0-9]+) ms=([0-9]+) jobvalues=([0-9]+)");
    if (!std::regex_search(done->out, m, kLine)) {
      ADD_FAILURE() << "client said: " << done->out << done->err;
      return run;
    }
    run.ended = true;
    run.code = std::stol(m[1]);
    run.ms = static_cast<DWORD>(std::stoul(m[2]));
    run.job_values = std::stoi(m[3]);
    return run;
  }

  // The received pages of C:\fax\in, each as pcxtoppm reads it (its rows, 0
  // when it reads none).
  std::vector<int> ReceivedPageRows() {
    std::vector<int> rows;
    for (int n = 1;; ++n) {
      char name[32];
      std::snprintf(name, sizeof name, "C:\\fax\\in\\CL4PG%03d.pcx", n);
      if (!RootFileExists(name)) break;
      int w = 0, h = 0;
      std::string ppm = Shell("pcxtoppm " + Host(name) + " 2>/dev/null");
      if (std::sscanf(ppm.c_str(), "P6 %d %d", &w, &h) != 2) h = 0;
      rows.push_back(h);
    }
    return rows;
  }

  // The device back to normal, with the pages a good transfer of its kind needs.
  void Behave(Transfer transfer) {
    for (const char* line : {"job normal", "clear", "scan clear", "fax clear"}) Script(line);
    if (transfer == Transfer::kScan) Script(Expand("scan page {gray}"));
    if (transfer == Transfer::kFaxReceive) Script(Expand(kMhPage));
  }

  std::map<std::string, std::string> files_;
};

TEST_P(DeviceBehaviourTest, EveryTransferEndsWithItsCodeAndTheNextClientSucceeds) {
  const Behaviour& b = GetParam();
  if (b.clock_scale > 0) {
    ASSERT_TRUE(lumaro::SetRootClockScale(b.clock_scale));
  }
  for (const std::string& line : b.script) Script(Expand(line));
  Run fault = RunClient(b.transfer);
  ASSERT_TRUE(fault.ended) << b.what;
  EXPECT_EQ(fault.code, b.code) << b.what;
  EXPECT_LE(fault.ms, b.bound_ms) << b.what;
  EXPECT_LE(fault.job_values, 1) << b.what << ": the job value is told once";
  if (b.kept >= 0) {
    std::vector<int> rows = ReceivedPageRows();
    EXPECT_EQ(rows, std::vector<int>(static_cast<std::size_t>(b.kept), 100)) << b.what;
  }

  Behave(b.transfer);
  Run next = RunClient(b.transfer);
  ASSERT_TRUE(next.ended) << b.what << ": the next client";
  EXPECT_EQ(next.code, 0) << b.what << ": the next client";
  EXPECT_LE(next.ms, kPrompt) << b.what << ": the next client";
  if (b.kept >= 0) {
    EXPECT_EQ(ReceivedPageRows().size(), static_cast<std::size_t>(b.kept) + 1) << b.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Behaviours, DeviceBehaviourTest, ::testing::ValuesIn(kBehaviours),
                         [](const ::testing::TestParamInfo<Behaviour>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace devgate::test
