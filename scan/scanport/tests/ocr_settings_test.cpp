// The OCR language and format settings in the product INI's [OCR] section,
// read back with crudini.
#include <sys/stat.h>

#include <filesystem>

#include "scan/scanport/tests/scanport_fixture.h"

namespace scanport::test {
namespace {

// Checks the OCR language and word processor settings from two sides: the Scn getters and setters
// work on the product INI, and crudini reads the same file independently, so a wrong write cannot
// hide behind a matching read. A test first puts the INI, and where needed the installed language
// in the registry, into a known state, then makes the call and compares the return value, the
// buffer and the stored text. A getter may itself write the file when nothing has been chosen yet,
// so the order of calls matters.
class OcrSettingsTest : public ScanPortTest {
 protected:
  std::string Ini() { return Host(devgate::test::kProdInfo); }
  std::string Crudini(const std::string& section, const std::string& key) {
    // The quotes keep names with spaces such as "Ocr Language" in one argument. Error output is
    // merged in, so a missing key shows up as crudini's message in the failed comparison.
    std::string out = lumaro::test::ShellOutput("crudini --get '" + Ini() + "' '" + section + "' '" + key + "' 2>&1");
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  void SetLanguage(const char* code) { SetRegString(kRegModelEnv, 0, "Language", code); }
};

TEST_F(OcrSettingsTest, AnUnchosenLanguageIsTakenFromTheInstalledOne) {
  struct Case {
    const char* what;
    const char* installed;
    const char* number;
  };
  // "DEU" gives the same 2 as "deu", so case does not matter, and an unknown code falls back to 1,
  // the number for English.
  const Case cases[] = {{"English", "enu", "1"},   {"Dutch", "nld", "10"},      {"French", "fra", "3"},
                        {"German", "deu", "2"},    {"Italian", "ita", "5"},     {"Portuguese", "ptg", "11"},
                        {"Spanish", "esn", "4"},   {"simplified Chinese", "chs", "56"},
                        {"traditional Chinese", "cht", "57"}, {"Korean", "kor", "55"},
                        {"upper case", "DEU", "2"}, {"any other", "xyz", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The getter writes its answer back, so without this reset the second row would read the first
    // row's 1 as a chosen language.
    WriteProductIni("");  // no [OCR]
    SetLanguage(c.installed);
    char buffer[16] = "garbage";
    EXPECT_NE(ScnGetOcrLang(device_client_, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, c.number);
    EXPECT_EQ(Crudini("OCR", "Ocr Language"), c.number) << "written back";
  }
}

TEST_F(OcrSettingsTest, AChosenLanguageIsReadAndSetAsItStands) {
  EXPECT_EQ(ScnSetOcrLang(device_client_, 57), kScnOk);
  EXPECT_EQ(Crudini("OCR", "Ocr Language"), "57");
  char buffer[16] = "";
  EXPECT_NE(ScnGetOcrLang(device_client_, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "57");
}

// The buffer used to get "1" first whatever its size.
TEST_F(OcrSettingsTest, TheLanguageIsCopiedWithinTheBuffer) {
  struct Case {
    const char* what;
    std::string stored;
    int size;
    std::string expected;  // "~" marks an untouched buffer
  };
  // In the 300-character row a size of 16 leaves room for 15 sevens and the terminator.
  const Case cases[] = {
      {"a one-byte buffer holds the terminator only", "10", 1, ""},
      {"a size of 0 writes nothing", "10", 0, "~"},
      {"300 characters, cut at size - 1", std::string(300, '7'), 16, std::string(15, '7')},
      {"no digits: kept as it stands", "abc", 16, "abc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteProductIni("[OCR]\nOcr Language=" + c.stored + "\n");
    // Larger than the biggest size passed (16), so the byte after the terminator can be inspected
    // within bounds.
    char buffer[32];
    std::memset(buffer, '~', sizeof buffer);
    ScnGetOcrLang(device_client_, buffer, c.size);
    // A buffer still full of "~" has no terminator and cannot be compared as a string, so its
    // first byte is tested.
    if (c.expected == "~") {
      EXPECT_EQ(buffer[0], '~');
    } else {
      EXPECT_EQ(std::string(buffer), c.expected);
      // For "abc" this is index 4, inside the 16 bytes offered: the rest of the buffer is not
      // padded either.
      EXPECT_EQ(buffer[c.expected.size() + 1], '~') << "nothing past the terminator";
    }
  }
}

TEST_F(OcrSettingsTest, WordProcessorChoicesMapToFormats) {
  struct Case {
    LONG choice;
    const char* stored;
    LONG read_back;
  };
  // Choice 7 is out of range and is stored as 27, so it reads back as 1, not as 7.
  const Case cases[] = {{0, "28", 0}, {1, "27", 1}, {2, "35", 2}, {7, "27", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    EXPECT_EQ(ScnSetOcrWp(device_client_, c.choice), kScnOk);
    EXPECT_EQ(Crudini("OCR", "Text Format"), c.stored);
    EXPECT_EQ(ScnGetOcrWp(device_client_), c.read_back);
  }
  WriteProductIni("[OCR]\nText Format=43\n");
  EXPECT_EQ(ScnGetOcrWp(device_client_), 3) << "any other format";
}

TEST_F(OcrSettingsTest, AnUnchosenFormatTakesTheOcrProgramsOwn) {
  WriteRootFile("C:\\WINDOWS\\oplimit.ini", "[Save As]\nText Format=35\n");
  WriteProductIni("[OCR]\nText Format=NONE\n");
  // The same call answers 3 and then 2: the first finds NONE, copies 35 from oplimit.ini into the
  // product INI and still reports 3; the second reads that 35 as a choice.
  EXPECT_EQ(ScnGetOcrWp(device_client_), 3);
  EXPECT_EQ(Crudini("OCR", "Text Format"), "35");
  EXPECT_EQ(ScnGetOcrWp(device_client_), 2) << "chosen now";
}

TEST_F(OcrSettingsTest, WithoutAProductIniNothingIsRead) {
  // The prefilled text shows that the buffer does get the default "1" even though the call returns
  // 0.
  char buffer[8] = "xx";
  EXPECT_EQ(ScnGetOcrLang(0, buffer, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "1");
  EXPECT_EQ(ScnGetOcrWp(0), 3);
  EXPECT_EQ(ScnSetOcrLang(0, 1), kScnIniNotWritten);
  EXPECT_EQ(ScnSetOcrWp(0, 1), kScnIniNotWritten);
}

TEST_F(OcrSettingsTest, AReadOnlyProductIniIsNotWritten) {
  ASSERT_EQ(chmod(Ini().c_str(), 0444), 0);
  EXPECT_EQ(ScnSetOcrLang(device_client_, 3), kScnIniNotWritten);
  EXPECT_EQ(ScnSetOcrWp(device_client_, 0), kScnIniNotWritten);
  // Write permission is given back so that the file is not left read-only after the test.
  chmod(Ini().c_str(), 0644);
}

}  // namespace
}  // namespace scanport::test
