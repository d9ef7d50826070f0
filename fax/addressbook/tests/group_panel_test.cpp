// The phone book window's group panel: the no-groups state, creating,
// adding within the limits, renaming as typed with its commit, deleting.
#include "fax/addressbook/phonebook_file.h"
#include "fax/addressbook/tests/phonebook_dialog_fixture.h"
#include "fax/addressbook/tests/picture_markers.h"

namespace dialcard::test {
namespace {

// Drives the group panel of a real phone book window through clicks, typed keys and focus changes,
// then compares the controls, the entries in memory and the records in the database file. Modal
// dialogs are answered by responders registered under their caption before the click that opens
// them, and message boxes are collected in RecordedMessages. Tests clear that list just before the
// step they examine. Those that run several cases open a new window for each and remove window,
// entries and file before the next.
class GroupPanelTest : public PhoneBookDialogTest {
 protected:
  CPhoneBookDialog& OpenPanel() {
    CPhoneBookDialog& w = Open();
    Click(w.m_hWnd, kIdModifyGroups);
    return w;
  }
  // Must run before the click that opens the dialog. The name is captured by value because the
  // responder runs after this call has returned; a second call replaces the first answer.
  void AnswerCreateGroup(const std::string& name) {
    responders_["Create Group"] = [name](HWND dialog) {
      Type(dialog, 6101, name);
      lumaro::dialog::ClickDlgItem(dialog, IDOK);
    };
  }
  // Puts a group into the file and the book without using the panel. Each record is added before
  // its cross reference is used as the map key, and the members are linked before the group's own
  // record is written.
  GroupEntry* MakeGroup(CPhoneBookDialog& w, const std::string& name, std::size_t members = 0) {
    auto* g = new GroupEntry(name);
    for (std::size_t i = 0; i < members; ++i) {
      auto* p = new PersonEntry("", "", "Member " + std::to_string(i), "555 " + std::to_string(1000 + i), "", "");
      EXPECT_TRUE(w.AddPersonRecord(*p, kSendNever));
      ThePhoneBook().persons[p->CrossRef()] = p;
      g->AddMember(p, true);
    }
    EXPECT_TRUE(w.AddGroupRecord(*g, kSendNever));
    ThePhoneBook().groups[g->CrossRef()] = g;
    return g;
  }
  std::vector<std::string> MemberLines(CPhoneBookDialog& w) {
    std::vector<std::string> lines;
    for (int i = 0; i < w.m_members.GetCount(); ++i) {
      CString text;
      w.m_members.GetText(i, text);
      lines.push_back(static_cast<const char*>(text));
    }
    return lines;
  }
  // The group's name as its record stores it.
  std::string StoredName(const GroupEntry& g) {
    // Reads through a file object of its own, so the result is what was written and not the name
    // held in memory.
    PhoneBookFile file(kTestDatabase, 1, nullptr);
    RecordBuffer record;
    // A successful read returns the record's own number. The "?" keeps a failed read apart from a
    // stored empty name.
    if (file.ReadRecord(static_cast<std::uint32_t>(g.RecordNumber()), record) != g.RecordNumber()) return "?";
    GroupEntry stored;
    stored.ReadBody(record);
    return stored.Name();
  }
};

TEST_F(GroupPanelTest, WithoutGroupsOnlyCreateIsUsableAndTheFirstGroupEnablesTheRest) {
  CPhoneBookDialog& w = OpenPanel();
  // The list box itself shows the prompt, as four lines of which two are blank; they are no
  // members.
  EXPECT_EQ(MemberLines(w), (std::vector<std::string>{"Press \"Create Group\"", "to create a group.", " ", " "}));
  for (int id : {kIdGroupName, kIdGroupSpeedDial, kIdAddTyped, kIdAddSelected, kIdRemoveMember, kIdDeleteGroup})
    EXPECT_FALSE(Enabled(w.m_hWnd, id)) << id;
  EXPECT_TRUE(Enabled(w.m_hWnd, kIdCreateGroup));
  EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(w.m_hWnd, kIdModifyGroups))) << "the entry mode's button hidden";
  AnswerCreateGroup("Engines");
  Click(w.m_hWnd, kIdCreateGroup);
  ASSERT_EQ(ThePhoneBook().groups.size(), 1u);
  EXPECT_EQ(Text(w.m_hWnd, kIdGroupName), "Engines");
  // An empty list also shows that the prompt lines went away with the first group.
  EXPECT_TRUE(MemberLines(w).empty());
  for (int id : {kIdGroupName, kIdGroupSpeedDial, kIdDeleteGroup}) EXPECT_TRUE(Enabled(w.m_hWnd, id)) << id;
  EXPECT_EQ(StoredName(*ThePhoneBook().groups.begin()->second), "Engines") << "written at once";
  // The image has to be written before the pixel counts below, which read it back from the file.
  ASSERT_TRUE(lumaro::dialog::WriteWindowImage(w.m_hWnd, "PHONEBOOK_GROUPS.PNG"));

  // The panel's pictures: the arrow right of "Add to Group", the one under
  // the selection's "Add to Group" and the tips button's bulb in place of a
  // caption; the entry mode's groups picture is gone.
  auto at = [&](int id) { return InWindowImage(w.m_hWnd, ::GetDlgItem(w.m_hWnd, id)); };
  RECT typed = at(kIdAddTyped), selected = at(kIdAddSelected), remove = at(kIdRemoveMember);
  // A strip 40 pixels wide beside the button, as high as the button, where its arrow is looked
  // for.
  RECT right_of_typed{typed.right, typed.top, typed.right + 40, typed.bottom};
  // The gap between the two buttons, widened by 2 pixels into the upper one and 4 into the lower
  // one.
  RECT under_selected{selected.left, selected.bottom - 2, selected.right, remove.top + 4};
  EXPECT_GT(PixelsOfColour("PHONEBOOK_GROUPS.PNG", right_of_typed, kAddTypedMarker), 50);
  EXPECT_GT(PixelsOfColour("PHONEBOOK_GROUPS.PNG", under_selected, kAddSelectedMarker), 10);
  EXPECT_GT(PixelsOfColour("PHONEBOOK_GROUPS.PNG", at(kIdGroupTips), kBulbMarker), 10);
  EXPECT_EQ(Text(w.m_hWnd, kIdGroupTips), "") << "no \"?\" beside the bulb";
  // The rectangle starts at the image's corner and is not tied to a control, so the picture is
  // searched for well beyond its old place.
  EXPECT_EQ(PixelsOfColour("PHONEBOOK_GROUPS.PNG", RECT{0, 0, 2000, 2000}, kGroupsMarker), 0);

  // The bulb opens the group speed dials' tips with their picture.
  int tip_pixels = -1, other_tip_pixels = -1;
  // If the dialog does not open or its image cannot be written, both counts stay at -1 and both
  // checks below fail. The locals may be captured by reference because the click runs the
  // responder while they still exist.
  responders_["Did You Know"] = [&](HWND tips) {
    if (lumaro::dialog::WriteWindowImage(tips, "GROUP_TIPS.PNG")) {
      tip_pixels = PixelsOfColour("GROUP_TIPS.PNG", RECT{0, 0, 2000, 2000}, kGroupTipMarker);
      other_tip_pixels = PixelsOfColour("GROUP_TIPS.PNG", RECT{0, 0, 2000, 2000}, kSyncTipMarker);
    }
    lumaro::dialog::ClickDlgItem(tips, IDOK);
  };
  Click(w.m_hWnd, kIdGroupTips);
  EXPECT_GT(tip_pixels, 1000) << "the group speed dials' picture";
  EXPECT_EQ(other_tip_pixels, 0);
}

TEST_F(GroupPanelTest, CreatingAGroupOfAnExistingNameInAnotherCaseIsRefused) {
  CPhoneBookDialog& w = OpenPanel();
  AnswerCreateGroup("Engines");
  Click(w.m_hWnd, kIdCreateGroup);
  // The blanks are trimmed before the comparison, and the message quotes the trimmed name in the
  // case just typed.
  AnswerCreateGroup("  ENGINES ");
  RecordedMessages().clear();
  Click(w.m_hWnd, kIdCreateGroup);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].caption, "Duplicate Group Name");
  EXPECT_EQ(RecordedMessages()[0].text, "A group named\n\"ENGINES\"\nalready exists.");
  EXPECT_EQ(ThePhoneBook().groups.size(), 1u);
}

TEST_F(GroupPanelTest, AddingWithNothingSelectedAddsTheTypedPersonFirstOrUsesAnIdenticalOne) {
  CPhoneBookDialog& w = OpenPanel();
  AnswerCreateGroup("Engines");
  Click(w.m_hWnd, kIdCreateGroup);
  // The second pass types the same person again: the book still holds one person and the group one
  // member.
  for (const char* what : {"a new person", "an identical one"}) {
    SCOPED_TRACE(what);
    Type(w.m_hWnd, kIdFirst, "Ada");
    Type(w.m_hWnd, kIdLast, "Lovelace");
    Type(w.m_hWnd, kIdFax, "555 1815");
    EXPECT_TRUE(Enabled(w.m_hWnd, kIdAddTyped));
    // Cleared in each pass, so the count after the loop covers the second pass alone.
    RecordedMessages().clear();
    Click(w.m_hWnd, kIdAddTyped);
    EXPECT_EQ(ThePhoneBook().persons.size(), 1u);
    GroupEntry* g = ThePhoneBook().groups.begin()->second;
    EXPECT_EQ(g->MemberCount(), 1u);
    EXPECT_EQ(MemberLines(w), (std::vector<std::string>{"Ada Lovelace"}));
  }
  EXPECT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].caption, "Duplicate Member") << "the second time she is one already";
}

TEST_F(GroupPanelTest, TheMemberLimits) {
  struct Case {
    const char* what;
    std::size_t members;
    bool speed_dial;
    int added;
    const char* text;
  };
  // In the first case 79 + 1 reaches 80 and the second outsider meets the limit; in the second
  // case 20 is full already, so none gets in. Either way there is one message, not one for each
  // person refused.
  const Case cases[] = {
      {"79 members without a speed dial take one of three", 79, false, 1, "Groups are limited to 80 members."},
      {"a speed-dial group at the device's limit", 20, true, 0,
       "Groups which have speed dial numbers\nassigned are limited to 20 members."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPhoneBookDialog& w = Open();
    GroupEntry* g = MakeGroup(w, "Engines", c.members);
    if (c.speed_dial) g->SetSlot(90);
    std::vector<PersonEntry*> outsiders;
    for (int i = 0; i < 3; ++i) {
      auto* p = new PersonEntry("", "", "Outsider " + std::to_string(i), "555 9" + std::to_string(i), "", "");
      ASSERT_TRUE(w.AddPersonRecord(*p, kSendNever));
      ThePhoneBook().persons[p->CrossRef()] = p;
      // The outsiders get slots 50 to 52. Without them a speed-dial group would turn them away for
      // the missing number and the limit would not be reached.
      p->SetSlot(static_cast<std::int16_t>(50 + i));
      outsiders.push_back(p);
    }
    // The persons and the group were put into the book behind the window's back, so the list is
    // filled again before rows are looked up.
    w.m_list.DeleteAllItems();
    w.m_list.FillPersons();
    w.m_list.FillGroups();
    Click(w.m_hWnd, kIdModifyGroups);
    SelectRows(w, {RowOf(w, "Outsider 0"), RowOf(w, "Outsider 1"), RowOf(w, "Outsider 2")});
    RecordedMessages().clear();
    Click(w.m_hWnd, kIdAddSelected);
    EXPECT_EQ(g->MemberCount(), c.members + static_cast<std::size_t>(c.added));
    ASSERT_EQ(RecordedMessages().size(), 1u);
    EXPECT_EQ(RecordedMessages()[0].caption, "Member Limit Reached");
    EXPECT_EQ(RecordedMessages()[0].text, c.text);
    // The window goes before the entries it shows. The speed-dial table is emptied too, since this
    // test hands out slots, and the next case starts with no file.
    w.DestroyWindow();
    windows_.clear();
    DeleteAllEntries();
    ClearSpeedDialTable();
    ::DeleteFile(kTestDatabase);
  }
}

TEST_F(GroupPanelTest, APersonWithoutASpeedDialCannotJoinASpeedDialGroup) {
  CPhoneBookDialog& w = Open();
  GroupEntry* g = MakeGroup(w, "Engines");
  // The slot is what makes this a speed-dial group; Ada, added through the fields, has none.
  g->SetSlot(90);
  AddByFields(w, "Ada", "Lovelace", "555 1815");
  Click(w.m_hWnd, kIdModifyGroups);
  SelectRows(w, {RowOf(w, "Ada Lovelace")});
  RecordedMessages().clear();
  Click(w.m_hWnd, kIdAddSelected);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].caption, "Speed Dial Required");
  EXPECT_NE(RecordedMessages()[0].text.find("The entry \"Ada Lovelace\""), std::string::npos);
  EXPECT_EQ(g->MemberCount(), 0u);
}

TEST_F(GroupPanelTest, RenamingAsTypedIsCommittedWhenTheBoxLosesTheFocus) {
  struct Case {
    const char* what;
    const char* typed;
    // A function instead of a handle, because the target control exists only once the case has
    // opened its window.
    HWND (*focus_to)(HWND dialog);
    const char* message;  // caption, or none
    const char* name_after;
    const char* stored_after;
  };
  auto to_first_name = [](HWND d) { return ::GetDlgItem(d, kIdFirst); };
  auto to_delete = [](HWND d) { return ::GetDlgItem(d, kIdDeleteGroup); };
  // An empty name is not put back: the group keeps it in memory while the record still says
  // "Engines". Moving to Delete Group raises no message about it.
  const Case cases[] = {
      {"a new name", "Motors", to_first_name, nullptr, "Motors", "Motors"},
      {"blanks around it are trimmed", "  Motors  ", to_first_name, nullptr, "Motors", "Motors"},
      {"another group's name in another case", "POETS", to_first_name, "Duplicate Group Name", "Engines",
       "Engines"},
      {"another group's name with blanks around it", " Poets ", to_first_name, "Duplicate Group Name", "Engines",
       "Engines"},
      {"empty, leaving for a field", "", to_first_name, "Empty Group Name", "", "Engines"},
      {"empty, leaving for Delete Group", "", to_delete, nullptr, "", "Engines"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPhoneBookDialog& w = Open();
    GroupEntry* engines = MakeGroup(w, "Engines");
    MakeGroup(w, "Poets");
    Click(w.m_hWnd, kIdModifyGroups);
    int index = w.FindGroupItem(engines);
    // Selecting by code sends no selection notification, so the handler is called by hand.
    w.m_groupName.SetCurSel(index);
    w.OnGroupSelected();
    ASSERT_EQ(w.CurrentGroup(), engines);
    // The keys go to the edit field inside the combo box, which is a window of its own.
    HWND field = ::GetDlgItem(::GetDlgItem(w.m_hWnd, kIdGroupName), kComboFieldId);
    ::SetFocus(field);
    ::SendMessage(field, EM_SETSEL, 0, -1);
    // The whole old name is selected, so typing replaces it. Typing nothing would leave it there,
    // hence the Delete key for the empty case.
    if (*c.typed) {
      lumaro::dialog::TypeText(c.typed);
    } else {
      lumaro::dialog::PressKey(VK_DELETE);
    }
    // The typed keys must be handled before the focus moves, and the messages are cleared after
    // that, so only those of the commit are counted.
    lumaro::dialog::PumpInput();
    PumpMessages();
    RecordedMessages().clear();
    ::SetFocus(c.focus_to(w.m_hWnd));
    lumaro::dialog::PumpInput();
    PumpMessages();
    if (c.message) {
      ASSERT_EQ(RecordedMessages().size(), 1u);
      EXPECT_EQ(RecordedMessages()[0].caption, c.message);
    } else {
      EXPECT_TRUE(RecordedMessages().empty());
    }
    EXPECT_EQ(engines->Name(), c.name_after);
    EXPECT_EQ(StoredName(*engines), c.stored_after);
    w.DestroyWindow();
    windows_.clear();
    DeleteAllEntries();
    ::DeleteFile(kTestDatabase);
  }
}

// A name the box does not hold (the group renamed in memory alone) was
// refused without a message and kept in memory, to be written by the next
// rewrite; the group takes its remembered name back.
TEST_F(GroupPanelTest, ARefusedRenameGivesTheGroupItsRememberedNameBack) {
  CPhoneBookDialog& w = Open();
  GroupEntry* engines = MakeGroup(w, "Engines");
  Click(w.m_hWnd, kIdModifyGroups);
  engines->SetName("Ghost");
  // SetName changed memory alone and the box still lists "Engines". Marking the name as modified
  // gives the commit something to do.
  w.SetModifiedGroupFields(kModGroupName);
  RecordedMessages().clear();
  // A null handle stands for no window receiving the focus.
  EXPECT_FALSE(w.CommitGroupRename(HWND()));
  EXPECT_TRUE(RecordedMessages().empty());
  EXPECT_EQ(engines->Name(), "Engines");
  EXPECT_EQ(Text(w.m_hWnd, kIdGroupName), "Engines");
  // Adding a member makes the group's record be written again, which would bring "Ghost" into the
  // file had it stayed in memory.
  AddByFields(w, "Ada", "Lovelace", "555 1815");
  // Index -1 applies to all rows and clears the selection, so that Ada alone is added.
  w.m_list.SetItemState(-1, 0, LVIS_SELECTED);
  SelectRows(w, {RowOf(w, "Ada Lovelace")});
  Click(w.m_hWnd, kIdAddSelected);
  EXPECT_EQ(StoredName(*engines), "Engines") << "the next rewrite";
}

TEST_F(GroupPanelTest, DeletingTheOnlyGroupLeavesTheNoGroupsState) {
  CPhoneBookDialog& w = Open();
  GroupEntry* engines = MakeGroup(w, "Engines");
  // Taken before the deletion, as the group must not be used after it.
  std::int32_t record = engines->RecordNumber();
  Click(w.m_hWnd, kIdModifyGroups);
  RecordedMessages().clear();
  Click(w.m_hWnd, kIdDeleteGroup);
  EXPECT_TRUE(RecordedMessages().empty()) << "no confirmation";
  EXPECT_TRUE(ThePhoneBook().groups.empty());
  EXPECT_EQ(w.m_groupName.GetCount(), 0);
  // The four lines are the prompt of the no-groups state again.
  EXPECT_EQ(MemberLines(w).size(), 4u);
  EXPECT_FALSE(Enabled(w.m_hWnd, kIdDeleteGroup));
  PhoneBookFile file(kTestDatabase, 1, nullptr);
  RecordBuffer held;
  file.ReadRecord(static_cast<std::uint32_t>(record), held);
  EXPECT_NE(RecordU32(held, kRecType), kTypeGroup) << "its record freed";
}

}  // namespace
}  // namespace dialcard::test
