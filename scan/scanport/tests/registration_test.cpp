// Registering and unregistering scan clients, and what every entry point
// answers for a handle that is no client.
#include <vector>

#include "platform/blockmem/blockmem.h"
#include "scan/scanport/tests/scanport_fixture.h"

namespace scanport::test {
namespace {

// Takes client handles through their whole life: registering yields a nonzero handle with a block
// in shared memory and a window behind it, and unregistering gives up both. Registrations that
// fail must return 0 and undo what they had begun, which is checked through window lookups, the
// device transcript and a later registration. Handles that name no live client must get a fixed
// answer from each entry point called, without any effect on a live one. The tests take and
// release shared blocks themselves to bring these situations about.
class RegistrationTest : public ScanPortTest {};

TEST_F(RegistrationTest, AClientIsARecordWithItsWindowAndDeviceValues) {
  ScanClientHandle client = Register("ScanView");
  ASSERT_NE(client, 0u);
  EXPECT_EQ(ScnGetDeviceID(client), 12345);
  EXPECT_TRUE(FindWindow("ScanAPIWnd", nullptr));
  EXPECT_GT(ScnGetDeviceMaxDPI(client), 0);
  // With these numbers the item is 0x1C200A20: 0x0A20 is 2592 and 0x1C20 is 7200. The width call
  // returns it unsplit, hence the mask; the length call returns the high half already shifted
  // down.
  EXPECT_EQ(ScnGetDevicePhysicalWidth(client) & 0xFFFF, 2592) << "item 20 whole, the width in its low half";
  EXPECT_EQ(ScnGetDevicePhysicalLength(client), 7200) << "its high half";
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
  EXPECT_FALSE(FindWindow("ScanAPIWnd", nullptr)) << "the window goes with the record";
  EXPECT_EQ(ScnUnregisterClient(client), kScnBadHandle) << "a freed block";
}

TEST_F(RegistrationTest, APortOfNoDeviceOrAMissingClassLeavesNothingBehind) {
  // The second row registers without a port, so the missing device of the first row plays no part
  // and the failure comes from the window class.
  struct Case {
    const char* what;
    SHORT port;
    bool term_first;
  } cases[] = {
      {"a port with no device", 7, false},
      {"no window class", kScnNoPort, true},
  };
  for (const Case& c : cases) {
    if (c.term_first) {
      ASSERT_TRUE(TermScanAPI());
    }
    EXPECT_EQ(Register("ScanView", c.port), 0u) << c.what;
    EXPECT_FALSE(FindWindow("ScanAPIWnd", nullptr)) << c.what;
    if (c.term_first) {
      // The window class must be back before the registrations further down.
      ASSERT_TRUE(InitScanAPI());
    }
  }
  // A full shared area: every block taken.
  {
    DWORD area = memCreateSharedArea(0x20000, "QXLMSAPI", 0, nullptr);
    // Large blocks are taken until none is left, then blocks of 16 bytes use up the remaining
    // gaps. Each loop ends when the allocation returns 0, and the handles are kept so the area can
    // be emptied again.
    std::vector<DWORD> taken;
    while (DWORD block = memAllocBlock(area, 1000)) taken.push_back(block);
    while (DWORD block = memAllocBlock(area, 16)) taken.push_back(block);
    // The transcript still holds earlier registrations, so the test compares growth: as many
    // unregister lines as register lines must be added by the refused attempt.
    std::size_t registered = Transcript("register port").size(), unregistered = Transcript("unregister").size();
    EXPECT_EQ(Register(), 0u) << "a full area";
    EXPECT_EQ(Transcript("register port").size() - registered, Transcript("unregister").size() - unregistered)
        << "the management registration is undone";
    // The blocks are freed before the area is released, which makes room for the final
    // registration below.
    for (DWORD block : taken) memFreeBlock(area, block);
    memReleaseSharedArea(area);
  }
  // Nothing of the refused ones is left: a registration still works and
  // is the only client the list holds.
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

// The TWAIN flag is what makes a bi-level scan a bitmap file: seen in the
// image a one-page OCR scan (whose file stays) leaves.
TEST_F(RegistrationTest, OnlyTheExactNameMarksATwainSession) {
  Script("scan feeder on");
  FollowFeeder();
  // The names differ only in case. The exact one turns the scan into a bmp; the other gets the tif
  // of an ordinary bi-level OCR scan.
  struct Case {
    const char* name;
    const char* file;
  } cases[] = {{"TwainSession", "C:\\scan\\images\\qxlm1.bmp"}, {"twainsession", "C:\\scan\\images\\qxlm1.tif"}};
  for (const Case& c : cases) {
    Script("scan page " + MakeTextPage("one"));
    // Reports paper in the feeder again for each pass, next to the newly scripted page.
    SetObject("ADFState", 2);
    // Drops the notices of the pass before, so that the second scan is judged by its own.
    sink_.heard.clear();
    ScanClientHandle client = Register(c.name);
    ASSERT_NE(client, 0u) << c.name;
    Parameters(client, {300, 300, 1, 5, 0, 50, 100, 1, 2, 1});
    ASSERT_EQ(ScnStartImageAcquire(client, sink_.hwnd(), kAllNotices, kClientMessage, 0, nullptr, 0), kScnOk);
    ASSERT_TRUE(RunUntilEnd()) << c.name;
    char name[MAX_PATH] = "";
    // The name is asked for while the client is still registered; afterwards the handle would be
    // refused.
    EXPECT_EQ(ScnGetImageFileName(client, name, sizeof name), kScnOk) << c.name;
    EXPECT_STREQ(name, c.file) << c.name;
    EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
  }
}

TEST_F(RegistrationTest, EveryEntryPointAnswersABadHandleAndTouchesNothing) {
  ScanClientHandle live = Register();
  ASSERT_NE(live, 0u);
  // Registered after the live client and released at once, this handle was valid once but now
  // names a freed block.
  ScanClientHandle freed = Register();
  ASSERT_EQ(ScnUnregisterClient(freed), kScnOk);
  DWORD other_area = memCreateSharedArea(0x1000, "scanport test area", 0, nullptr);
  // A properly allocated block, but in a different area: being a valid block is not enough to be
  // accepted as a client.
  DWORD foreign = memAllocBlock(other_area, 928);
  struct Handle {
    const char* what;
    ScanClientHandle handle;
  } handles[] = {{"zero", 0}, {"a freed block", freed}, {"a block of another area", foreign}, {"a random value", 0x5A17C3E1}};
  for (const Handle& h : handles) {
    ScanParameters p{};
    // The 7 and the text "unchanged" are markers: a call that wrote its output before checking the
    // handle would overwrite them.
    WORD factor = 7;
    char buffer[64] = "unchanged";
    EXPECT_EQ(ScnUnregisterClient(h.handle), kScnBadHandle) << h.what;
    EXPECT_EQ(ScnSetParameter(h.handle, &p), kScnBadHandle) << h.what;
    EXPECT_EQ(ScnGetParameter(h.handle, &p), kScnBadHandle) << h.what;
    EXPECT_EQ(ScnGetEnhResInfo(h.handle, &factor), kScnBadHandle) << h.what;
    EXPECT_EQ(factor, 7) << h.what;
    EXPECT_EQ(ScnGetDeviceID(h.handle), 0) << h.what;
    EXPECT_EQ(ScnPresent(h.handle), 0) << h.what;
    EXPECT_EQ(ScnGetDeviceOnline(h.handle), 0) << h.what;
    EXPECT_EQ(ScnGetDevicePhysicalWidth(h.handle), 0) << h.what;
    EXPECT_EQ(ScnGetDevicePhysicalLength(h.handle), 0) << h.what;
    // The exception among the device getters here: it answers 300 for a bad handle where the
    // others answer 0.
    EXPECT_EQ(ScnGetDeviceMaxDPI(h.handle), 300) << h.what;
    EXPECT_EQ(ScnGetDevIniFileName(h.handle, buffer, sizeof buffer), 0) << h.what;
    EXPECT_EQ(ScnGetProdIniFileName(h.handle, buffer, sizeof buffer), kScnBadHandle) << h.what;
    EXPECT_EQ(ScnGetImageFileName(h.handle, buffer, sizeof buffer), kScnBadHandle) << h.what;
    EXPECT_STREQ(buffer, "unchanged") << h.what;
    EXPECT_EQ(ScnResetDevice(h.handle), kScnBadHandle) << h.what;
    EXPECT_EQ(ScnGetStatus(h.handle, 0), kScnBadHandle) << h.what;
    EXPECT_EQ(PageLoadedInScanner(h.handle), 0) << h.what;
    EXPECT_EQ(ScnStartImageAcquire(h.handle, sink_.hwnd(), kAllNotices, kClientMessage, 0, nullptr, 0), kScnBadHandle)
        << h.what;
    EXPECT_EQ(ScnAbortImageAcquire(h.handle), kScnBadHandle) << h.what;
    // There is no result to compare. The call must simply return, and the check of the live client
    // after the loop would show damage done to that client.
    ScnDestroyScanSession(h.handle);
  }
  EXPECT_EQ(ScnGetDeviceID(live), 12345) << "the live client is untouched";
  memFreeBlock(other_area, foreign);
  memReleaseSharedArea(other_area);
  EXPECT_EQ(ScnUnregisterClient(live), kScnOk);
}

}  // namespace
}  // namespace scanport::test
