// The programs of the Copy To list: [COPYTO.Include] values found as files
// (".EXE" appended, the current directory, App Paths), the names from the
// version resources of real program files staged in the root.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/test_root.h"
#include "platform/windows.h"
#include "viewer/docscope/copyto/program_list.h"
#include "viewer/docscope/copyto/program_names.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kIni = "C:\\Lumaro\\copyto.ini";
constexpr const char* kAppPaths = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";

class CopyToProgramsTest : public lumaro::test::RootedTest {
 protected:
  void SetUp() override { fs::create_directories(root_.HostPath("C:\\Lumaro")); }

  // An empty file at a Windows path of the root.
  void Touch(const std::string& path) {
    fs::create_directories(fs::path(root_.HostPath(path)).parent_path());
    std::ofstream(root_.HostPath(path)) << "";
  }
  // A built program at a Windows path, with its resource file when it has one.
  void Stage(const char* built, const std::string& path) {
    fs::create_directories(fs::path(root_.HostPath(path)).parent_path());
    fs::create_symlink(built, root_.HostPath(path));
    if (fs::exists(std::string(built) + ".res")) fs::create_symlink(std::string(built) + ".res", root_.HostPath(path) + ".res");
  }
  void RegisterAppPath(const std::string& name, const std::string& path) {
    HKEY key{};
    ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, (kAppPaths + name).c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                             &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueEx(key, "", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()), static_cast<DWORD>(path.size() + 1));
    RegCloseKey(key);
  }
};

TEST_F(CopyToProgramsTest, AnIncludedNameWithoutExtensionIsFoundInTheCurrentDirectory) {
  Touch("C:\\Work\\NOTEPAD.EXE");
  ASSERT_TRUE(SetCurrentDirectory("C:\\Work"));
  const auto found = docscope::ResolveIncludedProgram("NOTEPAD");
  ASSERT_TRUE(found);
  EXPECT_EQ(lstrcmpi(found->c_str(), "NOTEPAD.EXE"), 0) << *found;
}

TEST_F(CopyToProgramsTest, AnIncludedNameElsewhereIsFoundThroughAppPaths) {
  Touch("C:\\Editors\\NOTEPAD.EXE");
  RegisterAppPath("NOTEPAD.EXE", "C:\\Editors\\NOTEPAD.EXE");
  const auto found = docscope::ResolveIncludedProgram("NOTEPAD");
  ASSERT_TRUE(found);
  EXPECT_EQ(lstrcmpi(found->c_str(), "C:\\Editors\\NOTEPAD.EXE"), 0) << *found;
}

TEST_F(CopyToProgramsTest, IncludedValuesThatNameNoFileAreSkipped) {
  RegisterAppPath("GHOST.EXE", "C:\\Gone\\GHOST.EXE");
  const std::string folder = "C:\\" + std::string(120, 'a') + "\\" + std::string(120, 'b') + "\\";
  struct Case {
    const char* what;
    std::string value;
  };
  const Case cases[] = {
      {"a name found nowhere", "NOTEPAD"},
      {"an App Paths value naming no file", "GHOST"},
      {"an empty value", ""},
      {"256 characters without a dot have no room for .EXE", folder + std::string(256 - folder.size(), 'c')},
      {"a value cut at 259 characters names no file", "C:\\Tools.Old\\" + std::string(300, 'd')},
  };
  for (const Case& c : cases) EXPECT_FALSE(docscope::ResolveIncludedProgram(c.value)) << c.what;
}

TEST_F(CopyToProgramsTest, TheLongestIncludedNameWithoutDotStillFits) {
  const std::string folder = "C:\\" + std::string(120, 'a') + "\\" + std::string(120, 'b') + "\\";
  const std::string value = folder + std::string(255 - folder.size(), 'c');
  Touch(value + ".EXE");
  const auto found = docscope::ResolveIncludedProgram(value);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->size(), 259u);
}

TEST_F(CopyToProgramsTest, IncludedValuesComeInTheOrderOfTheIni) {
  std::ofstream(root_.HostPath(kIni)) << "[COPYTO.Include]\nzeta=C:\\Z.EXE\nalpha=NOTEPAD\nmid=C:\\M.EXE\n";
  EXPECT_EQ(docscope::IncludedProgramValues(kIni), (std::vector<std::string>{"C:\\Z.EXE", "NOTEPAD", "C:\\M.EXE"}));
}

TEST_F(CopyToProgramsTest, OnlyTheKeyNamesThatFit256BytesCount) {
  std::string ini = "[COPYTO.Include]\n";
  for (int i = 0; i < 40; ++i) ini += "Program" + std::to_string(100 + i) + "=C:\\P" + std::to_string(i) + ".EXE\n";
  std::ofstream(root_.HostPath(kIni)) << ini;
  const auto values = docscope::IncludedProgramValues(kIni);
  // Each key takes 11 bytes with its terminator: 23 fit whole in 256 bytes.
  ASSERT_GE(values.size(), 23u);
  ASSERT_LE(values.size(), 24u);
  EXPECT_EQ(values.front(), "C:\\P0.EXE");
  EXPECT_EQ(values[22], "C:\\P22.EXE");
}

TEST_F(CopyToProgramsTest, VersionNamesComeFromTheProductNameElseTheDescription) {
  Stage(COPYTO_PAINT_TOOL, "C:\\Tools\\PAINT.EXE");
  Stage(COPYTO_SKETCH_TOOL, "C:\\Tools\\SKETCH.EXE");
  Stage(COPYTO_PLAIN_TOOL, "C:\\Tools\\PLAIN.EXE");
  EXPECT_EQ(docscope::ProgramVersionName("C:\\Tools\\PAINT.EXE"), "Paint Tool");
  EXPECT_EQ(docscope::ProgramVersionName("C:\\Tools\\SKETCH.EXE"), "Sketch Pad");
  EXPECT_EQ(docscope::ProgramVersionName("C:\\Tools\\PLAIN.EXE"), "");
  EXPECT_EQ(docscope::ProgramVersionName("C:\\Tools\\NONE.EXE"), "");
}

TEST(CopyToDisplayNames, VersionNameShellNameOrPath) {
  struct Case {
    const char* version;
    const char* shell;
    const char* expected;
  };
  const Case cases[] = {
      {"Paint Tool", "PAINT.EXE", "Paint Tool (PAINT.EXE)"},
      {"", "PAINT.EXE", "PAINT.EXE"},
      {"", "", "C:\\TOOLS\\PAINT.EXE"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(docscope::FormatProgramDisplayName(c.version, c.shell, "C:\\TOOLS\\PAINT.EXE"), c.expected);
}

}  // namespace
