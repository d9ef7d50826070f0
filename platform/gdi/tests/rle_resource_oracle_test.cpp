// Bitmaps compressed with RLE by ImageMagick, compiled by the resource
// compiler into resources the drawing layer reads: the same pixels as the
// same picture written uncompressed; other compressions are refused with a
// message.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/gdi/packed_dib.h"
#include "platform/kernel/resource_file.h"
#include "platform/testing/test_root.h"

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

bool Compile(const std::string& dir, const std::string& file, std::vector<std::uint8_t>* data, std::string* error) {
  std::vector<lumaro::ResourceEntry> entries;
  if (!lumaro::CompileResourceScript("BITMAP 1 \"" + file + "\"\n", entries, *error, dir)) return false;
  if (entries.size() != 1) return false;
  *data = entries[0].data;
  return true;
}

TEST(RleResourceOracle, AnRle8BitmapCompilesToTheSamePixelsAsAPlainOne) {
  lumaro::test::TestRoot root;
  const std::string dir = root.path();
  // Runs, single pixels and rows of several colours: both RLE codings of them.
  const std::string picture = "-size 37x9 xc:white -fill red -draw 'rectangle 3,1 20,5' -fill 'rgb(0,0,200)' "
                              "-draw 'point 30,7' -draw 'point 32,7' -draw 'line 0,8 36,0' -type palette -depth 8 ";
  ASSERT_EQ(std::system(("convert " + picture + "-compress RLE BMP3:" + dir + "/rle.bmp").c_str()), 0);
  ASSERT_EQ(std::system(("convert " + picture + "-compress none BMP3:" + dir + "/plain.bmp").c_str()), 0);
  std::vector<std::uint8_t> file = ReadFile(dir + "/rle.bmp");
  ASSERT_GT(file.size(), 34u);
  ASSERT_EQ(file[30], 1) << "ImageMagick wrote no RLE8 file";
  std::vector<std::uint8_t> rle, plain;
  std::string error;
  ASSERT_TRUE(Compile(dir, "rle.bmp", &rle, &error)) << error;
  ASSERT_TRUE(Compile(dir, "plain.bmp", &plain, &error)) << error;
  EXPECT_EQ(rle, plain);
  lumaro::gdi::PackedDib dib;
  EXPECT_TRUE(lumaro::gdi::ReadPackedDib(rle.data(), rle.size(), &dib));
}

TEST(RleResourceOracle, OtherCompressionsAreRefusedWithAMessage) {
  lumaro::test::TestRoot root;
  const std::string dir = root.path();
  ASSERT_EQ(std::system(("convert -size 4x4 xc:red -type palette -depth 8 -compress none BMP3:" + dir + "/x.bmp").c_str()),
            0);
  std::vector<std::uint8_t> file = ReadFile(dir + "/x.bmp");
  ASSERT_GT(file.size(), 34u);
  file[30] = 4;  // JPEG, which a bitmap resource cannot carry here
  std::ofstream(dir + "/jpeg.bmp", std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                                           static_cast<std::streamsize>(file.size()));
  std::vector<std::uint8_t> data;
  std::string error;
  EXPECT_FALSE(Compile(dir, "jpeg.bmp", &data, &error));
  EXPECT_NE(error.find("compression 4"), std::string::npos) << error;
}

}  // namespace
