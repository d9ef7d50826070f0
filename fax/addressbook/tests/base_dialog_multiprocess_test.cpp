// Two processes, each with a phone book window over one database: adds,
// changes and deletes of one reach the other as 1325, 1326 and 1327 (the
// sender hears none of them), the other's list and maps follow, a group's
// members too, and a change for a number it does not know changes nothing.
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "fax/addressbook/tests/base_dialog_fixture.h"
#include "fax/addressbook/tests/store_fixture.h"
#include "platform/testing/child_process.h"

namespace dialcard::test {
namespace {

using lumaro::test::ChildProcess;

class MultiprocessWindowTest : public StoreTest {
 protected:
  void SetUp() override {
    InitQxlMfcDll(GetModuleHandle(nullptr));
    WritePhoneBookSettings();
    RecordedDevice::Install();
  }
  std::string Read(const std::string& host_path) {
    std::ifstream in(host_path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Waits (real time, bounded) until the file holds `text`, pumping ours.
  bool WaitFor(const std::string& host_path, const std::string& text) {
    for (int i = 0; i < 6000; ++i) {
      PumpMessages();
      if (Read(host_path).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

TEST_F(MultiprocessWindowTest, EachChangeReachesTheOtherProcessOnlyAndItsListFollows) {
  std::string ready = HostPath("C:\\peer.ready"), stop = HostPath("C:\\peer.stop"), log = HostPath("C:\\peer.log");
  ChildProcess peer(WINDOW_PEER, {"listen", ready, stop, log});
  ASSERT_TRUE(WaitFor(ready, "ready"));

  CTestBaseDialog window;
  ASSERT_TRUE(window.Create(kTestTemplate));
  auto* ada = new PersonEntry("", "Ada", "Lovelace", "555 1815", "", "");
  ASSERT_GE(window.AddPerson(ada, FALSE, TRUE), 0);
  std::string n = std::to_string(ada->CrossRef());
  EXPECT_TRUE(WaitFor(log, "person added " + n + "\n"));

  ada->SetFax("555 1816");
  ASSERT_TRUE(window.UpdatePersonRecord(*ada, kSendNever));
  EXPECT_TRUE(WaitFor(log, "person changed " + n + "\n"));

  auto* group = new GroupEntry("Engines");
  group->AddMember(ada, true);
  ASSERT_TRUE(window.AddGroupRecord(*group, kSendNever));
  ThePhoneBook().groups[group->CrossRef()] = group;
  std::string g = std::to_string(group->CrossRef());
  EXPECT_TRUE(WaitFor(log, "group added " + g + "\n"));

  auto* charles = new PersonEntry("", "Charles", "Babbage", "555 1791", "", "");
  ASSERT_GE(window.AddPerson(charles, FALSE, TRUE), 0);
  group->AddMember(charles, true);
  ASSERT_TRUE(window.UpdateGroupRecord(*group, kSendNever));
  EXPECT_TRUE(WaitFor(log, "group changed " + g + "\n"));

  // A change for a number nobody holds, then Ada deleted: only the delete
  // is heard.
  ObjSetValueInt(window.m_hChangeObject, 987654, nullptr);
  window.m_list.SetSel(-1, FALSE);
  window.m_list.SetSel(window.m_list.FindRow(*ada), TRUE);
  window.DeleteSelectedEntries();
  EXPECT_TRUE(WaitFor(log, "person deleted " + n + "\n"));

  { std::ofstream(stop) << "stop\n"; }
  auto result = peer.Wait(60000);
  ASSERT_TRUE(result && result->exited && result->exit_code == 0) << (result ? result->err : "still running");
  std::string c = std::to_string(charles->CrossRef());
  EXPECT_EQ(Read(log), "person added " + n + "\nperson changed " + n + "\ngroup added " + g + "\nperson added " + c +
                           "\ngroup changed " + g + "\ngroup changed " + g + "\nperson deleted " + n + "\n")
      << "the group is rewritten when its member goes";
  EXPECT_EQ(result->out, "row Charles Babbage\nrow Engines\ngroup Engines members 1\npersons 1 groups 1\n");
  EXPECT_EQ(window.calls, (std::vector<std::string>{"removing Ada Lovelace", "clear 0"}))
      << "the sender hears none of its own changes";
  window.DestroyWindow();
}

}  // namespace
}  // namespace dialcard::test
