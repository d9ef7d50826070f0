// The loopback test against the simulated device: the port names, the
// patterns in order, and the ways a cable fails.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devsupport/cablecheck/cablecheck.h"
#include "devsupport/cablecheck/loopback_test.h"
#include "devsupport/cablecheck/tests/cablecheck_fixture.h"
#include "platform/device/chanio.h"
#include "platform/kernel/clock.h"

namespace cablecheck::test {
namespace {

using LoopbackTest = CableTestBase;

TEST(PortNames, TheLastDigitCountsFromOne) {
  struct Case {
    const char* name;
    // "LPT2" ends in 2, giving 2 - 1 = 1. "0" gives 0 - 1, which is 0xFF as a byte, the same value
    // as for a name with no digit at its end, an empty name or null.
    BYTE port;
  } cases[] = {{"LPT2", 1}, {"2", 1}, {"LPT1", 0}, {"4", 3}, {"LPT", 0xFF}, {"0", 0xFF}, {"", 0xFF}, {nullptr, 0xFF}};
  // Streaming a null char pointer is undefined, hence the substitute text.
  for (const Case& c : cases) EXPECT_EQ(PortByte(c.name), c.port) << (c.name ? c.name : "null");
}

TEST(Patterns, FourKindsOf256Bytes) {
  BYTE b[kPatternLength];
  FillPattern(b, 0);
  EXPECT_EQ(b[0], 0x00);
  // In the counting pattern each byte equals its index, so 256 bytes run through every value once.
  EXPECT_EQ(b[200], 200);
  EXPECT_EQ(b[255], 0xFF);
  FillPattern(b, 1);
  EXPECT_EQ(b[0], 0x00);
  EXPECT_EQ(b[254], 0x00);
  EXPECT_EQ(b[255], 0xFF);
  FillPattern(b, 2);
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[254], 0xFF);
  EXPECT_EQ(b[255], 0x00);
  FillPattern(b, 3);
  EXPECT_EQ(b[0], 0x00);
  EXPECT_EQ(b[1], 0xFF);
  // Odd indexes hold 0xFF, and 255 is odd.
  EXPECT_EQ(b[255], 0xFF);
}

TEST_F(LoopbackTest, AGoodCableEchoesEightCyclesOfTheFourKinds) {
  EXPECT_EQ(RunLoopbackTest(0), 0);
  std::vector<std::string> writes = Moves("write");
  ASSERT_EQ(writes.size(), 8u);
  // The transcript shows a write's first bytes: the kind of each cycle.
  const char* starts[] = {"\\x00\\x01\\x02", "\\x00\\x00\\x00", "\\xFF\\xFF\\xFF", "\\x00\\xFF\\x00"};
  for (int cycle = 0; cycle < 8; ++cycle) {
    EXPECT_NE(writes[cycle].find("bytes=256"), std::string::npos) << writes[cycle];
    // The opening quote ties the match to the first byte of the data. Cycles 4 to 7 repeat kinds 0
    // to 3, so cycle 6 starts like cycle 2.
    EXPECT_NE(writes[cycle].find(std::string("\"") + starts[cycle % 4]), std::string::npos) << cycle << ": " << writes[cycle];
  }
  // Counted before the next call, which runs a test of its own and could add another close.
  EXPECT_EQ(lumaro::device::SimTranscriptLines("close handle=").size(), 1u) << "the channel is closed after it";
  // Success is 1 here, while RunLoopbackTest reports it as 0.
  EXPECT_EQ(InstallerCableTest("LPT1"), 1);
}

TEST_F(LoopbackTest, PortNamesAddressThePortsByte) {
  Script("port 1");
  EXPECT_EQ(InstallerCableTest("LPT2"), 1);
  EXPECT_EQ(InstallerCableTest("2"), 1);
  EXPECT_EQ(InstallerCableTest("LPT1"), 0) << "no device answers on port 0";
  EXPECT_EQ(InstallerCableTest("LPT"), 0);
  // "LPT2" and "2" both resolve to port byte 1 and make the two opens; the other two names must
  // not add to them.
  EXPECT_EQ(lumaro::device::SimTranscriptLines("open port=1 channel=6").size(), 2u);
}

TEST_F(LoopbackTest, TheFirstDifferingByteEndsTheTest) {
  Script("fault corrupt 6 1 255");  // the last byte of cycle 1
  EXPECT_EQ(RunLoopbackTest(0), kMismatch);
  EXPECT_EQ(Moves("write").size(), 2u) << "no cycle after the second runs";
  EXPECT_EQ(InstallerCableTest("LPT1"), 0);
}

TEST_F(LoopbackTest, AFailedWriteEndsTheTestWithItsStatus) {
  Script("fault write 6 -5");
  EXPECT_EQ(RunLoopbackTest(0), -5);
  EXPECT_TRUE(Moves("read").empty()) << "no read in that cycle";
  std::vector<std::string> writes = Moves("write");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_NE(writes[0].find("result=-5"), std::string::npos) << writes[0];
}

TEST_F(LoopbackTest, ALinkThatMovesNothingFailsAfterTheLimit) {
  // The limit is measured on the root's clock, so at scale 100 its 10000 ms should pass in about
  // 100 ms of real time.
  ASSERT_TRUE(lumaro::SetRootClockScale(100.0));
  Script("fault zero 6");
  std::uint64_t start = lumaro::RootClockMilliseconds();
  EXPECT_EQ(RunLoopbackTest(0), kMlcTimeout);
  std::uint64_t took = lumaro::RootClockMilliseconds() - start;
  EXPECT_GE(took, kTransferLimitMs);
  // The upper bound shows that the limit is waited out once: eight cycles of waiting would take
  // 80000 ms.
  EXPECT_LT(took, 2 * kTransferLimitMs);
  // A slow echo still passes: the limit counts from the last bytes moved.
  Script("clear");
  // One wait of 3000 ms is well inside the limit of 10000, but eight of them would make 24000, so
  // a limit on the whole test could not allow a delay in every cycle.
  Script("delay 6 3000");
  EXPECT_EQ(RunLoopbackTest(0), 0);
}

TEST_F(LoopbackTest, TheDeviceIdNeedsABufferAndASize) {
  char id[256] = "x";
  EXPECT_EQ(CBTGetDeviceID("LPT1", id, 0), 0);
  EXPECT_EQ(CBTGetDeviceID("LPT1", nullptr, 256), 0);
  // 0x10000 has 0 in its low 16 bits, so it counts as no size.
  EXPECT_EQ(CBTGetDeviceID("LPT1", id, 0x10000), 0) << "only the low 16 bits count";
  // The low 16 bits of -5 are 0xFFFB, which is not 0, so the sign must be checked as well.
  EXPECT_EQ(CBTGetDeviceID("LPT1", id, -5), 0);
  // Has to come before the first call that succeeds, since that one does reach the device.
  EXPECT_TRUE(lumaro::device::SimTranscriptLines("deviceid").empty()) << "no call reached the device";
  // The low 16 bits are 256, the true size of the buffer.
  LONG n = CBTGetDeviceID("LPT1", id, 0x10000 + sizeof id);
  ASSERT_GT(n, 0);
  EXPECT_EQ(std::string(id).rfind("MFG:", 0), 0u);
  // Of the 8 bytes one goes to the terminator, which the returned length leaves out.
  EXPECT_EQ(CBTGetDeviceID("LPT1", id, 8), 7) << "cut to the size";
}

}  // namespace
}  // namespace cablecheck::test
