// Scan thumbnails and stored thumbnails: the reduction factor, the grey
// levels of white blocks, the BMP a thumbnail is written as (judged by
// ImageMagick), and trailers or bitmaps that lie about where and how much.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "devgate/tests/updn_session_standin.h"
#include "devgate/page/thumb_bitmap.h"
#include "devgate/page/thumb_scan.h"
#include "devgate/page/thumb_stored.h"
#include "devgate/updn/updn_types.h"
#include "platform/base/byte_order.h"
#include "platform/testing/test_root.h"

namespace devgate::test {
namespace {

using ThumbnailTest = lumaro::test::RootedTest;

// Each case pins a different branch of the factor choice. For 1-bit rows the widths show coarser
// factors being rejected: 2550 / 24 = 106 falls below 113, while 2550 / 16 = 159 does not. Deeper
// rows take the nearest whole factor: 2550 / 300 = 8.5 gives 9, and 2592 / 150 = 17.28 gives 17.
TEST(ScanThumbFactor, FollowsTheRulesOfEachDepth) {
  struct Case {
    const char* what;
    DWORD pixels;
    WORD bits;
    DWORD target;
    DWORD factor;
  } cases[] = {
      {"1 bit: 24 gives 106 columns, below 150 - 37, so 16", 2550, 1, 150, 16},
      {"1 bit: 16 gives 108, below 113, so 8", 1728, 1, 150, 8},
      {"8 bits round", 2550, 8, 300, 9},
      {"24 bits round", 2592, 24, 150, 17},
      {"1 bit, narrow: never below 8", 300, 1, 150, 8},
  };
  for (const Case& c : cases) EXPECT_EQ(ScanThumbFactor(c.pixels, c.bits, c.target), c.factor) << c.what;
}

// One row per call; the thumbnail row count the session reached.
int Feed(UpDnSession& s, std::vector<BYTE> row, DWORD pixels, WORD bits, int rows) {
  UpDnRowDesc desc{row.data(), static_cast<DWORD>(row.size()), pixels, 0, bits, 3};
  int made = 0;
  for (int i = 0; i < rows; ++i) made += AddScanThumbRow(s, desc, bits, 300) == 1;
  return made;
}

// The number of rows fed equals the reduction factor, so exactly one thumbnail row must complete.
TEST(ScanThumbRows, WhiteBlocksGiveTheLevelsOfTheFormula) {
  struct Case {
    const char* what;
    WORD bits;
    BYTE white;
    DWORD pixels;
    WORD size;
    BYTE level;
  } cases[] = {
      {"8 bits: 255 x 81 over 81 x 256", 8, 0xFF, 2550, 300, 254},
      {"1 bit: zero bits are white", 1, 0x00, 2550, 150, 255},
      {"4 bits: the nibbles inverted, over 16", 4, 0x00, 2550, 300, 239},
  };
  for (const Case& c : cases) {
    UpDnSession s;
    s.thumbSize = c.size;
    // Packed bytes per row, rounded up to a whole byte: 2550 pixels take 319 bytes at 1 bit, 1275
    // at 4 bits and 2550 at 8 bits.
    DWORD bytes = c.bits == 1 ? (c.pixels + 7) / 8 : c.bits == 4 ? (c.pixels + 1) / 2 : c.pixels;
    int rows = static_cast<int>(ScanThumbFactor(c.pixels, c.bits, c.size));
    EXPECT_EQ(Feed(s, std::vector<BYTE>(bytes, c.white), c.pixels, c.bits, rows), 1) << c.what;
    ASSERT_GT(s.peekRow.rowBytes, 0u) << c.what;
    EXPECT_EQ(s.peekRow.row[0], c.level) << c.what;
    // The middle column is checked as well as the first, because an error in stepping through the
    // packed pixels would leave column 0 correct.
    EXPECT_EQ(s.peekRow.row[s.peekRow.pixels / 2], c.level) << c.what;
  }
}

// With a factor of 9, 27 rows complete three thumbnail rows. The notification carries the row
// count in its high word and the width in its low word. 2550 / 9 = 283.3 becomes 284, so the
// incomplete last column counts.
TEST(ScanThumbRows, EachCompletedRowIsNotifiedWithItsHeightAndWidth) {
  // The list is shared beyond this test, so entries from earlier feeds have to go before counting.
  StandInNotifications().clear();
  UpDnSession s;
  s.thumbSize = 300;
  EXPECT_EQ(Feed(s, std::vector<BYTE>(2550, 128), 2550, 8, 27), 3);
  ASSERT_EQ(StandInNotifications().size(), 3u);
  EXPECT_EQ(StandInNotifications().back().first, UDN_THUMBNAIL);
  EXPECT_EQ(StandInNotifications().back().second, (3 << 16) | 284);
}

// 0x0F catches a table that only swaps some bits; 0xA5 reads the same in both directions and must
// map to itself.
TEST(BitReversal, ReversesTheBitsOfEachByte) {
  const BYTE* t = BuildBitReversal();
  EXPECT_EQ(t[0x01], 0x80);
  EXPECT_EQ(t[0x0F], 0xF0);
  EXPECT_EQ(t[0xA5], 0xA5);
}

// A copy file of one page whose data ends with the thumbnail and its trailer.
class StoredThumbnail : public ThumbnailTest {
 protected:
  void SetUp() override {
    s_.thumbSize = 16;
    // A left-to-right grey ramp, 32 rows: two thumbnail rows.
    std::vector<BYTE> row(512);
    // Halving the index spreads the levels 0 to 255 over 512 pixels, two pixels to a level.
    for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<BYTE>(i / 2);
    Feed(s_, row, 512, 8, 32);
  }
  // Writes the file; where the thumbnail starts and its length.
  std::pair<DWORD, DWORD> WriteCopyFile(const char* path) {
    HANDLE f = CreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    std::vector<BYTE> head(608, 0);
    std::memcpy(head.data(), "CpPg", 4);
    lumaro::StoreLE32(head.data() + 4, 608);
    DWORD got = 0;
    WriteFile(f, head.data(), static_cast<DWORD>(head.size()), &got, nullptr);
    // Moving by zero from the current position just reports it: 608, the value the trailer must
    // hold as the thumbnail's offset.
    DWORD at = SetFilePointer(f, 0, nullptr, FILE_CURRENT);
    DWORD length = WriteThumbBitmap(s_.thumbBitmap, f);
    BYTE trailer[12];
    lumaro::StoreLE32(trailer, kThumbTrailerMagic);
    lumaro::StoreLE32(trailer + 4, at);
    lumaro::StoreLE32(trailer + 8, length);
    WriteFile(f, trailer, sizeof trailer, &got, nullptr);
    CloseHandle(f);
    return {at, length};
  }
  // Overwrites one 32-bit trailer field in place. The trailer is the file's last 12 bytes, so
  // field 4, the offset, lies at size - 8.
  void PatchTrailer(const char* path, std::size_t at, DWORD value) {
    HANDLE f = CreateFile(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD size = GetFileSize(f, nullptr);
    BYTE b[4];
    lumaro::StoreLE32(b, value);
    SetFilePointer(f, static_cast<LONG>(size - 12 + at), nullptr, FILE_BEGIN);
    DWORD got = 0;
    WriteFile(f, b, 4, &got, nullptr);
    CloseHandle(f);
  }
  // A bad trailer is not an error: the reader returns 0 either way, and only the bitmap in the
  // fresh session tells whether something was loaded.
  bool Loads(const char* path) {
    UpDnSession reader;
    HANDLE f = CreateFile(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_EQ(ReadThumbTrailer(reader, f, 1), 0);
    CloseHandle(f);
    return reader.thumbBitmap != nullptr;
  }
  UpDnSession s_;
};

TEST_F(StoredThumbnail, IsABmpThatImageMagickReadsAndThatLoadsBack) {
  auto [at, length] = WriteCopyFile("C:\\copy_t.cpx");
  // 54 header bytes plus 256 palette entries of 4 bytes; anything above that is pixel data.
  EXPECT_GT(length, 54u + 1024u);
  // The thumbnail alone, as a file of its own, for ImageMagick.
  std::string host = root_.HostPath("C:\\copy_t.cpx"), bmp = root_.HostPath("C:\\thumb.bmp");
  // A block size of 1 makes skip and count plain byte numbers, matching the trailer's units.
  std::string cut = "dd if=" + host + " of=" + bmp + " bs=1 skip=" + std::to_string(at) + " count=" +
                    std::to_string(length) + " 2>/dev/null";
  ASSERT_EQ(std::system(cut.c_str()), 0);
  FILE* p = popen(("identify -format '%w %h %[fx:round(resolution.x*100)] %[pixel:p{31,1}]' " + bmp).c_str(), "r");
  char out[128] = "";
  if (p) {
    // If identify prints nothing, the buffer is emptied so that the comparison below fails
    // cleanly.
    if (!fgets(out, sizeof out, p)) out[0] = 0;
    pclose(p);
  }
  // Column 31 averages the ramp values 248 to 255; 75 dpi is 2953 pixels a metre.
  EXPECT_STREQ(out, "32 2 2953 srgb(251,251,251)");
  EXPECT_TRUE(Loads("C:\\copy_t.cpx"));
}

// Each case damages one field of an otherwise valid file, so a refusal can only come from that
// field. The huge length is chosen to wrap: 608 + 0xFFFFFFF0 is 592 in 32 bits, which would pass a
// check made on the wrapped sum.
TEST_F(StoredThumbnail, ATrailerOrBitmapThatLiesLoadsNothing) {
  struct Case {
    const char* what;
    std::size_t field;  // 0 magic, 4 offset, 8 length; 100 + n: bitmap byte n
    DWORD value;
  } cases[] = {
      {"offset past the page", 4, 0x7FFFFF00},
      {"length past the trailer", 8, 100000},
      {"huge length", 8, 0xFFFFFFF0},
      {"depth 3", 100 + 28, 3},
      {"height beyond the length", 100 + 22, 5000},
      {"negative width", 100 + 18, 0x80000000},
  };
  for (const Case& c : cases) {
    auto [at, length] = WriteCopyFile("C:\\bad.cpx");
    if (c.field < 100) {
      PatchTrailer("C:\\bad.cpx", c.field, c.value);
    } else {
      HANDLE f = CreateFile("C:\\bad.cpx", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
      BYTE b[4];
      lumaro::StoreLE32(b, c.value);
      // Fields from 100 up count from the BMP's first byte, where 18 is the width, 22 the height
      // and 28 the depth.
      SetFilePointer(f, static_cast<LONG>(at + c.field - 100), nullptr, FILE_BEGIN);
      DWORD got = 0;
      // Depth is a 16-bit field with the compression field right behind it, so only two bytes are
      // written there.
      WriteFile(f, b, c.field == 100 + 28 ? 2 : 4, &got, nullptr);
      CloseHandle(f);
    }
    EXPECT_FALSE(Loads("C:\\bad.cpx")) << c.what;
  }
}

}  // namespace
}  // namespace devgate::test
