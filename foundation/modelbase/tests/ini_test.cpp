/*
 * Checks how the library finds and reads its INI files: the search for the product INI, global
 * strings and their language sections, lists and binaries, capability values and module file
 * names. Each test works on files it writes through ProductTest, and several share the text in
 * kProduct. Order matters within a test, since files are added step by step to show which place
 * wins.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/modelbase/tests/fixture.h"

namespace {

using modelbase::test::ProductTest;

// Splits a list of zero-terminated strings that ends with an empty one. A block that cannot be
// locked gives an empty vector.
std::vector<std::string> Names(HGLOBAL block) {
  std::vector<std::string> out;
  auto* p = static_cast<const char*>(GlobalLock(block));
  for (const char* q = p; q && *q; q += std::strlen(q) + 1) out.push_back(q);
  GlobalUnlock(block);
  return out;
}

// Several entries exist for one check: Loop names itself, Shared stands in two sections, Speed has
// a model value and a baseline, and [Empty] has no keys. Adding or removing a line can change the
// counts expected below.
const char* kProduct =
    "[Global Strings]\r\n"
    "ProdFullName=Lumaro $Series$ ; the full name\r\n"
    "Series=Series B\r\n"
    "Shared=from Global Strings\r\n"
    "[Global Strings: DEU]\r\n"
    "Shared=aus Deutsch\r\n"
    "OnlyGerman=nur hier\r\n"
    "[Global Strings: ENU]\r\n"
    "OnlyEnglish=english\r\n"
    "[Globals]\r\n"
    "Product=AB\r\n"
    "Loop=$Loop$\r\n"
    "[Registry Paths]\r\n"
    "RegProdBase=Lumaro 500\r\n"
    "[Module File Names]\r\n"
    "ModNameFmt=qx%s32\r\n"
    "ImageProc=ip:1, dll, $ProgramDir$\\bin, Help:1\r\n"
    "Help=help, , C:\\Help\r\n"
    "Plain=plain.exe,,C:\\Tools,\r\n"
    "[Product Identity]\r\n"
    "ModelID=16961\r\n"
    "[Model 16961]\r\n"
    "Speed=12\r\n"
    "[Product Baselines]\r\n"
    "Speed=1\r\n"
    "Color=1\r\n"
    "[Empty]\r\n"
    "[Indirection]\r\n"
    "Other=C:\\WINDOWS\\other.ini\r\n";

TEST_F(ProductTest, FindsTheProductIniBesideTheModuleOrThroughIndirection) {
  HMODULE program = GetModuleHandle(nullptr);
  char path[MAX_PATH];
  EXPECT_FALSE(GetProdInfoFileName(program, nullptr, path, sizeof path));
  // The module is not named like one with an indirection file (its base name
  // "modelbase_test" gives "mod000.ind"): a module INI with the same key.
  WriteFile("C:\\Program Files\\Lumaro\\modelbase_test.ini", "[Indirection]\nDirectory=C:\\Product\n");
  WriteFile("C:\\Product\\prodinfo.ini", kProduct);
  EXPECT_TRUE(GetProdInfoFileName(program, nullptr, path, sizeof path));
  EXPECT_STREQ(path, "C:\\Product\\prodinfo.ini");
  // With a key, the file named in the product INI just found replaces the path, and the result
  // tells whether that file exists.
  EXPECT_FALSE(GetProdInfoFileName(program, "Other", path, sizeof path));  // named, but missing
  EXPECT_STREQ(path, "C:\\WINDOWS\\other.ini");
  WriteFile("C:\\Program Files\\Lumaro\\mod000.ind", "[Indirection]\nDirectory=C:\\Elsewhere\n");
  EXPECT_TRUE(GetIndirectionFileName(program, path, sizeof path));
  EXPECT_STREQ(path, "C:\\Program Files\\Lumaro\\mod000.ind");
  // The .ind file now comes before the module INI. Its directory has no prodinfo.ini, and the
  // search does not go back to C:\Product, though a file is there.
  EXPECT_FALSE(CheckForIndirection(program, path, sizeof path));
  EXPECT_STREQ(path, "C:\\Elsewhere\\prodinfo.ini");
  WriteFile(kProdInfo, kProduct);
  EXPECT_TRUE(GetProdInfoFileName(program, nullptr, path, sizeof path));
  EXPECT_STREQ(path, kProdInfo);
}

TEST_F(ProductTest, OnlyModulesWithLongBaseNamesHaveIndirectionFiles) {
  HMODULE shorter = LoadLibrary("kt.dll");
  ASSERT_TRUE(shorter);
  WriteFile("C:\\Program Files\\Lumaro\\kt000.ind", "[Indirection]\nDirectory=C:\\Product\n");
  char path[MAX_PATH] = "x";
  // The file kt000.ind exists, but "kt" has only two characters, so the name is refused before the
  // disk is checked.
  EXPECT_FALSE(GetIndirectionFileName(shorter, path, sizeof path));
  EXPECT_STREQ(path, "");
  FreeLibrary(shorter);
  HMODULE longer = LoadLibrary("carriera.dll");  // "carriera": three letters, then no digits
  ASSERT_TRUE(longer);
  // Eight characters are enough, and the ending "ra" adds no digits. The file is missing, so the
  // path is filled in while the result is FALSE.
  EXPECT_FALSE(GetIndirectionFileName(longer, path, sizeof path));
  EXPECT_STREQ(path, "C:\\Program Files\\Lumaro\\car000.ind");
  FreeLibrary(longer);
}

TEST_F(ProductTest, TheBaseIniFileIsFoundBesideTheModuleThenInTheSystemDirectory) {
  char path[MAX_PATH];
  EXPECT_EQ(GetIniFileName(nullptr, path, sizeof path), 0);  // no base name yet
  SetIniBaseFileName("suite.ini");
  EXPECT_EQ(GetIniFileName(nullptr, path, sizeof path), 0);
  WriteFile("C:\\WINDOWS\\SYSTEM\\suite.ini", "[x]\n");
  EXPECT_GT(GetIniFileName(nullptr, path, sizeof path), 0);
  EXPECT_STREQ(path, "C:\\WINDOWS\\SYSTEM\\suite.ini");
  WriteFile("C:\\Program Files\\Lumaro\\suite.ini", "[x]\n");
  EXPECT_GT(GetIniFileName(nullptr, path, sizeof path), 0);
  EXPECT_STREQ(path, "C:\\Program Files\\Lumaro\\suite.ini");
}

TEST_F(ProductTest, GlobalStringsTakeTheLanguageSectionAfterTheirOwn) {
  WriteFile(kProdInfo, kProduct);
  ASSERT_TRUE(lumaro::SetRootLanguage("DEU"));
  char section[64];
  GetGlobalStrLangSec(kProdInfo, section, sizeof section);
  EXPECT_STREQ(section, "Global Strings: DEU");
  EXPECT_EQ(InitGlobalStrs(nullptr, nullptr, nullptr), 0);
  ASSERT_TRUE(IsGlobalStr("Shared"));
  // Lookup ignores case, and the first of two equal names wins, so the language section adds names
  // but does not replace "Shared".
  EXPECT_STREQ(IsGlobalStr("shared"), "from Global Strings");
  EXPECT_STREQ(IsGlobalStr("OnlyGerman"), "nur hier");
  EXPECT_EQ(IsGlobalStr("OnlyEnglish"), nullptr);
  EXPECT_STREQ(IsGlobalStr("ProdFullName"), "Lumaro Series B");  // expanded, comment cut
  char name[64];
  EXPECT_EQ(GetProductName(name, sizeof name), 15);
  EXPECT_STREQ(name, "Lumaro Series B");
  char title[64] = "About %s (100%)";
  EXPECT_STREQ(GetDlgTitle(title, sizeof title), "About Lumaro Series B (100%)");
  // Three strings come from [Global Strings] and two from the German section: the second "Shared"
  // is counted although lookups do not reach it.
  EXPECT_EQ(TermGlobalStrs(), 5);
  EXPECT_EQ(IsGlobalStr("Shared"), nullptr);

  // DEA has no section of its own and falls back to DEU; FRA falls back to ENU.
  struct Language {
    const char* code;
    const char* want;
  } languages[] = {{"DEA", "Global Strings: DEU"}, {"FRA", "Global Strings: ENU"}, {"ENU", "Global Strings: ENU"}};
  for (const auto& l : languages) {
    ASSERT_TRUE(lumaro::SetRootLanguage(l.code));
    GetGlobalStrLangSec(kProdInfo, section, sizeof section);
    EXPECT_STREQ(section, l.want) << l.code;
  }
}

TEST_F(ProductTest, IniValuesListsAndBinaries) {
  WriteFile(kProdInfo, kProduct);
  char value[128];
  // The 15 characters are the raw value, with its macro and without the text after the semicolon;
  // the expanded name happens to have the same length.
  EXPECT_EQ(GetIniString("Global Strings", "ProdFullName", value, sizeof value, kProdInfo), 15);
  EXPECT_STREQ(value, "Lumaro $Series$");  // 0x3500: no macros
  EXPECT_GT(GetIniStringEx("Global Strings", "ProdFullName", value, sizeof value, kProdInfo, 0x3C00), 0);
  EXPECT_STREQ(value, "Lumaro Series B");
  EXPECT_GT(GetIniStringEx("Globals", "Loop", value, sizeof value, kProdInfo, 0x3C00), 0);
  EXPECT_STREQ(value, "$Loop$");  // a value that names itself ends
  EXPECT_EQ(GetIniString("Globals", "Missing", value, sizeof value, kProdInfo), 0);
  EXPECT_EQ(GetIniString("Globals", "Product", value, sizeof value, "C:\\nowhere.ini"), 0);
  EXPECT_STREQ(value, "");

  SHORT count = -1;
  HGLOBAL keys = GetIniFields(kProdInfo, "Global Strings", &count);
  ASSERT_TRUE(keys);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(Names(keys), (std::vector<std::string>{"ProdFullName", "Series", "Shared"}));
  struct Seen {
    std::string all;
  } seen;
  auto collect = [](LPCSTR key, LPCSTR v, SHORT size, LPARAM user) -> LONG {
    EXPECT_EQ(size, 256);
    reinterpret_cast<Seen*>(user)->all += std::string(key) + "=" + v + ";";
    // A value other than 0 stops the enumeration and becomes its result, so "Shared" is never
    // passed to the callback.
    return std::strcmp(key, "Series") == 0 ? 7 : 0;
  };
  EXPECT_EQ(EnumIniFields(kProdInfo, "Global Strings", keys, collect, reinterpret_cast<LPARAM>(&seen)), 7);
  EXPECT_EQ(seen.all, "ProdFullName=Lumaro $Series$;Series=Series B;");
  GlobalFree(keys);
  EXPECT_EQ(GetIniFields(kProdInfo, "Empty", &count), nullptr);
  EXPECT_EQ(count, 0);

  // Many keys: the block grows until the list fits.
  std::string many = "[Many]\n";
  for (int i = 0; i < 100; ++i) many += "key" + std::to_string(i) + "=1\n";
  WriteFile("C:\\WINDOWS\\many.ini", many);
  keys = GetIniFields("C:\\WINDOWS\\many.ini", "Many", &count);
  EXPECT_EQ(count, 100);
  EXPECT_EQ(Names(keys).back(), "key99");
  GlobalFree(keys);

  // The part before %s has to begin the section name; [Globals] stays out because its seventh
  // letter is not a space.
  HGLOBAL sections = GetIniSections(kProdInfo, "Global Strings%s", &count);
  ASSERT_TRUE(sections);
  EXPECT_EQ(Names(sections),
            (std::vector<std::string>{"Global Strings", "Global Strings: DEU", "Global Strings: ENU"}));
  GlobalFree(sections);
  sections = GetIniSections(kProdInfo, "Model 16961 and more", &count);
  EXPECT_EQ(Names(sections), (std::vector<std::string>{"Model 16961"}));  // the shorter begins the longer
  GlobalFree(sections);
  EXPECT_EQ(GetIniSections(kProdInfo, "Nothing", &count), nullptr);
  WriteFile("C:\\WINDOWS\\big.ini", "[Big]\n" + std::string(40000, ';'));
  EXPECT_EQ(GetIniSections("C:\\WINDOWS\\big.ini", "", &count), nullptr);

  const BYTE data[] = {0x0A, 0xFF, 0x00, 0x7B};
  EXPECT_EQ(WriteIniBinary("Bin", "Data", data, 4, kProdInfo), 4);
  EXPECT_EQ(GetIniString("Bin", "Data", value, sizeof value, kProdInfo), 8);
  EXPECT_STREQ(value, "0AFF007B");
  BYTE back[8] = {};
  EXPECT_EQ(GetIniBinary("Bin", "Data", back, 4, kProdInfo), 4);
  EXPECT_EQ(std::memcmp(back, data, 4), 0);
  // With room for two bytes the first two of the four are returned, unlike GetRegBinary, which
  // gives -1 when the stored text does not fit.
  EXPECT_EQ(GetIniBinary("Bin", "Data", back, 2, kProdInfo), 2);
  WritePrivateProfileString("Bin", "Odd", "0aff0", kProdInfo);
  // Five digits make two whole bytes; the last digit is dropped, and small letters count as hex
  // digits.
  EXPECT_EQ(GetIniBinary("Bin", "Odd", back, 8, kProdInfo), 2);

  char ini[MAX_PATH] = "";
  EXPECT_EQ(ReadProdDevCapStr("Speed", 16961, value, sizeof value, ini, GetModuleHandle(nullptr)), 2);
  EXPECT_STREQ(ini, kProdInfo);  // the caller's buffer keeps the path for later calls
  // Color is not in [Model 16961], so its value comes from [Product Baselines]. The caller's 5 is
  // used only when both sections lack the key, as for Missing.
  EXPECT_EQ(ReadProdDevCapInt("Color", 16961, 5, ini, nullptr), 1);
  EXPECT_EQ(ReadProdDevCapInt("Missing", 16961, 5, ini, nullptr), 5);
  EXPECT_EQ(ReadProdDevCapInt("Speed", 7, 5, nullptr, nullptr), 1);
}

TEST_F(ProductTest, ModuleFileNames) {
  WriteFile(kProdInfo, kProduct);
  HKEY env;
  // kProduct gives no RegMfgBase or RegOrgBase, so the path here has to match the built-in names
  // set in ReadRegistryBases.
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Corvatek\\Lumaro Series B\\Env", 0, nullptr, 0,
                           KEY_ALL_ACCESS, nullptr, &env, nullptr),
            ERROR_SUCCESS);
  SetSimpleRegString(env, "ProgramDir", "C:\\Program Files\\Lumaro");
  SetSimpleRegString(env, "Language", "DEU");
  RegCloseKey(env);
  ProdModuleFileInfo info;
  ASSERT_TRUE(GetProdModuleFileInfo(nullptr, "ImageProc", &info));
  // The entry "ip:1" puts "ip" into ModNameFmt, "qx%s32", and the dll extension follows:
  // qxip32.dll. The directory macro is resolved from ProgramDir in the Env key.
  EXPECT_STREQ(info.szModulePath, "C:\\Program Files\\Lumaro\\bin\\qxip32.dll");
  EXPECT_STREQ(info.szDirectory, "$ProgramDir$\\bin");
  EXPECT_TRUE(info.bCompanion);
  // The Help entry has an empty extension, and the path ends in the Language value, DEU, instead.
  EXPECT_STREQ(info.szCompanionPath, "C:\\Help\\help.DEU");
  ASSERT_TRUE(GetProdModuleFileInfo(nullptr, "Plain", &info));
  EXPECT_STREQ(info.szModulePath, "C:\\Tools\\plain.exe");
  EXPECT_FALSE(info.bCompanion);
  char path[MAX_PATH];
  // GetProdModuleFileInfo succeeded above without the file; GetProdModuleFileName also requires
  // that it exists.
  EXPECT_FALSE(GetProdModuleFileName(nullptr, "Plain", path, sizeof path));  // no such file
  WriteFile("C:\\Tools\\plain.exe", "x");
  EXPECT_TRUE(GetProdModuleFileName(nullptr, "Plain", path, sizeof path));
  EXPECT_FALSE(GetProdModuleFileInfo(nullptr, "Unknown", &info));
}

}  // namespace
