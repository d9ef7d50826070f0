// The Color Fax Print handler (type 23): the pages of a page directory as
// one printer-language stream, framed by the "ColorPCL" job start and end.
//
// Fill states (parseState), each setting its packet flag: 1 job start (4),
// 2 page start (1), 3 the page's bytes, 4 page end (2), 5 job end (8),
// 6 finished (the flags become 0x10 alone).
#include <algorithm>
#include <new>

#include "devgate/devgate_utils.h"
#include "devgate/page/imgp_color.h"
#include "devgate/page/page_color.h"
#include "devgate/page/page_convert.h"

namespace devgate {
namespace {

enum : WORD { kJobStart = 1, kPageStart2, kPageBytes, kPageEnd4, kJobEnd, kFinished };
// The job end waits for more room than this.
constexpr DWORD kJobEndRoom = 20;

// The room of the fill, as the 16-bit count the job entries take.
DWORD Room(const UpDnSession& s) {
  return std::min<DWORD>(static_cast<DWORD>(s.bufSize > s.bufPos ? s.bufSize - s.bufPos : 0), 0xFFFF);
}

LONG JobEntry(UpDnSession& s, bool start) {
  const CpJobTable* t = PclJobTable();
  CpJobEntry entry = t ? (start ? t->jobStart : t->jobEnd) : nullptr;
  if (!entry) return 0;  // a null entry writes nothing
  return entry(s.buf.data() + s.bufPos, static_cast<LONG>(Room(s)), s.blackPen);
}

// Runs one state; the bytes written advance the fill. `more` says whether
// the fill goes on.
VdiError RunState(UpDnSession& s, bool& more) {
  more = true;
  switch (s.parseState) {
    case kJobStart: {
      s.pktFlags |= kPktFirst;
      LONG n = JobEntry(s, true);
      if (n < 0) return n;
      s.bufPos += static_cast<std::size_t>(n);
      s.pageCount = static_cast<WORD>(CountPageFiles(s.download.path, 0));
      s.parseState = s.pageCount > 0 ? kPageStart2 : kJobEnd;
      return 0;
    }
    case kPageStart2: {
      s.pktFlags |= kPktNewPage;
      s.parseState = kPageBytes;
      // The channel's start told the first page; each further page of the
      // directory is told here, with its number.
      if (s.page > 1) {
        ++s.pagesStarted;
        UpDnNotify(s, kUdnNewPage, s.pagesStarted);
      }
      VdiError r = StartNewFaxPrtDnPage(s);
      if (r <= 0) return r;
      if (VdiError primed = FeedDownloadData(s, nullptr, 0); primed < 0) return primed;
      const ImageProcTable* t = PipelineProcessor(s.conv.pipeline);
      IpTraits out{};
      if (!t || !t->ipReadTraits || t->ipReadTraits(s.conv.pipeline, nullptr, &out) != kIpOk) return kUpDnDataError;
      return 0;
    }
    case kPageBytes: {
      VdiError n = FeedFaxPrintData(s, s.buf.data() + s.bufPos, Room(s));
      if (n < 0) return n;
      if (n > 0) {
        // The page's bytes also go to the converted-output log while it is open.
        AppendConversionLog(s.conv.outputLog, s.buf.data() + s.bufPos, static_cast<DWORD>(n));
        s.bufPos += static_cast<std::size_t>(n);
        more = false;
      } else {
        s.parseState = kPageEnd4;
      }
      return 0;
    }
    case kPageEnd4:
      s.pktFlags |= kPktEndOfPage;
      s.pageCount = static_cast<WORD>(CountPageFiles(s.download.path, 0));
      ++s.page;
      s.parseState = !s.stopCode && s.page <= s.pageCount ? kPageStart2 : kJobEnd;
      return 0;
    case kJobEnd: {
      s.pktFlags |= kPktEndOfJob;
      more = false;
      const CpJobTable* t = PclJobTable();
      if (!t || !t->jobEnd) {
        // Nothing can write the job end: waiting for it would never end.
        s.parseState = kFinished;
        return 0;
      }
      if (Room(s) <= kJobEndRoom) return 0;  // the next fill has the room
      LONG n = JobEntry(s, false);
      if (n > 0) s.bufPos += static_cast<std::size_t>(n);
      // An entry that fails or writes nothing with room to spare would do
      // the same at every fill: the job ends without it, a failure as the
      // job's result.
      if (n < 0 && !s.stopCode) s.stopCode = n;
      s.parseState = kFinished;
      return 0;
    }
    case kFinished:
      s.pktFlags = kPktLast;
      more = false;
      if (!s.colorPrint->endPosted) PostMessage(s.window, kUpDnMsgEvent, 5, 0);
      s.colorPrint->endPosted = true;
      return s.stopCode;
    default: return kUpDnBadState;
  }
}

VdiError Start(UpDnSession& s) {
  s.stopCode = 0;
  s.conv.pipeline = s.conv.thumbPipeline = s.conv.thirdPipeline = 0;
  s.conv.status = 0;
  VdiError r = LoadImageProcessor();
  VdiError pcl = LoadPCLProcessor();
  if (r >= 0) r = pcl;
  if (r < 0) return r;
  try {
    s.colorPrint = std::make_shared<UpDnColorPrint>();
    s.colorPrint->staging.assign(s.bufSize, 0);
  } catch (const std::bad_alloc&) {
    return kUpDnNoMemory;
  }
  s.outBuf = s.colorPrint->staging.data();
  s.outSize = s.bufSize;
  s.outPos = 0;
  s.bufPos = 0;
  s.pending = 0;
  s.file = INVALID_HANDLE_VALUE;
  s.copyNo = 1;
  s.page = 1;
  s.fileSize = 0;
  s.pageCount = static_cast<WORD>(CountPageFiles(s.download.path, 5));
  s.parseState = kJobStart;
  return 0;
}

VdiError Fill(UpDnSession& s) {
  if (s.pending != 0 || !s.colorPrint) return 0;
  s.bufPos = 0;
  s.pktFlags = 0;
  VdiError r = 0;
  bool more = true;
  while (more && r >= 0) r = RunState(s, more);
  s.pending = static_cast<DWORD>(s.bufPos);
  s.bufPos = 0;
  return r;
}

VdiError End(UpDnSession& s) {
  EndCurrentIPPage(s, s.download.path);
  s.outBuf = nullptr;
  s.outSize = 0;
  s.colorPrint.reset();
  s.pageHandler = nullptr;
  UnloadPCLProcessor();
  UnloadImageProcessor();
  return 0;
}

}  // namespace

VdiError UpDnColorFaxPrintHandler(UpDnSession& s, WORD event, DWORD) {
  switch (event) {
    case kPageStart: return Start(s);
    case kPageDataOut: return Fill(s);
    case kPageEnd: return End(s);
    default: return 0;
  }
}

}  // namespace devgate
