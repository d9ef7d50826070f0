// The group and speed-dial dialogs, and a group's speed dial given in the
// panel: the proposals, "Create Group", and the members' automatic numbers.
#include "fax/addressbook/speed_dial_dialogs.h"
#include "fax/addressbook/tests/phonebook_dialog_fixture.h"

namespace dialcard::test {
namespace {

// Checks how free speed dials are proposed to group members, first through the functions and
// dialogs alone and then through the phone book window. Modal dialogs are answered by responders_,
// keyed by caption: a responder runs while DoModal or the triggering choice is still in progress,
// reads the controls into locals and clicks a button, and the test compares the locals afterwards.
// Numbers count as held as soon as SetSlot is called on an entry, so tests set up their holders
// before asking for proposals.
class SpeedDialDialogsTest : public PhoneBookDialogTest {};

TEST_F(SpeedDialDialogsTest, ProposalsRunDownFromTheTopPastHeldAndExcludedSlots) {
  PersonEntry a("", "", "A", "1", "", ""), b("", "", "B", "2", "", ""), cy("", "", "C", "3", "", "");
  PersonEntry held1("", "", "H1", "4", "", ""), held2("", "", "H2", "5", "", ""), held3("", "", "H3", "6", "", "");
  struct Case {
    const char* what;
    std::int16_t first, last, excluded;
    std::vector<PersonEntry*> holders;
    std::vector<std::int16_t> held;
    std::vector<std::int16_t> expected;
  };
  const Case cases[] = {
      {"range 1-99, 99 and 98 held, 97 excluded", 1, 99, 97, {&held1, &held2}, {99, 98}, {96, 95, 94}},
      {"range 1-3, all held", 1, 3, -1, {&held1, &held2, &held3}, {1, 2, 3}, {}},
      {"room for one", 1, 3, 3, {&held1}, {1}, {2}},
  };
  // The holders are not passed to ProposeSpeedDials; SetSlot alone takes their numbers. In the
  // first case the search starts at 99, passes 99 and 98 as held and 97 as excluded, and gives 96,
  // 95 and 94 to the three members. With too few free numbers the result is shorter than the
  // member list, down to empty.
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < c.holders.size(); ++i) c.holders[i]->SetSlot(c.held[i]);
    std::vector<std::int16_t> got;
    for (const auto& [slot, member] : ProposeSpeedDials({&a, &b, &cy}, c.first, c.last, c.excluded))
      got.push_back(slot);
    EXPECT_EQ(got, c.expected) << c.what;
    // The same holders serve the next case, so their numbers are given back first.
    for (PersonEntry* h : c.holders) h->SetSlot(kNoSlot);
  }
}

TEST_F(SpeedDialDialogsTest, TheAssignListsTabStopIsTheLabelsPlaceInDialogUnits) {
  // The label 6198 stands 53 pixels into a list 309 pixels wide (17 %); the
  // list's client is 291 wide, the dialog's 4 units are 6 pixels:
  // 17 * 292 / 100 = 49, * 4 / 6 = 32.
  EXPECT_EQ(AssignTabStop(90, 37, 309, 291, 6), 32);
  // Integer division at each step: 20 * 292 / 100 = 58, then 58 * 4 / 6 = 38.
  EXPECT_EQ(AssignTabStop(90, 37, 0, 291, 6), 20 * 292 / 100 * 4 / 6) << "a list without width: 20 %";
  PersonEntry a("", "", "Ada", "1", "", "");
  // One member, range 1-99 with 90 excluded, so the single row proposes 99.
  SpeedDialAssignDialog ask({&a}, 1, 99, 90, 1, nullptr);
  std::vector<std::string> lines;
  int tab = 0;
  responders_["Speed Dial Assignments Needed"] = [&](HWND dialog) {
    // LB_GETTEXT is given no buffer size, so the buffer must have room for the whole row.
    char line[64] = "";
    ::SendDlgItemMessage(dialog, 6157, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
    lines.push_back(line);
    EXPECT_TRUE(lumaro::dialog::WriteWindowImage(dialog, "ASSIGN.PNG"));
    lumaro::dialog::ClickDlgItem(dialog, IDCANCEL);
  };
  EXPECT_EQ(ask.DoModal(), IDCANCEL);
  tab = ask.tab_stop();
  EXPECT_EQ(lines, (std::vector<std::string>{"99\tAda"}));
  EXPECT_GT(tab, 0);
}

TEST_F(SpeedDialDialogsTest, CreateGroupRefusesBlanksAndKeepsAPresetNameWithTheCaretAtItsEnd) {
  NewGroupDialog ask(1, nullptr, "Engines");
  DWORD selection = 0;
  std::string shown;
  // One responder handles both OK clicks, because the refused blanks leave the same dialog open.
  // The second name is accepted with its surrounding spaces removed.
  responders_["Create Group"] = [&](HWND dialog) {
    HWND edit = ::GetDlgItem(dialog, 6101);
    selection = static_cast<DWORD>(::SendMessage(edit, EM_GETSEL, 0, 0));
    shown = Text(dialog, 6101);
    ::SetWindowText(edit, "   ");
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
    EXPECT_TRUE(::IsWindow(dialog)) << "blanks keep the dialog open";
    EXPECT_EQ(::GetFocus(), edit);
    ::SetWindowText(edit, "  Motors ");
    lumaro::dialog::ClickDlgItem(dialog, IDOK);
  };
  EXPECT_EQ(ask.DoModal(), IDOK);
  EXPECT_EQ(shown, "Engines");
  // EM_GETSEL returns the start in the low word and the end in the high word. Both are 7, the
  // length of "Engines", so nothing is selected.
  EXPECT_EQ(LOWORD(selection), 7u);
  EXPECT_EQ(HIWORD(selection), 7u) << "the caret at the end";
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].caption, "Incomplete Information");
  EXPECT_EQ(ask.name(), "Motors");
}

// Drives the speed dial choice in the group panel. Ada already has a number, so a choice has to
// find two more, for Bea and Cy, before the group can get its own.
class GroupSpeedDialTest : public PhoneBookDialogTest {
 protected:
  // A 3-member group in the panel: Ada with 10, Bea and Cy without.
  CPhoneBookDialog& OpenWithGroup() {
    CPhoneBookDialog& w = Open();
    group_ = new GroupEntry("Engines");
    for (const char* name : {"Ada", "Bea", "Cy"}) {
      auto* p = new PersonEntry("", name, "Engineer", std::string("555 ") + name, "", "");
      EXPECT_TRUE(w.AddPersonRecord(*p, kSendNever));
      // The test enters the person in the phone book's map itself, under the number read after the
      // record was added.
      ThePhoneBook().persons[p->CrossRef()] = p;
      group_->AddMember(p, true);
      persons_.push_back(p);
    }
    persons_[0]->SetSlot(10);
    EXPECT_TRUE(w.AddGroupRecord(*group_, kSendNever));
    ThePhoneBook().groups[group_->CrossRef()] = group_;
    Click(w.m_hWnd, kIdModifyGroups);
    return w;
  }
  // Windows sends no CBN_SELCHANGE for a selection made by program, so the notification is sent by
  // hand, with the combo box's handle in lParam.
  void Choose(CPhoneBookDialog& w, std::int16_t slot) {
    w.m_groupSpeedDial.SelectSlot(slot);
    w.SendMessage(WM_COMMAND, MAKELONG(kIdGroupSpeedDial, CBN_SELCHANGE),
                  static_cast<LPARAM>(w.m_groupSpeedDial.m_hWnd.Value()));
    PumpMessages();
  }
  GroupEntry* group_ = nullptr;
  std::vector<PersonEntry*> persons_;
};

TEST_F(GroupSpeedDialTest, TooFewFreeNumbersAreReported) {
  // The high word is the last number and the low word the first. With 1 and 2 held below, 3 is the
  // one number left for two members.
  RecordedDevice::Get().person_range = 3u << 16 | 1u;  // 1-3: 10 is outside, so 1-3 free minus held
  CPhoneBookDialog& w = OpenWithGroup();
  PersonEntry other("", "", "Other", "555", "", "");
  other.SetSlot(1);
  PersonEntry another("", "", "Another", "556", "", "");
  another.SetSlot(2);
  RecordedMessages().clear();
  Choose(w, 90);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].caption, "Insufficient Speed Dials Available");
  // The first 80 characters take in both counts, 2 needed and 1 available; the rest of the text is
  // not compared.
  EXPECT_EQ(RecordedMessages()[0].text.substr(0, 80),
            std::string("2 speed dials are needed for assignment to group members.\n\nOnly 1 speed dials are available.")
                .substr(0, 80));
  EXPECT_EQ(group_->Slot(), kNoSlot);
  EXPECT_TRUE(shown_.empty()) << "no proposals shown";
}

TEST_F(GroupSpeedDialTest, CancelChangesNothingAndOkGivesTheMembersTheHighestFreeNumbers) {
  CPhoneBookDialog& w = OpenWithGroup();
  PersonEntry top("", "", "Top", "555", "", "");
  top.SetSlot(99);
  std::vector<std::string> proposed;
  int answer = IDCANCEL;
  // Serves both choices below: `answer` is captured by reference, so changing it turns Cancel into
  // OK. `proposed` is cleared first and ends up with the rows of the second run.
  responders_["Speed Dial Assignments Needed"] = [&](HWND dialog) {
    proposed.clear();
    int n = static_cast<int>(::SendDlgItemMessage(dialog, 6157, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char line[64] = "";
      ::SendDlgItemMessage(dialog, 6157, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line));
      proposed.push_back(line);
    }
    lumaro::dialog::ClickDlgItem(dialog, answer);
  };
  // Drops the writes made during setup, so the empty check after Cancel covers that choice alone.
  RecordedDevice::Get().writes.clear();
  Choose(w, 90);
  EXPECT_EQ(group_->Slot(), kNoSlot) << "Cancel";
  EXPECT_EQ(persons_[1]->Slot(), kNoSlot);
  EXPECT_TRUE(RecordedDevice::Get().writes.empty());
  answer = IDOK;
  Choose(w, 90);
  // 99 is held and 90 is the group's: Bea 98, Cy 97, as proposed.
  EXPECT_EQ(proposed, (std::vector<std::string>{"98\tBea Engineer", "97\tCy Engineer"}));
  EXPECT_EQ(group_->Slot(), 90);
  EXPECT_EQ(persons_[1]->Slot(), 98);
  EXPECT_EQ(persons_[2]->Slot(), 97);
  const auto& list = RecordedDevice::Get().list;
  // Must stop the test if the entry is absent, since at(90) would throw.
  ASSERT_EQ(list.count(90), 1u);
  const VdiDialCode& code = list.at(90);
  LONG tag = code.tag;
  int digits = code.digits;
  EXPECT_EQ(tag, static_cast<LONG>(group_->CrossRef()));
  EXPECT_EQ(digits, 3);
  // A group's entry holds its members' speed dials in member order, Ada's existing 10 and then the
  // new 98 and 97, and `digits` is their count.
  EXPECT_EQ(std::vector<int>(code.number, code.number + 3), (std::vector<int>{10, 98, 97}));
  EXPECT_EQ(std::string(list.at(98).name), "Bea Engineer");
  EXPECT_EQ(Text(w.m_hWnd, kIdGroupSpeedDial), "90");
}

TEST_F(GroupSpeedDialTest, AGroupAboveTheDevicesMaximumIsRefused) {
  // Set before the window opens; the group of three is then one member over the limit.
  RecordedDevice::Get().members = 2;
  CPhoneBookDialog& w = OpenWithGroup();
  RecordedMessages().clear();
  Choose(w, 90);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].caption, "Too Many Group Members");
  EXPECT_NE(RecordedMessages()[0].text.find("The group \"Engines\" has 3 members."), std::string::npos);
  EXPECT_NE(RecordedMessages()[0].text.find("a maximum of 2 members"), std::string::npos);
  EXPECT_EQ(group_->Slot(), kNoSlot);
}

}  // namespace
}  // namespace dialcard::test
