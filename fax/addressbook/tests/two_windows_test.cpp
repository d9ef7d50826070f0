// Two phone book windows in two processes over one database: a group deleted
// in one makes the other fall back to its next group and then to the
// no-groups state; a person changed in one refreshes the other's fields.
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "fax/addressbook/tests/phonebook_dialog_fixture.h"
#include "platform/testing/child_process.h"

namespace dialcard::test {
namespace {

using lumaro::test::ChildProcess;

class TwoWindowsTest : public PhoneBookDialogTest {
 protected:
  std::string Read(const std::string& host_path) {
    std::ifstream in(host_path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The log's last state holds `text` (real time, bounded), ours pumped.
  bool WaitFor(const std::string& host_path, const std::string& text) {
    for (int i = 0; i < 6000; ++i) {
      PumpMessages();
      std::string log = Read(host_path);
      std::size_t last = log.rfind("group ");
      if (last != std::string::npos && log.substr(last).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

TEST_F(TwoWindowsTest, TheOtherWindowFollowsDeletedGroupsAndAChangedPerson) {
  CPhoneBookDialog& w = Open();
  AddByFields(w, "Ada", "Lovelace", "555 1815");
  for (const char* name : {"Alpha", "Beta"}) {
    auto* g = new GroupEntry(name);
    ASSERT_TRUE(w.AddGroupRecord(*g, kSendNever));
    ThePhoneBook().groups[g->CrossRef()] = g;
  }
  std::string ready = HostPath("C:\\peer.ready"), stop = HostPath("C:\\peer.stop"), log = HostPath("C:\\peer.log");
  ChildProcess peer(PHONEBOOK_PEER, {"show", ready, stop, log, "Lovelace"});
  for (int i = 0; i < 6000 && Read(ready).empty(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(Read(ready), "ready\n");
  ASSERT_TRUE(WaitFor(log, "group Alpha\nfax 555 1815\n")) << Read(log);

  Click(w.m_hWnd, kIdModifyGroups);
  ASSERT_EQ(w.CurrentGroup()->Name(), "Alpha");
  Click(w.m_hWnd, kIdDeleteGroup);
  EXPECT_TRUE(WaitFor(log, "group Beta\n")) << "the next group: " << Read(log);
  Click(w.m_hWnd, kIdDeleteGroup);
  EXPECT_TRUE(WaitFor(log, "group (none)\n")) << "no groups: " << Read(log);

  SelectRows(w, {RowOf(w, "Ada Lovelace")});
  Type(w.m_hWnd, kIdFax, "555 9999");
  Click(w.m_hWnd, kIdApply);
  ASSERT_EQ(static_cast<PersonEntry*>(w.m_list.EntryAt(RowOf(w, "Ada Lovelace")))->Fax(), "555 9999");
  EXPECT_TRUE(WaitFor(log, "fax 555 9999\n")) << "the shown person refreshed: " << Read(log);
  { std::ofstream(stop) << "stop\n"; }
}

}  // namespace
}  // namespace dialcard::test
