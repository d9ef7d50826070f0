// Pipeline thumbnails with the real processor: a received page converted
// through its pipeline feeds the thumbnail pipeline from a step's peek, and
// the thumbnail rows land in the session's bitmap (read by ImageMagick), are
// notified and reach the client's row callback.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "devgate/devgate_utils.h"
#include "devgate/page/page_convert.h"
#include "devgate/tests/convert_fixture.h"
#include "devgate/tests/notify_sink.h"
#include "devgate/page/thumb_bitmap.h"
#include "devgate/page/thumb_pipeline.h"
#include "devgate/page/thumb_stored.h"
#include "devgate/updn/updn_types.h"
#include "platform/base/byte_order.h"
#include "platform/imageproc/tests/pnm_judge.h"
#include "platform/user/modal_loop.h"

namespace devgate::test {
namespace {

constexpr UINT kNotifyMessage = WM_USER + 40;

struct CallbackLog {
  std::vector<UpDnRowDesc> rows;
  VdiError answer = 0;
  int throw_at = -1;
};
CallbackLog* g_callback = nullptr;

VdiError RowCallback(HWND, UpDnRowDesc* row, DWORD) {
  g_callback->rows.push_back(*row);
  if (static_cast<int>(g_callback->rows.size()) == g_callback->throw_at) throw std::runtime_error("client fault");
  return g_callback->answer;
}

class PipelineThumbTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    ASSERT_EQ(LoadImageProcessor(), 0);
    current_ = this;
    g_callback = &callback_;
    out_.resize(10240);
    s_.outBuf = out_.data();
    s_.outSize = out_.size();
    s_.type = 0;
    s_.notifyWnd = sink_.hwnd();
    s_.notifyMsg = kNotifyMessage;
    s_.notifyMask = UDN_THUMBNAIL;
    s_.peekFunc = reinterpret_cast<LPVOID>(RowCallback);
    std::strcpy(s_.upload.path, "C:\\Pages");
    ASSERT_TRUE(CreatePageDir(s_.upload.path));
  }
  void TearDown() override {
    EndCurrentIPPage(s_, s_.upload.path);
    ConvertTest::TearDown();
  }
  // The handler's start of a page: its file, the conversion pipeline (whose
  // step `feed` feeds the thumbnail from its write side) and the thumbnail
  // pipeline.
  static VdiError NewPage(UpDnSession& s, const BYTE*) {
    PipelineThumbTest& t = *current_;
    WORD page = 0;
    TakePageFile(s, CreateUploadPageFile(s.upload.path, 4, t.extension_, &page));
    t.steps_[t.feed_].write_peek = ChainThumbPipeline;
    if (VdiError r = OpenIP("Fax Upload", &t.steps_, &s.conv.pipeline, &s, &t.traits_); r < 0) return r;
    IpSetEventMask(s.conv.pipeline, kIpMaskUpload);
    return OpenIP("Fax Upload", &t.thumb_steps_, &s.conv.thumbPipeline, &s, nullptr);
  }
  // A page format record, then the page's bytes in data records.
  DWORD Records(const std::vector<BYTE>& page, std::size_t per_record, bool end) {
    s_.buf.assign(36, 0);
    for (std::size_t at = 0; at < page.size(); at += per_record) {
      std::size_t n = std::min(per_record, page.size() - at);
      BYTE head[4] = {1, 0, 0, 0};
      lumaro::StoreLE16(head + 2, static_cast<std::uint16_t>(n));
      s_.buf.insert(s_.buf.end(), head, head + 4);
      s_.buf.insert(s_.buf.end(), page.begin() + static_cast<std::ptrdiff_t>(at),
                    page.begin() + static_cast<std::ptrdiff_t>(at + n));
    }
    if (end) {
      s_.buf.push_back(2);
      s_.buf.resize(s_.buf.size() + 11, 0);
    }
    return static_cast<DWORD>(s_.buf.size());
  }
  void Pump() {
    lumaro::user::PumpMessagesUntil([] { return false; }, 30);
  }
  // The session's thumbnail as a BMP file of the root.
  std::string ThumbnailFile(const char* name) {
    HANDLE f = CreateFile(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD length = WriteThumbBitmap(s_.thumbBitmap, f);
    CloseHandle(f);
    EXPECT_GT(length, 54u);
    return root_.HostPath(name);
  }

  static PipelineThumbTest* current_;
  UpDnSession s_;
  std::vector<BYTE> out_;
  NotifySink sink_{kNotifyMessage};
  CallbackLog callback_;
  IpStepList steps_, thumb_steps_;
  std::size_t feed_ = 0;
  IpTraits traits_{};
  const char* extension_ = "pcx";
};
PipelineThumbTest* PipelineThumbTest::current_ = nullptr;

IpStep Step(DWORD code, DWORD param = 0) {
  IpStep s{};
  s.code = code;
  s.params[0] = param;
  return s;
}

TEST_F(PipelineThumbTest, AFaxPageDrawsItsThumbnailWhileItIsConverted) {
  // 1728 grey pixels a row at 200 by 100 dpi, a black block at columns
  // 400 to 799 and rows 40 to 79; thresholded, then coded as PCX, the
  // bi-level rows feeding the thumbnail.
  const int pixels = 1728, rows = 120;
  std::vector<BYTE> page(static_cast<std::size_t>(pixels) * rows, 0xFF);
  for (int y = 40; y < 80; ++y) std::fill_n(page.begin() + y * pixels + 400, 400, BYTE{0});
  steps_ = {Step(X_GRAY_2_BI, 128), Step(X_PCX_ENCODE)};
  thumb_steps_ = MonoThumbSteps();
  traits_ = IpTraits{pixels, 8, 1, 200 << 16, 100 << 16, -1, -1, 1};
  ASSERT_EQ(ConsumeImageDataRecs(s_, NewPage, Records(page, 30 * pixels, false)), 0);
  Pump();
  // 120 rows at 150 / 1728 across and twice that down are 20.8 rows: the
  // 20 whole ones have come.
  ASSERT_NE(s_.thumbBitmap, nullptr);
  ASSERT_EQ(callback_.rows.size(), 20u);
  for (const UpDnRowDesc& r : callback_.rows) {
    EXPECT_EQ(r.kind, kThumbKindMono);
    EXPECT_EQ(r.bits, 8);
    EXPECT_EQ(r.pixels, 150u);
  }
  EXPECT_EQ(callback_.rows.back().rowIndex, 20u);
  EXPECT_EQ(sink_.Count(UDN_THUMBNAIL), 20);
  EXPECT_EQ(sink_.Last(UDN_THUMBNAIL), (20 << 16) | 150);

  std::string bmp = ThumbnailFile("C:\\thumb.bmp"), out;
  // Row 10 of the thumbnail covers page rows 57 to 63, column 52 page
  // columns 599 to 610: inside the block; column 10 is white. 72 dpi is
  // 2835 pixels a metre.
  ASSERT_EQ(imageproc::test::RunCommand("identify -format '%w %h %[fx:round(resolution.x*100)] %[pixel:p{52,10}] "
                                        "%[pixel:p{10,10}] %[pixel:p{52,2}]' " + bmp,
                                        &out),
            0);
  EXPECT_EQ(out, "150 20 2835 srgb(0,0,0) srgb(255,255,255) srgb(255,255,255)");

  // The page's end ends the page: its file is written, the thumbnail freed.
  s_.buf.assign(12, 0);
  s_.buf[0] = 2;
  ASSERT_EQ(ConsumeImageDataRecs(s_, nullptr, 12), 0);
  EXPECT_EQ(s_.thumbBitmap, nullptr);
  imageproc::test::Pnm p;
  ASSERT_TRUE(imageproc::test::Judge("pcxtoppm " + root_.HostPath("C:\\Pages\\CL4PG001.pcx") + " 2>/dev/null", &p));
  EXPECT_EQ(p.width, pixels);
  EXPECT_EQ(p.height, rows);
}

TEST_F(PipelineThumbTest, AColourPageIsStoredBlueGreenRed) {
  // RGB rows: red on the left half, blue on the right; converted to YCbCr
  // (which feeds the thumbnail) and coded as JPEG.
  const int pixels = 600, rows = 40;
  std::vector<BYTE> page(static_cast<std::size_t>(pixels) * 3 * rows);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < pixels; ++x) {
      BYTE* p = &page[(static_cast<std::size_t>(y) * pixels + x) * 3];
      p[0] = x < pixels / 2 ? 255 : 0;
      p[1] = 0;
      p[2] = x < pixels / 2 ? 0 : 255;
    }
  }
  steps_ = {Step(X_CNV_COLOR_SPACE, 3), Step(X_JPG_ENCODE, 90)};
  thumb_steps_ = ColourThumbSteps();
  traits_ = IpTraits{pixels, 24, 3, 300 << 16, 300 << 16, -1, -1, 1};
  extension_ = "jpg";
  ASSERT_EQ(ConsumeImageDataRecs(s_, NewPage, Records(page, 20 * pixels * 3, false)), 0);
  ASSERT_EQ(callback_.rows.size(), 10u);  // 40 rows at 150 / 600
  EXPECT_EQ(callback_.rows[0].kind, kThumbKindColour);
  EXPECT_EQ(callback_.rows[0].bits, 24);
  const BYTE* row = callback_.rows[0].row;
  auto near = [](BYTE got, int want) { return std::abs(got - want) <= 2; };
  EXPECT_TRUE(near(row[0], 0) && near(row[1], 0) && near(row[2], 255)) << int(row[0]) << " " << int(row[1]) << " " << int(row[2]);
  const BYTE* right = row + 3 * 149;
  EXPECT_TRUE(near(right[0], 255) && near(right[1], 0) && near(right[2], 0));
}

TEST_F(PipelineThumbTest, TheClientsAnswersStopTheTransferOrAreReturned) {
  struct Case {
    const char* what;
    WORD type;
    VdiError answer;
    int throw_at;
    VdiError result, stop;
    bool callback_kept;
  } cases[] = {
      {"the stop button", 0, kUpDnStopPressed, -1, 0, kUpDnStopPressed, true},
      {"another answer is returned", 0, -5, -1, -5, 0, true},
      {"any answer stops a Color Copy Print session", 16, -5, -1, 0, -5, true},
      {"a callback that throws is removed", 0, 0, 1, 0, 0, false},
  };
  const BYTE rgb[6] = {1, 2, 3, 4, 5, 6};
  for (const Case& c : cases) {
    UpDnSession s;
    CallbackLog log;
    log.answer = c.answer;
    log.throw_at = c.throw_at;
    g_callback = &log;
    s.type = c.type;
    s.peekFunc = reinterpret_cast<LPVOID>(RowCallback);
    IpTraits traits{2, 24, 3, 0, 0, -1, -1, 1};
    EXPECT_EQ(AddPipelineThumbRow(s, traits, 6, rgb, kThumbKindColour), c.result) << c.what;
    EXPECT_EQ(s.stopCode, c.stop) << c.what;
    EXPECT_EQ(s.peekFunc != nullptr, c.callback_kept) << c.what;
    ASSERT_EQ(log.rows.size(), 1u) << c.what;
    EXPECT_EQ(std::vector<BYTE>(log.rows[0].row, log.rows[0].row + 6), (std::vector<BYTE>{3, 2, 1, 6, 5, 4}))
        << c.what;
  }
  g_callback = &callback_;
}

TEST_F(PipelineThumbTest, RowsBeyondTheBitmapAreDropped) {
  // 17 pixels give 17 x 150 / 85 = 30 rows.
  UpDnSession s;
  std::vector<BYTE> row(17, 0x80);
  IpTraits traits{17, 8, 1, 0, 0, -1, -1, 1};
  for (int i = 0; i < 30; ++i) ASSERT_EQ(AddPipelineThumbRow(s, traits, 17, row.data(), kThumbKindMono), 0) << i;
  EXPECT_EQ(AddPipelineThumbRow(s, traits, 17, row.data(), kThumbKindMono), 1);
  auto* block = static_cast<BYTE*>(GlobalLock(s.thumbBitmap));
  EXPECT_EQ(lumaro::LoadLE16(block + kThumbRowsAt), 30);
  EXPECT_EQ(lumaro::LoadLE32(block + kThumbHeadersAt + 14 + 8), 30u);
  GlobalUnlock(s.thumbBitmap);
}

// ChainThumbPipeline against a processor whose answers the test writes.
class ChainTest : public ConvertTest {
 protected:
  void SetUp() override {
    ConvertTest::SetUp();
    table_ = processor_.Table();
    SetImageProcessorForTest(&table_);
    ASSERT_EQ(LoadImageProcessor(), 0);
    processor_.client.session = &s_;
    s_.conv.thumbPipeline = 9;
  }
  RecordingProcessor processor_;
  ImageProcTable table_{};
  UpDnSession s_;
};

TEST_F(ChainTest, TheThumbnailPipelineIsFedUntilTheBytesAreUsedOrItStops) {
  struct Case {
    const char* what;
    std::function<WORD(IpConvertCall&)> convert;
    std::size_t calls;
  } cases[] = {
      {"100 bytes a call", [](IpConvertCall& c) -> WORD { c.used = std::min<DWORD>(c.available, 100); return 0; }, 3},
      {"done", [](IpConvertCall&) -> WORD { return kIpEventDone; }, 1},
      {"an input error", [](IpConvertCall&) -> WORD { return kIpEventDataError; }, 1},
      {"no progress and no event", [](IpConvertCall&) -> WORD { return 0; }, 1},
      {"an exception", [](IpConvertCall&) -> WORD { throw std::runtime_error("processor fault"); }, 1},
  };
  const std::vector<BYTE> row(250, 0);
  const IpTraits traits{1728, 1, 1, 200 << 16, 100 << 16, -1, -1, 1};
  for (const Case& c : cases) {
    processor_.log.clear();
    processor_.client.chained = 0;
    processor_.convert = c.convert;
    ChainThumbPipeline(7, &traits, static_cast<DWORD>(row.size()), row.data(), 0);
    EXPECT_EQ(processor_.client.chained, 9u) << c.what;
    ASSERT_FALSE(processor_.log.empty()) << c.what;
    EXPECT_EQ(processor_.log[0], "traits 1728 1") << c.what << ": the first call gives the traits";
    EXPECT_EQ(processor_.log.size() - 1, c.calls) << c.what;
    // Later calls go straight to the chained pipeline.
    processor_.log.clear();
    processor_.convert = [](IpConvertCall& call) -> WORD { call.used = call.available; return 0; };
    ChainThumbPipeline(7, &traits, 10, row.data(), 250);
    EXPECT_EQ(processor_.log, (std::vector<std::string>{"convert 10"})) << c.what;
  }
  // A session without a thumbnail pipeline chains nothing.
  processor_.log.clear();
  processor_.client.chained = 0;
  s_.conv.thumbPipeline = 0;
  ChainThumbPipeline(7, &traits, 10, row.data(), 0);
  EXPECT_TRUE(processor_.log.empty());
}

}  // namespace
}  // namespace devgate::test
