// Black-only stretches of a page whose black is finer than its colour: the
// rows inside go out in a black-only raster as wide as the black, each black
// row a raster row coded against the black row before it, and the page
// decodes back to the planes that went in.
#include <random>

#include "printing/plugins/jobwrap/tests/encapsulator_fixture.h"
#include "printing/testsupport/pcl_raster_reader.h"

namespace jobwrap_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr int kRows = 260;            // rows at 300 dpi
constexpr std::size_t kBlackBytes = 600;   // 8 inches at 600 dpi
constexpr std::size_t kColourBytes = 300;  // 8 inches at 300 dpi

// A printer with black-only areas (page flag 0x40) and a print mode that
// allows mid-page mode switches, black at 600 dpi and colour at 300 dpi, with
// the real raster start and end commands so that the reader sees them.
PrinterSetup BlackAreaPrinter() {
  PrinterSetup setup;
  setup.encapsulator = "compression = 0x10\nraster = 0x31\npage = 0x40\n";
  setup.replacedEscapes = "[42][43]";
  setup.extra =
      "[escape 42]\nbytes = \"\\033*r1A\"\n[escape 43]\nbytes = \"\\033*rC\"\n"
      "[printmode]\nmodeId = 1\nflags = 0x0010\nkResolution = 600 600\ncolorResolution = 300 300\n"
      "components = 4\ncolorDepthKind = 1\nmodeType = 1\nmodeEntrySelector = 0\n"
      "dye0 = 600 600 1 1\ndye1 = 300 300 1 1\ndye2 = 300 300 1 1\ndye3 = 300 300 1 1\n";
  return setup;
}

class BlackAreas : public EncapsulatorTest {};

TEST_F(BlackAreas, FinerBlackStretchDecodesBackToThePage) {
  Open(BlackAreaPrinter());
  ASSERT_EQ(caps_->GetPrintMode(&page_.printMode, GetPrintModeParams()), 0);
  ASSERT_TRUE(page_.printMode.isMidPageModeSwitchAllowed());
  page_.pageFormat = {2400, 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 90};
  const std::unique_ptr<PageScanInfo> scan = TextAbovePictureScan();
  page_.pageScanInfo = scan.get();

  // Black across the whole width on every row, its second plane (the odd
  // black rows) now and then empty; colour only where the picture is. A rule
  // down the page makes rows alike, so that a stale seed row shows.
  std::mt19937 random(5);
  std::vector<std::vector<Bytes>> planes(kRows);
  for (int r = 0; r < kRows; ++r) {
    for (int p = 0; p < 5; ++p) {
      Bytes row(p < 2 ? kBlackBytes : kColourBytes, 0);
      const bool inked = p < 2 ? !(p == 1 && r % 7 == 3) : r >= 200;
      if (inked) {
        for (int k = 0; k < 30; ++k) row[random() % row.size()] = static_cast<std::uint8_t>(random());
        row[row.size() - 1 - r % 50] = 0xFF;  // something near the right edge
        std::fill(row.begin() + 10, row.begin() + 20, 0xF0);  // a rule down the page: rows alike
      }
      planes[r].push_back(row);
    }
  }

  ASSERT_EQ(encapsulator_->OpenJob(&dc_, 0, 0), 0);
  ASSERT_EQ(encapsulator_->StartPage(&page_, 1, &dc_), 0);
  ASSERT_EQ(encapsulator_->StartRasterPage(300, 300, 300), 0);
  RasterPlaneFormat format{};
  format.componentCount = 4;
  format.components[0] = {600, 600, 1};
  for (int c = 1; c < 4; ++c) format.components[c] = {300, 300, 1};
  ASSERT_EQ(encapsulator_->ConfigureRaster(&format, 0), 0);
  ASSERT_EQ(encapsulator_->TopOfPage(), 0);
  for (int r = 0; r < kRows; ++r) {
    std::int16_t last = -1;
    for (std::int16_t p = 0; p < 5; ++p)
      if (planes[r][p] != Bytes(planes[r][p].size(), 0)) last = p;
    ASSERT_EQ(encapsulator_->StartRasterRow(5, 2, &last, 0), 0) << r;
    for (std::int16_t p = 0; p <= last; ++p) {
      Bytes data = planes[r][p];
      const bool hasData = data != Bytes(data.size(), 0);
      ASSERT_EQ(encapsulator_->SendPlaneRow(data.data(), static_cast<std::uint16_t>(data.size()), hasData, p), 0);
    }
  }
  ASSERT_EQ(encapsulator_->EndRasterPage(), 0);
  ASSERT_EQ(encapsulator_->EndPage(), 0);
  ASSERT_EQ(encapsulator_->CloseJob(0), 0);

  const Bytes job = PortBytes();
  const std::string text_job = Text(job);
  // Into the black-only raster at the black's width, back out at the colour's.
  EXPECT_NE(text_job.find("\033*rC\033*g8W"), std::string::npos);
  EXPECT_NE(text_job.find("\033*r4800S\033*r1A"), std::string::npos);
  EXPECT_NE(text_job.find("\033*r2400S\033*r1A"), std::string::npos);

  testsupport::pcl::PclRasterReader reader({kBlackBytes, kBlackBytes, kColourBytes, kColourBytes, kColourBytes});
  reader.SetLayout(4, {kBlackBytes, kBlackBytes, kColourBytes, kColourBytes, kColourBytes});
  reader.SetLayout(1, {kBlackBytes});
  ASSERT_TRUE(reader.Parse(job)) << reader.error();
  // A row of the full raster holds two black rows and the colour; a row of
  // the black-only raster one black row.
  std::vector<Bytes> black, colour[3];
  std::size_t blackOnlyRows = 0;
  for (const auto& row : reader.rows()) {
    if (row.size() == 1) {
      black.push_back(row[0]);
      if (++blackOnlyRows % 2 == 0)
        for (auto& c : colour) c.emplace_back(kColourBytes, 0);
      continue;
    }
    ASSERT_EQ(row.size(), 5u);
    black.push_back(row[0]);
    black.push_back(row[1]);
    for (int c = 0; c < 3; ++c) colour[c].push_back(row[2 + c]);
  }
  EXPECT_GE(blackOnlyRows, 2u * 180);
  ASSERT_EQ(black.size(), 2u * kRows);
  ASSERT_EQ(colour[0].size(), static_cast<std::size_t>(kRows));
  for (int r = 0; r < kRows; ++r) {
    ASSERT_EQ(black[2 * r], planes[r][0]) << "black row " << 2 * r;
    ASSERT_EQ(black[2 * r + 1], planes[r][1]) << "black row " << 2 * r + 1;
    for (int c = 0; c < 3; ++c) ASSERT_EQ(colour[c][r], planes[r][2 + c]) << "row " << r << " colour " << c;
  }
}

}  // namespace
}  // namespace jobwrap_test
