// Fax Send (type 1): the pages of the download directory go to the device
// as one job of blocks: the dial record alone, the fax job record alone,
// then each page's new-page record, data records of at most 508 bytes and
// end-of-page record, and a last block with the end-of-job flag.
//
// Records, little endian:
//   dial record (57): u8 2, u8 0, u16 1 (entries), u16 51 (entry size),
//     51 bytes of dial string, zero-padded; its first 6 bytes are the
//     block's variable header
//   fax job record (74, all of it the variable header): u8 2, u8 0, u8 the
//     first option byte, u16 pages (at 3), u8 the second option byte (at 5),
//     u32 0, 64 zero bytes
//   new-page record (36): u8 0, u8 coding (2 MH, 7 JPEG), u16 page, then
//     twice u16 pixels per row, u16 bits, u32 rows, u32 and u32 resolution
//     (16.16)
//   data record: u8 1, u8 0, u16 payload length, payload
//   end-of-page record (12): u8 2 and zeros
#include <algorithm>
#include <cstring>

#include "devgate/com/com_services.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_state.h"
#include "devgate/page/page_convert.h"
#include "devgate/page/page_fax.h"
#include "devgate/page/thumb_stored.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

enum : WORD { kDial, kJob, kNewPage, kData, kEndPage, kJobEnd, kFinished };

constexpr const char* kPipeline = "Fax Download";
constexpr std::size_t kDialRecordHead = 6;
constexpr std::size_t kJobRecordSize = 74;
constexpr std::size_t kNewPageSize = 36;
constexpr std::size_t kPageEndSize = 12;
constexpr std::size_t kDataHead = 4;
constexpr DWORD kMaxDataPayload = 508;
constexpr BYTE kBlockKindDial = 3;
constexpr BYTE kBlockKindData = 1;
constexpr BYTE kDialFlags = 0x1C;
constexpr LONG kColourBits = 24;
// Resolution codes of the download parameters.
constexpr DWORD kStandard = 0, kSuperFine = 2, kColourFine = 3;
constexpr LONG kHalf = 0x800000, kOne = 0x1000000;  // 8.24

// The block being built at the start of the packet buffer.
struct Block {
  std::size_t pos = kPktHeader;
  WORD header = kPktHeader;
  BYTE kind = kBlockKindData;
  BYTE flags = 0;
};

DWORD Room(const UpDnSession& s, const Block& b) { return b.pos < s.bufSize ? static_cast<DWORD>(s.bufSize - b.pos) : 0; }

VdiError WriteDialRecord(UpDnSession& s, Block& b) {
  const char* dial = s.download.dial;
  // The field is 51 bytes and need not end in a zero: never read past it.
  std::size_t length = strnlen(dial, kDialStringSize);
  if (length >= kDialStringSize) return kUpDnPhoneNumberTooLong;
  if (Room(s, b) < kDialRecordHead + kDialStringSize) return kUpDnBufferShort;
  BYTE* p = s.buf.data() + b.pos;
  std::memset(p, 0, kDialRecordHead + kDialStringSize);
  p[0] = 2;
  lumaro::StoreLE16(p + 2, 1);
  lumaro::StoreLE16(p + 4, kDialStringSize);
  std::memcpy(p + kDialRecordHead, dial, length);
  b.pos += kDialRecordHead + kDialStringSize;
  b.header = static_cast<WORD>(b.header + kDialRecordHead);
  b.kind = kBlockKindDial;
  b.flags |= kDialFlags;
  return 0;
}

VdiError WriteJobRecord(UpDnSession& s, Block& b, int pages) {
  if (Room(s, b) < kJobRecordSize) return kUpDnBufferShort;
  BYTE* p = s.buf.data() + b.pos;
  std::memset(p, 0, kJobRecordSize);
  p[0] = 2;
  p[2] = s.download.faxOption;
  lumaro::StoreLE16(p + 3, static_cast<std::uint16_t>(pages));
  p[5] = s.download.faxOption2;
  b.pos += kJobRecordSize;
  b.header = static_cast<WORD>(b.header + kJobRecordSize);
  b.flags |= kPktFirst;
  return 0;
}

void PutGeometry(BYTE* p, const IpTraits& t) {
  lumaro::StoreLE16(p, static_cast<std::uint16_t>(t.pixels));
  lumaro::StoreLE16(p + 2, static_cast<std::uint16_t>(t.bits));
  lumaro::StoreLE32(p + 4, static_cast<std::uint32_t>(t.rows));
  lumaro::StoreLE32(p + 8, static_cast<std::uint32_t>(t.x_resolution));
  lumaro::StoreLE32(p + 12, static_cast<std::uint32_t>(t.y_resolution));
}

// The next page's new-page record: its length, 0 when no page is left.
VdiError WriteNewPageRecord(UpDnSession& s, Block& b) {
  if (Room(s, b) < kNewPageSize) return kUpDnBufferShort;
  VdiError started = StartNewFaxDnPage(s);
  if (started <= 0) return started;
  if (VdiError r = FeedDownloadData(s, nullptr, 0); r < 0) return r;
  const ImageProcTable* t = ImageProcessor();
  IpTraits in{}, out{};
  if (!t || !t->ipReadTraits || t->ipReadTraits(s.conv.pipeline, &in, &out) != kIpOk) return kUpDnDataError;
  // A JPEG encoder's output is a file image without a row width of its own
  // (a record of 0 pixels would tell the device nothing): the page keeps the
  // decoded page's width, since a send never scales across, and goes as
  // colour; its rows are those the encoder was given.
  if (out.pixels <= 0) {
    out.pixels = in.pixels;
    out.bits = kColourBits;
  }
  if (out.pixels <= 0) return kUpDnDataError;
  BYTE* p = s.buf.data() + b.pos;
  std::memset(p, 0, kNewPageSize);
  p[1] = out.bits == 1 ? 2 : 7;
  lumaro::StoreLE16(p + 2, s.page);
  PutGeometry(p + 4, out);
  PutGeometry(p + 20, out);
  b.pos += kNewPageSize;
  b.flags |= kPktNewPage;
  return static_cast<VdiError>(kNewPageSize);
}

// One data record: its payload length, 0 when the page has no more data.
VdiError WriteDataRecord(UpDnSession& s, Block& b) {
  DWORD space = std::min<DWORD>(Room(s, b), kDataHead + kMaxDataPayload);
  if (space <= kDataHead) return kUpDnBufferShort;
  BYTE* p = s.buf.data() + b.pos;
  p[0] = 1;
  p[1] = 0;
  VdiError produced = FeedDownloadData(s, p, space);
  if (produced <= 0) return produced;
  if (FaxState(s).reverse) ReverseBits(p + kDataHead, static_cast<std::size_t>(produced));
  AppendConversionLog(s.conv.outputLog, p + kDataHead, static_cast<DWORD>(produced));
  b.pos += kDataHead + static_cast<std::size_t>(produced);
  return produced;
}

VdiError WritePageEndRecord(UpDnSession& s, Block& b) {
  if (Room(s, b) < kPageEndSize) return kUpDnBufferShort;
  BYTE* p = s.buf.data() + b.pos;
  std::memset(p, 0, kPageEndSize);
  p[0] = 2;
  b.pos += kPageEndSize;
  b.flags |= kPktEndOfPage;
  EndCurrentIPPage(s, s.download.path);
  return 0;
}

// Runs the fill states until the block is complete.
VdiError FillBlock(UpDnSession& s, Block& b) {
  for (;;) {
    switch (s.parseState) {
      case kDial:
        if (VdiError r = WriteDialRecord(s, b); r < 0) return r;
        s.parseState = kJob;
        return 0;
      case kJob: {
        int pages = CountPageFiles(s.download.path, 0);
        if (VdiError r = WriteJobRecord(s, b, pages); r < 0) return r;
        s.parseState = pages > 0 ? kNewPage : kJobEnd;
        return 0;
      }
      case kNewPage: {
        VdiError r = WriteNewPageRecord(s, b);
        if (r < 0) return r;
        s.parseState = r > 0 ? kData : kJobEnd;
        break;
      }
      case kData: {
        VdiError r = WriteDataRecord(s, b);
        if (r < 0) return r;
        if (r > 0) return 0;
        s.parseState = kEndPage;
        break;
      }
      case kEndPage:
        if (VdiError r = WritePageEndRecord(s, b); r < 0) return r;
        s.parseState = kNewPage;
        break;
      case kJobEnd:
        b.flags |= kPktEndOfJob;
        s.parseState = kFinished;
        return 0;
      default:
        b.pos = 0;  // an empty block
        return 0;
    }
  }
}

VdiError Start(UpDnSession& s) {
  ReadFaxBitReversal(s);
  InitIntlDateTimeStd(ResourceModule(), kIntlNamesBase);
  s.stopCode = 0;
  s.conv = UpDnConversion{};  // a send reverses its output, never its input
  if (CountPageFiles(s.download.path, 0) <= 0) return kUpDnBadFile;
  if (VdiError r = TakeFaxProcessor(s); r < 0) return r;
  s.pending = 0;
  s.page = 0;
  s.parseState = kDial;
  s.bufPos = 0;
  s.file = INVALID_HANDLE_VALUE;
  return 0;
}

VdiError Fill(UpDnSession& s) {
  if (s.pending) return 0;
  if (s.buf.size() < kPktHeader || s.bufSize > s.buf.size()) return kUpDnBufferTooSmall;
  Block b;
  VdiError r = FillBlock(s, b);
  if (r < 0) return r;
  s.bufPos = 0;
  if (b.pos == 0) return 0;
  BYTE* p = s.buf.data();
  lumaro::StoreLE32(p, static_cast<std::uint32_t>(b.pos));
  lumaro::StoreLE16(p + 4, b.header);
  p[6] = b.kind;
  p[7] = b.flags;
  s.pending += static_cast<DWORD>(b.pos);
  return 0;
}

VdiError End(UpDnSession& s) {
  StopFaxBitReversal(s);
  EndCurrentIPPage(s, s.download.path);
  ReleaseFaxProcessor(s);
  return 0;
}

}  // namespace

VdiError StartNewFaxDnPage(UpDnSession& s) {
  UpDnFaxState& fax = FaxState(s);
  ++s.page;
  BuildFaxHeaderTexts(s, s.page);
  EndCurrentIPPage(s, s.download.path);
  char extension[8] = "";
  int count = 0;
  HANDLE file = OpenDownloadPageFile(s.download.path, s.page, extension, sizeof extension, &count);
  if (count < s.page) return 0;
  if (file == INVALID_HANDLE_VALUE) return kUpDnFileRead;
  // The caller's page: never deleted here, whatever its size.
  TakePageFile(s, PageFile{file, ""});
  s.pagesStarted = s.page;
  SetFaxPageStatus(s, s.page);
  DWORD size = GetFileSize(file, nullptr);
  s.conv.fileWritten = true;
  int type = PageTypeFromExt(extension);
  if (type != kPageTypeJpeg && type != kPageTypePcx) return kUpDnNoConversion;
  bool jpeg = type == kPageTypeJpeg;
  DWORD mode = s.download.colourMode;
  bool colour = jpeg ? mode != 1 : mode == 2;
  FaxSendList list = jpeg ? (colour ? FaxSendList::kJpegColour : FaxSendList::kJpegMono)
                          : (colour ? FaxSendList::kPcxColour : FaxSendList::kPcxMono);
  fax.steps = FaxSendSteps(list, &fax.header);
  fax.thumbSteps = FaxSendThumbSteps(colour);
  SetFaxHeaderColours(fax, colour);
  const DWORD coding[3] = {0, 0, 0};
  SetStepParams(X_FAX_ENCODE, coding, sizeof coding, fax.steps);
  DWORD resolution = s.download.resolution;
  const LONG factors[2] = {kOne, resolution == kStandard ? kHalf : kOne};
  SetStepParams(X_SCALE, factors, sizeof factors, fax.steps);
  if (colour) {
    // Only the quality: the step list already asks for the device's compact
    // stream, whatever "DevJPEGFmt" says (it governs the copy pages).
    DWORD quality = PackedJpegSetting(s.device, resolution == kColourFine ? 41 : 42);
    SetStepParams(X_JPG_ENCODE, &quality, sizeof quality, fax.steps);
  } else {
    // Within a session, a bi-level page ends the reversal for the pages after it.
    StopFaxBitReversal(s);
  }
  if (VdiError r = OpenIP(kPipeline, &fax.steps, &s.conv.pipeline, &s, nullptr); r < 0) return r;
  LONG x = resolution == kSuperFine ? 300 : 200;
  LONG y = resolution == kStandard ? 100 : resolution == kSuperFine ? 300 : 200;
  if (const ImageProcTable* t = ImageProcessor(); t && t->ipSetResolution)
    t->ipSetResolution(s.conv.pipeline, x << 16, y << 16);
  IpSetEventMask(s.conv.pipeline, kIpMaskDownload);
  // A page converts without its thumbnail when that pipeline cannot open.
  OpenIP(kPipeline, &fax.thumbSteps, &s.conv.thumbPipeline, &s, nullptr);
  SetPipelineData(s.conv.pipeline, 0, kIpDataChained);
  // An empty page file is still a page (its conversion fails), not the end.
  return static_cast<VdiError>(std::clamp<DWORD>(size, 1, 0x7FFFFFFF));
}

VdiError UpDnFaxSendHandler(UpDnSession& s, WORD event, DWORD) {
  switch (event) {
    case kPageStart: return Start(s);
    case kPageDataOut: return Fill(s);
    case kPageEnd: return End(s);
    default: return 0;
  }
}

}  // namespace devgate
