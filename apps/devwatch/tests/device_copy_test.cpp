// The device copy command against the simulated device, through the device
// interface library itself: the device scans the pages the test gave it,
// the PC turns them into page files and prints them back, and the pages the
// device printed are judged by netpbm and libjpeg's tools against the
// pages it scanned.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "apps/devwatch/tests/copy_device_fixture.h"
#include "apps/devwatch/tests/manager_window_fixture.h"
#include "devgate/tests/box_answers.h"

namespace {

using devwatch::test::ActiveTaskBits;
using devwatch::test::CopyDeviceFixture;
using devwatch::test::CopyRecord;
using devwatch::test::kCopyDeviceSections;
using devwatch::test::kCopyDir;
using devwatch::test::kTopMarginRows;
using devwatch::test::ManagerWindowTest;
using devwatch::test::PlainBits;
using devwatch::test::PrintedPage;

class DeviceCopyTest : public CopyDeviceFixture<ManagerWindowTest> {
 protected:
  void BeforeWindow() override {
    WriteProductIni(ProductSections());
    InstallModel();
  }
  virtual std::string ProductSections() { return kCopyDeviceSections; }
  void SetUp() override {
    CopyDeviceFixture::SetUp();
    // The program that asks for the copy is the library's client too.
    requester_ = vdiRegisterClient("Copy requester", 0);
    ASSERT_NE(requester_, 0u);
    PrepareCopyDevice();
  }
  void TearDown() override {
    vdiUnregisterClient(requester_);
    CopyDeviceFixture::TearDown();
  }
  // Sends command 3 as the device's request does and serves the program's
  // window until the copy has ended; false when it never started or ended.
  bool RunCopy(const CopyRecord& record) {
    std::vector<std::uint8_t> bytes = record.Bytes();
    std::string log_before = LogText();
    if (vdiCommandRequest(MAKEINTRESOURCE(kVdiCmdDeviceCopy), bytes.data(), 24) != 1) return false;
    devwatch::CommandRunner* commands = window_->commands();
    bool started = lumaro::user::PumpMessagesUntil(
        [&] { return commands->copy_running() || LogText().size() > log_before.size(); }, 10000);
    if (!started || !commands->copy_running()) {
      ADD_FAILURE() << "the copy did not start: " << LogText();
      return false;
    }
    EXPECT_EQ(ActiveTask() & 0x04, 0x04) << "the copy is marked while it runs";
    bool ended = lumaro::user::PumpMessagesUntil([&] { return !commands->copy_running(); }, 60000);
    EXPECT_TRUE(ended) << "the copy did not end";
    Pump();
    return ended;
  }
  LONG ActiveTask() { return ActiveTaskBits(); }

  VdiClient requester_ = 0;
  // The library's boxes, answered with OK.
  devgate::test::BoxAnswers boxes_;
};

struct OrderCase {
  const char* what;
  DWORD collate;
  std::vector<int> order;
};

TEST_F(DeviceCopyTest, TheDeviceScansItsPagesAndPrintsTheirCopiesInPageOrderOrCollated) {
  std::vector<std::string> sources;
  for (int n = 1; n <= 3; ++n) sources.push_back(ScanPage("page" + std::to_string(n), 160, 80, 20 + 12 * n));
  const OrderCase cases[] = {
      {"without collate each page twice in turn", 0, {1, 1, 2, 2, 3, 3}},
      {"collated, the last page first, the whole copy twice", 1, {3, 2, 1, 3, 2, 1}},
  };
  std::size_t before = 0;
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.what);
    CopyRecord record;
    record.copies = 2;
    record.collate = c.collate;
    ASSERT_TRUE(RunCopy(record));
    std::vector<PrintedPage> printed = Printed(before);
    before += printed.size();
    std::vector<int> order;
    for (const PrintedPage& p : printed) {
      order.push_back(p.page);
      ASSERT_GE(p.page, 1);
      ASSERT_LE(p.page, 3);
      EXPECT_EQ(p.coding, 0) << "a text copy prints bi-level rows";
      int width = 0, rows = 0;
      std::string bits = PlainBits("cat " + p.path, &width, &rows);
      EXPECT_EQ(width, 160);
      EXPECT_EQ(rows, 80 - kTopMarginRows);
      EXPECT_EQ(bits, ExpectedTextCopy(sources[static_cast<std::size_t>(p.page - 1)])) << "page " << p.page;
    }
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(TranscriptLines("copy job pages=3 copies=2").size(), c.collate ? 2u : 1u)
        << "the job record names the pages and the copies";
    EXPECT_EQ(ActiveTask() & 0x04, 0) << "the copy's mark is cleared at its end";
  }
}

TEST_F(DeviceCopyTest, TheRecordsCopiesScaleContrastAndContentReachTheDevice) {
  std::string source = ScanPage("page", 160, 80, 30);
  // Copies in the job record, the contrast in objects 89 and 128, the
  // scale in the printed page's size and the content in its coding.
  CopyRecord half;
  half.copies = 3;
  half.scale = 50;
  half.contrast = 37;
  ASSERT_TRUE(RunCopy(half));
  EXPECT_EQ(TranscriptLines("copy job pages=1 copies=3").size(), 1u);
  EXPECT_GE(TimesSet(89, 37), 1u) << "the contrast is the copy's level";
  EXPECT_GE(TimesSet(128, 37), 1u) << "and its copy value";
  EXPECT_EQ(DeviceObject(157), "3") << "the device's request was taken";
  std::vector<PrintedPage> printed = Printed();
  ASSERT_EQ(printed.size(), 3u);
  for (const PrintedPage& p : printed) {
    EXPECT_EQ(p.page, 1);
    int width = 0, rows = 0;
    PlainBits("cat " + p.path, &width, &rows);
    EXPECT_EQ(width, 80) << "half the width";
    EXPECT_EQ(rows, 40) << "and half the length (at other sizes than 100 nothing is cut)";
  }

  CopyRecord photo;
  photo.content = 1;
  photo.flag = 1;  // with the copy's other events too
  ASSERT_TRUE(RunCopy(photo));
  printed = Printed(printed.size());
  ASSERT_EQ(printed.size(), 1u);
  EXPECT_EQ(printed[0].coding, 7) << "a photo copy prints JPEG";
  // The photo pipeline stretches the tones, so the page is judged by its
  // shapes: libjpeg's decodings of the printed page and of the scanned one
  // less the top margin, each cut at the middle grey, are the same bar.
  int width = 0, rows = 0;
  std::string got = PlainBits("djpeg -grayscale -pnm " + printed[0].path + " | pgmtopbm -threshold -value 0.5", &width,
                              &rows);
  EXPECT_EQ(width, 160);
  EXPECT_EQ(rows, 80 - kTopMarginRows);
  std::string expected = ExpectedTextCopy(source);
  ASSERT_EQ(got.size(), expected.size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < got.size(); ++i) differ += got[i] != expected[i];
  EXPECT_LE(differ, got.size() / 100) << "the printed page is the scanned page";
  EXPECT_GT(std::count(got.begin(), got.end(), '1'), 1000) << "with its bar";
}

TEST_F(DeviceCopyTest, AScanTheDeviceAbortsEndsTheCopyWithoutPrinting) {
  ScanPage("page", 96, 60, 34);
  Script("job abort");
  ASSERT_TRUE(RunCopy(CopyRecord{}));
  EXPECT_TRUE(TranscriptLines("copy job").empty()) << "no print was started";
  EXPECT_EQ(ActiveTask() & 0x04, 0);

  // The next copy runs.
  Script("job normal");
  ASSERT_TRUE(RunCopy(CopyRecord{}));
  EXPECT_EQ(Printed().size(), 1u);
}

class ColourDeviceCopyTest : public DeviceCopyTest {
 protected:
  std::string ProductSections() override {
    // Within the last section, [Product Baselines]: the device scans in colour.
    return DeviceCopyTest::ProductSections() + "ScanBitDepth=1,8,24\n";
  }
};

TEST_F(ColourDeviceCopyTest, TheQualityAndMediaChooseTheDevicesPrintOptions) {
  ScanPage("page", 96, 60, 34);
  CopyRecord record;
  record.quality = 2;
  record.media = 7;
  ASSERT_TRUE(RunCopy(record));
  EXPECT_EQ(TimesSet(171, 3), 1u) << "the quality's print option";
  EXPECT_EQ(TimesSet(172, 5), 1u) << "the media's";
  EXPECT_EQ(Printed().size(), 1u);

  // A media the device has no option for: the pages are scanned, but the
  // print cannot start, and the copy ends with its mark cleared.
  record.media = 8;
  ASSERT_TRUE(RunCopy(record));
  EXPECT_EQ(Printed().size(), 1u) << "nothing more printed";
  EXPECT_EQ(ActiveTask() & 0x04, 0);
  EXPECT_TRUE(RootFileExists(std::string(kCopyDir) + "\\CL5PG001.pcx")) << "the scanned page is kept";
}

}  // namespace
