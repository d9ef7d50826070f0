// Faxes of the document tray: the scan request's bytes, the "ActiveTask"
// bit, a request the device manager refuses, and the ends of a scan.
#include "devgate/tests/start_window_standin.h"
#include "fax/control/faxflow/schedule/fax_job.h"
#include "fax/control/faxflow/tests/schedule_fixture.h"
#include "foundation/objbus/objbus.h"
#include "platform/testing/child_process.h"
#include "platform/user/modal_loop.h"

namespace faxflow::test {
namespace {

// Follows a tray fax from the request sent to the device manager to the call that reports the
// scan's end. The tests watch one shared object, "ActiveTask", whose bit 0x80 marks a running tray
// scan: they set it by hand and expect each ending here to clear it. Most set up the job
// themselves, with class 3 pages and a saved state, and then call QXFCFaxADFScanDone. This text is
// matched exactly when FailureBoxes counts the message boxes shown.
constexpr char kTrayScanFailure[] =
    "Unable to scan the pages in the document tray.\nCheck that there is no paper jam, and that the device is not "
    "busy with another task.";

class TrayScanTest : public ScheduleTest {
 protected:
  void SetUp() override {
    ScheduleTest::SetUp();
    // Has to follow the base SetUp, which all but stops the clock; the waits with time-outs and
    // the Sleep below need time to pass.
    lumaro::SetRootClockScale(1.0);
    // The object lives while someone holds it, as the device library does.
    held_ = ObjRegisterObject("ActiveTask", static_cast<DWORD>(GetRegDefaultDevID()));
  }
  void TearDown() override {
    ObjUnregisterObject(held_);
    ScheduleTest::TearDown();
  }
  ObjRegistration held_ = 0;
  static LONG ActiveTask() {
    ObjRegistration task = ObjRegisterObject("ActiveTask", static_cast<DWORD>(GetRegDefaultDevID()));
    LONG value = 0;
    WORD type = 0;
    ObjGetValue(task, &type, &value, sizeof value);
    ObjUnregisterObject(task);
    return value;
  }
  // The value outlasts this short registration only because held_ keeps the object alive.
  static void SetActiveTask(LONG value) {
    ObjRegistration task = ObjRegisterObject("ActiveTask", static_cast<DWORD>(GetRegDefaultDevID()));
    ObjSetValueInt(task, value, nullptr);
    ObjUnregisterObject(task);
  }
  // Compares the text and ignores the caption. It counts, so a box shown twice fails a test that
  // expects 1.
  int FailureBoxes() const {
    int n = 0;
    for (const auto& [caption, text] : lumaro::MessageBoxRecord()) n += text == kTrayScanFailure;
    return n;
  }
};

// The device manager program reads the request by offset; a reader of our
// own would share any mistake, so Python's struct module reads it.
TEST_F(TrayScanTest, TheScanRequestIsByteExact) {
  struct Case {
    const char* what;
    LONG resolution;
    bool colour;
    const char* expect;  // job, resolution, colour mode, 50, 50, path
  };
  // One resolution number becomes two fields. 1 and 3 both ask for scan resolution 1 and differ in
  // colour mode, 0 against 3; 5 asks for 2 with mode 1, although its colour flag is false.
  const Case cases[] = {
      {"standard", 0, false, "42 0 0 50 50 C:\\FAXIMG\\S0000042"},
      {"fine", 1, false, "42 1 0 50 50 C:\\FAXIMG\\S0000042"},
      {"colour standard", 2, true, "42 0 3 50 50 C:\\FAXIMG\\S0000042"},
      {"colour fine", 3, true, "42 1 3 50 50 C:\\FAXIMG\\S0000042"},
      {"superfine", 4, false, "42 2 0 50 50 C:\\FAXIMG\\S0000042"},
      {"photo is grey", 5, false, "42 2 1 50 50 C:\\FAXIMG\\S0000042"},
  };
  FaxJob job{42, "C:\\FAXIMG\\S0000042"};
  for (const auto& c : cases) {
    auto bytes = TrayScanRequest(job, c.resolution, c.colour);
    std::string file = root_.path() + "/request.bin";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // The '<' means little-endian without padding, so the fields take 4 + 4 + 4 + 2 + 2 = 16 bytes
    // and leave 280 of the 296 for the path. The script also checks that everything after the path
    // is zero.
    std::string out = Python(
        "import struct, sys\n"
        "b = open(sys.argv[1], 'rb').read()\n"
        "assert len(b) == 296, len(b)\n"
        "job, res, colour, a, b2 = struct.unpack_from('<IIIHH', b, 0)\n"
        "path = b[16:].split(b'\\0')[0].decode()\n"
        "assert all(x == 0 for x in b[16 + len(path):]), 'zero-filled'\n"
        "print(job, res, colour, a, b2, path, end='')\n",
        file);
    EXPECT_EQ(out, c.expect) << c.what;
  }
}

TEST_F(TrayScanTest, TheTrayScanBitKeepsTheOtherBits) {
  // 0x105 has bits on both sides of 0x80, so a plain store instead of a bit change would show:
  // 0x105 | 0x80 is 0x185, and clearing the bit gives 0x105 again.
  SetActiveTask(0x105);
  SetTrayScanBit(true);
  EXPECT_EQ(ActiveTask(), 0x185);
  SetTrayScanBit(false);
  EXPECT_EQ(ActiveTask(), 0x105);
}

TEST_F(TrayScanTest, ARefusedScanRequestShowsWhyAndMakesNoJob) {
  // The bit is set beforehand, so its absence afterwards shows that the refusal cleared it.
  SetActiveTask(0x81);
  WriteAbpScript({{"recipient1", "|A|||555"}, {"paper", "1"}});
  EXPECT_EQ(QXFCScheduleADFFax(nullptr), -1) << "no device manager takes the request";
  EXPECT_EQ(FailureBoxes(), 1);
  EXPECT_EQ(ActiveTask(), 0x01) << "the bit cleared, the others kept";
  EXPECT_FALSE(JobExists(1));
  EXPECT_FALSE(StateExists(1));
  auto created = AbpCallsNamed("abpSendFaxCreateDialog");
  ASSERT_EQ(created.size(), 1u);
  // Digit 24 is byte 12, the fourth 4-byte field of the options; 03000000 is 3 in little-endian.
  EXPECT_EQ(created[0][2].substr(24, 8), "03000000") << "tray paper mode";
}

TEST_F(TrayScanTest, AFailedScanTellsTheMainProgramOfAJam) {
  lumaro::test::ChildProcess standin(DEVGATE_START_WINDOW_STANDIN, {});
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil(
      [] { return FindWindow(devgate::test::kStartWindowClass, devgate::test::kStartWindowTitle) != nullptr; },
      20000));
  struct Case {
    const char* what;
    LONG failure;
    std::size_t posts;
  };
  const Case cases[] = {{"a jam", -267, 1}, {"another failure", -300, 0}};
  std::size_t told = 0;
  int job = 0;
  for (const auto& c : cases) {
    ++job;
    MakeJob(job);
    PutPage(job, 3, 1);
    PutState(job, {{"recipient1", "|A|||555"}});
    SetActiveTask(0x80);
    // The failure goes in the high word and 0xFFFD, which is -3 in 16 bits, in the low one: -267
    // is 0xFEF5 there, giving 0xFEF5FFFD. The reader must extend the sign to get -267 back, as the
    // lparam check below expects.
    LONG status = static_cast<LONG>(static_cast<DWORD>(c.failure) << 16 | 0xFFFD);
    EXPECT_EQ(QXFCFaxADFScanDone(job, status, 1, JobWindows(job).c_str()), -1) << c.what;
    EXPECT_FALSE(JobExists(job)) << c.what << ": discarded";
    EXPECT_FALSE(StateExists(job)) << c.what;
    EXPECT_EQ(ActiveTask(), 0) << c.what;
    if (c.posts) {
      ASSERT_TRUE(lumaro::user::PumpMessagesUntil(
          [&] { return devgate::test::StartWindowMessages().size() > told; }, 20000))
          << c.what;
      auto m = devgate::test::StartWindowMessages()[told];
      EXPECT_EQ(m.msg, 3040u) << c.what;
      EXPECT_EQ(m.wparam, 0u) << c.what;
      EXPECT_EQ(m.lparam, -267) << c.what;
      told += 1;
    }
  }
  // A message that should not come cannot be waited for, so a late one gets 300 ms to arrive
  // before the final count.
  Sleep(300);
  EXPECT_EQ(devgate::test::StartWindowMessages().size(), told) << "only the jam is told";
}

// Without a device object 26 cannot be read: the scan counts as the last
// one, and its pages are queued.
TEST_F(TrayScanTest, AScanThatEndedQueuesItsPages) {
  // No dialog or scan request runs first; the directory, pages and state are laid out as a
  // finished scan of two pages leaves them.
  MakeJob(1);
  PutPage(1, 3, 1);
  PutPage(1, 3, 2);
  PutState(1, {{"recipient1", "|A|||555"}, {"paper", "1"}});
  SetActiveTask(0x80);
  EXPECT_EQ(QXFCFaxADFScanDone(1, 0, 2, JobWindows(1).c_str()), 0);
  ASSERT_EQ(Tasks().size(), 1u);
  EXPECT_EQ(Tasks()[0].total_pages, 2u);
  EXPECT_EQ(Tasks()[0].tag, "") << "the tray's pages are in the job: no tray flag";
  EXPECT_EQ(ActiveTask(), 0);
  EXPECT_FALSE(StateExists(1));
  auto created = AbpCallsNamed("abpSendFaxCreateDialog");
  ASSERT_EQ(created.size(), 1u);
  // The same field holds 3 when the dialog is first made for a tray fax and 6 when it is rebuilt
  // after the scan.
  EXPECT_EQ(created[0][2].substr(24, 8), "06000000") << "rebuilt in tray mode";
}

// A scan that brought no page would be asked again for as long as the
// device answers that way; the job goes instead.
TEST_F(TrayScanTest, AScanThatBroughtNoPageEndsTheJob) {
  MakeJob(1);
  PutState(1, {{"recipient1", "|A|||555"}, {"paper", "1"}});
  SetActiveTask(0x80);
  // The third argument is the number of pages scanned. The status is 0, so it is the missing page
  // alone that ends the job, with the same message box as a refused request.
  EXPECT_EQ(QXFCFaxADFScanDone(1, 0, 0, JobWindows(1).c_str()), -1);
  EXPECT_EQ(FailureBoxes(), 1);
  EXPECT_FALSE(JobExists(1));
  EXPECT_FALSE(StateExists(1));
  EXPECT_TRUE(Tasks().empty());
  EXPECT_EQ(ActiveTask(), 0);
}

}  // namespace
}  // namespace faxflow::test
