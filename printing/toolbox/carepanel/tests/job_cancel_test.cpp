// Cancelling a watched print job by the system's family, seen by another
// process of the root.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/print/winspool.h"
#include "platform/testing/child_process.h"
#include "platform/windows.h"
#include "printing/toolbox/carepanel/job_cancel.h"
#include "printing/toolbox/carepanel/tests/toolbox_fixture.h"
#include "printing/toolbox/carepanel/tests/toolbox_peer.h"

namespace carepanel {
namespace {

using carepanel_test::Deleting;
using carepanel_test::Peer;

using lumaro::test::ChildProcess;

// Cancels print jobs under three system versions and checks the result from a second process, so
// that only what the spooler or the system really shares is seen. On the NT family the job is
// deleted through the spooler; on Windows 98 a named event made by the printing process is set.
// The version values follow the layout of GetVersion: major version in the low byte, minor in the
// next, build in the high word.
constexpr DWORD kNT4 = 4 | (0 << 8) | (1381u << 16);
constexpr DWORD kNT5 = 5 | (0 << 8) | (2195u << 16);
// The top bit marks the Windows 9x family, and 4 with 10 in the next byte is version 4.10.
constexpr DWORD kWindows98 = 4 | (10 << 8) | 0xC0000000u;

class JobCancelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    carepanel_test::CopySimulatedCapabilities();
    carepanel_test::DefineModelPrinter(u"Desk", u"FILE:", "Lumaro QX 2040");
    ASSERT_TRUE(OpenPrinterW(const_cast<LPWSTR>(u"Desk"), &printer_, nullptr));
  }
  void TearDown() override { ClosePrinter(printer_); }
  // StartDocPrinter returns the job's number, or 0 on failure, which the tests check before they
  // cancel.
  DWORD StartJob() {
    DOC_INFO_1W doc{const_cast<LPWSTR>(u"watched"), const_cast<LPWSTR>(u"C:\\OUT.PRN"), const_cast<LPWSTR>(u"RAW")};
    return StartDocPrinterW(printer_, 1, reinterpret_cast<LPBYTE>(&doc));
  }

  lumaro::test::TestRoot root_;
  HANDLE printer_ = nullptr;
};

TEST_F(JobCancelTest, TheNTFamilyDeletesThroughTheSpoolerAndAlwaysResumes) {
  const struct {
    const char* what;
    DWORD version;
    bool realJob;
    bool answer;
  } cases[] = {
      {"NT 4.0", kNT4, true, true},
      {"NT 5", kNT5, true, true},
      {"a job already gone", kNT4, false, true},
  };
  for (const auto& c : cases) {
    DWORD job = c.realJob ? StartJob() : 9999;
    ASSERT_NE(job, 0u) << c.what;
    EXPECT_EQ(CancelPrintJob(u"Desk", job, c.version), c.answer) << c.what;
    if (c.realJob) {
      // Asked before the document ends, while the open job is still in the spooler for the other
      // process to see.
      EXPECT_TRUE(Deleting(Peer({"job-status", "Desk", std::to_string(job)}))) << c.what;
      EndDocPrinter(printer_);
    }
    EXPECT_EQ(Peer({"printer-status", "Desk"}), "0") << c.what << ": resumed";
  }
  EXPECT_FALSE(CancelPrintJob(u"Nobody", 1, kNT5)) << "a printer the spooler refuses";
}

TEST_F(JobCancelTest, NineXSetsTheEventThePrintingProcessMade) {
  std::string marker = root_.path() + "/waiting";
  ChildProcess waiter(TOOLBOX_PEER, {"await-event", "CancelJob Desk 7", marker});
  // Waits up to 2000 rounds of 10 ms for the other process to write its marker. A cancel sent
  // before its event exists would fail as job 8 does below.
  for (int i = 0; i < 2000 && access(marker.c_str(), F_OK) != 0; ++i) Sleep(10);
  EXPECT_FALSE(CancelPrintJob(u"Desk", 8, kWindows98)) << "no process made the event of job 8";
  EXPECT_TRUE(CancelPrintJob(u"Desk", 7, kWindows98));
  auto result = waiter.Wait(30000);
  ASSERT_TRUE(result && result->exited);
  EXPECT_EQ(result->exit_code, 0) << "the waiting process saw its event set";
}

}  // namespace
}  // namespace carepanel
