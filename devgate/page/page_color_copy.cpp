// The Color Copy Print handler (type 22): the pages of a colour copy file,
// decoded into YCC rows, corrected and scaled, and written by copystage as
// one printer-language job, copy by copy, framed by the job start and end.
//
// States (parseState): 1 pens and job start, 2 next page, 3 convert the
// page's records, 4 page done (next copy), 5 job end, 6 finished.
#include <algorithm>
#include <cstring>
#include <new>

#include "devgate/frame/frame_debug_settings.h"
#include "devgate/page/page_color.h"
#include "platform/base/byte_order.h"
#include "platform/copystage/copystage.h"

namespace devgate {
namespace {

enum : WORD { kPens = 1, kNextPage, kConvert, kPageDone, kJobEnd, kFinished };
constexpr BYTE kCodingRawSubsampled = 6;
constexpr std::size_t kRowHead = 4;  // the output record's head before its row
constexpr LONG kUnknownRows = 4000;

DWORD Room(const UpDnSession& s) { return static_cast<DWORD>(s.bufSize > s.bufPos ? s.bufSize - s.bufPos : 0); }
BYTE* At(UpDnSession& s) { return s.buf.data() + s.bufPos; }

void CloseConversion(UpDnColorPrint& c) {
  if (c.cvt) cvtClose(c.cvt, nullptr, nullptr, nullptr);
  c.cvt = nullptr;
}

VdiError AddBytes(UpDnSession& s, LONG n) {
  if (n < 0) return kUpDnBufferTooSmall;
  s.bufPos += static_cast<std::size_t>(n);
  return 0;
}

VdiError StartJob(UpDnSession& s) {
  ReadSessionPens(s);
  if (VdiError r = AddBytes(s, iStartPJL(At(s), static_cast<LONG>(Room(s)), s.blackPen)); r < 0) return r;
  s.parseState = kNextPage;
  return 0;
}

VdiError StartPage(UpDnSession& s, UpDnColorPrint& c) {
  c.stagePos = c.stageEnd = 0;
  c.stageReady = false;
  c.recordConsumed = true;
  VdiError r = CcInit(&c.corrector, s.zoom, s.zoom, static_cast<LONG>(s.index171), static_cast<LONG>(s.index172), 0,
                      kCcInputYcc, FALSE, TRUE);
  if (!c.cvt) c.cvt = cvtOpen(s.bufSize, s.bufSize, kCodingRawSubsampled, 0, 0);
  if (!c.cvt) return kUpDnNoConversion;
  if (r < 0) return r;
  UpDnNextPagedPage(s);
  return 0;
}

// Reads the page's next whole records into the staging area.
VdiError Stage(UpDnSession& s, UpDnColorPrint& c) {
  std::size_t pos = 0;
  BYTE flags = 0;
  bool full = false;
  WORD state = s.parseState;
  VdiError r = UpDnCopyPagedRecords(s, c.staging.data(), 0, c.staging.size(), pos, flags, full);
  // The record reader marks the page's end; the conversion decides when
  // the page is done.
  s.parseState = state;
  if (r < 0) return r;
  c.stagePos = 0;
  c.stageEnd = pos;
  c.stageReady = pos > 0;
  c.recordConsumed = true;
  return 0;
}

std::size_t RecordSize(const BYTE* p, std::size_t left) {
  if (left < kRowHead) return 0;
  switch (p[0]) {
    case 0: return 36;
    case 1: return kRowHead + lumaro::LoadLE16(p + 2);
    case 2: return 12;
    default: return 0;
  }
}

void SetPageStatus(UpDnSession& s) {
  if (s.pageStatusObj)
    ObjSetValueInt(s.pageStatusObj,
                   static_cast<LONG>((DWORD{static_cast<BYTE>(s.copies)} << 24) |
                                     (DWORD{static_cast<BYTE>(s.copyNo)} << 16) |
                                     (DWORD{static_cast<BYTE>(s.pageCount)} << 8) | static_cast<BYTE>(s.page)),
                   nullptr);
}

// The most one input row may write: the rows an enlargement releases, each
// packed, with its command.
DWORD RowRoom(const ColorCorrector& cc) {
  DWORD row = static_cast<DWORD>(cc.outPixels) * 3;
  return static_cast<DWORD>(cc.vzoom / 100 + 2) * (row + row / 128 + 32);
}

// Corrects the rows of the converter's data record while the packet has
// room for them; `send` when the packet has data to go.
VdiError DrainRows(UpDnSession& s, UpDnColorPrint& c, bool& send) {
  ColorCorrector& cc = c.corrector;
  const std::size_t before = s.bufPos;
  while (c.rowsLeft > 0) {
    if (s.bufPos > 0 && Room(s) < RowRoom(cc)) {
      send = true;
      return 0;
    }
    VdiError r = CcProcessRow(&cc, c.record.data() + kRowHead + c.rowAt, At(s), Room(s));
    if (r < 0) return r;
    s.bufPos += CcBytesProduced(&cc);
    c.rowAt += c.rowBytes;
    --c.rowsLeft;
    if (r > 0) c.rowsLeft = 0;  // the page is complete: the rest is not needed
  }
  send = send || s.bufPos > before;
  return 0;
}

// One converter call's output; `send` when the packet holds data to go.
VdiError TakeOutput(UpDnSession& s, UpDnColorPrint& c, DWORD bits, bool& send) {
  ColorCorrector& cc = c.corrector;
  if (bits & kCvtFormatOut) {
    LONG pixels = lumaro::LoadLE16(c.record.data() + 4);
    LONG rows = static_cast<LONG>(lumaro::LoadLE32(c.record.data() + 8));
    if (rows == 0) rows = kUnknownRows;
    // A row the converter's record cannot hold is not the converter's row.
    if (pixels < 1 || static_cast<std::size_t>(pixels) * 3 + kRowHead > c.record.size()) return kUpDnDataError;
    if (VdiError r = CcStartPage(&cc, s.blackPen, pixels, rows, At(s), Room(s)); r < 0) return r;
    c.rowBytes = static_cast<std::size_t>(pixels) * 3;
    c.rowsLeft = 0;
    s.bufPos += CcBytesProduced(&cc);
  }
  if (bits & kCvtDataOut) {
    // A data record may hold several rows of the page's width.
    const std::size_t length = std::min<std::size_t>(lumaro::LoadLE16(c.record.data() + 2), c.record.size() - kRowHead);
    c.rowsLeft = c.rowBytes ? length / c.rowBytes : 0;
    c.rowAt = 0;
    if (VdiError r = DrainRows(s, c, send); r < 0) return r;
    if (c.rowsLeft > 0) return 0;
  }
  if (bits & kCvtEndOut) {
    if (VdiError r = CcEndPage(&cc, At(s), Room(s)); r < 0) return r;
    s.bufPos += CcBytesProduced(&cc);
    s.parseState = kPageDone;
    send = true;
  }
  return 0;
}

VdiError ConvertRecords(UpDnSession& s, UpDnColorPrint& c) {
  bool send = false;
  if (VdiError r = DrainRows(s, c, send); r < 0 || send) return r;
  if (!c.stageReady) {
    if (VdiError r = Stage(s, c); r < 0) return r;
    if (!c.stageReady) {
      // The file ends without the page's end: end what was decoded.
      VdiError r = CcEndPage(&c.corrector, At(s), Room(s));
      s.bufPos += CcBytesProduced(&c.corrector);
      s.parseState = kPageDone;
      return r;
    }
  }
  while (!send && s.parseState == kConvert && c.stagePos < c.stageEnd) {
    BYTE* record = c.staging.data() + c.stagePos;
    std::size_t size = RecordSize(record, c.stageEnd - c.stagePos);
    if (size == 0 || size > c.stageEnd - c.stagePos) return kUpDnFileRead;
    if (c.recordConsumed && record[0] == 0) SetPageStatus(s);
    c.recordConsumed = false;
    DWORD bits = 0;
    do {
      try {
        bits = cvtConvert(c.cvt, record, c.record.data(), nullptr);
      } catch (...) {
        // The flags of an earlier call say nothing of this one.
        return kUpDnDataError;
      }
      if (bits & kCvtFatal) return kUpDnFatalData;
      if (bits & kCvtDataError) return kUpDnDataError;
      if (VdiError r = TakeOutput(s, c, bits, send); r < 0) return r;
    } while (!(bits & (kCvtInputUsed | kCvtFormatOut | kCvtDataOut | kCvtEndOut)) && !c.recordConsumed);
    if ((bits & kCvtInputUsed) || c.recordConsumed) {
      c.stagePos += size;
      c.recordConsumed = true;
    }
  }
  if (c.stagePos >= c.stageEnd) c.stageReady = false;
  return 0;
}

VdiError RunStates(UpDnSession& s, UpDnColorPrint& c) {
  for (;;) {
    switch (s.parseState) {
      case kPens:
        if (VdiError r = StartJob(s); r < 0) return r;
        break;
      case kNextPage:
        if (VdiError r = StartPage(s, c); r < 0) return r;
        break;
      case kConvert: {
        std::size_t before = s.bufPos;
        if (VdiError r = ConvertRecords(s, c); r < 0) return r;
        if (s.stopCode && s.parseState == kConvert) s.parseState = kPageDone;
        if (s.bufPos > before) return 0;
        break;
      }
      case kPageDone:
        CloseConversion(c);
        UpDnNextPagedCopy(s);
        CcDestroy(&c.corrector);
        if (s.stopCode) s.parseState = kJobEnd;
        if (s.bufPos > 0) return 0;
        break;
      case kJobEnd:
        if (VdiError r = AddBytes(s, iEndPJL(At(s), static_cast<LONG>(Room(s)), s.blackPen)); r < 0) return r;
        s.parseState = kFinished;
        break;
      case kFinished:
        if (!c.endPosted) {
          c.endPosted = true;
          PostMessage(s.window, kUpDnMsgEvent, 5, 0);
        }
        return s.stopCode;
      default: return kUpDnBadState;
    }
  }
}

VdiError Start(UpDnSession& s) {
  try {
    s.colorPrint = std::make_shared<UpDnColorPrint>();
    s.colorPrint->staging.assign(s.bufSize, 0);
    s.colorPrint->record.assign(s.bufSize, 0);
  } catch (const std::bad_alloc&) {
    return kUpDnNoMemory;
  }
  if (VdiError r = UpDnOpenPagedSource(s); r < 0) return r;
  s.parseState = kPens;
  return 0;
}

VdiError Fill(UpDnSession& s) {
  if (!s.colorPrint || s.file == INVALID_HANDLE_VALUE || s.pending > 0) return 0;
  s.bufPos = 0;
  VdiError r = RunStates(s, *s.colorPrint);
  s.pending = static_cast<DWORD>(s.bufPos);
  s.bufPos = 0;
  return r;
}

void End(UpDnSession& s) {
  if (s.colorPrint) CloseConversion(*s.colorPrint);
  s.colorPrint.reset();
  if (s.file != INVALID_HANDLE_VALUE) CloseHandle(s.file);
  s.file = INVALID_HANDLE_VALUE;
  if (!CurrentDebugSettings().bRetainCopyFile) DeleteFile(s.download.path);
}

}  // namespace

UpDnColorPrint::~UpDnColorPrint() { CloseConversion(*this); }

VdiError UpDnColorCopyPrintHandler(UpDnSession& s, WORD event, DWORD) {
  switch (event) {
    case kPageStart: return Start(s);
    case kPageDataOut: return Fill(s);
    case kPageEnd: End(s); return 0;
    default: return 0;
  }
}

}  // namespace devgate
