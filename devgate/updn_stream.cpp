// The transfer stream: the read pump that gathers and parses upload
// packets, and the write pump that sends download packets.
//
// Packet, little endian:
//   0 u32 length including the header   4 u16 header length (8 + variable header)
//   6 u8 variable-header kind           7 u8 flags (0x01 new page, 0x02 end of
//   page, 0x04 first, 0x08 end of job, 0x10 last)   8 variable header, payload
// The variable header comes at most once a job; kind 1 keeps 74 bytes,
// kinds 2 and 4 keep 10, others 6.
#include <algorithm>
#include <cstring>

#include "devgate/devgate_utils.h"
#include "devgate/pml_access.h"
#include "devgate/updn_types.h"
#include "platform/base/byte_order.h"
#include "platform/device/chanio.h"

namespace devgate {
namespace {

constexpr DWORD kPacketWaitMs = 15000;
constexpr DWORD kMoreScanPagesBit = 0x10;

VdiError ChannelCode(LONG r) { return static_cast<SHORT>(r - 512); }

// The first data of the job: its start tick, the client told, and the
// type's job object read, once.
void DataStarted(UpDnSession& s) {
  if (s.dataFlowed) return;
  s.dataFlowed = true;
  s.startTick = GetTickCount();
  UpDnNotify(s, kUdnDataStarted, static_cast<LPARAM>(s.window.Value()));
  PostMessage(s.window, kUpDnMsgWake, 0, 0);
  const UpDnTypeInfo& t = UpDnType(s.type);
  DWORD value = 0;
  if (t.job && PmlGetInt(s.pmlReg, t.job, &value) >= 0) {
    s.jobValue = value;
    UpDnNotify(s, kUdnJobValue, static_cast<LPARAM>(value));
  }
}

std::size_t KeptLength(BYTE kind) {
  if (kind == 1) return 74;
  if (kind == 2 || kind == 4) return 10;
  return 6;
}

// The whole packet lies at the start of the buffer: its header, the
// variable header, the payload handed to the page handler.
VdiError ParsePacket(UpDnSession& s) {
  const BYTE* p = s.buf.data();
  s.pageAwaited = false;
  s.pktLength = lumaro::LoadLE32(p);
  s.pktHeaderLength = lumaro::LoadLE16(p + 4);
  s.varKind = p[6];
  s.pktFlags = p[7];
  if ((s.type == 2 || s.type == 13 || s.type == 24) && (s.pktFlags & kPktLast)) {
    DWORD more = 0;
    if (PmlGetInt(s.pmlReg, kObjMoreScanPages, &more) >= 0 && !(more & kMoreScanPagesBit))
      s.pktFlags &= static_cast<BYTE>(~(kPktEndOfPage | kPktEndOfJob | kPktLast));
  }
  s.pending = s.pktLength - kPktHeader;
  std::size_t var_length = s.pktHeaderLength - kPktHeader;
  if (var_length > 0) {
    std::size_t kept = std::min(KeptLength(s.varKind), var_length);
    std::memset(s.varHeader, 0, sizeof s.varHeader);
    std::memcpy(s.varHeader, p + kPktHeader, kept);
    s.varKept = static_cast<WORD>(kept);
    s.varLength = static_cast<WORD>(var_length);
    s.varArrived = true;
    UpDnNotify(s, kUdnVarHeader, static_cast<LPARAM>(var_length));
    s.pending -= static_cast<DWORD>(var_length);
  }
  s.parseState = 3;
  DWORD payload = s.pending;
  s.pending = 0;
  if (payload > 0 && s.pageHandler) {
    std::memmove(s.buf.data(), p + s.pktHeaderLength, payload);
    if (VdiError r = s.pageHandler(s, kPageDataIn, payload); r < 0) return r;
  }
  s.bufPos = 0;
  s.parseState = (s.pktFlags & kPktLast) ? 0 : 1;
  return s.parseState == 0 ? kUpDnEndOfData : 0;
}

}  // namespace

VdiError UpDnReadPump(UpDnSession& s) {
  if (s.buf.size() < kPktHeader) return kUpDnBufferTooSmall;
  // A header may come in pieces: what arrived stays for the next pass.
  if (s.bufPos < kPktHeader) {
    LONG r = MLCRead(s.channel, s.buf.data() + s.bufPos, static_cast<DWORD>(kPktHeader - s.bufPos), 0, 0);
    if (r < 0) return ChannelCode(r);
    if (r > 0) UpDnNoteActivity(s);
    s.bufPos += static_cast<std::size_t>(r);
    if (s.bufPos < kPktHeader) return 0;
  }
  DataStarted(s);
  DWORD length = lumaro::LoadLE32(s.buf.data());
  WORD header = lumaro::LoadLE16(s.buf.data() + 4);
  // Checked before anything more is read: the device's length decides how
  // much goes into the buffer.
  if (length < kPktHeader || length > s.bufSize || header < kPktHeader || header > length) {
    s.bufPos = 0;
    return kUpDnBufferTooSmall;
  }
  // A waiting read answers at the first data: read until the packet is whole.
  DWORD started = GetTickCount();
  while (s.bufPos < length) {
    LONG left = static_cast<LONG>(kPacketWaitMs - (GetTickCount() - started));
    if (left <= 0) return kUpDnShortPacket;
    LONG r = MLCRead(s.channel, s.buf.data() + s.bufPos, static_cast<DWORD>(length - s.bufPos), 1,
                     static_cast<DWORD>(left));
    if (r == kMlcTimeout) return kUpDnShortPacket;
    if (r < 0) return ChannelCode(r);
    s.bufPos += static_cast<std::size_t>(r);
  }
  VdiError r = ParsePacket(s);
  // Counted from the end of the packet's work, so that the PC's own time
  // with a page never counts as the device's silence.
  UpDnNoteActivity(s);
  return r;
}

VdiError UpDnWritePump(UpDnSession& s) {
  if (s.pageHandler)
    if (VdiError r = s.pageHandler(s, kPageDataOut, 0); r < 0) return r;
  LONG written = 0;
  if (s.pending > 0) {
    DataStarted(s);
    written = MLCWrite(s.channel, s.buf.data() + s.bufPos, s.pending, 1, kPacketWaitMs);
    if (written < 0) return ChannelCode(written);
    if (written > 0) UpDnNoteActivity(s);
    s.bufPos += static_cast<std::size_t>(written);
    s.pending -= static_cast<DWORD>(written);
  }
  if (s.pending == 0 && s.stopCode == 0) return written;
  PostMessageWait(s.window, kUpDnMsgChannel, 0, ChannelParam(kChannelWrite, s.pending), 0, 0x10);
  InvalidateRect(s.window, nullptr, FALSE);
  return written;
}

}  // namespace devgate
