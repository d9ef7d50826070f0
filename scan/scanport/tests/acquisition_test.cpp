// Acquisitions through the simulated device: an OCR scan from the feeder,
// the formats of the start-up routine judged by outside tools, and the
// calibration wait.
#include <fstream>

#include "scan/scanport/tests/scanport_fixture.h"

namespace scanport::test {
namespace {

// Runs whole acquisitions on the scripted device and judges the image files with command-line
// tools. A test queues its pages, registers a client, stores ten parameters, starts, and pumps
// messages until the end before it looks at files, notices or the transcript. Unregistering comes
// last, because it deletes the acquisition's images.
std::string Shell(const std::string& command) { return lumaro::test::ShellOutput(command); }

class AcquisitionTest : public ScanPortTest {
 protected:
  LONG Start(ScanClientHandle client, WORD options = kAllNotices) {
    return ScnStartImageAcquire(client, sink_.hwnd(), options, kClientMessage, 0, nullptr, 0);
  }
};

TEST_F(AcquisitionTest, AnOcrScanOfThreeFeederPagesLeavesThreeTifFilesAndOneEnd) {
  Script("scan feeder on");
  for (const char* n : {"p1", "p2", "p3"}) Script("scan page " + MakeTextPage(n));
  FollowFeeder();
  // Both files exist before the scan, so unregistering can be shown to spare an image name and a
  // text file that this acquisition did not make.
  std::ofstream(Image(9, "tif")) << "another's";
  std::ofstream(Host(std::string(kImageDir) + "\\notes.txt")) << "kept";
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  Parameters(client, {300, 300, 1, 5, 0, 50, 100, 1, 2, 1});
  ASSERT_EQ(Start(client), kScnOk);
  ASSERT_TRUE(RunUntilEnd());
  // The predicate never holds, so this pumps for the full 200 ms and a second end notice would
  // still be counted below.
  lumaro::user::PumpMessagesUntil([] { return false; }, 200);
  EXPECT_EQ(sink_.Count(kScanAcquired), 1);
  for (const SeenBox& b : boxes_) ADD_FAILURE() << "box: " << b.caption << ": " << b.text;
  for (int n = 1; n <= 3; ++n) {
    ASSERT_TRUE(std::filesystem::exists(Image(n, "tif"))) << n;
    std::string info = Shell("tiffinfo " + Image(n, "tif") + " 2>/dev/null");
    EXPECT_NE(info.find("Bits/Sample: 1"), std::string::npos) << info;
    EXPECT_NE(info.find("Resolution: 300, 300"), std::string::npos) << info;
    EXPECT_EQ(Shell("tiffinfo " + Image(n, "tif") + " 2>/dev/null | grep -c 'TIFF Directory'"), "1\n") << "one page";
  }
  EXPECT_FALSE(std::filesystem::exists(Image(4, "tif")));
  EXPECT_EQ(GetObject("ActiveTask") & 0x02, 0) << "the task bit is clear at the end";
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
  for (int n = 1; n <= 3; ++n) EXPECT_FALSE(std::filesystem::exists(Image(n, "tif"))) << n;
  EXPECT_TRUE(std::filesystem::exists(Image(9, "tif"))) << "only the acquisition's files go";
  EXPECT_TRUE(std::filesystem::exists(Host(std::string(kImageDir) + "\\notes.txt")));
}

TEST_F(AcquisitionTest, AColourScanAbove300DpiIsAJpegOf600DpiScannedAt300By600) {
  Script("scan page " + MakePhotoPage("photo", 2592));
  ScanClientHandle client = Register();
  ASSERT_NE(client, 0u);
  // The last value but two is the OCR switch, off here and 1 in the test above.
  Parameters(client, {600, 600, 24, 6, 80, 50, 100, 0, 2, 2});
  ASSERT_EQ(Start(client), kScnOk);
  ASSERT_TRUE(RunUntilEnd());
  EXPECT_EQ(sink_.Last(kScanAcquired), 0) << "no processed image above 300 dpi";
  std::string jpg = Image(1, "jpg");
  ASSERT_TRUE(std::filesystem::exists(jpg));
  std::string pnm = Shell("djpeg -pnm " + jpg + " 2>/dev/null | head -c 2");
  EXPECT_EQ(pnm, "P6") << "djpeg decodes it";
  // The page is 2592 pixels wide and the enhancement factor is 2, so the finished image is 2592 *
  // 2 = 5184 wide.
  EXPECT_EQ(Shell("identify -format '%x %y %w' " + jpg + " 2>/dev/null"), "600 600 5184");
  // Each four-byte half holds its number in the upper 16 bits: 0x012C is 300 and 0x0258 is 600.
  EXPECT_FALSE(Transcript("oid=1.2.2.1.2 type=5 value=012C000002580000").empty()) << "300 by 600 set on the device";
  WORD factor = 0;
  EXPECT_EQ(ScnGetEnhResInfo(client, &factor), kScnOk);
  EXPECT_EQ(factor, 2);
  EXPECT_EQ(ScnUnregisterClient(client), kScnOk);
}

}  // namespace
}  // namespace scanport::test
