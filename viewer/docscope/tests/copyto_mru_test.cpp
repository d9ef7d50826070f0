// The Copy To record of recently used programs and the programs' keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "viewer/docscope/copyto/copyto_mru.h"
#include "viewer/docscope/copyto/program_start.h"

namespace {

constexpr const char* kIni = "C:\\Lumaro\\copyto.ini";

struct LetterCase {
  const char* what;
  const char* stored;
  char found;
  char letter;
  const char* list;
};

TEST(CopyToMruLetters, ChooseTheLetterAndTheNewList) {
  const LetterCase cases[] = {
      {"a new program takes the first free letter", "CAB", 0, 'D', "DCAB"},
      {"with all five in use the least recent is reused", "CABED", 0, 'D', "DCABE"},
      {"a program already stored moves to the front", "ABC", 'C', 'C', "CAB"},
      {"an empty list starts at A", "", 0, 'A', "A"},
      {"letters other than A to E are ignored", "CxA9B", 0, 'D', "DCAB"},
      {"a letter listed twice counts once", "AAB", 0, 'C', "CAB"},
      {"more than five letters are cut at five", "ABCDEA", 0, 'E', "EABCD"},
      {"lower case letters are no letters", "abc", 0, 'A', "A"},
  };
  for (const LetterCase& c : cases) {
    const docscope::MruChoice choice = docscope::ChooseMruLetter(c.stored, c.found);
    EXPECT_EQ(choice.letter, c.letter) << c.what;
    EXPECT_EQ(choice.list, c.list) << c.what;
  }
}

class CopyToMruRecord : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(root_.HostPath("C:\\Lumaro"));
  }
  void Write(const char* key, const char* value) { WritePrivateProfileString("COPYTO.MRUApp", key, value, kIni); }
  std::string Read(const char* key) {
    char value[300] = "";
    GetPrivateProfileString("COPYTO.MRUApp", key, "", value, sizeof value, kIni);
    return value;
  }
};

TEST_F(CopyToMruRecord, ANewProgramTakesTheFirstFreeLetter) {
  Write("MRULIST", "CAB");
  Write("APPA", "C:\\A.EXE");
  Write("APPB", "C:\\B.EXE");
  Write("APPC", "C:\\C.EXE");
  docscope::RecordMostRecentlyUsed(kIni, "C:\\PAINT.EXE");
  EXPECT_EQ(Read("MRULIST"), "DCAB");
  EXPECT_EQ(Read("APPD"), "C:\\PAINT.EXE");
  EXPECT_EQ(Read("APPA"), "C:\\A.EXE");
}

TEST_F(CopyToMruRecord, AFullListOverwritesTheLeastRecent) {
  Write("MRULIST", "CABED");
  for (const char* key : {"APPA", "APPB", "APPC", "APPD", "APPE"}) Write(key, (std::string("C:\\") + key + ".EXE").c_str());
  docscope::RecordMostRecentlyUsed(kIni, "C:\\PAINT.EXE");
  EXPECT_EQ(Read("MRULIST"), "DCABE");
  EXPECT_EQ(Read("APPD"), "C:\\PAINT.EXE");
}

TEST_F(CopyToMruRecord, AStoredProgramOnlyMovesToTheFront) {
  Write("MRULIST", "ABC");
  Write("APPA", "C:\\A.EXE");
  Write("APPB", "C:\\B.EXE");
  Write("APPC", "C:\\Tools\\Paint.exe");
  docscope::RecordMostRecentlyUsed(kIni, "C:\\TOOLS\\PAINT.EXE");
  EXPECT_EQ(Read("MRULIST"), "CAB");
  EXPECT_EQ(Read("APPC"), "C:\\Tools\\Paint.exe") << "the stored value is left as it was";
  EXPECT_EQ(Read("APPD"), "");
}

TEST_F(CopyToMruRecord, AnEmptyRecordStartsAtA) {
  docscope::RecordMostRecentlyUsed(kIni, "C:\\PAINT.EXE");
  EXPECT_EQ(Read("MRULIST"), "A");
  EXPECT_EQ(Read("APPA"), "C:\\PAINT.EXE");
}

TEST_F(CopyToMruRecord, TheRecentProgramsComeInListOrder) {
  Write("MRULIST", "CzAB");
  Write("APPA", "C:\\A.EXE");
  Write("APPC", "C:\\C.EXE");
  EXPECT_EQ(docscope::MostRecentlyUsedPrograms(kIni), (std::vector<std::string>{"C:\\C.EXE", "C:\\A.EXE"}))
      << "an unknown letter and a letter without a value are passed over";
}

TEST(CopyToProgramKeys, FileNameWithoutFolderOrExtensionBlanksUnderscored) {
  const std::pair<const char*, const char*> cases[] = {
      {"C:\\My Apps\\Paint Shop.exe", "Paint_Shop"},
      {"C:\\Tools.Old\\PAINT", "PAINT"},
      {"C:\\TOOLS\\PAINT.EXE", "PAINT"},
      {"C:\\TOOLS\\paint.tool.exe", "paint.tool"},
      {"NOTEPAD.EXE", "NOTEPAD"},
  };
  for (const auto& [path, key] : cases) EXPECT_EQ(docscope::CopyToProgramKey(path), key) << path;
}

}  // namespace
