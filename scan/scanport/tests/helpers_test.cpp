// The exported helpers, the language rules of the parameters, the image
// name's bounded copy, the directory path helper, and a root without
// "DataDir".
#include <cstring>

#include "platform/kernel/codepage.h"
#include "platform/testing/child_process.h"
#include "scan/scanport/directory_path.h"
#include "scan/scanport/tests/scanport_fixture.h"

namespace scanport::test {
namespace {

// Checks the exported helpers by changing the root's registry, INI files or directories and then
// calling the library. The language, the OCR engine and the OCR text format are looked up there,
// so a test writes its settings before the call that depends on them. The image name and text
// format tests also run acquisitions, because a client has no file name, and no format is written
// back, until it has scanned. The last fixture removes a setting the library needs to start.
constexpr char kEnvKey[] = "SOFTWARE\\Corvatek\\Lumaro Series C\\Env";
constexpr char kWintoneKey[] = "SOFTWARE\\Tsinghua Wintone\\TH-OCR\\7.50";

// Opens the key, or creates it, and stores one raw value. The caller gives type and size
// separately, so a text can be stored as text and a number as a number under the same name.
void SetHklm(const char* key_name, const char* name, DWORD type, const void* data, DWORD size) {
  HKEY key{};
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, key_name, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegSetValueEx(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
}
// The size counts the terminator: "CHS" takes 4 bytes and is accepted, "CHSX" takes 5 and is no
// language.
void SetLanguage(const char* text) { SetHklm(kEnvKey, "Language", REG_SZ, text, static_cast<DWORD>(std::strlen(text) + 1)); }

class HelpersTest : public ScanPortTest {};

TEST_F(HelpersTest, TheLanguageIsAShortTextComparedWithoutCase) {
  struct Case {
    const char* what;
    const char* text;
    BOOL korean, chinese, cht, chs;
  } cases[] = {
      {"kor", "kor", 1, 0, 0, 0},     {"CHT", "CHT", 0, 1, 1, 0},  {"chs", "chs", 0, 1, 0, 1},
      {"longer than 4 bytes", "CHSX", 0, 0, 0, 0}, {"English", "ENU", 0, 0, 0, 0},
  };
  EXPECT_FALSE(IsKorean() || IsChinese()) << "no key: no language";
  for (const Case& c : cases) {
    SetLanguage(c.text);
    EXPECT_EQ(IsKorean(), c.korean) << c.what;
    EXPECT_EQ(IsChinese(), c.chinese) << c.what;
    EXPECT_EQ(IsCHT(), c.cht) << c.what;
    EXPECT_EQ(IsCHS(), c.chs) << c.what;
  }
  // In memory, low byte first, this number is 43 48 53 00, the very bytes of "CHS" with its
  // terminator. Just the value's type, 4 for REG_DWORD, tells them apart.
  DWORD number = 0x534843;  // "CHS" as a number is no text
  SetHklm(kEnvKey, "Language", 4, &number, sizeof number);
  EXPECT_FALSE(IsChinese());
}

// Three things must hold together: a Chinese language, an installed engine and OCR switched on.
// The test adds the engine second and switches OCR off last.
TEST_F(HelpersTest, AChineseOcrScanAsksForTheEnginesResolutionAndBrightness) {
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  SetLanguage("CHS");
  ScanParameters p{};
  Parameters(client, {200, 150, 1, 5, 0, 50, 100, 1, 2, 1});
  EXPECT_EQ(ScnGetParameter(client, &p), kScnOk);
  EXPECT_EQ(p.xResolution, 200) << "no engine installed";
  // The size 9 is the eight characters of the path and the terminator. The parameters are not
  // stored again after this, so the changed answer below is worked out when they are asked for.
  SetHklm(kWintoneKey, "Path", REG_SZ, "C:\\THOCR", 9);
  EXPECT_TRUE(IsWintoneInstalled());
  EXPECT_EQ(ScnGetParameter(client, &p), kScnOk);
  EXPECT_EQ(p.xResolution, 300);
  EXPECT_EQ(p.yResolution, 300);
  EXPECT_EQ(p.brightness, 100);
  Parameters(client, {200, 150, 1, 5, 0, 50, 100, 0, 2, 1});
  EXPECT_EQ(ScnGetParameter(client, &p), kScnOk);
  EXPECT_EQ(p.xResolution, 200) << "OCR off: the stored values";
  EXPECT_EQ(p.yResolution, 150);
  EXPECT_EQ(p.brightness, 50);
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

TEST_F(HelpersTest, TheImageNameIsCopiedWholeCharactersAndTerminated) {
  // Under code page 932 the byte 0x82 leads a two-byte character. Without this setting the two
  // bytes would count as separate characters and the cut between them would prove nothing.
  ASSERT_TRUE(lumaro::SetRootCodePage(932));
  const std::string dir = "C:\\scan\\\x82\xA0";  // a double-byte character ends the directory
  SetRegString(kRegModelEnv, 0, "ImageDir", dir.c_str());
  Script("scan page " + MakeTextPage("one"));
  Script("scan page " + MakeTextPage("two"));
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  char name[64];
  EXPECT_EQ(ScnGetImageFileName(client, name, sizeof name), kScnNotFound) << "a new client has no file";
  Parameters(client, {300, 300, 1, 5, 0, 50, 100, 0, 2, 1});
  ASSERT_EQ(ScnStartImageAcquire(client, sink_.hwnd(), kAllNotices, kClientMessage, 0, nullptr, 0), kScnOk);
  ASSERT_TRUE(RunUntilEnd());
  // The directory has 10 bytes, the last two being one character, and the file part adds another
  // 10.
  const std::string path = dir + "\\qxlm1.dcx";  // 20 bytes
  struct Case {
    const char* what;
    int size;
    std::string expected;
  } cases[] = {
      {"one byte", 1, ""},
      {"the path's length", 20, path.substr(0, 19)},
      {"room for the terminator", 21, path},
      {"the cut inside the character", 10, "C:\\scan\\"},
      {"the cut after the character", 11, path.substr(0, 10)},
  };
  // One byte of the size goes to the terminator. Size 10 leaves 9 bytes, which would end on the
  // lead byte, so the character is dropped and 8 remain; size 11 holds the whole 10-byte
  // directory.
  for (const Case& c : cases) {
    // The filler makes any write at or beyond the given size visible, since name[c.size] is the
    // first byte outside the buffer.
    std::memset(name, '#', sizeof name);
    EXPECT_EQ(ScnGetImageFileName(client, name, c.size), kScnOk) << c.what;
    EXPECT_EQ(std::string(name), c.expected) << c.what;
    EXPECT_EQ(name[c.size], '#') << c.what << ": nothing written past the buffer";
  }
  EXPECT_EQ(ScnGetImageFileName(client, name, 0), kScnBadBuffer);
  EXPECT_EQ(ScnGetImageFileName(client, nullptr, 10), kScnBadBuffer);
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

// The product INI wins over the OCR program's INI, and 28 applies when neither has the key. The
// 300-character value is cut to 259, what a 260-byte buffer holds beside its terminator.
TEST_F(HelpersTest, TheOcrTextFormatComesFromTheProductIniOrTheOcrProgramOr28) {
  struct Case {
    const char* what;
    std::string product, program;
    std::string expected;
  } cases[] = {
      {"the product INI's", "[OCR]\nText Format=12\n", "[Save As]\nText Format=5\n", "12"},
      {"the OCR program's", "", "[Save As]\nText Format=5\n", "5"},
      {"neither", "", "", "28"},
      {"300 characters", "[OCR]\nText Format=" + std::string(300, '7') + "\n", "", std::string(259, '7')},
  };
  Script("scan feeder on");
  FollowFeeder();
  for (const Case& c : cases) {
    // The acquisition writes the chosen format back into the product INI, so every case writes
    // both INI files anew before it scans.
    WriteProductIni(std::string("[Module File Names]\nAutoCrop=pagetrim.dll,,C:\\Program Files\\Lumaro\n") + c.product);
    WriteRootFile("C:\\WINDOWS\\oplimit.ini", c.program);
    Script("scan page " + MakeTextPage("one"));
    SetObject("ADFState", 2);  // paper in the feeder again
    ScanClientHandle client = Register();
    ASSERT_NE(client, 0u);
    Parameters(client, {300, 300, 1, 5, 0, 50, 100, 1, 2, 1});
    sink_.heard.clear();
    ASSERT_EQ(ScnStartImageAcquire(client, sink_.hwnd(), kAllNotices, kClientMessage, 0, nullptr, 0), kScnOk) << c.what;
    RunUntilEnd();
    // This buffer is larger than the 300-character value, so a text cut to 259 was cut by the
    // library and not by this read.
    char written[512] = "";
    GetPrivateProfileString("OCR", "Text Format", "", written, sizeof written, devgate::test::kProdInfo);
    EXPECT_EQ(std::string(written), c.expected) << c.what << ": written back";
    EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
  }
}

TEST_F(HelpersTest, AnAtomAddedThreeTimesByTwoProcessesGoesAndYieldReturnsAtOnce) {
  // Global atoms are counted and compared without case. Two additions here and one in the child
  // process make a count of three, so a single GlobalDeleteAtom would leave the atom findable;
  // DeleteAtomAll has to bring it to zero.
  ATOM a = GlobalAddAtom("ScanPortDemoAtom");
  ASSERT_NE(a, 0);
  EXPECT_EQ(GlobalAddAtom("scanportdemoatom"), a) << "the same atom, counted";
  lumaro::test::ChildResult child = lumaro::test::RunHelper({"global-atom", "SCANPORTDEMOATOM"});
  EXPECT_EQ(child.out, std::to_string(a) + "\n") << "another process of the root adds the same atom";
  EXPECT_EQ(DeleteAtomAll("ScanPortDemoAtom"), 1);
  EXPECT_EQ(GlobalFindAtom("ScanPortDemoAtom"), 0);
  EXPECT_EQ(YieldProcess(), 0);
}

TEST_F(HelpersTest, EveryLevelOfADirectoryPathIsMade) {
  char path[MAX_PATH] = "C:\\a\\b\\c";
  EXPECT_NE(CreateDirectoryPath(path, 0), 0);
  EXPECT_TRUE(std::filesystem::is_directory(Host("C:\\a\\b\\c")));
  // The closing backslash must not be taken for one more, nameless level.
  char trailing[MAX_PATH] = "C:\\x\\y\\";
  EXPECT_NE(CreateDirectoryPath(trailing, 0), 0);
  EXPECT_TRUE(std::filesystem::is_directory(Host("C:\\x\\y")));
  // With this flag the function may rewrite the caller's buffer, which is why the paths are arrays
  // of MAX_PATH and not literals.
  char shortened[MAX_PATH] = "C:\\a\\b\\c";
  EXPECT_NE(CreateDirectoryPath(shortened, kDirectoryPathShortForm), 0);
  EXPECT_STREQ(shortened, "C:\\a\\b\\c") << "the short form of a name is the name itself";
  std::ofstream(Host("C:\\a\\file")) << "x";
  // A plain file stands where a directory level is needed, so the path cannot be made and the
  // answer is 0.
  char through_file[MAX_PATH] = "C:\\a\\file\\d";
  EXPECT_EQ(CreateDirectoryPath(through_file, 0), 0);
}

class NoDataDirTest : public ScanPortTest {
 protected:
  // The base set-up writes the root's settings, so the entry is deleted after it, and before any
  // export is called.
  void SetUp() override {
    ScanPortTest::SetUp();
    DeleteRegEntry(kRegModelEnv, 0, "DataDir");
  }
};

TEST_F(NoDataDirTest, TheLibraryRefusesToStartAndEveryExportAnswersAsForABadHandle) {
  // The first call in this root starts the library, which finds no "DataDir".
  EXPECT_EQ(Register(), 0u);
  ScanParameters p{};
  EXPECT_EQ(ScnGetParameter(1, &p), kScnBadHandle);
  // This export returns a resolution and not a status, so a bad handle gets 300 instead of an
  // error code.
  EXPECT_EQ(ScnGetDeviceMaxDPI(1), 300);
  EXPECT_EQ(ScnUnregisterClient(1), kScnBadHandle);
}

}  // namespace
}  // namespace scanport::test
