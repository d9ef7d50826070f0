// Palettes of BMP files written by ImageMagick and netpbm, against what
// ImageMagick's identify reads from them.
#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "uikit/widgetlib/dib_palette.h"
#include "uikit/widgetlib/tests/fixture.h"

using namespace widgetlib_test;

namespace {

// Compares the palette that LoadBitmapPalette builds from a bitmap resource with the colour table
// that "identify -verbose" prints for the same picture as a file. IdentifyColormap runs the tool
// and parses its text, returning an empty vector when the tool cannot be started or prints no
// table. The test therefore insists on a non-empty table before comparing entries, and expects
// both sides to come up empty for a true colour bitmap.
std::vector<PALETTEENTRY> IdentifyColormap(const std::string& file) {
  std::vector<PALETTEENTRY> out;
  FILE* p = popen(("identify -verbose " + file).c_str(), "r");
  if (!p) return out;
  std::string text;
  char buf[512];
  while (fgets(buf, sizeof buf, p)) text += buf;
  pclose(p);
  auto at = text.find("Colormap:");
  if (at == std::string::npos) return out;
  std::regex entry(R"(^\s+(\d+): \(\s*(\d+),\s*(\d+),\s*(\d+)\))");
  std::istringstream lines(text.substr(at));
  std::string line;
  // Drops the "Colormap:" heading, which would not match the pattern and would end the loop at
  // once.
  std::getline(lines, line);
  while (std::getline(lines, line)) {
    std::smatch m;
    // The first line that is not an entry ends the table, so later parts of the report are not
    // read.
    if (!std::regex_search(line, m, entry)) break;
    // Groups 2 to 4 are red, green and blue. The printed index, group 1, is not used: entries are
    // taken in the order listed.
    out.push_back(PALETTEENTRY{static_cast<BYTE>(std::stoi(m[2])), static_cast<BYTE>(std::stoi(m[3])),
                               static_cast<BYTE>(std::stoi(m[4])), 0});
  }
  return out;
}

class BmpOracleTest : public FixtureTest {};

}  // namespace

TEST_F(BmpOracleTest, PalettesMatchWhatIdentifyReports) {
  struct Case {
    UINT id;
    const char* file;
  } cases[] = {{kPalette4, "palette4.bmp"}, {kImage, "image.bmp"}, {kNetpbm8, "netpbm8.bmp"}};
  for (const Case& c : cases) {
    auto expected = IdentifyColormap(std::string(WIDGETLIB_FIXTURES) + "/" + c.file);
    ASSERT_FALSE(expected.empty()) << c.file;
    HPALETTE palette = widgetlib::LoadBitmapPalette(module_, c.id);
    ASSERT_TRUE(palette) << c.file;
    std::vector<PALETTEENTRY> got(256);
    UINT n = GetPaletteEntries(palette, 0, 256, got.data());
    // The palette may hold more entries than the tool lists; just the listed ones are compared.
    ASSERT_GE(n, expected.size()) << c.file;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(got[i].peRed, expected[i].peRed) << c.file << " entry " << i;
      EXPECT_EQ(got[i].peGreen, expected[i].peGreen) << c.file << " entry " << i;
      EXPECT_EQ(got[i].peBlue, expected[i].peBlue) << c.file << " entry " << i;
    }
    DeleteObject(palette);
  }
  EXPECT_TRUE(IdentifyColormap(std::string(WIDGETLIB_FIXTURES) + "/truecolor.bmp").empty());
  EXPECT_FALSE(widgetlib::LoadBitmapPalette(module_, kTrueColor));
}
