// The scan for printing through the viewer: the job record read back by
// Python's struct, a refused job leaving no file behind, and the end of the
// scan starting the viewer only for a scan that worked.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel/launch_log.h"
#include "platform/testing/recorder.h"
#include "props/propdeck/entry/entry_points.h"
#include "props/propdeck/entry/fax_scan.h"
#include "props/propdeck/tests/sheet_fixture.h"

namespace propdeck::test {
namespace {

constexpr char kViewer[] = "C:\\Program Files\\Lumaro\\docscope.exe";

class FaxScanTest : public SheetTest {
 protected:
  // Replaces the base sections instead of adding to them. The viewer is listed both as a module
  // and as a command.
  std::string ProductSections() override {
    return "[Model 3]\n" + Capabilities() +
           "[Module File Names]\nNebro=wlnebro.dll,,C:\\Program Files\\Lumaro\n"
           "ImageViewer=docscope.exe,,C:\\Program Files\\Lumaro\n[Winexec]\ndocscope=" + kViewer + "\n";
  }
  // WinExec starts from index `from` on. The log keeps growing, so a caller notes its size first
  // and gets just its own starts.
  std::vector<lumaro::LaunchRecord> StartsSince(std::size_t from) {
    std::vector<lumaro::LaunchRecord> log = lumaro::LaunchLog(), starts;
    for (std::size_t i = from; i < log.size(); ++i)
      if (log[i].call == "WinExec") starts.push_back(log[i]);
    return starts;
  }
};

// Offsets follow from the sizes: 14 bytes of header, 280 + 50 + 280 of names up to 624, 10 up to
// 634, and 26 up to 660. "Cover note" with its null takes 11 more, 671 in all.
TEST_F(FaxScanTest, TheJobRecordReadsAsTheDeviceManagerExpects) {
  std::vector<std::uint8_t> record = BuildFaxScanRecord("C:\\Program Files\\Lumaro\\propdeck.dll",
                                                        "C:\\WINDOWS\\TEMP\\SFF1A2B.TMP", "Cover note");
  std::string path = root_.path() + "/record.bin";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(record.data()),
                                              static_cast<std::streamsize>(record.size()));
  // The "<" in each format means little-endian without padding, so a gap in the record would shift
  // the values printed.
  const char* script =
      "import struct,sys\n"
      "b=open(sys.argv[1],'rb').read()\n"
      "w,m,a,n=struct.unpack_from('<IIIH',b,0)\n"
      "z=lambda o,s:b[o:o+s].split(b'\\0')[0].decode()\n"
      "print(len(b),w,m,a,n)\n"
      "print(z(14,280));print(z(294,50));print(z(344,280))\n"
      "print(*struct.unpack_from('<HHHI',b,624))\n"
      "print(*struct.unpack_from('<7H3I',b,634))\n"
      "print(b[660:].decode('latin-1').replace('\\0','|'))\n";
  std::ofstream(root_.path() + "/read.py") << script;
  std::string out = lumaro::test::ShellOutput("python3 '" + root_.path() + "/read.py' '" + path + "'");
  EXPECT_EQ(out,
            "671 0 0 0 11\n"
            "C:\\Program Files\\Lumaro\\propdeck.dll\n"
            "_PROP_FinishFaxScan@20\n"
            "C:\\WINDOWS\\TEMP\\SFF1A2B.TMP\n"
            "0 0 11 0\n"
            "26 1 200 200 200 50 0 0 0 0\n"
            "Cover note|\n");
}

TEST_F(FaxScanTest, TheScanEndStartsTheViewerOnlyForAScanThatWorked) {
  ASSERT_TRUE(lumaro::test::StageRecorder(root_, kViewer));
  struct Case {
    const char* what;
    const char* text;
    // Counts the terminating null when there is one: "To Alex" has 7 characters and length 8.
    WORD length;
    LONG status;
    int result;
    const char* command_tail;  // after the program; null: nothing started
    bool file_kept;
  };
  // No null at the end, so the length alone bounds the text: with length 2 the viewer gets "AB".
  const char unterminated[] = {'A', 'B', 'C', 'D'};
  const Case cases[] = {
      {"a scan that worked", "To Alex", 8, 0, 1, "/pt C:\\WINDOWS\\TEMP\\SFF0001.TMP To Alex -x", true},
      {"a text longer than its length", unterminated, 2, 0, 1, "/pt C:\\WINDOWS\\TEMP\\SFF0001.TMP AB -x", true},
      {"a failed scan", "To Alex", 8, -3, 0, nullptr, false},
  };
  for (const Case& c : cases) {
    const char* file = "C:\\WINDOWS\\TEMP\\SFF0001.TMP";
    std::filesystem::create_directories(std::filesystem::path(root_.HostPath(file)).parent_path());
    // Written anew for each case, so a missing file afterwards means that this call removed it.
    std::ofstream(root_.HostPath(file)) << "page";
    std::size_t from = lumaro::LaunchLog().size();
    EXPECT_EQ(PROP_FinishFaxScan(const_cast<char*>(c.text), c.length, 1, file, c.status), c.result) << c.what;
    std::vector<lumaro::LaunchRecord> starts = StartsSince(from);
    if (c.command_tail) {
      ASSERT_EQ(starts.size(), 1u) << c.what;
      EXPECT_EQ(starts[0].command_line, std::string("\"") + kViewer + "\"  " + c.command_tail) << c.what;
    } else {
      EXPECT_TRUE(starts.empty()) << c.what;
    }
    EXPECT_EQ(std::filesystem::exists(root_.HostPath(file)), c.file_kept) << c.what;
  }
}

// Built on the plain rooted fixture and not on SheetTest, so the sheet tests' product sections and
// client are not set up.
class FaxScanWithoutManagerTest : public lumaro::test::RootedTest {};

TEST_F(FaxScanWithoutManagerTest, ARefusedJobLeavesNoTemporaryFile) {
  EXPECT_EQ(PROP_StartFaxScan(0, 0, "note"), 0);
  char temp[MAX_PATH] = "";
  GetTempPathA(sizeof temp, temp);
  std::filesystem::path dir = root_.HostPath(temp);
  // Counts the names that begin with SFF; rfind from position 0 matches at the start alone. A temp
  // directory that does not exist counts as nothing left.
  int left = 0;
  if (std::filesystem::exists(dir))
    for (const auto& e : std::filesystem::directory_iterator(dir)) left += e.path().filename().string().rfind("SFF", 0) == 0;
  EXPECT_EQ(left, 0);
}

}  // namespace
}  // namespace propdeck::test
