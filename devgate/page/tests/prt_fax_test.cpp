// Print-to-fax, played in the graphics driver's calling order: a job per
// document, rows of 5184 bytes per page; the page files judged by pcxtoppm
// and djpeg. The feeding's faults against a recording processor.
#include <gtest/gtest.h>

#include "devgate/devgate_utils.h"
#include "devgate/tests/convert_fixture.h"
#include "platform/imageproc/tests/pnm_judge.h"

namespace devgate::test {
namespace {

using imageproc::test::Judge;
using imageproc::test::Pnm;

constexpr const char* kDir = "C:\\FaxPrint";
constexpr int kPixels = 1728;
constexpr DWORD kRowBytes = kPixels * 3;

// White, with a black bar from column 100 to 299 on every other band of 100 rows.
std::vector<BYTE> Row(int y) {
  std::vector<BYTE> row(kRowBytes, 0xFF);
  if ((y / 100) % 2 == 1) std::fill(row.begin() + 300, row.begin() + 900, 0);
  return row;
}

class PrtFaxTest : public ConvertTest {
 protected:
  // One page of `rows` rows of the kind; the page's result.
  VdiError PrintPage(VdiPrtFaxJob* job, WORD kind, int rows) {
    EXPECT_EQ(vdiPrtFaxStartPage(job, 1, kind, 200, kPixels), 0);
    for (int y = 0; y < rows; ++y) {
      std::vector<BYTE> row = Row(y);
      EXPECT_EQ(vdiPrtFaxProcess(job, row.data(), kRowBytes), 0) << y;
    }
    return vdiPrtFaxEndPage(job);
  }
  std::string Host(const std::string& windows_path) { return root_.HostPath(windows_path); }
};

TEST_F(PrtFaxTest, AFaxPageBecomesAClassTwoPcxFile) {
  VdiPrtFaxJob* job = vdiPrtFaxInit(kDir);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(ImageProcessorLoadCount(), 1);
  EXPECT_EQ(PrintPage(job, 0, 2200), 0);
  EXPECT_EQ(PrintPage(job, 4, 3), 0);
  EXPECT_EQ(vdiPrtFaxTerm(job), 0);
  EXPECT_EQ(ImageProcessorLoadCount(), 0);
  Pnm p;
  ASSERT_TRUE(Judge("pcxtoppm " + Host("C:\\FaxPrint\\CL2PG001.pcx") + " 2>/dev/null", &p));
  ASSERT_EQ(p.width, 1728);
  ASSERT_EQ(p.height, 2200);
  for (int y : {0, 99, 100, 199, 200, 2199}) {
    bool bar = (y / 100) % 2 == 1;
    EXPECT_EQ(p.at(99, y), 255) << y;
    EXPECT_EQ(p.at(100, y), bar ? 0 : 255) << y;
    EXPECT_EQ(p.at(299, y), bar ? 0 : 255) << y;
    EXPECT_EQ(p.at(300, y), 255) << y;
  }
  ASSERT_TRUE(Judge("pcxtoppm " + Host("C:\\FaxPrint\\CL2PG002.pcx") + " 2>/dev/null", &p));
  EXPECT_EQ(p.height, 3);
}

TEST_F(PrtFaxTest, ColourKindsMakeJpegFiles) {
  VdiPrtFaxJob* job = vdiPrtFaxInit(kDir);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(PrintPage(job, 2, 300), 0);
  EXPECT_EQ(PrintPage(job, 3, 16), 0);
  EXPECT_EQ(vdiPrtFaxTerm(job), 0);
  Pnm p;
  ASSERT_TRUE(Judge("djpeg -pnm " + Host("C:\\FaxPrint\\CL2PG001.jpg") + " 2>/dev/null", &p));
  ASSERT_EQ(p.kind, 6);
  ASSERT_EQ(p.width, 1728);
  ASSERT_EQ(p.height, 300);
  EXPECT_NEAR(p.at(50, 150), 255, 4);
  EXPECT_NEAR(p.at(200, 150), 0, 4);
  EXPECT_NEAR(p.at(200, 50), 255, 4);
  ASSERT_TRUE(Judge("djpeg -pnm " + Host("C:\\FaxPrint\\CL2PG002.jpg") + " 2>/dev/null", &p));
  EXPECT_EQ(p.height, 16);
}

TEST_F(PrtFaxTest, APageWithoutRowsLeavesNoFile) {
  VdiPrtFaxJob* job = vdiPrtFaxInit(kDir);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(vdiPrtFaxStartPage(job, 1, 0, 200, kPixels), 0);
  EXPECT_TRUE(RootFileExists("C:\\FaxPrint\\CL2PG001.pcx"));
  EXPECT_EQ(vdiPrtFaxEndPage(job), 0);
  EXPECT_FALSE(RootFileExists("C:\\FaxPrint\\CL2PG001.pcx"));
  // Nor does a kind the job cannot convert, once the job ends.
  EXPECT_EQ(vdiPrtFaxStartPage(job, 1, 6, 200, kPixels), kUpDnNoConversion);
  EXPECT_EQ(vdiPrtFaxTerm(job), 0);
  EXPECT_FALSE(RootFileExists("C:\\FaxPrint\\CL2PG001.pcx"));
}

TEST_F(PrtFaxTest, NullJobsAndBadDirectories) {
  BYTE row[4] = {};
  EXPECT_EQ(vdiPrtFaxStartPage(nullptr, 1, 0, 200, kPixels), kVdiBadParameter);
  EXPECT_EQ(vdiPrtFaxProcess(nullptr, row, 4), kVdiBadParameter);
  EXPECT_EQ(vdiPrtFaxEndPage(nullptr), kVdiBadParameter);
  // A directory longer than the record holds is refused, not cut.
  EXPECT_EQ(vdiPrtFaxInit(("C:\\" + std::string(300, 'd')).c_str()), nullptr);
  EXPECT_EQ(ImageProcessorLoadCount(), 1);  // the failed start's count, for its Term
  EXPECT_EQ(vdiPrtFaxTerm(nullptr), kVdiBadParameter);
  EXPECT_EQ(ImageProcessorLoadCount(), 0);
  // A second Term of nothing does not take another job's count.
  VdiPrtFaxJob* job = vdiPrtFaxInit(kDir);
  ASSERT_NE(job, nullptr);
  EXPECT_EQ(vdiPrtFaxTerm(nullptr), kVdiBadParameter);
  EXPECT_EQ(ImageProcessorLoadCount(), 0);
  EXPECT_EQ(vdiPrtFaxTerm(nullptr), kVdiBadParameter);
  EXPECT_EQ(ImageProcessorLoadCount(), 0);
  EXPECT_EQ(vdiPrtFaxTerm(job), 0);
  EXPECT_EQ(vdiPrtUpdateStatus(0, 0, 0), kVdiBadClient);
}

TEST_F(PrtFaxTest, TheFunctionTableIsTwentySixBytes) {
  EXPECT_EQ(vdiPrtGetFuncPtrs(nullptr), 26);
  VdiFuncTableOf<6> table{};
  table.size = 25;
  EXPECT_EQ(vdiPrtGetFuncPtrs(&table), kVdiBadTableSize);
  EXPECT_EQ(table.slot[0], nullptr);
  table.size = 26;
  EXPECT_EQ(vdiPrtGetFuncPtrs(&table), 0);
  EXPECT_EQ(table.slot[1], reinterpret_cast<FARPROC>(vdiPrtFaxInit));
  EXPECT_EQ(table.slot[5], reinterpret_cast<FARPROC>(vdiPrtFaxTerm));
}

// The feeding against a processor whose answers the test writes.
class PrtFaxFeedTest : public PrtFaxTest {
 protected:
  void SetUp() override {
    PrtFaxTest::SetUp();
    table_ = processor_.Table();
    SetImageProcessorForTest(&table_);
    job_ = vdiPrtFaxInit(kDir);
    ASSERT_NE(job_, nullptr);
    ASSERT_EQ(vdiPrtFaxStartPage(job_, 1, 0, 200, kPixels), 0);
  }
  void TearDown() override {
    vdiPrtFaxTerm(job_);
    PrtFaxTest::TearDown();
  }
  RecordingProcessor processor_;
  ImageProcTable table_{};
  VdiPrtFaxJob* job_ = nullptr;
};

TEST_F(PrtFaxFeedTest, FaultsOfTheProcessorBecomeConversionErrors) {
  struct Case {
    const char* what;
    std::function<WORD(IpConvertCall&)> convert;
    VdiError result;
  } cases[] = {
      {"fatal event", [](IpConvertCall&) -> WORD { return kIpEventFatal; }, kUpDnFatalData},
      {"input error", [](IpConvertCall&) -> WORD { return kIpEventDataError; }, kUpDnDataError},
      {"exception", [](IpConvertCall&) -> WORD { throw std::runtime_error("inside the processor"); },
       kUpDnDataError},
      // Neither input used, output made nor an event: the feeding would never end.
      {"no progress", [](IpConvertCall&) -> WORD { return 0; }, kUpDnDataError},
  };
  BYTE row[16] = {};
  for (const Case& c : cases) {
    processor_.convert = c.convert;
    EXPECT_EQ(vdiPrtFaxProcess(job_, row, sizeof row), c.result) << c.what;
    EXPECT_EQ(vdiPrtFaxEndPage(job_), c.result) << c.what;
  }
}

TEST_F(PrtFaxFeedTest, OutputGoesWhereTheProcessorPlacesIt) {
  int call = 0;
  processor_.convert = [&](IpConvertCall& c) -> WORD {
    const char* pieces[] = {"head", "rows", "HEAD"};
    DWORD positions[] = {0, 8, 0};
    c.used = c.available;
    if (call > 2) return kIpEventEndPage | kIpEventDone;
    std::memcpy(c.output, pieces[call], 4);
    c.produced = 4;
    c.output_position = positions[call++];
    return 0;
  };
  BYTE rows[10] = {};
  EXPECT_EQ(vdiPrtFaxProcess(job_, rows, 5), 0);
  EXPECT_EQ(vdiPrtFaxProcess(job_, rows + 5, 5), 0);
  EXPECT_EQ(vdiPrtFaxEndPage(job_), 0);
  EXPECT_EQ(ReadRootFile("C:\\FaxPrint\\CL2PG001.pcx"), std::string("HEAD\0\0\0\0rows", 12));
  // The end of the output page closed the pipeline: the flush had nothing to do.
  std::vector<std::string> expected = {"start 3 12", "traits 1728 24", "mask 02B0", "convert 5",
                                       "convert 5", "convert 0 end", "convert 0 end", "end"};
  EXPECT_EQ(processor_.log, expected);
}

}  // namespace
}  // namespace devgate::test
