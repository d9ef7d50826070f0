// chanio against the simulated device: the device ID, opening channels, the
// loopback channel with its scripted faults, and device commands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/device/tests/device_fixture.h"
#include "platform/kernel/clock.h"

namespace lumaro::device::test {
namespace {

using ChannelsTest = DeviceTest;

TEST_F(ChannelsTest, TheDeviceAnswersItsIdOnItsPortOnly) {
  char id[256];
  ASSERT_GT(MLCGetDeviceId(0, id, sizeof id), 0);
  EXPECT_EQ(std::string(id), "MFG:Corvatek;MDL:Lumaro 5300;CMD:MLC,PCL,PML;CLASS:PRINTER;"
                             "DESCRIPTION:Lumaro 5300 All-in-One;REV:A.01.00;STATUS:0;");
  EXPECT_EQ(MLCGetDeviceId(1, id, sizeof id), 0);
  EXPECT_STREQ(id, "");
  EXPECT_EQ(MLCGetDeviceId(4, id, sizeof id), kMlcBadPort);
  // Cut to the buffer, and always ended.
  char small[8];
  EXPECT_EQ(MLCGetDeviceId(0, small, sizeof small), 7);
  EXPECT_STREQ(small, "MFG:Cor");

  Script("port 2");
  Script("id MDL \"Lumaro 5310\"");
  EXPECT_EQ(MLCGetDeviceId(0, id, sizeof id), 0);
  ASSERT_GT(MLCGetDeviceId(2, id, sizeof id), 0);
  EXPECT_NE(std::string(id).find("MDL:Lumaro 5310;"), std::string::npos);
  Script("unplug");
  EXPECT_EQ(MLCGetDeviceId(2, id, sizeof id), 0);
  EXPECT_STREQ(id, "");
}

TEST_F(ChannelsTest, ASlowDeviceIdAnswersWithinItsBound) {
  ASSERT_TRUE(SetRootClockScale(100.0));
  Script("delay id 1000");
  char id[256];
  std::uint64_t start = RootClockMilliseconds();
  EXPECT_GT(MLCGetDeviceId(0, id, sizeof id), 0);
  EXPECT_GE(RootClockMilliseconds() - start, 1000u);
  Script("delay id 60000");
  start = RootClockMilliseconds();
  EXPECT_EQ(MLCGetDeviceId(0, id, sizeof id), kMlcTimeout);
  std::uint64_t took = RootClockMilliseconds() - start;
  EXPECT_GE(took, 2000u);
  EXPECT_LT(took, 60000u);
}

TEST_F(ChannelsTest, OpeningRefusesWhatNoDeviceServes) {
  struct Case {
    const char* what;
    DWORD port;
    DWORD channel;
    LONG result;
  } cases[] = {
      {"a port past the four", 4, 6, kMlcBadPort},
      {"a port with no device", 1, 6, kMlcLinkFailure},
      {"channel 0", 0, 0, kMlcBadChannel},
  };
  for (const Case& c : cases) {
    DWORD size = 1024, handle = 7;
    EXPECT_EQ(MLCOpenChannel(c.port, c.channel, 1, &size, &handle, nullptr, 0, 0, 0, 0), c.result) << c.what;
    EXPECT_EQ(handle, 0u) << c.what;
  }
  DWORD size = 1024, handle = 0;
  EXPECT_EQ(MLCOpenChannel(0, 6, 1, &size, &handle, HWND::FromValue(0x12345), 1134, 0, 0, 0), kMlcBadWindow);
  // Handle 0 names no port; a closed handle names no channel.
  char byte;
  EXPECT_EQ(MLCRead(0, &byte, 1, 0, 0), kMlcBadPort);
  DWORD open = Open(6);
  ASSERT_NE(open, 0u);
  EXPECT_EQ(MLCCloseChannel(open), 0);
  EXPECT_EQ(MLCRead(open, &byte, 1, 0, 0), kMlcBadHandle);
  EXPECT_EQ(MLCWrite(open, &byte, 1, 1, 100), kMlcBadHandle);
  EXPECT_EQ(MLCCloseChannel(open), kMlcBadHandle);
}

TEST_F(ChannelsTest, TheLoopbackEchoesWhateverTheChunkSizes) {
  std::string pattern;
  for (int i = 0; i < 256; ++i) pattern += static_cast<char>(i);
  for (int chunk : {1, 7, 0}) {
    Script("fault chunk 6 " + std::to_string(chunk));
    DWORD h = Open(6);
    std::size_t sent = 0;
    while (sent < pattern.size()) {
      LONG n = MLCWrite(h, pattern.data() + sent, static_cast<DWORD>(pattern.size() - sent), 1, 3000);
      ASSERT_GT(n, 0) << "chunk " << chunk;
      if (chunk) {
        ASSERT_LE(n, chunk);
      }
      sent += static_cast<std::size_t>(n);
    }
    std::string back;
    while (back.size() < pattern.size()) {
      LONG r = 0;
      back += ReadText(h, static_cast<DWORD>(pattern.size() - back.size()), r);
      ASSERT_GT(r, 0) << "chunk " << chunk;
    }
    EXPECT_EQ(back, pattern) << "chunk " << chunk;
    EXPECT_EQ(MLCCloseChannel(h), 0);
  }
}

TEST_F(ChannelsTest, ReadsWaitOnlyForTheFirstDataAndTimeOutOnTheRootClock) {
  ASSERT_TRUE(SetRootClockScale(100.0));
  DWORD h = Open(6);
  LONG r = 0;
  EXPECT_EQ(ReadText(h, 10, r, 0, 0), "");
  EXPECT_EQ(r, 0) << "without waiting, nothing is there";
  std::uint64_t start = RootClockMilliseconds();
  ReadText(h, 10, r, 1, 3000);
  EXPECT_EQ(r, kMlcTimeout);
  EXPECT_GE(RootClockMilliseconds() - start, 3000u);
  ASSERT_EQ(WriteText(h, "abc"), 3);
  // Waits that data ends are generous: a loaded machine may be slow to
  // deliver, and a read returns as soon as the data come.
  EXPECT_EQ(ReadText(h, 10, r, 1, 60000), "abc") << "a waiting read answers what came, not the count asked";
  // A slow echo comes later, and a waiting read takes it.
  Script("delay 6 2000");
  ASSERT_EQ(WriteText(h, "late"), 4);
  EXPECT_EQ(ReadText(h, 10, r, 0, 0), "");
  EXPECT_EQ(ReadText(h, 10, r, 1, 60000), "late");
}

TEST_F(ChannelsTest, ScriptedLoopbackFaults) {
  ASSERT_TRUE(SetRootClockScale(100.0));
  // Byte 255 of cycle 1 (the second 256 bytes) comes back different.
  Script("fault corrupt 6 1 255");
  DWORD h = Open(6);
  std::string block(256, 'x');
  LONG r = 0;
  for (int cycle = 0; cycle < 2; ++cycle) {
    ASSERT_EQ(WriteText(h, block), 256);
    std::string back;
    while (back.size() < 256) back += ReadText(h, 256, r);
    if (cycle == 0) {
      EXPECT_EQ(back, block);
    } else {
      EXPECT_EQ(back.substr(0, 255), block.substr(0, 255));
      EXPECT_NE(back[255], 'x');
    }
  }
  // The next write answers -5 and takes nothing.
  Script("fault write 6 -5");
  EXPECT_EQ(WriteText(h, "abc"), -5);
  EXPECT_EQ(ReadText(h, 10, r, 0, 0), "");
  EXPECT_EQ(WriteText(h, "abc"), 3) << "the fault struck once";
  EXPECT_EQ(ReadText(h, 10, r), "abc");
  // Zero-byte results, each after its limit.
  Script("fault zero 6");
  std::uint64_t start = RootClockMilliseconds();
  EXPECT_EQ(WriteText(h, "abc", 10000), 0);
  EXPECT_GE(RootClockMilliseconds() - start, 10000u);
  ReadText(h, 10, r, 1, 10000);
  EXPECT_EQ(r, 0);
  Script("clear");
  EXPECT_EQ(WriteText(h, "ok"), 2);
}

TEST_F(ChannelsTest, CommandsRunWhenThePcReadsTheirReply) {
  struct Case {
    const char* command;
    const char* reply;
  } cases[] = {
      {"cfg.set 5 17;", "OK"},
      {"cfg.get 5;", "17"},
      {"cfg.set_dflt 5 3;cfg.set 5 4;", "OK"},
      {"cfg.get 5;", "4"},
      {"cfg.rst_cnfg 6;", "OK"},
      {"cfg.get 5;", "3"},
      {"cfg.get 320;", "ERROR"},
      {"fp.getfpid;", "1"},
      {"udw.brdrvraw;", "3"},
      {"faxlog.reset;", "OK"},
      {"no.such;", "ERROR"},
  };
  for (const Case& c : cases) {
    DWORD h = Open(9);
    ASSERT_EQ(WriteText(h, c.command), static_cast<LONG>(std::strlen(c.command))) << c.command;
    LONG r = 0;
    std::string first = ReadText(h, 1, r);
    ASSERT_EQ(r, 1) << c.command;
    // The whole reply is there as soon as its first byte is.
    std::string rest = ReadText(h, 40, r, 0, 0);
    EXPECT_EQ(first + rest, c.reply) << c.command;
    EXPECT_EQ(MLCCloseChannel(h), 0);
  }
  EXPECT_EQ(SimTranscriptLines("command \"cfg.set 5 17;\" reply \"OK\"").size(), 1u);
  // A command the PC does not wait for runs when the channel closes.
  DWORD h = Open(9);
  ASSERT_EQ(WriteText(h, "cfg.set 7 70;"), 13);
  EXPECT_EQ(MLCCloseChannel(h), 0);
  EXPECT_EQ(Script("param 7"), "70");
}

TEST_F(ChannelsTest, ASilentOrSlowCommandChannel) {
  ASSERT_TRUE(SetRootClockScale(100.0));
  Script("fault silent 9");
  DWORD h = Open(9);
  ASSERT_EQ(WriteText(h, "cfg.set 5 1;"), 12);
  LONG r = 0;
  ReadText(h, 1, r);
  EXPECT_EQ(r, kMlcTimeout);
  MLCCloseChannel(h);
  EXPECT_EQ(Script("param 5"), "0") << "a silent device did not take the command";
  Script("delay 9 2000");
  h = Open(9);
  ASSERT_EQ(WriteText(h, "cfg.get 5;"), 10);
  ReadText(h, 1, r, 1, 1000);
  EXPECT_EQ(r, kMlcTimeout);
  EXPECT_EQ(ReadText(h, 1, r, 1, 60000), "0");
}

}  // namespace
}  // namespace lumaro::device::test
