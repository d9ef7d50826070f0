// The document as a person opens files in the viewer: formats and page
// counts of files made by ImageMagick, tiffcp and Python, the page rules
// (JPEG one page, GIF at 100 dpi, no resolution at 72, empty images
// refused), page directories, going to pages, appending, new blank pages,
// delete-on-close, and the open's failure reports.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "annotate/markup/ann_file.h"
#include "platform/windows.h"
#include "viewer/docscope/tests/viewer_fixture.h"
#include "viewer/docscope/viewer_ids.h"

namespace docscope_test {
namespace {

class DocumentTest : public ViewerTest {
 protected:
  // Opens a file as the scanning library does: its name alone on the command line.
  CViewrDoc* Open(const std::string& windows_path) {
    // EXPECT rather than ASSERT, because gtest's ASSERT macros need a function that returns void.
    // After a failed start the caller still gets ActiveDoc(), so tests check it for null before
    // using it.
    EXPECT_TRUE(Start("\"" + windows_path + "\""));
    return ActiveDoc();
  }
  // A BMP of 0 x 0 pixels, field by field.
  void WriteEmptyBmp(const std::string& windows_path) {
    // The info header h packs to 40 bytes and the file header takes 14, so the size field and the
    // pixel offset are both 54: the file ends where its pixels would begin. The two zeros after
    // the 40 are width and height; 2835 pixels per metre is 72 dpi, so size is the one thing wrong
    // with the image.
    ASSERT_TRUE(Shell("python3 -c \"import struct,sys; "
                      "h=struct.pack('<IiiHHIIiiII',40,0,0,1,24,0,0,2835,2835,0,0); "
                      "open(sys.argv[1],'wb').write(b'BM'+struct.pack('<IHHI',14+len(h),0,0,54)+h)\" '" +
                      Host(windows_path) + "'"));
  }
};

TEST_F(DocumentTest, FormatsAndPageCounts) {
  struct Case {
    const char* what;
    const char* file;
    int pages;
    const char* options;
    int expected_pages;
    int expected_format;
  };
  // DCX has a format number of the viewer's own, while the other four are numbered by the kit;
  // m_nFormat holds either kind.
  const Case cases[] = {
      {"a two-page DCX", "C:\\DOCS\\TWO.DCX", 2, "-monochrome", 2, docscope::kFormatDcx},
      {"a one-page PCX", "C:\\DOCS\\ONE.PCX", 1, "-type Palette", 1, kKitFormatPcx},
      {"a three-page TIFF", "C:\\DOCS\\THREE.TIF", 3, "-compress Group4 -monochrome", 3, kKitFormatTiff},
      {"a BMP", "C:\\DOCS\\PAGE.BMP", 1, "", 1, kKitFormatBmp},
      {"a JPEG", "C:\\DOCS\\PHOTO.JPG", 1, "", 1, kKitFormatJpeg},
  };
  CreateDirectory("C:\\DOCS", nullptr);
  for (const Case& c : cases) {
    MakeImage(c.file, c.pages, c.options);
    CViewrDoc* doc = Open(c.file);
    // The message looks at Reports()[0] after testing for an empty list, since a start may fail
    // without any report.
    ASSERT_NE(doc, nullptr) << c.what << (Reports().empty() ? "" : ", reported " + std::to_string(Reports()[0].code));
    EXPECT_EQ(doc->m_nPageCount, c.expected_pages) << c.what;
    EXPECT_EQ(doc->m_nFormat, c.expected_format) << c.what;
    EXPECT_EQ(doc->m_nCurrentPage, 1) << c.what;
    ASSERT_NE(doc->GetPageBitmap(), nullptr) << c.what;
    // The cases all expect the same width, so a page decoded with the wrong row length shows up
    // whatever the format.
    EXPECT_EQ(doc->GetPageBitmap()->width, 240) << c.what;
    // The directory keeps its closing backslash, so a file name can be added to it as it stands.
    EXPECT_EQ(doc->m_strDirectory, "C:\\DOCS\\") << c.what;
    EXPECT_TRUE(Reports().empty()) << c.what;
    // Each case starts the viewer anew, so the running one is stopped before the loop goes round.
    Stop();
  }
}

TEST_F(DocumentTest, PageRulesForGifAndMissingResolution) {
  CreateDirectory("C:\\DOCS", nullptr);
  // The image is made at 300 dpi so that the 100 expected below cannot have come from the source
  // image.
  MakeImage("C:\\DOCS\\PIC.GIF", 1, "-density 300 -units PixelsPerInch");
  CViewrDoc* gif = Open("C:\\DOCS\\PIC.GIF");
  ASSERT_NE(gif, nullptr);
  EXPECT_EQ(gif->GetPageBitmap()->x_resolution, 100) << "a GIF page is shown at 100 dpi";
  EXPECT_EQ(gif->GetPageBitmap()->y_resolution, 100);
  Stop();
  // A BMP written with no resolution at all.
  ASSERT_TRUE(Shell("convert -size 40x30 xc:white -density 0 -units PixelsPerInch BMP3:'" +
                    Host("C:\\DOCS\\NORES.BMP") + "' && python3 -c \"import sys;d=bytearray(open(sys.argv[1],'rb').read());"
                    "d[38:46]=bytes(8);open(sys.argv[1],'wb').write(d)\" '" + Host("C:\\DOCS\\NORES.BMP") + "'"));
  // The script has zeroed bytes 38 to 45, the horizontal and vertical pixels-per-metre fields of
  // the BMP header. This makes sure that the file holds no resolution, whatever convert wrote
  // there, and the 72 has to come from the viewer's own rule.
  CViewrDoc* plain = Open("C:\\DOCS\\NORES.BMP");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetPageBitmap()->x_resolution, 72);
  EXPECT_EQ(plain->GetPageBitmap()->y_resolution, 72);
}

TEST_F(DocumentTest, GoToPageModes) {
  CreateDirectory("C:\\DOCS", nullptr);
  MakeImage("C:\\DOCS\\THREE.TIF", 3, "-compress Group4 -monochrome");
  CViewrDoc* doc = Open("C:\\DOCS\\THREE.TIF");
  ASSERT_NE(doc, nullptr);
  struct Case {
    const char* what;
    int from, page, mode, expected;
  };
  // Mode 0 takes the page number as it is, mode 1 adds it to the current page (2 + 1 = 3, 3 - 1 =
  // 2), and mode 2 with 0 gives the last page. A target outside 1 to 3, or mode 3, leaves the
  // document where it was, and the call then returns the unchanged page.
  const Case cases[] = {
      {"(1, 1) from 2 goes to 3", 2, 1, 1, 3},
      {"(0, 2) goes to the last", 1, 0, 2, 3},
      {"(5, 0) is past the end", 2, 5, 0, 2},
      {"(-1, 1) from 3 goes to 2", 3, -1, 1, 2},
      {"mode 3 changes nothing", 1, 2, 3, 1},
      {"(0, 0) is no page", 2, 0, 0, 2},
  };
  for (const Case& c : cases) {
    // An absolute jump to the starting page first, so that a case does not depend on where the one
    // before it ended.
    doc->GoToPage(c.from, 0);
    EXPECT_EQ(doc->GoToPage(c.page, c.mode), c.expected) << c.what;
    EXPECT_EQ(doc->m_nCurrentPage, c.expected) << c.what;
  }
}

TEST_F(DocumentTest, NextAndPreviousThroughTheMenu) {
  CreateDirectory("C:\\DOCS", nullptr);
  MakeImage("C:\\DOCS\\THREE.TIF", 3, "-compress Group4 -monochrome");
  CViewrDoc* doc = Open("C:\\DOCS\\THREE.TIF");
  ASSERT_NE(doc, nullptr);
  // From page 1 the two commands give 2 and then 3; the third, further down, has nowhere to go and
  // must leave the page alone without a report.
  Command(docscope::kCmdNextPage);
  Command(docscope::kCmdNextPage);
  EXPECT_EQ(doc->m_nCurrentPage, 3);
  Command(docscope::kCmdNextPage);
  EXPECT_EQ(doc->m_nCurrentPage, 3) << "no page after the last";
  Command(docscope::kCmdPreviousPage);
  EXPECT_EQ(doc->m_nCurrentPage, 2);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(DocumentTest, AnEmptyPageIsRefusedAndThePreviousOneStays) {
  CreateDirectory("C:\\PAGES", nullptr);
  MakeImage("C:\\PAGES\\CL2PG001.BMP", 1);
  WriteEmptyBmp("C:\\PAGES\\CL2PG002.BMP");
  CViewrDoc* doc = Open("C:\\PAGES");
  ASSERT_NE(doc, nullptr);
  // The empty file still counts as a page, because it is refused when its turn to load comes and
  // not when the directory is opened.
  ASSERT_EQ(doc->m_nPageCount, 2);
  Command(docscope::kCmdNextPage);
  EXPECT_EQ(doc->m_nCurrentPage, 1);
  // The document keeps the kit's own result, while the report carries the viewer's code for it, 7;
  // the two are different numberings of one failure.
  EXPECT_EQ(doc->m_nLastLoadResult, kKitNoPixels);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0].code, 7);
  ASSERT_NE(doc->GetPageBitmap(), nullptr) << "page 1 keeps its image";

  // A file that is one empty image does not open; the report says so once.
  Stop();
  // Emptied so that the single report expected below belongs to this open and not to the page
  // refused above.
  Reports().clear();
  WriteEmptyBmp("C:\\PAGES\\EMPTY.BMP");
  EXPECT_FALSE(Start("\"C:\\PAGES\\EMPTY.BMP\""));
  EXPECT_EQ(ActiveDoc(), nullptr);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0].code, 7);
  EXPECT_EQ(Reports()[0].location, docscope::kLocationOpenFirstPage);
}

TEST_F(DocumentTest, PageDirectories) {
  CreateDirectory("C:\\FAXDIR", nullptr);
  for (int page = 1; page <= 3; ++page)
    MakeImage("C:\\FAXDIR\\CL2PG00" + std::to_string(page) + ".tif", 1, "-compress Group4 -monochrome");
  // The path names a folder, not a file; its numbered files become pages 1 to 3.
  CViewrDoc* doc = Open("C:\\FAXDIR");
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->m_bPageDirectory);
  EXPECT_EQ(doc->m_nPageCount, 3);
  EXPECT_EQ(doc->m_nFormat, kKitFormatTiff);
  // With one file to a page there is no single image file to name, so the path stays empty and
  // m_bPageDirectory marks the case.
  EXPECT_TRUE(doc->m_strImagePath.empty());
  EXPECT_EQ(doc->GoToPage(3, 0), 3);
  ASSERT_NE(doc->GetPageBitmap(), nullptr);
  // One bit a pixel, as the Group4 files were written, shows that the jump loaded the TIFF's
  // pixels unconverted.
  EXPECT_EQ(doc->GetPageBitmap()->bits_per_pixel, 1);
}

TEST_F(DocumentTest, DamagedFilesFailTheOpenWithOneReport) {
  CreateDirectory("C:\\DOCS", nullptr);
  MakeImage("C:\\DOCS\\CUT.TIF", 2, "-compress Group4 -monochrome");
  // Cut the file to its first 60 bytes: the header and a little.
  std::filesystem::resize_file(Host("C:\\DOCS\\CUT.TIF"), 60);
  EXPECT_FALSE(Start("\"C:\\DOCS\\CUT.TIF\""));
  EXPECT_EQ(ActiveDoc(), nullptr);
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0].location, docscope::kLocationOpenFirstPage);
  Stop();

  // A cover page whose file is damaged fails without a report of the viewer.
  Reports().clear();
  // The file holds this text and the 0x1A byte and nothing after them, so there is no cover page
  // to read.
  std::ofstream(Host("C:\\DOCS\\BAD.CVR"), std::ios::binary) << "CoverPage Template\x1a";
  EXPECT_FALSE(Start("\"C:\\DOCS\\BAD.CVR\""));
  EXPECT_EQ(ActiveDoc(), nullptr);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(DocumentTest, ACoverPageOpensOverItsBaseImage) {
  CreateDirectory("C:\\DOCS", nullptr);
  MakeImage("C:\\DOCS\\BASE.BMP", 1);
  struct Case {
    const char* what;
    const char* file;
    const char* base;
    bool opens;
  };
  const Case cases[] = {
      {"its base image is there", "C:\\DOCS\\GOOD.CVR", "C:\\DOCS\\BASE.BMP", true},
      {"its base image is missing", "C:\\DOCS\\NOBASE.CVR", "C:\\DOCS\\GONE.BMP", false},
  };
  for (const Case& c : cases) {
    {
      // The inner block ends the CAnnFile's life before the viewer is started on the file it
      // wrote. The base image is stored by its path, so the second case can name one that does not
      // exist.
      CAnnFile file{HWND()};
      file.SetBaseImage(c.base);
      file.Write(AfxGetResourceHandle(), c.file);
    }
    // Emptied for each case, because the counts below are for this open alone.
    Reports().clear();
    EXPECT_EQ(Start(std::string("\"") + c.file + "\""), c.opens) << c.what;
    CViewrDoc* doc = ActiveDoc();
    if (c.opens) {
      ASSERT_NE(doc, nullptr) << c.what;
      EXPECT_EQ(doc->m_nFormat, docscope::kFormatCoverPage) << c.what;
      // The image path is that of the base image and not of the .CVR file that was opened.
      EXPECT_EQ(doc->m_strImagePath, c.base) << c.what;
      EXPECT_TRUE(Reports().empty()) << c.what;
    } else {
      EXPECT_EQ(doc, nullptr) << c.what;
      ASSERT_EQ(Reports().size(), 1u) << c.what;
      EXPECT_EQ(Reports()[0].code, 10) << c.what << ": the file is not found";
      EXPECT_EQ(Reports()[0].location, docscope::kLocationOpenFirstPage) << c.what;
    }
    Stop();
  }
}

TEST_F(DocumentTest, AppendingGivesNumberedPagesAndBadFilesLeaveTheDocument) {
  CreateDirectory("C:\\DOCS", nullptr);
  MakeImage("C:\\DOCS\\TWO.TIF", 2, "-compress Group4 -monochrome");
  MakeImage("C:\\DOCS\\MORE.TIF", 3, "-compress Group4 -monochrome");
  std::ofstream(Host("C:\\DOCS\\JUNK.TIF"), std::ios::binary) << "not an image at all";
  // The document's own file comes last and each -a adds another to it. The pages add up to 2 + 3 +
  // 0 = 5: the junk file gives a report and no page.
  ASSERT_TRUE(Start("-a C:\\DOCS\\MORE.TIF -a C:\\DOCS\\JUNK.TIF C:\\DOCS\\TWO.TIF"));
  CViewrDoc* doc = ActiveDoc();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->m_nPageCount, 5);
  for (int page = 1; page <= 5; ++page) {
    // m_pages is indexed by page number, so page 1 is at index 1 and the loop runs from 1 to 5.
    // The records must carry their number in the joined document: the first appended page is 3,
    // not 1.
    ASSERT_NE(doc->m_pages[static_cast<std::size_t>(page)], nullptr) << page;
    EXPECT_EQ(doc->m_pages[static_cast<std::size_t>(page)]->m_nPage, page);
  }
  EXPECT_EQ(doc->m_nCurrentPage, 1);
  EXPECT_EQ(doc->m_strImagePath, "C:\\DOCS\\TWO.TIF") << "the image file is the opened one again";
  ASSERT_EQ(Reports().size(), 1u) << "the unreadable file";
  EXPECT_EQ(Reports()[0].location, docscope::kLocationAppendFirstPage);
  // Page 4 is page 2 of the appended file: its bar is the second one down.
  EXPECT_EQ(doc->GoToPage(4, 0), 4);
  EXPECT_EQ(doc->m_nCurrentPage, 4);
}

TEST_F(DocumentTest, AnAppendedPageThatFailsIsReportedAndTheOthersAppended) {
  CreateDirectory("C:\\DOCS", nullptr);
  MakeImage("C:\\DOCS\\TWO.TIF", 2, "-compress Group4 -monochrome");
  MakeImage("C:\\DOCS\\SRC.TIF", 3, "-compress Group4 -monochrome");
  // One strip a page, then page 2's strip pointed far past the end of the
  // file: its directory reads, its pixels do not.
  const std::string damaged = Host("C:\\DOCS\\DAMAGED.TIF");
  // With 10000 rows to a strip each page fits in a single strip. Its offset then stands in the
  // directory entry itself instead of in a separate table, and that is what lets the script below
  // change it in place.
  ASSERT_TRUE(Shell("tiffcp -r 10000 '" + Host("C:\\DOCS\\SRC.TIF") + "' '" + damaged + "'"));
  // The script reads the first directory's offset at byte 4 and steps over that directory's
  // 12-byte entries to the link to the second, which is page 2. There it looks for tag 273, the
  // strip offsets, and overwrites the value 8 bytes into the entry. The formats are little-endian,
  // so the file has to be as well.
  ASSERT_TRUE(Shell("python3 -c \"import struct,sys\n"
                    "d=bytearray(open(sys.argv[1],'rb').read()); o=struct.unpack_from('<I',d,4)[0]\n"
                    "o=struct.unpack_from('<I',d,o+2+12*struct.unpack_from('<H',d,o)[0])[0]\n"
                    "for i in range(struct.unpack_from('<H',d,o)[0]):\n"
                    "  e=o+2+12*i\n"
                    "  if struct.unpack_from('<H',d,e)[0]==273: struct.pack_into('<I',d,e+8,0x7FFFFF00)\n"
                    "open(sys.argv[1],'wb').write(d)\" '" + damaged + "'"));
  // Makes sure the damage took effect; without this a script that changed nothing would look like
  // a viewer that failed to report.
  ASSERT_TRUE(Shell("tiffinfo -D '" + damaged + "' 2>&1 | grep -q 'Read error'")) << "libtiff fails a page";
  ASSERT_TRUE(Start("-a C:\\DOCS\\DAMAGED.TIF C:\\DOCS\\TWO.TIF"));
  CViewrDoc* doc = ActiveDoc();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->m_nPageCount, 5) << "the failed page keeps its number; the pages after it come in";
  ASSERT_EQ(Reports().size(), 1u);
  // The file's first page was read, so the location is that of a later page and not
  // kLocationAppendFirstPage, which the junk file gives in the test above.
  EXPECT_EQ(Reports()[0].location, docscope::kLocationAppendPage);
  ASSERT_NE(doc->m_pages[5], nullptr);
  EXPECT_EQ(doc->GoToPage(5, 0), 5) << "page 3 of the appended file, read after the failed one";
  ASSERT_NE(doc->GetPageBitmap(), nullptr);
  EXPECT_EQ(doc->GetPageBitmap()->width, 240);
}

TEST_F(DocumentTest, ANewBlankPage) {
  ASSERT_TRUE(Start(""));
  Command(ID_FILE_NEW);
  CViewrDoc* doc = ActiveDoc();
  ASSERT_NE(doc, nullptr);
  const KitBitmap* page = doc->GetPageBitmap();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->width, 864);
  EXPECT_EQ(page->height, 1000);
  EXPECT_EQ(page->bits_per_pixel, 24);
  EXPECT_EQ(page->x_resolution, 100);
  EXPECT_EQ(page->y_resolution, 100);
  // Three bytes a pixel make 2592 for the row. The first and the last byte are checked on row 500,
  // halfway down, so a page whose white stops short of the right edge or the lower half is
  // noticed.
  std::uint8_t row[864 * 3];
  ASSERT_EQ(KitGetRow(page, row, 500, sizeof row), kKitSuccess);
  EXPECT_EQ(row[0], 0xFF);
  EXPECT_EQ(row[sizeof row - 1], 0xFF);
  EXPECT_EQ(doc->m_nFormat, kKitFormatPcx);
  EXPECT_EQ(doc->m_strDirectory, kImageDir);
  // A new page counts as modified before anything is drawn on it.
  EXPECT_TRUE(doc->IsModified());
  EXPECT_EQ(doc->m_nDiagonal, 1322) << "sqrt(864^2 + 1000^2) = 1321.55, rounded";
}

TEST_F(DocumentTest, DeleteOnCloseRemovesTheFile) {
  CreateDirectory("C:\\DOCS", nullptr);
  MakeImage("C:\\DOCS\\GONE.TIF", 1);
  ASSERT_TRUE(Start("-x -r C:\\DOCS\\GONE.TIF"));
  CViewrDoc* doc = ActiveDoc();
  ASSERT_NE(doc, nullptr);
  EXPECT_TRUE(doc->m_bDeleteOnClose);
  // In MFC, closing a document normally deletes the object, so doc is not used after this line and
  // the check is made on the file alone.
  doc->OnCloseDocument();
  Settle();
  EXPECT_FALSE(std::filesystem::exists(Host("C:\\DOCS\\GONE.TIF")));
}

}  // namespace
}  // namespace docscope_test
