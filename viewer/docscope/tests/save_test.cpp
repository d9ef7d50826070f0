// Saving as a person saves in the viewer: the page writer's table, files in
// every format judged by libtiff's and ImageMagick's tools, the -d resize,
// and the saves that must not write (an unchanged document, a read-only
// target, a format the kit cannot write, a cancelled FlashPix question),
// which leave the file that was there as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/dialog/dialog.h"
#include "platform/dialog/scripted_input.h"
#include "platform/testing/shell_output.h"
#include "platform/windows.h"
#include "viewer/docscope/document/page_writer.h"
#include "viewer/docscope/tests/viewer_fixture.h"
#include "viewer/docscope/views/viewr_view.h"

namespace docscope_test {
namespace {

// ChoosePageWriter turns a document's format, depth and greyness into the format handed to the
// kit, the depth to write and a quality factor. It returns a kit code and fills the choice through
// its last argument.
TEST(PageWriterTable, FormatDepthAndQualityByTheTable) {
  struct Case {
    const char* what;
    int format, depth;
    bool grey;
    int kit_format, written_depth, quality;
  };
  // The kit's format can differ from the one asked for: TIFF (3) at one bit becomes 29, and DCX
  // (103) is written as format 1. Depth moves either way: a 2-bit BMP drops to 1, a 4-bit JPEG
  // rises to 24. Greyness counts too, as an 8-bit grey JPEG stays at 8.
  const Case cases[] = {
      {"a one-bit TIFF is Group 4", 3, 1, false, 29, 1, 0},
      {"an 8-bit grey TIFF", 3, 8, true, 3, 8, 0},
      {"a 4-bit palette JPEG at 24", 10, 4, false, 10, 24, 25},
      {"an 8-bit grey JPEG at 8", 10, 8, true, 10, 8, 25},
      {"a 24-bit GIF after its conversion", 2, 24, false, 2, 8, 0},
      {"a 2-bit BMP at the largest depth not above", 6, 2, false, 6, 1, 0},
      {"a 16-bit PCX", 1, 16, false, 1, 8, 0},
      {"a DCX written as PCX pages", 103, 24, false, 1, 24, 0},
      {"format 4 keeps 8 at least", 4, 1, false, 4, 8, 0},
      {"format 15 of 4 bits", 15, 4, false, 15, 8, 0},
      {"format 55 of 4 bits", 55, 4, false, 55, 1, 0},
      {"format 22 at quality 2", 22, 8, false, 22, 24, 2},
      {"FlashPix of a palette page", 80, 8, false, 80, 24, 0},
  };
  for (const Case& c : cases) {
    docscope::PageWriterChoice choice;
    // Stops at a refusal, so the fields of a choice that was not filled in are never compared.
    ASSERT_EQ(docscope::ChoosePageWriter(c.format, c.depth, c.grey, &choice), kKitSuccess) << c.what;
    EXPECT_EQ(choice.kit_format, c.kit_format) << c.what;
    EXPECT_EQ(choice.depth, c.written_depth) << c.what;
    EXPECT_EQ(choice.quality, c.quality) << c.what;
  }
  docscope::PageWriterChoice choice;
  // Numbers near an accepted one are not accepted with it: 103 has a row in the table above, while
  // 101 is refused just as 99 is.
  EXPECT_EQ(docscope::ChoosePageWriter(99, 8, false, &choice), kKitFormatUnknown) << "a format outside the table";
  EXPECT_EQ(docscope::ChoosePageWriter(101, 8, false, &choice), kKitFormatUnknown) << "an annotation file is no page";
}

// Tests name files by Windows paths, and the helpers pass them through Host() for the shell tools
// and the C++ streams. A typical round is Open, SaveAsFormat, a look at the file with an outside
// tool, then Stop before the next document.
class SaveTest : public ViewerTest {
 protected:
  void SetUp() override {
    ViewerTest::SetUp();
    CreateDirectory("C:\\DOCS", nullptr);
    CreateDirectory("C:\\OUT", nullptr);
  }
  CViewrDoc* Open(const std::string& windows_path) {
    // The quotes keep the path one argument. A failed start is only recorded here, since ASSERT
    // cannot be used in a function that returns a value, so callers check the returned pointer
    // themselves.
    EXPECT_TRUE(Start("\"" + windows_path + "\""));
    return ActiveDoc();
  }
  // Error output is folded in, so a tool's complaint shows up in the compared text instead of
  // getting lost.
  std::string Tool(const std::string& command) { return lumaro::test::ShellOutput(command + " 2>&1"); }
  std::string Identify(const std::string& format, const std::string& windows_path) {
    return Tool("identify -format '" + format + "' '" + Host(windows_path) + "'");
  }
  // A file that cannot be opened gives an empty string, the same as an empty file.
  std::string Bytes(const std::string& windows_path) {
    std::ifstream in(Host(windows_path), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& windows_path) { return std::filesystem::exists(Host(windows_path)); }
  // Leftovers of a save in a folder: any file but `keep`.
  std::vector<std::string> Others(const std::string& windows_folder, const std::string& keep) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Host(windows_folder)))
      if (entry.path().filename() != keep) names.push_back(entry.path().filename().string());
    return names;
  }
};

TEST_F(SaveTest, TiffFilesAsLibtiffReadsThem) {
  MakeImage("C:\\DOCS\\BITS.TIF", 3, "-monochrome -compress Group4 -density 100 -units PixelsPerInch");
  ASSERT_TRUE(Shell("convert -size 200x120 gradient:black-white -colorspace Gray -depth 8 '" + Host("C:\\DOCS\\GREY.TIF") + "'"));
  struct Case {
    const char* what;
    const char* source;
    const char* expect;
  };
  const Case cases[] = {
      {"a one-bit page in Group 4 at one bit", "C:\\DOCS\\BITS.TIF", "CCITT Group 4"},
      {"a grey page at 8 bits", "C:\\DOCS\\GREY.TIF", "Bits/Sample: 8"},
  };
  for (const Case& c : cases) {
    CViewrDoc* doc = Open(c.source);
    ASSERT_NE(doc, nullptr) << c.what;
    ASSERT_TRUE(doc->SaveAsFormat("C:\\OUT\\SAVED.TIF", 14, doc->GetViewrView())) << c.what;
    const std::string info = Tool("tiffinfo '" + Host("C:\\OUT\\SAVED.TIF") + "'");
    EXPECT_NE(info.find(c.expect), std::string::npos) << c.what << "\n" << info;
    // The one-bit source is told from the grey one by its file name, so renaming BITS.TIF would
    // send it to the grey checks.
    if (std::string(c.source).find("BITS") != std::string::npos) {
      EXPECT_NE(info.find("Bits/Sample: 1"), std::string::npos) << info;
      // The count from grep ends in a newline, which is part of the expected text.
      EXPECT_EQ(Tool("tiffinfo '" + Host("C:\\OUT\\SAVED.TIF") + "' | grep -c 'TIFF Directory'"), "3\n")
          << "three pages, three directories";
    } else {
      EXPECT_NE(info.find("min-is-black"), std::string::npos) << info;
    }
    // A successful save moves the document to the new file and clears its modified mark.
    EXPECT_EQ(doc->GetPathName(), "C:\\OUT\\SAVED.TIF");
    EXPECT_FALSE(doc->IsModified());
    Stop();
  }
  EXPECT_TRUE(Reports().empty());
}

TEST_F(SaveTest, SaveResolutionResizesThePageAndZeroCountsAs72) {
  ASSERT_TRUE(Shell("convert -size 1700x2200 xc:white -fill black -draw 'rectangle 100,100 1600,300' -monochrome "
                    "-density 100 -units PixelsPerInch -compress Group4 '" + Host("C:\\DOCS\\PAGE.TIF") + "'"));
  CViewrDoc* doc = Open("C:\\DOCS\\PAGE.TIF");
  ASSERT_NE(doc, nullptr);
  // The page is scaled by the wanted resolution over its own: 200 / 100 doubles 1700 x 2200 to
  // 3400 x 4400.
  doc->m_nSaveResolution = 200;
  ASSERT_TRUE(doc->SaveAsFormat("C:\\OUT\\BIG.TIF", 11, doc->GetViewrView()));
  const std::string info = Tool("tiffinfo '" + Host("C:\\OUT\\BIG.TIF") + "'");
  EXPECT_NE(info.find("Image Width: 3400 Image Length: 4400"), std::string::npos) << info;
  EXPECT_NE(info.find("Resolution: 200, 200 pixels/inch"), std::string::npos) << info;
  Stop();

  // A page that lost its resolution (as a scan has none) counts as 72 dpi.
  doc = Open("C:\\DOCS\\PAGE.TIF");
  ASSERT_NE(doc, nullptr);
  doc->GetPageBitmap()->x_resolution = doc->GetPageBitmap()->y_resolution = 0;
  // With 72 in place of the missing resolution the factor is 144 / 72 = 2, so the size matches the
  // first save. The page's real 100 dpi would give 2448 x 3168 instead.
  doc->m_nSaveResolution = 144;
  ASSERT_TRUE(doc->SaveAsFormat("C:\\OUT\\ZERO.TIF", 12, doc->GetViewrView()));
  EXPECT_NE(Tool("tiffinfo '" + Host("C:\\OUT\\ZERO.TIF") + "'").find("Image Width: 3400 Image Length: 4400"),
            std::string::npos);
  Stop();

  // Larger than the kit allows: the kit's -1 at 405300, nothing written, the document unchanged.
  doc = Open("C:\\DOCS\\PAGE.TIF");
  ASSERT_NE(doc, nullptr);
  doc->GetPageBitmap()->x_resolution = doc->GetPageBitmap()->y_resolution = 300;
  // 60000 / 300 asks for 200 times the size, 340000 x 440000 pixels.
  doc->m_nSaveResolution = 60000;
  EXPECT_FALSE(doc->SaveAsFormat("C:\\OUT\\HUGE.TIF", 12, doc->GetViewrView()));
  ASSERT_EQ(Reports().size(), 1u);
  EXPECT_EQ(Reports()[0].code, 1);
  EXPECT_EQ(Reports()[0].location, docscope::kLocationSavePage);
  EXPECT_FALSE(Exists("C:\\OUT\\HUGE.TIF"));
  // The failed resize must not leave its mark on the open page, which keeps its width and its old
  // path.
  EXPECT_EQ(doc->GetPageBitmap()->width, 1700);
  EXPECT_EQ(doc->GetPathName(), "C:\\DOCS\\PAGE.TIF");
}

TEST_F(SaveTest, OtherFormatsAsImageMagickReadsThem) {
  MakeImage("C:\\DOCS\\FAX.TIF", 3, "-monochrome -compress Group4");
  ASSERT_TRUE(Shell("convert -size 160x120 gradient:'#2050c0-#e0a040' -type TrueColor '" + Host("C:\\DOCS\\PHOTO.BMP") + "'"));
  ASSERT_TRUE(Shell("convert -size 160x120 gradient:'#2050c0-#e0a040' -colors 16 -type Palette BMP3:'" +
                    Host("C:\\DOCS\\SIXTEEN.BMP") + "'"));
  ASSERT_TRUE(Shell("convert -size 160x120 gradient:black-white -colorspace Gray -depth 8 '" + Host("C:\\DOCS\\GREY.TIF") + "'"));
  struct Case {
    const char* what;
    const char* source;
    const char* target;
    const char* format;
    const char* expect;
  };
  // No format is passed to SaveAsFormat here, so the target's extension decides it. Each format
  // string asks identify only for what the case is about, such as %z for the depth of the GIF.
  const Case cases[] = {
      {"a photo as BMP", "C:\\DOCS\\PHOTO.BMP", "C:\\OUT\\PHOTO.BMP", "%m %wx%h", "BMP3 160x120"},
      {"a photo as JPEG", "C:\\DOCS\\PHOTO.BMP", "C:\\OUT\\PHOTO.JPG", "%m %[colorspace]", "JPEG sRGB"},
      {"a 16-colour page as JPEG at 24 bits", "C:\\DOCS\\SIXTEEN.BMP", "C:\\OUT\\SIXTEEN.JPG", "%m %[colorspace]",
       "JPEG sRGB"},
      {"an 8-bit grey page as JPEG at 8 bits", "C:\\DOCS\\GREY.TIF", "C:\\OUT\\GREY.JPG", "%m %[colorspace]", "JPEG Gray"},
      {"a photo as GIF at 8 bits", "C:\\DOCS\\PHOTO.BMP", "C:\\OUT\\PHOTO.GIF", "%m %z", "GIF 8"},
      {"three pages as DCX", "C:\\DOCS\\FAX.TIF", "C:\\OUT\\FAX.DCX", "%m", "DCXDCXDCX"},
  };
  for (const Case& c : cases) {
    CViewrDoc* doc = Open(c.source);
    ASSERT_NE(doc, nullptr) << c.what;
    ASSERT_TRUE(doc->SaveAsFormat(c.target, 0, doc->GetViewrView())) << c.what;
    EXPECT_EQ(Identify(c.format, c.target), c.expect) << c.what;
    Stop();
  }
  EXPECT_NE(Tool("file '" + Host("C:\\OUT\\PHOTO.BMP") + "'").find("x 24"), std::string::npos) << "24 bits a pixel";
  const std::string quality = Identify("%Q", "C:\\OUT\\PHOTO.JPG");
  // ImageMagick estimates the quality from the file's quantization tables, so a few points either
  // way are accepted. The scale is its own, where the writer's factor 25 comes out near 75.
  EXPECT_NEAR(std::atoi(quality.c_str()), 75, 3) << "quality factor 25";
  EXPECT_LE(std::atoi(Identify("%k", "C:\\OUT\\PHOTO.GIF").c_str()), 256);
  EXPECT_TRUE(Reports().empty());
}

TEST_F(SaveTest, PcxOfSeveralPagesIsTheCurrentPage) {
  MakeImage("C:\\DOCS\\FAX.TIF", 3, "-monochrome -compress Group4");
  CViewrDoc* doc = Open("C:\\DOCS\\FAX.TIF");
  ASSERT_NE(doc, nullptr);
  // Page 2 is chosen because writing the first or the last page by mistake would then show in the
  // position of the bar.
  ASSERT_EQ(doc->GoToPage(2, 0), 2);
  ASSERT_TRUE(doc->SaveAsFormat("C:\\OUT\\PAGE2.PCX", 0, doc->GetViewrView()));
  EXPECT_EQ(Identify("%m ", "C:\\OUT\\PAGE2.PCX"), "PCX ") << "one page, not a DCX of three";
  // Page 2's bar runs from row 40 to row 52: ImageMagick finds it there.
  EXPECT_EQ(Tool("convert '" + Host("C:\\OUT\\PAGE2.PCX") + "' -format '%@' info:"), "181x13+20+40");
  EXPECT_EQ(doc->m_nPageCount, 1) << "reopened from the one-page file";
}

TEST_F(SaveTest, SavesThatWriteNothingKeepTheFileThatWasThere) {
  MakeImage("C:\\DOCS\\FAX.TIF", 2, "-monochrome -compress Group4");
  CopyFile("C:\\DOCS\\FAX.TIF", "C:\\OUT\\KEEP.TIF", FALSE);
  // The bytes to compare with after each refused save. They are read once, since no case may
  // change them.
  const std::string kept = Bytes("C:\\OUT\\KEEP.TIF");
  struct stat before{};
  stat(Host("C:\\OUT\\KEEP.TIF").c_str(), &before);

  // Not modified: Save writes nothing.
  CViewrDoc* doc = Open("C:\\OUT\\KEEP.TIF");
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->OnSaveDocument("C:\\OUT\\KEEP.TIF"));
  struct stat after{};
  stat(Host("C:\\OUT\\KEEP.TIF").c_str(), &after);
  // Nanoseconds matter because a rewrite with the same content within the same second would leave
  // both the bytes and the seconds equal.
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  Stop();

  struct Case {
    const char* what;
    int format;
    bool read_only;
    int code;
  };
  const Case cases[] = {
      {"a read-only target", -1, true, 20},
      {"FlashPix, which the kit cannot write", kKitFormatFlashPixFirst, false, 130},
      {"a format outside the table", 99, false, 16},
  };
  for (const Case& c : cases) {
    // Starts each case from an empty list, so the single report found below belongs to this save.
    Reports().clear();
    doc = Open("C:\\DOCS\\FAX.TIF");
    ASSERT_NE(doc, nullptr) << c.what;
    if (c.read_only) {
      ASSERT_TRUE(SetFileAttributes("C:\\OUT\\KEEP.TIF", FILE_ATTRIBUTE_READONLY));
    }
    // Each attempt aims at a file that already exists, so a writer that truncated its target
    // before finding the error would be caught by the byte comparison.
    EXPECT_FALSE(doc->SaveAsFormat("C:\\OUT\\KEEP.TIF", 0, doc->GetViewrView(), c.format)) << c.what;
    ASSERT_EQ(Reports().size(), 1u) << c.what;
    EXPECT_EQ(Reports()[0].code, c.code) << c.what;
    EXPECT_EQ(Reports()[0].location, docscope::kLocationSavePage) << c.what;
    EXPECT_EQ(Bytes("C:\\OUT\\KEEP.TIF"), kept) << c.what;
    // Output written beside the target and then abandoned would show up here as a second file.
    EXPECT_TRUE(Others("C:\\OUT", "KEEP.TIF").empty()) << c.what << ": no temporary file left";
    EXPECT_EQ(doc->GetPathName(), "C:\\DOCS\\FAX.TIF") << c.what;
    // The attempt names another format in two of the cases, but a failure must leave the document
    // with the one it was opened in.
    EXPECT_EQ(doc->m_nFormat, kKitFormatTiff) << c.what << ": the format comes back";
    // Undone for the next case, which would otherwise meet the read-only error (20) instead of its
    // own.
    SetFileAttributes("C:\\OUT\\KEEP.TIF", FILE_ATTRIBUTE_NORMAL);
    Stop();
  }

  // A folder that does not exist: the kit's own code.
  Reports().clear();
  doc = Open("C:\\DOCS\\FAX.TIF");
  ASSERT_NE(doc, nullptr);
  EXPECT_FALSE(doc->SaveAsFormat("C:\\NOWHERE\\X.TIF", 0, doc->GetViewrView()));
  ASSERT_EQ(Reports().size(), 1u);
  // A missing folder has its own code, distinct from the 20 of a read-only target.
  EXPECT_EQ(Reports()[0].code, 14);
  EXPECT_EQ(Reports()[0].location, docscope::kLocationSavePage);
}

// Records what an update handler did.
class RecordingCmdUI : public CCmdUI {
 public:
  void Enable(BOOL on) override {
    enabled = on;
    CCmdUI::Enable(on);
  }
  // Neither on nor off: if no handler calls Enable, the value stays -1 and matches no case, since
  // they expect 0 or 1.
  int enabled = -1;
};

TEST_F(SaveTest, SaveIsOfferedOnlyForAChangedDocumentThatMayBeSaved) {
  MakeImage("C:\\DOCS\\FAX.TIF", 1, "-monochrome -compress Group4");
  struct Case {
    const char* what;
    const char* arguments;
    bool modified, adjusting;
    int enabled;
  };
  // A change is needed but not enough: an open adjust dialog or a start with -r keeps Save off
  // even for a modified document.
  const Case cases[] = {
      {"as opened", "C:\\DOCS\\FAX.TIF", false, false, 0},
      {"changed", "C:\\DOCS\\FAX.TIF", true, false, 1},
      {"changed with an adjust dialog open", "C:\\DOCS\\FAX.TIF", true, true, 0},
      {"changed, opened with -r", "-r C:\\DOCS\\FAX.TIF", true, false, 0},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Start(c.arguments)) << c.what;
    ASSERT_NE(ActiveDoc(), nullptr) << c.what;
    ActiveDoc()->SetModified(c.modified);
    App().m_bAdjustDialogOpen = c.adjusting;
    RecordingCmdUI ui;
    ui.m_nID = ID_FILE_SAVE;
    // FALSE tells DoUpdate not to disable a command that has no handler, so a recorded 0 comes
    // from the viewer's own decision.
    ui.DoUpdate(Frame(), FALSE);
    EXPECT_EQ(ui.enabled, c.enabled) << c.what;
    Stop();
  }
}

TEST_F(SaveTest, TheFlashPixQuestionAnsweredCancelWritesNothing) {
  MakeImage("C:\\DOCS\\FAX.TIF", 1, "-monochrome -compress Group4");
  CViewrDoc* doc = Open("C:\\DOCS\\FAX.TIF");
  ASSERT_NE(doc, nullptr);
  // This mark on the document is what brings up the question about resolutions.
  doc->m_bFlashPixMultiRes = TRUE;
  std::string asked;
  lumaro::dialog::SetModalResponder([&](HWND box) {
    char text[512] = "";
    GetWindowText(GetDlgItem(box, 1503), text, sizeof text);
    // Copied before the click, because the click ends the box and its text goes with it.
    asked = text;
    lumaro::dialog::ClickDlgItem(box, 1507);  // the second button, "Cancel"
  });
  EXPECT_FALSE(doc->SaveAsFormat("C:\\OUT\\MANY.FPX", 0, doc->GetViewrView(), kKitFormatFlashPixFirst));
  // The responder refers to the local `asked`, so it is removed before the test returns.
  lumaro::dialog::ClearModalResponder();
  EXPECT_NE(asked.find("several resolutions"), std::string::npos) << asked;
  // The kit's refusal of FlashPix would have been reported (code 130 in the table of failed
  // saves), so an empty list shows that the cancel came first.
  EXPECT_TRUE(Reports().empty()) << "cancelled before the kit was asked";
  // With nothing to keep, any file in the folder counts, a temporary one as well as MANY.FPX.
  EXPECT_TRUE(Others("C:\\OUT", "").empty());
}

}  // namespace
}  // namespace docscope_test
