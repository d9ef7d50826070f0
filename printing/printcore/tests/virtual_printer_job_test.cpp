#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "printing/common/cs_mem_collection.h"
#include "printing/common/cs_strings.h"
#include "printing/printcore/band_pipeline.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_device_context.h"
#include "tests/printer_fixture.h"

namespace {

using printcore_test::RecordingEncapsulator;

class VirtualPrinterJob : public lumaro::test::RootedTest {
 protected:
  void SetUp() override {
    printcore_test::InstallSimulatedCapabilities();
    printcore_test::DefinePrinter(u"QX Printer", u"C:\\QX.PRN");
    std::int32_t error = 1;
    printer_ = std::make_unique<CSPerPrinter>(&error, u"", u"QX Printer");
    ASSERT_EQ(error, 0);
    ASSERT_EQ(VPCreate2(printer_.get(), &vp_, 0, 1), 0);
    ASSERT_NE(vp_, nullptr);
    encapsulator_ = new RecordingEncapsulator(vp_->Capabilities(), vp_->PerPrinter(), &error);
    ASSERT_EQ(error, 0);
    vp_->AttachEncapsulator(encapsulator_);
    dc_.memory = memory_.get();
    CSiStrcpy(dc_.documentName, u"Two pages");
  }
  void TearDown() override {
    if (vp_ != nullptr) {
      EXPECT_EQ(VPDestroy(vp_), 0);
    }
  }

  static int Coverage(const std::vector<std::uint8_t>& row, int pixels) {
    int n = 0;
    for (int x = 0; x < pixels; ++x) n += (row[x / 8] >> (7 - x % 8)) & 1;
    return n;
  }

  std::unique_ptr<CSPerPrinter> printer_;
  VirtualPrinter* vp_ = nullptr;
  RecordingEncapsulator* encapsulator_ = nullptr;
  std::unique_ptr<CSMemCollection> memory_{new CSMemCollection};
  VPDeviceContext dc_;
  PUBLICPAGEDATA page_{};
};

TEST_F(VirtualPrinterJob, TwoPagesArriveInOrderHalftonedAndReachThePort) {
  std::uint32_t handle = 0;
  ASSERT_EQ(vp_->OpenJob(&dc_, &handle), 0);
  EXPECT_EQ(handle, 55u);
  EXPECT_EQ(std::u16string(vp_->StatusText()), u"Two pages");
  EXPECT_EQ(IsVPPortBusy(u"c:\\qx.prn"), 900);

  // Page 1: black at 600 dpi (one bit, 1 = white), colour at 300 dpi (RGB, 8 bits).
  std::int32_t error = 0;
  BITMAP_OBJ black(&dc_, 64, 16, 1, 1, 0, &error, 0x00, 1);  // flat black
  ASSERT_EQ(error, 0);
  BITMAP_OBJ colour(&dc_, 32, 8, 3, 8, 0, &error, 0xFF, 1);  // flat white
  ASSERT_EQ(error, 0);
  ASSERT_EQ(VPStartPage(vp_, &dc_, &page_, 1, 0, 300, 600, 600), 0);
  ASSERT_EQ(VPSetGraphicsMode(vp_, &dc_, &page_, &colour, 300, 300, &black, 600, 600), 0);
  ASSERT_EQ(VPTopOfPage(vp_, &dc_, &page_), 0);
  std::int16_t o1 = 1, o2 = 1;
  ASSERT_EQ(VPReceiveBitmaps(vp_, &dc_, &page_, 0, 0, &colour, 300, 300, 0, 0, &black, 600, 600, &o1, &o2, 0), 0);
  std::size_t firstBandRows = encapsulator_->rows.size();
  ASSERT_EQ(VPReceiveBlankBand(vp_, &dc_, 80), 0);  // ten rows at 300 dpi
  black.FillBitmap(0xFF);                             // now white
  colour.FillBitmap(0x80);                            // mid grey
  ASSERT_EQ(VPReceiveBitmaps(vp_, &dc_, &page_, 0, 18, &colour, 300, 300, 0, 36, &black, 600, 600, &o1, &o2, 0), 0);
  ASSERT_EQ(VPPageScanComplete(vp_, &dc_, &page_, 0), 0);
  ASSERT_EQ(VPEndPage(vp_, &dc_, nullptr, nullptr), 0);

  // Page 2: black only.
  ASSERT_EQ(VPStartPage(vp_, &dc_, &page_, 2, 0, 600, 600, 600), 0);
  ASSERT_EQ(VPSetGraphicsMode(vp_, &dc_, &page_, nullptr, 0, 0, &black, 600, 600), 0);
  ASSERT_EQ(VPTopOfPage(vp_, &dc_, &page_), 0);
  black.FillBitmap(0x0F);
  ASSERT_EQ(VPReceiveBitmaps(vp_, &dc_, &page_, 0, 0, nullptr, 0, 0, 0, 0, &black, 600, 600, &o1, &o2, 0), 0);
  ASSERT_EQ(VPEndPage(vp_, &dc_, nullptr, nullptr), 0);
  EXPECT_EQ(vp_->CloseJob(&dc_, handle), 0);
  EXPECT_EQ(IsVPPortBusy(u"C:\\QX.PRN"), 901);

  const std::vector<std::string> expected = {
      "OpenJob", "StartPage1", "StartRasterPage600,600,300", "ConfigureRaster", "TopOfPage", "Rows", "Blank80",
      "Rows", "EncapsulatePick", "EndRasterPage", "EndPage", "StartPage2", "StartRasterPage600,600,600",
      "ConfigureRaster", "TopOfPage", "Rows", "EndRasterPage", "EndPage", "CloseJob0"};
  EXPECT_EQ(encapsulator_->calls, expected);

  // Plane formats: black 600 and three colours at 300, then black alone.
  ASSERT_EQ(encapsulator_->formats.size(), 2u);
  const RasterPlaneFormat& f = encapsulator_->formats[0];
  EXPECT_EQ(f.componentCount, 4);
  EXPECT_EQ(f.components[0].xResolution, 600);
  EXPECT_EQ(f.components[0].depthCode, 1u);
  for (int c = 1; c <= 3; ++c) {
    EXPECT_EQ(f.components[c].xResolution, 300);
    EXPECT_EQ(f.components[c].yResolution, 300);
    EXPECT_EQ(f.components[c].depthCode, 1u);
  }
  EXPECT_EQ(encapsulator_->formats[1].componentCount, 1);

  // Band 1: 8 rows of two black planes each, exactly the band's 64 pixels
  // black; the white colour planes are left out (the last plane is the black one).
  ASSERT_EQ(firstBandRows, 16u);
  for (std::size_t i = 0; i < firstBandRows; ++i) {
    EXPECT_EQ(encapsulator_->rowPlanes[i], static_cast<int>(i % 2));
    ASSERT_EQ(encapsulator_->rows[i].size(), 600u);
    EXPECT_EQ(Coverage(encapsulator_->rows[i], 4800), 64);
    EXPECT_EQ(Coverage(encapsulator_->rows[i], 64), 64);
  }
  // Band 2: every plane goes out (black empty), each colour at half coverage.
  int dots[5] = {};
  for (std::size_t i = firstBandRows; i < firstBandRows + 8 * 5; ++i)
    dots[encapsulator_->rowPlanes[i]] += Coverage(encapsulator_->rows[i], 8 * static_cast<int>(encapsulator_->rows[i].size()));
  EXPECT_EQ(dots[0], 0);
  EXPECT_EQ(dots[1], 0);
  for (int p = 2; p < 5; ++p) EXPECT_NEAR(dots[p], 32 * 8 / 2, 32 * 8 * 2 / 100) << "plane " << p;
  // Page 2: the 0x0F pattern (1 = white) prints the first four pixels of each byte.
  const std::vector<std::uint8_t>& last = encapsulator_->rows.back();
  EXPECT_EQ(last[0], 0xF0);
  EXPECT_EQ(last[7], 0xF0);
  EXPECT_EQ(last[8], 0x00);

  // The bytes reached the port file through the spooler, in order.
  std::string port = "JOB\n";
  for (std::size_t i = 0; i < encapsulator_->rows.size(); ++i) {
    port += "R" + std::to_string(encapsulator_->rowPlanes[i]) + ":";
    port.append(reinterpret_cast<const char*>(encapsulator_->rows[i].data()), encapsulator_->rows[i].size());
  }
  port += "END\n";
  EXPECT_EQ(printcore_test::ReadHostFile("C:\\QX.PRN"), port);
}

// Black at 300 dpi beside colour at 600: rows run at the colour's 600, each
// black row lies under the two rows it covers, and a blank stretch advances
// the rows by its length at 600.
TEST_F(VirtualPrinterJob, ACoarserBlackPlaneLiesUnderTheRowsItCovers) {
  std::uint32_t handle = 0;
  ASSERT_EQ(vp_->OpenJob(&dc_, &handle), 0);
  std::int32_t error = 0;
  BITMAP_OBJ black(&dc_, 16, 4, 1, 1, 0, &error, 0xFF, 1);  // white; black row r gets dot r
  BITMAP_OBJ colour(&dc_, 32, 8, 3, 1, 0, &error, 0xFF, 1);
  ASSERT_EQ(error, 0);
  QXBITMAP* h = black.GetHeader();
  for (int r = 0; r < 4; ++r)
    static_cast<std::uint8_t*>(h->bmBits)[r * h->bmWidthBytes] = static_cast<std::uint8_t>(~(0x80u >> r));
  ASSERT_EQ(VPStartPage(vp_, &dc_, &page_, 1, 0, 300, 300, 300), 0);
  ASSERT_EQ(VPSetGraphicsMode(vp_, &dc_, &page_, &colour, 600, 600, &black, 300, 300), 0);
  ASSERT_EQ(VPTopOfPage(vp_, &dc_, &page_), 0);
  std::int16_t o1 = 1, o2 = 1;
  ASSERT_EQ(VPReceiveBitmaps(vp_, &dc_, &page_, 0, 0, &colour, 600, 600, 0, 0, &black, 300, 300, &o1, &o2, 0), 0);
  ASSERT_EQ(VPReceiveBlankBand(vp_, &dc_, 80), 0);  // ten rows at 300 dpi: twenty at 600
  // The next band lies right below the stretch: no gap is sent before it.
  ASSERT_EQ(VPReceiveBitmaps(vp_, &dc_, &page_, 0, 28, &colour, 600, 600, 0, 14, &black, 300, 300, &o1, &o2, 0), 0);
  ASSERT_EQ(VPEndPage(vp_, &dc_, nullptr, nullptr), 0);
  EXPECT_EQ(vp_->CloseJob(&dc_, handle), 0);

  const std::vector<std::string> expected = {"OpenJob",  "StartPage1",    "StartRasterPage300,300,300",
                                             "ConfigureRaster", "TopOfPage", "Rows", "Blank80", "Rows",
                                             "EndRasterPage",   "EndPage",   "CloseJob0"};
  EXPECT_EQ(encapsulator_->calls, expected);
  ASSERT_EQ(encapsulator_->formats.size(), 1u);
  EXPECT_EQ(encapsulator_->formats[0].components[0].yResolution, 300);
  EXPECT_EQ(encapsulator_->formats[0].components[1].yResolution, 600);
  // White colour planes are left out: one black plane row per row, eight
  // rows per band, black row r on rows 2r and 2r + 1.
  ASSERT_EQ(encapsulator_->rows.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) {
    EXPECT_EQ(encapsulator_->rowPlanes[i], 0);
    ASSERT_EQ(encapsulator_->rows[i].size(), 300u);
    EXPECT_EQ(encapsulator_->rows[i][0], 0x80u >> (i % 8 / 2)) << "row " << i;
    EXPECT_EQ(Coverage(encapsulator_->rows[i], 2400), 1) << "row " << i;
  }
}

// A printer whose halftoning library is missing still takes bands that
// arrive dithered, and refuses bands of eight bits.
class VirtualPrinterWithoutHalftoning : public VirtualPrinterJob {
 protected:
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::remove(root_.ProgramDirectory() + "/tonemill.dll"));
    VirtualPrinterJob::SetUp();
  }
};

TEST_F(VirtualPrinterWithoutHalftoning, EightBitBandsAreRefused) {
  std::uint32_t handle = 0;
  ASSERT_EQ(vp_->OpenJob(&dc_, &handle), 0);
  std::int32_t error = 0;
  BITMAP_OBJ black(&dc_, 64, 16, 1, 1, 0, &error, 0x00, 1);
  BITMAP_OBJ grey(&dc_, 64, 16, 1, 8, 0, &error, 0x80, 1);
  ASSERT_EQ(error, 0);
  ASSERT_EQ(VPStartPage(vp_, &dc_, &page_, 1, 0, 600, 600, 600), 0);
  ASSERT_EQ(VPSetGraphicsMode(vp_, &dc_, &page_, nullptr, 0, 0, &black, 600, 600), 0);
  ASSERT_EQ(VPTopOfPage(vp_, &dc_, &page_), 0);
  std::int16_t o1 = 1, o2 = 1;
  EXPECT_EQ(VPReceiveBitmaps(vp_, &dc_, &page_, 0, 0, nullptr, 0, 0, 0, 0, &black, 600, 600, &o1, &o2, 0), 0);
  EXPECT_EQ(VPReceiveBitmaps(vp_, &dc_, &page_, 0, 0, nullptr, 0, 0, 0, 16, &grey, 600, 600, &o1, &o2, 0),
            printcore_internal::kVPNoHalftoning);
  EXPECT_EQ(vp_->CloseJob(&dc_, handle), 0);
}

TEST_F(VirtualPrinterJob, JobErrors) {
  std::uint32_t handle = 0;
  EXPECT_EQ(vp_->CloseJob(&dc_, 55), -901);
  ASSERT_EQ(vp_->OpenJob(&dc_, &handle), 0);
  std::uint32_t second = 9;
  EXPECT_EQ(vp_->OpenJob(&dc_, &second), -900);
  EXPECT_EQ(second, 0u);
  EXPECT_EQ(vp_->CloseJob(&dc_, 54), -902);
  EXPECT_EQ(vp_->AbortJob(&dc_, kCancelRequested, kDriverModeAbort), 0);
  EXPECT_FALSE(vp_->JobOpen());
  EXPECT_EQ(encapsulator_->calls.back(), "CloseJob1");
  // Without a raster format there are no rows to take.
  EXPECT_EQ(VPReceiveBitmaps(vp_, &dc_, &page_, 0, 0, nullptr, 0, 0, 0, 0, nullptr, 0, 0, nullptr, nullptr, 0), -1203);
  EXPECT_EQ(vp_->PMLStatusLevel(), 0);
  EXPECT_EQ(vp_->PrintEngineReady(), 1);
}

}  // namespace

// Dithered bands land on the row at their place, bit for bit, whatever their
// alignment to the row's bytes, and are cut at the row's ends.
TEST_F(VirtualPrinterJob, OneBitBandsLandAtTheirPlaceOnTheRow) {
  struct Case {
    const char* what;
    std::int32_t x;
  };
  const Case cases[] = {{"at the row's start", 0},       {"on a byte boundary", 16},
                        {"three dots into a byte", 3},   {"seven dots into a byte", 4007},
                        {"starting left of the row", -5}, {"running past the row's end", 4790}};
  constexpr int kWidth = 21, kRows = 3;
  std::uint32_t handle = 0;
  ASSERT_EQ(vp_->OpenJob(&dc_, &handle), 0);
  std::int32_t error = 0;
  BITMAP_OBJ black(&dc_, kWidth, kRows, 1, 1, 0, &error, 0xFF, 1);
  ASSERT_EQ(error, 0);
  // Row r: pixel i is black when (i * 5 + r) % 3 != 0, and the last pixel
  // always, so that every bit position of a byte is seen both ways.
  QXBITMAP* h = black.GetHeader();
  auto* bits = static_cast<std::uint8_t*>(h->bmBits);
  const auto inked = [](int i, int r) { return i == kWidth - 1 || (i * 5 + r) % 3 != 0; };
  for (int r = 0; r < kRows; ++r)
    for (int i = 0; i < kWidth; ++i)
      if (inked(i, r)) bits[r * h->bmWidthBytes + i / 8] &= static_cast<std::uint8_t>(~(0x80u >> (i % 8)));
  ASSERT_EQ(VPStartPage(vp_, &dc_, &page_, 1, 0, 600, 600, 600), 0);
  ASSERT_EQ(VPSetGraphicsMode(vp_, &dc_, &page_, nullptr, 0, 0, &black, 600, 600), 0);
  ASSERT_EQ(VPTopOfPage(vp_, &dc_, &page_), 0);
  std::int16_t o1 = 1, o2 = 1;
  for (std::size_t c = 0; c < std::size(cases); ++c) {
    const auto y = static_cast<std::int32_t>(c * kRows);
    ASSERT_EQ(VPReceiveBitmaps(vp_, &dc_, &page_, 0, 0, nullptr, 0, 0, cases[c].x, y, &black, 600, 600, &o1, &o2, 0), 0)
        << cases[c].what;
  }
  ASSERT_EQ(VPEndPage(vp_, &dc_, nullptr, nullptr), 0);
  EXPECT_EQ(vp_->CloseJob(&dc_, handle), 0);

  ASSERT_EQ(encapsulator_->rows.size(), std::size(cases) * kRows);
  for (std::size_t c = 0; c < std::size(cases); ++c)
    for (int r = 0; r < kRows; ++r) {
      const std::vector<std::uint8_t>& row = encapsulator_->rows[c * kRows + static_cast<std::size_t>(r)];
      ASSERT_EQ(row.size(), 600u);
      for (int x = 0; x < 4800; ++x) {
        const int i = x - cases[c].x;
        const bool expected = i >= 0 && i < kWidth && inked(i, r);
        const bool dot = (row[static_cast<std::size_t>(x / 8)] >> (7 - x % 8) & 1) != 0;  // inverted: 1 = ink
        ASSERT_EQ(dot, expected) << cases[c].what << ", row " << r << ", dot " << x;
      }
    }
}
