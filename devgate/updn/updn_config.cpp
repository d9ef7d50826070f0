// The configuration calls that prepare a transfer, the choice of page
// handler, and the configuration upload and download handlers.
//
// A configuration block (a list record): u8 2, u8 0, i16 entry count,
// i16 entry size, the entries. Its first six bytes travel as the first
// packet's variable header.
#include <algorithm>
#include <cstring>

#include "devgate/dev/dev_info.h"
#include "devgate/frame/frame_state.h"
#include "devgate/page/page_fax.h"
#include "devgate/pml/pml_access.h"
#include "devgate/updn/updn_types.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

// Readies a session for its transfer and then moves configuration lists between the session's
// packet buffer and the caller's memory. The two configuration calls check the session, copy the
// caller's parameters into it and allocate its buffer; UpDnChooseHandler picks the handler that
// then receives the page events. On upload, the first data event allocates the result block from
// the variable header, later ones append to it, and the end event corrects its count. On download,
// one packet is built from the caller's list. The handlers keep their progress in the session, so
// the start event has to come first.
constexpr std::size_t kListHeader = 6;
constexpr WORD kMaxPages = 150;
// The 8-byte packet header plus the six bytes of list header that travel as the variable header.
constexpr WORD kDownloadHeaderLength = 14;

void SetTitle(UpDnSession& s) {
  WORD title = UpDnType(s.type).title;
  if (!title) return;
  char text[128] = "";
  if (LoadString(ResourceModule(), title, text, sizeof text) > 0) SetWindowText(s.window, text);
}

// Lets a session be configured only while it is in state 1 and has no buffer. AllocateBuffer fills
// `buf`, so a second configuration call is refused while that buffer exists.
VdiError Prepare(UpDnSession* s) {
  if (!s) return kUpDnBadSession;
  if (s->state != 1 || !s->buf.empty()) return kUpDnBadState;
  return 0;
}

bool AllocateBuffer(UpDnSession& s) {
  s.bufSize = UpDnType(s.type).bufSize;
  // The callers are extern "C" functions that report by code, so the exception is turned into a
  // result here.
  try {
    s.buf.assign(s.bufSize, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  s.bufPos = 0;
  return true;
}

// The most a device's block may announce, by type: entries and entry size.
struct BlockLimit {
  WORD type;
  LONG entries;
  LONG size;
};
// These are the types UpDnChooseHandler gives to the upload handler. A type added there needs a
// row here too, or WithinLimit refuses its every block. The largest block is type 15's: 1000 * 256
// + 6 = 256006 bytes.
constexpr BlockLimit kBlockLimits[] = {
    {4, 320, 4}, {9, 100, 73}, {11, 10, 51}, {15, 1000, 256}, {16, 16, 2048},
};

bool WithinLimit(WORD type, LONG count, LONG size) {
  // Both values come from signed 16-bit fields: an entry size of 0xFFFC is -4 and would pass the
  // upper limits below.
  if (count < 0 || size < 0) return false;
  for (const BlockLimit& l : kBlockLimits)
    if (l.type == type) return count <= l.entries && size <= l.size;
  return false;
}

VdiError StoreFirstPayload(UpDnSession& s) {
  SHORT count = static_cast<SHORT>(lumaro::LoadLE16(s.varHeader + 2));
  SHORT size = static_cast<SHORT>(lumaro::LoadLE16(s.varHeader + 4));
  // The device's announcement decides the allocation: it must be sane.
  if (!s.varArrived || !WithinLimit(s.type, count, size)) return kUpDnBufferTooSmall;
  // Five entries of 4 bytes give 5 * 4 + 6 = 26 bytes.
  s.outSize = static_cast<std::size_t>(count) * static_cast<std::size_t>(size) + kListHeader;
  s.outBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, s.outSize);
  if (!s.outBlock) return kUpDnNoMemory;
  s.outBuf = static_cast<BYTE*>(GlobalLock(s.outBlock));
  if (!s.outBuf) return kUpDnNoMemory;
  // Copies the two lead bytes and the count; the entry size follows separately. The count is still
  // the announced one until kPageEnd corrects it.
  std::memcpy(s.outBuf, s.varHeader, 4);
  lumaro::StoreLE16(s.outBuf + 4, static_cast<WORD>(size));
  s.outPos = kListHeader;
  *s.upload.resultSlot = s.outBlock;
  return 0;
}

}  // namespace

namespace {
// Colour copies on a device that scans in colour (item 25 has 24 bits)
// travel as the paged copy file; the others as page files.
bool ColourCopyOnDevice(const UpDnSession& s) {
  // `copyKind` is tested first, so the device item is read only for kinds 2 and 3.
  constexpr DWORD kScansColour = 0x800000;
  return (s.copyKind == 2 || s.copyKind == 3) && (VdiDevInfoItem(s.device, 25) & kScansColour) != 0;
}
}  // namespace

UpDnPageHandler UpDnChooseHandler(const UpDnSession& s) {
  switch (s.type) {
    case 4: case 9: case 11: case 15: case 16: return UpDnConfigUploadHandler;
    case 5: case 6: case 10: case 12: case 17: case 18: case 19: case 21: return UpDnConfigDownloadHandler;
    case 8: case 20: return UpDnFileDownloadHandler;
    case 7: case 13: return UpDnImageUploadHandler;
    // Types 2 and 3 ask the same question, so the scanning and the printing side of a copy agree
    // on the file format.
    case 2: return ColourCopyOnDevice(s) ? UpDnImageUploadHandler : UpDnCopyScanHandler;
    case 3: return ColourCopyOnDevice(s) ? UpDnFileDownloadHandler : UpDnCopyPrintHandler;
    case 1: return UpDnFaxSendHandler;
    case 0: case 14: return UpDnFaxReceiveHandler;
    case 24: return UpDnFaxScanHandler;
    case 22: return UpDnColorCopyPrintHandler;
    case 23: return UpDnColorFaxPrintHandler;
    default:
      // A type without a page handler cannot start.
      return [](UpDnSession&, WORD event, DWORD) -> VdiError { return event == kPageStart ? kUpDnNotSupported : 0; };
  }
}

VdiError UpDnConfigUploadHandler(UpDnSession& s, WORD event, DWORD length) {
  switch (event) {
    case kPageStart:
      // Clears the caller's slot at once, so that a transfer that brings no data cannot leave an
      // old handle there.
      if (s.upload.resultSlot) *s.upload.resultSlot = nullptr;
      s.outBlock = nullptr;
      s.outBuf = nullptr;
      s.outPos = s.outSize = 0;
      return 0;
    case kPageDataIn: {
      // Without a slot the data is dropped and the transfer still succeeds.
      if (!s.upload.resultSlot) return 0;
      if (!s.outBuf)
        if (VdiError r = StoreFirstPayload(s); r < 0) return r;
      // The block never grows: a device that sends more than it announced ends in an error, not in
      // a write past the block.
      if (s.outPos + length > s.outSize) return kUpDnNoMemory;
      std::memcpy(s.outBuf + s.outPos, s.buf.data(), length);
      s.outPos += length;
      return 0;
    }
    case kPageEnd:
      if (s.upload.resultSlot && s.outBuf) {
        WORD size = lumaro::LoadLE16(s.outBuf + 4);
        // Whole entries only: 14 bytes of 4-byte entries count as 3. An entry size of 0 gives 0
        // and avoids the division.
        std::size_t received = size ? (s.outPos - kListHeader) / size : 0;
        SHORT announced = static_cast<SHORT>(lumaro::LoadLE16(s.outBuf + 2));
        if (received < static_cast<std::size_t>(std::max<SHORT>(announced, 0)))
          lumaro::StoreLE16(s.outBuf + 2, static_cast<WORD>(received));
        GlobalUnlock(s.outBlock);
      }
      // Only the session forgets the block; the caller's slot keeps the handle, and freeing it is
      // up to the caller.
      s.outBlock = nullptr;
      s.outBuf = nullptr;
      s.outPos = s.outSize = 0;
      return 0;
    default: return 0;
  }
}

VdiError UpDnConfigDownloadHandler(UpDnSession& s, WORD event, DWORD) {
  if (event == kPageStart) {
    s.pktLength = 0;
    s.bufPos = 0;
    return 0;
  }
  // A nonzero pktLength means the packet is already built, so the list goes out once per start.
  if (event != kPageDataOut || s.pktLength || !s.download.data) return 0;
  DWORD length = s.download.dataSize + kPktHeader;
  // The list must hold at least its own six-byte header, because the header length written below
  // counts those bytes.
  if (length > s.bufSize || s.download.dataSize < kListHeader) return kUpDnBufferTooSmall;
  WORD block = UpDnType(s.type).block;
  // Blocks 14, 9 and 10 travel as kinds 7, 3 and 8; other blocks use their own number, as block 7
  // does for type 5.
  BYTE kind = block == 14 ? 7 : block == 9 ? 3 : block == 10 ? 8 : static_cast<BYTE>(block);
  BYTE* p = s.buf.data();
  lumaro::StoreLE32(p, length);
  lumaro::StoreLE16(p + 4, kDownloadHeaderLength);
  p[6] = kind;
  p[7] = kPktLast;
  std::memcpy(p + kPktHeader, s.download.data, s.download.dataSize);
  s.pktFlags = kPktLast;
  s.pktLength = s.pending = length;
  s.bufPos = 0;
  return 0;
}

}  // namespace devgate

using namespace devgate;

extern "C" {

VdiError vdiUpDnCfgUpload(HWND session, const UpDnUploadParms* parms) {
  UpDnSession* s = SessionOf(session);
  if (VdiError r = Prepare(s); r < 0) return r;
  if (!parms) return kVdiBadParameter;
  s->upload = *parms;
  // 0 and 200 both become 150, while 2 stays 2.
  if (s->upload.maxPages == 0 || s->upload.maxPages > static_cast<SHORT>(kMaxPages)) s->upload.maxPages = kMaxPages;
  bool allocated = AllocateBuffer(*s);
  if (s->type == 0 || s->type == 2 || s->type == 13) UpDnCreateButtons(*s);
  SetTitle(*s);
  return allocated ? 0 : kUpDnNoMemory;
}

VdiError vdiUpDnCfgDownload(HWND session, UpDnDownloadParms* parms) {
  UpDnSession* s = SessionOf(session);
  if (VdiError r = Prepare(s); r < 0) return r;
  if (!parms) return kVdiBadParameter;
  // Set before the copy below, so that the caller's structure and the session both hold the block.
  parms->block = UpDnType(s->type).block;
  // Copies the structure but not the list behind `data`, which must stay valid until the handler
  // has built the packet.
  s->download = *parms;
  s->faxFiles.clear();
  bool allocated = AllocateBuffer(*s);
  if (s->type == 1 || s->type == 3 || s->type == 22 || s->type == 23) UpDnCreateButtons(*s);
  SetTitle(*s);
  if (!allocated) return kUpDnNoMemory;
  if (s->type == 1) {
    VdiError r = PmlSetInt(s->pmlReg, kObjFaxOption, s->download.faxOption);
    if (r < 0) return r;
  }
  return 0;
}

}  // extern "C"
