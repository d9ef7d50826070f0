// Command requests to the manager window in this process: a scan for a
// caller runs through the transfer calls (stood in for here, so the test
// drives the transfer's events), reports to its module's entry only when
// the module lies in the program directory, and notifies the caller.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "apps/devwatch/tests/manager_window_fixture.h"
#include "apps/devwatch/tests/notify_target.h"
#include "platform/base/byte_order.h"

namespace {

using devwatch::test::ManagerWindowTest;

// What the stood-in transfer calls saw.
struct SeenTransfer {
  WORD type = 0;
  UINT message = 0;
  WORD events = 0;
  std::vector<std::uint8_t> parms;
  std::string path;
  WORD output_format = 0;
  int triggered = 0;
  int destroyed = 0;
};
// Shared by the free functions below, which have no object to record in. SetUp clears it, because
// its counters only grow and the tests wait on them.
SeenTransfer seen;
// Not a window: the value is only handed out by the creating calls, as the session the manager
// then works with.
const HWND kSession = HWND::FromValue(0x00ABCDEF);

VdiError Create(VdiClient, WORD type, HWND, UINT message, WORD events, HWND* session) {
  seen.type = type;
  seen.message = message;
  seen.events = events;
  *session = kSession;
  return 0;
}
VdiError SetParms(HWND, std::span<const std::uint8_t> parms) {
  // The bytes are copied, since the span belongs to the caller and need not outlast the call.
  seen.parms.assign(parms.begin(), parms.end());
  return 0;
}
VdiError Upload(HWND, const UpDnUploadParms* parms) {
  seen.path = parms->path;
  seen.output_format = parms->outputFormat;
  return 0;
}
VdiError Trigger(HWND) {
  // Nothing is transferred here. The count tells the test that the manager has finished starting,
  // and the test then posts the transfer's events itself.
  ++seen.triggered;
  return 0;
}
VdiError Destroy(HWND) {
  // Used by scans and copies alike. Destroying the session is the sign that a transfer has ended,
  // whatever its outcome.
  ++seen.destroyed;
  return 0;
}
// The copy's halves: the upload's settings and event set, then the download.
struct SeenCopy {
  int uploads = 0, downloads = 0;
  UINT upload_message = 0, download_message = 0;
  WORD events = 0;
  devwatch::DeviceCopyRequest settings;
};
SeenCopy seen_copy;
VdiError UploadCopy(VdiClient, HWND, UINT message, WORD events, const devwatch::DeviceCopyRequest& copy, HWND* out) {
  ++seen_copy.uploads;
  seen_copy.upload_message = message;
  seen_copy.events = events;
  // The settings are kept whole, so a test can compare the fields the manager read from the
  // command's bytes.
  seen_copy.settings = copy;
  *out = kSession;
  return 0;
}
VdiError DownloadCopy(VdiClient, HWND, UINT message, WORD, const devwatch::DeviceCopyRequest&, HWND* out) {
  ++seen_copy.downloads;
  seen_copy.download_message = message;
  *out = kSession;
  return 0;
}

using devwatch::test::NotifyTarget;

constexpr UINT kNotifyMessage = 0x7777;
constexpr const char* kScanFile = "C:\\Scans\\scan.tif";

class ManagerCommandsTest : public ManagerWindowTest {
 protected:
  void SetUp() override {
    ManagerWindowTest::SetUp();
    seen = SeenTransfer{};
    seen_copy = SeenCopy{};
    window_->commands()->SetTransferCalls({Create, SetParms, Upload, Trigger, Destroy, UploadCopy, DownloadCopy, nullptr});
    // The file must exist beforehand, because the tests check whether the manager keeps or deletes
    // it when the scan ends.
    WriteRootFile(kScanFile, "scanned");
  }
  // A scan job record with the extra data directly after it.
  std::vector<std::uint8_t> ScanJob(const std::string& module, const std::string& entry, const std::string& extra) {
    // By offset: 0 the window to notify, 4 its message, 12 the length of the extra data, 14 the
    // module, 294 the entry, 344 the file, 628 the output format, 634 the 26 bytes of scan
    // parameters. The zero fill ends the strings. The copies are not bounded, so a module name
    // must stay under 280 characters and an entry under 50.
    std::vector<std::uint8_t> b(660 + extra.size(), 0);
    lumaro::StoreLE32(&b[0], target_.hwnd().Value());
    lumaro::StoreLE32(&b[4], kNotifyMessage);
    lumaro::StoreLE16(&b[12], static_cast<WORD>(extra.size()));
    std::memcpy(&b[14], module.data(), module.size());
    std::memcpy(&b[294], entry.data(), entry.size());
    std::memcpy(&b[344], kScanFile, std::strlen(kScanFile));
    lumaro::StoreLE16(&b[628], 10);
    for (int i = 0; i < 26; ++i) b[634 + i] = static_cast<std::uint8_t>(0xC0 + i);
    std::memcpy(&b[660], extra.data(), extra.size());
    return b;
  }
  // Waits for counters above zero, so a test that calls this more than once must reset seen in
  // between, or the waits end at once on the old counts.
  void RunScan(std::vector<std::uint8_t> job, const std::vector<std::pair<WPARAM, LPARAM>>& events) {
    // The length given is 660 even with extra data behind the record; the record's own length
    // field tells how much follows.
    ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdScan), job.data(), 660), 1);
    ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return seen.triggered > 0; }, 10000));
    for (auto [event, status] : events) PostMessage(window_->hwnd(), devwatch::kMsgScanForCallerEvent, event, status);
    ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return seen.destroyed > 0; }, 10000));
    // The session is gone, but the message to the caller may still be in the queue.
    Pump();
  }
  // Reads back what the called module wrote about its call. A missing key gives an empty text,
  // which the tests take as "was not called".
  static std::string Called(const char* key, const char* section = "call") {
    char value[64] = "";
    GetPrivateProfileString(section, key, "", value, sizeof value, "scandone.ini");
    return value;
  }
  // Bits of this shared value show what the device is busy with: in these tests 0x02 is a scan for
  // a caller, 0x04 a copy and 0x80 a fax scan. The registration is given back on each call.
  LONG ActiveTask() {
    ObjRegistration task = ObjRegisterObject("ActiveTask", static_cast<DWORD>(RegPortIDToDeviceID(0)));
    LONG value = 0;
    WORD type = 0;
    ObjGetValue(task, &type, &value, sizeof value);
    ObjUnregisterObject(task);
    return value;
  }
  // Its window handle goes into each scan job record, so the manager's notifications arrive here.
  NotifyTarget target_;
};

TEST_F(ManagerCommandsTest, AScanForACallerReportsToItsEntryAndNotifiesTheCaller) {
  // The record is a temporary that is gone after this statement, while the scan ends much later.
  // The manager must have copied the extra data by then.
  ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdScan), ScanJob("scandone.dll", "ScanDone", "hello").data(), 660),
            1);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return seen.triggered > 0; }, 10000));
  EXPECT_EQ(seen.type, 13);
  EXPECT_EQ(seen.message, 1280u);
  EXPECT_EQ(seen.events, 0x3795);
  ASSERT_EQ(seen.parms.size(), 26u);
  EXPECT_EQ(seen.parms[0], 0xC0);
  EXPECT_EQ(seen.path, kScanFile);
  EXPECT_EQ(seen.output_format, 10);
  EXPECT_EQ(ActiveTask() & 0x02, 0x02) << "the scan marks the device busy";

  std::vector<std::uint8_t> second = ScanJob("scandone.dll", "ScanDone", "");
  // The answer 1 only means that the request was queued. A refusal comes when the manager handles
  // it, and shows in its log.
  EXPECT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdScan), second.data(), 660), 1) << "queued";
  Pump();
  EXPECT_NE(LogText().find("Command request 4: -276"), std::string::npos) << "but refused while a scan runs";

  // Two page events before the end make the page count of 2 reported below.
  for (WPARAM event : {devwatch::kEventFirstPage, devwatch::kEventAnotherPage, devwatch::kEventEnd})
    PostMessage(window_->hwnd(), devwatch::kMsgScanForCallerEvent, event, 0);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return seen.destroyed > 0; }, 10000));
  Pump();
  EXPECT_EQ(Called("extra"), "hello") << "the program's own copy of the extra data";
  EXPECT_EQ(Called("length"), "5");
  EXPECT_EQ(Called("pages"), "2");
  EXPECT_EQ(Called("file"), kScanFile);
  EXPECT_EQ(Called("status"), "0");
  ASSERT_EQ(NotifyTarget::posted().size(), 1u);
  EXPECT_EQ(NotifyTarget::posted()[0].msg, kNotifyMessage);
  EXPECT_EQ(NotifyTarget::posted()[0].lparam, 0);
  // The entry was called and took the scan, so the file is left to it.
  EXPECT_TRUE(RootFileExists(kScanFile));
  EXPECT_EQ(ActiveTask() & 0x02, 0);
}

// The abort event carries status 0, yet the entry is told -1912: the event itself decides that the
// scan failed.
TEST_F(ManagerCommandsTest, AnAbortedScanReportsItsStatus) {
  RunScan(ScanJob("scandone.dll", "ScanDone", ""), {{devwatch::kEventAbort, 0}});
  EXPECT_EQ(Called("status"), "-1912");
  EXPECT_EQ(Called("pages"), "0");
}

TEST_F(ManagerCommandsTest, AModuleOutsideTheProgramDirectoryIsNeverLoaded) {
  // The same module, also outside the program directory.
  std::filesystem::path staged = root_.HostPath("C:\\Program Files\\Lumaro\\scandone.dll");
  std::filesystem::create_directories(root_.HostPath("C:\\Other"));
  std::filesystem::copy_file(std::filesystem::canonical(staged), root_.HostPath("C:\\Other\\scandone.dll"));
  // Shows that the copy can be loaded at all; otherwise a broken copy would also leave the entry
  // uncalled and the test would prove nothing.
  HMODULE probe = LoadLibrary("C:\\Other\\scandone.dll");
  ASSERT_TRUE(probe) << "the copy is a module that loads when asked for directly";
  FreeLibrary(probe);
  struct Case {
    const char* what;
    const char* module;
    const char* entry;
  } cases[] = {
      {"a module elsewhere", "C:\\Other\\scandone.dll", "ScanDone"},
      {"a way out of the program directory", "..\\..\\Other\\scandone.dll", "ScanDone"},
      {"an entry the module lacks", "scandone.dll", "NoSuchEntry"},
  };
  for (const Case& c : cases) {
    // RunScan waits on these counters, and the case before deleted the file, so both are set up
    // anew for each case.
    seen = SeenTransfer{};
    WriteRootFile(kScanFile, "scanned");
    RunScan(ScanJob(c.module, c.entry, "x"), {{devwatch::kEventEnd, 0}});
    EXPECT_EQ(Called("status"), "") << c.what << ": nothing was called";
    EXPECT_FALSE(RootFileExists(kScanFile)) << c.what << ": the scan nobody takes is deleted";
  }
  // One for each case: the notification does not depend on whether the module could be called.
  EXPECT_EQ(NotifyTarget::posted().size(), 3u) << "the caller still hears of each end";
}

TEST_F(ManagerCommandsTest, AFeederFaxScanReportsToTheFaxControl) {
  // This record names no module; the one to report to comes from the product's INI.
  WriteProductIni("[Module File Names]\nFaxCtrl=scandone.dll,,C:\\Program Files\\Lumaro\n");
  std::vector<std::uint8_t> fax(296, 0);
  // The record has the tag at 0, the colour setting at 8 and the path at 16, and the zero fill
  // ends the path.
  lumaro::StoreLE32(&fax[0], 77);  // the fax control's tag
  lumaro::StoreLE32(&fax[8], 3);   // colour
  std::memcpy(&fax[16], "C:\\Fax\\Page", 11);
  ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdFaxScan), fax.data(), 296), 1);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return seen.triggered > 0; }, 10000));
  EXPECT_EQ(seen.type, 24);
  EXPECT_EQ(seen.message, 1281u);
  EXPECT_EQ(seen.path, "C:\\Fax\\Page");
  EXPECT_EQ(seen.output_format, 7) << "a colour fax";
  ASSERT_EQ(seen.parms.size(), 26u);
  // Five little-endian words: the size 26, 24 bits a pixel, and 200 three times for the
  // resolutions.
  EXPECT_EQ(std::vector<std::uint8_t>(seen.parms.begin(), seen.parms.begin() + 10),
            (std::vector<std::uint8_t>{26, 0, 24, 0, 200, 0, 200, 0, 200, 0}));
  EXPECT_EQ(ActiveTask() & 0x80, 0x80);
  PostMessage(window_->hwnd(), devwatch::kMsgFaxScanEvent, devwatch::kEventFirstPage, 0);
  PostMessage(window_->hwnd(), devwatch::kMsgFaxScanEvent, devwatch::kEventEnd, -1900);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return seen.destroyed > 0; }, 10000));
  EXPECT_EQ(Called("tag", "fax"), "77");
  // -1900 * 65536 is -124518400, and adding 0xFFFD, or 65533, gives -124452867.
  EXPECT_EQ(Called("status", "fax"), "-124452867") << "the failure's code shifted up, over 0xFFFD";
  EXPECT_EQ(Called("pages", "fax"), "1");
  EXPECT_EQ(Called("file", "fax"), "C:\\Fax\\Page");
  EXPECT_EQ(ActiveTask() & 0x80, 0);
}

// The end of the upload starts the download, each half with its own message and session. The
// device must stay marked busy across the change from one to the other.
TEST_F(ManagerCommandsTest, ADeviceCopyGoesUpAndThenDownWithItsSettings) {
  std::vector<std::uint8_t> copy = {2, 0, 80, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 50, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdDeviceCopy), copy.data(), 24), 1);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return seen_copy.uploads > 0; }, 10000));
  EXPECT_EQ(seen_copy.upload_message, 1286u);
  EXPECT_EQ(seen_copy.events, 1429) << "the flag asks for the thumbnail's events too";
  EXPECT_EQ(seen_copy.settings.copies, 2);
  // The scale is the word at offset 2 of the record and the contrast the word at offset 14.
  EXPECT_EQ(seen_copy.settings.scale, 80);
  EXPECT_EQ(seen_copy.settings.contrast, 50);
  EXPECT_EQ(ActiveTask() & 0x04, 0x04);
  PostMessage(window_->hwnd(), devwatch::kMsgCopyUploadEvent, devwatch::kEventEnd, 0);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return seen_copy.downloads > 0; }, 10000));
  EXPECT_EQ(seen_copy.download_message, 1287u);
  EXPECT_EQ(ActiveTask() & 0x04, 0x04) << "still copying";
  PostMessage(window_->hwnd(), devwatch::kMsgCopyDownloadEvent, devwatch::kEventEnd, 0);
  // Two sessions, one for each half, have to be destroyed.
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return seen.destroyed >= 2; }, 10000));
  EXPECT_EQ(ActiveTask() & 0x04, 0);

  // A failed upload ends the copy without a download.
  ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdDeviceCopy), copy.data(), 24), 1);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return seen_copy.uploads > 1; }, 10000));
  PostMessage(window_->hwnd(), devwatch::kMsgCopyUploadEvent, devwatch::kEventEnd, -1800);
  // The counters run on from the first copy, so the third destroyed session is the failed
  // upload's, and the download count must stay at 1.
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return seen.destroyed >= 3; }, 10000));
  EXPECT_EQ(seen_copy.downloads, 1);
  EXPECT_EQ(ActiveTask() & 0x04, 0);
}

// The record is laid out like a scan job's, but the manager hands the parsed job to a function and
// starts no transfer. Without such a function the request is still accepted and then refused with
// -274 in the log.
TEST_F(ManagerCommandsTest, FaxPrintJobsGoToTheQueueTheProgramWasGiven) {
  std::vector<std::uint8_t> job = ScanJob("faxflow.dll", "FaxPrint", "\x0A\x0B\x0C");
  window_->commands()->SetFaxPrintQueue(nullptr);
  ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdFaxPrint), job.data(), 660), 1);
  Pump();
  EXPECT_NE(LogText().find("Command request 5: -274"), std::string::npos) << "no queue";
  std::vector<devwatch::ScanJob> queued;
  window_->commands()->SetFaxPrintQueue([&](devwatch::ScanJob j) {
    // The job is moved into the test's list, so its extra data can be checked after the command is
    // done; the 0 returned accepts it.
    queued.push_back(std::move(j));
    return 0;
  });
  ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdFaxPrint), job.data(), 660), 1);
  Pump();
  ASSERT_EQ(queued.size(), 1u);
  EXPECT_EQ(queued[0].Entry(), "FaxPrint");
  EXPECT_EQ(queued[0].File(), kScanFile);
  EXPECT_EQ(queued[0].extra, (std::vector<std::uint8_t>{0x0A, 0x0B, 0x0C})) << "the extra data travels as command 4's";
}

TEST_F(ManagerCommandsTest, TheScanJobsParametersAreReadFieldByField) {
  std::vector<std::uint8_t> field(26);
  // Each byte has its own value, so a field read from a wrong offset or in the wrong byte order
  // gives a wrong number. The first two bytes, C0 and C1, must read as 0xC1C0.
  for (int i = 0; i < 26; ++i) field[i] = static_cast<std::uint8_t>(0xC0 + i);
  UpDnScanParms p{};
  ASSERT_TRUE(devwatch::ReadScanParms(field, &p));
  EXPECT_EQ(p.size, 0xC1C0);
  EXPECT_EQ(p.bits, 0xC3C2);
  EXPECT_EQ(p.hres, 0xC5C4);
  EXPECT_EQ(p.vres, 0xC7C6);
  EXPECT_EQ(p.resolution, 0xC9C8);
  EXPECT_EQ(p.level, 0xCBCA);
  EXPECT_EQ(p.quality, 0xCDCC);
  // The record is packed: its 32-bit fields are read by value.
  DWORD crop = p.crop, flag = p.scanFlag, type = p.docType;
  // Seven words fill the first 14 bytes, so the first 32-bit field starts with the byte CE, and
  // three such fields end exactly at 26.
  EXPECT_EQ(crop, 0xD1D0CFCEu);
  EXPECT_EQ(flag, 0xD5D4D3D2u);
  EXPECT_EQ(type, 0xD9D8D7D6u);
  // One byte short is refused, not read in part.
  EXPECT_FALSE(devwatch::ReadScanParms(std::span<const std::uint8_t>(field).first(25), &p));
}

TEST_F(ManagerCommandsTest, ScanCommandsGiveTheirParametersToTheLibrary) {
  // The library's own call, given a session it does not know: the scan ends
  // at its start with the library's answer (no longer "not available").
  devwatch::TransferCalls calls = devwatch::LibraryTransferCalls();
  // All but the call that sets the parameters are stood in for, so the answer in the log can only
  // come from that one.
  calls.create = Create;
  calls.cfg_upload = Upload;
  calls.trigger = Trigger;
  calls.destroy = Destroy;
  window_->commands()->SetTransferCalls(calls);
  std::vector<std::uint8_t> job = ScanJob("scandone.dll", "ScanDone", "");
  ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdScan), job.data(), 660), 1);
  // Needed before the fax command, which looks up the module to report to under this entry.
  WriteProductIni("[Module File Names]\nFaxCtrl=scandone.dll,,C:\\Program Files\\Lumaro\n");
  std::vector<std::uint8_t> fax(296, 0);
  std::memcpy(&fax[16], "C:\\Fax\\Page", 11);
  ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdFaxScan), fax.data(), 296), 1);
  // Both sessions must be destroyed although neither transfer was triggered: a start that fails
  // halfway still cleans up.
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return seen.destroyed >= 2; }, 10000));
  Pump();
  EXPECT_EQ(seen.triggered, 0);
  EXPECT_NE(LogText().find("Command request 4: -1908"), std::string::npos) << LogText();
  EXPECT_NE(LogText().find("Command request 1: -1908"), std::string::npos) << LogText();
  EXPECT_EQ(LogText().find("-1540"), std::string::npos);
}

TEST_F(ManagerCommandsTest, TheDeviceCopyGoesToTheLibrarysCopyCalls) {
  // The library's own copy call, with no device on line: the copy ends at
  // its start with the library's answer, not a refusal of the program's.
  devwatch::TransferCalls calls = devwatch::LibraryTransferCalls();
  // Only the destroying call is replaced here, so the copy really goes to the library.
  calls.destroy = Destroy;
  window_->commands()->SetTransferCalls(calls);
  std::vector<std::uint8_t> copy = {2, 0, 80, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 50, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  ASSERT_EQ(vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdDeviceCopy), copy.data(), 24), 1);
  // The wait is for any answer to command 3, because which code the library gives is not what this
  // test fixes.
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return LogText().find("Command request 3: ") != std::string::npos; },
                                              10000))
      << LogText();
  EXPECT_EQ(LogText().find("-1540"), std::string::npos) << LogText();
  // A copy that fails at its start must not leave the device marked busy.
  EXPECT_EQ(ActiveTask() & 0x04, 0);
}
}  // namespace
