// Debug peeks: which INI values set one up, and a peek's file.
#include <gtest/gtest.h>

#include "devgate/page/imgp_debug_peeks.h"
#include "devgate/tests/convert_fixture.h"
#include "platform/imageproc/tests/pnm_judge.h"

namespace devgate::test {
namespace {

// Tests the two text parsers behind the peek settings, then a whole conversion with a peek
// attached. PeekFileName and TransformFromText are checked by tables, where an empty name or -1
// means refused. The last test writes the settings to the product INI before it opens the
// converter, because OpenIP hooks the peeks into the caller's step list and CloseIP takes them out
// again.
TEST(DebugPeekNamesTest, OnlyOneNumberConversionIsFilledIn) {
  struct Case {
    const char* format;
    const char* name;
  } cases[] = {
      {"C:\\peek%d.raw", "C:\\peek3.raw"}, {"%d", "3"},         {"C:\\peek.raw", ""},
      {"C:\\%s.raw", ""},                  {"C:\\%n%d", ""},    {"C:\\%d%d", ""},
      {"C:\\%d%%", ""},                    {"C:\\%", ""},       {"C:\\%5d", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(PeekFileName(c.format, 3), c.name) << c.format;
}

TEST(DebugPeekNamesTest, TransformsByNameOrNumber) {
  struct Case {
    const char* text;
    // Names match in either case, and numbers only in their plain form up to 17: "007" is refused
    // although its value is 7.
    int code;
  } cases[] = {{"X_JPG_DECODE", 7}, {"x_crop", 17}, {"7", 7}, {"17", 17}, {"18", -1}, {"X_NONE", -1}, {"", -1},
               {"007", -1}};
  for (const Case& c : cases) EXPECT_EQ(TransformFromText(c.text), c.code) << c.text;
}

TEST_F(ConvertTest, APeekWritesTheDecodersOutputToItsFile) {
  // Of the three entries only the first can make a file here: the second is malformed, and the
  // third names a transform that is not in the step list.
  WriteProductIni(std::string(kModuleNames) +
                  "[Monitor IP: Peek Test]\nany=X_JPG_DECODE, 0, C:\\peek%d.raw\nbad=X_JPG_DECODE 0 C:\\%s\n"
                  "none=X_SCALE,1,C:\\scale%d.raw\n");
  std::string pgm = root_.HostPath("C:\\in.pgm"), jpg = root_.HostPath("C:\\in.jpg");
  imageproc::test::WriteBytes(pgm, std::vector<std::uint8_t>{'P', '5', ' ', '4', ' ', '2', ' ', '2', '5', '5', '\n',
                                                             0, 50, 100, 150, 200, 250, 255, 0});
  std::string log;
  ASSERT_EQ(imageproc::test::RunCommand("cjpeg -quality 100 " + pgm + " > " + jpg, &log), 0);
  std::string stream = ReadRootFile("C:\\in.jpg");
  ASSERT_EQ(LoadImageProcessor(), 0);
  IpStep decode{};
  decode.code = X_JPG_DECODE;
  IpStepList steps = {decode, IpStep{}};
  steps[1].code = X_PCX_ENCODE;
  IpHandle h = 0;
  ASSERT_EQ(OpenIP("Peek Test", &steps, &h, nullptr, nullptr), 0);
  EXPECT_NE(steps[0].write_peek, nullptr);
  IpConvertCall call;
  std::vector<BYTE> out(4096);
  // The second call has no input and zero bytes available, which tells the converter that the
  // stream has ended so that it can flush what it holds.
  for (const BYTE* input : {reinterpret_cast<const BYTE*>(stream.data()), static_cast<const BYTE*>(nullptr)}) {
    call.available = input ? static_cast<DWORD>(stream.size()) : 0;
    call.input = input;
    call.space = static_cast<DWORD>(out.size());
    call.output = out.data();
    ASSERT_TRUE(IpConvert(h, call));
  }
  // CloseIP changes the steps, so the list must outlive the handle.
  CloseIP(&h);
  EXPECT_EQ(steps[0].write_peek, nullptr);  // put back
  std::string rows = ReadRootFile("C:\\peek1.raw");
  // Four by two grey pixels at one byte each make 8 bytes, so the peek saw decoded samples and not
  // the PCX output.
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_NEAR(static_cast<BYTE>(rows[0]), 0, 3);
  EXPECT_NEAR(static_cast<BYTE>(rows[5]), 250, 3);
  EXPECT_FALSE(RootFileExists("C:\\scale2.raw"));
}

}  // namespace
}  // namespace devgate::test
