// Page directories and page files, and deleting directory trees.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "devgate/devgate_utils.h"
#include "devgate/tests/devgate_fixture.h"

namespace devgate::test {
namespace {

namespace fs = std::filesystem;

class PageFilesTest : public DevgateTest {
 protected:
  void Touch(const std::string& path) { WriteRootFile(path, "page"); }
  std::string PageName(LPCSTR page_dir, int page_class, int page) {
    char path[MAX_PATH] = "";
    int n = GetPageFileName(page_dir, page_class, page, path, sizeof path);
    return n < 0 ? "none" : std::string(path, static_cast<std::size_t>(n));
  }
};

TEST(SplitPageDirSpecTest, TheNumberComesFromTheLastFourCharacters) {
  struct Case {
    const char* page_dir;
    const char* dir;
    int number;
  } cases[] = {
      {"C:\\Pages\\Copy.3", "C:\\Pages\\Copy", 3},     {"C:\\Pages\\Copy.0", "C:\\Pages\\Copy", -1},
      {"C:\\A.12345", "C:\\A.12345", -1},             {"C:\\Images\\Scan.12", "C:\\Images\\Scan", 12},
      {"C:\\Pages", "C:\\Pages", -1},                 {"C:\\a", "C:\\a", -1},
      {"C:\\Pages\\Scan.txt", "C:\\Pages\\Scan", -1}, {"", "", -1},
  };
  for (const auto& c : cases) {
    int number = 99;
    EXPECT_STREQ(SplitPageDirSpec(c.page_dir, &number), c.dir) << c.page_dir;
    EXPECT_EQ(number, c.number) << c.page_dir;
  }
  char name[MAX_PATH];
  EXPECT_STREQ(PageFileNamePattern(name, 2, 7, "pcx"), "CL2PG007.pcx");
  EXPECT_STREQ(PageFileNamePattern(name, 0, 0, nullptr), "CL?PG???.*");
  EXPECT_STREQ(PageFileNamePattern(name, 5, 0, "jpg"), "CL5PG???.jpg");
}

TEST_F(PageFilesTest, CountFindCreateAndDelete) {
  ASSERT_TRUE(CreatePageDir("C:\\Pages.4"));
  for (const char* name : {"CL1PG001.pcx", "CL1PG002.pcx", "CL2PG001.pcx", "notes.txt"})
    Touch(std::string("C:\\Pages\\") + name);
  EXPECT_EQ(CountPageFiles("C:\\Pages", 0), 2) << "class 1 counts as one page";
  EXPECT_EQ(CountPageFiles("C:\\Pages", 1), 2);
  EXPECT_EQ(CountPageFiles("C:\\Pages", 3), 0);
  EXPECT_EQ(CountPageFiles("", 0), -1);
  EXPECT_EQ(PageName("C:\\Pages", 0, 2), "C:\\Pages\\CL2PG001.pcx");
  EXPECT_EQ(PageName("C:\\Pages", 0, 1), "C:\\Pages\\CL1PG001.pcx");
  EXPECT_EQ(PageName("C:\\Pages", 0, 3), "none");
  EXPECT_EQ(PageName("C:\\Pages.2", 1, 1), "C:\\Pages\\CL1PG002.pcx") << "class 1 takes the number after the directory's dot";
  EXPECT_EQ(PageName("C:\\PAGES", 2, 1), "C:\\PAGES\\CL2PG001.pcx");

  Touch("C:\\Pages\\CL2PG002.jpg");
  EXPECT_EQ(CreatePageFile("C:\\Pages", 2, "jpg"), 3);
  EXPECT_TRUE(RootFileExists("C:\\Pages\\CL2PG003.jpg"));
  EXPECT_EQ(CreatePageFile("C:\\Pages.7", 1, "pcx"), 7);
  EXPECT_EQ(CreatePageFile("C:\\Pages", 1, "pcx"), -1) << "class 1 needs a number";
  EXPECT_EQ(CreatePageFile("C:\\Pages", 7, "pcx"), -1);
  EXPECT_EQ(CreatePageFile("C:\\Missing", 2, "pcx"), -1);

  EXPECT_EQ(DeletePageFiles("C:\\Pages", 2), 1);
  EXPECT_EQ(CountPageFiles("C:\\Pages", 2), 0);
  EXPECT_EQ(CountPageFiles("C:\\Pages", 1), 3) << "other classes stay";
  EXPECT_EQ(DeletePageFiles("C:\\Pages", 0), 0);
  EXPECT_TRUE(DeletePageDir("C:\\Pages.4"));
  EXPECT_FALSE(RootFileExists("C:\\Pages"));
}

TEST_F(PageFilesTest, AFileAlreadyThereIsNeverEmptied) {
  ASSERT_TRUE(CreatePageDir("C:\\Gap"));
  Touch("C:\\Gap\\CL2PG002.pcx");  // page 1 is missing: the next number is taken already
  EXPECT_EQ(CreatePageFile("C:\\Gap", 2, "pcx"), -1);
  EXPECT_EQ(fs::file_size(root_.HostPath("C:\\Gap\\CL2PG002.pcx")), 4u);
}

TEST_F(PageFilesTest, DirectoriesAreCheckedAndMade) {
  EXPECT_EQ(CheckDirectory("C:\\New", FALSE), 0);
  EXPECT_EQ(CheckDirectory("C:\\New", TRUE), 1);
  EXPECT_EQ(CheckDirectory("C:\\New", FALSE), 1);
  Touch("C:\\file.txt");
  EXPECT_EQ(CheckDirectory("C:\\file.txt", TRUE), 0) << "there, but no directory";
  EXPECT_EQ(CheckDirectory("C:\\No\\Such", TRUE), 0);
}

TEST_F(PageFilesTest, DeletingATreeNeverFollowsALinkOutOfIt) {
  Touch("C:\\Keep\\precious.txt");
  Touch("C:\\Keep\\Deep\\more.txt");
  Touch("C:\\Tree\\a.txt");
  Touch("C:\\Tree\\Sub\\b.txt");
  Touch("C:\\Tree\\Sub\\Subsub\\c.txt");
  fs::create_directory_symlink(root_.HostPath("C:\\Keep"), root_.HostPath("C:\\Tree\\Sub\\link"));
  fs::create_symlink(root_.HostPath("C:\\Keep\\precious.txt"), root_.HostPath("C:\\Tree\\filelink"));
  fs::create_directory_symlink(root_.HostPath("C:\\Keep"), root_.HostPath("C:\\PageLink"));

  EXPECT_TRUE(DeleteDirTree("C:\\Tree\\"));
  EXPECT_FALSE(RootFileExists("C:\\Tree"));
  EXPECT_TRUE(DeleteDirTree("C:\\PageLink")) << "a page directory that is a link goes as a link";
  EXPECT_FALSE(fs::exists(fs::symlink_status(root_.HostPath("C:\\PageLink"))));
  EXPECT_TRUE(RootFileExists("C:\\Keep\\precious.txt"));
  EXPECT_TRUE(RootFileExists("C:\\Keep\\Deep\\more.txt"));

  EXPECT_FALSE(DeleteDirTree("C:\\"));
  EXPECT_FALSE(DeleteDirTree("C:"));
  EXPECT_FALSE(DeleteDirTree("\\"));
  EXPECT_FALSE(DeleteDirTree(""));
  EXPECT_FALSE(DeleteDirTree(nullptr));
  EXPECT_FALSE(DeleteDirTree(("C:\\" + std::string(260, 'x')).c_str()));
  EXPECT_TRUE(RootFileExists("C:\\Keep\\precious.txt"));
}

}  // namespace
}  // namespace devgate::test
