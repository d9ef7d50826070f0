// A job through the printer object library's virtual printer, which loads this
// library by its file name for the simulated printer: the bytes at the port
// decode back to the bands that went in.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/kernel/resource_file.h"
#include "platform/testing/shell_output.h"
#include "platform/print/winspool.h"

#include "printing/common/cs_mem_collection.h"
#include "printing/testsupport/pcl_raster_reader.h"
#include "printing/printcore/bitmap_obj.h"
#include "printing/printcore/tests/printer_fixture.h"
#include "printing/printcore/virtual_printer.h"
#include "printing/printcore/vp_api.h"
#include "printing/printcore/vp_device_context.h"

namespace {

int Dots(const std::vector<std::uint8_t>& row) {
  int n = 0;
  for (std::uint8_t b : row) n += __builtin_popcount(b);
  return n;
}

// The simulated printer's virtual printer with a job open on a 600 dpi black,
// 300 dpi colour page; Finish ends the page and the job and reads the port.
class RoadJob {
 public:
  RoadJob() {
    printcore_test::InstallSimulatedCapabilities();
    printcore_test::DefinePrinter(u"QX Printer", u"C:\\QX.PRN");
    std::int32_t error = 1;
    printer_ = std::make_unique<CSPerPrinter>(&error, u"", u"QX Printer");
    EXPECT_EQ(error, 0);
    EXPECT_EQ(VPCreate2(printer_.get(), &vp, 0, 1), 0);
    if (vp == nullptr || vp->Encapsulator() == nullptr) {
      ADD_FAILURE() << "jobwrap.dll was not loaded";
      return;
    }
    dc.memory = memory_.get();
    page.orientation = 1;
    page.kResolution[0] = page.kResolution[1] = 600;
    page.colorResolution[0] = page.colorResolution[1] = 300;
    EXPECT_EQ(vp->Capabilities()->GetPrintMode(&page.printMode, GetPrintModeParams()), 0);
    EXPECT_EQ(vp->OpenJob(&dc, &handle_), 0);
    EXPECT_EQ(VPStartPage(vp, &dc, &page, 1, 0, 300, 600, 600), 0);
  }
  ~RoadJob() {
    if (vp != nullptr) VPDestroy(vp);
  }
  bool ready() const { return vp != nullptr && vp->Encapsulator() != nullptr; }

  std::vector<std::uint8_t> Finish() {
    EXPECT_EQ(VPPageScanComplete(vp, &dc, &page, 0), 0);
    EXPECT_EQ(VPEndPage(vp, &dc, nullptr, nullptr), 0);
    EXPECT_EQ(vp->CloseJob(&dc, handle_), 0);
    const std::string port = printcore_test::ReadHostFile("C:\\QX.PRN");
    return std::vector<std::uint8_t>(port.begin(), port.end());
  }

  VirtualPrinter* vp = nullptr;
  VPDeviceContext dc;
  PUBLICPAGEDATA page{};

 private:
  std::unique_ptr<CSPerPrinter> printer_;
  std::unique_ptr<CSMemCollection> memory_{new CSMemCollection};
  std::uint32_t handle_ = 0;
};

// Fills rows [first, last) of every plane of a band with one byte.
void FillRows(BITMAP_OBJ& band, int first, int last, std::uint8_t value) {
  const QXBITMAP* h = band.GetHeader();
  for (int r = first; r < last; ++r) {
    band.GotoScan(static_cast<std::uint16_t>(r));
    for (int p = 0; p < h->bmPlanes; ++p) std::memset(band.GetScanlinePtr(p), value, h->bmWidthBytes);
  }
}

TEST(PrintRoad, BandsThroughTheVirtualPrinterReachThePortAsPcl) {
  lumaro::test::TestRoot root;
  RoadJob job;
  ASSERT_TRUE(job.ready());
  VirtualPrinter* vp = job.vp;
  std::int32_t error = 1;
  BITMAP_OBJ black(&job.dc, 64, 16, 1, 1, 0, &error, 0x00, 1);  // flat black (1 = white)
  ASSERT_EQ(error, 0);
  BITMAP_OBJ colour(&job.dc, 32, 8, 3, 8, 0, &error, 0xFF, 1);  // flat white
  ASSERT_EQ(error, 0);
  ASSERT_EQ(VPSetGraphicsMode(vp, &job.dc, &job.page, &colour, 300, 300, &black, 600, 600), 0);
  ASSERT_EQ(VPTopOfPage(vp, &job.dc, &job.page), 0);
  std::int16_t o1 = 1, o2 = 1;
  ASSERT_EQ(VPReceiveBitmaps(vp, &job.dc, &job.page, 0, 0, &colour, 300, 300, 0, 0, &black, 600, 600, &o1, &o2, 0), 0);
  ASSERT_EQ(VPReceiveBlankBand(vp, &job.dc, 80), 0);  // ten rows at 300 dpi
  black.FillBitmap(0xFF);
  colour.FillBitmap(0x80);  // mid grey
  ASSERT_EQ(VPReceiveBitmaps(vp, &job.dc, &job.page, 0, 18, &colour, 300, 300, 0, 36, &black, 600, 600, &o1, &o2, 0),
            0);
  const std::vector<std::uint8_t> bytes = job.Finish();
  const std::string port(bytes.begin(), bytes.end());
  // Two black planes at 600 dpi (600 bytes each) and three colour planes at 300.
  testsupport::pcl::PclRasterReader reader({600, 600, 300, 300, 300});
  ASSERT_TRUE(reader.Parse(bytes)) << reader.error();
  EXPECT_EQ(port.rfind("\033%-12345X\033E", 0), 0u);  // job start: entries 1 and 0
  EXPECT_NE(port.find("\033*g26W"), std::string::npos);  // black and three colours configured
  EXPECT_NE(port.find("\033*b9M"), std::string::npos);

  const auto& rows = reader.rows();
  ASSERT_EQ(rows.size(), 8u + 10 + 8);
  for (std::size_t r = 0; r < 8; ++r) {  // band 1: 64 black pixels on both black planes
    EXPECT_EQ(Dots(rows[r][0]), 64) << r;
    EXPECT_EQ(Dots(rows[r][1]), 64) << r;
    for (int p = 2; p < 5; ++p) EXPECT_EQ(Dots(rows[r][p]), 0) << r;
  }
  for (std::size_t r = 8; r < 18; ++r) {
    for (int p = 0; p < 5; ++p) EXPECT_EQ(Dots(rows[r][p]), 0) << r;
  }
  int colourDots[5] = {};
  for (std::size_t r = 18; r < 26; ++r) {
    for (int p = 0; p < 5; ++p) colourDots[p] += Dots(rows[r][p]);
  }
  EXPECT_EQ(colourDots[0] + colourDots[1], 0);
  for (int p = 2; p < 5; ++p) EXPECT_NEAR(colourDots[p], 32 * 8 / 2, 32 * 8 * 2 / 100) << "plane " << p;
}

// Colour that stops while black goes on: the colour planes' seeds must be
// cleared, or a printer that repeats the seed of a plane left out of a row
// smears the last colour row down the page.
TEST(PrintRoad, ColourThatStopsBeforeBlackDoesNotRunOn) {
  lumaro::test::TestRoot root;
  RoadJob job;
  ASSERT_TRUE(job.ready());
  std::int32_t error = 1;
  BITMAP_OBJ black(&job.dc, 64, 32, 1, 1, 0, &error, 0x00, 1);  // black all the way down
  ASSERT_EQ(error, 0);
  BITMAP_OBJ colour(&job.dc, 32, 16, 3, 8, 0, &error, 0xFF, 1);
  ASSERT_EQ(error, 0);
  FillRows(colour, 0, 4, 0x80);  // grey in the first four rows only
  ASSERT_EQ(VPSetGraphicsMode(job.vp, &job.dc, &job.page, &colour, 300, 300, &black, 600, 600), 0);
  ASSERT_EQ(VPTopOfPage(job.vp, &job.dc, &job.page), 0);
  std::int16_t o1 = 1, o2 = 1;
  ASSERT_EQ(VPReceiveBitmaps(job.vp, &job.dc, &job.page, 0, 0, &colour, 300, 300, 0, 0, &black, 600, 600, &o1, &o2,
                             0),
            0);
  testsupport::pcl::PclRasterReader reader({600, 600, 300, 300, 300});
  ASSERT_TRUE(reader.Parse(job.Finish())) << reader.error();
  const auto& rows = reader.rows();
  ASSERT_EQ(rows.size(), 16u);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    EXPECT_EQ(Dots(rows[r][0]) + Dots(rows[r][1]), 128) << "row " << r;
    for (int p = 2; p < 5; ++p) {
      if (r < 4) {
        EXPECT_GT(Dots(rows[r][p]), 0) << "row " << r << " plane " << p;
      } else {
        EXPECT_EQ(Dots(rows[r][p]), 0) << "row " << r << " plane " << p;
      }
    }
  }
}

// The root's jobres.DLL holds this one raw resource (type 0x113).
void StageRawResource(const lumaro::test::TestRoot& root, lumaro::ResourceKey name,
                      const std::vector<std::uint8_t>& data) {
  lumaro::ResourceEntry entry;
  entry.type.number = 0x113;
  entry.name = std::move(name);
  entry.data = data;
  const std::vector<std::uint8_t> file = lumaro::WriteResourceFile({entry});
  // The staged resource file is a link into the build tree: replace the link,
  // never write through it.
  const std::string path = root.ProgramDirectory() + "/jobres.DLL.res";
  std::filesystem::remove(path);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// The simulated printer's virtual printer, its jobs going to C:\QX.PRN.
VirtualPrinter* OpenFilePrinter() {
  printcore_test::InstallSimulatedCapabilities();
  printcore_test::DefinePrinter(u"QX Printer", u"C:\\QX.PRN");
  std::int32_t error = 1;
  CSPerPrinter printer(&error, u"", u"QX Printer");
  EXPECT_EQ(error, 0);
  VirtualPrinter* vp = nullptr;
  EXPECT_EQ(VPCreate2(&printer, &vp, 0, 1), 0);
  return vp;
}

// Raw resources of type 0x113 come from jobres.DLL in the program directory
// and go out through a data path of their own, in pieces of 16384 bytes;
// during a job they are refused.
TEST(PrintRoad, RawResourcesGoOutWhenNoJobRuns) {
  lumaro::test::TestRoot root;
  std::vector<std::uint8_t> data(40000);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7);
  lumaro::ResourceKey name;
  name.is_number = false;
  name.name = "ALIGNPAGE";
  StageRawResource(root, name, data);
  VirtualPrinter* vp = OpenFilePrinter();
  ASSERT_NE(vp, nullptr);
  ASSERT_NE(vp->Encapsulator(), nullptr);
  VPDataEncapsulator* encapsulator = vp->Encapsulator();

  EXPECT_EQ(encapsulator->SendRawResource("MISSING"), -8);
  ASSERT_EQ(encapsulator->SendRawResource("alignpage"), 0);
  const std::string sent = printcore_test::ReadHostFile("C:\\QX.PRN");
  EXPECT_EQ(sent, std::string(data.begin(), data.end()));

  std::unique_ptr<CSMemCollection> memory(new CSMemCollection);
  VPDeviceContext dc;
  dc.memory = memory.get();
  std::uint32_t handle = 0;
  ASSERT_EQ(vp->OpenJob(&dc, &handle), 0);
  EXPECT_EQ(encapsulator->SendRawResource("ALIGNPAGE"), -900);
  ASSERT_EQ(vp->CloseJob(&dc, handle), 0);
  const std::string after = printcore_test::ReadHostFile("C:\\QX.PRN");
  EXPECT_LT(after.size(), 2 * data.size());  // only the job's own bytes were added
  ASSERT_EQ(VPDestroy(vp), 0);
}

// The toolbox's cleaning, test page and alignment requests (106) name the
// raw resource by its number: its bytes reach the port unchanged; numbers no
// resource can have are refused before anything is loaded or written.
TEST(PrintRoad, Request106SendsTheNumberedRawResource) {
  lumaro::test::TestRoot root;
  std::vector<std::uint8_t> data(20000);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 13 + 1);
  lumaro::ResourceKey number;
  number.number = 7;
  StageRawResource(root, number, data);
  const std::string expected = root.HostPath("C:\\EXPECTED.BIN");
  std::ofstream(expected, std::ios::binary)
      .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));

  VirtualPrinter* vp = OpenFilePrinter();
  ASSERT_NE(vp, nullptr);
  ASSERT_NE(vp->Encapsulator(), nullptr);

  struct Refused {
    const char* what;
    std::int32_t number;
  };
  for (const Refused& r : {Refused{"number 0", 0}, Refused{"a number above 16 bits", 70000},
                           Refused{"a number no resource has", 8}}) {
    std::int32_t value = r.number;
    EXPECT_EQ(vp->ControlPrinter(106, &value, 1), -8) << r.what;
  }
  EXPECT_EQ(vp->ControlPrinter(106, nullptr, 1), -8) << "no value place";
  EXPECT_TRUE(printcore_test::ReadHostFile("C:\\QX.PRN").empty());

  std::int32_t value = 7;
  ASSERT_EQ(vp->ControlPrinter(106, &value, 1), 0);
  const std::string port = root.HostPath("C:\\QX.PRN");
  EXPECT_EQ(lumaro::test::ShellOutput("cmp '" + port + "' '" + expected + "' && echo same"), "same\n");
  ASSERT_EQ(VPDestroy(vp), 0);
}

}  // namespace
