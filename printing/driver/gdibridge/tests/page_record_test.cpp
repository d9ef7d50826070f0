// Page records in a real spool file: written as the pages are recorded, read
// back at the document's end, and refused when they do not hold together.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"
#include "printing/driver/gdibridge/tests/user_mode_fixture.h"
#include "printing/driver/gdibridge/user_mode/band_renderer_binding.h"
#include "printing/driver/gdibridge/user_mode/ddi_page.h"
#include "printing/plugins/jobwrap/page_scan_entries.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/spool_file.h"

namespace gdibridge_test {
namespace {

using namespace gdibridge;

PAGESTUFFtag Logical(std::uint16_t width, std::uint16_t height, std::uint16_t bands, std::uint32_t listKind) {
  PAGESTUFFtag p{};
  p.resolutionX = p.resolutionY = 300;
  p.printableWidth = width;
  p.printableHeight = height;
  p.pageExtentX = static_cast<std::int16_t>(width);
  p.pageExtentY = height;
  p.bandCount = bands;
  p.bandHeight = p.lastBandHeight = static_cast<std::uint16_t>(height / bands);
  p.patternScaleX = p.patternScaleY = 2;
  p.fixed100 = 100;
  p.listKind = listKind;
  return p;
}

class PageRecordTest : public UserModeTest {
 protected:
  void SetUp() override {
    UserModeTest::SetUp();
    ASSERT_TRUE(OpenJob());
    job_->spoolingState = 1;  // a spooled job
    ASSERT_EQ(SFCreateFrontEndSpoolFile(&job_->spoolFile, 1, job_->perPrinter, 0, 0, 0, 0), 0);
    template_ = *job_->pageData;
    // The pages here are the test's own.
    Page* first = job_->driverData->pageObject;
    first->DestroyPage(job_, 1);
    delete first;
    template_.pageFormat.width = 120;
    template_.pageFormat.length = 80;
    template_.pageFormat.leftMargin = template_.pageFormat.rightMargin = 10;
    template_.pageFormat.topMargin = template_.pageFormat.bottomMargin = 8;
    template_.kFormat = template_.colorFormat = template_.pageFormat;
  }
  void TearDown() override {
    if (job_ != nullptr && job_->spoolFile != nullptr) {
      SFDestroySpoolFileObject(job_->spoolFile);
      job_->spoolFile = nullptr;
    }
    UserModeTest::TearDown();
  }

  // Records page `number` as the band planning and band renderer would.
  void RecordPage(std::uint16_t number, bool withScanInfo) {
    std::int32_t result = 1;
    PUBLICPAGEDATA data = template_;
    data.paperSize = static_cast<std::uint16_t>(number);
    data.palette[3] = 0x00112233u * number;
    DDIPage page(job_, number, &data, &result);
    ASSERT_EQ(result, 0);
    ASSERT_NE(page.pageScanInfo, nullptr);
    if (withScanInfo) {
      PSObject drawn;
      drawn.right = drawn.bottom = 30;
      drawn.hasColor = drawn.isDrawn = 1;
      PSIRegisterObject(page.pageScanInfo, &drawn, job_, &page.pageData);
    } else {
      PSIDestroy(job_, page.pageScanInfo);
      page.pageScanInfo = page.pageData.pageScanInfo = nullptr;
    }
    page.bandCount = 4;
    page.rbPageCount = 2;
    page.kPageKind = 0, page.kPlanes = 1, page.kBitsPerPixel = 1, page.kRendererId = 0;
    page.kPage = Logical(100, 64, 4, 1);
    page.colorPageKind = 1, page.colorPlanes = 3, page.colorBitsPerPixel = 1, page.colorRendererId = 4;
    page.colorPage = Logical(100, 64, 4, 2);
    job_->page = &page;
    ASSERT_EQ(page.SpoolPageStart(job_), 0);
    starts_.push_back(page.recordStart);
    const std::string list(37, static_cast<char>('a' + number));
    std::uint32_t position = 0;
    ASSERT_EQ(RBPAWriteSpool(1, job_, list.data(), 20, &position), 1);
    ASSERT_EQ(RBPAWriteSpool(2, job_, list.data(), 17, &position), 1);
    ASSERT_EQ(page.SpoolPageEnd(job_), 0);
    page.DestroyPage(job_, 1);
  }

  // Ends the recording and opens the file for reading, as the job's end does.
  void ReadBack() {
    char16_t name[72];
    SFGetFileName(job_->spoolFile, name, 72);
    file_ = lumaro::HostPathOf(std::string(name, name + std::char_traits<char16_t>::length(name)));
    SFDestroySpoolFileObject(job_->spoolFile);
    job_->spoolFile = nullptr;
    for (const auto& [at, bytes] : patches_) {
      std::fstream f(file_, std::ios::in | std::ios::out | std::ios::binary);
      f.seekp(at);
      f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ASSERT_EQ(SFCreateBackEndSpoolFile(&job_->spoolFile, name), 0);
    job_->createParam = 1;  // the replay phase: new pages make no scan information
  }
  std::string FileBytes() {
    std::ifstream in(file_, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  std::vector<PAGENODE> Nodes() {
    std::vector<PAGENODE> nodes;
    for (PAGENODE* n = job_->firstPageNode; n != nullptr; n = n->next) nodes.push_back(*n);
    return nodes;
  }
  void Patch(std::uint32_t at, std::uint32_t value) {
    std::string bytes(4, 0);
    lumaro::StoreLE32(reinterpret_cast<std::uint8_t*>(bytes.data()), value);
    patches_.push_back({at, bytes});
  }

  PUBLICPAGEDATA template_{};
  std::vector<std::uint32_t> starts_;
  std::vector<std::pair<std::uint32_t, std::string>> patches_;
  std::string file_;
};

TEST_F(PageRecordTest, ThreePagesRoundTripAtThePositionsTheirNodesGive) {
  RecordPage(1, true);
  RecordPage(2, false);
  RecordPage(3, true);
  const std::vector<PAGENODE> nodes = Nodes();
  ASSERT_EQ(nodes.size(), 3u);
  ReadBack();
  const std::string bytes = FileBytes();
  const auto u8 = reinterpret_cast<const std::uint8_t*>(bytes.data());
  for (std::size_t i = 0; i < 3; ++i) {
    const PAGENODE& node = nodes[i];
    const std::uint16_t number = static_cast<std::uint16_t>(i + 1);
    EXPECT_EQ(node.pageNumber, number);
    EXPECT_EQ(node.recordStart, starts_[i]);
    if (i > 0) {
      EXPECT_EQ(node.recordStart, nodes[i - 1].recordStart + nodes[i - 1].recordLength) << "back to back";
    }
    // The stored layout.
    const std::uint8_t* r = u8 + node.recordStart;
    EXPECT_EQ(lumaro::LoadLE16(r + 0), number);
    EXPECT_EQ(lumaro::LoadLE16(r + 2), 2);
    EXPECT_EQ(lumaro::LoadLE16(r + 4), 4);
    EXPECT_EQ(lumaro::LoadLE16(r + 8), 3);
    EXPECT_EQ(lumaro::LoadLE32(r + 12), 4u);
    EXPECT_EQ(lumaro::LoadLE16(r + 16 + 36), 4) << "colour band count";
    EXPECT_EQ(lumaro::LoadLE16(r + 70), 0);
    EXPECT_EQ(r[72], 0);
    EXPECT_EQ(lumaro::LoadLE16(r + 123 + 28), number) << "paper size";
    EXPECT_EQ(lumaro::LoadLE32(r + 123 + 1272), 0u) << "no pointer stored";
    EXPECT_EQ(std::string(bytes, node.recordStart + 1415, 20), std::string(20, static_cast<char>('a' + number)));
    const std::uint32_t end = lumaro::LoadLE32(r + node.recordLength - 4);
    EXPECT_EQ(lumaro::LoadLE32(u8 + end), node.recordStart + 1415 + 20) << "colour list position";
    EXPECT_EQ(lumaro::LoadLE32(u8 + end + 4), node.recordStart + 1415) << "black list position";
    const std::uint32_t tables = node.recordStart + node.recordLength - 4 - (end + 8);
    EXPECT_EQ(tables != 0, i != 1) << "page 2 has no scan tables";

    std::int32_t result = 1;
    DDIPage page(job_, number, nullptr, &result);
    ASSERT_EQ(result, 0);
    EXPECT_EQ(page.pageScanInfo, nullptr);
    ASSERT_EQ(page.RegisterPageNode(job_->spoolFile, node), 0);
    DDIPAGEDATA info;
    ASSERT_EQ(page.GetDDIPageInfo(job_, &info), 0) << number;
    EXPECT_EQ(page.pageData.pageLoaded, 1u);
    EXPECT_EQ(page.pageData.paperSize, number);
    EXPECT_EQ(page.pageData.palette[3], 0x00112233u * number);
    EXPECT_EQ(page.pageData.pageFormat.width, 120);
    EXPECT_EQ(page.kPage.bandHeight, 16);
    EXPECT_EQ(page.colorPage.listKind, 2u);
    EXPECT_EQ(page.colorRendererId, 4u);
    EXPECT_EQ(page.kListPosition, node.recordStart + 1415);
    EXPECT_EQ(info.bandCount, 4);
    EXPECT_TRUE(info.hasKPage);
    EXPECT_TRUE(info.hasColorPage);
    EXPECT_EQ(info.kBandHeight, 16);
    EXPECT_EQ(info.colorPlanes, 3);
    EXPECT_EQ(info.kWidth, 100);
    EXPECT_EQ(info.kHeight, 64);
    // Scan information comes back with the tables, and only with them.
    EXPECT_EQ(page.pageScanInfo != nullptr, i != 1);
    EXPECT_EQ(page.pageData.pageScanInfo, page.pageScanInfo);
    EXPECT_EQ(PSIIsColorOnPage(page.pageScanInfo), 1) << "as registered, or for lack of scan information";
    EXPECT_EQ(PSIIsMonochromePage(page.pageScanInfo), 0);
    page.DestroyPage(job_, 1);
  }
}

TEST_F(PageRecordTest, ARecordOfAnotherPageIsRefusedAndNothingOfItIsRead) {
  RecordPage(1, true);
  const PAGENODE node = Nodes()[0];
  ReadBack();
  std::int32_t result = 1;
  DDIPage page(job_, 2, nullptr, &result);
  ASSERT_EQ(page.RegisterPageNode(job_->spoolFile, node), 0);
  DDIPAGEDATA info;
  EXPECT_EQ(page.GetDDIPageInfo(job_, &info), -1602);
  EXPECT_EQ(page.bandCount, 0);
  EXPECT_EQ(page.kPageKind, -1);
  EXPECT_EQ(page.pageData.pageLoaded, 0u);
  std::int32_t inked = 0, colourInked = 0;
  EXPECT_EQ(page.RenderKestrel(job_, nullptr, nullptr, 0, &inked, &colourInked), -4);
  page.DestroyPage(job_, 1);
}

struct BadRecord {
  const char* what;
  std::uint32_t offset;  // from the record's start, or with fromEnd back from its end
  std::uint32_t value;
  std::uint32_t width;   // bytes patched
  bool fromEnd;
};

class BadPageRecordTest : public PageRecordTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(BadPageRecordTest, IsRefusedWithNothingDrawn) {
  const BadRecord& c = GetParam();
  RecordPage(1, true);
  const PAGENODE node = Nodes()[0];
  const std::uint32_t at = c.fromEnd ? node.recordStart + node.recordLength - c.offset : node.recordStart + c.offset;
  std::string bytes(4, 0);
  lumaro::StoreLE32(reinterpret_cast<std::uint8_t*>(bytes.data()), c.value);
  patches_.push_back({at, bytes.substr(0, c.width)});
  ReadBack();
  std::int32_t result = 1;
  DDIPage page(job_, 1, nullptr, &result);
  ASSERT_EQ(page.RegisterPageNode(job_->spoolFile, node), 0);
  DDIPAGEDATA info;
  EXPECT_EQ(page.GetDDIPageInfo(job_, &info), -1602);
  EXPECT_EQ(page.pageData.pageLoaded, 0u);
  EXPECT_EQ(page.pageScanInfo, nullptr);
  // Nothing is replayed from it.
  job_->driverData->rbProcs.RLOpenPage = nullptr;
  std::int32_t kInked = 0, colourInked = 0, error = 0;
  BITMAP_OBJ band(job_, 100, 16, 1, 1, 0, &error, 0xFF, 1);
  EXPECT_EQ(page.RenderKestrel(job_, &band, &band, 0, &kInked, &colourInked), -1602);
  EXPECT_EQ(page.kReplayer, nullptr);
  page.DestroyPage(job_, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadPageRecordTest,
    ::testing::Values(BadRecord{"end block outside the record", 4, 0x7FFFFFF0u, 4, true},
                      BadRecord{"end block inside the header", 4, 10, 4, true},
                      BadRecord{"unknown colour renderer", 12, 99, 4, false},
                      BadRecord{"unknown black renderer", 72, 7, 1, false},
                      BadRecord{"band count the band renderer refuses", 73 + 36, 5, 2, false},
                      BadRecord{"scan tables of another page size", 123 + 36, 240, 2, false}),
    [](const ::testing::TestParamInfo<BadRecord>& info) {
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
      return name;
    });

}  // namespace
}  // namespace gdibridge_test
