// Scans from the simulated device into image files or memory, judged by
// libtiff's tiffinfo, ImageMagick and djpeg.
#include <fstream>

#include "platform/testing/shell_output.h"
#include "scan/scanport/tests/scanport_fixture.h"

namespace scanport::test {
namespace {

// Runs whole acquisitions from scripted pages to the end notice and judges what arrives: a
// two-page bi-level document stays in a file, a one-page colour photo comes back in memory. Pages
// are scripted before the start, and RunUntilEnd has to finish before the notices are counted.
// Unregistering comes last because it deletes the acquisition's file. Shell passes a command on
// and returns its output, which lets outside tools check the image.
std::string Shell(const std::string& command) { return lumaro::test::ShellOutput(command); }

class ScanRoadTest : public ScanPortTest {};

TEST_F(ScanRoadTest, ATwoPageTextDocumentStaysInOneDcxFile) {
  Script("scan page " + MakeTextPage("one"));
  Script("scan page " + MakeTextPage("two"));
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  // Bi-level without OCR gives a dcx with a limit of 500 pages, so both pages fit into one file.
  Parameters(client, {300, 300, 1, 5, 0, 50, 100, 0, 2, 1});
  ASSERT_EQ(ScnStartImageAcquire(client, sink_.hwnd(), kAllNotices, kClientMessage, 0, nullptr, 0), kScnOk);
  ASSERT_TRUE(RunUntilEnd());
  EXPECT_EQ(sink_.Count(kScanNewPage), 2);
  EXPECT_EQ(sink_.Count(kScanAcquired), 1);
  EXPECT_EQ(sink_.Last(kScanAcquired), 0) << "no image in memory: the pages are in the file";
  std::string dcx = Image(1, "dcx");
  ASSERT_TRUE(std::filesystem::exists(dcx));
  // identify prints one line per page, so two lines prove two pages, each 2400 by 400. The "dcx:"
  // prefix names the format instead of leaving it to be detected.
  EXPECT_EQ(Shell("identify -format '%w %h\\n' dcx:" + dcx + " 2>/dev/null"), "2400 400\n2400 400\n");
  char name[MAX_PATH] = "";
  EXPECT_EQ(ScnGetImageFileName(client, name, sizeof name), kScnOk);
  EXPECT_STREQ(name, "C:\\scan\\images\\qxlm1.dcx");
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
  EXPECT_FALSE(std::filesystem::exists(dcx)) << "unregistering deletes the acquisition's file";
}

TEST_F(ScanRoadTest, AColourPhotoComesBackProcessedInMemoryWithNoFileLeft) {
  Script("scan page " + MakePhotoPage("photo"));
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  Parameters(client, {150, 150, 24, 6, 80, 50, 100, 0, 0, 2});
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  // Sets a known cursor beforehand, so that the check after the scan can tell whether it was
  // restored.
  SetCursor(arrow);
  ASSERT_EQ(ScnStartImageAcquire(client, sink_.hwnd(), kAllNotices, kClientMessage, 0, nullptr, 0), kScnOk);
  ASSERT_TRUE(RunUntilEnd());
  EXPECT_EQ(GetCursor(), arrow) << "the cursor given back after post-processing";
  EXPECT_FALSE(DialogShowing("Processing image. Please wait...")) << "the wait dialog is gone";
  ASSERT_EQ(sink_.Count(kScanAcquired), 1);
  // The notice carries the image as a pointer in its LPARAM, but the same parameter can hold 0 for
  // no image or kScanAcquireFailed. Both are ruled out by assertions before the first byte is
  // read.
  auto* image = reinterpret_cast<const BYTE*>(sink_.Last(kScanAcquired));
  ASSERT_NE(image, nullptr);
  ASSERT_NE(reinterpret_cast<LPARAM>(image), kScanAcquireFailed);
  // "BM" opens a BMP file header, so the memory holds a complete file image and not just the
  // bitmap's own header and pixels.
  EXPECT_EQ(image[0], 'B');
  EXPECT_EQ(image[1], 'M');
  EXPECT_FALSE(std::filesystem::exists(Image(1, "bmp"))) << "the image travels in memory";
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

}  // namespace
}  // namespace scanport::test
