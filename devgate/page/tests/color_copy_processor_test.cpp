// The "ColorPCL" module's colour copy processor as the copy print uses it:
// a JPEG page decoded for its steps and peeks comes out as a JPEG page that
// djpeg reads, the peeks get the processor's own handle, and the thumbnail
// list keeps its rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "devgate/page/imgp_color.h"
#include "devgate/tests/convert_fixture.h"
#include "platform/imageproc/tests/pnm_judge.h"

namespace devgate::test {
namespace {

using Bytes = std::vector<BYTE>;
using imageproc::test::Judge;
using imageproc::test::Pnm;

struct PeekSeen {
  IpHandle handle = 0;
  void* client = nullptr;  // the client data the handle reaches
  DWORD bytes = 0;
};
PeekSeen& Seen() {
  static PeekSeen seen;
  return seen;
}

void RecordPeek(IpHandle pipeline, const IpTraits*, DWORD count, const BYTE*, DWORD) {
  PeekSeen& s = Seen();
  s.handle = pipeline;
  s.bytes += count;
  const ImageProcTable* t = ColorCopyProcessor();
  void* data = nullptr;
  if (t && t->ipClientData(pipeline, &data) == kIpOk) s.client = data;
}

// All the input at once, then calls without input until done; the output
// put at the positions the processor gives.
Bytes ConvertAll(const ImageProcTable& t, IpHandle handle, const Bytes& input) {
  Bytes out, piece(1 << 16);
  DWORD used = 0, next = 0, produced = 0, position = 0;
  WORD events = t.ipConvert(handle, static_cast<DWORD>(input.size()), input.data(), &used, &next,
                            static_cast<DWORD>(piece.size()), piece.data(), &produced, &position);
  for (int i = 0;; ++i) {
    if (produced) {
      if (out.size() < position + produced) out.resize(position + produced);
      std::copy(piece.begin(), piece.begin() + produced, out.begin() + position);
    }
    if ((events & (kIpEventDone | kIpEventFatal | kIpEventDataError)) || i > 64) break;
    events = t.ipConvert(handle, 0, nullptr, &used, &next, static_cast<DWORD>(piece.size()), piece.data(), &produced,
                         &position);
  }
  return out;
}

class ColorCopyProcessorTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    WriteProductIni(std::string(kModuleNames) + "ColorPCL=cpcl:1,dll,C:\\Program Files\\Lumaro\n");
    Seen() = PeekSeen{};
  }
  void TearDown() override {
    while (ColorCopyProcessorLoadCount() > 0) UnloadColorCopyProcessor();
    ConvertTest::TearDown();
  }
};

TEST_F(ColorCopyProcessorTest, AJpegPageDecodedForItsPeeksReachesThePrinterAsJpeg) {
  std::string ppm = root_.HostPath("C:\\page.ppm"), jpg = root_.HostPath("C:\\page.jpg");
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n40 24\n255\n";
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 40; ++x) out << static_cast<char>(x * 6) << static_cast<char>(y * 10) << static_cast<char>(200);
  }
  ASSERT_EQ(std::system(("cjpeg -quality 95 " + ppm + " > " + jpg).c_str()), 0);
  std::ifstream file(jpg, std::ios::binary);
  Bytes page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

  ASSERT_EQ(LoadColorCopyProcessor(), 0);
  const ImageProcTable& t = *ColorCopyProcessor();
  IpStep decode{};
  decode.code = X_JPG_DECODE;
  decode.write_peek = RecordPeek;
  IpHandle handle = 0;
  ASSERT_EQ(t.ipStartPipeline(1, &decode, kIpClientDataSize, &handle), kIpOk);
  void* client = nullptr;
  ASSERT_EQ(t.ipClientData(handle, &client), kIpOk);
  Bytes printed = ConvertAll(t, handle, page);
  IpTraits in{}, out{};
  ASSERT_EQ(t.ipReadTraits(handle, &in, &out), kIpOk);
  t.ipEndPipeline(handle);

  EXPECT_EQ(Seen().handle, handle) << "the peek gets the handle its caller knows";
  EXPECT_EQ(Seen().client, client) << "and reaches the pipeline's client data through it";
  EXPECT_EQ(Seen().bytes, 40u * 24u * 3u) << "the decoded rows";
  EXPECT_EQ(in.bits, 24);
  EXPECT_EQ(out.pixels, 0) << "the output is a file image";

  std::string got = root_.HostPath("C:\\printed.jpg");
  imageproc::test::WriteBytes(got, printed);
  Pnm a, b;
  ASSERT_TRUE(Judge("djpeg -ppm " + got, &a)) << "djpeg reads what the printer gets";
  ASSERT_TRUE(Judge("djpeg -ppm " + jpg, &b));
  ASSERT_EQ(a.width, 40);
  ASSERT_EQ(a.height, 24);
  ASSERT_EQ(a.samples.size(), b.samples.size());
  long total = 0;
  for (std::size_t i = 0; i < a.samples.size(); ++i) total += std::abs(a.samples[i] - b.samples[i]);
  EXPECT_LT(total / static_cast<long>(a.samples.size()), 4);
}

TEST_F(ColorCopyProcessorTest, TheThumbnailListKeepsItsRows) {
  ASSERT_EQ(LoadColorCopyProcessor(), 0);
  const ImageProcTable& t = *ColorCopyProcessor();
  IpStep steps[2]{};
  steps[0].code = X_THUMB;
  steps[0].params[0] = 150;
  steps[1].code = X_CNV_COLOR_SPACE;
  steps[1].params[0] = 2;
  steps[1].write_peek = RecordPeek;
  IpHandle handle = 0;
  ASSERT_EQ(t.ipStartPipeline(2, steps, kIpClientDataSize, &handle), kIpOk);
  const IpTraits rows = {10, 24, 3, 300 << 16, 300 << 16, 4, 0, 1};
  ASSERT_EQ(t.ipSetInputTraits(handle, &rows), kIpOk);
  Bytes printed = ConvertAll(t, handle, Bytes(10 * 4 * 3, 128));
  IpTraits in{}, out{};
  ASSERT_EQ(t.ipReadTraits(handle, &in, &out), kIpOk);
  t.ipEndPipeline(handle);
  EXPECT_EQ(out.pixels, 10) << "rows, not a file image";
  EXPECT_EQ(out.bits, 24);
  EXPECT_EQ(printed.size(), 10u * 4u * 3u);
  EXPECT_EQ(Seen().handle, handle);
}

}  // namespace
}  // namespace devgate::test
