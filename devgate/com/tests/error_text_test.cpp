// Result codes and their texts.
#include <gtest/gtest.h>

#include <string>

#include "devgate/tests/code_texts.h"
#include "devgate/tests/devgate_fixture.h"

namespace devgate::test {
namespace {

std::string ErrorString(VdiError code, WORD size = 512) {
  char text[512] = "untouched";
  EXPECT_EQ(vdiGetErrorString(code, text, size), 0);
  return text;
}

// The expansion the texts ask for, done apart from the library: the error
// macro table, the product's names, trailing blanks trimmed.
std::string Expanded(std::string text) {
  const std::pair<const char*, const char*> macros[] = {
      {"$SS$", "Software Status\n"},      {"$SE$", "Software Error\n"},
      {"$HS$", "Hardware Status\n"},      {"$HE$", "Hardware Error\n"},
      {"$CE$", "Configuration Error\n"},  {"$HIE$", "Hardware Interface Error\n"},
      {"$FE$", "Firmware Error\n"},       {"$QXLMVDIX$", "QXLvdx02.EXE"},
      {"$ProdFullName$", kFullName},      {"$ProdShortName$", kShortName},
  };
  for (const auto& [name, value] : macros) {
    for (std::size_t at; (at = text.find(name)) != std::string::npos;) text.replace(at, std::strlen(name), value);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

using ErrorTextTest = DevgateTest;

TEST_F(ErrorTextTest, EveryCodeGivesItsTextWithItsMacrosExpanded) {
  for (const CodeText& c : kCodeTexts) {
    EXPECT_EQ(ErrorString(c.code), Expanded(c.text)) << "code " << c.code << ", string " << c.text_id;
  }
}

TEST_F(ErrorTextTest, TextsAsTheyStand) {
  struct Case {
    VdiError code;
    const char* text;
  } cases[] = {
      {-257, "Software Error\n(invalid client handle)"},
      {-528, "Hardware Interface Error\n(MLC timeout)"},
      {-263, "Software Error\n(unable to load QXLvdx02.EXE)"},
      {-1281, "Hardware Status\n(QX Lumaro Series 5300 is offline)"},
      {-1880, "Hardware Status\n(QX Lumaro stop key pressed)"},
      {-787, "Hardware Interface Error\n(QX Lumaro Series 5300t PML syntax error)"},
      {-1876, "Firmware Error\n(could not create an HDT DX record"},
      {-1935, "Information\\(stop button pressed in the thumbnail window)"},
      {-1896, "Hardware Status\n(fax receipient does not support color faxes)"},
      {-791, "Compile Error\n(PML static table OIxRef is inconsistent starting at ID %d, fatal error, MUST fix!)"},
      {-2307, "QX Lumaro Series 5300:  Scan misfeed"},
      {-2561, "Hardware Interface Error\n(timeout occurred during fax log upload)"},
      // Codes without a text of their own, in a block or outside every block.
      {-1, "(-1) Unassigned error string"},
      {5, "(5) Unassigned error string"},
      {0, "(0) Unassigned error string"},
      {-256, "(-256) Unassigned error string"},
      {-3000, "(-3000) Unassigned error string"},
      {-1025, "(-1025) Unassigned error string"},
      {-2049, "(-2049) Unassigned error string"},
      {-1299, "(-1299) Unassigned error string"},
      {-3329, "(-3329) Unassigned error string"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorString(c.code), c.text) << "code " << c.code;
}

TEST_F(ErrorTextTest, TextsAreCutToTheBufferAndNeverWrittenWithoutOne) {
  EXPECT_EQ(ErrorString(-257, 9), "Software");
  EXPECT_EQ(ErrorString(-257, 1), "");
  EXPECT_EQ(ErrorString(-257, 0), "untouched") << "a length of 0 writes nothing";
  EXPECT_EQ(vdiGetErrorString(-257, nullptr, 100), 0);
  EXPECT_EQ(vdiPrintDebugStr(0, -528, 0), 0);
}

}  // namespace
}  // namespace devgate::test
