// Loading the database into the phone book: creation, renumbering, damaged
// records, and writing groups of more than 80 members.
#include <gtest/gtest.h>

#include <filesystem>

#include "fax/addressbook/crossref_allocator.h"
#include "fax/addressbook/phonebook_store.h"
#include "fax/addressbook/tests/store_fixture.h"
#include "platform/base/byte_order.h"

namespace dialcard::test {
namespace {

// Checks loading and saving at byte level: a test lays down a database or an INI, calls the store,
// then compares the book in memory, the bytes on disk and the recorded messages. ThePhoneBook() is
// one object shared by the whole process, so a load has to be balanced by an unload before the
// next test. The other shared state is NextCrossRefNumber in the INI, which carries numbering from
// one load to the next. A database file is closed before its bytes are read or it is loaded.
constexpr char kPath[] = "C:\\pb.dat";
constexpr char kIni[] = "C:\\prod.ini";

class LoadTest : public StoreTest {
 protected:
  // Tests leave the book loaded when they end, even after a failed assertion. Unloading until the
  // count is zero keeps their entries out of the next test.
  ~LoadTest() override {
    while (ThePhoneBook().use_count > 0) UnloadPhoneBook();
  }
  // A database of the records given (cross-reference number, type).
  void WriteDatabase(const std::vector<std::pair<std::uint32_t, std::uint32_t>>& records) {
    PhoneBookFile file(kPath, 1, nullptr);
    ASSERT_EQ(file.Open(), 1);
    // Counts only persons and groups, so names follow that order and not the record number: a
    // person, a type 9 record and a group become P1, no name, G2.
    int i = 0;
    for (auto [number, type] : records) {
      RecordBuffer record = NewRecord(number, type);
      if (type == kTypePerson) PersonEntry("", "P" + std::to_string(++i), "", "555", "", "").WriteBody(record);
      if (type == kTypeGroup) GroupEntry("G" + std::to_string(++i)).WriteBody(record);
      ASSERT_GT(file.AppendRecord(record), 0);
    }
  }
  std::uint32_t StoredCrossRef(std::uint32_t record) {
    // Records are numbered from 1 and follow an 88-byte header, 392 bytes each, with the
    // cross-reference number at byte 4. Record 5 therefore has its number at 88 + 4 * 392 + 4 =
    // 1660.
    return lumaro::LoadLE32(HostBytes(kPath).data() + 88 + (record - 1) * 392 + 4);
  }
};

TEST_F(LoadTest, TheDatabasePathComesFromTheProductIniWithItsMacros) {
  auto write_ini = [&](const std::string& text) { WriteHostBytes(kIni, std::vector<std::uint8_t>(text.begin(), text.end())); };
  struct Case {
    const char* what;
    std::string ini;
    std::string path;
  };
  const Case cases[] = {
      {"macros expanded from the global strings",
       "[Global Strings]\r\nBookDir=C:\\BOOKS\r\n[Database Files]\r\nAddressBook=$BookDir$\\pb.dat\r\n",
       "C:\\BOOKS\\pb.dat"},
      {"no key, no path", "[Database Files]\r\nOther=x\r\n", ""},
      {"a long path comes back as long as the load refuses",
       "[Database Files]\r\nAddressBook=C:\\" + std::string(400, 'a') + "\r\n", "C:\\" + std::string(277, 'a')},
  };
  for (const Case& c : cases) {
    write_ini(c.ini);
    EXPECT_EQ(PhoneBookDatabasePath(kIni), c.path) << c.what;
  }
  // The INI of the last case is still on disk, so this load gets its path of 3 + 277 = 280
  // characters. The long case has to stay last in the table.
  LoadPhoneBook(PhoneBookDatabasePath(kIni), kIni, 1, nullptr);
  EXPECT_EQ(RecordedMessages().size(), 1u) << "the cut path is refused with a message";
}

TEST_F(LoadTest, AMissingDatabaseIsCreatedEmpty) {
  LoadPhoneBook(kPath, kIni, 1, nullptr);
  std::vector<std::uint8_t> bytes = HostBytes(kPath);
  // 88 bytes are a header with no record after it; the record count is at offset 56.
  ASSERT_EQ(bytes.size(), 88u);
  EXPECT_EQ(lumaro::LoadLE32(bytes.data() + 56), 0u);
  EXPECT_EQ(ThePhoneBook().use_count, 1);
  EXPECT_TRUE(ThePhoneBook().persons.empty());
  EXPECT_TRUE(RecordedMessages().empty());
}

TEST_F(LoadTest, AfterLoadingADatabaseWithoutNumbersTheFirstNumberIsStillFiveHundredAndOne) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> records;
    std::uint32_t next;  // what the allocator answers after the load
  };
  const Case cases[] = {
      {"an empty database", {}, 501},
      {"a person without a number is given the first", {{0, kTypePerson}}, 502},
  };
  for (const Case& c : cases) {
    // Both files go before each case: a counter left in the INI would move the first number past
    // 501, and an old database would be appended to.
    std::filesystem::remove(HostPath(kIni));
    std::filesystem::remove(HostPath(kPath));
    WriteDatabase(c.records);
    LoadPhoneBook(kPath, kIni, 1, nullptr);
    if (!c.records.empty()) {
      EXPECT_EQ(StoredCrossRef(1), 501u) << c.what;
    }
    CrossRefAllocator numbers(1, kIni);
    // Next() also moves the stored counter on. For the unnumbered person the load uses up 501,
    // this call answers 502, and the INI then holds 503.
    EXPECT_EQ(numbers.Next(), c.next) << c.what;
    EXPECT_EQ(GetPrivateProfileInt("PhoneBook Generic", "NextCrossRefNumber", 0, kIni), c.next + 1) << c.what;
    UnloadPhoneBook();
  }
}

TEST_F(LoadTest, NumbersThatAreZeroOrTakenAreRenumberedAboveTheHighestAndRewritten) {
  // The highest number present is 700, so new ones start at 701. Persons are numbered before
  // groups: record 2 gets 701, record 3 gets 702, and only then does the second 650 get 703,
  // leaving 704 in the INI.
  WriteDatabase({{700, kTypePerson}, {0, kTypePerson}, {700, kTypePerson}, {650, kTypeGroup}, {650, kTypeGroup}});
  LoadPhoneBook(kPath, kIni, 1, nullptr);
  PhoneBook& book = ThePhoneBook();
  EXPECT_EQ(book.persons.size(), 3u);
  EXPECT_EQ(book.groups.size(), 2u);
  struct Case {
    const char* what;
    std::uint32_t record, number;
  };
  for (Case c : {Case{"a unique person keeps its number", 1, 700}, Case{"a zero is renumbered", 2, 701},
                 Case{"a duplicate person is renumbered", 3, 702}, Case{"the first group keeps its number", 4, 650},
                 Case{"a duplicate group is renumbered after the persons", 5, 703}})
    EXPECT_EQ(StoredCrossRef(c.record), c.number) << c.what;
  EXPECT_EQ(GetPrivateProfileInt("PhoneBook Generic", "NextCrossRefNumber", 0, kIni), 704u);
  EXPECT_TRUE(RecordedMessages().empty());
}

TEST_F(LoadTest, AnUnknownRecordTypeIsReportedInBothPassesAndTheRestLoads) {
  WriteDatabase({{501, kTypePerson}, {502, 9}, {503, kTypeGroup}});
  LoadPhoneBook(kPath, kIni, 1, nullptr);
  // One bad record gives two messages because each pass over the file reports it; neither pass
  // stops there, so the group behind it still loads.
  ASSERT_EQ(RecordedMessages().size(), 2u);
  for (const RecordedMessage& m : RecordedMessages()) {
    EXPECT_EQ(m.text, "Encountered record type 9 at record number 2");
    EXPECT_EQ(m.caption, "Database File Error");
    EXPECT_EQ(m.style, 0xB1011838u);
  }
  EXPECT_EQ(ThePhoneBook().persons.size(), 1u);
  EXPECT_EQ(ThePhoneBook().groups.size(), 1u);
}

TEST_F(LoadTest, AGroupOfEightyFiveMembersIsStoredWithEightyAfterAWarning) {
  GroupEntry group("Everyone");
  group.SetCrossRef(900);
  std::vector<std::unique_ptr<PersonEntry>> persons;
  for (int i = 0; i < 85; ++i) {
    persons.push_back(std::make_unique<PersonEntry>(1000 + i, 0));
    group.AddMember(persons.back().get(), true);
  }
  {
    // The block closes the file before its bytes are read back below.
    PhoneBookFile file(kPath, 1, nullptr);
    ASSERT_EQ(file.Open(), 1);
    ASSERT_TRUE(WriteGroupRecord(file, group));
  }
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].text, "One or more members of group \"Everyone\" will be lost.");
  EXPECT_EQ(RecordedMessages()[0].caption, "Group Members Lost");
  std::vector<std::uint8_t> bytes = HostBytes(kPath);
  EXPECT_EQ(lumaro::LoadLE32(bytes.data() + 88 + 48), 80u);
  // Members are stored as an array of 32-bit numbers from byte 52 of the record, after the count
  // at byte 48. Entry 79 is the 80th and last one kept, 1000 + 79 = 1079; 1080 to 1084 are lost.
  EXPECT_EQ(lumaro::LoadLE32(bytes.data() + 88 + 52 + 79 * 4), 1079u);
  // The group holds plain pointers to persons the vector owns, and the vector, declared later, is
  // destroyed first. The links are dropped while both ends still exist.
  group.RemoveAllMembers(true);
}

TEST_F(LoadTest, AnEntryThatGetsNoNumberIsReportedAndDropped) {
  // 4294967295 is the largest 32-bit value, so the counter has no room to go on. It must be in the
  // INI before the load; P1 then fails, while the person numbered 600 needs no new number and
  // loads.
  WritePrivateProfileString("PhoneBook Generic", "NextCrossRefNumber", "4294967295", kIni);
  WriteDatabase({{0, kTypePerson}, {600, kTypePerson}});
  LoadPhoneBook(kPath, kIni, 1, nullptr);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].text, "Unable to assign a cross reference number to\nP1");
  EXPECT_EQ(RecordedMessages()[0].caption, "Software Error");
  EXPECT_EQ(ThePhoneBook().persons.size(), 1u);
  EXPECT_EQ(StoredCrossRef(1), 0u) << "the record is left as it was";
}

TEST_F(LoadTest, SavingWritesEveryEntryUnlessTheIniSaysNot) {
  LoadPhoneBook(kPath, kIni, 1, nullptr);
  auto* person = new PersonEntry("", "Ann", "Lee", "555", "", "");
  person->SetCrossRef(501);
  // The map key has to equal the number given with SetCrossRef, since entries are filed under it.
  ThePhoneBook().persons[501] = person;
  WritePrivateProfileString("PhoneBook Generic", "SaveUponExit", "0", kIni);
  SavePhoneBook(kPath, kIni, 1, nullptr);
  EXPECT_EQ(HostBytes(kPath).size(), 88u);
  // This save is not given kIni, so SaveUponExit=0 does not apply and the person is written as
  // record 1, growing the file from 88 to 480 bytes.
  SavePhoneBook(kPath, "", 1, nullptr);
  EXPECT_EQ(HostBytes(kPath).size(), 88u + 392);
  EXPECT_EQ(person->RecordNumber(), 1);
  EXPECT_EQ(StoredCrossRef(1), 501u);
}

TEST_F(LoadTest, APathOfTwoHundredEightyCharactersIsRefused) {
  std::string path = "C:\\" + std::string(277, 'p');
  LoadPhoneBook(path, kIni, 1, nullptr);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  // rfind with position 0 can match only at the start, so this tests the beginning of the message
  // and leaves the rest of its text open.
  EXPECT_EQ(RecordedMessages()[0].text.rfind("All or part of the path is invalid.", 0), 0u);
}

}  // namespace
}  // namespace dialcard::test
