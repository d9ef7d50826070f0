// Copy Scan against the simulated device: what the scanned pages' pipelines
// are given (a processor of the test's own records their steps), what is
// left of the page directory, and, through the real processor, page files
// that pcxtoppm reads as the scanned page less its top margin, thresholded
// at 128, which print back as they are.
#include <string>
#include <vector>

#include "devgate/page/imgp_processor.h"
#include "devgate/page/page_copy.h"
#include "devgate/tests/copy_fixture.h"

namespace devgate::test {
namespace {

// A processor that keeps every step list it starts and converts nothing.
struct StepRecorder {
  // The table's entries are plain function pointers, so their lambdas can't capture anything. The
  // record is therefore a static shared by the whole process, and a test has to clear it before
  // use.
  static std::vector<std::vector<IpStep>>& Started() {
    static std::vector<std::vector<IpStep>> started;
    return started;
  }
  static ImageProcTable Table() {
    ImageProcTable t{};
    t.size = kIpTableSize;
    t.ipStartPipeline = [](WORD count, const IpStep* steps, WORD, IpHandle* handle) -> WORD {
      // The steps are copied, so the record stays valid after the caller's list is gone. The
      // handle is the new size of the record, so the first pipeline gets 1 and a live handle is
      // never 0.
      Started().emplace_back(steps, steps + count);
      *handle = static_cast<IpHandle>(Started().size());
      return kIpOk;
    };
    // Takes all the input offered and writes no output. A call with no input left is read as the
    // end of the page, and answering both events there lets the job finish.
    t.ipConvert = [](IpHandle, DWORD available, const BYTE*, DWORD* used, DWORD*, DWORD, BYTE*, DWORD*, DWORD*) -> WORD {
      *used = available;
      return available ? 0 : WORD{kIpEventEndPage | kIpEventDone};
    };
    t.ipEndPipeline = [](IpHandle) -> WORD { return kIpOk; };
    t.ipClientData = [](IpHandle, void** data) -> WORD {
      // One client block serves every pipeline whatever its handle, so what one pipeline stores
      // there the next one finds.
      static IpClientData client{};
      *data = &client;
      return kIpOk;
    };
    t.ipSetEventMask = [](IpHandle, WORD) -> WORD { return kIpOk; };
    t.ipSetInputTraits = [](IpHandle, const IpTraits*) -> WORD { return kIpOk; };
    t.ipReadTraits = [](IpHandle, IpTraits*, IpTraits*) -> WORD { return kIpOk; };
    t.ipSetResolution = [](IpHandle, LONG, LONG) -> WORD { return kIpOk; };
    return t;
  }
};

class CopyScanTest : public CopyDeviceTest {
 protected:
  // Loads that a failed test left behind are given back first, while the table they came from is
  // still set.
  void TearDown() override {
    while (ImageProcessorLoadCount() > 0) UnloadImageProcessor();
    // The recorder is static and would otherwise stay installed for later tests in the process,
    // which would then convert nothing.
    SetImageProcessorForTest(nullptr);
    CopyDeviceTest::TearDown();
  }
  // The table is static because the setter is given its address, which must stay valid after this
  // method returns.
  void UseRecorder() {
    static ImageProcTable table = StepRecorder::Table();
    StepRecorder::Started().clear();
    SetImageProcessorForTest(&table);
  }
  // A grey page with a dark band, as cjpeg codes it; its source PGM beside it.
  std::string GreyJpeg(const std::string& name, int width, int rows, int band) {
    // The band is 20 rows deep from row `band` and begins right of column 40, so a page that is
    // shifted or mirrored shows. Its levels of 20 and 230 lie far from the threshold of 128, which
    // leaves room for JPEG loss.
    std::string pgm = Host("C:\\scan\\" + name + ".pgm"), jpg = Host("C:\\scan\\" + name + ".jpg");
    {
      // The inner scope closes the stream, so the whole PGM is on disk before cjpeg reads it.
      std::ofstream out(pgm, std::ios::binary);
      out << "P5\n" << width << " " << rows << "\n255\n";
      for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) out.put(static_cast<char>(y >= band && y < band + 20 && x > 40 ? 20 : 230));
    }
    Run("cjpeg -grayscale -quality 90 " + pgm + " > " + jpg);
    return jpg;
  }
  // Runs one scan to its end and returns the end's result, 0 for success. Without a session it
  // returns -1, so the caller's check fails instead of waiting for an end that can't come.
  LPARAM Scan(WORD kind, WORD zoom) {
    sink_.Clear();
    HWND session{};
    EXPECT_EQ(vdiUpDnUploadCopy(client_, sink_.hwnd(), kCopyNotify, kCopyNotifications, 1, kind, 50, zoom, FALSE, 0,
                                0, 0, &session),
              0);
    if (!session) return -1;
    LPARAM result = RunToEnd();
    vdiUpDnDestroy(session);
    return result;
  }
};

// Finds the nth step of a code, counting from 0. The decrement sits behind the && and so runs for
// matching steps alone: with nth 1 the first match lowers it to 0 and the second is returned. The
// pointer leads into `steps` and lives no longer than that list.
const IpStep* StepOf(const std::vector<IpStep>& steps, DWORD code, int nth = 0) {
  for (const IpStep& s : steps)
    if (s.code == code && nth-- == 0) return &s;
  return nullptr;
}

// The pipeline scales twice, so each step gets the square root of the zoom, with 24 fraction bits.
// For 50 percent that is 0.70711, or 0x00B504F3, and two of them make 0.5; for 150 percent it is
// 1.22474, or 0x013988E1.
TEST_F(CopyScanTest, EachScaleStepGetsTheRootOfTheZoomAndTheCropTheTopMarginAtFullSize) {
  UseRecorder();
  Script("scan page " + GreyJpeg("page", 320, 60, 10));
  const struct {
    WORD zoom;
    DWORD scale;
    std::array<DWORD, 4> crop;
  } cases[] = {{100, 0x01000000, {0, 0, kTopMarginRows, 0}}, {50, 0x00B504F3, {0, 0, 0, 0}}, {150, 0x013988E1, {432, 432, 0, 2800}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.zoom);
    StepRecorder::Started().clear();
    EXPECT_EQ(Scan(kCopyKindText, c.zoom), 0);
    // This has to stop the test, because front() on an empty record is undefined.
    ASSERT_GE(StepRecorder::Started().size(), 1u);
    const std::vector<IpStep>& steps = StepRecorder::Started().front();
    for (int n : {0, 1}) {
      const IpStep* scale = StepOf(steps, X_SCALE, n);
      ASSERT_TRUE(scale);
      EXPECT_EQ(scale->params[0], c.scale);
      EXPECT_EQ(scale->params[1], c.scale);
    }
    const IpStep* crop = StepOf(steps, X_CROP);
    ASSERT_TRUE(crop);
    EXPECT_EQ((std::array<DWORD, 4>{crop->params[0], crop->params[1], crop->params[2], crop->params[3]}), c.crop);
  }
}

TEST_F(CopyScanTest, TheStartDeletesOnlyPageFilesAndKeepsTheCallersOtherFiles) {
  UseRecorder();
  Script("scan page " + GreyJpeg("page", 64, 40, 5));
  WriteRootFile(std::string(kCopyDir) + "\\CL5PG001.pcx", "old page");
  // A page file of another class counts as a page file too and is deleted, though the copy itself
  // writes CL5 names.
  WriteRootFile(std::string(kCopyDir) + "\\CL4PG002.jpg", "old fax page");
  WriteRootFile(std::string(kCopyDir) + "\\notes.txt", "the caller's");
  WriteRootFile(std::string(kCopyDir) + "\\album\\photo.jpg", "the caller's");
  EXPECT_EQ(Scan(kCopyKindText, 100), 0);
  EXPECT_FALSE(RootFileExists(std::string(kCopyDir) + "\\CL4PG002.jpg"));
  // The recorder converts nothing, so this asks just that the old content is gone, whether the
  // file was replaced or removed.
  EXPECT_NE(ReadRootFile(std::string(kCopyDir) + "\\CL5PG001.pcx"), "old page");
  EXPECT_EQ(ReadRootFile(std::string(kCopyDir) + "\\notes.txt"), "the caller's");
  EXPECT_EQ(ReadRootFile(std::string(kCopyDir) + "\\album\\photo.jpg"), "the caller's");
  // A root is refused in each of these spellings, so a wrong path can't empty a whole drive.
  EXPECT_FALSE(ClearCopyPageDir("C:\\"));
  EXPECT_FALSE(ClearCopyPageDir("C:"));
  EXPECT_FALSE(ClearCopyPageDir("\\"));
  // A directory that held only page files goes; the next copy makes it again.
  WriteRootFile("C:\\other\\CL5PG001.pcx", "page");
  EXPECT_TRUE(ClearCopyPageDir("C:\\other"));
  EXPECT_FALSE(RootFileExists("C:\\other"));
}

TEST_F(CopyScanTest, ScannedPagesBecomeThresholdedPagesLessTheTopMarginAndPrintBackSo) {
  std::vector<std::string> sources;
  for (int n = 1; n <= 2; ++n) {
    // The bands begin at rows 45 and 65, so two pages stored in the wrong order would not match
    // their sources.
    std::string jpg = GreyJpeg("page" + std::to_string(n), 200, 90, 20 * n + 25);
    Script("scan page " + jpg);
    sources.push_back(jpg);
  }
  EXPECT_EQ(Scan(kCopyKindText, 100), 0);
  for (int n = 1; n <= 2; ++n) {
    SCOPED_TRACE(n);
    std::string page = Host(std::string(kCopyDir) + "\\CL5PG00" + std::to_string(n) + ".pcx");
    // djpeg's decoding of the scanned page, its top margin cut, black below 128.
    std::string grey = ShellOutput("djpeg -grayscale -pnm " + sources[static_cast<std::size_t>(n - 1)]);
    int used = 0, w = 0, h = 0, max = 0;
    // %n isn't counted in sscanf's result, hence 3. `used` stops after the maximum value, and the
    // one whitespace byte that follows accounts for the + 1 in the index below.
    ASSERT_EQ(std::sscanf(grey.c_str(), "P5 %d %d %d%n", &w, &h, &max, &used), 3);
    std::string expected;
    // The expected page starts below the top margin, and '1' stands for black as in a plain PBM.
    for (int y = kTopMarginRows; y < h; ++y)
      for (int x = 0; x < w; ++x)
        expected += static_cast<unsigned char>(grey[static_cast<std::size_t>(used + 1 + y * w + x)]) < 128 ? '1' : '0';
    std::string plain = ShellOutput("pcxtoppm " + page + " 2>/dev/null | ppmtopgm | pgmtopbm -threshold | pnmtoplainpnm");
    int pw = 0, ph = 0, at = 0;
    ASSERT_EQ(std::sscanf(plain.c_str(), "P1 %d %d%n", &pw, &ph, &at), 2) << plain.substr(0, 40);
    EXPECT_EQ(pw, w);
    EXPECT_EQ(ph, h - kTopMarginRows);
    // Plain PBM breaks its rows into lines, so just the digits are kept before comparing.
    std::string bits;
    for (std::size_t i = static_cast<std::size_t>(at); i < plain.size(); ++i)
      if (plain[i] == '0' || plain[i] == '1') bits += plain[i];
    EXPECT_EQ(bits, expected);
  }
  HWND session{};
  ASSERT_EQ(vdiUpDnDownloadCopy(client_, sink_.hwnd(), kCopyNotify, kCopyNotifications, 1, kCopyKindText, 50, 100,
                                FALSE, 0, 0, &session),
            0);
  sink_.Clear();
  EXPECT_EQ(RunToEnd(), 0);
  vdiUpDnDestroy(session);
  std::vector<PrintedPage> printed = Printed();
  ASSERT_EQ(printed.size(), 2u);
  for (const PrintedPage& p : printed) {
    std::string page = Host(std::string(kCopyDir) + "\\CL5PG00" + std::to_string(p.page) + ".pcx");
    // Each printed page is compared with the file its own number names, so this check doesn't
    // depend on the print order. Header and bits must both agree, which shows that printing
    // neither scales nor crops again.
    EXPECT_EQ(ShellOutput("pcxtoppm " + page + " 2>/dev/null | ppmtopgm | pgmtopbm -threshold"), p.file) << p.page;
  }
}

// All 120 rows count here: at 50 percent the top margin isn't cut, as the zero crop in the step
// test shows, so 200 by 120 becomes exactly 100 by 60.
TEST_F(CopyScanTest, HalfSizeHalvesBothSides) {
  Script("scan page " + GreyJpeg("page", 200, 120, 30));
  EXPECT_EQ(Scan(kCopyKindText, 50), 0);
  std::string size = ShellOutput("pcxtoppm " + Host(std::string(kCopyDir) + "\\CL5PG001.pcx") + " 2>/dev/null | head -c 16");
  int w = 0, h = 0;
  // The format digit is read but not stored, so a full match counts 2.
  ASSERT_EQ(std::sscanf(size.c_str(), "P%*d %d %d", &w, &h), 2) << size;
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 60);
}

}  // namespace
}  // namespace devgate::test
