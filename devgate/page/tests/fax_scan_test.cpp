// Fax Scan against the simulated device: a bi-level page scanned raw and a
// colour page scanned as JPEG come up as class-3 page files that pcxtoppm
// and djpeg read.
#include "devgate/tests/fax_fixture.h"

namespace devgate::test {
namespace {

class FaxScanTest : public FaxDeviceTest {
 protected:
  HWND StartFaxScan() {
    HWND session{};
    EXPECT_EQ(vdiUpDnCreate(client_, 24, sink_.hwnd(), kNotifyMessage, kNotifications, &session), 0);
    UpDnUploadParms u{};
    std::snprintf(u.path, sizeof u.path, "%s", "C:\\fax\\scan");
    EXPECT_EQ(vdiUpDnCfgUpload(session, &u), 0);
    return session;
  }
};

TEST_F(FaxScanTest, RawAndJpegScansBecomeClass3PageFiles) {
  Bitmap page = TestPage(1728, 300);
  std::string pbm = Host("C:\\fax\\scan.pbm");
  WritePbm(pbm, page);
  Script("put 1.2.2.1.4 0");  // raw rows
  Script("scan page " + pbm);
  HWND session = StartFaxScan();
  EXPECT_EQ(Run(session), 0);
  Bitmap got = ReadPbm(Shell("pcxtoppm " + Host("C:\\fax\\scan\\CL3PG001.pcx") + " 2>/dev/null | ppmtopgm | pgmtopbm -threshold"));
  EXPECT_EQ(got.width, 1728);
  EXPECT_EQ(got.pixels, page.pixels);
  vdiUpDnDestroy(session);

  std::string ppm = Host("C:\\fax\\scan.ppm"), jpg = Host("C:\\fax\\scan.jpg");
  ASSERT_EQ(std::system(("pbmmake -gray 320 200 | pgmtoppm red > " + ppm + " && cjpeg " + ppm + " > " + jpg).c_str()), 0);
  std::filesystem::remove_all(Host("C:\\fax\\scan"));
  Script("scan clear");
  Script("put 1.2.2.1.4 6");
  Script("scan page " + jpg);
  sink_.Clear();
  session = StartFaxScan();
  EXPECT_EQ(Run(session), 0);
  EXPECT_EQ(Shell("djpeg -pnm " + Host("C:\\fax\\scan\\CL3PG001.jpg") + " 2>/dev/null | head -c 2"), "P6");
  vdiUpDnDestroy(session);
}

}  // namespace
}  // namespace devgate::test
