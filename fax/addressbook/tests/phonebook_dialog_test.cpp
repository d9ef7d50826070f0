// The phone book window's entry mode, driven as a person would: adding,
// the save prompts, applying with the duplicate check, removing, closing,
// the speed-dial box and its groups, the window's look.
#include "fax/addressbook/phonebook_file.h"
#include "fax/addressbook/tests/phonebook_dialog_fixture.h"
#include "fax/addressbook/tests/picture_markers.h"

namespace dialcard::test {
namespace {

using EntryFlowTest = PhoneBookDialogTest;

// Add needs a name and a fax number together, and a last name alone is enough of a name. Turing is
// added first but listed second, which shows that the list sorts by display name and not by order
// of entry.
TEST_F(EntryFlowTest, TypingANameAndFaxEnablesAddAndAddingListsThePersonSortedAndClearsTheFields) {
  CPhoneBookDialog& w = Open();
  EXPECT_FALSE(Enabled(w.m_hWnd, kIdAdd)) << "nothing typed";
  Type(w.m_hWnd, kIdLast, "Turing");
  EXPECT_FALSE(Enabled(w.m_hWnd, kIdAdd)) << "a name without a fax number";
  Type(w.m_hWnd, kIdFax, "555 1912");
  EXPECT_TRUE(Enabled(w.m_hWnd, kIdAdd)) << "a name and a fax number";
  Click(w.m_hWnd, kIdAdd);
  AddByFields(w, "Ada", "Lovelace", "555 1815");
  ASSERT_EQ(w.m_list.GetItemCount(), 2);
  EXPECT_EQ(w.m_list.EntryAt(0)->DisplayName(), "Ada Lovelace") << "sorted by name";
  EXPECT_EQ(w.m_list.EntryAt(1)->DisplayName(), "Turing");
  for (int id : {kIdFirst, kIdLast, kIdFax}) EXPECT_EQ(Text(w.m_hWnd, id), "") << id;
  EXPECT_FALSE(Enabled(w.m_hWnd, kIdAdd));
  // The pixel counts below read this picture, so it is written first, while the fields are empty
  // and no row has been selected.
  ASSERT_TRUE(lumaro::dialog::WriteWindowImage(w.m_hWnd, "PHONEBOOK.PNG"));

  // The pictures, each where it belongs: the arrow in the gap under "Add
  // to Phone Book", the groups in the group panel's place.
  RECT add = InWindowImage(w.m_hWnd, ::GetDlgItem(w.m_hWnd, kIdAdd));
  // A strip 8 pixels high and as wide as the button, starting at its lower edge.
  RECT under_add{add.left, add.bottom, add.right, add.bottom + 8};
  RECT panel = InWindowImage(w.m_hWnd, ::GetDlgItem(w.m_hWnd, kIdGroupBox));
  RECT whole{0, 0, 2000, 2000};
  EXPECT_GT(PixelsOfColour("PHONEBOOK.PNG", under_add, kAddArrowMarker), 20) << "the arrow under Add";
  EXPECT_GT(PixelsOfColour("PHONEBOOK.PNG", panel, kGroupsMarker), 300) << "the groups' picture";
  // Equal counts for the panel and for the whole picture mean that no pixel of this colour lies
  // outside the panel.
  EXPECT_EQ(PixelsOfColour("PHONEBOOK.PNG", whole, kGroupsMarker),
            PixelsOfColour("PHONEBOOK.PNG", panel, kGroupsMarker)) << "nowhere else";
  EXPECT_EQ(PixelsOfColour("PHONEBOOK.PNG", whole, kAddTypedMarker), 0) << "the panel's arrows stay hidden";
  EXPECT_EQ(PixelsOfColour("PHONEBOOK.PNG", whole, kBulbMarker), 0) << "the tips button stays hidden";
}

// Selecting another row while the shown entry has an unsaved edit brings up a prompt. No drops the
// edit, Yes applies it, and a Yes that cannot be applied leaves the selection's change undone in
// the fields, so Lovelace stays shown and her stored number stays 555 1815.
TEST_F(EntryFlowTest, TheSavePromptOnSelectingAnotherEntry) {
  struct Case {
    const char* what;
    int answer;
    const char* typed_fax;      // the edit made to Ada's fax number
    const char* shown_after;    // the last name in the fields afterwards
    const char* ada_fax_after;  // Ada's stored fax number
    const char* message;        // the second message, if any
  };
  const Case cases[] = {
      {"No discards the edit and shows the other entry", IDNO, "555 0000", "Turing", "555 1815", nullptr},
      {"Yes applies the edit first", IDYES, "555 0000", "Turing", "555 0000", nullptr},
      {"Yes with an incomplete entry keeps the old one shown", IDYES, "", "Lovelace", "555 1815",
       "Required Fields Missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CPhoneBookDialog& w = Open();
    AddByFields(w, "Ada", "Lovelace", "555 1815");
    AddByFields(w, "", "Turing", "555 1912");
    SelectRows(w, {RowOf(w, "Ada Lovelace")});
    ASSERT_EQ(Text(w.m_hWnd, kIdLast), "Lovelace");
    Type(w.m_hWnd, kIdFax, c.typed_fax);
    // Typing an empty text sends no keys and only leaves the old number selected, so Backspace is
    // needed to delete it.
    if (std::string(c.typed_fax).empty()) {
      ::SetFocus(::GetDlgItem(w.m_hWnd, kIdFax));
      lumaro::dialog::PressKey(VK_BACK);
      lumaro::dialog::PumpInput();
    }
    EXPECT_TRUE(Enabled(w.m_hWnd, kIdApply)) << "an edit of the shown entry";
    // Messages from the set-up are dropped so that index 0 below is the prompt itself.
    RecordedMessages().clear();
    // The answer is queued before the click because the message box opens and is answered inside
    // SelectRows.
    MessageAnswers() = {c.answer};
    SelectRows(w, {RowOf(w, "Turing")});
    ASSERT_FALSE(RecordedMessages().empty());
    EXPECT_EQ(RecordedMessages()[0].caption, "Confirm Entry Modifications");
    EXPECT_NE(RecordedMessages()[0].text.find("Ada Lovelace"), std::string::npos);
    if (c.message) {
      ASSERT_EQ(RecordedMessages().size(), 2u);
      EXPECT_EQ(RecordedMessages()[1].caption, c.message);
    } else {
      EXPECT_EQ(RecordedMessages().size(), 1u);
    }
    EXPECT_EQ(Text(w.m_hWnd, kIdLast), c.shown_after);
    // The row is looked up again by name, and the fax is read from the entry and not from the
    // field, which may show the other person by now.
    PhoneBookEntry* ada = w.m_list.EntryAt(RowOf(w, "Ada Lovelace"));
    ASSERT_TRUE(ada);
    EXPECT_EQ(static_cast<PersonEntry*>(ada)->Fax(), c.ada_fax_after);
    // Every case starts from an empty book. The window goes first, as its list refers to the
    // entries, then the entries, then the database file that would bring them back.
    w.DestroyWindow();
    windows_.clear();
    DeleteAllEntries();
    ::DeleteFile(kTestDatabase);
  }
}

TEST_F(EntryFlowTest, ApplyingAChangeThatDuplicatesAnotherPersonIsRefused) {
  CPhoneBookDialog& w = Open();
  AddByFields(w, "Ada", "Lovelace", "555 1815");
  AddByFields(w, "Ada", "Byron", "555 1815");
  SelectRows(w, {RowOf(w, "Ada Byron")});
  // Only the capitals differ from the other entry, so the duplicate check has to ignore case. The
  // message names the existing person as stored, "Ada Lovelace", not as typed.
  Type(w.m_hWnd, kIdLast, "LOVELACE");
  RecordedMessages().clear();
  Click(w.m_hWnd, kIdApply);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].caption, "Duplicate Entry");
  EXPECT_NE(RecordedMessages()[0].text.find("\"Ada Lovelace\""), std::string::npos);
  EXPECT_GE(RowOf(w, "Ada Byron"), 0) << "nothing changed";
}

TEST_F(EntryFlowTest, RemovingAMemberOfTwoGroupsTakesItOutOfBothAndRewritesThem) {
  CPhoneBookDialog& w = Open();
  AddByFields(w, "Ada", "Lovelace", "555 1815");
  auto* ada = static_cast<PersonEntry*>(w.m_list.EntryAt(0));
  for (const char* name : {"Engines", "Poets"}) {
    auto* g = new GroupEntry(name);
    g->AddMember(ada, true);
    // The group's number is read only after this call, because nothing before it has given the new
    // group one. Filing the group under CrossRef() earlier would use the wrong key.
    ASSERT_TRUE(w.AddGroupRecord(*g, kSendNever));
    ThePhoneBook().groups[g->CrossRef()] = g;
    w.m_list.AddGroupRow(*g);
  }
  SelectRows(w, {RowOf(w, "Ada Lovelace")});
  RecordedMessages().clear();
  Click(w.m_hWnd, kIdRemove);
  EXPECT_TRUE(RecordedMessages().empty()) << "no confirmation";
  EXPECT_EQ(ThePhoneBook().persons.size(), 0u);
  PhoneBookFile file(kTestDatabase, 1, nullptr);
  for (auto& [number, group] : ThePhoneBook().groups) {
    EXPECT_EQ(group->MemberCount(), 0u) << group->Name();
    RecordBuffer record;
    ASSERT_EQ(file.ReadRecord(static_cast<std::uint32_t>(group->RecordNumber()), record), group->RecordNumber());
    // A fresh entry filled from the stored record shows what is on disk; the check above covers
    // only the group in memory.
    GroupEntry stored;
    stored.ReadBody(record);
    EXPECT_EQ(stored.MemberCount(), 0u) << group->Name() << " rewritten without her";
  }
}

TEST_F(EntryFlowTest, EscClosesSilentlyWhileCloseAsksToSaveTheTypedEntry) {
  {
    // The inner block ends this reference before windows_.clear() destroys the object it refers
    // to.
    CPhoneBookDialog& w = Open();
    Type(w.m_hWnd, kIdLast, "Turing");
    Type(w.m_hWnd, kIdFax, "555 1912");
    RecordedMessages().clear();
    // Calls the handler for Esc directly. No answer is queued, since no question is expected, and
    // the typed person is thrown away.
    w.OnCancel();
    EXPECT_TRUE(RecordedMessages().empty()) << "Esc";
    EXPECT_EQ(ThePhoneBook().persons.size(), 0u);
    w.DestroyWindow();
  }
  windows_.clear();
  CPhoneBookDialog& w = Open();
  Type(w.m_hWnd, kIdLast, "Turing");
  Type(w.m_hWnd, kIdFax, "555 1912");
  RecordedMessages().clear();
  MessageAnswers() = {IDYES};
  // IDOK is the Close button here: with a complete entry in the fields it asks first, and Yes adds
  // the person before closing.
  Click(w.m_hWnd, IDOK);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].caption, "Confirm Entry");
  EXPECT_EQ(ThePhoneBook().persons.size(), 1u) << "Yes adds the typed person";
}

TEST_F(EntryFlowTest, ClearingTheSpeedDialOfASpeedDialGroupsMemberAsksAndCancelKeepsIt) {
  CPhoneBookDialog& w = Open();
  AddByFields(w, "Ada", "Lovelace", "555 1815");
  auto* ada = static_cast<PersonEntry*>(w.m_list.EntryAt(0));
  // Both the member and the group get a slot, 12 and 90. Clearing the member's slot matters only
  // because the group she belongs to has one as well.
  ada->SetSlot(12);
  auto* g = new GroupEntry("Engines");
  g->AddMember(ada, true);
  ASSERT_TRUE(w.AddGroupRecord(*g, kSendNever));
  ThePhoneBook().groups[g->CrossRef()] = g;
  g->SetSlot(90);
  w.m_list.AddGroupRow(*g);
  // Cancel has to come first: it leaves slot, membership and box as they were, so the OK round can
  // start from the same state. After OK there would be nothing left to ask about.
  for (int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
    SelectRows(w, {RowOf(w, "Ada Lovelace")});
    std::vector<std::string> listed;
    // Set anew each round because it refers to that round's list and answer. It runs while Apply
    // is being handled, so the listed group is known as soon as Click returns.
    responders_["Groups With Speed Dial Assignments"] = [&](HWND dialog) {
      char line[64] = "";
      ::SendDlgItemMessage(dialog, 6158, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
      listed.push_back(line);
      EXPECT_TRUE(lumaro::dialog::WriteWindowImage(dialog, "SPEED_DIAL_GROUPS.PNG"));
      lumaro::dialog::ClickDlgItem(dialog, answer);
    };
    ::SetFocus(::GetDlgItem(::GetDlgItem(w.m_hWnd, kIdSpeedDial), kComboFieldId));
    ::SendMessage(::GetFocus(), EM_SETSEL, 0, -1);
    // Deleting the selected text by key makes the box see an edit as it would from a keyboard,
    // which is what Apply then acts on.
    lumaro::dialog::PressKey(VK_DELETE);
    lumaro::dialog::PumpInput();
    PumpMessages();
    Click(w.m_hWnd, kIdApply);
    // Exactly one entry means the question came up once in this round, not again while the answer
    // was carried out.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], "Engines");
    if (answer == IDCANCEL) {
      EXPECT_EQ(ada->Slot(), 12);
      EXPECT_TRUE(g->HasMember(ada));
      EXPECT_EQ(Text(w.m_hWnd, kIdSpeedDial), "12") << "the box reset";
    } else {
      // OK does two things together: the person loses the slot and also leaves the group, so no
      // speed-dial group keeps a member without one.
      EXPECT_EQ(ada->Slot(), kNoSlot);
      EXPECT_FALSE(g->HasMember(ada));
    }
  }
}

TEST_F(EntryFlowTest, ChoosingASpeedDialWithTwoRowsSelectedIsRefused) {
  CPhoneBookDialog& w = Open();
  AddByFields(w, "Ada", "Lovelace", "555 1815");
  AddByFields(w, "", "Turing", "555 1912");
  SelectRows(w, {0, 1});
  ASSERT_EQ(w.m_list.GetSelectedCount(), 2u);
  RecordedMessages().clear();
  // The box is enabled by hand so that the choice reaches the handler, which has to refuse it on
  // its own whatever the state of the control.
  w.m_personSpeedDial.EnableWindow(TRUE);
  w.m_personSpeedDial.SetCurSel(5);
  // SetCurSel changes the selection without notifying the parent, so the notification is sent
  // here, with the control's id in the low word and CBN_SELCHANGE in the high word.
  w.SendMessage(WM_COMMAND, MAKELONG(kIdSpeedDial, CBN_SELCHANGE), static_cast<LPARAM>(w.m_personSpeedDial.m_hWnd.Value()));
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].caption, "Too Many Selections");
  EXPECT_EQ(Text(w.m_hWnd, kIdSpeedDial), "") << "the box emptied";
}

TEST_F(EntryFlowTest, CancelWithANumberOutsideTheRangeInTheSpeedDialBoxShowsTheBoxsMessageAndStays) {
  // One text is a number above the range, the other is not a number at all; both get the same
  // message.
  for (const char* typed : {"100", "5a"}) {
    SCOPED_TRACE(typed);
    CPhoneBookDialog& w = Open();
    ::SetWindowText(::GetDlgItem(::GetDlgItem(w.m_hWnd, kIdSpeedDial), kComboFieldId), typed);
    RecordedMessages().clear();
    // Unlike a half-typed person, which Cancel drops in silence, a bad speed dial stops it, and
    // the window stays visible.
    w.OnCancel();
    ASSERT_EQ(RecordedMessages().size(), 1u);
    EXPECT_EQ(RecordedMessages()[0].caption, "Invalid Speed Dial Number");
    EXPECT_TRUE(::IsWindowVisible(w.m_hWnd)) << "the dialog stays";
    w.DestroyWindow();
    windows_.clear();
  }
}

TEST_F(EntryFlowTest, ASystemColourChangeGivesTheGroupBoxesTheWindowColour) {
  CPhoneBookDialog& w = Open();
  auto field_background = [&](int id) {
    // A memory device context receives the colours. The box is sent the message its edit field
    // would send before painting, and the background it sets is read back before the context is
    // deleted.
    HDC dc = ::CreateCompatibleDC(HDC());
    HWND box = ::GetDlgItem(w.m_hWnd, id);
    ::SendMessage(box, WM_CTLCOLOREDIT, dc.Value(), ::GetDlgItem(box, kComboFieldId).Value());
    COLORREF colour = ::GetBkColor(dc);
    ::DeleteDC(dc);
    return colour;
  };
  // A COLORREF is laid out as 0x00BBGGRR, so this is red 7F, green 0 and blue 7F.
  EXPECT_EQ(field_background(kIdGroupName), 0x007F007Fu) << "purple at first";
  // The system colours themselves do not change; the message alone makes the boxes give up their
  // own colour for the window colour.
  w.SendMessage(WM_SYSCOLORCHANGE, 0, 0);
  for (int id : {kIdGroupName, kIdGroupSpeedDial, kIdSpeedDial})
    EXPECT_EQ(field_background(id), ::GetSysColor(COLOR_WINDOW)) << id;
}

TEST_F(EntryFlowTest, RecordComboBoxChildFindsTheFieldOfBothSpeedDialBoxes) {
  CPhoneBookDialog& w = Open();
  for (int id : {kIdSpeedDial, kIdGroupSpeedDial}) {
    HWND field = HWND();
    ::EnumChildWindows(::GetDlgItem(w.m_hWnd, id), RecordComboBoxChild, reinterpret_cast<LPARAM>(&field));
    EXPECT_TRUE(field) << id;
    EXPECT_EQ(field, ::GetDlgItem(::GetDlgItem(w.m_hWnd, id), kComboFieldId)) << id;
  }
  HWND untouched = HWND();
  // With no readable class the callback returns TRUE, so the enumeration goes on to the next
  // child, and the result is left null.
  EXPECT_TRUE(RecordComboBoxChild(HWND::FromValue(0x7FFFFFF0u), reinterpret_cast<LPARAM>(&untouched)))
      << "a window whose class cannot be read";
  EXPECT_FALSE(untouched);
}

}  // namespace
}  // namespace dialcard::test
