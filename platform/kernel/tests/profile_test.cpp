/*
 * Checks how ini files are read, listed and changed through the profile calls. A test puts exact
 * bytes on the host with Write, calls the API with a Windows path or a bare file name, and
 * compares the answer or, after changes, the bytes that Read returns. The steps of the write test
 * build on one file, so their order matters.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/testing/test_root.h"
#include "platform/windows.h"

namespace {

class ProfileTest : public lumaro::test::RootedTest {
 protected:
  void Write(const std::string& windows_path, const std::string& text) {
    std::ofstream(root_.HostPath(windows_path), std::ios::binary) << text;
  }
  std::string Read(const std::string& windows_path) {
    std::ifstream in(root_.HostPath(windows_path), std::ios::binary);
    if (!in) return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Builds the string from the returned count, not up to the first zero, so a list of names keeps
  // the zeros between them. A size above the 512 bytes of the buffer would let the call write past
  // it.
  std::string Get(const char* section, const char* key, const char* def = "", DWORD size = 256,
                  const char* file = kFile, DWORD* result = nullptr) {
    char buffer[512];
    DWORD n = GetPrivateProfileString(section, key, def, buffer, size, file);
    if (result) *result = n;
    return std::string(buffer, n);
  }
  // The two spellings differ only in case: tests create the file under one and ask for it under
  // the other, so they pass only if the path lookup ignores case.
  static constexpr const char* kFile = "C:\\Program Files\\Lumaro\\prodinfo.ini";
  static constexpr const char* kFileHost = "C:\\Program Files\\Lumaro\\ProdInfo.ini";
};

// Blanks around a value go, but quotes and a trailing comment stay, and a key with nothing after
// its equals sign answers an empty string, not the default. The line without an equals sign must
// not upset the section after it.
TEST_F(ProfileTest, ReadsValuesAsTheyStandInTheFile) {
  Write(kFileHost,
        "; a comment\r\n[Global Strings]\r\nProdFullName =  Lumaro Series B  \r\n"
        "Note=abc ; a note\r\nQuoted=\"a;b\"\r\nEmpty=\r\nprodfullname=second\r\n"
        "no equals sign here\r\n[globals]\nProduct=AB\n");
  struct Case {
    const char* section;
    const char* key;
    const char* def;
    std::string want;
  } cases[] = {
      {"Global Strings", "ProdFullName", "", "Lumaro Series B"},
      {"GLOBAL STRINGS", "prodFULLname", "", "Lumaro Series B"},  // the first of two equal keys
      {"Global Strings", "Note", "", "abc ; a note"},             // comments are the caller's business
      {"Global Strings", "Quoted", "", "\"a;b\""},
      {"Global Strings", "Empty", "dflt", ""},
      {"Global Strings", "Missing", "dflt  ", "dflt"},            // default loses trailing blanks
      {"Globals", "Product", "", "AB"},
      {"Nowhere", "Product", "x", "x"},
  };
  for (const auto& c : cases) EXPECT_EQ(Get(c.section, c.key, c.def), c.want) << c.section << "/" << c.key;
  EXPECT_EQ(GetPrivateProfileInt("Globals", "Missing", 42, kFile), 42u);
  Write("C:\\WINDOWS\\QXLTEST.INI", "[Tester Info]\nGetRegString=3\nBad=x1\n");
  EXPECT_EQ(GetPrivateProfileInt("Tester Info", "GetRegString", 0, "QXLTEST.INI"), 3u);
  // The key is there but its text does not start with a digit, so the answer is 0; the default 7
  // is for an absent key.
  EXPECT_EQ(GetPrivateProfileInt("Tester Info", "Bad", 7, "QXLTEST.INI"), 0u);
  EXPECT_EQ(Get("Globals", "Product", "none", 256, "C:\\nowhere\\missing.ini"), "none");
}

TEST_F(ProfileTest, ListsAndCutValuesAnswerAsWindowsDoes) {
  Write(kFileHost, "[One]\nalpha=1\nbeta=2\n[Two]\n[Three]\ngamma=3\n");
  DWORD n;
  // The count takes in the zero after each name but not the one that ends the list: 4 + 4 + 6 =
  // 14.
  EXPECT_EQ(Get(nullptr, nullptr, "", 256, kFile, &n), std::string("One\0Two\0Three\0", 14));
  EXPECT_EQ(Get("One", nullptr, "", 256, kFile, &n), std::string("alpha\0beta\0", 11));
  Get("Two", nullptr, "", 256, kFile, &n);
  EXPECT_EQ(n, 0u);
  // A list that does not fit: size - 2, cut, with two zeros at the end.
  char buffer[8];
  EXPECT_EQ(GetPrivateProfileString("One", nullptr, "", buffer, 8, kFile), 6u);
  EXPECT_EQ(std::string(buffer, 8), std::string("alpha\0b\0\0", 8).substr(0, 6) + std::string("\0\0", 2));
  // A value that does not fit: size - 1.
  EXPECT_EQ(GetPrivateProfileString("Three", "gamma", "", buffer, 1, kFile), 0u);
  Write(kFileHost, "[S]\nlong=0123456789\n");
  EXPECT_EQ(GetPrivateProfileString("S", "long", "", buffer, 8, kFile), 7u);
  EXPECT_STREQ(buffer, "0123456");
}

TEST_F(ProfileTest, ASectionComesAsItsKeyValueLines) {
  Write(kFileHost, "[Device: 3]\nCountryCode = 1\nEmpty=\nSoftwareVersion=A.07\n[Other]\nx=y\n");
  char buffer[64];
  DWORD n = GetPrivateProfileSection("device: 3", buffer, sizeof buffer, kFile);
  // n is 42, the three lines with their zeros (14 + 7 + 21); n + 1 also compares the zero that
  // ends the list. The blanks around the first equals sign are gone.
  EXPECT_EQ(std::string(buffer, n + 1), std::string("CountryCode=1\0Empty=\0SoftwareVersion=A.07\0\0", 43));
  EXPECT_EQ(GetPrivateProfileSection("Missing", buffer, sizeof buffer, kFile), 0u);
  EXPECT_EQ(std::string(buffer, 2), std::string("\0\0", 2));
  // Cut as the other lists are: size - 2, two zeros at the end.
  EXPECT_EQ(GetPrivateProfileSection("Device: 3", buffer, 10, kFile), 8u);
  EXPECT_EQ(std::string(buffer, 10), std::string("CountryC\0\0", 10));
}

TEST_F(ProfileTest, WritesAddReplaceAndDelete) {
  Write(kFileHost, "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n");
  EXPECT_TRUE(WritePrivateProfileString("a", "X", "10", kFile));
  EXPECT_TRUE(WritePrivateProfileString("A", "z", "3", kFile));
  EXPECT_TRUE(WritePrivateProfileString("C", "w", "4", kFile));
  // The replaced line takes the caller's spelling of the key while the header keeps its own, the
  // new key goes before the blank line that ends the section, and the new section goes at the end
  // of the file.
  EXPECT_EQ(Read(kFileHost), "[A]\r\nX=10\r\nz=3\r\n\r\n[B]\r\ny=2\r\n[C]\r\nw=4\r\n");
  EXPECT_TRUE(WritePrivateProfileString("A", "X", nullptr, kFile));
  EXPECT_TRUE(WritePrivateProfileString("B", nullptr, nullptr, kFile));
  EXPECT_EQ(Read(kFileHost), "[A]\r\nz=3\r\n\r\n[C]\r\nw=4\r\n");
  EXPECT_TRUE(WritePrivateProfileString(nullptr, nullptr, nullptr, kFile));  // the flush
  EXPECT_FALSE(WritePrivateProfileString("A", "bad", "two\nlines", kFile));
  // A bare name is a file of the Windows directory.
  EXPECT_TRUE(WriteProfileString("intl", "sShortDate", "dd/MM/yyyy"));
  EXPECT_EQ(Read("C:\\WINDOWS\\win.ini"), "[intl]\r\nsShortDate=dd/MM/yyyy\r\n");
  char buffer[32];
  EXPECT_EQ(GetProfileString("INTL", "sshortdate", "", buffer, sizeof buffer), 10u);
  EXPECT_EQ(GetProfileInt("intl", "iCountry", 1), 1u);
  // Deleting from a file that does not exist succeeds and must not create it.
  EXPECT_TRUE(WritePrivateProfileString("x", nullptr, nullptr, "C:\\none.ini"));
  EXPECT_EQ(Read("C:\\none.ini"), "<missing>");
}

// A file that could not be read was taken as empty, and the write that
// followed left it with only the new key.
TEST_F(ProfileTest, AFileThatCannotBeReadIsNeitherReadAsEmptyNorRewritten) {
  // Reading this one fails with an I/O error (address 0 of the process).
  std::string host = root_.HostPath("C:\\WINDOWS\\broken.ini");
  ASSERT_EQ(symlink("/proc/self/mem", host.c_str()), 0);
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", "broken.ini"));
  EXPECT_EQ(GetLastError(), ERROR_CANTREAD);
  char target[64] = {};
  // readlink adds no final zero; the zeroed array and the size one short supply it.
  EXPECT_GT(readlink(host.c_str(), target, sizeof target - 1), 0);  // still the same file
  EXPECT_STREQ(target, "/proc/self/mem");
  // The caller gets its default as if the key were absent; only the last error tells the failed
  // read apart.
  EXPECT_EQ(Get("S", "k", "dflt", 256, "broken.ini"), "dflt");
  EXPECT_EQ(GetLastError(), ERROR_CANTREAD);
}

}  // namespace
