/*
 * Checks resources from the script to the Windows calls. The ResourcesTest cases ask for strings,
 * raw data and version information of ktestmod.dll, the test program itself and the system's
 * user.exe. The ResourceFileTest cases compile short scripts in memory, compare the entries or the
 * bytes written from them, and feed damaged files and scripts to the reader and the compiler.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/kernel/codepage.h"
#include "platform/kernel/resource_file.h"
#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

using ResourcesTest = lumaro::test::RootedTest;

TEST_F(ResourcesTest, LoadsStringsOfAModuleAndOfTheProgram) {
  HMODULE m = LoadLibrary("ktestmod.dll");
  ASSERT_TRUE(m);
  char text[64];
  EXPECT_EQ(LoadString(m, 1, text, sizeof text), 17);
  EXPECT_STREQ(text, "Module string one");
  // Strings are kept in blocks of 16: id 1 is in block 1 and id 17 in block 2, so this needs a
  // second block.
  EXPECT_EQ(LoadString(m, 17, text, sizeof text), 16);
  EXPECT_STREQ(text, "Quote \" and tab\t");
  EXPECT_EQ(LoadString(m, 12832, text, 9), 8);  // cut to the buffer
  EXPECT_STREQ(text, "ProdFull");
  // Absent, though its block exists because of string 1; the buffer must be emptied and not keep
  // the text of the call before.
  EXPECT_EQ(LoadString(m, 2, text, sizeof text), 0);
  EXPECT_STREQ(text, "");
  EXPECT_EQ(LoadString(nullptr, 5, text, sizeof text), 19);
  EXPECT_STREQ(text, "Program string five");
  EXPECT_EQ(LoadString(nullptr, 65535, text, sizeof text), 4);

  HRSRC r = FindResource(m, "table", RT_RCDATA);
  ASSERT_TRUE(r);
  HGLOBAL g = LoadResource(m, r);
  auto* data = static_cast<const char*>(LockResource(g));
  ASSERT_TRUE(data);
  EXPECT_EQ(std::strncmp(data, "# Resources", 11), 0);
  EXPECT_GT(SizeofResource(m, r), 100u);
  EXPECT_FALSE(FindResource(m, "other", RT_RCDATA));
  FreeLibrary(m);
}

TEST_F(ResourcesTest, VersionInformationOfAFileWithoutLoadingIt) {
  const char* file = "C:\\Program Files\\Lumaro\\ktestmod.dll";
  DWORD handle;
  DWORD size = GetFileVersionInfoSize(file, &handle);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfo(file, handle, size, block.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValue(block.data(), "\\", reinterpret_cast<LPVOID*>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // Each word holds two 16-bit parts: together with the line below this is version 4.3.2.1.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00040003u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00020001u);
  EXPECT_EQ(fixed->dwProductVersionLS, 7u);
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValue(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&translation),
                            &length));
  EXPECT_EQ(translation[0], 0x0409);
  EXPECT_EQ(translation[1], 1252);
  char* company = nullptr;
  // The path repeats the translation pair in hex: 0409 for the language, then 04E4, which is 1252.
  ASSERT_TRUE(VerQueryValue(block.data(), "\\StringFileInfo\\040904E4\\CompanyName",
                            reinterpret_cast<LPVOID*>(&company), &length));
  EXPECT_STREQ(company, "Corvatek");
  EXPECT_FALSE(VerQueryValue(block.data(), "\\StringFileInfo\\040904E4\\Missing",
                             reinterpret_cast<LPVOID*>(&company), &length));
  EXPECT_EQ(GetFileVersionInfoSize("C:\\WINDOWS\\nothing.dll", &handle), 0u);
  EXPECT_FALSE(GetModuleHandle("ktestmod.dll"));  // reading version information loads nothing
}

TEST_F(ResourcesTest, TheSystemsUserExeCarriesTheRootsSystemLanguage) {
  struct Case {
    const char* what;
    WORD language;  // 0: no version block
  };
  // The order matters: the first case relies on a root where no language was set, and a language
  // set later stays until the next one replaces it.
  const Case cases[] = {{"U.S. English, unless set", 0x0409}, {"Korean", 0x0412}, {"German", 0x0407},
                        {"simplified Chinese", 0x0804}, {"no block", 0}};
  char system[MAX_PATH] = "";
  ASSERT_GT(GetSystemDirectory(system, sizeof system), 0u);
  std::string user = std::string(system) + "\\USER.EXE";
  for (const Case& c : cases) {
    if (c.language != 0x0409) {
      ASSERT_TRUE(lumaro::SetRootSystemLanguage(c.language)) << c.what;
    }
    DWORD handle;
    DWORD size = GetFileVersionInfoSize(user.c_str(), &handle);
    if (!c.language) {
      EXPECT_EQ(size, 0u) << c.what;
      continue;
    }
    ASSERT_GT(size, 0u) << c.what;
    std::vector<char> block(size);
    ASSERT_TRUE(GetFileVersionInfo(user.c_str(), handle, size, block.data())) << c.what;
    WORD* translation = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValue(block.data(), "\\VarFileInfo\\Translation", reinterpret_cast<LPVOID*>(&translation),
                              &length)) << c.what;
    EXPECT_EQ(translation[0], c.language) << c.what;
    EXPECT_EQ(translation[1], 1252) << c.what;
  }
  // Another file of that name elsewhere is not the system's.
  DWORD handle;
  EXPECT_EQ(GetFileVersionInfoSize("C:\\Program Files\\user.exe", &handle), 0u);
}

TEST(ResourceFileTest, GoldenBytesAndDamagedFiles) {
  std::vector<lumaro::ResourceEntry> entries;
  std::string error;
  ASSERT_TRUE(lumaro::CompileResourceScript("STRINGTABLE\n 1 \"ab\"\nEND\n", entries, error, "."));
  auto bytes = lumaro::WriteResourceFile(entries);
  std::vector<std::uint8_t> golden = {'L', 'R', 'E', 'S', 1, 0, 0, 0, 1, 0, 0, 0,  // magic, version, one entry
                                      0, 6, 0, 0, 0,                              // type 6
                                      0, 1, 0, 0, 0,                              // block 1
                                      0x09, 0x04,                                 // language
                                      34, 0, 0, 0,                                // 16 lengths + "ab"
                                      0, 0, 2, 0, 'a', 'b'};
  // The data is 34 bytes: 16 lengths of 2 bytes and the 2 letters. String 1 sits in the second
  // slot, so 14 empty lengths, 28 zeros, follow it.
  golden.resize(golden.size() + 28, 0);
  EXPECT_EQ(bytes, golden);
  ASSERT_TRUE(lumaro::ReadResourceFile(bytes));
  // No shorter piece may pass, whether it ends in the header, in the entry's fields or in its
  // data.
  for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    EXPECT_FALSE(lumaro::ReadResourceFile(std::span(bytes).first(cut))) << cut;
  // Byte 24 is the low byte of the length, so changing byte 25 takes it from 34 to 0xFF22, far
  // beyond the 34 bytes that follow.
  bytes[25] = 0xFF;  // a lying data length
  EXPECT_FALSE(lumaro::ReadResourceFile(bytes));

  // Scripts that must be refused, among them a table with no END, an id of 70000, which 16 bits
  // cannot hold, an escape without hex digits and a type with no file name. The message must also
  // mention a line.
  struct Bad {
    const char* script;
  } bad[] = {{"STRINGTABLE\n 1 \"unterminated\nEND\n"}, {"STRINGTABLE\n 1 \"x\"\n"}, {"BOGUS\n"},
             {"STRINGTABLE\n 70000 \"x\"\nEND\n"}, {"STRINGTABLE\n 1 \"\\xZZ\"\nEND\n"},
             {"2102 0 \"raw.bin\"\n"}, {"2102 0x10000 \"raw.bin\"\n"}, {"2102 0x113\n"},
             {"2102 0x113 \"missing.bin\"\n"},
             // one string in two tables, as two scripts joined can give
             {"STRINGTABLE\n 7 \"a\"\nEND\nSTRINGTABLE\n 7 \"b\"\nEND\n"}};
  for (const auto& b : bad) {
    std::vector<lumaro::ResourceEntry> out;
    EXPECT_FALSE(lumaro::CompileResourceScript(b.script, out, error, ".")) << b.script;
    EXPECT_NE(error.find("line"), std::string::npos);
  }
}

TEST(ResourceFileTest, AStatementOfANumberedTypeCarriesTheFilesBytes) {
  lumaro::test::TestRoot root;
  const std::string dir = root.path();
  // The literal is split after \x1B because E is a hex digit and would join the escape; the length
  // 7 is given because the text has a zero inside.
  std::ofstream(dir + "/page.pcl", std::ios::binary) << std::string("\x1B" "E\0page", 7);
  std::vector<lumaro::ResourceEntry> entries;
  std::string error;
  // File names in a script are looked up in the directory passed last. 275 is 0x113 in decimal, so
  // both statements have the same type and differ in name, a number against a word.
  ASSERT_TRUE(lumaro::CompileResourceScript("2102 0x113 \"page.pcl\"\nCLEAN 275 \"page.pcl\"\n", entries, error, dir))
      << error;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].type.number, 0x113u);
  EXPECT_EQ(entries[0].name.number, 2102u);
  EXPECT_EQ(entries[1].name.name, "CLEAN");
  EXPECT_EQ(entries[0].data, (std::vector<std::uint8_t>{0x1B, 'E', 0, 'p', 'a', 'g', 'e'}));
}

}  // namespace
