// A colour copy file for the tests: "CpPg", the page table, then one page
// of image stream records holding a JPEG that cjpeg made from a picture of
// noise and flat bands.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "devsupport/codecbox/image_stream_record.h"
#include "platform/base/wintypes.h"
#include "platform/imageproc/tests/pnm_judge.h"

namespace devgate::test {

// A copy file ("CpPg", the page table, then each page's records) of one
// JPEG page made by cjpeg from a random picture; the JPEG's path.
inline std::string WriteCopyFile(const std::string& host, const std::string& base, int w, int h) {
  std::mt19937 random(9);
  std::string header = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  std::vector<BYTE> ppm(header.begin(), header.end());
  for (int i = 0; i < w * h * 3; ++i) ppm.push_back(static_cast<BYTE>((i / 3 / 8) % 2 ? random() : 180));
  imageproc::test::WriteBytes(base + ".ppm", ppm);
  EXPECT_EQ(std::system(("cjpeg -quality 90 -sample 1x1 " + base + ".ppm > " + base + ".jpg").c_str()), 0);
  std::ifstream in(base + ".jpg", std::ios::binary);
  std::vector<BYTE> jpeg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<BYTE> file(4 + 151 * 4, 0);
  std::memcpy(file.data(), "CpPg", 4);
  lumaro::StoreLE32(file.data() + 4, static_cast<DWORD>(file.size()));
  BYTE format[36] = {};
  PageFormatRecord r;
  r.coding = kCodingJpeg;
  r.first = {static_cast<std::uint16_t>(w), 24, static_cast<std::uint32_t>(h), 300u << 16, 300u << 16};
  r.second = r.first;
  WritePageFormatRecord(format, r);
  file.insert(file.end(), format, format + 36);
  for (std::size_t at = 0; at < jpeg.size(); at += 1000) {
    std::size_t n = std::min<std::size_t>(1000, jpeg.size() - at);
    BYTE head[4];
    WritePageDataHeader(head, 0, static_cast<std::uint16_t>(n));
    file.insert(file.end(), head, head + 4);
    file.insert(file.end(), jpeg.begin() + static_cast<std::ptrdiff_t>(at), jpeg.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  BYTE end[12] = {};
  WritePageEndRecord(end, static_cast<std::uint32_t>(h));
  file.insert(file.end(), end, end + 12);
  imageproc::test::WriteBytes(host, file);
  return base + ".jpg";
}

}  // namespace devgate::test
