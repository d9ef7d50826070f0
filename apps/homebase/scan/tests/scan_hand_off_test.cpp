// The scan hand-off with homebase, the device manager program and the
// viewer's stand-in (hbviewer.exe) as processes of one root, the root clock
// run fast: the scan dialog, the device's scans and the scan to e-mail each
// end in one WM_COPYDATA to the viewer, read back by Python's struct.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "apps/homebase/tests/requester_fixture.h"
#include "apps/homebase/tests/remote_dialogs.h"
#include "devgate/devgate.h"
#include "platform/dialog/scripted_input.h"
#include "platform/kernel/launch_log.h"
#include "platform/testing/shell_output.h"
#include "viewer/mailprobe/tests/stand_in_clients.h"

namespace homebase::test {
namespace {

namespace dlg = lumaro::dialog;

// The INI entry, the launch log filter and the viewer a test starts by hand use this one path, so
// a launch counts only if homebase passed it on unchanged.
constexpr char kViewer[] = "C:\\Program Files\\Lumaro\\hbviewer.exe";

// Each test compares up to three records: the requester's reply pair, the viewer's own log and the
// launch log. The tests expect the pair 1 1 for a hand-over, 1 0 when the request was taken but
// nothing had been handed over by the time of the answer, and 0 0 when the scan was refused or
// aborted.
class ScanHandOffTest : public RequesterTest {
 protected:
  void SetUp() override {
    RequesterTest::SetUp();
    std::string sections = kProductSections;
    // The offsets 10 here and 20 below are the lengths of the headings with their line ends, so
    // each new key lands directly under its section. Both headings must stand in kProductSections
    // exactly as spelt here.
    sections.insert(sections.find("[Winexec]\n") + 10, std::string("docscope=") + kViewer + "\n");
    sections.insert(sections.find("[Module File Names]\n") + 20, "Nebro=wlnebro.dll,,C:\\Program Files\\Lumaro\n");
    WriteProductIni(sections);
    CheckedDeviceScript("status");  // the simulated device runs
  }
  // homebase initialised, with the device on line.
  lumaro::test::ChildProcess& StartInitialised() {
    auto& p = RequesterTest::StartInitialised();
    PutDeviceOnLineForTest();
    return p;
  }
  void TearDown() override {
    // What homebase traced, for a failure's reader.
    if (HasFailure()) {
      std::ifstream in(lumaro::DebugLogPath());
      for (std::string line; std::getline(in, line);)
        if (line.rfind("homebase", 0) == 0) std::cerr << line << "\n";
    }
    RequesterTest::TearDown();
  }

  // The blocks the viewer received: "DWDATA SIZE HEX".
  static std::vector<std::string> Blocks() {
    std::vector<std::string> blocks;
    // The prefix "copydata " is 9 characters long, and the sender after " from " is dropped
    // because it differs from run to run. A cancel is logged as "copydata 0 0  from 65", its hex
    // part being empty, and comes out as "0 0 " with a trailing space; the tests compare against
    // that space.
    for (const std::string& l : TestLogLines("viewer"))
      if (l.rfind("copydata ", 0) == 0) blocks.push_back(l.substr(9, l.find(" from ") - 9));
    return blocks;
  }
  static bool ViewerLine(const std::string& line) { return HasLine("viewer", line); }
  // The viewer's first block of bytes as Python's struct reads it.
  std::string PythonReads(int block = 1) {
    // Cutting the 4 characters of the extension and adding the number gives the viewer's own file
    // name, viewer_1.bin for the first block. The unpack accepts exactly 40 bytes, so a block of
    // another size yields no ten numbers. The printed line keeps its line end, hence the "\n" in
    // the expected strings.
    std::string bin = TestLogPath("viewer");
    bin = bin.substr(0, bin.size() - 4) + "_" + std::to_string(block) + ".bin";
    return lumaro::test::ShellOutput("python3 -c \"import struct,sys; print(*struct.unpack('<10i', "
                                     "open(sys.argv[1],'rb').read()))\" '" + bin + "'");
  }
  void ViewerReports(const std::string& how) {
    // The viewer reads this file once, at its start, so it must be written before the request that
    // launches the viewer. The temporary stream closes at the end of the statement, so the text is
    // on disk when this returns.
    std::string path = TestLogPath("viewer_report");
    std::ofstream(path.substr(0, path.size() - 4) + ".txt") << how << "\n";
  }
  static std::string DeviceIniPath() {
    // The path is asked of the device library through a client registered just for the question.
    // The result is empty when the registration fails.
    VdiClient client = vdiRegisterClient("hbscantest", 0);
    char path[521] = "";
    if (client) vdiGetDevIniFileName(client, path, 520);
    if (client) vdiUnregisterClient(client);
    return path;
  }
  void WriteDeviceIni(const std::string& text) { WriteRootFile(DeviceIniPath(), text); }
  // The launches of the viewer the device manager program made.
  static std::vector<lumaro::LaunchRecord> ViewerLaunches() {
    std::vector<lumaro::LaunchRecord> found;
    // Other programs' launches are passed over: both the call and the exact file must match.
    for (const auto& r : lumaro::LaunchLog())
      if (r.call == "ShellExecute" && r.Context("file") == kViewer) found.push_back(r);
    return found;
  }
  static std::string Shots() {
    const char* dir = std::getenv("LUMARO_SCAN_SHOTS");
    return dir ? dir : ::testing::TempDir();
  }
  static std::string Parameters(const char* mode) {
    // This spells out what LaunchViewer formats, including the leading space and the window as a
    // decimal number: for "-s" and window 65 it is " -s -h 65 -m 3033".
    return std::string(" ") + mode + " -h " + std::to_string(StartWindow().Value()) + " -m 3033";
  }
};

TEST_F(ScanHandOffTest, TheScanDialogsSettingsReachTheViewerThatReportedFirst) {
  StartInitialised();
  Request("scan", {"3028"});
  HWND requester = RequesterWindow("scan");
  HWND dialog = WaitDialogOwnedBy(requester);
  ASSERT_TRUE(dialog) << "the scan dialog, owned by the requester";
  EXPECT_EQ(ProcessOf(dialog), ProcessOf(StartWindow()));
  EXPECT_TRUE(dlg::RemoteWriteImage(dialog, Shots() + "/HOMEBASE_SCAN_DIALOG.PNG"));
  // The viewer logs "reported" only after its SendMessage has returned, so from here on homebase
  // has already dealt with message 3033.
  ASSERT_TRUE(Until([] { return ViewerLine("reported"); })) << "the viewer reported while the dialog is open";
  auto launches = ViewerLaunches();
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].Context("verb"), "open");
  EXPECT_EQ(launches[0].Context("parameters"), Parameters("-s"));
  EXPECT_TRUE(ViewerLine("started -s " + std::to_string(StartWindow().Value()) + " 3033"));
  Pass(2);
  // With the report already in, an empty list shows that the report alone does not release the
  // settings; the end of the dialog is needed too.
  EXPECT_TRUE(Blocks().empty()) << "nothing before the dialog ends";
  ASSERT_TRUE(Press(dialog, "Scan"));
  ASSERT_TRUE(Until([] { return Replied("scan"); }));
  EXPECT_EQ(Replies("scan"), std::vector<std::string>{"1 1"}) << "handed over";
  ASSERT_EQ(Blocks().size(), 1u);
  // The block has dwData 1 for settings and a size of 40, ten fields of 4 bytes.
  EXPECT_EQ(Blocks()[0].substr(0, 5), "1 40 ");
  std::istringstream fields(PythonReads());
  int x = 0, y = 0, bits = 0, image_class = 0;
  fields >> x >> y >> bits >> image_class;
  EXPECT_GT(x, 0) << "oracle: Python struct '<10i'";
  // The dialog's initial choice is not pinned down here, so the test checks how the fields relate:
  // equal resolutions, a known depth, and class 5 for 1 bit or 6 for 8 and 24 bits.
  EXPECT_EQ(x, y);
  EXPECT_TRUE(bits == 1 || bits == 8 || bits == 24) << bits;
  EXPECT_EQ(image_class, bits == 1 ? 5 : 6);
  EXPECT_TRUE(Until([] { return ViewerLine("ended"); }));
}

TEST_F(ScanHandOffTest, CancelInTheDialogTellsTheViewerNothingComes) {
  StartInitialised();
  Request("scan", {"3028"});
  HWND dialog = WaitDialogOwnedBy(RequesterWindow("scan"));
  ASSERT_TRUE(dialog);
  // The viewer's window is known to homebase only from its report, so the test waits for it before
  // Cancel; the cancelling block then has somewhere to go.
  ASSERT_TRUE(Until([] { return ViewerLine("reported"); }));
  ASSERT_TRUE(Press(dialog, "Cancel"));
  ASSERT_TRUE(Until([] { return Replied("scan"); }));
  EXPECT_EQ(Replies("scan"), std::vector<std::string>{"1 0"});
  EXPECT_EQ(Blocks(), std::vector<std::string>{"0 0 "});
}

TEST_F(ScanHandOffTest, ASecondScanWhileTheDialogIsOpenGetsBox300AndTheFirstGoesOn) {
  StartInitialised();
  Request("first", {"3028"});
  HWND dialog = WaitDialogOwnedBy(RequesterWindow("first"));
  ASSERT_TRUE(dialog);
  Request("second", {"3028"});
  // The box belongs to the second requester, while the scan dialog stays with the first, so the
  // two can be told apart by owner alone.
  HWND box = WaitDialogOwnedBy(RequesterWindow("second"));
  ASSERT_TRUE(box) << "box 300, owned by the second requester";
  EXPECT_NE(DialogTexts(box).find("There is another scan job already in progress."), std::string::npos)
      << DialogTexts(box);
  EXPECT_TRUE(dlg::RemoteWriteImage(box, Shots() + "/HOMEBASE_BOX300.PNG"));
  ASSERT_TRUE(Press(box, "OK"));
  ASSERT_TRUE(Until([] { return Replied("second"); }));
  EXPECT_EQ(Replies("second"), std::vector<std::string>{"0 0"});
  ASSERT_TRUE(Until([] { return ViewerLine("reported"); }));
  // Closing the box must leave the first scan's dialog alive; the steps after this carry that scan
  // through to its hand-over.
  ASSERT_TRUE(IsWindow(dialog));
  ASSERT_TRUE(Press(dialog, "Scan"));
  ASSERT_TRUE(Until([] { return Replied("first"); }));
  EXPECT_EQ(Replies("first"), std::vector<std::string>{"1 1"});
  EXPECT_EQ(ViewerLaunches().size(), 1u) << "one viewer";
}

TEST_F(ScanHandOffTest, TheDevicesScanHandsOverTheDocumentTypesSettings) {
  StartInitialised();
  WriteDeviceIni("[SCAN]\nScanDocType=ScanDocTypeText\nScanOcr=ScanOcrOn\n");
  // The viewer reports once the main program has taken the report of no
  // live window, whose requester may be slow to start.
  ViewerReports("after homebase: 3033 0 0");
  Request("panel", {"3039"});
  // The viewer must be running before the bogus report is sent, so that the report falls into the
  // wait for the viewer. The viewer then holds back its own report until the debug log shows that
  // the bogus one was taken, which fixes the order of the two.
  ASSERT_TRUE(Until([] { return HasLine("viewer", "started -s " + std::to_string(StartWindow().Value()) + " 3033"); }));
  // A report of no live window keeps the wait running.
  Request("bogus", {"3033", "--lparam", "0"});
  ASSERT_TRUE(Until([] { return HasLine("bogus", "posted"); }));
  ASSERT_TRUE(Until([] { return Replied("panel"); }));
  EXPECT_EQ(Replies("panel"), std::vector<std::string>{"1 1"});
  ASSERT_EQ(ViewerLaunches().size(), 1u);
  EXPECT_EQ(ViewerLaunches()[0].Context("parameters"), Parameters("-s"));
  // Text gives 300 dpi, 1 bit, class 5 and crop 2, and ScanOcrOn gives the 1 in the eighth field.
  // The last field is not written for a document type, so its 0 is left from the zeroed record of
  // a fresh homebase.
  EXPECT_EQ(PythonReads(), "300 300 1 5 4 50 100 1 2 0\n") << "oracle: Python struct '<10i'";
}

TEST_F(ScanHandOffTest, Request3038IsAnsweredAtOnceAndTheViewerStillGetsTheSettings) {
  StartInitialised();
  WriteDeviceIni("[SCAN]\nScanDocType=ScanDocTypeMixed\n");
  // The delay of 5000 ms on the root clock keeps the report well behind the answer, which the
  // check for a missing "reported" line depends on.
  ViewerReports("late 5000");
  Request("direct", {"3038"});
  ASSERT_TRUE(Until([] { return Replied("direct"); }));
  EXPECT_EQ(Replies("direct"), std::vector<std::string>{"1 0"});
  EXPECT_FALSE(ViewerLine("reported")) << "answered before the viewer reported";
  // The reply came before the hand-over, so it cannot serve as the signal here; the test waits for
  // the block itself.
  ASSERT_TRUE(Until([] { return Blocks().size() == 1; }));
  // Mixed writes neither the recognition field nor the last one, so both are 0 only because no
  // earlier scan in this homebase has set them.
  EXPECT_EQ(PythonReads(), "300 300 24 6 4 50 100 0 2 0\n");
}

TEST_F(ScanHandOffTest, AViewerThatNeverReportsGivesBox302After300Seconds) {
  StartInitialised();
  ViewerReports("never");
  Request("panel", {"3039"});
  HWND requester = RequesterWindow("panel");
  // The 300 seconds run on the root's fast clock, and the larger number passed here leaves room
  // for them.
  HWND box = WaitDialogOwnedBy(requester, nullptr, 120000);
  ASSERT_TRUE(box) << "box 302";
  EXPECT_NE(DialogTexts(box).find("A scan cannot be started at this time."), std::string::npos) << DialogTexts(box);
  // The reply is read while the box is still open, which proves that the requester is not kept
  // waiting for someone to press OK.
  EXPECT_EQ(Replies("panel"), std::vector<std::string>{"1 0"}) << "answered before the box";
  EXPECT_TRUE(dlg::RemoteWriteImage(box, Shots() + "/HOMEBASE_BOX302.PNG"));
  ASSERT_TRUE(Press(box, "OK"));
  EXPECT_TRUE(Blocks().empty());
}

TEST_F(ScanHandOffTest, AViewerReportingWhileNoScanRunsIsCancelled) {
  StartInitialised();
  // The test starts this viewer itself, so homebase has no scan that it could belong to. The
  // fixture's list owns the process, which therefore outlives this statement.
  processes_.push_back(std::make_unique<lumaro::test::ChildProcess>(
      root_.HostPath(kViewer),
      std::vector<std::string>{"-s", "-h", std::to_string(StartWindow().Value()), "-m", "3033"}));
  ASSERT_TRUE(Until([] { return ViewerLine("ended"); }));
  // The viewer also logs "ended" when it gives up waiting, so only this block shows that homebase
  // told it to stop.
  EXPECT_EQ(Blocks(), std::vector<std::string>{"0 0 "});
}

TEST_F(ScanHandOffTest, ALongViewerPathFailsTheScanInsteadOfBeingCut) {
  std::string sections = kProductSections;
  // The path has 3 + 281 + 4 = 288 characters, 8 more than the launch record's 280. ViewerProgram
  // then returns an empty string and LaunchViewer stops before it asks for a launch.
  sections.insert(sections.find("[Winexec]\n") + 10, "docscope=C:\\" + std::string(281, 'v') + ".exe\n");
  WriteProductIni(sections);
  StartInitialised();
  Request("scan", {"3028"});
  ASSERT_TRUE(Until([] { return Replied("scan"); }));
  EXPECT_EQ(Replies("scan"), std::vector<std::string>{"0 0"});
  EXPECT_TRUE(ViewerLaunches().empty());
}

TEST_F(ScanHandOffTest, HomebaseEndingWhileTheDialogIsOpenCancelsToTheViewer) {
  auto& homebase = StartInitialised();
  Request("scan", {"3028"});
  ASSERT_TRUE(WaitDialogOwnedBy(RequesterWindow("scan")));
  ASSERT_TRUE(Until([] { return ViewerLine("reported"); }));
  // The second run with -x makes the running homebase end. Both processes are waited for, so the
  // reply and the block are looked at only after the shutdown is complete.
  Start({"-x"}).Wait(120000);
  ASSERT_TRUE(homebase.Wait(120000).has_value());
  ASSERT_TRUE(Until([] { return Replied("scan"); }));
  EXPECT_EQ(Replies("scan"), std::vector<std::string>{"0 0"});
  EXPECT_EQ(Blocks(), std::vector<std::string>{"0 0 "});
}

TEST_F(ScanHandOffTest, AScanToEmailWhileTheDeviceIsSilentGetsTheBoxAndLeavesTheRunningScan) {
  StartInitialised();
  Request("scan", {"3028"});
  HWND dialog = WaitDialogOwnedBy(RequesterWindow("scan"));
  ASSERT_TRUE(dialog);
  // The device goes silent only once the first dialog is open, so the loss of contact meets the
  // mail request and not the start of the first scan.
  TakeDeviceOffLineForTest();
  Request("mail", {"3036"});
  HWND box = WaitDialogOwnedBy(StartWindow());
  ASSERT_TRUE(box) << "the box, owned by homebase's own window";
  EXPECT_NE(DialogTexts(box).find("Your PC is not communicating with your QX Lumaro."), std::string::npos)
      << DialogTexts(box);
  ASSERT_TRUE(Press(box, "OK"));
  ASSERT_TRUE(Until([] { return Replied("mail"); }));
  EXPECT_EQ(Replies("mail"), std::vector<std::string>{"0 0"});
  // The device is back on line before Scan is pressed, so the first scan finishes under normal
  // conditions.
  PutDeviceOnLineForTest();
  ASSERT_TRUE(Until([] { return ViewerLine("reported"); }));
  ASSERT_TRUE(Press(dialog, "Scan"));
  ASSERT_TRUE(Until([] { return Replied("scan"); }));
  EXPECT_EQ(Replies("scan"), std::vector<std::string>{"1 1"}) << "the first scan went on";
}

// The tip dialog about mail clients, owned by the requester, closed with OK.
void CloseTheTip(HWND requester) {
  // A failed ASSERT leaves only this helper, and the calling test carries on with its next step.
  // The folder lookup is repeated below because Shots is a protected member of the fixture.
  HWND tip = WaitDialogOwnedBy(requester);
  ASSERT_TRUE(tip) << "the tip dialog";
  const char* dir = std::getenv("LUMARO_SCAN_SHOTS");
  EXPECT_TRUE(dlg::RemoteWriteImage(tip, std::string(dir ? dir : ::testing::TempDir().c_str()) + "/HOMEBASE_EMAIL_TIP.PNG"));
  EXPECT_NE(DialogTexts(tip).find("Don't show this"), std::string::npos) << DialogTexts(tip);
  ASSERT_TRUE(PressButton(tip, "OK"));
}

TEST_F(ScanHandOffTest, WithoutAMailProgramTheTipIsFollowedByTheNoMailBox) {
  // The mail set-up is in place before homebase starts. This pair of flags leads to the no-mail
  // box, while true for both, in the next test, leads to a hand-over.
  mailprobe::test::InstallMapi(root_, true, false);
  StartInitialised();
  Request("mail", {"3036"});
  HWND requester = RequesterWindow("mail");
  CloseTheTip(requester);
  HWND box = WaitDialogOwnedBy(HWND());
  ASSERT_TRUE(box) << "the box without an owner";
  EXPECT_TRUE(dlg::RemoteWriteImage(box, Shots() + "/HOMEBASE_NO_MAIL.PNG"));
  // The line break is part of the box's text, so the expected piece has to contain it at the same
  // place.
  EXPECT_NE(DialogTexts(box).find("unable to\nfind a compatible email application"), std::string::npos)
      << DialogTexts(box);
  ASSERT_TRUE(Press(box, "OK"));
  ASSERT_TRUE(Until([] { return Replied("mail"); }));
  EXPECT_EQ(Replies("mail"), std::vector<std::string>{"0 0"});
  EXPECT_NE(ReadRootFile("C:\\nebro.log").find("link 9964 device 0"), std::string::npos) << "the tip's help link";
  EXPECT_TRUE(ViewerLaunches().empty());
}

TEST_F(ScanHandOffTest, WithMapiTheEmailSettingsAreHandedOverAfterTheTip) {
  mailprobe::test::InstallMapi(root_, true, true);
  StartInitialised();
  WriteDeviceIni("[ScanToEmail]\nImageType=0\nResolution=1\nCrop=0\n");
  Request("mail", {"3036"});
  CloseTheTip(RequesterWindow("mail"));
  ASSERT_TRUE(Until([] { return Replied("mail"); }));
  EXPECT_EQ(Replies("mail"), std::vector<std::string>{"1 1"});
  ASSERT_EQ(ViewerLaunches().size(), 1u);
  EXPECT_EQ(ViewerLaunches()[0].Context("parameters"), Parameters("-e"));
  // For bilevel, Resolution=1 is moved up by 2 to index 3, which is 200 dpi, and Crop=0 becomes
  // crop mode 2. Compression 4 and brightness 50 are the defaults for the missing keys.
  EXPECT_EQ(PythonReads(), "200 200 1 5 4 50 100 0 2 0\n") << "oracle: Python struct '<10i'";
  EXPECT_NE(ReadRootFile("C:\\nebro.log").find("link 9964 device 0"), std::string::npos);
}

TEST_F(ScanHandOffTest, TheOnlineServicesMailWhenEnabledAndInstalled) {
  mailprobe::test::InstallMapi(root_, false, false);
  ASSERT_TRUE(mailprobe::test::InstallAol(root_, "C:\\AOL", "4.00"));
  std::string sections = kProductSections;
  sections.insert(sections.find("[Winexec]\n") + 10, std::string("docscope=") + kViewer + "\n");
  // This INI replaces the one from SetUp, so the viewer's key is inserted again; the Nebro line is
  // not, and the help link is not checked here.
  WriteProductIni(sections + "[EmailScan]\nAolEnable=1\n");
  StartInitialised();
  Request("mail", {"3036"});
  CloseTheTip(RequesterWindow("mail"));
  ASSERT_TRUE(Until([] { return Replied("mail"); }));
  EXPECT_EQ(Replies("mail"), std::vector<std::string>{"1 1"});
  EXPECT_TRUE(ViewerLine("started -e " + std::to_string(StartWindow().Value()) + " 3033"));
}

}  // namespace
}  // namespace homebase::test
