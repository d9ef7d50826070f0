// Annotation files and cover pages through the viewer: their objects shown
// as drawing objects and saved back, the companion image, the cover page
// made fax size with its fields, its preview, and pasted pictures in
// "bmap" files of their own; the files re-read by the annotation library
// and judged by libtiff's and ImageMagick's tools.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "annotate/markup/ann_file.h"
#include "platform/dialog/common_dialogs.h"
#include "annotate/markup/ann_object.h"
#include "platform/testing/shell_output.h"
#include "platform/windows.h"
#include "viewer/docscope/document/draw_shapes.h"
#include "viewer/docscope/tests/viewer_fixture.h"
#include "viewer/docscope/views/viewr_view.h"

namespace docscope_test {
namespace {

// Gives the tests a template maker, a way to open a file at a known zoom, and a reader that goes
// through the annotation library. A test can thus compare the objects the open document holds with
// those that reached the disk.
class ExchangeTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    CreateDirectory("C:\\DOCS", nullptr);
  }
  void TearDown() override {
    // The responders capture locals of a test body by reference, so the last one is removed before
    // the base class closes the viewer.
    lumaro::SetMessageBoxResponder(nullptr);
    ViewerTest::TearDown();
  }
  // Error output is merged into the result, so when a tool fails its message appears in the failed
  // comparison.
  std::string Tool(const std::string& command) { return lumaro::test::ShellOutput(command + " 2>&1"); }
  // A cover page template: a one-bit base image `width` x `height` at 100 dpi
  // with a sender field at (100, 100).
  void MakeCover(const std::string& cvr, const std::string& base, int width, const char* options = "-monochrome -compress Group4",
                 int height = 1100) {
    // The density is written into the image because the tests depend on it: the viewer turns
    // pixels into points by the resolution it finds there.
    ASSERT_TRUE(Shell("convert -size " + std::to_string(width) + "x" + std::to_string(height) + " xc:white -fill black -draw 'rectangle 40,40 400,60' " +
                      options + " -density 100 -units PixelsPerInch '" + Host(base) + "'"));
    CAnnFile file{HWND()};
    // The annotation file names its image by path, so the image made above has to stay where it is
    // for the viewer to open the cover page.
    file.SetBaseImage(base.c_str());
    RECT field{100, 100, 400, 150};
    POSITION at = file.AddTextObject(kSenderName, &field);
    // In pixels of the base image. At 100 dpi, 25 pixels come to 25 * 72 / 100 = 18 points, the
    // size the first test expects.
    file.GetTextObject(at)->SetFontHeight(25);
    file.Write(AfxGetResourceHandle(), cvr.c_str());
    ASSERT_EQ(file.GetLastStatus(), 0);
  }
  CViewrDoc* Open(const std::string& path) {
    // This is a non-fatal check because the function returns a value. If the start fails, the null
    // test below ends it and the caller's own assertion stops the test.
    EXPECT_TRUE(Start("\"" + path + "\""));
    CViewrDoc* doc = ActiveDoc();
    if (!doc) return doc;
    // At 100 % the objects' places are the file's own pixels.
    if (CViewrView* view = doc->GetViewrView()) view->SetZoom(100);
    doc->ImportAnnotations(doc->GetViewrView());  // as the first painting does
    return doc;
  }
  // Opens a fresh reader on the file, so the checks that use it see what was written and not what
  // the viewer still has in memory.
  std::unique_ptr<CAnnFile> Read(const std::string& path) {
    auto file = std::make_unique<CAnnFile>(HWND());
    file->Read(AfxGetResourceHandle(), path.c_str());
    EXPECT_EQ(file->GetLastStatus(), 0) << path;
    return file;
  }
};

// The template is 864 pixels wide, half the fax width of 1728, so saving doubles every measure:
// 1100 rows become 2200, and 100 dpi becomes 200.
TEST_F(ExchangeTest, ACoverPageIsSavedAtFaxSizeWithItsFieldsAndPreview) {
  MakeCover("C:\\Lumaro\\CoverPgs\\NARROW.CVR", "C:\\Lumaro\\CoverPgs\\NARROW.TIF", 864);
  CViewrDoc* doc = Open("C:\\Lumaro\\CoverPgs\\NARROW.CVR");
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->m_nFormat, docscope::kFormatCoverPage);
  // The page list is indexed by page number, so the first page is element 1.
  ASSERT_EQ(doc->m_pages[1]->m_objects.GetCount(), 1);
  POSITION head = doc->m_pages[1]->m_objects.GetHeadPosition();
  auto* field = dynamic_cast<CDrawCVField*>(doc->m_pages[1]->m_objects.GetNextObj(head));
  ASSERT_NE(field, nullptr) << "a sender field is a cover-page field";
  EXPECT_EQ(field->GetPointSize(), 18) << "25 pixels at 100 dpi is 18 points";
  EXPECT_EQ(field->m_position.left, 100);

  ASSERT_TRUE(doc->SaveAsFormat("C:\\Lumaro\\CoverPgs\\WIDE.CVR", 0, doc->GetViewrView()));
  EXPECT_TRUE(Reports().empty());
  auto saved = Read("C:\\Lumaro\\CoverPgs\\WIDE.CVR");
  ASSERT_EQ(saved->GetCount(), 1);
  POSITION at = saved->GetHeadPos();
  CAnnTextObject* text = saved->GetTextObject(at);
  ASSERT_NE(text, nullptr);
  // The field must grow with the image or it would sit in the wrong place: 100 * 1728 / 864 = 200.
  EXPECT_EQ(text->GetPosition().x, 200) << "left 100 of 864 pixels is 200 of 1728";
  // The point size stays the same while the resolution doubles, so the height in pixels follows
  // from it: 18 * 200 / 72 = 50.
  EXPECT_EQ(text->GetFontHeight(), 50) << "18 points at 200 dpi";
  EXPECT_STREQ(saved->GetBaseImage(), "C:\\Lumaro\\CoverPgs\\WIDE.tif") << "a one-bit cover page's image is a TIFF";
  const std::string info = Tool("tiffinfo '" + Host("C:\\Lumaro\\CoverPgs\\WIDE.tif") + "'");
  EXPECT_NE(info.find("Image Width: 1728 Image Length: 2200"), std::string::npos) << info;
  EXPECT_NE(info.find("Resolution: 200, 200"), std::string::npos) << info;
  EXPECT_NE(info.find("CCITT Group 4"), std::string::npos) << info;
  EXPECT_EQ(Tool("identify -format '%m %wx%h' '" + Host("C:\\Lumaro\\CoverPgs\\WIDE.bmp") + "'"), "BMP3 102x132");
  // The file tool describes a bitmap as width x height x depth, so "x 1," is the depth and not
  // part of the size.
  EXPECT_NE(Tool("file '" + Host("C:\\Lumaro\\CoverPgs\\WIDE.bmp") + "'").find("x 1,"), std::string::npos)
      << "a one-bit page's preview at one bit";
  EXPECT_FALSE(doc->IsModified());
}

TEST_F(ExchangeTest, AColourCoverPageIsAJpegWithAnEightBitPreview) {
  // Already at the fax width, so the scale is 1 and the height stays at 1100. The blue rectangle
  // and the TrueColor type keep the base image from being reduced to one bit.
  MakeCover("C:\\Lumaro\\CoverPgs\\COLOUR.CVR", "C:\\Lumaro\\CoverPgs\\COLOUR.BMP", 1728,
            "-fill '#3070c0' -draw 'rectangle 500,500 900,700' -type TrueColor");
  CViewrDoc* doc = Open("C:\\Lumaro\\CoverPgs\\COLOUR.CVR");
  ASSERT_NE(doc, nullptr);
  ASSERT_TRUE(doc->SaveAsFormat("C:\\Lumaro\\CoverPgs\\COLOURED.CVR", 0, doc->GetViewrView()));
  EXPECT_EQ(Tool("identify -format '%m %wx%h' '" + Host("C:\\Lumaro\\CoverPgs\\COLOURED.jpg") + "'"), "JPEG 1728x1100");
  EXPECT_NE(Tool("file '" + Host("C:\\Lumaro\\CoverPgs\\COLOURED.bmp") + "'").find("x 8,"), std::string::npos);
}

TEST_F(ExchangeTest, LinesKeepTheirDirectionAndPagesPastTheImageAreDropped) {
  MakeImage("C:\\DOCS\\TWO.TIF", 2, "-monochrome -compress Group4");
  {
    CAnnFile file{HWND()};
    file.SetBaseImage("C:\\DOCS\\TWO.TIF");
    // Left is greater than right on purpose. A line runs from one corner to the other, so
    // normalising the rectangle would lose its direction.
    RECT line{200, 20, 40, 90};
    POSITION at = file.AddDrawObject(kLine, &line);
    file.GetAt(at)->SetPageNumber(2);
    RECT note{10, 10, 60, 40};
    at = file.AddTextObject(kStickyNote, &note);
    // The base image has two pages, so this note belongs to a page that does not exist.
    file.GetAt(at)->SetPageNumber(3);
    file.Write(AfxGetResourceHandle(), "C:\\DOCS\\TWO.ANN");
  }
  CViewrDoc* doc = Open("C:\\DOCS\\TWO.ANN");
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(doc->m_nPageCount, 2);
  ASSERT_NE(doc->m_pages[2], nullptr);
  ASSERT_EQ(doc->m_pages[2]->m_objects.GetCount(), 1);
  // The page list may end before page 3, hold a null there or hold a page without objects. Any of
  // these means that the note was dropped.
  EXPECT_TRUE(doc->m_pages.size() <= 3 || !doc->m_pages[3] || doc->m_pages[3]->m_objects.IsEmpty())
      << "the note on page 3 of 2 is dropped";
  POSITION first = doc->m_pages[2]->m_objects.GetHeadPosition();
  auto* line = dynamic_cast<CDrawRect*>(doc->m_pages[2]->m_objects.GetNextObj(first));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->m_position, CRect(200, 20, 40, 90)) << "drawn right to left";

  // Saved under a new name: the image goes to the new name as a DCX of every page.
  ASSERT_TRUE(doc->SaveAsFormat("C:\\DOCS\\RENAMED.ANN", 0, doc->GetViewrView()));
  auto saved = Read("C:\\DOCS\\RENAMED.ANN");
  EXPECT_STREQ(saved->GetBaseImage(), "C:\\DOCS\\RENAMED.dcx");
  // With no separator in the format, identify prints the type once per page and runs the answers
  // together, so "DCXDCX" means two pages.
  EXPECT_EQ(Tool("identify -format '%m' '" + Host("C:\\DOCS\\RENAMED.dcx") + "'"), "DCXDCX");
  ASSERT_EQ(saved->GetCount(), 1);
  RECT r{};
  POSITION at = saved->GetHeadPos();
  saved->GetNext(at)->GetDimensions(r);
  EXPECT_EQ(r.left, 200);
  EXPECT_EQ(r.right, 40) << "the line's direction through the file";
  Stop();
  // Reopens the saved file in a new viewer, which completes the round trip: the corners must
  // survive being written by the viewer and read back by it.
  doc = Open("C:\\DOCS\\RENAMED.ANN");
  ASSERT_NE(doc, nullptr);
  first = doc->m_pages[2]->m_objects.GetHeadPosition();
  EXPECT_EQ(doc->m_pages[2]->m_objects.GetNextObj(first)->m_position, CRect(200, 20, 40, 90)) << "and back";
}

TEST_F(ExchangeTest, PastedPicturesOnAOneBitCoverPageGetFilesOfTheirOwn) {
  MakeCover("C:\\Lumaro\\CoverPgs\\PICS.CVR", "C:\\Lumaro\\CoverPgs\\PICS.TIF", 1728);
  // Takes the first name the viewer would use for a picture. The two pictures must then go to
  // bmap1 and bmap2, and this text must still be there afterwards.
  std::ofstream(Host("C:\\Lumaro\\CoverPgs\\bmap0"), std::ios::binary) << "somebody's file";
  CViewrDoc* doc = Open("C:\\Lumaro\\CoverPgs\\PICS.CVR");
  ASSERT_NE(doc, nullptr);
  for (int i = 0; i < 2; ++i) {
    // The second picture is placed 100 pixels below the first, so the two do not overlap. Both are
    // created with new and handed to the document, and the test does not delete them.
    auto* picture = new CDrawBitmap(CRect(300, 300 + 100 * i, 400, 380 + 100 * i));
    ASSERT_EQ(KitCreateBitmap(&picture->m_bitmap, 60, 40, 1, kKitTopDown, nullptr, 0), kKitSuccess);
    KitFillBitmap(&picture->m_bitmap, 0);
    doc->AddObject(picture);
  }
  std::vector<std::string> shown;
  lumaro::SetMessageBoxResponder([&](const std::string&, const std::string& text, UINT) {
    shown.push_back(text);
    return IDOK;
  });
  ASSERT_TRUE(doc->SaveAsFormat("C:\\Lumaro\\CoverPgs\\PICS.CVR", 0, doc->GetViewrView()));
  // One message for each of the two pictures, even though both are already at one bit.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].rfind("All bitmaps on cover pages need  to be black and white.", 0), 0u) << shown[0];
  std::ifstream other(Host("C:\\Lumaro\\CoverPgs\\bmap0"), std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(other)), std::istreambuf_iterator<char>()), "somebody's file")
      << "an existing file is never written over";
  for (const char* name : {"bmap1", "bmap2"}) {
    const std::string info = Tool("tiffinfo '" + Host(std::string("C:\\Lumaro\\CoverPgs\\") + name) + "'");
    EXPECT_NE(info.find("Image Width: 60 Image Length: 40"), std::string::npos) << name << "\n" << info;
  }
  auto saved = Read("C:\\Lumaro\\CoverPgs\\PICS.CVR");
  int pictures = 0;
  for (POSITION at = saved->GetHeadPos(); at;) {
    CAnnObject* object = saved->GetNext(at);
    // The template's sender field is in the same list, so objects that are not bitmaps are passed
    // over before counting. GetNext has already moved the position on, so continue cannot loop
    // forever.
    if (object->GetFieldType() != kFieldBitmap) continue;
    ++pictures;
    EXPECT_STREQ(static_cast<CAnnBitmapObject*>(object)->GetBitmapPath(),
                 pictures == 1 ? "C:\\Lumaro\\CoverPgs\\bmap1" : "C:\\Lumaro\\CoverPgs\\bmap2");
  }
  EXPECT_EQ(pictures, 2);
}

TEST_F(ExchangeTest, EveryBitmapNameTakenLeavesThePictureWithoutAFile) {
  MakeCover("C:\\Lumaro\\CoverPgs\\FULL.CVR", "C:\\Lumaro\\CoverPgs\\FULL.TIF", 1728);
  // Creates bmap0 to bmap9999 as empty files. Being empty, they show by their size alone whether
  // one was written over.
  ASSERT_TRUE(Shell("cd '" + Host("C:\\Lumaro\\CoverPgs") + "' && python3 -c \"[open('bmap%d' % n, 'w').close() for n in range(10000)]\""));
  CViewrDoc* doc = Open("C:\\Lumaro\\CoverPgs\\FULL.CVR");
  ASSERT_NE(doc, nullptr);
  auto* picture = new CDrawBitmap(CRect(300, 300, 400, 380));
  ASSERT_EQ(KitCreateBitmap(&picture->m_bitmap, 60, 40, 1, kKitTopDown, nullptr, 0), kKitSuccess);
  doc->AddObject(picture);
  ASSERT_TRUE(doc->SaveAsFormat("C:\\Lumaro\\CoverPgs\\FULL.CVR", 0, doc->GetViewrView())) << "the save goes on";
  // The picture's failure is reported once and does not fail the save, so a true result from
  // SaveAsFormat does not mean that all pictures have files.
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0].location, docscope::kLocationCoverBitmap);
  EXPECT_EQ(std::filesystem::file_size(Host("C:\\Lumaro\\CoverPgs\\bmap9999")), 0u) << "not written over";
  auto saved = Read("C:\\Lumaro\\CoverPgs\\FULL.CVR");
  for (POSITION at = saved->GetHeadPos(); at;) {
    CAnnObject* object = saved->GetNext(at);
    if (object->GetFieldType() == kFieldBitmap) {
      // The object may stay in the file, but it must not name a bitmap: any path here would point
      // at somebody else's file.
      EXPECT_EQ(static_cast<CAnnBitmapObject*>(object)->GetBitmapPath(), nullptr);
    }
  }
}

TEST_F(ExchangeTest, ACoverPageSavedElsewhereIsOfferedItsFolder) {
  CreateDirectory("C:\\OUT", nullptr);
  MakeCover("C:\\Lumaro\\CoverPgs\\MINE.CVR", "C:\\Lumaro\\CoverPgs\\MINE.TIF", 1728);
  struct Case {
    const char* what;
    int answer;
    // The name typed in the dialog has no extension, so the expected path also shows that .cvr was
    // added, in lower case.
    const char* written;
  };
  const Case cases[] = {
      {"Yes moves it into the cover-page folder", IDYES, "C:\\Lumaro\\CoverPgs\\MOVED.cvr"},
      {"No keeps the folder chosen", IDNO, "C:\\OUT\\MOVED.cvr"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(Open("C:\\Lumaro\\CoverPgs\\MINE.CVR"), nullptr) << c.what;
    std::vector<std::string> asked;
    lumaro::SetMessageBoxResponder([&](const std::string&, const std::string& text, UINT) {
      asked.push_back(text);
      return c.answer;
    });
    // The script runs when the dialog opens, which lets it check the filter offered before it
    // answers. Filter indexes count from 1.
    lumaro::dialog::SetFileDialogScript([](const OPENFILENAME& ofn, bool) {
      EXPECT_EQ(ofn.nFilterIndex, 1u) << "a cover page is offered its own type";
      using Step = lumaro::dialog::FileDialogStep;
      return std::vector<Step>{Step::TypeName("C:\\OUT\\MOVED"), Step::ChooseType(1), Step::PressOk()};
    });
    // Runs the menu command and not SaveAsFormat, because the question about the folder follows
    // from the one picked in the dialog.
    Command(ID_FILE_SAVE_AS);
    lumaro::dialog::SetFileDialogScript(nullptr);
    ASSERT_EQ(asked.size(), 1u) << c.what;
    EXPECT_EQ(asked[0].rfind("The location specified to store this cover page is not the default location", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(Host(c.written))) << c.what;
    EXPECT_EQ(ActiveDoc()->GetPathName(), c.written) << c.what;
    Stop();
    // Both cases start from the same template, so the file written is removed once the viewer no
    // longer has it open.
    DeleteFile(c.written);
  }
}

TEST_F(ExchangeTest, FailedCoverSavesLeaveTheTemplate) {
  // A read-only cover page file: the image may be written, the save fails and says so.
  MakeCover("C:\\Lumaro\\CoverPgs\\LOCKED.CVR", "C:\\Lumaro\\CoverPgs\\LOCKED.TIF", 1728);
  const auto locked = std::filesystem::file_size(Host("C:\\Lumaro\\CoverPgs\\LOCKED.CVR"));
  // The read-only mark goes on the annotation file alone. Its image can still be written, and the
  // failure comes when the annotations are saved.
  ASSERT_TRUE(SetFileAttributes("C:\\Lumaro\\CoverPgs\\LOCKED.CVR", FILE_ATTRIBUTE_READONLY));
  CViewrDoc* doc = Open("C:\\Lumaro\\CoverPgs\\LOCKED.CVR");
  ASSERT_NE(doc, nullptr);
  doc->SetModifiedFlag(TRUE);
  EXPECT_FALSE(doc->OnSaveDocument("C:\\Lumaro\\CoverPgs\\LOCKED.CVR"));
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0].code, 5) << "the write error";
  EXPECT_EQ(Reports()[0].location, docscope::kLocationSavePage);
  EXPECT_EQ(std::filesystem::file_size(Host("C:\\Lumaro\\CoverPgs\\LOCKED.CVR")), locked);
  // Windows refuses to delete or overwrite a read-only file, so the mark is taken off again before
  // the test moves on.
  SetFileAttributes("C:\\Lumaro\\CoverPgs\\LOCKED.CVR", FILE_ATTRIBUTE_NORMAL);
  Stop();

  // A page 1 pixel wide would be 1728 wide and 3.8 million rows high: the kit's -1, the template as it was.
  Reports().clear();
  // The scale would be 1728 to 1, which makes 2200 * 1728 = 3,801,600 rows, so the enlargement
  // fails before anything can be saved.
  MakeCover("C:\\Lumaro\\CoverPgs\\THIN.CVR", "C:\\Lumaro\\CoverPgs\\THIN.TIF", 1, "-monochrome", 2200);
  const auto base = std::filesystem::file_size(Host("C:\\Lumaro\\CoverPgs\\THIN.TIF"));
  doc = Open("C:\\Lumaro\\CoverPgs\\THIN.CVR");
  ASSERT_NE(doc, nullptr);
  // Establishes the width before the save, so the same check afterwards shows that the failed
  // scaling left the page in memory alone.
  ASSERT_EQ(doc->GetPageBitmap()->width, 1);
  EXPECT_FALSE(doc->SaveAsFormat("C:\\Lumaro\\CoverPgs\\THIN.CVR", 0, doc->GetViewrView()));
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0].code, 1);
  EXPECT_EQ(doc->GetPageBitmap()->width, 1);
  EXPECT_EQ(std::filesystem::file_size(Host("C:\\Lumaro\\CoverPgs\\THIN.TIF")), base);
  POSITION first = doc->m_pages[1]->m_objects.GetHeadPosition();
  // Had the fields been scaled before the image failed, the left edge would have moved from 100 to
  // 172,800.
  EXPECT_EQ(doc->m_pages[1]->m_objects.GetNextObj(first)->m_position.left, 100) << "the fields did not move";
}

}  // namespace
}  // namespace docscope_test
