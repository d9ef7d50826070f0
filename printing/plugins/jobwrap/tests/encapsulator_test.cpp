#include <gtest/gtest.h>

#include <random>

#include "platform/kernel/clock.h"
#include "printing/plugins/jobwrap/tests/encapsulator_fixture.h"
#include "printing/plugins/jobwrap/page_scan_info.h"
#include "printing/testsupport/pcl_raster_reader.h"

namespace jobwrap_test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class JobFraming : public EncapsulatorTest {};

TEST_F(JobFraming, EntriesFollowTheOptions) {
  struct Case {
    std::uint32_t options;
    const char* open;
    const char* close;
  };
  const Case cases[] = {
      {0xFF, "{1}{0}{2}{54}", "{3}{1}{4}"},
      {0x20, "{2}{54}", "{4}"},
      {0x00, "{54}", "{4}"},
      {0x42, "{54}", "{3}{1}{4}"},
  };
  for (const Case& c : cases) {
    lumaro::test::TestRoot root;  // a fresh printer and port for each case
    Open();
    ASSERT_EQ(encapsulator_->SetOptions(c.options), 0);
    ASSERT_EQ(encapsulator_->OpenJob(&dc_, 0, 0), 0);
    const std::string opened = Text(PortBytes());
    ASSERT_EQ(encapsulator_->CloseJob(0), 0);
    EXPECT_EQ(Text(PortBytes()), std::string(c.open) + c.close) << "options " << c.options << " (opened " << opened << ")";
  }
  EXPECT_EQ(encapsulator_->SetOptions(0x100), kEncapsulatorBadOptions);
}

TEST_F(JobFraming, DayStampReplacesTheTemplatesLastTwoBytes) {
  lumaro::PinRootClock(757382400 + 365 * 86400 - 86400, 0);  // 31 December 1994, UTC
  PrinterSetup setup;
  setup.encapsulator = "compression = 0x04\nraster = 0x11\npage = 0x10\n";
  setup.replacedEscapes = "[51]";
  setup.extra = "[escape 51]\nbytes = \"DS\\377\\377\"\n";
  Open(setup);
  ASSERT_EQ(encapsulator_->SetOptions(0x80), 0);
  ASSERT_EQ(encapsulator_->OpenJob(&dc_, 0, 0), 0);
  ASSERT_EQ(encapsulator_->CloseJob(0), 0);
  EXPECT_EQ(PortBytes(), (Bytes{'D', 'S', 0x01, 0x6D, '{', '5', '4', '}', '{', '4', '}'}));  // day 365
}

TEST_F(JobFraming, ADayStampTemplateTooShortForTheDayIsRefused) {
  PrinterSetup setup;
  setup.encapsulator = "compression = 0x04\nraster = 0x11\npage = 0x10\n";
  setup.replacedEscapes = "[51]";
  setup.extra = "[escape 51]\nbytes = \"D\"\n";
  Open(setup);
  ASSERT_EQ(encapsulator_->SetOptions(0x80), 0);
  EXPECT_EQ(encapsulator_->OpenJob(&dc_, 0, 0), kPclBadEscapeEntry);
  encapsulator_->CloseJob(1);
}

TEST_F(JobFraming, ResynchronizeWritesZerosThenEntryEight) {
  Open();
  ASSERT_EQ(encapsulator_->SetOptions(0), 0);
  EXPECT_EQ(encapsulator_->Resynchronize(), 0);  // no job: nothing to write to
  ASSERT_EQ(encapsulator_->OpenJob(&dc_, 0, 0), 0);
  ASSERT_EQ(encapsulator_->Resynchronize(), 0);
  ASSERT_EQ(encapsulator_->CloseJob(0), 0);
  std::string expected = "{54}";
  for (int i = 0; i < 301; ++i) expected += "{8}";
  expected += "{4}";
  EXPECT_EQ(Text(PortBytes()), expected);
  ASSERT_EQ(encapsulator_->SetOptions(0x10), 0);
  ASSERT_EQ(encapsulator_->OpenJob(&dc_, 0, 0), 0);
  ASSERT_EQ(encapsulator_->Resynchronize(), 0);
  ASSERT_EQ(encapsulator_->CloseJob(0), 0);
  EXPECT_EQ(PortBytes().size(), 2 * expected.size() + 600);
}

// One page of one black plane at 600 dpi through the whole page sequence.
struct PageRun {
  std::vector<Bytes> rows;  // an empty row is blank
};

class PageFraming : public EncapsulatorTest {
 protected:
  static constexpr std::uint16_t kRowBytes = 600;

  RasterPlaneFormat BlackOnly() const {
    RasterPlaneFormat f{};
    f.componentCount = 1;
    f.components[0] = {600, 600, 1};
    return f;
  }

  std::int32_t RunPage(const std::vector<Bytes>& rows) {
    std::int32_t r;
    if ((r = encapsulator_->OpenJob(&dc_, 0, 0)) < 0) return r;
    if ((r = encapsulator_->StartPage(&page_, 1, &dc_)) < 0) return r;
    if ((r = encapsulator_->StartRasterPage(600, 600, 600)) < 0) return r;
    RasterPlaneFormat format = BlackOnly();
    if ((r = encapsulator_->ConfigureRaster(&format, 0)) < 0) return r;
    if ((r = encapsulator_->TopOfPage()) < 0) return r;
    for (const Bytes& row : rows) {
      std::int16_t last = row.empty() ? -1 : 0;
      if ((r = encapsulator_->StartRasterRow(1, 1, &last, 0)) < 0) return r;
      for (std::int16_t p = 0; p <= last; ++p) {
        Bytes data = row.empty() ? Bytes(kRowBytes, 0) : row;
        if ((r = encapsulator_->SendPlaneRow(data.data(), kRowBytes, row.empty() ? 0 : 1, p)) < 0) return r;
      }
    }
    if ((r = encapsulator_->EndRasterPage()) < 0) return r;
    if ((r = encapsulator_->EndPage()) < 0) return r;
    return encapsulator_->CloseJob(0);
  }

  // A printer with black-only areas (page flag 0x40) and a page whose print
  // mode allows mid-page mode switches.
  void OpenWithBlackAreas(const std::string& compression = "0x04") {
    PrinterSetup setup;
    setup.encapsulator = "compression = " + compression + "\nraster = 0x11\npage = 0x40\n";
    Open(setup);
    page_.pageFormat = {2400, 3000, 0, 0, 0, 0, 0, 0, 0, 0, 0, 90};
    page_.printMode.flags = 0x0010;  // mid-page mode switches allowed
    page_.printMode.modeType = 1;
    page_.printMode.dyes[1].bitsPerPixel = 1;
  }

  // Opens the job and starts a 300-dpi page in a raster of black and three
  // colours at the resolutions given.
  std::int32_t StartFourComponentPage(std::uint16_t black, std::uint16_t colour) {
    std::int32_t r;
    if ((r = encapsulator_->OpenJob(&dc_, 0, 0)) < 0) return r;
    if ((r = encapsulator_->StartPage(&page_, 1, &dc_)) < 0) return r;
    if ((r = encapsulator_->StartRasterPage(300, 300, 300)) < 0) return r;
    RasterPlaneFormat format{};
    format.componentCount = 4;
    format.components[0] = {black, black, 1};
    for (int c = 1; c < 4; ++c) format.components[c] = {colour, colour, 1};
    if ((r = encapsulator_->ConfigureRaster(&format, 0)) < 0) return r;
    return encapsulator_->TopOfPage();
  }

  static std::vector<Bytes> SampleRows() {
    std::mt19937 rng(99);
    std::vector<Bytes> rows;
    for (int r = 0; r < 60; ++r) {
      if (r % 7 == 3 || (r >= 20 && r < 24)) {
        rows.emplace_back();  // blank
        continue;
      }
      Bytes row(kRowBytes, 0);
      for (int i = 0; i < 40; ++i) row[rng() % kRowBytes] = static_cast<std::uint8_t>(rng());
      if (r % 5 == 0) std::fill(row.begin() + 100, row.begin() + 300, 0xFF);
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(PageFraming, EveryMethodsRowsDecodeBackToThePlane) {
  struct Case {
    const char* compression;
    const char* raster;
    const char* mode;
  };
  for (const Case& c : {Case{"0x01", "0x11", "\033*b0M"}, Case{"0x04", "0x11", "\033*b2M"},
                        Case{"0x08", "0x11", "\033*b3M"}, Case{"0x10", "0x11", "\033*b9M"},
                        Case{"0x04", "0x15", "\033*b2M"}, Case{"0x10", "0x15", "\033*b9M"}}) {
    lumaro::test::TestRoot root;
    PrinterSetup setup;
    setup.encapsulator = std::string("compression = ") + c.compression + "\nraster = " + c.raster + "\npage = 0\n";
    Open(setup);
    const std::vector<Bytes> rows = SampleRows();
    ASSERT_EQ(RunPage(rows), 0) << c.compression;
    const Bytes job = PortBytes();
    EXPECT_NE(Text(job).find(c.mode), std::string::npos);

    testsupport::pcl::PclRasterReader reader({kRowBytes});
    ASSERT_TRUE(reader.Parse(job)) << reader.error();
    // Blank rows at the end of the page are never written.
    ASSERT_LE(reader.rows().size(), rows.size()) << c.compression << " raster " << c.raster;
    ASSERT_GE(reader.rows().size(), rows.size() - 1);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      const Bytes expected = rows[r].empty() ? Bytes(kRowBytes, 0) : rows[r];
      if (r >= reader.rows().size()) {
        EXPECT_TRUE(rows[r].empty());
        continue;
      }
      ASSERT_EQ(reader.rows()[r][0], expected) << "row " << r << ", compression " << c.compression;
    }
  }
}

TEST_F(PageFraming, PageCommandsComeInTheirOrder) {
  Open();
  ASSERT_EQ(RunPage({Bytes(kRowBytes, 0x0F)}), 0);
  const std::string job = Text(PortBytes());
  const std::string expected_head =
      "{1}{0}{2}{54}"                    // job start
      "{5}{53}<paper>{17}<media>"        // the pick sequence
      "{20}{44}{34}{41}\033&u600D"       // media, rotation, resolution, quality, unit
      "{10}\033*t600R\033*r4800S{42}\033*b2M"  // raster configuration
      "\033*p150X\033*p60Y";             // the top of the printable area, at 600 dpi
  EXPECT_EQ(job.substr(0, expected_head.size()), expected_head);
  const std::string expected_tail = "{43}{6}{7}{3}{1}{4}";
  EXPECT_EQ(job.substr(job.size() - expected_tail.size()), expected_tail);
}

TEST_F(PageFraming, BlankRowsBecomeOneVerticalMove) {
  Open();
  ASSERT_EQ(RunPage({{}, {}, {}, Bytes(kRowBytes, 0x01)}), 0);
  const std::string job = Text(PortBytes());
  // Three blank rows at 600 dpi: nothing until the data row, then one move.
  EXPECT_NE(job.find("\033*p60Y\033*b3Y\033*b"), std::string::npos);
}

TEST_F(PageFraming, SameFormatTwiceWritesNothingAndAnotherEndsTheRaster) {
  Open();
  ASSERT_EQ(encapsulator_->OpenJob(&dc_, 0, 0), 0);
  ASSERT_EQ(encapsulator_->StartPage(&page_, 1, &dc_), 0);
  ASSERT_EQ(encapsulator_->StartRasterPage(600, 600, 600), 0);
  RasterPlaneFormat format = BlackOnly();
  ASSERT_EQ(encapsulator_->ConfigureRaster(&format, 0), 0);
  encapsulator_->TopOfPage();  // flushes
  const std::size_t before = PortBytes().size();
  ASSERT_EQ(encapsulator_->ConfigureRaster(&format, 0), 0);
  encapsulator_->TopOfPage();
  const std::string after = Text(PortBytes()).substr(before);
  EXPECT_EQ(after, "\033*p150X\033*p60Y");
  format.components[0] = {300, 300, 1};
  ASSERT_EQ(encapsulator_->ConfigureRaster(&format, 0), 0);
  encapsulator_->TopOfPage();
  EXPECT_NE(Text(PortBytes()).find("{43}{10}\033*t300R"), std::string::npos);
  encapsulator_->CloseJob(1);
}

TEST_F(PageFraming, RowsOutsideTheConfiguredFormatAreRefused) {
  Open();
  Bytes row(2 * kRowBytes, 1);
  EXPECT_EQ(encapsulator_->SendPlaneRow(row.data(), kRowBytes, 1, 0), kPclBadPlane);  // nothing configured
  ASSERT_EQ(encapsulator_->OpenJob(&dc_, 0, 0), 0);
  ASSERT_EQ(encapsulator_->StartPage(&page_, 1, &dc_), 0);
  ASSERT_EQ(encapsulator_->StartRasterPage(600, 600, 600), 0);
  RasterPlaneFormat format = BlackOnly();
  ASSERT_EQ(encapsulator_->ConfigureRaster(&format, 0), 0);
  std::int16_t last = 0;
  ASSERT_EQ(encapsulator_->StartRasterRow(1, 1, &last, 0), 0);
  EXPECT_EQ(encapsulator_->SendPlaneRow(row.data(), kRowBytes, 1, 1), kPclBadPlane);
  EXPECT_EQ(encapsulator_->SendPlaneRow(row.data(), kRowBytes + 1, 1, 0), kPclBadPlane);
  EXPECT_EQ(encapsulator_->SendPlaneRow(row.data(), kRowBytes, 1, -1), kPclBadPlane);
  EXPECT_EQ(encapsulator_->SendPlaneRow(row.data(), kRowBytes, 1, 0), 0);
  encapsulator_->CloseJob(1);
}

TEST_F(PageFraming, PageStartErrors) {
  Open();
  ASSERT_EQ(encapsulator_->OpenJob(&dc_, 0, 0), 0);
  ASSERT_EQ(encapsulator_->StartPage(&page_, 1, &dc_), 0);
  page_.kResolution[1] = 200;
  EXPECT_EQ(encapsulator_->StartRasterPage(600, 600, 600), kPclBadResolution);
  encapsulator_->EndRasterPage();
  page_.kResolution[1] = 600;
  page_.printQuality = 3;
  EXPECT_EQ(encapsulator_->StartRasterPage(600, 600, 600), kPclBadQuality);
  encapsulator_->CloseJob(1);
  EXPECT_EQ(encapsulator_->EncapsulatePick(&page_, &dc_), kEncapsulatorNoPath);
}

TEST_F(PageFraming, ConfigureRasterDataPrefixes) {
  Open();
  auto build = [&](std::int16_t count, std::uint32_t blackDepth, std::int32_t* error) {
    RasterPlaneFormat f{};
    f.componentCount = count;
    f.components[0] = {600, 300, blackDepth};
    for (int c = 1; c < 6; ++c) f.components[c] = {300, 300, 16};
    return encapsulator_->BuildConfigureRaster(f, false, error);
  };
  std::int32_t error = 0;
  Bytes one = build(1, 1, &error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(one, (Bytes{0x1B, '*', 'g', '8', 'W', 2, 1, 0x02, 0x58, 0x01, 0x2C, 0x00, 0x02}));
  EXPECT_TRUE(build(1, 2, &error).empty());
  EXPECT_EQ(error, 0);
  Bytes four = build(4, 32, &error);
  ASSERT_EQ(four.size(), 6u + 2 + 4 * 6);
  EXPECT_EQ(Text(Bytes(four.begin(), four.begin() + 6)), "\033*g26W");
  EXPECT_EQ(four[19], 3);  // first colour: three levels (its across, down, then levels)
  Bytes six = build(6, 1, &error);
  EXPECT_EQ(Text(Bytes(six.begin(), six.begin() + 6)), "\033*g38W");
  for (std::int16_t bad : {2, 5}) {
    build(bad, 1, &error);
    EXPECT_EQ(error, kPclBadRasterFormat) << bad;
  }
  build(1, 16, &error);
  EXPECT_EQ(error, kPclBadRasterFormat);
}

}  // namespace
}  // namespace jobwrap_test

namespace jobwrap_test {
namespace {

// A page whose scan found black text above a colour picture: the text rows go
// out in a black-only raster, the colour planes of those rows are dropped and
// the black plane ends each row; after the stretch the full format returns.
TEST_F(PageFraming, BlackOnlyStretchDropsColourPlanes) {
  OpenWithBlackAreas();
  const std::unique_ptr<PageScanInfo> scan = TextAbovePictureScan();
  page_.pageScanInfo = scan.get();

  ASSERT_EQ(StartFourComponentPage(300, 300), 0);
  constexpr int kRows = 260;
  for (int r = 0; r < kRows; ++r) {
    std::int16_t last = 3;
    ASSERT_EQ(encapsulator_->StartRasterRow(4, 1, &last, 0), 0) << r;
    for (std::int16_t p = 0; p <= last; ++p) {
      Bytes row(300, static_cast<std::uint8_t>(p + 1));
      ASSERT_EQ(encapsulator_->SendPlaneRow(row.data(), 300, 1, p), 0);
    }
  }
  ASSERT_EQ(encapsulator_->EndRasterPage(), 0);
  ASSERT_EQ(encapsulator_->EndPage(), 0);
  ASSERT_EQ(encapsulator_->CloseJob(0), 0);

  testsupport::pcl::PclRasterReader reader({300, 300, 300, 300});
  const Bytes job = PortBytes();
  ASSERT_TRUE(reader.Parse(job)) << reader.error();
  ASSERT_EQ(reader.rows().size(), static_cast<std::size_t>(kRows));
  std::size_t blackOnly = 0;
  for (const auto& row : reader.rows()) {
    EXPECT_EQ(row[0], Bytes(300, 1));
    const bool colourDropped = row[1] == Bytes(300, 0) && row[2] == Bytes(300, 0) && row[3] == Bytes(300, 0);
    if (colourDropped) {
      ++blackOnly;
    } else {
      EXPECT_EQ(row[3], Bytes(300, 4));
    }
  }
  // The stretch runs from the text through the white space below it to the
  // last empty strip before the picture (which starts, grown, at row 196);
  // the rows after it carry every plane.
  EXPECT_GE(blackOnly, 180u);
  EXPECT_LE(blackOnly, 196u);
  EXPECT_LT(blackOnly, static_cast<std::size_t>(kRows));
  EXPECT_TRUE(reader.rows().back()[3] == Bytes(300, 4));
  const std::string text_job = Text(job);
  std::size_t switches = 0;
  // Into the black-only raster and back out, each with its raster width.
  const std::string kSwitch = "{43}\033*r2400S{42}";
  for (std::size_t at = text_job.find(kSwitch); at != std::string::npos; at = text_job.find(kSwitch, at + 1)) ++switches;
  EXPECT_EQ(switches, 2u);
}

// Under delta compression the first blank row of a run goes out as a row of
// empty planes; it counts as a row, or a stretch of text with many blank
// rows would end late and drop the colour rows below it.
TEST_F(PageFraming, BlankRowsInsideABlackOnlyStretchDoNotDelayItsEnd) {
  OpenWithBlackAreas("0x10");
  const std::unique_ptr<PageScanInfo> scan = TextAbovePictureScan();
  page_.pageScanInfo = scan.get();
  ASSERT_EQ(StartFourComponentPage(300, 300), 0);
  // Lines of text with a blank row after each, white space, then colour
  // from row 200 (the stretch ends before it, at 184).
  constexpr int kRows = 260;
  const auto black = [](int r) { return r < 60 && r % 2 == 0; };
  const auto colour = [](int r) { return r >= 200; };
  for (int r = 0; r < kRows; ++r) {
    std::int16_t last = colour(r) ? 3 : black(r) ? 0 : -1;
    ASSERT_EQ(encapsulator_->StartRasterRow(4, 1, &last, 0), 0) << r;
    for (std::int16_t p = 0; p <= last; ++p) {
      const bool inked = p == 0 ? black(r) : colour(r);
      Bytes row(300, inked ? static_cast<std::uint8_t>(p + 1) : 0);
      ASSERT_EQ(encapsulator_->SendPlaneRow(row.data(), 300, inked, p), 0);
    }
  }
  ASSERT_EQ(encapsulator_->EndRasterPage(), 0);
  ASSERT_EQ(encapsulator_->EndPage(), 0);
  ASSERT_EQ(encapsulator_->CloseJob(0), 0);

  testsupport::pcl::PclRasterReader reader({300, 300, 300, 300});
  ASSERT_TRUE(reader.Parse(PortBytes())) << reader.error();
  ASSERT_EQ(reader.rows().size(), static_cast<std::size_t>(kRows));
  for (int r = 0; r < kRows; ++r) {
    const auto& row = reader.rows()[static_cast<std::size_t>(r)];
    EXPECT_TRUE(row[0] == Bytes(300, black(r) ? 1 : 0)) << "black of row " << r;
    EXPECT_TRUE(row[3] == Bytes(300, colour(r) ? 4 : 0)) << "colour of row " << r;
  }
}

// Black at 300 dpi beside colour at 600: rows go out at 600, each with the
// black row it lies under, while the page is 300 dpi and its scan gives the
// black-only stretches in 300-dpi rows. A blank band moves as many 600-dpi
// rows as it covers, and a colour strip between two black-only stretches
// keeps its colour.
TEST_F(PageFraming, MovesAndBlackOnlyStretchesCountTheRowsOfFinerColour) {
  OpenWithBlackAreas();
  // At 300 dpi: black text (rows 0 to 60), a colour strip (100 to 140),
  // black again (200 to 260).
  std::int32_t result = 0;
  PageScanInfo scan(PageScanGeometry{2400, 3000, false}, &result);
  ASSERT_EQ(result, 0);
  struct Drawn {
    std::int16_t top, bottom;
    bool colour;
  };
  for (const Drawn& d : {Drawn{0, 60, false}, Drawn{100, 140, true}, Drawn{200, 260, false}}) {
    PSObject object{};
    object.top = d.top;
    object.bottom = d.bottom;
    object.right = 2000;
    object.isDrawn = 1;
    (d.colour ? object.hasColor : object.hasBlack) = 1;
    scan.RegisterObject(object, {2400, 3000, false});
  }
  page_.pageScanInfo = &scan;

  ASSERT_EQ(StartFourComponentPage(300, 600), 0);
  // Rows at 600 dpi; 160 to 199 are a blank band, 200 to 279 have colour.
  constexpr int kRows = 560;
  const auto colourRow = [](int r) { return r >= 200 && r < 280; };
  for (int r = 0; r < kRows; ++r) {
    if (r == 160) {
      ASSERT_EQ(encapsulator_->ReceiveBlankBand(0, 40 * 2400 / 600), 0);
    }
    if (r >= 160 && r < 200) continue;
    std::int16_t last = colourRow(r) ? 3 : 0;
    ASSERT_EQ(encapsulator_->StartRasterRow(4, 1, &last, 0), 0) << r;
    for (std::int16_t p = 0; p <= last; ++p) {
      Bytes row(p == 0 ? 300 : 600, p == 0 || colourRow(r) ? static_cast<std::uint8_t>(p + 1) : 0);
      ASSERT_EQ(encapsulator_->SendPlaneRow(row.data(), static_cast<std::uint16_t>(row.size()), row[0] != 0, p), 0);
    }
  }
  ASSERT_EQ(encapsulator_->EndRasterPage(), 0);
  ASSERT_EQ(encapsulator_->EndPage(), 0);
  ASSERT_EQ(encapsulator_->CloseJob(0), 0);

  const Bytes job = PortBytes();
  EXPECT_NE(Text(job).find("\033*b40Y"), std::string::npos) << "the blank band moves 40 rows at 600 dpi";
  testsupport::pcl::PclRasterReader reader({300, 600, 600, 600});
  ASSERT_TRUE(reader.Parse(job)) << reader.error();
  ASSERT_EQ(reader.rows().size(), static_cast<std::size_t>(kRows));
  for (int r = 0; r < kRows; ++r) {
    const auto& row = reader.rows()[static_cast<std::size_t>(r)];
    const bool blank = r >= 160 && r < 200;
    EXPECT_TRUE(row[0] == Bytes(300, blank ? 0 : 1)) << "black of row " << r;
    EXPECT_TRUE(row[3] == Bytes(600, colourRow(r) ? 4 : 0)) << "colour of row " << r;
  }
}

}  // namespace
}  // namespace jobwrap_test
