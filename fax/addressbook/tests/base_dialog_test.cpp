// The base phone book window in one process: the list over its placeholder,
// duplicates, records and the file, the speed dials written to the device,
// two windows sharing the process's entries, and the list's order and colours.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fax/addressbook/dial_code_record.h"
#include "fax/addressbook/phonebook_file.h"
#include "fax/addressbook/pb_strings.h"
#include "fax/addressbook/tests/base_dialog_fixture.h"
#include "fax/addressbook/tests/picture_markers.h"
#include "fax/addressbook/tests/store_fixture.h"
#include "platform/dialog/scripted_input.h"
#include "platform/gdi/window_dc.h"
#include "platform/testing/shell_output.h"
#include "platform/user/menus.h"

namespace dialcard::test {
namespace {

// Drives the phone book window through its own calls and checks the effects in the shared entry
// maps, the list's rows, the database file and the recorded device writes. SetUp prepares the
// settings and the device before Open creates a window, and TearDown destroys whatever a test left
// open. Persons go in through AddPerson, which handles map, file and row together. Groups take
// separate steps: AddGroupRecord stores the group, the test enters it in the map under its new
// number, and AddGroupRow shows it where a row is needed. Tests with a second window pump messages
// before checking what it heard.
class BaseDialogTest : public StoreTest {
 protected:
  void SetUp() override {
    WritePhoneBookSettings();
    RecordedDevice::Install();
  }
  void TearDown() override {
    for (auto& w : windows_) {
      // Some tests destroy their window themselves, which leaves no handle here. The others are
      // destroyed while their C++ objects still exist, and only then are the objects freed.
      if (w->m_hWnd) w->DestroyWindow();
    }
    windows_.clear();
  }
  CTestBaseDialog& Open() {
    // The vector owns pointers, not windows, so the reference returned stays valid when a later
    // Open makes the vector grow.
    windows_.push_back(std::make_unique<CTestBaseDialog>());
    EXPECT_TRUE(windows_.back()->Create(kTestTemplate));
    return *windows_.back();
  }
  static PersonEntry* Person(const char* first, const char* last, const char* fax, const char* voice = "",
                             const char* notes = "") {
    return new PersonEntry("", first, last, fax, voice, "", notes);
  }
  // The record stored at n: its type and cross-reference number.
  std::pair<std::uint32_t, std::uint32_t> Stored(std::int32_t n) {
    // Opens the file anew, so the answer comes from what was stored and not from the entry in
    // memory.
    PhoneBookFile file(kTestDatabase, 1, nullptr);
    RecordBuffer record;
    // A successful read answers the number asked for; any other answer becomes {0, 0}. The caller
    // asserts a non-zero cross-reference number first, so a failed read cannot pass for a match.
    if (file.ReadRecord(static_cast<std::uint32_t>(n), record) != n) return {0, 0};
    return {RecordU32(record, kRecType), RecordU32(record, kRecCrossRef)};
  }
  std::vector<std::unique_ptr<CTestBaseDialog>> windows_;
};

TEST_F(BaseDialogTest, TheListTakesThePlaceholdersPlaceAndStyle) {
  CTestBaseDialog& w = Open();
  HWND list = ::GetDlgItem(w.m_hWnd, static_cast<int>(kListPlaceholder));
  ASSERT_TRUE(list);
  EXPECT_EQ(list, w.m_list.m_hWnd);
  char cls[32] = "";
  GetClassName(list, cls, sizeof cls);
  EXPECT_STREQ(cls, "SysListView32");
  // Masking means each bit of kEntryListStyle must be set, while further style bits are allowed.
  EXPECT_EQ(static_cast<DWORD>(GetWindowLong(list, GWL_STYLE)) & kEntryListStyle, kEntryListStyle);
  // These are dialog units, 306 wide; MapDialogRect turns them into pixels for the window's font.
  // The list's rectangle arrives in screen coordinates, so its corner is converted to client
  // coordinates before the two are compared.
  RECT expected{7, 26, 313, 154};
  MapDialogRect(w.m_hWnd, &expected);
  RECT r{};
  ::GetWindowRect(list, &r);
  POINT a{r.left, r.top};
  ::ScreenToClient(w.m_hWnd, &a);
  EXPECT_EQ(a.x, expected.left);
  EXPECT_EQ(a.y, expected.top);
  EXPECT_EQ(r.right - r.left, expected.right - expected.left);
}

TEST_F(BaseDialogTest, TheListKeepsThePlaceholdersPlaceInTheTabOrder) {
  CTestBaseDialog& w = Open();
  HWND fax = ::GetDlgItem(w.m_hWnd, kFaxEdit), ok = ::GetDlgItem(w.m_hWnd, IDOK);
  // Tab order follows the order of sibling windows, so the list has to stand directly between the
  // fax field and OK.
  EXPECT_EQ(::GetWindow(w.m_list.m_hWnd, GW_HWNDPREV), fax);
  EXPECT_EQ(::GetWindow(w.m_list.m_hWnd, GW_HWNDNEXT), ok);
  // A person tabs from the fax number to the list and on to OK, and back.
  ::SetFocus(fax);
  struct Step {
    const char* what;
    bool shift;
    HWND focus;
  };
  // Each step starts from the focus the previous one left: fax to list, list to OK, then back to
  // the list and to fax. The rows cannot be reordered on their own.
  for (const Step& step : {Step{"Tab from the fax number", false, w.m_list.m_hWnd}, Step{"Tab from the list", false, ok},
                           Step{"Shift+Tab from OK", true, w.m_list.m_hWnd},
                           Step{"Shift+Tab from the list", true, fax}}) {
    if (step.shift) {
      lumaro::dialog::PressKey(VK_TAB, {VK_SHIFT});
    } else {
      lumaro::dialog::PressKey(VK_TAB);
    }
    // The key press is only queued until the input is pumped, so the focus is checked after this.
    lumaro::dialog::PumpInput();
    EXPECT_EQ(::GetFocus(), step.focus) << step.what;
  }
}

TEST_F(BaseDialogTest, DuplicatesAreRefusedOrAnsweredByTheirIndex) {
  CTestBaseDialog& w = Open();
  // The first person lands in row 0, the index the unreported duplicate is expected to answer.
  ASSERT_EQ(w.AddPerson(Person("Ada", "Lovelace", "555 1815", "1", "first"), FALSE, TRUE), 0);
  struct Case {
    const char* what;
    PersonEntry* person;
    BOOL report;
    int index;  // -2: a new row
    bool message;
  };
  // Names are compared without regard to case, and voice number and notes do not count, but a
  // different fax number makes a new person. With `report` TRUE a duplicate answers -1 and shows a
  // message; with FALSE it answers the existing row silently. The case that really adds someone
  // comes last, so the earlier ones run against a single person.
  const Case cases[] = {
      {"the last name's case differs", Person("Ada", "LOVELACE", "555 1815"), TRUE, -1, true},
      {"voice and notes differ", Person("Ada", "Lovelace", "555 1815", "2", "other"), TRUE, -1, true},
      {"unreported: the duplicate's index", Person("ada", "lovelace", "555 1815"), FALSE, 0, false},
      {"another fax number is no duplicate", Person("Ada", "Lovelace", "555 1816"), TRUE, -2, false},
  };
  for (const Case& c : cases) {
    // Recorded messages accumulate, so they are cleared to let each case count its own.
    RecordedMessages().clear();
    std::size_t persons = ThePhoneBook().persons.size();
    int index = w.AddPerson(c.person, FALSE, c.report);
    if (c.index == -2) {
      EXPECT_GE(index, 0) << c.what;
      EXPECT_EQ(ThePhoneBook().persons.size(), persons + 1) << c.what;
    } else {
      EXPECT_EQ(index, c.index) << c.what;
      EXPECT_EQ(ThePhoneBook().persons.size(), persons) << c.what;
    }
    ASSERT_EQ(RecordedMessages().size(), c.message ? 1u : 0u) << c.what;
    if (c.message) {
      EXPECT_EQ(RecordedMessages()[0].caption, "Duplicate Entry") << c.what;
      // The first case passes "LOVELACE", yet the text says "Ada Lovelace": the message names the
      // entry already held, not the one being added.
      EXPECT_EQ(RecordedMessages()[0].text, "An identical entry for\n\"Ada Lovelace\"\nalready exists.") << c.what;
      EXPECT_EQ(RecordedMessages()[0].style, kStyleDuplicate) << c.what;
    }
  }
}

TEST_F(BaseDialogTest, AnAddIsStoredAtOnceAndAFailedOneStoresAndAnnouncesNothing) {
  CTestBaseDialog& w = Open();
  auto* ada = Person("Ada", "Lovelace", "555 1815");
  ASSERT_GE(w.AddPerson(ada, FALSE, TRUE), 0);
  // The add assigns the cross-reference number, and a zero here would make the comparison with the
  // stored record meaningless.
  ASSERT_NE(ada->CrossRef(), 0u);
  EXPECT_EQ(Stored(ada->RecordNumber()), std::make_pair(kTypePerson, ada->CrossRef()));
  // A database the file cannot be made at: nothing stored, nothing announced.
  CTestBaseDialog& other = Open();
  // Only this window's path changes. Its directory does not exist, so the file cannot be created,
  // while the first window keeps using the good database.
  other.m_strDatabase = "C:\\missing\\dir\\phone.dat";
  RecordedMessages().clear();
  std::size_t persons = ThePhoneBook().persons.size();
  // The result is -1, the same as for a reported duplicate, so the message text below is what
  // tells the two apart.
  EXPECT_EQ(other.AddPerson(Person("Charles", "Babbage", "555 1791"), FALSE, TRUE), -1);
  EXPECT_EQ(ThePhoneBook().persons.size(), persons);
  ASSERT_FALSE(RecordedMessages().empty());
  EXPECT_EQ(RecordedMessages().back().text, "Could not add entry to Phone Book database.");
  // Without pumping, a notification sent by mistake could still be waiting in the queue and the
  // check of the first window's rows would pass all the same.
  PumpMessages();
  EXPECT_EQ(w.Rows(), std::vector<std::string>{"Ada Lovelace"});
  EXPECT_EQ(Stored(ada->RecordNumber()), std::make_pair(kTypePerson, ada->CrossRef()));
}

TEST_F(BaseDialogTest, SpeedDialsFollowEachChangeToTheDevice) {
  CTestBaseDialog& w = Open();
  auto& writes = RecordedDevice::Get().writes;
  auto* holder = Person("Ada", "Lovelace", "555 1815");
  // The slot is set before the add, so the add itself has to send the speed dial.
  holder->SetSlot(12);
  ASSERT_GE(w.AddPerson(holder, FALSE, TRUE), 0);
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].slot, 12);
  // The tag carries the person's cross-reference number, which ties the keypad entry to its
  // record.
  EXPECT_EQ(static_cast<LONG>(writes[0].code.tag), static_cast<LONG>(holder->CrossRef()));
  EXPECT_STREQ(writes[0].code.name, "Ada Lovelace");
  EXPECT_STREQ(reinterpret_cast<const char*>(writes[0].code.number), "555 1815");
  EXPECT_EQ(static_cast<int>(writes[0].code.digits), 0);

  writes.clear();
  auto* plain = Person("Charles", "Babbage", "555 1791");
  ASSERT_GE(w.AddPerson(plain, FALSE, TRUE), 0);
  EXPECT_TRUE(writes.empty()) << "a person without a slot writes nothing";

  writes.clear();
  // Moving from 12 to 15 takes two writes over these two calls: an empty record to 12, then the
  // person's record to 15. Stopping after one would leave the person under both keys or under
  // none.
  ASSERT_EQ(w.AssignSpeedDial(*holder, 15), 1);
  ASSERT_TRUE(w.UpdatePersonRecord(*holder, kSendWhenSlot));
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_EQ(writes[0].slot, 12) << "the emptied slot first";
  VdiDialCode zero = EmptyDialCode();
  // Compares the whole record byte by byte, so a leftover name, tag or number in the emptied slot
  // would fail.
  EXPECT_EQ(std::memcmp(&writes[0].code, &zero, sizeof zero), 0);
  EXPECT_EQ(writes[1].slot, 15);
  EXPECT_EQ(static_cast<LONG>(writes[1].code.tag), static_cast<LONG>(holder->CrossRef()));

  writes.clear();
  RecordedMessages().clear();
  // A slot held by someone else answers 0 and names the holder in a message.
  EXPECT_EQ(w.AssignSpeedDial(*plain, 15), 0) << "15 is held";
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].caption, "Speed Dial Already Used");
  EXPECT_EQ(RecordedMessages()[0].text,
            "Speed dial number 15 is already assigned to\n\nAda Lovelace\n\nThe requested change will not be made.");

  writes.clear();
  // Clearing the selection first leaves the holder's row as the only one selected, so the delete
  // takes nobody else with it.
  w.m_list.SetSel(-1, FALSE);
  w.m_list.SetSel(w.m_list.FindRow(*holder), TRUE);
  w.DeleteSelectedEntries();
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].slot, 15);
  EXPECT_EQ(std::memcmp(&writes[0].code, &zero, sizeof zero), 0);
  // The shared slot table has to let go of the entry as well, or 15 would still point at a deleted
  // person.
  EXPECT_EQ(ThePhoneBook().speed_dial[15], nullptr);

  writes.clear();
  w.m_list.SetSel(-1, FALSE);
  w.m_list.SetSel(w.m_list.FindRow(*plain), TRUE);
  w.DeleteSelectedEntries();
  EXPECT_TRUE(writes.empty()) << "deleting a person without a slot writes nothing";
  EXPECT_TRUE(w.Rows().empty());
}

TEST_F(BaseDialogTest, GroupsSendTwentyMembersAndNamesGoWithoutQuotes) {
  CTestBaseDialog& w = Open();
  auto& writes = RecordedDevice::Get().writes;
  auto* group = new GroupEntry("Engines");
  ThePhoneBook();  // the group is entered by the record operation below
  // Twenty-five members are five more than the 20 the recorded device allows in a group. Member i
  // gets slot i + 1, so slots 1 to 25 are in use and a wrong order or a wrong cut shows in the
  // bytes sent.
  for (int i = 0; i < 25; ++i) {
    auto* p = Person("Member", std::to_string(i).c_str(), "555");
    ASSERT_GE(w.AddPerson(p, FALSE, TRUE), 0);
    p->SetSlot(static_cast<std::int16_t>(i + 1));
    group->AddMember(p, true);
  }
  // Drops whatever the setup sent, so that the count below covers the group alone.
  writes.clear();
  // Has to come before the map entry, because storing the group gives it the cross-reference
  // number used as the key.
  ASSERT_TRUE(w.AddGroupRecord(*group, kSendNever));
  ThePhoneBook().groups[group->CrossRef()] = group;
  // The group is given a slot only now, so the update with kSendWhenSlot is the call that sends
  // it.
  group->SetSlot(90);
  ASSERT_TRUE(w.UpdateGroupRecord(*group, kSendWhenSlot));
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0].slot, 90);
  EXPECT_EQ(static_cast<int>(writes[0].code.digits), 20);
  // Each byte is a member's slot, in the order the members joined: byte 0 is 1 and byte 19 is 20.
  // Slots 21 to 25 are left out, and the byte after the last one sent stays 0.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(static_cast<int>(writes[0].code.number[i]), i + 1) << i;
  EXPECT_EQ(static_cast<int>(writes[0].code.number[20]), 0);

  writes.clear();
  RecordedMessages().clear();
  // Quotes surround the first name and sit inside the last one, so removing them only at the ends
  // would not be enough.
  auto* quoted = Person("\"Ada\"", "Love\"lace", "555 1815");
  quoted->SetSlot(7);
  ASSERT_GE(w.AddPerson(quoted, FALSE, TRUE), 0);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].caption, "Invalid Character");
  EXPECT_EQ(RecordedMessages()[0].style, kStyleQuotes);
  // The slot appears with two digits, so 7 is looked for as "07".
  EXPECT_NE(RecordedMessages()[0].text.find("speed dial 07"), std::string::npos) << RecordedMessages()[0].text;
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_STREQ(writes[0].code.name, "Ada Lovelace");
}

TEST_F(BaseDialogTest, DeletingAMemberRewritesItsGroups) {
  CTestBaseDialog& w = Open();
  auto* ada = Person("Ada", "Lovelace", "555 1815");
  auto* charles = Person("Charles", "Babbage", "555 1791");
  ASSERT_GE(w.AddPerson(ada, FALSE, TRUE), 0);
  ASSERT_GE(w.AddPerson(charles, FALSE, TRUE), 0);
  auto* group = new GroupEntry("Engines");
  group->AddMember(ada, true);
  group->AddMember(charles, true);
  ASSERT_TRUE(w.AddGroupRecord(*group, kSendNever));
  ThePhoneBook().groups[group->CrossRef()] = group;
  w.m_list.AddGroupRow(*group);
  w.m_list.SetSel(-1, FALSE);
  w.m_list.SetSel(w.m_list.FindRow(*ada), TRUE);
  w.DeleteSelectedEntries();
  EXPECT_EQ(group->MemberCount(), 1u);
  // Reads the record back from the file, since the group object in memory could be right while the
  // stored copy still lists the deleted member.
  PhoneBookFile file(kTestDatabase, 1, nullptr);
  RecordBuffer record;
  ASSERT_EQ(file.ReadRecord(static_cast<std::uint32_t>(group->RecordNumber()), record), group->RecordNumber());
  EXPECT_EQ(RecordU32(record, kGroupMemberCount), 1u);
  // The member list closes up: Ada stood first and Charles second, and after the delete Charles's
  // number is at the start.
  EXPECT_EQ(RecordU32(record, kGroupMembers), charles->CrossRef());
  // The window that deletes sees the removal and the clearing of its fields, in that order, but no
  // "person deleted", as that goes to other windows.
  EXPECT_EQ(w.calls, (std::vector<std::string>{"removing Ada Lovelace", "clear 0"}));
}

TEST_F(BaseDialogTest, TwoWindowsOfOneProcessShareEachEntryOnce) {
  CTestBaseDialog& a = Open();
  CTestBaseDialog& b = Open();
  auto* ada = Person("Ada", "Lovelace", "555 1815");
  ASSERT_GE(a.AddPerson(ada, FALSE, TRUE), 0);
  // The second window learns of the add from a queued message, so its rows and calls are checked
  // only after this.
  PumpMessages();
  EXPECT_EQ(ThePhoneBook().persons.size(), 1u);
  // Compares addresses: the second window must use the object already in the map rather than build
  // another from the file.
  EXPECT_EQ(ThePhoneBook().persons.at(ada->CrossRef()), ada) << "no second object under the number";
  EXPECT_EQ(b.Rows(), std::vector<std::string>{"Ada Lovelace"});
  EXPECT_EQ(b.calls, std::vector<std::string>{"person added " + std::to_string(ada->CrossRef())});
  EXPECT_TRUE(a.calls.empty()) << "the sender hears nothing";
  // The same add heard again (a record reused between an add and its read).
  b.SendMessage(WM_PB_DATABASE_ADD, 0, ada->RecordNumber());
  EXPECT_EQ(b.Rows(), std::vector<std::string>{"Ada Lovelace"});
  EXPECT_EQ(ThePhoneBook().persons.size(), 1u);

  // Deleted in a: the entry is gone from the maps, b's row goes all the same.
  a.m_list.SetSel(0, TRUE);
  a.DeleteSelectedEntries();
  // Lets the second window handle the delete, by which time the shared map no longer has the entry
  // to look up.
  PumpMessages();
  EXPECT_TRUE(b.Rows().empty());
  EXPECT_TRUE(ThePhoneBook().persons.empty());
}

TEST_F(BaseDialogTest, NotificationsForWhatTheProcessDoesNotKnowChangeNothing) {
  CTestBaseDialog& w = Open();
  ASSERT_GE(w.AddPerson(Person("Ada", "Lovelace", "555 1815"), FALSE, TRUE), 0);
  // Remembers the object itself, so the loop can tell an untouched entry from one replaced by an
  // equal copy.
  PersonEntry* ada = ThePhoneBook().persons.begin()->second;
  struct Case {
    const char* what;
    UINT message;
    LPARAM value;
  };
  // The value means different things: a change or a delete carries a cross-reference number, an
  // add carries a record number. That is why 0 is tried for both, and why the adds also try a
  // record beyond the end and a negative one.
  const Case cases[] = {
      {"a change of an unknown number", WM_PB_DATABASE_CHANGE, 9999},
      {"a delete of an unknown number", WM_PB_DATABASE_DELETE, 9999},
      {"a change of number 0", WM_PB_DATABASE_CHANGE, 0},
      {"an add of record 0", WM_PB_DATABASE_ADD, 0},
      {"an add of a record past the file", WM_PB_DATABASE_ADD, 77},
      {"an add of a negative record", WM_PB_DATABASE_ADD, -1},
  };
  for (const Case& c : cases) {
    w.SendMessage(c.message, 0, c.value);
    EXPECT_EQ(w.Rows(), std::vector<std::string>{"Ada Lovelace"}) << c.what;
    EXPECT_EQ(ThePhoneBook().persons.size(), 1u) << c.what;
    EXPECT_EQ(ThePhoneBook().persons.begin()->second, ada) << c.what;
  }
  // None of the hooks may run either, since a derived window would react to an entry that does not
  // exist.
  EXPECT_TRUE(w.calls.empty());
}

TEST_F(BaseDialogTest, TheSortOrderIsReadAndKeptAndGroupsArePurple) {
  // Written before the window opens, because the window takes its sort order and column from these
  // settings.
  WritePrivateProfileString("PhoneBook Dialog", "SortOrder", "0", kTestIni);
  WritePrivateProfileString("PhoneBook Dialog", "SortColumn", "0", kTestIni);
  {
    CTestBaseDialog& w = Open();
    for (const char* last : {"Babbage", "Lovelace", "Hopper"}) ASSERT_GE(w.AddPerson(Person("A", last, last), FALSE, TRUE), 0);
    auto* group = new GroupEntry("Engines");
    ASSERT_TRUE(w.AddGroupRecord(*group, kSendNever));
    ThePhoneBook().groups[group->CrossRef()] = group;
    w.m_list.AddGroupRow(*group);
    // The group's row was added by hand after the persons, so the list is sorted again before the
    // order is checked.
    w.m_list.SortItems(w.m_list.m_nSortColumn);
    // Persons by last name, then first.
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{"A Lovelace", "A Hopper", "Engines", "A Babbage"}))
        << "order 0 sorts descending";
    EXPECT_EQ(w.m_list.TextColour(*group, FALSE), RGB(127, 0, 127));
    EXPECT_EQ(w.m_list.TextColour(*group, TRUE), GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(w.m_list.TextColour(*ThePhoneBook().persons.begin()->second, FALSE), GetSysColor(COLOR_WINDOWTEXT));
    // A click on the heading of the sorted column turns the order.
    NMLISTVIEW click{};
    // Built like the notification a list control sends its parent for a heading click. Column 0 is
    // already the sorted one, so the click keeps the column and turns the order from 0 to 1.
    click.hdr.hwndFrom = w.m_list.m_hWnd;
    click.hdr.idFrom = kListPlaceholder;
    click.hdr.code = LVN_COLUMNCLICK;
    click.iItem = -1;
    click.iSubItem = 0;
    w.SendMessage(WM_NOTIFY, kListPlaceholder, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(w.Rows(), (std::vector<std::string>{"A Babbage", "Engines", "A Hopper", "A Lovelace"}));
    w.DestroyWindow();
  }
  // The default of 9 is neither value expected here, so a missing key cannot pass for a saved one.
  EXPECT_EQ(GetPrivateProfileInt("PhoneBook Dialog", "SortOrder", 9, kTestIni), 1u);
  EXPECT_EQ(GetPrivateProfileInt("PhoneBook Dialog", "SortColumn", 9, kTestIni), 0u);
  CTestBaseDialog& again = Open();
  // The new window shows the ascending order without a click or a sort by the test, so it must
  // come from the saved settings.
  EXPECT_EQ(again.Rows(), (std::vector<std::string>{"A Babbage", "Engines", "A Hopper", "A Lovelace"}));
}

TEST_F(BaseDialogTest, RowsShowThePersonAndGroupIconsAndTheWindowCarriesTheBigIcon) {
  CTestBaseDialog& w = Open();
  ASSERT_GE(w.AddPerson(Person("Ada", "Lovelace", "555 1815"), FALSE, TRUE), 0);
  auto* group = new GroupEntry("Engines");
  ASSERT_TRUE(w.AddGroupRecord(*group, kSendNever));
  ThePhoneBook().groups[group->CrossRef()] = group;
  w.m_list.AddGroupRow(*group);
  std::string png = HostPath("C:\\PBICONS.PNG");
  ASSERT_TRUE(lumaro::dialog::WriteWindowImage(w.m_hWnd, png));
  RECT window{};
  ::GetWindowRect(w.m_hWnd, &window);
  // The list's client origin in screen coordinates. The image covers the whole window, frame
  // included, so cells are measured from the window's corner: an origin at 110 in a window at 100
  // puts a row starting at 0 at pixel 10.
  POINT list{0, 0};
  ::ClientToScreen(w.m_list.m_hWnd, &list);
  for (int row = 0; row < w.m_list.GetItemCount(); ++row) {
    bool is_group = w.m_list.EntryAt(row) == group;
    RECT r{};
    ASSERT_TRUE(w.m_list.GetItemRect(row, &r, LVIR_BOUNDS));
    // The icon's cell, in the image's coordinates.
    RECT cell{list.x - window.left + r.left, list.y - window.top + r.top, 0, 0};
    cell.right = cell.left + 16;
    // A row lower than 16 pixels limits the cell, so pixels of the next row's icon are not
    // counted.
    cell.bottom = cell.top + std::min(16, static_cast<int>(r.bottom - r.top));
    const char* what = is_group ? "the group's row" : "the person's row";
    // More than ten pixels of the right marker and none of the other are required, so swapped
    // icons fail as surely as absent ones.
    EXPECT_GT(PixelsOfColour(png, cell, is_group ? kGroupMarker : kPersonMarker), 10) << what;
    EXPECT_EQ(PixelsOfColour(png, cell, is_group ? kPersonMarker : kGroupMarker), 0) << what;
    EXPECT_EQ(PixelsOfColour(png, cell, RGB(0, 0, 0)), 0) << what << ": the mask leaves the row's background";
  }

  auto big = HICON::FromValue(static_cast<std::uint32_t>(w.SendMessage(WM_GETICON, ICON_BIG, 0)));
  ASSERT_TRUE(big);
  HDC screen = lumaro::gdi::GetScreenDC();
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 32, 32);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 32, 32};
  // Magenta fills the bitmap first, so whatever the icon leaves transparent can be recognised
  // afterwards.
  HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
  FillRect(dc, &all, magenta);
  DrawIconEx(dc, 0, 0, big, 32, 32, 0, HBRUSH(), DI_NORMAL);
  std::string icon_png = HostPath("C:\\BIGICON.PNG");
  ASSERT_TRUE(lumaro::gdi::WriteDCPng(dc, icon_png));
  // The old bitmap goes back before the cleanup, because a bitmap still selected into a DC cannot
  // be deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteDC(screen);
  DeleteObject(bitmap);
  DeleteObject(magenta);
  EXPECT_GT(PixelsOfColour(icon_png, all, kBookMarker), 100) << "the book's cover";
  // The strip is 2 by 32, so 64 pixels, and more than 60 of them must still be magenta.
  EXPECT_GT(PixelsOfColour(icon_png, RECT{0, 0, 2, 32}, RGB(255, 0, 255)), 60) << "transparent beside the book";
}

TEST_F(BaseDialogTest, APopupMenuOpensAtTheControlsTopLeftCorner) {
  CTestBaseDialog& w = Open();
  lumaro::user::ShownMenu shown;
  // The responder copies the menu into the local `shown`, which it holds by reference, and answers
  // 0.
  lumaro::user::SetMenuResponder([&](const lumaro::user::ShownMenu& menu) {
    shown = menu;
    return 0u;
  });
  CWnd* fax = w.GetDlgItem(kFaxEdit);
  w.ShowPopupMenu(fax, 960, 0);
  // Removed before `shown` goes out of scope, and before the first assertion that could leave the
  // test early, so no later menu calls a lambda with a dangling reference.
  lumaro::user::SetMenuResponder(nullptr);
  RECT r{};
  fax->GetWindowRect(&r);
  ASSERT_EQ(shown.items.size(), 2u);
  EXPECT_EQ(shown.items[1].text, "&Delete");
  // Both sides are screen coordinates: GetWindowRect reports the control's corner as the menu's
  // position is given.
  EXPECT_EQ(shown.x, r.left);
  EXPECT_EQ(shown.y, r.top);
}

}  // namespace
}  // namespace dialcard::test
