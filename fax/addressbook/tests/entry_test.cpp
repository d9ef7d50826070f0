// Names, columns and order of persons and groups; slots and group re-links.
#include <gtest/gtest.h>

#include "fax/addressbook/phonebook_entry.h"
#include "fax/addressbook/tests/store_fixture.h"

namespace dialcard::test {
namespace {

// Builds persons and groups in memory and checks the texts they show, the order Compare gives
// them, and the links they keep to slots and to each other. Names depend on the root language and
// comparison on the root code page, so tests that rely on these set them before building entries.
// The slot and group tests also work on the shared phone book, whose speed-dial table and maps
// must agree with the entries.
class EntryTest : public StoreTest {};

// Reduces a comparison to -1, 0 or 1, so that tests depend on its direction and not on its size.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST_F(EntryTest, NamesFollowTheUsersLanguage) {
  struct Case {
    const char* language;
    const char* full;
    const char* short_name;
  };
  // The title comes first in ENU and last in CHS and KOR, but the sort key is last name then first
  // name in all three.
  const Case cases[] = {
      {"ENU", "Dr Ann Lee", "Ann Lee"},
      {"CHS", "Lee Ann Dr", "Lee Ann"},
      {"KOR", "Lee Ann Dr", "Lee Ann"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(lumaro::SetRootLanguage(c.language));
    PersonEntry person("Dr", "Ann", "Lee", "555", "", "Acme");
    EXPECT_EQ(person.DisplayName(), c.full) << c.language;
    EXPECT_EQ(person.ColumnText(0), c.full) << c.language;
    EXPECT_EQ(person.ColumnText(1), c.short_name) << c.language;
    EXPECT_EQ(person.SortKey(0), "Lee Ann") << c.language;
    // Passing true asks for the last name first, which changes the result in ENU alone.
    EXPECT_EQ(person.DisplayName(true), "Lee Ann Dr") << c.language;
  }
  ASSERT_TRUE(lumaro::SetRootLanguage("ENU"));
  // Without a name the company stands in for it, and the speed-dial form keeps its first 16
  // characters.
  PersonEntry company_only("", "", "", "555", "", "A very long company name");
  EXPECT_EQ(company_only.DisplayName(), "A very long company name");
  EXPECT_EQ(company_only.SpeedDialName(), "A very long comp");
  // With neither name nor company, the fax number is what is left to show.
  PersonEntry fax_only("", "", "", "555-0199", "", "");
  EXPECT_EQ(fax_only.DisplayName(), "555-0199");
}

TEST_F(EntryTest, PersonsWithoutASlotSortAfterTheNumberedOnes) {
  PersonEntry with("", "A", "A", "1", "", "");
  PersonEntry without("", "B", "B", "2", "", "");
  with.SetSlot(7);
  EXPECT_EQ(with.SortKey(4), "07");
  // The character ':' follows '9' in ASCII, so "::" sorts after every two-digit slot, "99"
  // included.
  EXPECT_EQ(without.SortKey(4), "::");
  EXPECT_LT(with.Compare(without, 4), 0);
  EXPECT_GT(without.Compare(with, 4), 0);
}

TEST_F(EntryTest, TiesAreBrokenByShortNameCompanyFaxAndSlot) {
  struct Case {
    const char* what;
    int column;
    PersonEntry a, b;
    int sign;
  };
  // The rows are built so that a wrong key order turns the sign: in the second, company B against
  // C gives -1, while fax 1 against 0 would give 1.
  Case cases[] = {
      {"column 0 is the name, case ignored", 0, {"", "ann", "lee", "1", "", ""}, {"", "Ann", "Lee", "1", "", ""}, 0},
      {"same name: company decides before fax", 0, {"", "A", "L", "1", "", "B"}, {"", "A", "L", "0", "", "C"}, -1},
      {"fax column: same fax, the name decides", 2, {"", "B", "L", "1", "", ""}, {"", "A", "L", "1", "", ""}, 1},
      {"column 5 starts with the name", 5, {"", "A", "L", "9", "", ""}, {"", "B", "L", "1", "", ""}, -1},
  };
  for (Case& c : cases) EXPECT_EQ(Sign(c.a.Compare(c.b, c.column)), c.sign) << c.what;
}

TEST_F(EntryTest, AGroupAgainstAPersonComesFirstOrLastByColumnBothWays) {
  GroupEntry group("Sales");
  PersonEntry person("", "Zed", "Adams", "1", "", "Acme");
  struct Case {
    int column;
    int group_sign;
  };
  // Columns 0 and 1 compare "Sales" with "Adams Zed".
  for (Case c : {Case{0, 1}, Case{1, 1}, Case{2, -1}, Case{3, 1}, Case{4, -1}, Case{5, -1}}) {
    // Both directions are checked because a sort needs Compare to be antisymmetric.
    EXPECT_EQ(Sign(group.Compare(person, c.column)), c.group_sign) << "column " << c.column;
    EXPECT_EQ(Sign(person.Compare(group, c.column)), -c.group_sign) << "column " << c.column;
  }
  EXPECT_EQ(group.ColumnText(2), "(group)");
  // The "(group)" text is for show only; the empty key puts a group before a person in the fax
  // column.
  EXPECT_EQ(group.SortKey(2), "");
}

// The name column orders as the joined "last first" text compares without
// case, whatever the shape of the names; renaming a person re-keys it.
TEST_F(EntryTest, TheNameOrderIsThatOfTheJoinedNames) {
  struct Name {
    std::string last, first;
  };
  // Some names differ in shape but join to the same text, as "lee" + "ann" and "lee ann" alone.
  // The two with a zero byte both end at "le" for the comparison, so neither what follows it nor
  // the first name counts.
  const Name names[] = {
      {"lee", "ann"}, {"Lee", "Ann"}, {"leeann", ""}, {"lee", ""}, {"", "lee"}, {"", ""},
      {"lee ann", ""}, {"lee", "a"}, {"le", "e"}, {"L\xE9" "e", "ann"}, {"l\xC9" "E", "ANN"}, {"lee", "\xE9"},
      {std::string("le\0z", 4), "b"}, {std::string("le\0a", 4), "c"}, {"Lee_", "x"}, {"lee@", "x"},
  };
  // The blank goes in only between two non-empty parts, so a lone first name starts the text.
  auto joined = [](const Name& n) {
    std::string text = n.last;
    if (!n.last.empty() && !n.first.empty()) text += ' ';
    return text + n.first;
  };
  // The byte 0xE9 is a letter under 1252 but a lead byte under 932, where it takes the next byte
  // with it.
  for (UINT code_page : {1252u, 932u}) {
    ASSERT_TRUE(lumaro::SetRootCodePage(code_page));
    for (const Name& x : names) {
      for (const Name& y : names) {
        PersonEntry a("", x.first, x.last, "1", "", "");
        PersonEntry b("", y.first, y.last, "1", "", "");
        int expected = Sign(lumaro::CompareNoCase(joined(x).c_str(), joined(y).c_str()));
        EXPECT_EQ(Sign(a.Compare(b, 1)), expected)
            << "'" << joined(x) << "' against '" << joined(y) << "' under " << code_page;
      }
    }
  }
  ASSERT_TRUE(lumaro::SetRootCodePage(1252));
  PersonEntry a("", "Ann", "Lee", "1", "", "");
  PersonEntry b("", "Bob", "Moe", "1", "", "");
  EXPECT_LT(a.Compare(b, 0), 0);
  // The comparison before this call used the old name; a key kept from then would still put Lee
  // before Moe.
  a.SetLast("Poe");
  EXPECT_GT(a.Compare(b, 0), 0);
  b.SetFirst("");
  b.SetLast("Zed");
  EXPECT_LT(a.Compare(b, 0), 0);
}

TEST_F(EntryTest, NamesCompareWithoutCaseUnderADoubleByteCodePage) {
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  PersonEntry a("", "\x83\x41", "abc", "1", "", "");
  PersonEntry b("", "\x83\x41", "ABC", "1", "", "");
  EXPECT_EQ(a.Compare(b, 0), 0);
}

TEST_F(EntryTest, SettingTheHeldSlotChangesNothing) {
  PersonEntry person("", "A", "B", "1", "", "");
  EXPECT_EQ(person.SetSlot(5), 1);
  // A repeated slot returns 0 and must not become the previous slot, which is still none here.
  EXPECT_EQ(person.SetSlot(5), 0);
  EXPECT_EQ(person.PreviousSlot(), kNoSlot);
  EXPECT_EQ(ThePhoneBook().speed_dial[5], &person);
  EXPECT_EQ(person.SetSlot(9), 1);
  EXPECT_EQ(person.PreviousSlot(), 5);
  // Moving from 5 to 9 must also clear the old table entry, or two slots would lead to one person.
  EXPECT_EQ(ThePhoneBook().speed_dial[5], nullptr);
  EXPECT_EQ(ThePhoneBook().speed_dial[9], &person);
  person.SetSlot(kNoSlot);
}

TEST_F(EntryTest, AGroupUpdateReportsAMissingMemberAndRelinksTheRest) {
  PhoneBook& book = ThePhoneBook();
  auto* kept = new PersonEntry(601, 1);
  auto* dropped = new PersonEntry(602, 2);
  auto* added = new PersonEntry(603, 3);
  for (PersonEntry* p : {kept, dropped, added}) book.persons[p->CrossRef()] = p;
  auto* group = new GroupEntry(700, 4);
  book.groups[700] = group;
  group->AddMember(kept, true);
  group->AddMember(dropped, true);
  RecordBuffer record = NewRecord(700, kTypeGroup);
  PutText(record, kGroupName, "Renamed");
  SetRecordU32(record, kGroupMemberCount, 4);
  // Against the held members 601 and 602: 601 stays, 999 is not in the book and gives the one
  // message, 603 is linked once though listed twice, and 602 is unlinked because the record no
  // longer names it.
  const std::uint32_t members[] = {601, 999, 603, 603};
  for (std::size_t i = 0; i < 4; ++i) SetRecordU32(record, kGroupMembers + 4 * i, members[i]);
  group->UpdateFromBody(record);
  EXPECT_EQ(group->Name(), "Renamed");
  EXPECT_EQ(group->Members(), (std::vector<PersonEntry*>{kept, added}));
  EXPECT_TRUE(kept->IsMemberOf(group));
  EXPECT_TRUE(added->IsMemberOf(group));
  EXPECT_FALSE(dropped->IsMemberOf(group));
  // The link back from the person must be single too, not only the group's list.
  EXPECT_EQ(added->Groups().size(), 1u);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].caption, "Database Corrupted");
}

}  // namespace
}  // namespace dialcard::test
