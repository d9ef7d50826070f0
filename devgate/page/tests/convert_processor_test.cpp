// The image processor's load count, pipelines and step parameters, and the
// converting handlers' page files.
#include <gtest/gtest.h>

#include "devgate/devgate_utils.h"
#include "devgate/page/page_convert.h"
#include "devgate/updn/updn_types.h"
#include "devgate/tests/convert_fixture.h"

namespace devgate::test {
namespace {

// A load that finds no module still raises the count, so a caller has to pair even a failed load
// with an unload.
TEST_F(ConvertTest, AFailedLoadIsAnsweredToEveryCallOfItsCount) {
  WriteProductIni("");  // no module named
  EXPECT_EQ(LoadImageProcessor(), kUpDnNoConversion);
  EXPECT_EQ(ImageProcessorLoadCount(), 1);
  // The count stays raised, and later calls are told the truth.
  EXPECT_EQ(LoadImageProcessor(), kUpDnNoConversion);
  EXPECT_EQ(ImageProcessorLoadCount(), 2);
  IpStepList steps = {IpStep{}};
  // The handle starts nonzero so that the check for 0 below proves that a failed open clears it.
  IpHandle handle = 5;
  EXPECT_EQ(OpenIP("Fax Print", &steps, &handle, nullptr, nullptr), kUpDnNoConversion);
  EXPECT_EQ(handle, 0u);
  UnloadImageProcessor();
  UnloadImageProcessor();
  UnloadImageProcessor();  // unbalanced: the count stays at 0
  EXPECT_EQ(ImageProcessorLoadCount(), 0);
  // With the count back at 0 the next load tries again.
  WriteProductIni(kModuleNames);
  EXPECT_EQ(LoadImageProcessor(), 0);
  EXPECT_NE(ImageProcessor(), nullptr);
  UnloadImageProcessor();
  // The load before this was the sole one held, so its unload takes the count to 0 and the table
  // pointer goes back to null.
  EXPECT_EQ(ImageProcessor(), nullptr);
}

TEST_F(ConvertTest, APipelineGetsItsTraitsAndClientData) {
  RecordingProcessor p;
  ImageProcTable table = p.Table();
  SetImageProcessorForTest(&table);
  ASSERT_EQ(LoadImageProcessor(), 0);
  IpStepList steps(2, IpStep{});
  // The first two fields are the pixels per row and the rows, as the log's "traits 1728 24" shows.
  // 200 << 16 is 200 in 16.16 fixed point.
  IpTraits traits{1728, 24, 3, 200 << 16, 200 << 16, -1, -1, 1};
  IpHandle handle = 0;
  UpDnSession session;
  // The client data belongs to the processor and outlives a pipeline, so OpenIP has to reset it. A
  // stale pointer here must read as null after the open, while the session becomes the one passed
  // in.
  p.client.peeks = &p;  // left over from another use
  ASSERT_EQ(OpenIP("Fax Print", &steps, &handle, &session, &traits), 0);
  EXPECT_EQ(handle, 7u);
  EXPECT_EQ(p.client.session, &session);
  EXPECT_EQ(p.client.peeks, nullptr);
  SetPipelineData(handle, 99, kIpDataChained);
  EXPECT_EQ(GetPipelineData(handle, kIpDataChained), 99u);
  EXPECT_EQ(CloseIP(&handle), 0);
  EXPECT_EQ(handle, 0u);
  // The whole log is compared, so an extra call into the processor, such as a second start or a
  // missing end, fails here as well as a wrong order.
  EXPECT_EQ(p.log, (std::vector<std::string>{"start 2 12", "traits 1728 24", "end"}));
  // A null step list is accepted and answers 0. The fatal start after it gives the same code as a
  // processor that was never loaded, so a caller can't tell the two apart by the answer.
  EXPECT_EQ(OpenIP("Fax Print", nullptr, &handle, nullptr, nullptr), 0);
  p.start_answer = kIpEventFatal;
  EXPECT_EQ(OpenIP("Fax Print", &steps, &handle, nullptr, nullptr), kUpDnNoConversion);
  EXPECT_EQ(handle, 0u);
}

// The length is given in bytes and not in parameters: sizeof factors is 8, which fills params[0]
// and params[1] of a matching step and leaves the rest as they were.
TEST(SetStepParamsTest, EveryStepOfTheCodeGetsTheParameters) {
  IpStepList steps(4, IpStep{});
  steps[0].code = X_SCALE;
  steps[1].code = X_JPG_ENCODE;
  steps[2].code = X_SCALE;
  steps[3].code = X_SCALE;
  steps[3].params[2] = 1;
  // Scale factors carry 24 fraction bits, so 0x01000000 is 1.0 and 0x00800000 is 0.5.
  const DWORD factors[2] = {0x00800000, 0x01000000};
  EXPECT_TRUE(SetStepParams(X_SCALE, factors, sizeof factors, steps));
  for (int i : {0, 2, 3}) {
    EXPECT_EQ(steps[i].params[0], 0x00800000u) << i;
    EXPECT_EQ(steps[i].params[1], 0x01000000u) << i;
  }
  EXPECT_EQ(steps[3].params[2], 1u);  // past the bytes given
  EXPECT_EQ(steps[1].params[0], 0u);
  // The list has no X_CROP step, and false tells the caller that nothing took the parameters.
  EXPECT_FALSE(SetStepParams(X_CROP, factors, sizeof factors, steps));
  // Twelve values are 48 bytes, more than a step holds. The copy has to stop at params[7], which
  // gets 8, or the ninth value would run into steps[2].
  DWORD too_many[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  EXPECT_TRUE(SetStepParams(X_JPG_ENCODE, too_many, sizeof too_many, steps));
  EXPECT_EQ(steps[1].params[7], 8u);
  EXPECT_EQ(steps[2].code, X_SCALE);  // nothing written past the parameters
}

// Null and empty both give 0, which keeps "no extension" apart from -1 for an unknown one. "pcxx"
// shows that the whole string is compared and not just its first three letters.
TEST(PageTypeFromExtTest, JpegAndPcxByName) {
  struct Case {
    const char* extension;
    int type;
  } cases[] = {{"jpg", 7}, {"JPG", 7}, {"pcx", 10}, {"Pcx", 10}, {"", 0}, {nullptr, 0}, {"tif", -1}, {"pcxx", -1},
               {"?", -1}};
  for (const Case& c : cases) EXPECT_EQ(PageTypeFromExt(c.extension), c.type) << (c.extension ? c.extension : "null");
}

TEST_F(ConvertTest, AnEmptyPageFileIsDeletedAndAWrittenOneKept) {
  const char* dir = "C:\\FaxOut";
  ASSERT_TRUE(CreatePageDir(dir));
  WORD page = 0;
  PageFile empty = CreateUploadPageFile(dir, 2, "pcx", &page);
  ASSERT_TRUE(empty.open());
  EXPECT_EQ(page, 1);
  EXPECT_TRUE(RootFileExists("C:\\FaxOut\\CL2PG001.pcx"));
  ClosePageFile(empty);
  EXPECT_FALSE(RootFileExists("C:\\FaxOut\\CL2PG001.pcx"));
  // The number is 1 again because closing the empty file removed it, so an aborted page leaves no
  // gap in the numbering.
  PageFile written = CreateUploadPageFile(dir, 2, "jpg", &page);
  EXPECT_EQ(page, 1);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(written.handle, "x", 1, &n, nullptr));
  ClosePageFile(written);
  EXPECT_EQ(ReadRootFile("C:\\FaxOut\\CL2PG001.jpg"), "x");
  // Without a directory no file is opened, and the page number is set to 0 instead of keeping the
  // earlier 1.
  EXPECT_FALSE(CreateUploadPageFile("", 2, "jpg", &page).open());
  EXPECT_EQ(page, 0);
}

// The size includes the terminating null: "pcx" fits in 4 bytes but not in 3, and "pcxx" needs 5.
// An extension that doesn't fit becomes "?" and is not cut short, since a cut "pcxx" would pass
// for "pcx" and be read as type 10. The file opens either way.
TEST_F(ConvertTest, ADownloadPageKeepsOnlyAnExtensionThatFits) {
  WriteRootFile("C:\\Fax\\Send\\CL3PG001.pcx", "p");
  WriteRootFile("C:\\Fax\\Send\\CL3PG002.pcxx", "q");
  struct Case {
    int page;
    int size;
    const char* extension;
    int type;
  } cases[] = {{1, 4, "pcx", 10}, {1, 3, "?", -1}, {2, 4, "?", -1}, {2, 5, "pcxx", -1}};
  for (const Case& c : cases) {
    char extension[8] = "old";
    int count = 0;
    HANDLE file = OpenDownloadPageFile("C:\\Fax\\Send", c.page, extension, c.size, &count);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << c.page;
    CloseHandle(file);
    EXPECT_EQ(count, 2);
    EXPECT_STREQ(extension, c.extension) << c.page << " " << c.size;
    EXPECT_EQ(PageTypeFromExt(extension), c.type) << c.page << " " << c.size;
  }
  int count = 0;
  char extension[8];
  EXPECT_EQ(OpenDownloadPageFile("C:\\Fax\\Send", 3, extension, sizeof extension, &count), INVALID_HANDLE_VALUE);
}

}  // namespace
}  // namespace devgate::test

namespace devgate::test {
namespace {

// The model's section wins over the baselines when it has the key. Commas and blanks both separate
// values, missing ones become 0, and an eighth is dropped because the caller's array holds seven.
TEST_F(ConvertTest, MarginsComeFromTheModelOrTheBaselines) {
  struct Case {
    const char* ini;
    std::vector<SHORT> margins;
  } cases[] = {
      {"[Product Baselines]\nMargin2=10, 20 30\n", {10, 20, 30, 0, 0, 0, 0}},
      {"[Model 0]\nMargin2=1,2,3,4,5,6,7,8\n[Product Baselines]\nMargin2=9\n", {1, 2, 3, 4, 5, 6, 7}},
      {"[Model 0]\nMargin3=5\n", {0, 0, 0, 0, 0, 0, 0}},  // another paper's
  };
  for (const Case& c : cases) {
    WriteProductIni(c.ini);
    UpDnSession s;  // no management objects: 15 inches, paper 2's margins, pen class 1
    DWORD value1 = 9, pens = 0, object34 = 9;
    // Filled with -1 so that a slot the call leaves unwritten can't pass for a margin of 0.
    std::vector<SHORT> margins(7, -1);
    EXPECT_EQ(GetPageGeometry(s, &value1, &pens, margins.data(), &object34), 36000) << c.ini;
    EXPECT_EQ(margins, c.margins) << c.ini;
    EXPECT_EQ(pens, 1u);
    EXPECT_EQ(object34, 0u);
    EXPECT_EQ(value1, 0u);
  }
  // Each output pointer may be null, for a caller that wants just the returned length: 36000 for
  // 15 inches, or 2400 units to the inch.
  EXPECT_EQ(GetPageGeometry(UpDnSession{}, nullptr, nullptr, nullptr, nullptr), 36000);
}

}  // namespace
}  // namespace devgate::test
