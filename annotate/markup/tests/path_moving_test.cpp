// Stored paths moved into the CVR file's folder, and a template copied to a
// new folder: rewritten at once on reading, repaired by FixBaseImage.
#include <gtest/gtest.h>

#include <string>

#include "annotate/markup/ann_file.h"
#include "annotate/markup/path_moving.h"
#include "platform/kernel/codepage.h"
#include "platform/testing/root_files.h"
#include "platform/testing/test_root.h"

namespace {

// MovePathIntoFolder is tested on plain strings first: it swaps the folder of a stored path for
// that of the CVR file. The MovedTemplate tests then check the same effect through whole files,
// where reading a .cvr from a new folder corrects its paths and saves them. For files that are not
// templates the correction is made only on request, by FixBaseImage. All of this depends on the
// root's files and code page, so each test runs in its own root.
class PathMoving : public lumaro::test::RootedTest {};

TEST_F(PathMoving, Cases) {
  // The one file in the new folder. It is stored in capitals and looked for as present.bmp, so the
  // existence check has to ignore case.
  lumaro::test::WriteRootFile(root_, "D:\\NEW\\PRESENT.BMP", "x");
  // When check is set, a path is moved only if the file exists at its new place. When moved is
  // false, result must equal stored, down to its upper and lower case.
  struct Case {
    const char* what;
    unsigned code_page;
    std::string stored;
    std::string cvr;
    bool check;
    bool moved;
    std::string result;
  } cases[] = {
      {"another folder", 1252, "C:\\old\\page.bmp", "D:\\new\\cover.cvr", false, true, "D:\\new\\page.bmp"},
      {"same folder in another case", 1252, "d:\\NEW\\page.bmp", "D:\\new\\cover.cvr", false, false,
       "d:\\NEW\\page.bmp"},
      {"a name without a backslash", 1252, "page.bmp", "D:\\new\\cover.cvr", false, true, "D:\\new\\page.bmp"},
      {"checked, moved file missing", 1252, "C:\\old\\gone.bmp", "D:\\new\\cover.cvr", true, false,
       "C:\\old\\gone.bmp"},
      {"checked, moved file present", 1252, "C:\\old\\present.bmp", "D:\\new\\cover.cvr", true, true,
       "D:\\new\\present.bmp"},
      {"shorter than the folder", 1252, "D:\\x", "D:\\new\\cover.cvr", false, true, "D:\\new\\x"},
      // 0x83 0x5C is one character whose trail byte is a backslash: the
      // folders differ in the character, not in a lone byte.
      {"double-byte folder compared whole", 932, "C:\\\x83\x5C" "a\\p.bmp", "C:\\\x83\x5D" "a\\c.cvr", false,
       true, "C:\\\x83\x5D" "a\\p.bmp"},
      {"double-byte folder, same", 932, "C:\\\x83\x5C" "A\\p.bmp", "C:\\\x83\x5C" "a\\c.cvr", false, false,
       "C:\\\x83\x5C" "A\\p.bmp"},
      {"trail backslash is not the file name's start", 932, "C:\\old\\\x83\x5Cp.bmp", "D:\\new\\c.cvr", false,
       true, "D:\\new\\\x83\x5Cp.bmp"},
  };
  for (const Case& c : cases) {
    // Byte 0x5C is a backslash or the second half of a character depending on the code page, so
    // the page is set for each row before its paths are split.
    ASSERT_TRUE(lumaro::SetRootCodePage(c.code_page));
    // The path is rewritten in place, so a copy is passed and then compared with the expected
    // result.
    std::string stored = c.stored;
    EXPECT_EQ(markup::MovePathIntoFolder(stored, c.cvr, c.check), c.moved) << c.what;
    EXPECT_EQ(stored, c.result) << c.what;
  }
}

class MovedTemplate : public lumaro::test::RootedTest {
 protected:
  // Writes a template in C:\OLD naming C:\OLD\PAGE.BMP and a picture, then
  // copies it to D:\NEW as cover.cvr.
  void CopyTemplate(const char* description) {
    // PAGE.BMP exists only in the old folder and LOGO.BMP only in the new one. This lets the tests
    // see that the base image moves without a check, while a picture moves only to a file that is
    // there.
    lumaro::test::WriteRootFile(root_, "C:\\OLD\\PAGE.BMP", "x");
    lumaro::test::WriteRootFile(root_, "D:\\NEW\\LOGO.BMP", "x");
    CAnnFile file{HWND()};
    file.SetBaseImage("C:\\OLD\\PAGE.BMP");
    // SetDescription wants writable characters, hence the local copy. With a null argument it is
    // not called at all.
    std::string text = description ? description : "";
    if (description) file.SetDescription(text.data());
    RECT box{0, 0, 10, 10};
    file.GetBitmapObject(file.AddBitmapObject(&box))->SetBitmapPath("C:\\OLD\\LOGO.BMP");
    file.Write(HINSTANCE(), "C:\\OLD\\COVER.CVR");
    ASSERT_EQ(file.GetLastStatus(), 0);
    // The bytes are copied unchanged, so the template in D:\NEW still names C:\OLD until something
    // reads it there.
    lumaro::test::WriteRootFile(root_, "D:\\NEW\\COVER.CVR", lumaro::test::ReadRootFile(root_, "C:\\OLD\\COVER.CVR"));
  }
};

TEST_F(MovedTemplate, ReadingRewritesItAtOnceKeepingTheDescription) {
  CopyTemplate("Sales cover");
  {
    // The path is given in lower case on purpose: the moved paths take over the spelling of the
    // folder as it was passed, D:\new.
    CAnnFile file(HWND(), HINSTANCE(), "D:\\new\\cover.cvr");
    ASSERT_EQ(file.GetLastStatus(), 0);
    EXPECT_TRUE(file.IsTemplate());
    EXPECT_STREQ(file.GetBaseImage(), "D:\\new\\PAGE.BMP");
    EXPECT_STREQ(file.GetDescription(), "Sales cover");
    EXPECT_STREQ(file.GetBitmapObject(file.GetHeadPos())->GetBitmapPath(), "D:\\new\\LOGO.BMP")
        << "the picture moves only because it exists in the new folder";
  }
  CAnnFile again{HWND()};
  // This time the folder is spelled D:\NEW. Had the file still named C:\OLD, the base image would
  // now read D:\NEW\PAGE.BMP; finding D:\new proves that the first read saved its change. The two
  // spellings count as the same folder, so nothing moves again.
  again.Read(HINSTANCE(), "D:\\NEW\\COVER.CVR");
  EXPECT_STREQ(again.GetBaseImage(), "D:\\new\\PAGE.BMP") << "the file was rewritten";
  EXPECT_STREQ(again.GetDescription(), "Sales cover") << "the rewrite kept the stored description";
}

// A description already present is kept, and the one stored in the file does not replace it.
TEST_F(MovedTemplate, ADescriptionSetBeforeReadingWins) {
  CopyTemplate("Stored");
  CAnnFile file{HWND()};
  char mine[] = "Mine";
  file.SetDescription(mine);
  file.Read(HINSTANCE(), "D:\\NEW\\COVER.CVR");
  EXPECT_STREQ(file.GetDescription(), "Mine");
}

// The test writes none of these files, so the flag has to come from the name alone, even when
// reading fails. The ending is compared without regard to case and needs at least one character
// before it: x.cvr counts, .cvr does not.
TEST_F(MovedTemplate, TemplateFlagByName) {
  struct Case {
    const char* what;
    const char* path;
    bool is_template;
  } cases[] = {{"upper case", "D:\\NEW\\cover.CVR", true}, {"five characters", "x.cvr", true},
               {"four characters", ".cvr", false}, {"another ending", "D:\\NEW\\abc.txt", false}};
  for (const Case& c : cases) {
    CAnnFile file{HWND()};
    file.Read(HINSTANCE(), c.path);
    EXPECT_EQ(file.IsTemplate() != 0, c.is_template) << c.what;
  }
}

// An ordinary read keeps the old base image here, which is checked first so that the later change
// can only come from FixBaseImage. Neither picture file is placed in E:\ANN, yet both paths move:
// unlike the reading of a template, this call does not ask whether the picture exists there.
TEST_F(MovedTemplate, FixBaseImageMovesTheBaseAndThePictures) {
  lumaro::test::WriteRootFile(root_, "E:\\ANN\\README.TXT", "x");
  lumaro::test::WriteRootFile(root_, "C:\\OLD\\PAGE.BMP", "x");
  CAnnFile file{HWND()};
  file.SetBaseImage("C:\\OLD\\PAGE.BMP");
  RECT box{0, 0, 10, 10};
  file.GetBitmapObject(file.AddBitmapObject(&box))->SetBitmapPath("C:\\OLD\\LOGO.BMP");
  file.Write(HINSTANCE(), "E:\\ANN\\PAGE.ANN");  // not a template: the base image exists and stays
  {
    CAnnFile read(HWND(), HINSTANCE(), "E:\\ANN\\PAGE.ANN");
    EXPECT_STREQ(read.GetBaseImage(), "C:\\OLD\\PAGE.BMP");
  }
  EXPECT_EQ(FixBaseImage(HWND(), HINSTANCE(), "E:\\ANN\\PAGE.ANN"), 0);
  // A fresh object reads the file again, which shows that the corrected paths were saved to disk.
  CAnnFile fixed(HWND(), HINSTANCE(), "E:\\ANN\\PAGE.ANN");
  EXPECT_STREQ(fixed.GetBaseImage(), "E:\\ANN\\PAGE.BMP");
  EXPECT_STREQ(fixed.GetBitmapObject(fixed.GetHeadPos())->GetBitmapPath(), "E:\\ANN\\LOGO.BMP");
}

}  // namespace
