// The colour copy pipe and the job start and end, read back; PackBits rows
// checked by libtiff.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/copystage/copystage.h"
#include "platform/copystage/pcl_reader.h"
#include "platform/copystage/pcl_stream.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Rows(long pixels, int rows, unsigned seed) {
  std::mt19937 random(seed);
  Bytes out(static_cast<std::size_t>(pixels) * 3 * rows);
  // Runs and noise, so that both kinds of PackBits runs occur.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = (i / 37) % 2 ? static_cast<std::uint8_t>(random()) : 200;
  return out;
}

TEST(CopyStage, AJobOfTwoPagesReadsBackRowForRow) {
  Bytes stream(200000);
  long at = 0;
  auto add = [&](LONG n) {
    ASSERT_GT(n, 0);
    at += n;
  };
  add(iStartPJL(stream.data(), static_cast<LONG>(stream.size()), 3));
  const long pixels[] = {5, 301};
  for (int p = 0; p < 2; ++p) {
    Bytes rows = Rows(pixels[p], 4, 7 + p);
    add(iInitColorCopyPipe(pixels[p], -1, 1, 2, 2, 3, stream.data() + at, static_cast<LONG>(stream.size() - at)));
    for (int r = 0; r < 4; ++r)
      add(iFeedColorCopyPipe(rows.data() + r * pixels[p] * 3, stream.data() + at, static_cast<LONG>(stream.size() - at)));
    add(iEndColorCopyPipe(stream.data() + at, static_cast<LONG>(stream.size() - at)));
  }
  add(iEndPJL(stream.data() + at, static_cast<LONG>(stream.size() - at), 3));
  stream.resize(static_cast<std::size_t>(at));

  pclstream::Job job = pclstream::ReadJob(stream);
  EXPECT_EQ(job.error, "");
  EXPECT_TRUE(job.started);
  EXPECT_TRUE(job.ended);
  EXPECT_EQ(job.pen, 3);
  ASSERT_EQ(job.pages.size(), 2u);
  for (int p = 0; p < 2; ++p) {
    Bytes rows = Rows(pixels[p], 4, 7 + p);
    EXPECT_EQ(job.pages[p].pixels, pixels[p]);
    EXPECT_EQ(job.pages[p].dpi, 300);
    ASSERT_EQ(job.pages[p].rows.size(), 4u);
    for (int r = 0; r < 4; ++r)
      EXPECT_EQ(job.pages[p].rows[r], Bytes(rows.begin() + r * pixels[p] * 3, rows.begin() + (r + 1) * pixels[p] * 3))
          << "page " << p << " row " << r;
  }
}

TEST(CopyStage, NothingIsWrittenWithoutRoomOrOutOfOrder) {
  BYTE out[64] = {};
  BYTE row[3 * 40] = {};
  EXPECT_EQ(iStartPJL(out, 10, 0), -1);
  EXPECT_EQ(out[0], 0) << "a call without room writes nothing";
  EXPECT_EQ(iFeedColorCopyPipe(row, out, sizeof out), -1) << "a row before the page start";
  EXPECT_EQ(iEndColorCopyPipe(out, sizeof out), -1) << "a page end before the page start";
  EXPECT_EQ(iInitColorCopyPipe(0, -1, 0, 0, 2, 0, out, sizeof out), -1) << "a page of no pixels";
  ASSERT_GT(iInitColorCopyPipe(40, -1, 0, 0, 2, 0, out, sizeof out), 0);
  EXPECT_EQ(iFeedColorCopyPipe(row, out, 4), -1) << "a row without room";
  EXPECT_GT(iEndColorCopyPipe(out, sizeof out), 0);
}

TEST(CopyStage, TheJobEndIsFollowedByTheDevicesResetAsItsOwnCommand) {
  Bytes stream(100);
  long n = iEndPJL(stream.data(), 100, 0);
  ASSERT_GT(n, 0);
  stream.resize(static_cast<std::size_t>(n));
  const char reset[] = "\x1B" "E" "\x1B%-12345X";
  stream.insert(stream.end(), reset, reset + 11);
  pclstream::Job job = pclstream::ReadJob(stream);
  EXPECT_EQ(job.error, "");
  EXPECT_TRUE(job.ended);
  EXPECT_EQ(job.resets, 2u);
}

TEST(CopyStage, DamagedStreamsAreRefusedWithTheirPlace) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"a row before raster graphics", "\x1B*b3W\x02\x01\x02\x03"},
      {"a row longer than the stream", std::string("\x1B*r2S\x1B*r1A\x1B*b90W\x00", 15)},
      {"a method outside the subset", "\x1B*r2S\x1B*r1A\x1B*b9M"},
      {"a command outside the subset", "\x1B&l2A"},
      {"a stray byte", "x"},
      {"a page left open", "\x1B*r2S\x1B*r1A"},
  };
  for (const Case& c : cases) {
    pclstream::Job job = pclstream::ReadJob(Bytes(c.bytes.begin(), c.bytes.end()));
    EXPECT_NE(job.error, "") << c.what;
  }
}

// A one-strip TIFF of `rows` RGB rows in PackBits, for tiffcp to unpack.
void WritePackBitsTiff(const std::string& path, long pixels, int rows, const Bytes& strip) {
  Bytes f(8);
  std::memcpy(f.data(), "II*\0", 4);
  lumaro::StoreLE32(f.data() + 4, 8 + static_cast<DWORD>(strip.size()) + 6);
  f.insert(f.end(), strip.begin(), strip.end());
  const std::uint16_t bits[3] = {8, 8, 8};
  std::size_t bits_at = f.size();
  for (std::uint16_t b : bits) f.push_back(static_cast<BYTE>(b)), f.push_back(0);
  struct Entry {
    std::uint16_t tag, type;
    std::uint32_t count, value;
  } entries[] = {{256, 4, 1, static_cast<std::uint32_t>(pixels)},  {257, 4, 1, static_cast<std::uint32_t>(rows)},
                 {258, 3, 3, static_cast<std::uint32_t>(bits_at)}, {259, 3, 1, 32773},
                 {262, 3, 1, 2},                                   {273, 4, 1, 8},
                 {277, 3, 1, 3},                                   {278, 4, 1, static_cast<std::uint32_t>(rows)},
                 {279, 4, 1, static_cast<std::uint32_t>(strip.size())}};
  Bytes ifd(2 + sizeof entries / sizeof entries[0] * 12 + 4);
  lumaro::StoreLE16(ifd.data(), static_cast<WORD>(std::size(entries)));
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    BYTE* e = ifd.data() + 2 + i * 12;
    lumaro::StoreLE16(e, entries[i].tag);
    lumaro::StoreLE16(e + 2, entries[i].type);
    lumaro::StoreLE32(e + 4, entries[i].count);
    if (entries[i].type == 3 && entries[i].count == 1) lumaro::StoreLE16(e + 8, static_cast<WORD>(entries[i].value));
    else lumaro::StoreLE32(e + 8, entries[i].value);
  }
  f.insert(f.end(), ifd.begin(), ifd.end());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
}

TEST(CopyStageOracle, LibtiffUnpacksThePackBitsRows) {
  const long pixels = 173;
  const int rows = 9;
  Bytes image = Rows(pixels, rows, 3);
  Bytes strip;
  for (int r = 0; r < rows; ++r) {
    // TIFF PackBits codes each row on its own, as the stream does.
    Bytes packed(pclstream::PackBitsBound(pixels * 3));
    packed.resize(pclstream::PackBits(image.data() + r * pixels * 3, pixels * 3, packed.data()));
    strip.insert(strip.end(), packed.begin(), packed.end());
  }
  std::string base = ::testing::TempDir() + "packbits_" + std::to_string(getpid());
  WritePackBitsTiff(base + ".tif", pixels, rows, strip);
  ASSERT_EQ(std::system(("tiffcp -c none " + base + ".tif " + base + "_raw.tif").c_str()), 0);
  // The uncompressed copy's strip is the image itself.
  std::ifstream in(base + "_raw.tif", std::ios::binary);
  Bytes raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(raw.size(), image.size());
  bool found = std::search(raw.begin(), raw.end(), image.begin(), image.end()) != raw.end();
  EXPECT_TRUE(found) << "tiffcp's unpacked strip differs from the rows";
  std::remove((base + ".tif").c_str());
  std::remove((base + "_raw.tif").c_str());
}

}  // namespace
