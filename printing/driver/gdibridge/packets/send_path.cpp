// Paths as sub-blocks of clipped-line records, the disconnected-path test
// and line attributes.
#include <algorithm>
#include <cstring>
#include <vector>

#include "printing/driver/gdibridge/packets/packet_layout.h"
#include "printing/driver/gdibridge/packets/sub_blocks.h"
#include "printing/driver/gdibridge/packets/transport.h"

namespace gdibridge {
namespace {

using namespace path_packet;

// Room the engine fills with one CLIPLINE record: native storage, aligned.
class ClipLineRoom {
 public:
  explicit ClipLineRoom(std::size_t bytes) : bytes_(bytes), words_((bytes + 7) / 8) {}
  CLIPLINE* Record(std::size_t room) {
    std::memset(words_.data(), 0, std::min(room, bytes_));
    return reinterpret_cast<CLIPLINE*>(words_.data());
  }

 private:
  std::size_t bytes_;
  std::vector<std::uint64_t> words_;
};

// Writes one record at `at`: at most as many runs as `room` holds. Its size.
std::size_t StoreRecord(PacketBuffer& packet, std::size_t at, const CLIPLINE& line, std::size_t room) {
  std::size_t runs = std::min<std::size_t>(line.c, (room - kRecordHeader) / 8);
  packet.I32(at, line.ptfxA.x);
  packet.I32(at + 4, line.ptfxA.y);
  packet.I32(at + 8, line.ptfxB.x);
  packet.I32(at + 12, line.ptfxB.y);
  packet.I32(at + 16, line.lStyleState);
  packet.U32(at + 20, static_cast<std::uint32_t>(runs));
  const RUN* run = line.arun;  // the runs go on past the declared one, inside the room
  for (std::size_t i = 0; i < runs; ++i) {
    packet.I32(at + kRecordHeader + 8 * i, run[i].iStart);
    packet.I32(at + kRecordHeader + 8 * i + 4, run[i].iStop);
  }
  return kRecordHeader + 8 * runs;
}

void StartPacket(PacketBuffer& packet) { std::memset(packet.data(), 0, packet.size()); }

int SendPathPacket(DEVDATA* pdev, PacketBuffer& packet, std::uint32_t count, std::size_t used,
                   std::uint16_t remaining) {
  packet.U32(0, BLOCK_PATH);
  packet.U32(kCount, count);
  packet.U32(kSize, static_cast<std::uint32_t>(kHeaderSize + used));
  return SendPacketToUserMode(pdev, packet.data(), static_cast<DWORD>(kHeaderSize + used), remaining, TRUE);
}

}  // namespace

int SendPathObj(DEVDATA* pdev, PATHOBJ* path, CLIPOBJ* clip, SURFOBJ* surface, LINEATTRS* line,
                std::uint16_t remaining) {
  if (path == nullptr) {
    SendKernelError(pdev, kStatusMissingObject);
    return kStatusMissingObject;
  }
  if (path->fl == PO_BEZIERS) {
    if (SendAbortCurrentAPI(pdev) != kStatusOk) {
      SendKernelError(pdev, kStatusMissingObject);
      return kStatusMissingObject;
    }
    return kStatusHandBack;
  }
  PATHOBJ_vEnumStartClipLines(path, clip, surface, line);
  // 32 bytes of records per curve; a path of no curves still gets the room
  // of one record, or the loop below would send empty packets for ever.
  const std::size_t area = kRecordRoom * std::max<std::size_t>(path->cCurves, 1);
  PacketBuffer packet(kHeaderSize + area);
  if (!packet.ok()) {
    SendKernelError(pdev, kStatusNoMemory);
    return kStatusNoMemory;
  }
  ClipLineRoom room(area);
  std::size_t used = 0;
  std::uint32_t count = 0;
  for (bool more = true; more;) {
    if (area - used < kRecordRoom) {
      int status = SendPathPacket(pdev, packet, count, used, 1);
      if (status != kStatusOk) return status;
      StartPacket(packet);
      used = 0;
      count = 0;
    }
    const std::size_t left = area - used;
    CLIPLINE* record = room.Record(left);
    more = PATHOBJ_bEnumClipLines(path, static_cast<ULONG>(left), record) != FALSE;
    used += StoreRecord(packet, kHeaderSize + used, *record, left);
    ++count;
  }
  return SendPathPacket(pdev, packet, count, used, remaining);
}

BOOL IsPathDisconnected(PATHOBJ* path, CLIPOBJ* clip, SURFOBJ* surface, LINEATTRS* line) {
  if (path == nullptr || path->fl == PO_BEZIERS) return FALSE;
  PATHOBJ_vEnumStartClipLines(path, clip, surface, line);
  ClipLineRoom room(kRecordRoom);
  bool disconnected = false, first = true;
  POINTFIX previous_end{};
  for (bool more = true; more;) {
    CLIPLINE* record = room.Record(kRecordRoom);
    more = PATHOBJ_bEnumClipLines(path, kRecordRoom, record) != FALSE;
    if (!first && (record->ptfxA.x != previous_end.x || record->ptfxA.y != previous_end.y)) disconnected = true;
    previous_end = record->ptfxB;
    first = false;
  }
  return disconnected ? TRUE : FALSE;
}

int SendLineAttr(DEVDATA* pdev, LINEATTRS* line, std::uint16_t remaining) {
  namespace la = lineattrs_packet;
  if (line == nullptr) {
    SendKernelError(pdev, kStatusMissingObject);
    return kStatusMissingObject;
  }
  PacketBuffer packet(std::max<std::size_t>(la::kMinSize, la::kStyle + 4 * static_cast<std::size_t>(line->cstyle)));
  if (!packet.ok()) {
    SendKernelError(pdev, kStatusNoMemory);
    return kStatusNoMemory;
  }
  // Style entries and the state go as their 32 bits, whatever the line kind.
  auto bits = [](const FLOAT_LONG& v) {
    std::uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
  };
  packet.U32(0, BLOCK_LINEATTRS);
  packet.U32(la::kFlags, line->fl);
  packet.U32(la::kCount, line->cstyle);
  packet.U32(la::kStyleState, bits(line->elStyleState));
  for (ULONG i = 0; line->pstyle != nullptr && i < line->cstyle; ++i)
    packet.U32(la::kStyle + 4 * i, bits(line->pstyle[i]));
  return SendPacketToUserMode(pdev, packet.data(), static_cast<DWORD>(packet.size()), remaining, TRUE);
}

}  // namespace gdibridge
