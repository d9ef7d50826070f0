// The Copy Print page handler (type 3): the class-5 page files of a copy
// sent back to the device's printer as raster records, once per copy, in
// page or collate order.
//
// Block, little endian: u32 length, u16 header length, u8 data kind 2, u8
// flags (0x01 new page, 0x04 first, 0x08 end of job), then the variable
// header and the records. The first block's variable header is the copy
// job record (10 bytes): u8 2, u8 0, u16 pages (class 5), u16 copies,
// u16 100, u16 the device's copy quality factor. Records: new page (36
// bytes: u8 0, u8 coding 0 bi-level rows or 7 JPEG, u16 page, then twice
// u16 pixels per row, u16 bits, u32 rows, u32 and u32 resolution 16.16),
// data (u8 1, u8 0, u16 length, payload), end of page (12 bytes, u8 2).
#include <cstdio>
#include <memory>

#include "devgate/dev/dev_capabilities.h"
#include "devgate/dev/dev_info.h"
#include "devgate/devgate_utils.h"
#include "devgate/frame/frame_state.h"
#include "devgate/page/imgp_color.h"
#include "devgate/page/page_convert.h"
#include "devgate/page/page_copy.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

enum : WORD { kJobRecord = 1, kNewPage, kPageData, kEndRecord, kEndOfJob, kFinished };
constexpr WORD kItemCopyQuality = 31;
constexpr const char* kCopyDownload = "Copy Download";
constexpr BYTE kDataKind = 2;
constexpr std::size_t kJobRecordSize = 10;
constexpr DWORD kNewPageSize = 36, kPageEndSize = 12, kDataHead = 4;
constexpr DWORD kJpegRecordLimit = 512;
constexpr DWORD kDevJpegHeader = 508;
constexpr BYTE kCodingBiLevel = 0, kCodingJpeg = 7;
constexpr VdiError kNoRoom = -275;
constexpr UINT kTitleString = 9863;

// Each complete record also goes to the converted-output log while it is open.
void LogRecord(UpDnSession& s, const BYTE* record, DWORD count) { AppendConversionLog(s.conv.outputLog, record, count); }

bool ColourKind(WORD kind) { return kind == kCopyKindColour || kind == kCopyKindColourPhoto; }

void SetTitle(UpDnSession& s) {
  char format[64] = "", text[96] = "";
  if (LoadString(ResourceModule(), kTitleString, format, sizeof format) <= 0) return;
  std::snprintf(text, sizeof text, format, s.copyNo, s.page);
  SetWindowText(s.window, text);
}

VdiError Start(UpDnSession& s) {
  s.stopCode = 0;
  s.conv = UpDnConversion{};
  VdiError result = LoadImageProcessor();
  auto pages = std::make_shared<UpDnCopyPages>();
  // Colour kinds print through the colour copy processor: the session's
  // pipelines are opened with its table. Every load counts, also a failed
  // one, so the end unloads what the start loaded.
  if (ColourKind(s.copyKind)) {
    pages->colourProcessor = true;
    VdiError colour = LoadColorCopyProcessor();
    if (result == 0) result = colour;
    s.processor = ColorCopyProcessor();
  }
  pages->out.assign(s.bufSize, 0);
  s.copyPages = pages;
  s.outSize = pages->out.size();
  s.outBuf = pages->out.data();
  s.bufPos = 0;
  s.pending = 0;
  s.file = INVALID_HANDLE_VALUE;
  s.fileSize = 0;
  s.copyNo = 1;
  int count = CountPageFiles(s.download.path, kCopyPageClass);
  s.pageCount = static_cast<WORD>(count > 0 ? count : 0);
  s.page = s.collate ? s.pageCount : 1;
  s.parseState = kJobRecord;
  return result;
}

VdiError End(UpDnSession& s) {
  EndCurrentIPPage(s, s.download.path);
  s.outBuf = nullptr;
  s.outSize = 0;
  if (s.copyPages) s.copyPages->out.clear();
  s.pageHandler = nullptr;
  if (s.copyPages && s.copyPages->colourProcessor) {
    s.copyPages->colourProcessor = false;
    s.processor = nullptr;
    UnloadColorCopyProcessor();
  }
  UnloadImageProcessor();
  return 0;
}

void WriteJobRecord(UpDnSession& s, BYTE* v) {
  v[0] = 2;
  v[1] = 0;
  lumaro::StoreLE16(v + 2, s.pageCount);
  lumaro::StoreLE16(v + 4, s.copies);
  lumaro::StoreLE16(v + 6, 100);
  lumaro::StoreLE16(v + 8, static_cast<WORD>(VdiDevInfoItem(s.device, kItemCopyQuality)));
}

// The new-page record of the next page: its size, 0 when no page was
// started, or an error.
VdiError WriteNewPage(UpDnSession& s, BYTE* record, std::size_t room) {
  if (room < kNewPageSize) return kNoRoom;
  VdiError started = StartNewCopyDnPage(s);
  if (started <= 0) return started;
  if (VdiError r = FeedDownloadData(s, nullptr, 0); r < 0) return r;
  IpTraits in{}, out{};
  const ImageProcTable* t = PipelineProcessor(s.conv.pipeline);
  if (!t || !t->ipReadTraits || t->ipReadTraits(s.conv.pipeline, &in, &out) != kIpOk) return kUpDnDataError;
  BYTE coding = out.bits == 1 ? kCodingBiLevel : kCodingJpeg;
  // An encoder's output is a file image without rows of its own: the page
  // keeps the geometry and depth of the decoded input (24 bits for a
  // colour page).
  if (out.pixels <= 0) out = in;
  if (out.pixels <= 0 || out.bits <= 0) return kUpDnDataError;
  std::fill(record, record + kNewPageSize, BYTE{0});
  record[1] = coding;
  lumaro::StoreLE16(record + 2, s.page);
  for (BYTE* group : {record + 4, record + 20}) {
    lumaro::StoreLE16(group, static_cast<WORD>(out.pixels));
    lumaro::StoreLE16(group + 2, static_cast<WORD>(out.bits));
    lumaro::StoreLE32(group + 4, static_cast<DWORD>(out.rows < 0 ? 0 : out.rows));
    lumaro::StoreLE32(group + 8, static_cast<DWORD>(out.x_resolution));
    lumaro::StoreLE32(group + 12, static_cast<DWORD>(out.y_resolution));
  }
  s.copyPages->recordLimit =
      coding == kCodingJpeg ? kJpegRecordLimit
                            : static_cast<DWORD>((static_cast<std::size_t>(out.pixels) * static_cast<std::size_t>(out.bits) + 7) / 8 + kDataHead);
  LogRecord(s, record, kNewPageSize);
  return static_cast<VdiError>(kNewPageSize);
}

struct Block {
  std::size_t pos = kPktHeader;
  WORD header = kPktHeader;
  BYTE flags = 0;
  bool done = false;  // the block is to be sent
};

VdiError FillPageData(UpDnSession& s, Block& b) {
  DWORD limit = s.copyPages->recordLimit;
  // A record that an empty block cannot hold would never be sent.
  if (limit > s.bufSize - kPktHeader) return kUpDnDownloadBufferTooSmall;
  std::size_t room = s.bufSize - b.pos;
  if (room < limit) {
    b.done = true;
    return 0;
  }
  BYTE* record = s.buf.data() + b.pos;
  record[0] = 1;
  record[1] = 0;
  VdiError n = FeedDownloadData(s, record, limit);
  if (n < 0) return n;
  if (n > 0) {
    LogRecord(s, record, kDataHead + static_cast<DWORD>(n));
    b.pos += kDataHead + static_cast<std::size_t>(n);
    b.done = true;
  } else {
    s.parseState = kEndRecord;
  }
  return 0;
}

VdiError FillPageEnd(UpDnSession& s, Block& b) {
  if (s.bufSize - b.pos < kPageEndSize) return kNoRoom;
  BYTE* record = s.buf.data() + b.pos;
  std::fill(record, record + kPageEndSize, BYTE{0});
  record[0] = 2;
  LogRecord(s, record, kPageEndSize);
  b.pos += kPageEndSize;
  EndCurrentIPPage(s, s.download.path);
  if (NextCopyPage(s.collate, s.copies, s.pageCount, s.page, s.copyNo)) {
    ++s.pagesStarted;
    s.parseState = kNewPage;
  } else {
    s.parseState = kEndOfJob;
  }
  return 0;
}

VdiError Fill(UpDnSession& s) {
  if (s.pending > 0 || s.parseState == kFinished || s.buf.size() < s.bufSize || s.bufSize <= kPktHeader) return 0;
  Block b;
  while (!b.done) {
    switch (s.parseState) {
      case kJobRecord: {
        if (s.bufSize - b.pos < kJobRecordSize) return kNoRoom;
        WriteJobRecord(s, s.buf.data() + b.pos);
        b.pos += kJobRecordSize;
        b.header += kJobRecordSize;
        b.flags |= kPktFirst;
        int all = CountPageFiles(s.download.path, 0);
        s.pageCount = static_cast<WORD>(all > 0 ? all : 0);
        s.parseState = s.pageCount ? kNewPage : kEndOfJob;
        b.done = true;
        break;
      }
      case kNewPage: {
        VdiError r = WriteNewPage(s, s.buf.data() + b.pos, s.bufSize - b.pos);
        if (r < 0) return r;
        if (r == 0) {
          s.parseState = kEndOfJob;
          b.done = true;
          break;
        }
        b.pos += static_cast<std::size_t>(r);
        b.flags |= kPktNewPage;
        s.parseState = kPageData;
        break;
      }
      case kPageData:
        if (VdiError r = FillPageData(s, b); r < 0) return r;
        break;
      case kEndRecord:
        if (VdiError r = FillPageEnd(s, b); r < 0) return r;
        break;
      case kEndOfJob:
        b.flags |= kPktEndOfJob;
        s.parseState = kFinished;
        b.done = true;
        break;
      default: return kUpDnBadState;
    }
  }
  BYTE* p = s.buf.data();
  lumaro::StoreLE32(p, static_cast<DWORD>(b.pos));
  lumaro::StoreLE16(p + 4, b.header);
  p[6] = kDataKind;
  p[7] = b.flags;
  s.pktFlags = b.flags;
  s.pktLength = s.pending = static_cast<DWORD>(b.pos);
  s.bufPos = 0;
  return 0;
}

}  // namespace

VdiError StartNewCopyDnPage(UpDnSession& s) {
  EndCurrentIPPage(s, s.download.path);
  if (!s.copyPages || s.copyKind > kCopyKindColourPhoto) return kUpDnNoConversion;
  UpDnCopyPages& pages = *s.copyPages;
  char extension[8] = "";
  int count = 0;
  HANDLE file = OpenDownloadPageFile(s.download.path, s.page, extension, sizeof extension, &count);
  if (file == INVALID_HANDLE_VALUE) return count < s.page ? 0 : kUpDnFileRead;
  s.file = file;
  SetCopyPageStatus(s, s.page);
  SetTitle(s);
  s.conv.fileWritten = true;
  DWORD size = GetFileSize(file, nullptr);

  pages.steps = CopyPrintSteps(s.copyKind, s.zoom != 100 && CopyCustomization(s, kCustomResizeNonJPEG));
  SetCopyThumbnail(pages, s.copyKind, kCopyPrintThumbFeed);
  DWORD encode[7] = {VdiDevInfoItem(s.device, kItemCopyQuality), 0, 0, CopyCustomization(s, kCustomDevJPEGFmt) ? 1u : 0u,
                     0, 0, CopyCustomization(s, kCustomDevJPEGHdr) ? kDevJpegHeader : 0u};
  SetStepParams(X_JPG_ENCODE, encode, sizeof encode, pages.steps);
  if (VdiError r = OpenIP(kCopyDownload, &pages.steps, &s.conv.pipeline, &s, nullptr); r != 0) return r;
  IpSetEventMask(s.conv.pipeline, kIpMaskDownload);
  OpenIP(kCopyDownload, &pages.thumbSteps, &s.conv.thumbPipeline, &s, nullptr);
  SetPipelineData(s.conv.pipeline, 0, kIpDataChained);
  // The size of an empty page file is 0, which ends the job like a missing one.
  return static_cast<VdiError>(size > 0x7FFFFFFF ? 0x7FFFFFFF : size);
}

VdiError UpDnCopyPrintHandler(UpDnSession& s, WORD event, DWORD) {
  switch (event) {
    case kPageStart: return Start(s);
    case kPageDataOut: return Fill(s);
    case kPageEnd: return End(s);
    default: return 0;
  }
}

}  // namespace devgate
