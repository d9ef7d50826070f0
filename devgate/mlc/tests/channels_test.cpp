// The MLC module against the simulated device: a client's channel, the
// device ID of a port, and the link's loss.
#include <string>
#include <vector>

#include "devgate/tests/device_client_fixture.h"
#include "platform/user/modal_loop.h"

namespace devgate::test {
namespace {

constexpr UINT kChannelMessage = 1134;
constexpr UINT kObjectMessage = 1135;
constexpr DWORD kLoopback = 6;

class ChannelsTest : public DeviceClientTest {
 protected:
  int Count(UINT msg, WORD code) {
    int n = 0;
    for (const Posted& p : manager_->Received())
      if (p.msg == msg && LOWORD(static_cast<DWORD>(p.lparam)) == code) ++n;
    return n;
  }
  bool WaitFor(UINT msg, WORD code) {
    return lumaro::user::PumpMessagesUntil([&] { return Count(msg, code) > 0; }, 20000);
  }
};

TEST_F(ChannelsTest, WithoutAChannelOrOffLineNothingIsOpened) {
  char byte = 0;
  EXPECT_EQ(vdiMLCRead(client_, &byte, 1, 0, 0), -513) << "handle 0 names no port: -1 shifted";
  EXPECT_EQ(vdiMLCWrite(client_, &byte, 1, 1, 3000), -513);
  DWORD size = 1024;
  EXPECT_EQ(vdiMLCOpenChannel(client_, kLoopback, 1, &size, nullptr, 0, 0), 0u) << "the device is off line";
  EXPECT_EQ(vdiMLCRead(0, &byte, 1, 0, 0), kVdiBadClient);
  EXPECT_EQ(vdiMLCCloseChannel(0), kVdiBadClient);
}

TEST_F(ChannelsTest, AClientsChannelCarriesItsBytes) {
  PutDeviceOnLineForTest();
  DWORD size = 1024;
  DWORD handle = vdiMLCOpenChannel(client_, kLoopback, 1, &size, manager_->hwnd(), kChannelMessage, 0);
  ASSERT_NE(handle, 0u);
  VdiClientInfo info{};
  info.size = kVdiClientInfoSize;
  ASSERT_EQ(vdiGetClientInfo(client_, &info), 0);
  EXPECT_EQ(lumaro::LoadLE32(reinterpret_cast<const BYTE*>(&info) + kVdiClientInfoChannel), handle & 0xFFFF);

  const std::string text = "the quick brown fox";
  std::string echoed;
  std::size_t sent = 0;
  while (sent < text.size()) {
    VdiError n = vdiMLCWrite(client_, text.data() + sent, static_cast<DWORD>(text.size() - sent), 1, 3000);
    ASSERT_GT(n, 0);
    sent += static_cast<std::size_t>(n);
  }
  while (echoed.size() < text.size()) {
    char buffer[64];
    VdiError n = vdiMLCRead(client_, buffer, sizeof buffer, 1, 3000);
    ASSERT_GT(n, 0) << "echoed so far: " << echoed;
    echoed.append(buffer, static_cast<std::size_t>(n));
  }
  EXPECT_EQ(echoed, text);
  char byte;
  EXPECT_EQ(vdiMLCRead(client_, &byte, 1, 0, 0), 0) << "nothing more waits";
  EXPECT_GE(vdiMLCPollChannels(0), 0);
  EXPECT_EQ(vdiMLCCloseChannel(client_), 0);
  EXPECT_EQ(vdiMLCRead(client_, &byte, 1, 0, 0), -513) << "the record forgot the channel";
}

TEST_F(ChannelsTest, TheDeviceIdOfAPortIsReadAndParsed) {
  char text[256];
  SHORT fields[9] = {};
  EXPECT_EQ(vdiMLCGetDeviceID(0, fields, text, sizeof text), 0);
  EXPECT_STREQ(text + fields[2], "Lumaro 5300") << "MDL";
  Script("id STATUS 12");
  EXPECT_EQ(vdiMLCGetDeviceID(0, nullptr, text, sizeof text), 12);
  EXPECT_EQ(vdiMLCGetDeviceID(1, fields, text, sizeof text), kVdiOffline) << "no device on LPT2";
  EXPECT_EQ(vdiMLCGetDeviceID(0, fields, nullptr, 256), kVdiBadParameter);
  EXPECT_EQ(vdiMLCGetDeviceID(0, fields, text, 0), kVdiBadParameter);
  EXPECT_EQ(vdiMLCParseDeviceID(nullptr, fields), kVdiBadParameter);
  EXPECT_EQ(vdiMLCParseDeviceID(text, nullptr), kVdiBadParameter);
  Script("unplug");
  EXPECT_EQ(vdiMLCGetDeviceID(0, fields, text, sizeof text), kVdiOffline) << "unplugged: an empty text";
}

TEST_F(ChannelsTest, UnpluggingTellsTheChannelsAndTheRegistrationsWindows) {
  PutDeviceOnLineForTest();
  DWORD size = 1024;
  ASSERT_NE(vdiMLCOpenChannel(client_, kLoopback, 1, &size, manager_->hwnd(), kChannelMessage, 0), 0u);
  VdiClient second = vdiRegisterClient("Second", 0);
  ASSERT_NE(vdiPMLRegister(second, manager_->hwnd(), kObjectMessage), 0u);
  Script("unplug");
  EXPECT_TRUE(WaitFor(kChannelMessage, 259));
  EXPECT_TRUE(WaitFor(kObjectMessage, 1));
  char byte;
  EXPECT_LT(vdiMLCRead(client_, &byte, 1, 0, 0), -512) << "a lost channel fails in the MLC block";
  vdiUnregisterClient(second);
}

TEST_F(ChannelsTest, UnregisteringAClientEndsItsChannelAndRegistrationOnTheDevice) {
  PutDeviceOnLineForTest();
  VdiClient second = vdiRegisterClient("Second", 0);
  DWORD size = 1024;
  DWORD channel = vdiMLCOpenChannel(second, kLoopback, 1, &size, manager_->hwnd(), kChannelMessage, 0);
  ASSERT_NE(channel, 0u);
  DWORD registration = vdiPMLRegister(second, manager_->hwnd(), kObjectMessage);
  ASSERT_NE(registration, 0u);
  std::size_t from = lumaro::device::SimTranscript().size();
  EXPECT_EQ(vdiUnregisterClient(second), 0);
  std::vector<std::string> all = lumaro::device::SimTranscript();
  auto seen = [&](const std::string& part) {
    for (std::size_t i = from; i < all.size(); ++i)
      if (all[i].find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(seen("unregister registration=")) << "the device's registration slot is given back";
  EXPECT_TRUE(seen("close handle=")) << "and its channel closed";
  EXPECT_EQ(vdiUnregisterClient(second), 0) << "a second unregistration finds nothing to end";
}

}  // namespace
}  // namespace devgate::test
