// The UI manager's device-state rules, driven through its module messages
// (connected, disconnected, value changed) against a root holding the
// device's shared objects, as the device window's process holds them.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_record.h"
#include "devgate/frame/frame_modules.h"
#include "devgate/uim/uim_rules.h"
#include "devgate/uim/uim_value_change.h"
#include "foundation/objbus/objbus.h"
#include "platform/testing/test_root.h"

namespace devgate {
namespace {

// The objects are registered under this number and the record carries it too. A rule is handed
// only the record, so the two must agree for it to reach the objects the tests read.
constexpr DWORD kDevice = 12345;

// Holds one device record and a registration for each named shared object. A test sets a start
// state with Set, runs a rule by calling the module handler directly, mostly through Change, and
// reads the outcome with Get.
class UimRulesTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    // The record starts zeroed, so a field a test does not fill in reads as 0, such as the
    // two-path flag.
    record_.assign(kDeviceRecordSize, 0);
    lumaro::StoreLE32(record_.data() + kDeviceNumber, kDevice);
    // Ids in this range without a shared name are skipped and get no map entry, so Set or Get on
    // one throws from at() instead of touching another object.
    for (WORD id = kObjActiveUI; id <= kObjCopyPageStatus; ++id)
      if (LPCSTR name = SharedObjectName(id)) registrations_[id] = ObjRegisterObject(name, kDevice);
  }
  void TearDown() override {
    for (auto& [id, r] : registrations_) ObjUnregisterObject(r);
  }
  void Set(WORD id, LONG v) { ObjSetValueInt(registrations_.at(id), v, HWND()); }
  LONG Get(WORD id) {
    WORD type = 0;
    // No expectation here uses -1, so a read that leaves the variable untouched fails its
    // comparison instead of passing as 0.
    LONG v = -1;
    ObjGetValue(registrations_.at(id), &type, &v, sizeof v);
    return v;
  }
  // Builds the value-changed message by hand: the id as 16 bits at the start of the entry, the
  // value as 32 bits at its own offset, both little-endian. The shared object with that id is not
  // written, so a case whose rule also reads or alters that object must set it beforehand. The
  // message lives on the stack and is valid only during the call.
  void Change(DWORD id, LONG value) {
    VdiValueChange r{};
    r.record = record_.data();
    lumaro::StoreLE16(r.entry, static_cast<WORD>(id));
    lumaro::StoreLE32(r.entry + kValueChangeValueAt, static_cast<DWORD>(value));
    UimModuleHandler(kMsgValueChanged, reinterpret_cast<ULONG_PTR>(&r));
  }
  std::vector<std::uint8_t> record_;
  std::map<WORD, ObjRegistration> registrations_;
};

TEST_F(UimRulesTest, ConnectionMessagesSetTheConnectionObjects) {
  // All four objects start nonzero, so the zeros expected after the disconnection can only come
  // from the handler. 0x214 combines sending (0x200), receiving (0x10) and copying (0x04).
  Set(kObjADFState, 2);
  Set(kObjSendFaxState, 3);
  Set(kObjReceiveFaxState, 4);
  Set(kObjActiveTask, 0x214);
  UimModuleHandler(kMsgConnected, reinterpret_cast<ULONG_PTR>(record_.data()));
  EXPECT_EQ(Get(kObjDeviceConnect), 1);
  EXPECT_EQ(Get(kObjActiveTask), 0x214) << "a connection leaves the other objects";
  UimModuleHandler(kMsgDisconnected, reinterpret_cast<ULONG_PTR>(record_.data()));
  EXPECT_EQ(Get(kObjDeviceConnect), 2);
  for (WORD id : {kObjADFState, kObjSendFaxState, kObjReceiveFaxState, kObjActiveTask}) EXPECT_EQ(Get(id), 0) << id;
}

// One change from a start state: the objects it leaves.
struct RuleCase {
  const char* what;
  bool dual_path;
  std::map<WORD, LONG> before;
  // Either a device object number, such as 76 for the receive state, or the id of a shared object,
  // such as kObjActiveTask; both travel in the same message.
  DWORD id;
  LONG value;
  // Only the objects listed here are compared, so a case that must prove an object untouched has
  // to list it with its old value.
  std::map<WORD, LONG> after;
};

TEST_F(UimRulesTest, ChangesKeepTheSharedObjectsInStep) {
  // The task values are bit sets, and a rule must keep the bits it does not own. Status idle turns
  // 0x17C into 0x14: it drops 0x100, 0x40, 0x20 and 0x08, and keeps receiving (0x10) and copying
  // (0x04). For the feeder state 1 is empty, 2 loaded and 3 loaded while busy. Sending alone does
  // not count as busy there, so a task value of 0x200 takes the feeder from 3 back to 2.
  const RuleCase cases[] = {
      {"receive fax 3 sets the state and the receiving bit", false, {{kObjActiveTask, 0}}, 76, 3,
       {{kObjReceiveFaxState, 3}, {kObjActiveTask, 0x10}}},
      {"receive fax 5 clears the receiving bit", false, {{kObjActiveTask, 0x14}}, 76, 5,
       {{kObjReceiveFaxState, 5}, {kObjActiveTask, 0x04}}},
      {"receive fax 9 does nothing", false, {{kObjActiveTask, 0x10}, {kObjReceiveFaxState, 3}}, 76, 9,
       {{kObjReceiveFaxState, 3}, {kObjActiveTask, 0x10}}},
      {"send fax 2 sets the sending bit", false, {{kObjActiveTask, 0}}, 82, 2,
       {{kObjSendFaxState, 2}, {kObjActiveTask, 0x200}}},
      {"send fax 1 clears it", false, {{kObjActiveTask, 0x208}}, 82, 1, {{kObjSendFaxState, 1}, {kObjActiveTask, 0x08}}},
      {"status active while receiving marks device activity", false, {{kObjActiveTask, 0x10}}, 8, 0x10,
       {{kObjActiveTask, 0x110}}},
      {"status active while copying-blockers run does not", false, {{kObjActiveTask, 0x18}}, 8, 0x10,
       {{kObjActiveTask, 0x18}}},
      {"status idle clears activity, busy and blockers", false, {{kObjActiveTask, 0x17C}}, 8, 0, {{kObjActiveTask, 0x14}}},
      {"copy 2 sets copying", false, {{kObjActiveTask, 0}}, 127, 2, {{kObjActiveTask, 0x04}}},
      {"copy 4 ends copying", false, {{kObjActiveTask, 0x0C}}, 127, 4, {{kObjActiveTask, 0x08}}},
      {"copy 2 while copying changes nothing", false, {{kObjActiveTask, 0x04}}, 127, 2, {{kObjActiveTask, 0x04}}},
      {"activity 1024 marks busy", false, {{kObjActiveTask, 0}}, 158, 1024, {{kObjActiveTask, 0x08}}},
      {"activity 0x4000 marks busy", false, {{kObjActiveTask, 0}}, 158, 0x4000, {{kObjActiveTask, 0x08}}},
      {"activity 0 clears busy", false, {{kObjActiveTask, 0x0C}}, 158, 0, {{kObjActiveTask, 0x04}}},
      {"scan path 227 marks drying", false, {{kObjActiveTask, 0}}, 160, 227, {{kObjActiveTask, 0x400}}},
      {"another scan path clears drying", false, {{kObjActiveTask, 0x404}}, 160, 5, {{kObjActiveTask, 0x04}}},
      {"feeder emptied", false, {{kObjADFState, 2}}, 86, 0x10, {{kObjADFState, 1}}},
      {"feeder loaded while idle", false, {{kObjADFState, 1}, {kObjActiveTask, 0}}, 86, 0, {{kObjADFState, 2}}},
      {"feeder loaded while busy", false, {{kObjADFState, 0}, {kObjActiveTask, 0x08}}, 86, 0, {{kObjADFState, 3}}},
      {"feeder still loaded", false, {{kObjADFState, 2}, {kObjActiveTask, 0x08}}, 86, 0, {{kObjADFState, 2}}},
      {"a task begins on a loaded feeder", false, {{kObjADFState, 2}}, kObjActiveTask, 0x04, {{kObjADFState, 3}}},
      {"the task ends", false, {{kObjADFState, 3}}, kObjActiveTask, 0x200, {{kObjADFState, 2}}},
      {"a document loaded with no user interface prompts", false, {{kObjActiveUI, 0}, {kObjUITrigger, 0}},
       kObjADFState, 2, {{kObjUITrigger, 1}}},
      {"a document loaded under a user interface is taken", false, {{kObjActiveUI, 0x11}, {kObjUITrigger, 0}},
       kObjADFState, 2, {{kObjUITrigger, 2}}},
      {"a busy document on a one-path device prompts for nothing", false, {{kObjActiveUI, 0}, {kObjUITrigger, 0}},
       kObjADFState, 3, {{kObjUITrigger, 0}}},
      {"a busy document on a two-path device prompts", true,
       {{kObjActiveUI, 0}, {kObjUITrigger, 0}, {kObjActiveTask, 0x08}}, kObjADFState, 3, {{kObjUITrigger, 1}}},
      {"a two-path device scanning does not", true,
       {{kObjActiveUI, 0}, {kObjUITrigger, 0}, {kObjActiveTask, 0x02}}, kObjADFState, 3, {{kObjUITrigger, 0}}},
      {"a user interface with more than bit 0 takes the prompt", false, {{kObjUITrigger, 1}}, kObjActiveUI, 0x11,
       {{kObjUITrigger, 2}}},
      {"the marker bit is cleared", false, {{kObjUITrigger, 0}, {kObjActiveUI, 0x8000}}, kObjActiveUI, 0x8000,
       {{kObjActiveUI, 0}, {kObjUITrigger, 0}}},
      {"no user interface left with a document loaded prompts", false, {{kObjUITrigger, 0}, {kObjADFState, 2}},
       kObjActiveUI, 0, {{kObjUITrigger, 1}}},
      {"objects 25, 26 and 99 change nothing", false, {{kObjActiveTask, 0x04}}, 99, 0x02, {{kObjActiveTask, 0x04}}},
  };
  for (const RuleCase& c : cases) {
    // The cases share one set of objects, so each starts from zero; an object missing from its
    // start state is 0, not what the previous case left. This must come before the start values
    // are set.
    for (auto& [id, r] : registrations_) ObjSetValueInt(r, 0, HWND());
    // Written for both kinds of device, since the record also outlives a case and a two-path flag
    // would otherwise carry over to the next one.
    lumaro::StoreLE32(record_.data() + kCustomDualPathDevice, c.dual_path ? 1 : 0);
    for (auto [id, v] : c.before) Set(id, v);
    Change(c.id, c.value);
    for (auto [id, v] : c.after) EXPECT_EQ(Get(id), v) << c.what << ": object " << id;
  }
}

// The change of "ActiveTask" writes only when its bit changes: a second
// receive state of the same kind leaves it alone, and sends no trap.
TEST_F(UimRulesTest, ASecondReceiveStateWritesTheStateOnly) {
  Set(kObjActiveTask, 0);
  Change(76, 3);
  EXPECT_EQ(Get(kObjActiveTask), 0x10);
  // 0x30 is the receiving bit plus 0x20. States 3 and 4 both mean receiving, so the second change
  // has no bit to alter; writing back the 0x10 left by the first change would lose 0x20 and fail
  // the last check.
  Set(kObjActiveTask, 0x30);  // another process's bit meanwhile
  Change(76, 4);
  EXPECT_EQ(Get(kObjReceiveFaxState), 4);
  EXPECT_EQ(Get(kObjActiveTask), 0x30);
}

}  // namespace
}  // namespace devgate
