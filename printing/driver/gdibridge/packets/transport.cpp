// The transport buffer and the sending rules, the direct write to the
// user-mode half, and the error and abort packets.
#include "printing/driver/gdibridge/packets/transport.h"

#include <cstring>
#include <new>

#include "platform/base/byte_order.h"
#include "platform/kernel/error.h"
#include "printing/driver/gdibridge/kernel_mode/fault_seam.h"
#include "printing/driver/gdibridge/packets/packet_layout.h"

namespace gdibridge {
namespace {

void Mark(std::uint8_t* packet) { lumaro::StoreLE32(packet, lumaro::LoadLE32(packet) | BLOCK_LAST); }

class Sender {
 public:
  explicit Sender(DEVDATA* pdev) : pdev_(pdev), t_(pdev->transport) {}

  void Write(std::uint8_t* data, DWORD size) {
    DWORD written = 0;
    QXEngWritePrinter(pdev_->jobContext, data, size, &written);
    if (written != size) short_ = true;
  }
  void Flush() {
    if (t_.cbUsed == 0) return;
    Write(t_.pBase, t_.cbUsed);
    Empty();
  }
  void Empty() {
    t_.cbUsed = 0;
    t_.pWrite = t_.pBase;
  }
  bool Fits(DWORD size) const { return size <= t_.cbSize - t_.cbUsed; }
  void Append(const std::uint8_t* packet, DWORD size) {
    std::memcpy(t_.pWrite, packet, size);
    t_.cbUsed += size;
    t_.pWrite = t_.pBase + t_.cbUsed;
  }
  bool Short() const { return short_; }
  TRANSPORTDATA& Buffer() { return t_; }

 private:
  DEVDATA* pdev_;
  TRANSPORTDATA& t_;
  bool short_ = false;
};

}  // namespace

BOOL ConstructTransportData(TRANSPORTDATA* transport) {
  transport->pBase = new (std::nothrow) BYTE[kTransportBytes]();
  transport->pWrite = transport->pBase;
  transport->cbSize = transport->pBase ? kTransportBytes : 0;
  transport->cbUsed = 0;
  return transport->pBase ? TRUE : FALSE;
}

void DestructTransportData(TRANSPORTDATA* transport) {
  delete[] transport->pBase;
  *transport = TRANSPORTDATA{};
}

int SendPacketToUserMode(DEVDATA* pdev, std::uint8_t* packet, DWORD size, std::uint16_t remaining, BOOL bufferable) {
  Sender s(pdev);
  TRANSPORTDATA& t = s.Buffer();
  if (!bufferable) s.Flush();
  if (bufferable && remaining != 0) {
    if (!s.Fits(size)) s.Flush();
    if (size > t.cbSize) s.Write(packet, size);  // too large to wait: alone, unmarked
    else s.Append(packet, size);
  } else if (t.cbUsed != 0) {
    // Only a bufferable last packet meets a filled buffer: it completes it.
    if (s.Fits(size)) {
      s.Append(packet, size);
      Mark(t.pBase);
      s.Flush();
    } else {
      s.Flush();
      Mark(packet);
      s.Write(packet, size);
    }
  } else {
    if (remaining == 0) Mark(packet);
    s.Write(packet, size);
  }
  if (s.Short()) {
    pdev->flags |= PDEV_FAILED;
    SetLastError(ERROR_WRITE_FAULT);
    return kStatusShortWrite;
  }
  return kStatusOk;
}

BOOL QXEngWritePrinter(DeviceContext* job, LPVOID data, DWORD size, LPDWORD written) {
  *written = 0;
  FaultPoint("write");
  gJobEntries.WritePrinter(job, data, size, written);
  return TRUE;
}

void SendKernelError(DEVDATA* pdev, std::int32_t code) {
  if (pdev == nullptr) return;
  lumaro::StoreLE32(pdev->errorPacket, BLOCK_ERROR);
  lumaro::StoreLE32(pdev->errorPacket + error_packet::kCode, static_cast<std::uint32_t>(code));
  lumaro::StoreLE32(pdev->errorPacket + error_packet::kMarker, ERROR_PACKET_MARKER);
  SendPacketToUserMode(pdev, pdev->errorPacket, error_packet::kSize, 0, FALSE);
}

int SendAbortCurrentAPI(DEVDATA* pdev) {
  // Like the error packet: after the call's waiting packets, marked, so the
  // user-mode side discards the call instead of taking the abort as a
  // sub-block.
  std::uint8_t packet[kControlPacketSize];
  lumaro::StoreLE32(packet, BLOCK_ABORTCALL);
  return SendPacketToUserMode(pdev, packet, kControlPacketSize, 0, FALSE);
}

}  // namespace gdibridge
