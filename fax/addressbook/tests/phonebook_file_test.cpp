// The database file: the free list, and damaged headers and counts.
#include <gtest/gtest.h>

#include <cstring>

#include "fax/addressbook/phonebook_store.h"
#include "fax/addressbook/tests/store_fixture.h"
#include "platform/base/byte_order.h"

namespace dialcard::test {
namespace {

// Tests the database file directly, without the phone book on top: records are written through
// PhoneBookFile, bytes are damaged or compared on disk, and the file is opened again. Freed
// records form a list linked both ways, with its count, first and last record in the header at 60,
// 64 and 68, and next and previous in each freed record at 12 and 16. Appending takes the first
// freed record and grows the file only when the list is empty or cannot be followed. Each handle
// is closed before the bytes are read or replaced.
constexpr char kPath[] = "C:\\pb.dat";

class PhoneBookFileTest : public StoreTest {
 protected:
  // A file of `count` person records numbered 1001, 1002, ...
  void WriteRecords(int count) {
    PhoneBookFile file(kPath, 1, nullptr);
    ASSERT_EQ(file.Open(), 1);
    for (int i = 1; i <= count; ++i) {
      RecordBuffer record = NewRecord(1000 + i, kTypePerson);
      PersonEntry person("", "First", "Last" + std::to_string(i), "555", "", "");
      person.WriteBody(record);
      // AppendRecord answers the number of the record it used, counted from 1. The check therefore
      // also demands that the file was empty before.
      ASSERT_EQ(file.AppendRecord(record), i);
    }
  }
  std::uint32_t U32(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    return lumaro::LoadLE32(bytes.data() + offset);
  }
  // Record 7, for instance, starts at 88 + 6 * 392 = 2440.
  std::size_t RecordAt(std::uint32_t n) { return 88 + (n - 1) * 392; }
};

TEST_F(PhoneBookFileTest, FreedRecordsAreReusedInTheOrderTheyWereFreedThenTheFileGrows) {
  WriteRecords(10);
  std::vector<std::uint8_t> before = HostBytes(kPath);
  {
    PhoneBookFile file(kPath, 1, nullptr);
    ASSERT_EQ(file.Open(), 1);
    EXPECT_EQ(file.FreeRecord(7), 1);
    EXPECT_EQ(file.FreeRecord(3), 1);
    EXPECT_EQ(file.header().free_count, 2u);
  }
  std::vector<std::uint8_t> freed = HostBytes(kPath);
  struct Link {
    const char* what;
    std::uint32_t record, next, previous;
  };
  // New free records join at the end: after freeing 7 and then 3, record 7 points on to 3 and 3
  // points back to 7. Zero marks either end, which works because no record has number 0.
  for (const Link& link : {Link{"the first freed", 7, 3, 0}, Link{"the second freed", 3, 0, 7}}) {
    std::size_t at = RecordAt(link.record);
    EXPECT_EQ(U32(freed, at + 8), kTypeFree) << link.what;
    EXPECT_EQ(U32(freed, at + 12), link.next) << link.what;
    EXPECT_EQ(U32(freed, at + 16), link.previous) << link.what;
    // Everything but the type and the two links stays as it was.
    for (std::size_t i = 0; i < kRecordSize; ++i) {
      // Bytes 8 to 19 are the type and the two links; the old name and number stay in the freed
      // record.
      if (i >= 8 && i < 20) continue;
      ASSERT_EQ(freed[at + i], before[at + i]) << link.what << " byte " << i;
    }
  }
  EXPECT_EQ(U32(freed, 64), 7u);
  EXPECT_EQ(U32(freed, 68), 3u);

  PhoneBookFile file(kPath, 1, nullptr);
  ASSERT_EQ(file.Open(), 1);
  // Freeing 3 twice would link it into the list a second time, so the call answers 0 and the count
  // stays 2.
  EXPECT_EQ(file.FreeRecord(3), 0) << "a free record is not freed again";
  EXPECT_EQ(file.header().free_count, 2u);
  RecordBuffer record = NewRecord(2001, kTypePerson);
  // Reuse starts with the record freed first: 7, then 3. With the list empty the next one goes
  // behind the 10 existing records, as 11.
  EXPECT_EQ(file.AppendRecord(record), 7);
  EXPECT_EQ(file.AppendRecord(record), 3);
  EXPECT_EQ(file.AppendRecord(record), 11);
  EXPECT_EQ(file.header().free_count, 0u);
  EXPECT_EQ(file.header().first_free, 0u);
  EXPECT_EQ(file.header().last_free, 0u);
}

// In all three cases the file holds 4 records and the new one must become number 5. Following the
// bad link instead would read past the end, overwrite person 2, or hand out record 4 again and
// again.
TEST_F(PhoneBookFileTest, ADamagedFreeListMakesTheNextRecordAnAppend) {
  struct Case {
    const char* what;
    std::uint32_t first_free;
    std::uint32_t free_count;
    bool make_self_linked_free;
  };
  const Case cases[] = {
      {"first free past the record count", 40, 1, false},
      {"first free at a record that is not free", 2, 0, false},
      {"first free that links to itself", 4, 1, true},
  };
  for (const Case& c : cases) {
    WriteRecords(4);
    std::vector<std::uint8_t> bytes = HostBytes(kPath);
    lumaro::StoreLE32(bytes.data() + 60, c.free_count);
    lumaro::StoreLE32(bytes.data() + 64, c.first_free);
    lumaro::StoreLE32(bytes.data() + 68, c.first_free);
    if (c.make_self_linked_free) {
      lumaro::StoreLE32(bytes.data() + RecordAt(4) + 8, kTypeFree);
      lumaro::StoreLE32(bytes.data() + RecordAt(4) + 12, 4);
    }
    WriteHostBytes(kPath, bytes);
    PhoneBookFile file(kPath, 1, nullptr);
    ASSERT_EQ(file.Open(), 1) << c.what;
    EXPECT_EQ(file.AppendRecord(NewRecord(3000, kTypePerson)), 5) << c.what;
    file.Close();
    std::vector<std::uint8_t> after = HostBytes(kPath);
    // The comparison starts behind the header, whose counts change, and covers only the old
    // length, since the file is now one record longer.
    EXPECT_TRUE(std::equal(bytes.begin() + 88, bytes.end(), after.begin() + 88)) << c.what << ": stored records kept";
    // The next case writes its 4 records from number 1, so the file has to be gone.
    DeleteFile(kPath);
  }
}

TEST_F(PhoneBookFileTest, AnInvalidHeaderIsRefusedAndTheFileLeftAsItWas) {
  WriteRecords(1);
  const std::vector<std::uint8_t> good = HostBytes(kPath);
  struct Case {
    const char* what;
    std::size_t offset;  // a byte changed, or the length kept for a cut file
    std::uint8_t value;
    bool cut;
  };
  const Case cases[] = {
      {"a header of 40 bytes", 40, 0, true},
      {"a header of 87 bytes", 87, 0, true},
      {"a size of 89", 0, 89, false},
      {"version 2", 52, 2, false},
      {"a signature with another letter", 4, 'Q' + 1, false},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> bytes = good;
    if (c.cut)
      bytes.resize(c.offset);
    else
      bytes[c.offset] = c.value;
    WriteHostBytes(kPath, bytes);
    {
      PhoneBookFile file(kPath, 1, nullptr);
      EXPECT_EQ(file.Open(), 0) << c.what;
      EXPECT_EQ(file.failure(), OpenFailure::kBadHeader) << c.what;
    }
    // A refused file must not be repaired or replaced by a new empty one, so its bytes are
    // compared in full.
    EXPECT_EQ(HostBytes(kPath), bytes) << c.what;
  }
}

TEST_F(PhoneBookFileTest, ARecordCountBeyondTheFileIsCutToTheWholeRecordsItHolds) {
  WriteRecords(3);
  std::vector<std::uint8_t> bytes = HostBytes(kPath);
  // Three records make 88 + 3 * 392 = 1264 bytes; 1164 remain, and 1076 / 392 gives 2 whole
  // records. The huge count in the header is overruled by the file's length.
  bytes.resize(bytes.size() - 100);  // a partial third record
  lumaro::StoreLE32(bytes.data() + 56, 0x80000000u);
  WriteHostBytes(kPath, bytes);
  PhoneBookFile file(kPath, 1, nullptr);
  ASSERT_EQ(file.Open(), 1);
  EXPECT_EQ(file.ReadableRecordCount(), 2u);
  RecordBuffer record;
  // Record 3 is partly there but is answered with -1, and no message is shown.
  EXPECT_EQ(file.ReadRecord(3, record), -1);
  EXPECT_TRUE(RecordedMessages().empty());
}

}  // namespace
}  // namespace dialcard::test
