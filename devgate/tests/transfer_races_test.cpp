// Transfers that meet one another, between real processes against the
// simulated device: a start the moment the device is back on line, two
// starts at once, a scan while a fax is sent, a client killed with its
// transfer under way. Every case ends, and the next client's transfer
// succeeds.
#include <signal.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "devgate/tests/client_peer.h"
#include "devgate/tests/connection_fixture.h"
#include "devgate/tests/fax_fixture.h"
#include "platform/base/system_root.h"
#include "platform/kernel/clock.h"

namespace devgate::test {
namespace {

constexpr LRESULT kRunning = 1;
constexpr LRESULT kChannelInUse = -1549;
constexpr int kEndLimitMs = 20000;
constexpr WORD kScan = 13, kFaxSend = 1, kFaxReceive = 0;
constexpr std::size_t kChannelBitsAt = 454;

// A grey page the device scans as raw rows.
void WriteGreyPage(const std::string& host_path) {
  constexpr int kW = 640, kH = 480;
  std::ofstream out(host_path, std::ios::binary);
  out << "P5\n" << kW << " " << kH << "\n255\n";
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) out.put(static_cast<char>((x / 40 + y / 40) % 2 ? 40 : 220));
}

// The end of a peer's transfer, this process serving its messages meanwhile
// (it holds the device window): kRunning when none came within the limit.
LRESULT AwaitEnd(ClientPeer& peer, int limit_ms = kEndLimitMs) {
  LRESULT result = kRunning;
  lumaro::user::PumpMessagesUntil([&] { return (result = peer.Run("result")) != kRunning; }, limit_ms);
  return result;
}

std::string Command(const char* verb, WORD type, const std::string& path) {
  return std::string(verb) + " " + std::to_string(type) + " " + path;
}

void Kill(ClientPeer& peer) {
  ::kill(peer.child().pid(), SIGKILL);
  ASSERT_TRUE(peer.child().Wait(20000)) << "the killed client ended";
}

class RacesTest : public FaxDeviceTest {
 protected:
  void SetUp() override {
    FaxDeviceTest::SetUp();
    WriteGreyPage(Host("C:\\scan\\grey.pgm"));
    Script("scan page " + Host("C:\\scan\\grey.pgm"));
  }
  std::unique_ptr<ClientPeer> Peer(const std::string& name) {
    auto peer = std::make_unique<ClientPeer>(name);
    EXPECT_NE(peer->Run("reg " + name + " 0"), 0) << name;
    return peer;
  }
  // A fax page in the send directory, made by netpbm.
  void PutFaxPage() {
    std::string pbm = Host("C:\\fax\\send.pbm");
    WritePbm(pbm, TestPage(1728, 200));
    ASSERT_EQ(std::system(("ppmtopcx " + pbm + " > " + Host("C:\\fax\\out\\CL2PG001.pcx") + " 2>/dev/null").c_str()), 0);
  }
  // The next client's scan, from a process of its own: it must succeed.
  void NextClientScans(const std::string& what) {
    auto next = Peer("next");
    EXPECT_EQ(next->Run(Command("transfer", kScan, "C:\\scan\\next.bmp")), 0) << what;
    EXPECT_EQ(AwaitEnd(*next), 0) << what << ": the next client's scan";
  }
  static DWORD ChannelBits() { return DeviceTableView()->Word(kChannelBitsAt); }
};

TEST_F(RacesTest, OfTwoTransfersStartedTogetherOneRunsAndTheOtherIsRefused) {
  struct Case {
    const char* what;
    WORD first, second;
  } cases[] = {
      {"two scans", kScan, kScan},
      {"a scan while a fax is sent", kFaxSend, kScan},
  };
  PutFaxPage();
  auto a = Peer("a");
  auto b = Peer("b");
  for (const Case& c : cases) {
    for (int round = 0; round < 4; ++round) {
      std::string what = std::string(c.what) + ", round " + std::to_string(round);
      ClientPeer& first = round % 2 ? *b : *a;
      ClientPeer& second = round % 2 ? *a : *b;
      ASSERT_EQ(first.Run(Command("prepare", c.first, c.first == kScan ? "C:\\scan\\1.bmp" : "C:\\fax\\out")), 0)
          << what;
      ASSERT_EQ(second.Run(Command("prepare", c.second, "C:\\scan\\2.bmp")), 0) << what;
      EXPECT_EQ(first.Run("go"), 0) << what;
      LRESULT refused = second.Run("go");
      EXPECT_EQ(refused, kChannelInUse) << what << ": refused at its start";
      EXPECT_EQ(AwaitEnd(first), 0) << what << ": the running transfer ends";
      EXPECT_EQ(AwaitEnd(second), kChannelInUse) << what;
      EXPECT_EQ(ChannelBits(), 0u) << what << ": no channel stays held";
    }
  }
  NextClientScans("after the races");
}

TEST_F(RacesTest, AClientKilledInTheMiddleOfAScanHoldsNothing) {
  auto killed = Peer("killed");
  Script("job nodata");  // the scan starts and its data never come
  EXPECT_EQ(killed->Run(Command("transfer", kScan, "C:\\scan\\killed.bmp")), 0);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([] { return ChannelBits() != 0; }, kEndLimitMs))
      << "the scan took its channel";
  Kill(*killed);
  Script("job normal");
  const DWORD clients_before = GlobalBlockView()->Word(kClientCountAt);
  NextClientScans("after a client was killed mid-scan");
  EXPECT_EQ(GlobalBlockView()->Word(kClientCountAt), clients_before) << "the killed client's registration counts no more";
}

TEST_F(RacesTest, AReceiverKilledInPageTwoLeavesNoEmptyPageAndTheNextReceptionWorks) {
  std::string mh = Host("C:\\fax\\page.mh");
  WritePbm(Host("C:\\fax\\page.pbm"), TestPage(1728, 400));
  ASSERT_EQ(std::system(("pbmtog3 " + Host("C:\\fax\\page.pbm") + " > " + mh + " 2>/dev/null").c_str()), 0);
  for (int page = 0; page < 2; ++page) Script("fax receive 2 1 1728 400 200 200 " + mh);
  ASSERT_TRUE(lumaro::SetRootClockScale(1));
  Script("job split 32");  // a page comes slowly
  auto killed = Peer("receiver");
  EXPECT_EQ(killed->Run(Command("transfer", kFaxReceive, "C:\\fax\\in")), 0);
  ASSERT_TRUE(lumaro::user::PumpMessagesUntil([&] { return RootFileExists("C:\\fax\\in\\CL4PG002.pcx"); }, 60000))
      << "page 2 began";
  Kill(*killed);
  ASSERT_TRUE(lumaro::SetRootClockScale(200));
  Script("job normal");
  auto next = Peer("next receiver");
  EXPECT_EQ(next->Run(Command("transfer", kFaxReceive, "C:\\fax\\in")), 0);
  EXPECT_EQ(AwaitEnd(*next), 0) << "the next reception";
  int pages = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Host("C:\\fax\\in"))) {
    EXPECT_GT(entry.file_size(), 0u) << entry.path().filename() << ": no empty page is kept";
    std::string ppm = Shell("pcxtoppm " + entry.path().string() + " 2>/dev/null | head -c 2");
    EXPECT_EQ(ppm, "P6") << entry.path().filename() << " is a page pcxtoppm reads";
    ++pages;
  }
  EXPECT_EQ(pages, 3) << "the killed reception's first page and the next reception's two";
}

// The device's return: the reconnection initializes it in this process (the
// device window's), and a client in another process starts a scan the
// moment it is told the device is on line.
class ReturnTest : public ConnectionTest {
 protected:
  void SetUp() override {
    ConnectionTest::SetUp();
    std::filesystem::create_directories(root_.HostPath("C:\\scan"));
    WriteGreyPage(root_.HostPath("C:\\scan\\grey.pgm"));
    Script("scan page " + root_.HostPath("C:\\scan\\grey.pgm"));
  }
};

TEST_F(ReturnTest, AScanStartedTheMomentTheDeviceIsBackEnds) {
  ASSERT_EQ(vdiDevOnline(client_), 1);
  for (int round = 0; round < 3; ++round) {
    std::string what = "round " + std::to_string(round);
    ClientPeer peer("back " + std::to_string(round));
    ASSERT_NE(peer.Run("reg back 0"), 0);
    ASSERT_EQ(peer.Run(Command("transferwhenback", kScan, "C:\\scan\\back.bmp")), 0);
    Script("unplug");
    ASSERT_TRUE(PumpUntil([] { return WindowState() == kRetrying; })) << what << ": the device is missed";
    Script("plug");
    EXPECT_EQ(AwaitEnd(peer, 40000), 0) << what << ": the scan started at the device's return ends";
    EXPECT_EQ(InitResult(), 1) << what;
    ClientPeer next("next " + std::to_string(round));
    ASSERT_NE(next.Run("reg next 0"), 0);
    EXPECT_EQ(next.Run(Command("transfer", kScan, "C:\\scan\\next.bmp")), 0) << what;
    EXPECT_EQ(AwaitEnd(next), 0) << what << ": the next client's scan";
  }
}

}  // namespace
}  // namespace devgate::test
