/*
 * Calls the print core's exported functions and a few of its classes directly and pins their
 * results, return codes and side effects. The plain tests need no setup. Those on the rooted
 * fixture work below a test root, where they swap or remove helper libraries, write values to the
 * settings store and create windows. Device and fax calls are checked through fakes that log what
 * reached them, so a dropped call shows up as well as a wrong one. Event and status tests follow a
 * posted message from the triggering call to the window that receives it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "printing/common/per_cis.h"
#include "printing/printcore/data_comm_path.h"
#include "printing/printcore/event_list.h"
#include "printing/printcore/vp_api.h"
#include "printing/common/cs_per_printer.h"
#include "printing/printcore/qxcbuild/capability_writer.h"
#include "printing/printcore/tests/fake_devgate.h"
#include "printing/printcore/status_window.h"
#include "printing/printcore/vp_capabilities.h"
#include "printing/printcore/vp_device_context.h"

namespace {

// Matching ignores case, as "lpt2:" shows, and a DOT4 port counts as type 1 like LPT. A name that
// fits no known form, including the empty one, falls to type 5 and is not reported as an error.
TEST(PrintcoreFunctions, PortTypes) {
  struct {
    const char16_t* port;
    int type;
  } cases[] = {{u"LPT1:", 1}, {u"lpt2:", 1}, {u"DOT4_001", 1}, {u"COM1:", 2}, {u"FILE:", 4},
               {u"C:\\out.prn", 4}, {u"\\\\server\\qx", 5}, {u"USB001", 5}, {u"", 5}};
  for (auto& c : cases) EXPECT_EQ(GetPortType(c.port), c.type);
}

// The row is mirrored as one run of 24 bits: the bytes change places and the bits inside each are
// reversed. So 0x03 from the last byte arrives in the first as 0xC0, and 0x80 from the first
// arrives in the last as 0x01.
TEST(PrintcoreFunctions, PlaneMirror) {
  std::uint8_t row[3] = {0x80, 0x00, 0x03};
  TQXRaster raster{row, 3, 0, 1};
  QXPlaneMirror(&raster);
  EXPECT_EQ(row[0], 0xC0);
  EXPECT_EQ(row[1], 0x00);
  EXPECT_EQ(row[2], 0x01);
  // The dirty range has to move with the data. It covered one byte at 0, and in a row of 3 bytes
  // that becomes 3 - 0 - 1 = 2, with its length unchanged.
  EXPECT_EQ(raster.dirtyStart, 2);
  EXPECT_EQ(raster.dirtyLength, 1);
}

TEST(PrintcoreFunctions, StubsAndMissingNeighbours) {
  EXPECT_EQ(BrmForceLoad(), 0);
  EXPECT_EQ(BrmYield(nullptr, 0, 0), 0);
  EXPECT_EQ(CheckAsianEnv(), 0);
  EXPECT_EQ(BrmLogInternalError(-1, "x.cpp", 1), 0);
  EXPECT_EQ(VP_LoadVCOMMLib(), 0);
  EXPECT_EQ(VP_UnloadVCOMMLib(), 0);
  VPDeviceContext dc;
  dc.jobId = 77;
  EXPECT_EQ(GetJobId(&dc), 77u);
  // A null context yields job 0 and is not dereferenced.
  EXPECT_EQ(GetJobId(nullptr), 0u);
  EXPECT_EQ(ConvertQualityTypeToQXTNType(2), 2);
}

class PrintcoreRooted : public lumaro::test::RootedTest {};

TEST_F(PrintcoreRooted, FaxHooksFailWithoutTheFaxLibrary) {
  // The root's program directory has faxflow: take it away.
  std::error_code ec;
  // The error_code overload reports a failure through ec and does not throw, so a library that is
  // already absent does not end the test here.
  std::filesystem::remove(std::filesystem::path(root_.ProgramDirectory()) / "faxflow.dll", ec);
  std::uint32_t job = 0;
  std::uint8_t data[128] = {};
  std::uint16_t id = 0;
  EXPECT_EQ(VP_StartFax(&job, data, &id), -2800);
  EXPECT_EQ(VP_FinishFax(job, 0, 1), -2800);
  // Unlike the fax hooks, the counter call reports 0 in this setup too, so a caller cannot read
  // success from its result.
  EXPECT_EQ(VP_UpdateCounter(0, 40), 0);
  EXPECT_EQ(VP_GetOSBinary(u"nothere.dll", nullptr, 0), nullptr);
}

// A counter update reaches the device library as one more on that device's
// counter; whatever the library answers, the caller is told 0.
TEST_F(PrintcoreRooted, CounterUpdatesAddOneThroughTheDeviceLibrary) {
  // Without the fake in place the log compared at the end would mean nothing, hence the assertion
  // before the first update.
  ASSERT_TRUE(printcore_test::UseFakeDevgate(root_));
  EXPECT_EQ(VP_UpdateCounter(3, 40), 0);
  EXPECT_EQ(VP_UpdateCounter(0, 28), 0);
  EXPECT_EQ(VP_UpdateCounter(99, 41), 0) << "a device without a record";
  // 0x10000 + 40 is 65576, whose low 16 bits are 40. The expected list has a single entry for
  // counter 40 on device 3, so this call must be dropped before the index is narrowed.
  EXPECT_EQ(VP_UpdateCounter(3, 0x10000 + 40), 0) << "an index wider than 16 bits would land on counter 40";
  EXPECT_EQ(VP_UpdateCounter(3, -1), 0);
  // Each entry is device, counter and increment, in call order. Device 99 is listed because the
  // update is forwarded even for a device without a record, while the too wide and the negative
  // index leave no trace.
  const std::vector<printcore_test::CounterUpdate> expected = {{3, 40, 1}, {0, 28, 1}, {99, 41, 1}};
  EXPECT_EQ(printcore_test::FakeDevgateCounterUpdates(), expected);
}

// The fax library's finish entry takes the job number first; the page count
// once went in its place, so the library finished a job that did not exist.
TEST_F(PrintcoreRooted, FinishingAFaxHandsTheFaxLibraryTheJobNumberAndTheResult) {
  ASSERT_TRUE(printcore_test::UseFakeFaxflow(root_));
  struct Case {
    const char* what;
    std::uint32_t job;
    std::int32_t cancelled;
    std::uint16_t pages;
    // What the library must receive: job, result, pages. The flag is translated on the way, so 0
    // stays 0 while 1 and 7 both arrive as -2. In the last case the page count equals the known
    // job number 4711, so swapped arguments would be answered as a known job and not with -1.
    printcore_test::FaxFinish received;
    std::int32_t answer;
  } cases[] = {
      {"a printed fax of three pages", 4711, 0, 3, {4711, 0, 3}, 0},
      {"a cancelled fax: result -2", 4711, 1, 2, {4711, -2, 2}, -2},
      {"any non-zero flag cancels", 4711, 7, 1, {4711, -2, 1}, -2},
      {"a job the library does not know", 4712, 0, 4711, {4712, 0, 4711}, -1},
  };
  std::vector<printcore_test::FaxFinish> expected;
  for (const Case& c : cases) {
    EXPECT_EQ(VP_FinishFax(c.job, c.cancelled, c.pages), c.answer) << c.what;
    expected.push_back(c.received);
  }
  // Comparing the whole log proves one library call for each case, in order, including the one
  // answered with -1.
  EXPECT_EQ(printcore_test::FakeFaxflowFinishes(), expected);
}

TEST_F(PrintcoreRooted, CounterUpdatesWithoutTheDeviceLibraryCountNothing) {
  printcore_test::RemoveDevgate(root_);
  EXPECT_EQ(VP_UpdateCounter(3, 40), 0);
  EXPECT_TRUE(printcore_test::FakeDevgateCounterUpdates().empty());
}

TEST_F(PrintcoreRooted, LoadsByFileNameAndFindsItsFunctions) {
  HMODULE module = LoadLibrary("printcore.dll");
  ASSERT_NE(module, nullptr);
  // GetProcAddress returns an untyped address, so this signature has to match the exported
  // function exactly; the compiler cannot check it.
  auto portType = reinterpret_cast<std::int32_t (*)(const char16_t*)>(GetProcAddress(module, "GetPortType"));
  ASSERT_NE(portType, nullptr);
  EXPECT_EQ(portType(u"COM2:"), 2);
  EXPECT_NE(GetProcAddress(module, "VPCreate2"), nullptr);
  EXPECT_EQ(GetProcAddress(module, "NoSuchFunction"), nullptr);
  FreeLibrary(module);
}

// Asking for a switch that is not stored also writes it. The reads below pass 0 as the default, so
// getting 1 back proves that the value is really in the store.
TEST_F(PrintcoreRooted, MachineWideSwitchesAreStoredAsOneWhenAbsent) {
  std::int32_t flag = 0;
  // The return value is a status and the switch itself comes back through the pointer, which is
  // why the result stays 0 further down while flag changes from 1 to 0.
  EXPECT_EQ(PenQueriesEnabled(&flag), 0);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(GetPrivateProfileInt("Common", "PenQuery", 0, kStoreFile), 1u);
  EXPECT_TRUE(BidiEnabled(u"LPT1:", u"QX", 0));
  EXPECT_EQ(GetPrivateProfileInt("Common", "Bidi", 0, kStoreFile), 1u);
  // The stored switch is still 1 here, so the refusal comes from the port: COM1 is turned down
  // whatever the switch says.
  EXPECT_FALSE(BidiEnabled(u"COM1:", u"QX", 0));
  WritePrivateProfileString("Common", "Bidi", "0", kStoreFile);
  EXPECT_FALSE(BidiEnabled(u"LPT1:", u"QX", 0));
  WritePrivateProfileString("Common", "PenQuery", "0", kStoreFile);
  EXPECT_EQ(PenQueriesEnabled(&flag), 0);
  EXPECT_EQ(flag, 0);
}

TEST_F(PrintcoreRooted, PathErrorsBecomeEvents) {
  EventList events(nullptr);
  DataCommPath path(&events);
  std::int32_t pen = 42;
  EXPECT_EQ(path.WriteData(nullptr, "x", 1, 0), -1100);
  EXPECT_EQ(path.FlushData(nullptr), -1100);
  EXPECT_EQ(path.QueryPenType(nullptr, 20, &pen), -1115);
  // A failed query leaves the caller's value alone; 42 is an arbitrary mark that would show an
  // overwrite.
  EXPECT_EQ(pen, 42);
  // The order of the cases matters, because they share one event list. Result 0 must clear the 26
  // left by the three before it, and -1100 must leave nothing of the 25 raised by -1108.
  struct {
    std::int32_t result;
    EVENT_TYPE first;
  } cases[] = {{-1106, 26}, {-1103, 26}, {-1102, 26}, {0, 0}, {-1108, 25}, {-1100, 0}};
  for (auto& c : cases) {
    path.ProcessGRV(0, c.result);
    // Reset for each case so that an event number from the previous round cannot pass for this
    // one's.
    EVENT_TYPE type = 0;
    events.GetDetailsFirstEvent(&type, nullptr, nullptr);
    EXPECT_EQ(type, c.first) << c.result;
  }
  // A non-null junk pointer, never dereferenced: only a failing call that writes null itself can
  // satisfy the check below.
  DataCommPath* none = reinterpret_cast<DataCommPath*>(0x1);
  EXPECT_EQ(CreateAndOpenStreamPath(nullptr, &none, nullptr, nullptr, &events), -1101);
  EXPECT_EQ(none, nullptr);
}

}  // namespace

namespace {

TEST_F(PrintcoreRooted, EventsInPriorityOrderNotifyTheStatusWindowOnce) {
  // The lower priority number comes first, so event 25 with priority 1 goes ahead of event 5 with
  // priority 10 even when it is added later.
  std::string description = "[event 5]\npriority = 10\n[event 25]\npriority = 1\npersistence = 1\n";
  qxc::BuildResult built = qxc::BuildCapabilityFile(description);
  ASSERT_EQ(built.error, "");
  // Starts as a failure so that a constructor that never sets it is caught by the assertion.
  std::int32_t error = 1;
  VPCapabilities caps(built.bytes.data(), static_cast<std::uint32_t>(built.bytes.size()), &error);
  ASSERT_EQ(error, 0);
  EventList events(&caps);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "EventSink";
  RegisterClass(&wc);
  HWND window = CreateWindowEx(0, "EventSink", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  events.RegisterStatusMonitor(window, 0x0400 + 30);
  EXPECT_EQ(events.AddEvent(5), 0);
  EXPECT_EQ(events.NotificationsDue(), 1u);
  EXPECT_EQ(events.AddEvent(25), 0);  // first now, but the window has not acknowledged
  EXPECT_EQ(events.NotificationsDue(), 1u);
  EVENT_TYPE type = 0;
  std::uint16_t persistence = 0;
  events.GetDetailsFirstEvent(&type, &persistence, nullptr);
  EXPECT_EQ(type, 25);
  EXPECT_EQ(persistence, 1);
  MSG msg{};
  ASSERT_TRUE(PeekMessage(&msg, window, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, 0x0400u + 30);
  // The message was posted when 5 was added and still names it, although 25 heads the list by now.
  // A receiver has to ask the list for the current first event.
  EXPECT_EQ(msg.wParam, 5u);
  // Reopens the way for the next notification; without it the deletion below would change the
  // first event but leave the count at 1.
  events.MessageAcknowledge();
  EXPECT_EQ(events.DeleteEvent(25), 0);  // 5 comes first again: a new notification
  EXPECT_EQ(events.NotificationsDue(), 2u);
  EXPECT_EQ(events.DeleteEvent(25), -1);
  // The type is an input here: it selects the event to look up. Persistence held 1 from event 25
  // and must be overwritten with 0, since event 5 declares none.
  type = 5;
  EXPECT_EQ(events.GetDetailsSpecificEvent(&type, &persistence, nullptr), 0);
  EXPECT_EQ(persistence, 0);
  events.SuppressEventNotification();
  // The pending notification is acknowledged first, so suppression is the sole reason why adding
  // 25, a new first event, leaves the count at 2.
  events.MessageAcknowledge();
  events.AddEvent(25);
  EXPECT_EQ(events.NotificationsDue(), 2u);
  DestroyWindow(window);
}

}  // namespace

namespace {

// A status window that takes wParam as the query kind hears of every new
// first event with the kind that reads events; the event-number form
// returns when the window registers again without one.
TEST_F(PrintcoreRooted, AFixedWParamNotificationCarriesTheKindForEveryEvent) {
  std::string description = "[event 5]\npriority = 10\n[event 25]\npriority = 1\n";
  qxc::BuildResult built = qxc::BuildCapabilityFile(description);
  ASSERT_EQ(built.error, "");
  std::int32_t error = 1;
  VPCapabilities caps(built.bytes.data(), static_cast<std::uint32_t>(built.bytes.size()), &error);
  ASSERT_EQ(error, 0);
  EventList events(&caps);
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "KindSink";
  RegisterClass(&wc);
  HWND window = CreateWindowEx(0, "KindSink", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  events.RegisterStatusMonitor(window, 1030, 2);
  MSG msg{};
  // Event 25 outranks 5, so both additions produce a new first event and each has to post a
  // message.
  for (EVENT_TYPE type : {EVENT_TYPE{5}, EVENT_TYPE{25}}) {
    // Harmless before the first addition and needed before the second, which would otherwise be
    // held back as unacknowledged.
    events.MessageAcknowledge();
    EXPECT_EQ(events.AddEvent(type), 0);
    ASSERT_TRUE(PeekMessage(&msg, window, 0, 0, PM_REMOVE)) << "event " << type;
    EXPECT_EQ(msg.message, 1030u);
    EXPECT_EQ(msg.wParam, 2u) << "event " << type;
  }
  events.RegisterStatusMonitor(window, 1030);
  events.MessageAcknowledge();
  EXPECT_EQ(events.DeleteEvent(25), 0);  // 5 comes first again
  ASSERT_TRUE(PeekMessage(&msg, window, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.wParam, 5u);
  DestroyWindow(window);
}

TEST_F(PrintcoreRooted, StatusMessagesGoToTheRegisteredWindow) {
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "StatusServer";
  RegisterClass(&wc);
  HWND server = CreateWindowEx(0, "StatusServer", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND cached = CreateWindowEx(0, "StatusServer", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  HWND gone = CreateWindowEx(0, "StatusServer", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(server, nullptr);
  // The number is taken while the window still exists; afterwards it serves as a well-formed value
  // that names no window.
  const std::string goneValue = std::to_string(gone.Value());
  DestroyWindow(gone);
  const std::string serverValue = std::to_string(server.Value());
  // A device identifier that fills its 40 units: the key holds those 40 only.
  const char16_t* longId = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789WXYZtail";
  // 26 letters, 10 digits and WXYZ make 40 units, so "tail" is cut off. The port follows a comma
  // and has lost its colon.
  const std::string longKey = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789WXYZ,LPT1";
  struct Case {
    const char* what;
    const char16_t* port;
    const char16_t* deviceId;
    const char* storedKey;  // null: nothing stored
    std::string value;
    bool reachesServer;
  };
  const Case cases[] = {
      {"nothing published: the cached window", u"LPT1:", u"QX2040", nullptr, "", false},
      {"a port with its colon finds the key without it", u"LPT1:", u"QX2040", "QX2040,LPT1", serverValue, true},
      {"a port without a colon, the same key", u"LPT1", u"QX2040", "QX2040,LPT1", serverValue, true},
      {"the old key with the colon is not the server's", u"LPT1:", u"QX2040", "QX2040,LPT1:", serverValue, false},
      {"a value that is not a decimal number", u"LPT1:", u"QX2040", "QX2040,LPT1", serverValue + "x", false},
      {"a window that is gone", u"LPT1:", u"QX2040", "QX2040,LPT1", goneValue, false},
      {"an identifier of 40 units without its end", u"LPT1:", longId, longKey.c_str(), serverValue, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A null key deletes the whole section, so no case can find the key stored by an earlier one.
    WritePrivateProfileString("Common", nullptr, nullptr, kStoreFile);
    if (c.storedKey != nullptr) WritePrivateProfileString("Common", c.storedKey, c.value.c_str(), kStoreFile);
    std::int32_t error = 1;
    CSPerPrinter printer(&error, c.port, u"QX");
    ASSERT_EQ(error, 0);
    HWND expected = c.reachesServer ? server : cached;
    // The result names the window that got the message, which tells the caller whether its cached
    // window was replaced by the published one.
    EXPECT_EQ(PostToStatusWindow(cached, 1044, 2, &printer, c.deviceId, 1), expected);
    MSG msg{};
    ASSERT_TRUE(PeekMessage(&msg, expected, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, 1044u);
    EXPECT_EQ(msg.wParam, 2u);
    // The other window must have received nothing: the message goes to one window, not to both.
    EXPECT_FALSE(PeekMessage(&msg, c.reachesServer ? cached : server, 0, 0, PM_REMOVE));
  }
  EXPECT_EQ(PMLTrapMux(0, 0), 0);  // no binder in this process: nothing to route
  DestroyWindow(server);
  DestroyWindow(cached);
}

}  // namespace
