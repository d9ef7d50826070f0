/*
 * Checks a spool file through both of its ends: the front end writes header, pages and locating
 * table, and the back end reopens the file by name, reads it and deletes it when destroyed. The
 * main test compares the bytes on disk between the two steps. The others pin the error codes for
 * null objects and for files that cannot be opened or are not spool files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/byte_order.h"
#include "platform/windows.h"
#include "platform/testing/test_root.h"
#include "printing/printcore/spool_file.h"

namespace {

class SpoolFileTest : public lumaro::test::RootedTest {
 protected:
  std::u16string NameOf(SpoolFil* sf) {
    char16_t name[72];
    EXPECT_GT(SFGetFileName(sf, name, 72), 0);
    return name;
  }
};

TEST_F(SpoolFileTest, FrontEndWritesBackEndReadsAndTheLocatingTableFollowsTheLastPage) {
  SpoolFil* front = nullptr;
  ASSERT_EQ(SFCreateFrontEndSpoolFile(&front, 2, nullptr, 7, 8, 9, 1), 0);
  ASSERT_NE(front, nullptr);
  EXPECT_EQ(SFNextWritePosition(front), 32);
  EXPECT_EQ(SFStartPage(front, 4, "P1hd"), 4);
  EXPECT_EQ(SFWriteData(front, 0, nullptr), 0);
  EXPECT_EQ(SFWriteData(front, 3, "abc"), 3);
  // The header takes 32 bytes, the page's opening data 4 and "abc" 3, so the next write goes to
  // 39.
  EXPECT_EQ(SFNextWritePosition(front), 39);
  EXPECT_EQ(SFStartPage(front, 2, "P2"), 2);  // where the last position said
  EXPECT_EQ(SFNextWritePosition(front), 39 + 2);
  // A front end does not serve reads; the call is refused although the offset lies inside the
  // file.
  EXPECT_EQ(SFReadBytes(front, 0, 4, nullptr), -509);
  // The name has to be fetched before the object is destroyed, since it is the sole link to the
  // file afterwards.
  std::u16string name = NameOf(front);
  EXPECT_EQ(SFDestroySpoolFileObject(front), 0);

  std::string host = lumaro::HostPathOf(std::string(name.begin(), name.end()));
  ASSERT_TRUE(std::filesystem::exists(host));  // the job reopens it by name
  std::ifstream in(host, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Header, page 1, page 2, then one 16-byte table entry for each page: 73 bytes, with the entries
  // at 41 and 57.
  ASSERT_EQ(bytes.size(), 32u + 7 + 2 + 16 + 16);
  auto u8 = reinterpret_cast<const std::uint8_t*>(bytes.data());
  EXPECT_EQ(bytes.substr(0, 4), "QXSP");
  EXPECT_EQ(lumaro::LoadLE16(u8 + 6), 2);     // kind
  EXPECT_EQ(lumaro::LoadLE32(u8 + 16), 9u);   // third job value
  EXPECT_EQ(lumaro::LoadLE32(u8 + 24), 2u);   // pages
  EXPECT_EQ(bytes.substr(39, 2), "P2");
  // An entry holds the mark, page number, offset and length. Page 1 starts at 32 and is 4 + 3 = 7
  // bytes long.
  EXPECT_EQ(bytes.substr(41, 4), "PGLB");
  EXPECT_EQ(lumaro::LoadLE32(u8 + 45), 1u);
  EXPECT_EQ(lumaro::LoadLE32(u8 + 49), 32u);
  EXPECT_EQ(lumaro::LoadLE32(u8 + 53), 7u);
  EXPECT_EQ(bytes.substr(57, 4), "PGLB");
  EXPECT_EQ(lumaro::LoadLE32(u8 + 57 + 4), 2u);
  EXPECT_EQ(lumaro::LoadLE32(u8 + 57 + 8), 39u);
  EXPECT_EQ(lumaro::LoadLE32(u8 + 57 + 12), 2u);

  SpoolFil* back = nullptr;
  ASSERT_EQ(SFCreateBackEndSpoolFile(&back, name.c_str()), 0);
  char buffer[8] = {};
  EXPECT_EQ(SFReadBytes(back, 32, 4, buffer), 4);
  EXPECT_EQ(std::string(buffer, 4), "P1hd");
  // The read before this one ended at 36, where "abc" begins.
  EXPECT_EQ(SFReadBytes(back, -1, 3, buffer), 3);  // from the current position
  EXPECT_EQ(std::string(buffer, 3), "abc");
  // The platform's handle reads the same file for the band renderer.
  const HFILE handle = static_cast<HFILE>(SFGetFileHandle(back));
  ASSERT_NE(handle, 0);
  EXPECT_EQ(SFGetFileHandle(back), static_cast<std::uint32_t>(handle));
  ASSERT_EQ(_llseek(handle, 39, 0), 39);
  ASSERT_EQ(_lread(handle, buffer, 2), 2u);
  EXPECT_EQ(std::string(buffer, 2), "P2");
  EXPECT_EQ(SFReadBytes(back, 5000, 1, buffer), -519);
  // Offset 71 lies inside the file but only 2 of the 8 bytes remain. That has its own code, apart
  // from a start beyond the end as above.
  EXPECT_EQ(SFReadBytes(back, static_cast<std::int32_t>(bytes.size()) - 2, 8, buffer), -521);
  EXPECT_EQ(SFNextWritePosition(back), -510);
  EXPECT_EQ(SFWriteData(back, 1, "x"), -510);
  EXPECT_EQ(SFDestroySpoolFileObject(back), 0);
  EXPECT_FALSE(std::filesystem::exists(host));  // the back end is done with it
}

TEST_F(SpoolFileTest, ErrorCodesWithoutAFile) {
  char buffer[4];
  EXPECT_EQ(SFNextWritePosition(nullptr), -512);
  EXPECT_EQ(SFWriteData(nullptr, 1, "x"), -512);
  EXPECT_EQ(SFStartPage(nullptr, 1, "x"), -512);
  EXPECT_EQ(SFReadBytes(nullptr, 0, 1, buffer), -512);
  EXPECT_EQ(SFDestroySpoolFileObject(nullptr), -512);
  SpoolFil* sf = reinterpret_cast<SpoolFil*>(0x1);
  EXPECT_LT(SFCreateBackEndSpoolFile(&sf, u"C:\\WINDOWS\\TEMP\\NONE.SPL"), 0);
  EXPECT_EQ(sf, nullptr);
}

TEST_F(SpoolFileTest, TruncatedOrForeignFileIsRefused) {
  struct Case {
    const char* name;
    // The second literal ends at its zero byte, so 5 bytes are written. The third is longer than a
    // header and fails for its content, not its size.
    std::string content;
  } cases[] = {{"C:\\EMPTY.SPL", ""}, {"C:\\SHORT.SPL", "QXSP\1\0"}, {"C:\\OTHER.SPL", std::string(40, 'x')}};
  for (const Case& c : cases) {
    std::ofstream(root_.HostPath(c.name), std::ios::binary) << c.content;
    std::string n = c.name;
    std::u16string wide(n.begin(), n.end());
    SpoolFil* sf = nullptr;
    EXPECT_EQ(SFCreateBackEndSpoolFile(&sf, wide.c_str()), -520) << c.name;
    EXPECT_EQ(sf, nullptr);
  }
}

}  // namespace
