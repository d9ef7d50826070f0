// The demonstration's phone book window, run as a person runs it, in a root
// with an installed device: the window is shown and written, and the root's
// devices are as they were, so the next connection still finds its device.
#include <fstream>
#include <vector>

#include "foundation/modelbase/modelbase.h"
#include "platform/testing/child_process.h"
#include "platform/testing/test_root.h"

namespace {

using lumaro::test::ChildProcess;

class PhoneBookWindowsTest : public lumaro::test::RootedTest {};

BOOL CollectDevice(HKEY, LONG device, WORD, WORD, LPCSTR, WORD, LONG, LPCSTR, LPARAM user) {
  reinterpret_cast<std::vector<LONG>*>(user)->push_back(device);
  return TRUE;
}

std::vector<LONG> RegisteredDevices() {
  std::vector<LONG> devices;
  EnumRegDevIDs(CollectDevice, reinterpret_cast<LPARAM>(&devices));
  return devices;
}

TEST_F(PhoneBookWindowsTest, AWindowLeavesTheRootsDevicesAsTheyWere) {
  SetRegString(kRegModels, 0, "1", "Lumaro 5300");
  SetRegString(kRegDevice, 12345, "Model", "Lumaro 5300");
  SetRegString(kRegDevice, 12345, "PortID", "0");
  SetRegDefaultDevID(12345);
  ASSERT_EQ(RegisteredDevices(), std::vector<LONG>{12345});

  std::string ready = root_.HostPath("C:\\pb.ready"), done = root_.HostPath("C:\\pb.done");
  std::string png = root_.HostPath("C:\\PBLIST.PNG");
  { std::ofstream(done) << "done\n"; }  // written at once, then closed
  ChildProcess window(PHONEBOOK_WINDOWS, {"listen", "C:\\PB.DAT", "C:\\PHONEBOOK.INI", ready, done, png});
  auto result = window.Wait(120000);
  ASSERT_TRUE(result && result->exited);
  EXPECT_EQ(result->exit_code, 0) << result->out;
  EXPECT_TRUE(std::ifstream(png).good()) << "the window was written";
  EXPECT_EQ(RegisteredDevices(), std::vector<LONG>{12345}) << "no key of another device was left behind";
}

}  // namespace
