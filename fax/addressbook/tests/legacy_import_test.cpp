// The older text phone book: what is read from it, its conversion, and the
// files that must not be converted.
#include <gtest/gtest.h>

#include "fax/addressbook/legacy_text.h"
#include "fax/addressbook/phonebook_store.h"
#include "fax/addressbook/tests/store_fixture.h"
#include "platform/base/byte_order.h"

namespace dialcard::test {
namespace {

// Feeds the older text phone book to the parser and to the loader, and checks the result in memory
// and on disk. A text file is read, moved to its old name and replaced by a database under the
// same path; a second load must take that database as it is. The last two tests cover files that
// must stay untouched: a database locked by another holder, and a text whose old name is taken.
// Loading is counted in the shared phone book, so each load needs an unload.
constexpr char kIni[] = "C:\\prod.ini";

// Groups with slots (one outside 0-99), persons with groups (one unknown),
// CRLF and LF lines, a notes line of 120 characters and a slot taken twice.
const std::string kLegacy =
    "2 groups\r\n"
    "Sales\r\n"
    "5\r\n"
    "Family\n"
    "150\n"
    "3\r\n"
    "Dr\r\nAnn\r\nLee\r\nAcme\r\n555-0101\r\n555-0102\r\n7\r\n" +
    std::string(120, 'n') +
    "\r\n"
    "2:Sales:Nobody:\r\n"
    "\nBob\nKay\n\n555-0201\n\n7\nfriend\n1:Family:\n"
    "Mr\nCy\nPo\nPoCo\n555-0301\n\n-1\n\n0:\n";

class LegacyImportTest : public StoreTest {
 protected:
  // Unloads until the count is zero, because a failed ASSERT leaves a test before its own unload
  // and the next test would find the book loaded.
  ~LegacyImportTest() override {
    while (ThePhoneBook().use_count > 0) UnloadPhoneBook();
  }
  void WriteText(const std::string& path, const std::string& text) {
    WriteHostBytes(path, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  // Gives null when nobody has that first name, so callers check before use.
  PersonEntry* PersonNamed(const std::string& first) {
    for (auto& [n, p] : ThePhoneBook().persons)
      if (p->First() == first) return p;
    return nullptr;
  }
};

TEST_F(LegacyImportTest, TheReaderTakesWhatTheFormatHolds) {
  LegacyPhoneBook book = ParseLegacyPhoneBook(kLegacy);
  ASSERT_EQ(book.groups.size(), 2u);
  EXPECT_EQ(book.groups[0].slot, 5);
  EXPECT_EQ(book.groups[1].slot, -1) << "a slot outside 0-99 is none";
  ASSERT_EQ(book.persons.size(), 3u);
  // The line has 120 characters and 99 are kept. Were the other 21 left in place, they would be
  // read as the groups line, which the next check would show.
  EXPECT_EQ(book.persons[0].notes, std::string(99, 'n')) << "the rest of a long line is skipped";
  // The parser keeps the unknown name "Nobody"; only the conversion drops it.
  EXPECT_EQ(book.persons[0].groups, (std::vector<std::string>{"Sales", "Nobody"}));
  EXPECT_EQ(book.persons[1].first, "Bob");
  EXPECT_EQ(book.persons[2].slot, -1);

  struct Case {
    const char* what;
    std::string text;
    std::size_t groups, persons;
  };
  // The last text announces 3 groups but ends after A and B, so 2 are kept.
  const Case cases[] = {
      {"a count that is no number", "many\nx\n", 0, 0},
      {"a negative count", "-3\n0\n", 0, 0},
      {"a count larger than the lines left keeps what was read", "3\nA\n1\nB\n2\n", 2, 0},
  };
  for (const Case& c : cases) {
    LegacyPhoneBook b = ParseLegacyPhoneBook(c.text);
    EXPECT_EQ(b.groups.size(), c.groups) << c.what;
    EXPECT_EQ(b.persons.size(), c.persons) << c.what;
  }
}

TEST_F(LegacyImportTest, TheOldNameReplacesTheFilesOwnExtension) {
  struct Case {
    const char* path;
    const char* old_name;
  };
  // A dot in a folder name is no extension: in "C:\my.data\pb" the file has none, so ".old" is
  // appended.
  for (Case c : {Case{"C:\\pb.txt", "C:\\pb.old"}, Case{"C:\\my.data\\pb.txt", "C:\\my.data\\pb.old"},
                 Case{"C:\\my.data\\pb", "C:\\my.data\\pb.old"}, Case{"pb", "pb.old"}})
    EXPECT_EQ(LegacyOldName(c.path), c.old_name) << c.path;
}

TEST_F(LegacyImportTest, AnOldTextPhoneBookIsConvertedOnce) {
  for (const char* path : {"C:\\pb.txt", "C:\\my.data\\pb.txt"}) {
    std::string folder = std::string(path).substr(0, std::string(path).rfind('\\'));
    CreateDirectory(folder.c_str(), nullptr);
    WriteText(path, kLegacy);
    LoadPhoneBook(path, kIni, 1, nullptr);
    EXPECT_TRUE(RecordedMessages().empty()) << path;
    // The original text survives byte for byte under its old name.
    EXPECT_EQ(HostBytes(LegacyOldName(path)), std::vector<std::uint8_t>(kLegacy.begin(), kLegacy.end())) << path;
    PhoneBook& book = ThePhoneBook();
    ASSERT_EQ(book.persons.size(), 3u) << path;
    ASSERT_EQ(book.groups.size(), 2u) << path;
    PersonEntry* ann = PersonNamed("Ann");
    PersonEntry* bob = PersonNamed("Bob");
    ASSERT_TRUE(ann && bob);
    EXPECT_EQ(book.speed_dial[7], ann);
    // Ann and Bob both ask for slot 7; Ann comes first in the text and keeps it.
    EXPECT_EQ(bob->Slot(), kNoSlot) << "a slot taken already goes to nobody";
    ASSERT_EQ(ann->Groups().size(), 1u);
    EXPECT_EQ(ann->Groups()[0]->Name(), "Sales");
    EXPECT_EQ(book.speed_dial[5], ann->Groups()[0]);
    std::vector<std::uint8_t> db = HostBytes(path);
    // Three persons and two groups make 5 records of 392 bytes after an 88-byte header, 2048 in
    // all; the header holds the count 5 at offset 56, low byte first.
    ASSERT_EQ(db.size(), 88u + 5 * 392) << path;
    EXPECT_EQ(lumaro::LoadLE32(db.data() + 56), 5u);
    UnloadPhoneBook();
    // Loaded again, the new database is read as it is.
    LoadPhoneBook(path, kIni, 1, nullptr);
    EXPECT_EQ(ThePhoneBook().persons.size(), 3u);
    EXPECT_EQ(HostBytes(path), db);
    UnloadPhoneBook();
  }
}

TEST_F(LegacyImportTest, ADatabaseThatCannotBeOpenedIsNeverConverted) {
  // A good database that another holder has open exclusively stays as it is
  // (a held lock: the cross-process tests).
  const char* path = "C:\\pb.txt";
  {
    // The block ends the file object's life before the bytes are read and the exclusive holder
    // opens the file.
    PhoneBookFile file(path, 1, nullptr);
    ASSERT_EQ(file.Open(), 1);
    RecordBuffer record = NewRecord(501, kTypePerson);
    PersonEntry("", "Ann", "Lee", "555", "", "").WriteBody(record);
    ASSERT_EQ(file.AppendRecord(record), 1);
  }
  const std::vector<std::uint8_t> db = HostBytes(path);
  {
    // Share mode 0 refuses every other open while this handle lives.
    HANDLE holder = CreateFile(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    LoadPhoneBook(path, kIni, 1, nullptr);
    // Closed before the checks, since a failed ASSERT would return and leave the file locked.
    CloseHandle(holder);
    UnloadPhoneBook();
    ASSERT_FALSE(RecordedMessages().empty());
    // A find from the end limited to position 0 tests that the text starts with these words.
    EXPECT_EQ(RecordedMessages().back().text.rfind("SHARE.EXE was not loaded", 0), 0u);
  }
  EXPECT_EQ(HostBytes(path), db);
  EXPECT_TRUE(HostBytes("C:\\pb.old").empty());
}

TEST_F(LegacyImportTest, AnOldNameThatIsTakenLeavesTheTextWhereItWas) {
  WriteText("C:\\pb.txt", kLegacy);
  WriteText("C:\\pb.old", "someone else's\n");
  LoadPhoneBook("C:\\pb.txt", kIni, 1, nullptr);
  EXPECT_EQ(HostBytes("C:\\pb.txt"), std::vector<std::uint8_t>(kLegacy.begin(), kLegacy.end()));
  // The 15 bytes are the other file's whole text, so it was not overwritten.
  EXPECT_EQ(HostBytes("C:\\pb.old").size(), 15u);
  ASSERT_EQ(RecordedMessages().size(), 1u);
  EXPECT_EQ(RecordedMessages()[0].caption, "Database File Error");
}

}  // namespace
}  // namespace dialcard::test
