// The page triplets with fixture pages handed to the session: the image
// information and buffer sizes, memory transfers judged by netpbm's reading
// of the same page, the strips of a letter page, native transfers judged by
// ImageMagick, and hostile headers.
#include "scan/scanport/tests/twain_page_fixture.h"

namespace scanport::test {
namespace {

using lumaro::twain::MemoryTransfer;
using lumaro::twain::NativeTransfer;
using lumaro::twain::TransferMemory;
using lumaro::twain::TransferNative;

// Used as a buffer length, this gives the strips of the letter page: 1048576 / 7652 bytes a row is
// 137 whole rows, with 252 bytes left over.
constexpr std::uint32_t kMegabyte = 1 << 20;

// A transferred index or bit as the fixture's palette shows it.
BYTE GreyOf(const Bmp& page, unsigned index) { return page[54 + 4 * index + 1]; }

// Compares every pixel the transfer gave with netpbm's reading; the first
// difference, or "" when there is none.
std::string FirstDifference(const MemoryTransfer& t, const Bmp& page, const Pnm& pnm, bool inverted) {
  // The loops below index both images by the size of netpbm's, so a difference in size has to end
  // the comparison before any row is read.
  if (t.image.width != pnm.width || t.image.height != pnm.height) return "size differs";
  // Offset 28 is the header's bit count: 14 bytes of file header, then 14 into the information
  // header.
  int bits = lumaro::LoadLE16(page.data() + 28);
  // Netpbm's rows have no padding, unlike the transferred ones. A 1001 pixel row takes 3003 bytes
  // as '6', 1001 as '5' and 126 as packed bits, while the transfer pads the packed row to 128.
  std::size_t pnm_row = pnm.kind == '6' ? 3 * pnm.width : pnm.kind == '5' ? pnm.width : (pnm.width + 7) / 8;
  for (int y = 0; y < pnm.height; ++y) {
    const BYTE* got = t.image.rows.data() + y * t.image.bytes_per_row;
    const BYTE* want = pnm.rows.data() + y * pnm_row;
    for (int x = 0; x < pnm.width; ++x) {
      bool same;
      if (bits == 24) {
        // The transferred colour bytes are compared with the PPM's directly, so they must come as
        // red, green, blue, although a bitmap stores them as blue, green, red.
        same = std::memcmp(got + 3 * x, want + 3 * x, 3) == 0;
      } else if (bits == 8) {
        // ~ works on an int, so the cast cuts the result back to a byte: index 0x10 transferred
        // inverted arrives as 0xEF and becomes 0x10 again.
        BYTE index = inverted ? static_cast<BYTE>(~got[x]) : got[x];
        same = GreyOf(page, index) == want[x];
      } else {
        // The leftmost pixel is the highest bit: x = 10 is byte 1, shifted right by 5. PBM packs
        // its bits the same way.
        unsigned bit = (got[x / 8] >> (7 - x % 8)) & 1;
        if (inverted) bit ^= 1;
        bool black = (want[x / 8] >> (7 - x % 8)) & 1;
        // In a PBM a set bit is black, whatever the page's palette says. The page's bit therefore
        // goes through the palette first, and an entry darker than 128 counts as black.
        same = (GreyOf(page, bit) < 128) == black;
      }
      if (!same) return "pixel " + std::to_string(x) + "," + std::to_string(y);
    }
  }
  return "";
}

class TwainTransferTest : public TwainPageTest {};

TEST_F(TwainTransferTest, ImageInformationFollowsThePageHeader) {
  struct Case {
    const char* what;
    std::string command;
    TW_INT16 pixel_type, samples, bits_per_sample, bits;
    TW_INT32 width;
    // The numbers follow from the row's bytes without padding, plus 100. The minimum is that sum
    // but at least 31200: 42000 + 100 = 42100 for the wide page. The preferred size is 100 times
    // the sum, at most 4000000: 7650 + 100 gives 775000, 1001 + 100 gives 110100, and 126 + 100
    // gives 22600.
    TW_UINT32 min_buf, preferred;
  } cases[] = {
      {"colour, 2550 wide", "convert -size 2550x20 xc:orange BMP3:-", TWPT_RGB, 3, 8,
       24, 2550, 31200, 775000},
      {"colour, 14000 wide", "convert -size 14000x2 xc:orange BMP3:-", TWPT_RGB, 3, 8,
       24, 14000, 42100, 4000000},
      {"grey", "pgmramp -lr 1001 20 | ppmtobmp", TWPT_GRAY, 1,
       8, 8, 1001, 31200, 110100},
      {"bi-level", "pbmmake -g 1001 20 | ppmtobmp -bpp 1",
       TWPT_BW, 1, 1, 1, 1001, 31200, 22600},
  };
  for (const Case& c : cases) {
    ReadyForPage();
    Bmp page = MakePage("info", c.command);
    // A page with no more than its 54 header bytes means the shell command failed, which is better
    // reported here than as a strange answer of the source.
    ASSERT_GT(page.size(), 54u) << c.what;
    HandPage(page);
    TW_IMAGEINFO info{};
    ASSERT_EQ(ImageInfo(info), std::make_pair(TW_UINT16{TWRC_SUCCESS}, TW_UINT16{TWCC_SUCCESS})) << c.what;
    EXPECT_EQ(+info.PixelType, c.pixel_type) << c.what;
    EXPECT_EQ(+info.SamplesPerPixel, c.samples) << c.what;
    EXPECT_EQ(+info.BitsPerSample[0], c.bits_per_sample) << c.what;
    EXPECT_EQ(+info.BitsPerPixel, c.bits) << c.what;
    EXPECT_EQ(+info.ImageWidth, c.width) << c.what;
    // 5906 pixels a metre: 150.0127 dots an inch.
    EXPECT_EQ(+info.XResolution.Whole, 150) << c.what;
    // Frac counts 65536ths. 5906 / 39.37 is 150.0127, and 0.0127 * 65536 is 832; counting with
    // 0.0254 metres to the inch would give 812, so the factor matters.
    EXPECT_EQ(+info.XResolution.Frac, 832) << c.what;
    TW_SETUPMEMXFER setup{};
    ASSERT_EQ(app_->Send(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &setup), TWRC_SUCCESS) << c.what;
    EXPECT_EQ(+setup.MinBufSize, c.min_buf) << c.what;
    EXPECT_EQ(+setup.Preferred, c.preferred) << c.what;
    EXPECT_EQ(+setup.MaxBufSize, 4000000u) << c.what;
    TW_PENDINGXFERS pending{};
    // The reset drops the page and takes the session back to state 5, so the disable below is
    // accepted without AllowDisable.
    ASSERT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->Send(DG_CONTROL, DAT_SETUPMEMXFER, MSG_GET, &setup), TWRC_SUCCESS) << c.what;
    EXPECT_EQ(+setup.Preferred, 31200u) << c.what << ": the sizes return to 31200 when the run ends";
    ASSERT_EQ(app_->Disable(), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->CloseSource(), TWRC_SUCCESS) << c.what;
  }
}

TEST_F(TwainTransferTest, ImageInformationInStateFiveIsASequenceError) {
  OpenSource();
  // No Pump follows, so the posted start is not dispatched and the session is still in state 5
  // when the image information is asked for.
  ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS);
  TW_IMAGEINFO info{};
  EXPECT_EQ(ImageInfo(info), std::make_pair(TW_UINT16{TWRC_FAILURE}, TW_UINT16{TWCC_SEQERROR}));
}

TEST_F(TwainTransferTest, MemoryStripsEqualNetpbmsRows) {
  struct Case {
    const char* what;
    std::string command;
    bool top_down;
    TW_UINT16 flavor;
    const char* invert_grey;
    // What the comparison has to undo, worked out by hand from flavour, depth and switch: vanilla
    // rows come as stored, chocolate bi-level rows inverted, chocolate grey rows inverted only
    // with InvertGrayscale.
    bool inverted;
  } cases[] = {
      {"colour 2550 (pad 2), bottom-up", "convert -size 2550x30 gradient:red-blue BMP3:-", false, TWPF_CHOCOLATE, "FALSE", false},
      {"colour 2549 (pad 1), top-down", "convert -size 2549x30 plasma:fractal -seed 7 BMP3:-", true, TWPF_CHOCOLATE, "FALSE", false},
      {"grey 2549 as stored", "pgmramp -lr 2549 30 | ppmtobmp", false, TWPF_CHOCOLATE, "FALSE", false},
      {"grey 2550 inverted with InvertGrayscale", "pgmramp -lr 2550 30 | ppmtobmp", true,
       TWPF_CHOCOLATE, "TRUE", true},
      {"grey vanilla never inverted", "pgmramp -lr 1001 30 | ppmtobmp", false, TWPF_VANILLA, "TRUE", false},
      {"bi-level 1001, chocolate inverted", "pbmmake -g 1001 300 | ppmtobmp -bpp 1", false, TWPF_CHOCOLATE, "FALSE", true},
      {"bi-level 1001 top-down, chocolate inverted", "pbmmake -g 1001 300 | ppmtobmp -bpp 1", true, TWPF_CHOCOLATE, "FALSE", true},
      {"bi-level vanilla as stored", "pbmmake -g 1001 300 | ppmtobmp -bpp 1", false, TWPF_VANILLA, "FALSE", false},
  };
  for (const Case& c : cases) {
    // The key outlives the session in the product INI, so each case writes its own value, and does
    // so before the source is opened.
    SetApplicationKey("InvertGrayscale", c.invert_grey);
    ReadyForPage(c.flavor);
    Bmp stored = MakePage("mem", c.command);
    Bmp page = c.top_down ? TopDown(stored) : stored;
    // Netpbm reads the very bytes handed to the session, after the flip, so both sides start from
    // the same row order in the file.
    Pnm pnm = Netpbm(page);
    ASSERT_GT(pnm.width, 0) << c.what;
    HandPage(page);
    // A small buffer, so that the page comes in several strips.
    MemoryTransfer t = TransferMemory(*app_, 20000, false);
    EXPECT_EQ(t.result, TWRC_XFERDONE) << c.what << " " << t.condition;
    // This is why the bi-level pages have 300 rows: 20000 bytes hold 156 of their 128-byte rows,
    // so 30 rows would fit in one strip. Colour rows of 7652 bytes come two to a strip.
    EXPECT_GT(t.strips.size(), 1u) << c.what;
    EXPECT_EQ(FirstDifference(t, page, pnm, c.inverted), "") << c.what;
    TW_PENDINGXFERS pending{};
    ASSERT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS) << c.what;
    EXPECT_EQ(+pending.Count, 0) << c.what;
    ASSERT_EQ(app_->Disable(), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->CloseSource(), TWRC_SUCCESS) << c.what;
  }
}

TEST_F(TwainTransferTest, ALetterPageComesIn137RowStrips) {
  ReadyForPage();
  Bmp page = MakePage("letter", "convert -size 2550x3300 gradient:yellow-navy BMP3:-");
  // Kept for the second half of the test, which has to hand over the same bytes again after this
  // page's transfer has ended.
  Bmp copy = page;
  HandPage(page);
  TW_IMAGEMEMXFER none{};
  // TWMF_APPOWNS only says who owns the memory. Without TWMF_POINTER or TWMF_HANDLE nothing tells
  // how to read the address, so the buffer is refused although its length would do.
  none.Memory = {TWMF_APPOWNS, kMegabyte, page.data()};
  EXPECT_EQ(Answer(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &none),
            std::make_pair(TW_UINT16{TWRC_FAILURE}, TW_UINT16{TWCC_BADVALUE})) << "neither flag";
  // One byte less than a row: 2550 * 3 = 7650, padded to a multiple of 4, is 7652. A strip holds
  // whole rows, so a buffer that cannot take one is refused.
  std::vector<BYTE> small(7651);
  TW_IMAGEMEMXFER below{};
  below.Memory = {TWMF_APPOWNS | TWMF_POINTER, static_cast<TW_UINT32>(small.size()), small.data()};
  EXPECT_EQ(Answer(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &below),
            std::make_pair(TW_UINT16{TWRC_FAILURE}, TW_UINT16{TWCC_BADVALUE})) << "below one stride";
  TW_IMAGEMEMXFER null_pointer{};
  null_pointer.Memory = {TWMF_APPOWNS | TWMF_POINTER, kMegabyte, nullptr};
  EXPECT_EQ(Answer(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &null_pointer),
            std::make_pair(TW_UINT16{TWRC_FAILURE}, TW_UINT16{TWCC_BADVALUE})) << "a null pointer";
  // A block smaller than its stated length: only the block's bytes count.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 7000);
  TW_IMAGEMEMXFER short_block{};
  // The stated length is a megabyte but the block has 7000 bytes, less than one row. Trusting the
  // length would write far beyond the block.
  short_block.Memory = {TWMF_APPOWNS | TWMF_HANDLE, kMegabyte,
                        reinterpret_cast<TW_MEMREF>(static_cast<std::uintptr_t>(block.Value()))};
  EXPECT_EQ(Answer(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &short_block),
            std::make_pair(TW_UINT16{TWRC_FAILURE}, TW_UINT16{TWCC_BADVALUE})) << "a block below one stride";
  // The block still belongs to the application after the refusal, so the test frees it.
  GlobalFree(block);
  // The refused buffers left the transfer at its start.
  MemoryTransfer t = TransferMemory(*app_, kMegabyte, false);
  ASSERT_EQ(t.result, TWRC_XFERDONE);
  ASSERT_EQ(t.strips.size(), 25u);  // 24 of 137 rows, then 12
  for (std::size_t i = 0; i < t.strips.size(); ++i) {
    const TW_IMAGEMEMXFER& s = t.strips[i];
    EXPECT_EQ(+s.BytesPerRow, 7652u) << i;
    EXPECT_EQ(+s.Columns, 2550u) << i;
    EXPECT_EQ(+s.Rows, i + 1 < t.strips.size() ? 137u : 12u) << i;
    // The offset counts the rows already delivered: 24 full strips make 24 * 137 = 3288, which
    // leaves 3300 - 3288 = 12 rows for the last.
    EXPECT_EQ(+s.YOffset, i + 1 < t.strips.size() ? 137u * i : 3288u) << i;
    EXPECT_EQ(+s.BytesWritten, +s.Rows * 7652u) << i;
  }
  TW_IMAGEMEMXFER again{};
  std::vector<BYTE> buffer(kMegabyte);
  again.Memory = {TWMF_APPOWNS | TWMF_POINTER, kMegabyte, buffer.data()};
  // Asking again after TWRC_XFERDONE delivers the last strip a second time, with the same offset
  // and again TWRC_XFERDONE; the transfer neither fails nor starts over until MSG_ENDXFER.
  EXPECT_EQ(app_->Send(DG_IMAGE, DAT_IMAGEMEMXFER, MSG_GET, &again), TWRC_XFERDONE);
  EXPECT_EQ(+again.YOffset, 3288u);
  EXPECT_EQ(+again.Rows, 12u);
  EXPECT_EQ(+again.BytesWritten, 12u * 7652u);
  TW_PENDINGXFERS pending{};
  ASSERT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS);
  ASSERT_EQ(app_->Disable(), TWRC_SUCCESS);
  ASSERT_EQ(app_->CloseSource(), TWRC_SUCCESS);
  // The same page into a movable block gives the same bytes.
  ReadyForPage();
  HandPage(copy);
  MemoryTransfer by_handle = TransferMemory(*app_, kMegabyte, true);
  ASSERT_EQ(by_handle.result, TWRC_XFERDONE);
  EXPECT_TRUE(by_handle.image.rows == t.image.rows);
}

TEST_F(TwainTransferTest, NativeTransferIsABottomUpBitmapImageMagickFindsEqual) {
  struct Case {
    const char* what;
    std::string command;
    DWORD colours;
  } cases[] = {
      {"colour", "convert -size 2549x40 plasma:fractal -seed 3 BMP3:-", 0},
      {"grey", "pgmramp -lr 2550 40 | ppmtobmp", 256},
      {"bi-level", "pbmmake -g 1001 40 | ppmtobmp -bpp 1", 2},
  };
  for (const Case& c : cases) {
    ReadyForPage();
    Bmp stored = MakePage("native", c.command);
    // The page handed over is stored top-down, so the source has to turn the rows round to give
    // the bottom-up bitmap checked below.
    Bmp page = TopDown(stored);
    HandPage(page);
    NativeTransfer n = TransferNative(*app_);
    ASSERT_EQ(n.result, TWRC_XFERDONE) << c.what << " " << n.condition;
    ASSERT_GE(n.dib.size(), 40u) << c.what;
    // Offset 8 of the bitmap's header is the height, where a negative value means top-down. It is
    // loaded unsigned, so the cast is needed for the sign to show.
    EXPECT_GT(static_cast<LONG>(lumaro::LoadLE32(n.dib.data() + 8)), 0) << c.what << ": bottom-up";
    std::string made = Host("C:\\scan\\native_out.bmp"), fixture = Host("C:\\scan\\native.bmp");
    ASSERT_TRUE(lumaro::twain::WriteBitmapFile(n.dib, made)) << c.what;
    // compare prints its metric on the error stream, hence the redirection. The count may be
    // followed by more text, so only the first character is checked, and a count of differing
    // pixels other than zero does not begin with 0.
    std::string ae = lumaro::test::ShellOutput("compare -metric AE '" + made + "' '" + fixture + "' null: 2>&1");
    EXPECT_EQ(ae.substr(0, 1), "0") << c.what << ": " << ae;
    TW_HANDLE second{};
    // A native transfer gives the whole page at once and moves to state 7, so a second request is
    // out of sequence, unlike a repeated memory request, which gets the last strip again.
    EXPECT_EQ(Answer(DG_IMAGE, DAT_IMAGENATIVEXFER, MSG_GET, &second),
              std::make_pair(TW_UINT16{TWRC_FAILURE}, TW_UINT16{TWCC_SEQERROR})) << c.what << ": state 7";
    TW_PENDINGXFERS pending{};
    ASSERT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_ENDXFER, &pending), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->Disable(), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->CloseSource(), TWRC_SUCCESS) << c.what;
  }
}

// Each field that could send the rows outside the page: the condition code,
// and nothing read outside (the sanitizer watches).
TEST_F(TwainTransferTest, HostileHeadersAreOperationErrors) {
  struct Case {
    const char* what;
    // Counted from the start of the file header: 2 is bfSize, 10 bfOffBits, 18 biWidth, 22
    // biHeight and 30 biCompression.
    std::size_t offset;
    DWORD value;
    int width;  // of the store: 2 or 4 bytes
  } cases[] = {
      {"bfOffBits past the data", 10, 0x7FFFFFF0, 4},
      {"bfSize below bfOffBits", 2, 60, 4},
      {"bfSize below 54", 2, 20, 4},
      {"bfSize below the rows", 2, 54 + 7652 * 10, 4},
      {"biWidth 0", 18, 0, 4},
      {"biWidth negative", 18, 0xFFFFFF00, 4},
      {"biWidth overflowing the rows", 18, 0x7FFFFFFF, 4},
      {"biHeight 0", 22, 0, 4},
      {"biHeight -2^31", 22, 0x80000000, 4},
      {"biHeight beyond the rows", 22, 4000, 4},
      {"biCompression BI_RLE8", 30, 1, 4},
      {"a pad of 6 bytes (bfSize grown)", 2, 54 + 7656 * 20, 4},
  };
  Bmp good = MakePage("hostile", "convert -size 2550x20 xc:teal BMP3:-");
  // The values in the table are worked out for exactly this page of 153094 bytes. In the last row
  // bfSize becomes 54 + 7656 * 20 = 153174, which is 6 bytes of pad a row where no more than 3 can
  // occur, and 80 bytes more than there are.
  ASSERT_EQ(good.size(), 54u + 7652u * 20u);
  for (const Case& c : cases) {
    ReadyForPage();
    // Each case spoils one field of a fresh copy, so the error can be put down to that field
    // alone.
    Bmp page = good;
    if (c.width == 4) lumaro::StoreLE32(page.data() + c.offset, c.value);
    else lumaro::StoreLE16(page.data() + c.offset, static_cast<WORD>(c.value));
    HandPage(page);
    TW_IMAGEINFO info{};
    EXPECT_EQ(ImageInfo(info), std::make_pair(TW_UINT16{TWRC_FAILURE}, TW_UINT16{TWCC_OPERATIONERROR})) << c.what;
    // The transfers are tried although the description already failed: an application may ignore
    // that answer, so each of them has to refuse the header by itself.
    MemoryTransfer m = TransferMemory(*app_, kMegabyte, false);
    EXPECT_EQ(m.result, TWRC_FAILURE) << c.what;
    EXPECT_EQ(m.condition, TWCC_OPERATIONERROR) << c.what;
    NativeTransfer n = TransferNative(*app_);
    EXPECT_EQ(n.condition, TWCC_OPERATIONERROR) << c.what;
    TW_PENDINGXFERS pending{};
    // After the errors the reset still has to bring the session back to state 5, or the disable
    // and the close would fail and the next case could not open.
    ASSERT_EQ(app_->Send(DG_CONTROL, DAT_PENDINGXFERS, MSG_RESET, &pending), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->Disable(), TWRC_SUCCESS) << c.what;
    ASSERT_EQ(app_->CloseSource(), TWRC_SUCCESS) << c.what;
  }
}

// 16 bits a pixel: described as bi-level, refused by both transfers.
TEST_F(TwainTransferTest, ADepthTheSourceNeverAsksForIsRefusedByTheTransfers) {
  ReadyForPage();
  Bmp page = MakePage("sixteen", "convert -size 64x8 xc:teal -define bmp:subtype=RGB565 BMP3:-");
  lumaro::StoreLE32(page.data() + 30, 0);  // BI_RGB, 16 bits
  lumaro::StoreLE16(page.data() + 28, 16);
  // The pixels are declared to start right behind the two headers, and bfSize and the resize agree
  // with that: 64 pixels of 2 bytes are 128 bytes a row, 8 rows make 1024, and with the headers
  // 1078. The header is thus consistent, and only the depth is left as a reason to refuse.
  lumaro::StoreLE32(page.data() + 10, 54);
  lumaro::StoreLE32(page.data() + 2, 54 + 128 * 8);
  page.resize(54 + 128 * 8);
  HandPage(page);
  TW_IMAGEINFO info{};
  ASSERT_EQ(ImageInfo(info).first, TWRC_SUCCESS);
  EXPECT_EQ(+info.PixelType, TWPT_BW);
  EXPECT_EQ(+info.BitsPerPixel, 16);
  // The condition has to come from the depth check, since the description above was accepted and
  // the buffer is large enough for the whole page.
  EXPECT_EQ(TransferMemory(*app_, kMegabyte, false).condition, TWCC_OPERATIONERROR);
  EXPECT_EQ(TransferNative(*app_).condition, TWCC_OPERATIONERROR);
}

TEST_F(TwainTransferTest, LayoutSetupAndGroupsByStateAndUnits) {
  struct Case {
    const char* what;
    TW_UINT16 units;
    TW_INT16 right, bottom;
    // Fractions are 65536ths: 32768 is the half of 8.5 inches, and 14 inches are 35.56
    // centimetres, whose 0.56 gives 36700.
    TW_UINT16 right_frac, bottom_frac;
  } units[] = {
      {"inches", TWUN_INCHES, 8, 14, 32768, 0},
      {"centimetres", TWUN_CENTIMETERS, 20, 35, 20972, 36700},
      {"pixels", TWUN_PIXELS, 2550, 4200, 0, 0},
  };
  OpenSource();
  for (const Case& c : units) {
    ASSERT_EQ(app_->SetOneValue(ICAP_UNITS, TWTY_UINT16, c.units), TWRC_SUCCESS) << c.what;
    // All three messages give the same frame, and MSG_RESET is accepted because the session is in
    // state 4; in state 5 it is refused, as the end of the test shows.
    for (TW_UINT16 message : {MSG_GET, MSG_GETDEFAULT, MSG_RESET}) {
      TW_IMAGELAYOUT layout{};
      ASSERT_EQ(app_->Send(DG_IMAGE, DAT_IMAGELAYOUT, message, &layout), TWRC_SUCCESS) << c.what << " " << message;
      EXPECT_EQ(+layout.Frame.Right.Whole, c.right) << c.what;
      EXPECT_EQ(+layout.Frame.Right.Frac, c.right_frac) << c.what;
      EXPECT_EQ(+layout.Frame.Bottom.Whole, c.bottom) << c.what;
      EXPECT_EQ(+layout.Frame.Bottom.Frac, c.bottom_frac) << c.what;
      EXPECT_EQ(+layout.PageNumber, 1u) << c.what;
    }
  }
  TW_IMAGELAYOUT wanted{};
  wanted.Frame.Right = {4, 0};
  // TWRC_CHECKSTATUS means the request was taken but not as asked, so the application has to read
  // the frame back, as the next lines do.
  EXPECT_EQ(app_->Send(DG_IMAGE, DAT_IMAGELAYOUT, MSG_SET, &wanted), TWRC_CHECKSTATUS);
  TW_IMAGELAYOUT after{};
  ASSERT_EQ(app_->Send(DG_IMAGE, DAT_IMAGELAYOUT, MSG_GET, &after), TWRC_SUCCESS);
  // In pixels, because the loop above left ICAP_UNITS at its last case; adding a case behind it
  // would change the number expected here.
  EXPECT_EQ(+after.Frame.Right.Whole, 2550) << "the frame stays fixed";
  TW_SETUPFILEXFER file{};
  EXPECT_EQ(Answer(DG_CONTROL, DAT_SETUPFILEXFER, MSG_GET, &file),
            std::make_pair(TW_UINT16{TWRC_FAILURE}, TW_UINT16{TWCC_BADVALUE}));
  TW_UINT32 group = 0;
  ASSERT_EQ(app_->Send(DG_CONTROL, DAT_XFERGROUP, MSG_GET, &group), TWRC_SUCCESS);
  EXPECT_EQ(group, DG_IMAGE);
  // The structure belongs to another triplet and merely provides an address: file transfers are
  // refused as unknown before any data matters.
  EXPECT_EQ(Answer(DG_IMAGE, DAT_IMAGEFILEXFER, MSG_GET, &file),
            std::make_pair(TW_UINT16{TWRC_FAILURE}, TW_UINT16{TWCC_BADPROTOCOL}));
  ASSERT_EQ(app_->Enable(false, false), TWRC_SUCCESS);
  // Without a Pump the session stays in state 5 for both refusals. MSG_SET, which got
  // TWRC_CHECKSTATUS in state 4, now gets a sequence error.
  EXPECT_EQ(Answer(DG_IMAGE, DAT_IMAGELAYOUT, MSG_RESET, &after),
            std::make_pair(TW_UINT16{TWRC_FAILURE}, TW_UINT16{TWCC_SEQERROR})) << "reset in state 5";
  EXPECT_EQ(Answer(DG_IMAGE, DAT_IMAGELAYOUT, MSG_SET, &wanted),
            std::make_pair(TW_UINT16{TWRC_FAILURE}, TW_UINT16{TWCC_SEQERROR})) << "set in state 5";
}

}  // namespace
}  // namespace scanport::test
