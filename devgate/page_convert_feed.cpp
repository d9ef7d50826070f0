// Feeding a session's page through its conversion pipeline: page file to
// data records for downloads, received records to the page file for
// uploads. A processor call that uses no input, produces nothing and raises
// no event would repeat for ever: the feeding ends with -1920 instead.
#include <algorithm>
#include <cstdio>
#include <string>

#include "devgate/imgp_processor.h"
#include "devgate/page_convert.h"
#include "devgate/thumb_bitmap.h"
#include "devgate/thumb_stored.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

// Image stream record types and sizes.
constexpr BYTE kRecordPageFormat = 0;
constexpr BYTE kRecordPageData = 1;
constexpr BYTE kRecordPageEnd = 2;
constexpr DWORD kPageFormatSize = 36;
constexpr DWORD kPageEndSize = 12;
constexpr DWORD kPageDataHead = 4;  // type, row flags, u16 payload length
constexpr WORD kTypeFaxReceive = 0, kTypeFaxMemory = 14;

// Received faxes: a page the converter rejects, that yields nothing, or
// data outside any page, ends the reception with -1924 (the pages before it
// stay stored), so that a fax is never lost without a word.
bool FaxUpload(const UpDnSession& s) { return s.type == kTypeFaxReceive || s.type == kTypeFaxMemory; }

// A call that took nothing, gave nothing and reported nothing but a data
// error: a damaged page whose processor no longer moves would otherwise
// spin the session's thread for ever.
bool Stalled(const IpConvertCall& call) {
  return call.used == 0 && call.produced == 0 && (call.events & ~kIpEventDataError) == 0;
}

void CloseLog(HANDLE& log) {
  if (log != INVALID_HANDLE_VALUE) CloseHandle(log);
  log = INVALID_HANDLE_VALUE;
}

void WriteEndRecord(BYTE* p) {
  std::fill(p, p + kPageEndSize, BYTE{0});
  p[0] = kRecordPageEnd;
}

}  // namespace

bool OpenConversionLog(HANDLE& log, LPCSTR path) {
  CloseLog(log);
  if (!path || !*path) return false;
  log = CreateFile(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS, 0, nullptr);
  return log != INVALID_HANDLE_VALUE;
}

void AppendConversionLog(HANDLE& log, const BYTE* bytes, DWORD count) {
  if (log == INVALID_HANDLE_VALUE || count == 0) return;
  DWORD written = 0;
  SetFilePointer(log, 0, nullptr, FILE_END);
  // A log that cannot take its bytes is closed; the conversion goes on.
  if (!WriteFile(log, bytes, count, &written, nullptr) || written != count) CloseLog(log);
}

void TakePageFile(UpDnSession& s, const PageFile& file) {
  s.file = file.handle;
  std::snprintf(s.conv.pagePath, sizeof s.conv.pagePath, "%s", file.path.c_str());
}

VdiError EndCurrentIPPage(UpDnSession& s, LPCSTR) {
  UpDnConversion& c = s.conv;
  CloseIP(&c.pipeline);
  CloseIP(&c.thumbPipeline);
  CloseIP(&c.thirdPipeline);
  FreeThumbBitmap(s);
  CloseLog(c.dataLog);
  CloseLog(c.outputLog);
  if (s.file != INVALID_HANDLE_VALUE) {
    PageFile page{s.file, c.pagePath};
    ClosePageFile(page);
    s.file = INVALID_HANDLE_VALUE;
    c.pagePath[0] = '\0';
  }
  return 0;
}

VdiError FeedUploadData(UpDnSession& s, const BYTE* record) {
  UpDnConversion& c = s.conv;
  if (!c.pipeline) return 0;
  const BYTE* input = record ? record + kPageDataHead : nullptr;
  DWORD left = record ? lumaro::LoadLE16(record + 2) : 1;
  VdiError result = 0;
  bool done = false;
  while (c.pipeline && !done && left > 0 && result >= 0 && c.status >= 0) {
    IpConvertCall call;
    call.available = input ? left : 0;
    call.input = input;
    call.space = static_cast<DWORD>(s.outSize);
    call.output = s.outBuf;
    if (!IpConvert(c.pipeline, call)) {
      c.status = kUpDnDataError;
      break;
    }
    if (call.events & kIpEventFatal) {
      c.status = kUpDnFatalData;
      break;
    }
    if (input) {
      input += call.used;
      left -= call.used;
    }
    if (call.produced) {
      result = WritePageBytes(s.file, call.output_position, call.output, call.produced);
      if (result == 0) c.fileWritten = true;
      AppendConversionLog(c.outputLog, call.output, call.produced);
    }
    done = (call.events & kIpEventDone) != 0;
    if (call.events & kIpEventEndPage) {
      EndCurrentIPPage(s, s.upload.path);
      if (s.stopCode) result = s.stopCode;
    }
    if (!done && Stalled(call)) c.status = kUpDnDataError;
  }
  if (result == 0 && c.status < 0) result = s.type == kTypeFaxReceive ? kUpDnNoConversion : c.status;
  return result;
}

VdiError ConsumeImageDataRecs(UpDnSession& s, IpNewPageFn new_page, DWORD count) {
  count = std::min<DWORD>(count, static_cast<DWORD>(s.buf.size()));
  DWORD at = 0;
  VdiError result = 0;
  // The walk goes on while bytes remain, also after a page end closed the
  // pipeline: the next page's start may share the packet.
  while (result >= 0 && at < count) {
    BYTE* record = s.buf.data() + at;
    DWORD left = count - at;
    BYTE type = record[0];
    DWORD size = type == kRecordPageFormat ? kPageFormatSize
                 : type == kRecordPageEnd  ? kPageEndSize
                 : left >= kPageDataHead   ? kPageDataHead + lumaro::LoadLE16(record + 2)
                                           : kPageDataHead;
    if (type > kRecordPageEnd) {
      result = kVdiBadParameter;
      break;
    }
    if (size > left) {
      // A record that claims more bytes than arrived is never read past them.
      result = kUpDnRecordSize;
      break;
    }
    if (type == kRecordPageFormat) {
      s.pageOpen = true;
      if (s.conv.status < 0) s.conv.status = 0;
      s.conv.converting = false;
      if (new_page) result = new_page(s, record);
      s.conv.converting = s.conv.pipeline != 0;
    } else if (type == kRecordPageData) {
      if (!s.pageOpen && FaxUpload(s)) {
        result = kUpDnNoConversion;
        break;
      }
      DWORD length = size - kPageDataHead;
      AppendConversionLog(s.conv.dataLog, record + kPageDataHead, length);
      if (s.conv.status >= 0) {
        // The session's own setting: another session's fax never changes it.
        if (s.conv.reverseBits) ReverseBits(record + kPageDataHead, length);
        result = FeedUploadData(s, record);
      }
    } else {
      s.pageOpen = false;
      if (s.conv.status >= 0) result = FeedUploadData(s, nullptr);
      // A page that converted and gave its file nothing.
      if (result >= 0 && FaxUpload(s) && s.conv.converting && !s.conv.fileWritten) result = kUpDnNoConversion;
      s.conv.converting = false;
      if (result >= 0 && s.stopCode) result = s.stopCode;
      at += size;
      continue;
    }
    at += size;
    if (result >= 0 && s.stopCode && s.buf.size() >= kPageEndSize) {
      // A stop ends the page at once: the rest of the block is not converted.
      WriteEndRecord(s.buf.data());
      at = 0;
      count = kPageEndSize;
    }
  }
  if (result < 0) OutputDebugString(("ConsumeImageDataRecs: " + std::to_string(result)).c_str());
  return result;
}

VdiError FeedDownloadData(UpDnSession& s, BYTE* record, DWORD space) {
  UpDnConversion& c = s.conv;
  if (!c.pipeline || s.file == INVALID_HANDLE_VALUE) return 0;
  BYTE* out = nullptr;
  DWORD payload = 0;
  if (record) {
    lumaro::StoreLE16(record + 2, 0);
    out = record + kPageDataHead;
    // The payload length is a 16-bit field.
    space = std::min<DWORD>(space > kPageDataHead ? space - kPageDataHead : 0, 0xFFFF);
  } else {
    IpSetEventMask(c.pipeline, kIpMaskPriming);
  }
  DWORD consumed = SetFilePointer(s.file, 0, nullptr, FILE_CURRENT);
  if (consumed == INVALID_SET_FILE_POINTER) return kUpDnSeek;
  VdiError result = 0;
  bool done = false, header = false, end_of_input = false;
  const BYTE* buffered = nullptr;
  DWORD buffered_left = 0;
  while (result == 0 && !done && c.pipeline && (!record || space > 0) && !(header && !record)) {
    if (buffered_left == 0 && !end_of_input) {
      DWORD read = 0;
      if (!ReadFile(s.file, s.outBuf, static_cast<DWORD>(s.outSize), &read, nullptr)) {
        result = kUpDnFileRead;
        break;
      }
      buffered = s.outBuf;
      buffered_left = read;
      end_of_input = read == 0;
    }
    IpConvertCall call;
    call.available = end_of_input ? 0 : buffered_left;
    call.input = end_of_input ? nullptr : buffered;
    call.space = record ? space : 0;
    call.output = out;
    if (!IpConvert(c.pipeline, call)) {
      result = kUpDnDataError;
      break;
    }
    if (call.events & kIpEventFatal) {
      result = kUpDnFatalData;
      break;
    }
    consumed += call.used;
    buffered += call.used;
    buffered_left -= call.used;
    if (!end_of_input && call.next_position != consumed) {
      // The processor wants its input from elsewhere in the file.
      if (SetFilePointer(s.file, static_cast<LONG>(call.next_position), nullptr, FILE_BEGIN) ==
          INVALID_SET_FILE_POINTER) {
        result = kUpDnSeek;
        break;
      }
      consumed = call.next_position;
      buffered_left = 0;
    }
    if (record && call.produced) {
      out += call.produced;
      payload += call.produced;
      space -= call.produced;
    }
    header = header || (call.events & kIpEventHeader) != 0;
    done = (call.events & kIpEventDone) != 0;
    if ((call.events & kIpEventEndPage) && s.stopCode) result = s.stopCode;
    if (!done && result == 0 && Stalled(call)) result = kUpDnDataError;
  }
  if (result == 0 && !end_of_input &&
      SetFilePointer(s.file, static_cast<LONG>(consumed), nullptr, FILE_BEGIN) == INVALID_SET_FILE_POINTER) {
    result = kUpDnSeek;
  }
  if (record) {
    lumaro::StoreLE16(record + 2, static_cast<std::uint16_t>(payload));
    return result == 0 ? static_cast<VdiError>(payload) : result;
  }
  IpSetEventMask(c.pipeline, kIpMaskDownload);
  return result;
}

}  // namespace devgate
