// The database file's bytes, judged by an encoder written from the layout.
#include <gtest/gtest.h>

#include "fax/addressbook/phonebook_store.h"
#include "fax/addressbook/tests/store_fixture.h"
#include "platform/testing/shell_output.h"

namespace dialcard::test {
namespace {

// Builds the expected file with Python's struct module and compares it with
// the written one, naming the first byte that differs.
constexpr char kOracle[] = R"PY(
import struct, sys
def text(s, n):
    b = s.encode('latin-1')
    return b + b'\0' * (n - len(b))
def person(x, title, first, last, fax, voice, company, notes):
    r = bytearray(b'\x55' * 392)
    struct.pack_into('<III', r, 0, 392, x, 2)
    r[12:25] = text(title, 13); r[25:58] = text(first, 33); r[58:91] = text(last, 33)
    r[91:138] = text(fax, 47); r[142:189] = text(voice, 47); r[193:258] = text(company, 65)
    r[258:387] = text(notes, 129)
    return bytes(r)
def group(x, name, members):
    r = bytearray(b'\x55' * 392)
    struct.pack_into('<III', r, 0, 392, x, 3)
    r[12:45] = text(name, 33)
    struct.pack_into('<I', r, 48, len(members))
    for i, m in enumerate(members):
        struct.pack_into('<I', r, 52 + 4 * i, m)
    struct.pack_into('<II', r, 372, 0, 0)
    return bytes(r)
header = struct.pack('<I48sIIIII16s', 88, b'QX Lumaro Series A Phone Book', 1, 2, 0, 0, 0, b'')
want = header + person(501, 'Dr', 'Ann', 'Lee', '555-0101', '555-0102', 'Acme', 'Call after 9') \
    + group(502, 'Sales', [501])
got = open(sys.argv[1], 'rb').read()
if got == want:
    print('same')
else:
    n = next((i for i in range(min(len(got), len(want))) if got[i] != want[i]), min(len(got), len(want)))
    print('differs at %d (file %d bytes, expected %d)' % (n, len(got), len(want)))
)PY";

// Checks the record code in two ways. The first test writes whole records through a PhoneBookFile
// and has python3 on the host compare the finished file with bytes built by kOracle, so the
// library does not judge its own output. The others pass single text fields through a record in
// memory, without a file.
class RecordLayoutTest : public StoreTest {};

TEST_F(RecordLayoutTest, OnePersonAndOneGroupMatchTheLayoutByteForByte) {
  auto* person = new PersonEntry("Dr", "Ann", "Lee", "555-0101", "555-0102", "Acme", "Call after 9");
  // The cross references are set by hand because they are part of the compared bytes: 501 is in
  // the person's record and again in the group's member list.
  person->SetCrossRef(501);
  auto* group = new GroupEntry("Sales");
  group->SetCrossRef(502);
  group->AddMember(person, true);
  {
    // The block ends the PhoneBookFile's life before python3 reads the file.
    PhoneBookFile file("C:\\pb.dat", 1, nullptr);
    ASSERT_EQ(file.Open(), 1);
    // The person must be written first, as the oracle expects. With an 88-byte header and 392-byte
    // records, the person starts at byte 88, the group at 480, and the file ends at 872.
    ASSERT_TRUE(WritePersonRecord(file, *person));
    ASSERT_TRUE(WriteGroupRecord(file, *group));
  }
  EXPECT_EQ(person->RecordNumber(), 1);
  EXPECT_EQ(group->RecordNumber(), 2);
  std::string script = HostPath("C:\\oracle.py");
  {
    // Leaving this block closes the stream, so the whole script is on disk when python3 starts.
    std::ofstream out(script);
    out << kOracle;
  }
  EXPECT_EQ(lumaro::test::ShellOutput("python3 " + script + " " + HostPath("C:\\pb.dat")), "same\n");
  // The group goes first because it was given the person as a member.
  delete group;
  delete person;
}

TEST_F(RecordLayoutTest, TextFieldsAreCutToTheirWidthWithoutSplittingACharacter) {
  // In code page 932 the byte 0x82 leads a two-byte character, so "\x82\xa0" below counts as one
  // character. After 45 digits it would fill bytes 46 and 47 and a limit of 46 would halve it;
  // after 44 digits it ends exactly at 46.
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  struct Case {
    const char* what;
    std::string stored;
    std::size_t limit;
    std::string read;
  };
  const Case cases[] = {
      {"50 characters of fax come back as 46", std::string(50, '7'), 46, std::string(46, '7')},
      {"a double-byte character across the cut is left out", std::string(45, '1') + "\x82\xa0", 46,
       std::string(45, '1')},
      {"a double-byte character that ends at the cut stays", std::string(44, '1') + "\x82\xa0", 46,
       std::string(44, '1') + "\x82\xa0"},
  };
  for (const Case& c : cases) {
    RecordBuffer record = NewRecord(1, kTypePerson);
    PutText(record, kPersonFax, c.stored);
    // Even when the stored text is longer than the field, the field's last byte has to stay zero.
    EXPECT_EQ(record[kPersonFax.offset + kPersonFax.size - 1], 0) << c.what;
    EXPECT_EQ(GetText(record, kPersonFax, c.limit), c.read) << c.what;
  }
}

TEST_F(RecordLayoutTest, AFieldWithoutItsZeroIsReadToItsWidthLessOne) {
  RecordBuffer record = NewRecord(1, kTypePerson);
  // Fills the whole field and leaves no terminator: 13 bytes of 'T' must read back as 12.
  for (std::size_t i = 0; i < kPersonTitle.size; ++i) record[kPersonTitle.offset + i] = 'T';
  EXPECT_EQ(GetText(record, kPersonTitle), std::string(12, 'T'));
}

}  // namespace
}  // namespace dialcard::test
