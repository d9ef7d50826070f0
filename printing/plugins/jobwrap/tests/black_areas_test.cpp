// Black-only stretches of a page whose black is finer than its colour: the
// rows inside go out in a black-only raster as wide as the black, each black
// row a raster row coded against the black row before it, and the page
// decodes back to the planes that went in. Beside a coarser black, the rows
// inside are the colour's rows and the black-only raster declares their
// resolution: a reader advancing by the declared resolution lays every row
// at its place.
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

// The same printer with black at 300 dpi and colour at 600 dpi.
PrinterSetup CoarseBlackAreaPrinter() {
  PrinterSetup setup = BlackAreaPrinter();
  setup.extra =
      "[escape 42]\nbytes = \"\\033*r1A\"\n[escape 43]\nbytes = \"\\033*rC\"\n"
      "[printmode]\nmodeId = 1\nflags = 0x0010\nkResolution = 300 300\ncolorResolution = 600 600\n"
      "components = 4\ncolorDepthKind = 1\nmodeType = 1\nmodeEntrySelector = 0\n"
      "dye0 = 300 300 1 1\ndye1 = 600 600 1 1\ndye2 = 600 600 1 1\ndye3 = 600 600 1 1\n";
  return setup;
}

class BlackAreas : public EncapsulatorTest {
 protected:
  // One page of the rows given ([row][plane], the black planes first) in the
  // format given, as the band pipeline hands them over; the job's bytes.
  Bytes PrintPage(const RasterPlaneFormat& format, const std::vector<std::vector<Bytes>>& planes,
                  std::int16_t blackPlanes) {
    EXPECT_EQ(encapsulator_->OpenJob(&dc_, 0, 0), 0);
    EXPECT_EQ(encapsulator_->StartPage(&page_, 1, &dc_), 0);
    EXPECT_EQ(encapsulator_->StartRasterPage(300, 300, 300), 0);
    RasterPlaneFormat f = format;
    EXPECT_EQ(encapsulator_->ConfigureRaster(&f, 0), 0);
    EXPECT_EQ(encapsulator_->TopOfPage(), 0);
    for (std::size_t r = 0; r < planes.size(); ++r) {
      const auto count = static_cast<std::int16_t>(planes[r].size());
      std::int16_t last = -1;
      for (std::int16_t p = 0; p < count; ++p)
        if (planes[r][p] != Bytes(planes[r][p].size(), 0)) last = p;
      EXPECT_EQ(encapsulator_->StartRasterRow(count, blackPlanes, &last, 0), 0) << r;
      for (std::int16_t p = 0; p <= last; ++p) {
        Bytes data = planes[r][p];
        const bool hasData = data != Bytes(data.size(), 0);
        EXPECT_EQ(encapsulator_->SendPlaneRow(data.data(), static_cast<std::uint16_t>(data.size()), hasData, p), 0);
      }
    }
    EXPECT_EQ(encapsulator_->EndRasterPage(), 0);
    EXPECT_EQ(encapsulator_->EndPage(), 0);
    EXPECT_EQ(encapsulator_->CloseJob(0), 0);
    return PortBytes();
  }
};

TEST_F(BlackAreas, CoarserBlackStretchKeepsItsHeight) {
  constexpr int kColourRows = 2 * kRows;  // rows at 600 dpi
  Open(CoarseBlackAreaPrinter());
  ASSERT_EQ(caps_->GetPrintMode(&page_.printMode, GetPrintModeParams()), 0);
  ASSERT_TRUE(page_.printMode.isMidPageModeSwitchAllowed());
  page_.pageFormat = {2400, 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 90};
  const std::unique_ptr<PageScanInfo> scan = TextAbovePictureScan();
  page_.pageScanInfo = scan.get();

  // As the band pipeline hands them over: rows at the colour's 600 dpi, each
  // with the 300-dpi black row it lies under (black row r on rows 2r and
  // 2r + 1) and its colour, which only the picture has. Every black row is
  // told apart by a byte of its own; a few are blank, which end up in moves.
  std::vector<std::vector<Bytes>> planes(kColourRows);
  for (int r = 0; r < kColourRows; ++r) {
    const int black = r / 2;
    Bytes k(kColourBytes, 0);
    if (black % 9 != 4) {
      k[static_cast<std::size_t>(black % 300)] = static_cast<std::uint8_t>(1 + black % 255);
      std::fill(k.begin() + 100, k.begin() + 110, 0xF0);
    }
    planes[r].push_back(k);
    for (int c = 0; c < 3; ++c) {
      Bytes colour(kBlackBytes, 0);  // 8 inches at 600 dpi
      if (r >= 400) colour[static_cast<std::size_t>((r * 7 + c) % 600)] = static_cast<std::uint8_t>(0x80 >> c);
      planes[r].push_back(colour);
    }
  }

  RasterPlaneFormat format{};
  format.componentCount = 4;
  format.components[0] = {300, 300, 1};
  for (int c = 1; c < 4; ++c) format.components[c] = {600, 600, 1};
  const Bytes job = PrintPage(format, planes, 1);
  // Into the black-only raster: its one component is the black, 300 across,
  // declared at the rows' 600 down.
  const std::string kEnter = std::string("\033*g8W") + '\x02' + '\x01' + '\x01' + ',' + '\x02' + 'X' + '\x00' + '\x02';
  EXPECT_NE(Text(job).find(kEnter), std::string::npos);

  testsupport::pcl::PclRasterReader reader({kColourBytes, kBlackBytes, kBlackBytes, kBlackBytes});
  reader.SetLayout(4, {kColourBytes, kBlackBytes, kBlackBytes, kBlackBytes});
  reader.SetLayout(1, {kColourBytes});
  ASSERT_TRUE(reader.Parse(job)) << reader.error();
  // Each row is read back where the reader's declared resolution puts it,
  // in 1/7200 inch: the rows at 600 dpi are 12 apart.
  std::vector<Bytes> black(kColourRows, Bytes(kColourBytes, 0));
  std::vector<std::vector<Bytes>> colour(kColourRows, std::vector<Bytes>(3, Bytes(kBlackBytes, 0)));
  std::size_t blackOnlyRows = 0;
  for (std::size_t i = 0; i < reader.rows().size(); ++i) {
    const long top = reader.row_tops()[i], height = 7200 / reader.row_resolutions()[i];
    ASSERT_EQ(top % 12, 0) << "row " << i << " at " << top;
    ASSERT_EQ(height, 12) << "row " << i << " at " << top;
    const long r = top / 12;
    ASSERT_LT(r, kColourRows) << "row " << i;
    const auto& row = reader.rows()[i];
    black[static_cast<std::size_t>(r)] = row[0];
    if (row.size() == 1) {
      ++blackOnlyRows;
      continue;
    }
    for (int c = 0; c < 3; ++c) colour[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = row[1 + c];
  }
  EXPECT_GE(blackOnlyRows, 2u * 180);
  for (int r = 0; r < kColourRows; ++r) {
    ASSERT_EQ(black[static_cast<std::size_t>(r)], planes[r][0]) << "black on row " << r;
    for (int c = 0; c < 3; ++c)
      ASSERT_EQ(colour[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], planes[r][1 + c])
          << "row " << r << " colour " << c;
  }
}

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

  RasterPlaneFormat format{};
  format.componentCount = 4;
  format.components[0] = {600, 600, 1};
  for (int c = 1; c < 4; ++c) format.components[c] = {300, 300, 1};
  const Bytes job = PrintPage(format, planes, 2);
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
