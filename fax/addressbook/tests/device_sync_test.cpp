// The phone book window and the device's speed-dial list: keypad entries
// taken in when the window opens, object 21's reports and the passes they
// run, and "DeviceConnect".
#include "fax/addressbook/tests/phonebook_dialog_fixture.h"
#include "fax/addressbook/tests/picture_markers.h"
#include "foundation/objbus/objbus.h"

namespace dialcard::test {
namespace {

class DeviceSyncTest : public PhoneBookDialogTest {
 protected:
  void SetUp() override {
    PhoneBookDialogTest::SetUp();
    // The synchronisation tips are turned off, as a person would have.
    WritePrivateProfileString("DYK Clients", "SpeedDialSynch", "1", kTestIni);
  }
  PersonEntry* PersonNamed(const std::string& name) {
    for (auto& [number, person] : ThePhoneBook().persons)
      if (person->DisplayName() == name) return person;
    return nullptr;
  }
  void Trap(CPhoneBookDialog& w, std::vector<DWORD> values) {
    for (DWORD v : values) RecordedDevice::Get().traps.push_back(v);
    w.SendMessage(WM_PB_DEVICE_TRAP, 0, 0);
    PumpMessages();
  }
};

TEST_F(DeviceSyncTest, KeypadEntriesBecomePersonsAndGroupsWhenTheWindowOpens) {
  struct Case {
    const char* what;
    std::vector<VdiDialCode> list;
    const char* person;      // a person expected afterwards, with its slot
    std::int16_t slot;
    int updated_messages;
  };
  const Case cases[] = {
      {"a nameless entry at 7", {KeypadEntry(7, 0, "", "555 0107")}, "Spd Dial 07", 7, 1},
      {"a named one", {KeypadEntry(12, 0, "Ada", "555 1815")}, "Ada", 12, 1},
      {"a name of 16 characters without its end", {KeypadEntry(13, 0, "ABCDEFGHIJKLMNOPQ", "555")},
       "ABCDEFGHIJKLMNOP", 13, 1},
      {"a number of 50 characters kept whole", {KeypadEntry(14, 0, "Long", std::string(50, '9'))}, "Long", 14, 1},
      {"an entry whose number field disagrees is skipped", {[] {
         VdiDialCode c = KeypadEntry(15, 0, "Wrong", "555");
         c.entry = 16;
         return c;
       }()},
       nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedDevice::Install();
    for (const VdiDialCode& code : c.list) RecordedDevice::Get().list[code.entry == 16 ? 15 : code.entry] = code;
    RecordedMessages().clear();
    CPhoneBookDialog& w = Open();
    EXPECT_EQ(MessagesCaptioned("Speed Dials Updated"), c.updated_messages);
    if (c.person) {
      PersonEntry* p = PersonNamed(c.person);
      ASSERT_TRUE(p);
      EXPECT_EQ(p->Slot(), c.slot);
      EXPECT_EQ(p->Fax(), DeviceNumberOf(c.list[0]));
      LONG tag = RecordedDevice::Get().list[c.slot].tag;
      EXPECT_EQ(tag, static_cast<LONG>(p->CrossRef()))
          << "written back with its number";
    } else {
      EXPECT_TRUE(ThePhoneBook().persons.empty());
    }
    w.DestroyWindow();
    windows_.clear();
    // The same list, now matching its persons: nothing changes, nothing is said.
    if (c.person) {
      DeleteAllEntries();
      ClearSpeedDialTable();
      RecordedMessages().clear();
      CPhoneBookDialog& again = Open();
      EXPECT_EQ(MessagesCaptioned("Speed Dials Updated"), 0) << "matching entries";
      EXPECT_EQ(ThePhoneBook().persons.size(), 1u);
      again.DestroyWindow();
      windows_.clear();
    }
    DeleteAllEntries();
    ClearSpeedDialTable();
    ::DeleteFile(kTestDatabase);
  }
}

TEST_F(DeviceSyncTest, DeletionMarksAreWrittenEmpty) {
  VdiDialCode mark = KeypadEntry(9, -1, "Gone", "(deleted)");
  VdiDialCode odd = KeypadEntry(11, -1, "Odd", "555 1234");
  RecordedDevice::Get().list = {{9, mark}, {11, odd}};
  Open();
  EXPECT_TRUE(RecordedDevice::Get().list.empty()) << "both cleared, whatever their number text";
  EXPECT_TRUE(ThePhoneBook().persons.empty());
  EXPECT_EQ(MessagesCaptioned("Speed Dials Updated"), 1);
}

TEST_F(DeviceSyncTest, AGroupEntryGetsExactlyThePersonsOfItsSlots) {
  auto& list = RecordedDevice::Get().list;
  list[3] = KeypadEntry(3, 0, "Ada", "555 3");
  list[4] = KeypadEntry(4, 0, "Bea", "555 4");
  // Slots 3 and 4 are persons; 4 twice, 150 out of range, 60 held by no one,
  // 80 its own slot.
  list[80] = KeypadGroup(80, 0, "", {3, 4, 4, 150, 60, 80});
  Open();
  ASSERT_EQ(ThePhoneBook().groups.size(), 1u);
  GroupEntry* g = ThePhoneBook().groups.begin()->second;
  EXPECT_EQ(g->Name(), "Grp Dial 80");
  EXPECT_EQ(g->Slot(), 80);
  ASSERT_EQ(g->MemberCount(), 2u);
  EXPECT_EQ(g->Members()[0]->DisplayName(), "Ada");
  EXPECT_EQ(g->Members()[1]->DisplayName(), "Bea");
}

TEST_F(DeviceSyncTest, WithoutTheSpeedDialListItemNothingRegistersButTheCacheIsApplied) {
  RecordedDevice::Get().list[7] = KeypadEntry(7, 0, "", "555 0107");
  RecordedDevice::Get().object21 = 0x10;
  Open();
  EXPECT_EQ(RecordedDevice::Get().registrations, 0);
  EXPECT_EQ(RecordedDevice::Get().syncs, 0);
  EXPECT_TRUE(PersonNamed("Spd Dial 07"));
}

TEST_F(DeviceSyncTest, ObjectTwentyOnesReportsRunPassesThatEnd) {
  struct Case {
    const char* what;
    void (*prepare)(RecordedDevice& d);
    int syncs;
  };
  const Case cases[] = {
      {"the bit cleared after one pass", [](RecordedDevice& d) { d.object21 = 0; }, 1},
      {"a device stuck at the bit", [](RecordedDevice& d) { d.object21 = 0x10; }, kMaxSyncPasses},
      {"uploads refused", [](RecordedDevice& d) {
         d.object21 = 0x10;
         d.sync_result = -780;
       }, 1},
      {"firmware 3.03B", [](RecordedDevice& d) {
         d.object21 = 0x10;
         d.revision = "3.03B";
       }, 1},
      {"object 21 unreadable", [](RecordedDevice& d) {
         d.object21 = 0x10;
         d.object21_unreadable = true;
       }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RecordedDevice::Install();
    RecordedDevice::Get().speed_dial_list = 1;
    CPhoneBookDialog& w = Open();
    ASSERT_EQ(RecordedDevice::Get().registrations, 1);
    RecordedDevice::Get().syncs = 0;
    c.prepare(RecordedDevice::Get());
    Trap(w, {0x10});
    EXPECT_EQ(RecordedDevice::Get().syncs, c.syncs);
    Trap(w, {0x00});
    EXPECT_EQ(RecordedDevice::Get().syncs, c.syncs) << "a report without the bit runs nothing";
    w.DestroyWindow();
    windows_.clear();
    EXPECT_EQ(RecordedDevice::Get().registration, 0u) << "released with the window";
  }
}

TEST_F(DeviceSyncTest, TheSynchronisationTipsShowUnlessTurnedOff) {
  RecordedDevice::Get().speed_dial_list = 1;
  WritePrivateProfileString("DYK Clients", "SpeedDialSynch", "0", kTestIni);
  int tip_pixels = -1;
  responders_["Did You Know"] = [&](HWND tips) {
    if (lumaro::dialog::WriteWindowImage(tips, "SYNC_TIPS.PNG"))
      tip_pixels = PixelsOfColour("SYNC_TIPS.PNG", RECT{0, 0, 2000, 2000}, kSyncTipMarker);
    lumaro::dialog::ClickDlgItem(tips, IDOK);
  };
  CPhoneBookDialog& w = Open();
  EXPECT_EQ(shown_, (std::vector<std::string>{"Did You Know"}));
  EXPECT_GT(tip_pixels, 1000) << "the synchronisation's picture";
  w.DestroyWindow();
  windows_.clear();
  shown_.clear();
  WritePrivateProfileString("DYK Clients", "SpeedDialSynch", "1", kTestIni);
  Open();
  EXPECT_TRUE(shown_.empty()) << "turned off";
}

TEST_F(DeviceSyncTest, AReportDuringASynchronisationStartsNoSecondOne) {
  RecordedDevice::Get().speed_dial_list = 1;
  CPhoneBookDialog& w = Open();
  RecordedDevice::Get().syncs = 0;
  RecordedDevice::Get().report_during_sync = w.m_hWnd;
  Trap(w, {0x10});
  EXPECT_EQ(RecordedDevice::Get().syncs, 1) << "the report that came during the upload ran nothing";
}

TEST_F(DeviceSyncTest, TheRegistrationsEndStopsTheLoopAndDeviceConnectRegistersAgain) {
  RecordedDevice::Get().speed_dial_list = 1;
  CPhoneBookDialog& w = Open();
  w.SendMessage(WM_PB_DEVICE_TRAP, 0, MAKELONG(1, 0));
  EXPECT_EQ(w.m_hPmlRegistration, 0u);
  EXPECT_EQ(RecordedDevice::Get().registration, 0u);
  ObjRegistration connect = ObjRegisterObject("DeviceConnect", 1);
  ASSERT_TRUE(connect);
  ObjSetValueInt(connect, 2, HWND());
  PumpMessages();
  EXPECT_FALSE(::IsWindowEnabled(w.m_personSpeedDial.m_hWnd)) << "the device gone";
  RecordedDevice::Get().list[7] = KeypadEntry(7, 0, "", "555 0107");
  RecordedDevice::Get().syncs = 0;
  ObjSetValueInt(connect, 1, HWND());
  PumpMessages();
  EXPECT_TRUE(::IsWindowEnabled(w.m_personSpeedDial.m_hWnd));
  EXPECT_EQ(RecordedDevice::Get().registrations, 2) << "registered again";
  EXPECT_EQ(RecordedDevice::Get().syncs, 1);
  EXPECT_TRUE(PersonNamed("Spd Dial 07")) << "the list applied";
  ObjUnregisterObject(connect);
}

}  // namespace
}  // namespace dialcard::test
