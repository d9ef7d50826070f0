// The Save As dialog as a person uses it: the type offered first, the
// typed name's extension following the type, the question before a file is
// replaced, and File Save As writing the chosen file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/dialog/common_dialogs.h"
#include "platform/testing/shell_output.h"
#include "platform/windows.h"
#include "viewer/docscope/document/save_filters.h"
#include "viewer/docscope/tests/viewer_fixture.h"

namespace docscope_test {
namespace {

using Step = lumaro::dialog::FileDialogStep;

// Entries count from 1 and each is a description and a pattern, split by bars, so index 2 is DCX
// here. The tests name a type by its position, so adding or moving an entry shifts the numbers in
// their tables.
constexpr const char* kPagesFilter =
    "TIFF File (*.tif)|*.tif|DCX File(*.dcx)|*.dcx|PCX File(current page only - *.pcx)|*.pcx|";
// Ten entries: TIFF is 2 here but 1 in kPagesFilter, BMP is 3, DCX 4, JPEG 6. The last two are
// groups rather than types: Image Files (9) lists several patterns, and All Files (10) has one
// with no extension of its own.
constexpr const char* kOnePageFilter =
    "Cover Page File (*.cvr)|*.cvr|TIFF File (*.tif)|*.tif|Windows Bitmap (*.bmp)|*.bmp|DCX File(*.dcx)|*.dcx|"
    "PCX File(*.pcx)|*.pcx|JPEG File (*.jpg)|*.jpg|GIF File (*.gif)|*.gif|FlashPix File (*.fpx)|*.fpx|"
    "Image Files |*.tif;*.bmp;*.dcx;*.pcx;*.jpg;*.gif;*.fpx|All Files(*.*)|*.*|";

// An empty result means that the entry imposes no extension. Index 0, an index past the last entry
// and an unfinished filter must all end there.
TEST(SaveAsTypes, TheExtensionOfAFilterEntry) {
  struct Case {
    const char* what;
    const char* filter;
    int index;
    const char* extension;
  };
  // The entry cut short still has *.tif in its description, so the empty result expected for it
  // shows that the extension is taken from the pattern and not from the text shown to the person.
  const Case cases[] = {
      {"TIFF of several pages", kPagesFilter, 1, ".tif"},
      {"DCX", kPagesFilter, 2, ".dcx"},
      {"PCX, current page only", kPagesFilter, 3, ".pcx"},
      {"an index past the entries", kPagesFilter, 4, ""},
      {"a cover page", kOnePageFilter, 1, ".cvr"},
      {"Image Files: its first pattern", kOnePageFilter, 9, ".tif"},
      {"All Files: none", kOnePageFilter, 10, ""},
      {"an empty filter", "", 1, ""},
      {"a filter cut short in its pattern", "TIFF File (*.tif)|*", 1, ""},
      {"index 0", kPagesFilter, 0, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(docscope::FilterEntryExtension(c.filter, c.index), c.extension) << c.what;
}

// The page count decides which list the index counts in, which is why a TIFF is 2 with one page
// and 1 with three.
TEST(SaveAsTypes, TheTypeOfferedFirst) {
  struct Case {
    const char* what;
    int format, pages;
    bool new_scan;
    int index;
  };
  // The new_scan flag can outweigh the format: a one-page JPEG gives 6 (JPEG), but the same page
  // as an unsaved scan gives 3 (BMP). With three pages an unsaved BMP scan gives 1, since that
  // list has no BMP and its PCX entry holds the current page only.
  const Case cases[] = {
      {"a one-page PCX", kKitFormatPcx, 1, false, 5},
      {"a GIF", kKitFormatGif, 1, false, 7},
      {"a one-page TIFF", kKitFormatTiff, 1, false, 2},
      {"a BMP", kKitFormatBmp, 1, false, 3},
      {"a JPEG", kKitFormatJpeg, 1, false, 6},
      {"a FlashPix", kKitFormatFlashPixFirst, 1, false, 8},
      {"a cover page", docscope::kFormatCoverPage, 1, false, 1},
      {"an annotation file", docscope::kFormatAnnotation, 1, false, 9},
      {"an unsaved scan that is no TIFF counts as BMP", kKitFormatJpeg, 1, true, 3},
      {"an unsaved TIFF scan", kKitFormatTiff, 1, true, 2},
      // Several pages choose from TIFF, DCX and PCX (current page only).
      {"a three-page TIFF is offered TIFF", kKitFormatTiff, 3, false, 1},
      {"a three-page DCX is offered DCX", docscope::kFormatDcx, 3, false, 2},
      {"an unsaved scan of several pages keeps every page", kKitFormatBmp, 3, true, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(docscope::PreselectedFilterIndex(c.format, c.pages, c.new_scan), c.index) << c.what;
}

// Plays the person at the dialog through two hooks: a script of steps for the file dialog and a
// responder for message boxes. Both are set through free functions and outlast the call that sets
// them, so each test replaces them or leaves them to TearDown.
class SaveDialogTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    CreateDirectory("C:\\DOCS", nullptr);
    CreateDirectory("C:\\OUT", nullptr);
  }
  void TearDown() override {
    lumaro::dialog::SetFileDialogScript(nullptr);
    // The responder made by AnswerQuestions holds a pointer to this fixture, so it has to be
    // unhooked before the fixture is destroyed.
    lumaro::SetMessageBoxResponder(nullptr);
    ViewerTest::TearDown();
  }
  // The dialog's answer for a document of `pages` pages to `steps`: the chosen path, "" for cancel.
  std::string Choose(int pages, std::vector<Step> steps, int* offset = nullptr, int* offered = nullptr) {
    lumaro::dialog::SetFileDialogScript([steps, offered](const OPENFILENAME& ofn, bool) {
      // Read before any step is played, so this is the type the viewer preselected and not one
      // that a ChooseType step picks.
      if (offered) *offered = static_cast<int>(ofn.nFilterIndex);
      return steps;
    });
    CViewrDoc* doc = ActiveDoc();
    // Overwriting the count lets a one-page file stand for a document of several pages, which is
    // enough to switch the list of types.
    doc->m_nPageCount = static_cast<std::int16_t>(pages);
    // This size is the limit that the long-name test works against: folder, name, extension and
    // terminator must fit in 256 bytes.
    char name[256] = "";
    int at = 0;
    const BOOL ok = App().ChooseSaveFile(name, sizeof name, nullptr, "C:\\OUT", &at, doc);
    if (offset) *offset = at;
    // Cancelling and a refused name both come back as an empty string, so a test tells them apart
    // by the steps it gave.
    return ok ? name : "";
  }
  std::vector<std::string> questions_;
  // The nth question gets the nth answer, and questions beyond the list get Yes. The position is
  // the size of questions_, so clear that before a second round in the same test.
  void AnswerQuestions(std::vector<int> answers) {
    lumaro::SetMessageBoxResponder([this, answers](const std::string&, const std::string& text, UINT) {
      questions_.push_back(text);
      return questions_.size() <= answers.size() ? answers[questions_.size() - 1] : IDYES;
    });
  }
};

TEST_F(SaveDialogTest, TheNameFollowsTheType) {
  MakeImage("C:\\DOCS\\PAGE.TIF", 1, "-monochrome");
  ASSERT_TRUE(Start("C:\\DOCS\\PAGE.TIF"));
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::string chosen;
  };
  // The type numbers are positions in the one-page list, since Choose is called with one page. In
  // the case of two changes the name goes from x.tif by way of .bmp to x.dcx.
  const std::vector<Case> cases = {
      {"x.tif becomes x.bmp with the BMP type",
       {Step::TypeName("x.tif"), Step::ChooseType(3), Step::PressOk()}, "C:\\OUT\\x.bmp"},
      {"a name without an extension gets the type's",
       {Step::TypeName("letter"), Step::ChooseType(6), Step::PressOk()}, "C:\\OUT\\letter.jpg"},
      {"a name ending in . keeps no extension", {Step::TypeName("x."), Step::ChooseType(3), Step::PressOk()},
       "C:\\OUT\\x"},
      {"All Files leaves the name", {Step::TypeName("x.tif"), Step::ChooseType(10), Step::PressOk()},
       "C:\\OUT\\x.tif"},
      {"two changes: the last type wins",
       {Step::TypeName("x.tif"), Step::ChooseType(3), Step::ChooseType(4), Step::PressOk()}, "C:\\OUT\\x.dcx"},
      {"Cancel", {Step::TypeName("x.tif"), Step::Cancel()}, ""},
  };
  for (const Case& c : cases) {
    int offset = 0;
    EXPECT_EQ(Choose(1, c.steps, &offset), c.chosen) << c.what;
    // The offset points at the first letter after the dot: C:\OUT\x.bmp has 12 characters, so 12 -
    // 3 = 9, the b. Paths ending in x are passed over, because C:\OUT\x has no extension to point
    // at.
    if (!c.chosen.empty() && c.chosen.back() != 'x') {
      EXPECT_EQ(offset, static_cast<int>(c.chosen.size()) - 3) << c.what << ": the extension's offset";
    }
  }
  int offered = 0;
  // Cancel is enough here, because the script notes the offered type before it hands over its
  // steps.
  Choose(1, {Step::Cancel()}, nullptr, &offered);
  EXPECT_EQ(offered, 2) << "a one-page TIFF is offered TIFF";
  Choose(3, {Step::Cancel()}, nullptr, &offered);
  EXPECT_EQ(offered, 1) << "a three-page TIFF is offered TIFF of several pages";
}

TEST_F(SaveDialogTest, ReplacingAFileIsAskedAndNoKeepsTheDialogOpen) {
  MakeImage("C:\\DOCS\\PAGE.TIF", 1, "-monochrome");
  MakeImage("C:\\OUT\\OLD.TIF", 1, "-monochrome");
  ASSERT_TRUE(Start("C:\\DOCS\\PAGE.TIF"));
  // One answer for two questions: the first OK gets No, and the second falls through to the
  // default Yes.
  AnswerQuestions({IDNO});
  // No: the dialog stays with the name; the person presses OK again and
  // says Yes. OK gives the name its type's extension (file names are found
  // whatever their case).
  EXPECT_EQ(Choose(1, {Step::TypeName("OLD.tif"), Step::PressOk(), Step::PressOk()}), "C:\\OUT\\OLD.tif");
  ASSERT_EQ(questions_.size(), 2u);
  EXPECT_EQ(questions_[0], "C:\\OUT\\OLD.tif\nThis file already exist.\n\nReplace existing file?");
  EXPECT_EQ(lumaro::dialog::LastFileDialogName(), "OLD.tif") << "the name unchanged after No";
  // Without this the next question would count as the third, past the single answer, and would get
  // Yes instead of No.
  questions_.clear();
  AnswerQuestions({IDNO});
  EXPECT_EQ(Choose(1, {Step::TypeName("OLD.tif"), Step::PressOk(), Step::Cancel()}), "") << "No, then Cancel";
  EXPECT_EQ(questions_.size(), 1u);
}

TEST_F(SaveDialogTest, LongNamesNeverReadPastTheBuffers) {
  MakeImage("C:\\DOCS\\PAGE.TIF", 1, "-monochrome");
  ASSERT_TRUE(Start("C:\\DOCS\\PAGE.TIF"));
  const std::string long_name(255, 'n');
  // The folder and the name do not fit the 256-byte name: refused, not cut.
  EXPECT_EQ(Choose(1, {Step::TypeName(long_name), Step::ChooseType(3), Step::PressOk()}), "");
  // Just inside the limit: 7 for the folder, 240 for the name and 4 for .bmp make 251, or 252 with
  // the terminator.
  const std::string fits(240, 'f');
  EXPECT_EQ(Choose(1, {Step::TypeName(fits), Step::ChooseType(3), Step::PressOk()}), "C:\\OUT\\" + fits + ".bmp");
}

TEST_F(SaveDialogTest, FileSaveAsWritesTheChosenFileAndType) {
  MakeImage("C:\\DOCS\\FAX.TIF", 3, "-monochrome -compress Group4");
  ASSERT_TRUE(Start("C:\\DOCS\\FAX.TIF"));
  lumaro::dialog::SetFileDialogScript([](const OPENFILENAME& ofn, bool) {
    EXPECT_STREQ(ofn.lpstrInitialDir, "C:\\DOCS") << "the document's folder";
    EXPECT_EQ(ofn.nFilterIndex, 1u);
    // The typed path overrides the initial folder, and type 2 of the three-page list is DCX, so
    // the typed .TIF has to give way to .dcx.
    return std::vector<Step>{Step::TypeName("C:\\OUT\\FAX.TIF"), Step::ChooseType(2), Step::PressOk()};
  });
  Command(ID_FILE_SAVE_AS);
  CViewrDoc* doc = ActiveDoc();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetPathName(), "C:\\OUT\\FAX.dcx");
  EXPECT_EQ(doc->m_nFormat, docscope::kFormatDcx);
  // The %m format prints once for each page with nothing between, so three pages read as
  // DCXDCXDCX.
  EXPECT_EQ(lumaro::test::ShellOutput("identify -format '%m' '" + Host("C:\\OUT\\FAX.dcx") + "'"), "DCXDCXDCX");
  EXPECT_TRUE(Reports().empty());
}

}  // namespace
}  // namespace docscope_test

namespace docscope_test {
namespace {

// A cover page saved outside the cover-page folder asks to move it there;
// when one of that name is already there, replacing it is asked too and No
// saves nothing (the old cover page and the chosen folder stay as they were).
TEST_F(SaveDialogTest, ACoverPageSavedElsewhereAsksToMoveAndBeforeReplacingOne) {
  struct Case {
    const char* what;
    bool existing;             // a cover page of that name is in the folder already
    std::vector<int> answers;  // to the questions in turn
    int questions;
    // The first flag means that the folder ends up with the new cover page, also where none was
    // there before. Both false means that the save was given up.
    bool in_folder_replaced, chosen_written;
  } cases[] = {
      {"No: saved where chosen", false, {IDNO}, 1, false, true},
      {"Yes: moved into the cover-page folder", false, {IDYES}, 1, true, false},
      {"Yes, one there, No to replacing: nothing saved", true, {IDYES, IDNO}, 2, false, false},
      {"Yes, one there, Yes to replacing: replaced", true, {IDYES, IDYES}, 2, true, false},
  };
  const std::string in_folder = std::string(kCoverDir) + "\\MINE.cvr";
  for (const Case& c : cases) {
    CreateDirectory("C:\\Lumaro", nullptr);
    CreateDirectory(kCoverDir, nullptr);
    DeleteFile(in_folder.c_str());
    // A copy left by an earlier case would make the file dialog ask its own replace question and
    // upset the count of questions.
    DeleteFile("C:\\OUT\\MINE.cvr");
    // The inner block closes the stream, so the old bytes are on disk before the viewer looks.
    if (c.existing) {
      std::ofstream old(Host(in_folder), std::ios::binary);
      old << "old cover page";
    }
    MakeImage("C:\\DOCS\\PAGE.TIF", 1);
    ASSERT_TRUE(Start("C:\\DOCS\\PAGE.TIF")) << c.what;
    questions_.clear();
    AnswerQuestions(c.answers);
    lumaro::dialog::SetFileDialogScript([](const OPENFILENAME&, bool) {
      // The name has no extension, so type 1 of the one-page list makes it MINE.cvr.
      return std::vector<Step>{Step::TypeName("C:\\OUT\\MINE"), Step::ChooseType(1), Step::PressOk()};
    });
    Command(ID_FILE_SAVE_AS);
    lumaro::SetMessageBoxResponder(nullptr);
    // Has to stop the test on a mismatch, because the next lines index into questions_.
    ASSERT_EQ(static_cast<int>(questions_.size()), c.questions) << c.what;
    EXPECT_NE(questions_[0].find("Change location?"), std::string::npos) << c.what << ": " << questions_[0];
    if (c.questions > 1) {
      EXPECT_NE(questions_[1].find("This file already exist."), std::string::npos) << c.what << ": " << questions_[1];
    }
    std::ifstream folder_file(Host(in_folder), std::ios::binary);
    // A missing file reads as an empty string, which is how the first case checks that nothing was
    // put in the folder.
    const std::string folder_bytes((std::istreambuf_iterator<char>(folder_file)), std::istreambuf_iterator<char>());
    if (c.in_folder_replaced) {
      EXPECT_NE(folder_bytes.find("CoverPage Template"), std::string::npos) << c.what << ": a cover page saved there";
    } else {
      EXPECT_EQ(folder_bytes, c.existing ? "old cover page" : "") << c.what << ": the folder's file as it was";
    }
    EXPECT_EQ(GetFileAttributes("C:\\OUT\\MINE.cvr") != INVALID_FILE_ATTRIBUTES, c.chosen_written) << c.what;
    Stop();
  }
}

}  // namespace
}  // namespace docscope_test
