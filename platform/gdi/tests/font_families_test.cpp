// EnumFontFamilies: the faces the text layer draws with, each once, with the
// font type the suite's font lists choose by.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/printing.h"

namespace {

// Lists the font families of a memory DC through callbacks and checks what they are handed.
// Collect files the faces by name in a map passed through the LPARAM; StopAtOnce counts its calls
// in an int passed the same way. The callback's answer steers the list: 1 asks for the next face,
// 0 ends it, and EnumFontFamilies hands the last answer back.
int Collect(const ENUMLOGFONT* font, const NEWTEXTMETRIC* metrics, int type, LPARAM data) {
  auto& seen = *reinterpret_cast<std::map<std::string, int>*>(data);
  std::string name = font->elfLogFont.lfFaceName;
  EXPECT_EQ(seen.count(name), 0u) << name << " listed twice";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(font->elfFullName)), name);
  EXPECT_GT(metrics->tmHeight, 0) << name;
  seen[name] = type;
  return 1;
}

int StopAtOnce(const ENUMLOGFONT*, const NEWTEXTMETRIC*, int, LPARAM data) {
  ++*reinterpret_cast<int*>(data);
  return 0;
}

TEST(FontFamilies, ListsEveryFaceOnceWithItsType) {
  std::map<std::string, int> seen;
  HDC screen = CreateCompatibleDC(HDC());
  EXPECT_EQ(EnumFontFamilies(screen, nullptr, Collect, reinterpret_cast<LPARAM>(&seen)), 1);
  const std::map<std::string, int> expected = {
      {"Arial", TRUETYPE_FONTTYPE},          {"Courier New", TRUETYPE_FONTTYPE},
      {"Times New Roman", TRUETYPE_FONTTYPE}, {"Liberation Sans", TRUETYPE_FONTTYPE},
      {"Liberation Serif", TRUETYPE_FONTTYPE}, {"Liberation Mono", TRUETYPE_FONTTYPE},
      {"System", RASTER_FONTTYPE},           {"MS Sans Serif", RASTER_FONTTYPE},
      {"MS Serif", RASTER_FONTTYPE}};
  EXPECT_EQ(seen, expected);
  std::map<std::string, int> one;
  // A fresh map is needed here: with the first one, Collect would report the face as listed twice.
  EXPECT_EQ(EnumFontFamilies(screen, "times new roman", Collect, reinterpret_cast<LPARAM>(&one)), 1);
  EXPECT_EQ(one.size(), 1u) << "a family asked for by name, in any case";
  int calls = 0;
  EXPECT_EQ(EnumFontFamilies(screen, nullptr, StopAtOnce, reinterpret_cast<LPARAM>(&calls)), 0);
  EXPECT_EQ(calls, 1) << "a zero answer ends the list";
  // With no callback there is nothing to call, and the answer is 0.
  EXPECT_EQ(EnumFontFamilies(screen, nullptr, nullptr, 0), 0);
  DeleteDC(screen);
}

}  // namespace
