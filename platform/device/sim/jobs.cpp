// The device's jobs: the kinds by start object, the lists it keeps, their
// packets, and the job channels' services.
#include "platform/device/sim/jobs.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_order.h"
#include "platform/device/sim/channels.h"
#include "platform/device/sim/copy_print.h"
#include "platform/device/sim/device.h"
#include "platform/device/sim/fax_jobs.h"
#include "platform/device/sim/fax_log.h"

namespace lumaro::device::sim {
namespace {

constexpr JobKind kKinds[] = {
    {"1.2.2.1.12", "1.2.2.1.6", nullptr, 4, true},           // scans
    {"1.1.1.13", "1.1.2.45", "1.1.1.14", 14, true},          // configuration and list uploads
    {"1.1.1.11", "1.1.2.43", "1.1.1.12", 15, false},         // configuration downloads
    {"1.3.7.1.6", "1.3.7.2.6", nullptr, 7, false},           // fax send (fax_jobs.h)
    {"1.3.7.2.1", "1.3.7.2.7", nullptr, 8, true},            // fax receive and fax memory
    {"1.3.3.14.10", "1.3.3.14.11", nullptr, kCopyPrintChannel, false},  // copy prints
};

// A list record: u8 2, u8 0, i16 count, i16 entry size, the entries.
Bytes EmptyList(std::uint16_t size) { return {2, 0, 0, 0, static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8)}; }

Bytes CountersList() {
  // One 400-byte record of counters: what the device has printed, with the
  // black pen's pages at byte 18 and the colour pen's at byte 38 of the list.
  Bytes list = {2, 0, 1, 0, 0x90, 0x01};
  list.resize(6 + 400, 0);
  StoreLE32(list.data() + 18, 1234);
  StoreLE32(list.data() + 38, 567);
  return list;
}

void PutHeader(std::uint8_t* at, std::uint32_t length, std::uint16_t header, std::uint8_t kind, std::uint8_t flags) {
  StoreLE32(at, length);
  StoreLE16(at + 4, header);
  at[6] = kind;
  at[7] = flags;
}

// Uploads: the stream waits in the session's queue; when the PC has read
// all of it the device moves on (next page or end).
class UploadJob : public ChannelService {
 public:
  explicit UploadJob(Device& device) : device_(device) {}
  std::size_t Take(Session&, std::span<const std::uint8_t> bytes) override { return bytes.size(); }
  std::size_t Room(const Session& session) const override { return session.size; }
  void Opened(Session& session) override { device_.JobChannelOpened(session); }
  void AfterRead(Session& session) override {
    if (session.to_pc.empty()) device_.JobDataTaken(session);
  }

 private:
  Device& device_;
};

// Downloads: packets are gathered until one marked last is whole; its
// payload becomes the block's list.
class DownloadJob : public ChannelService {
 public:
  explicit DownloadJob(Device& device) : device_(device) {}
  std::size_t Take(Session& session, std::span<const std::uint8_t> bytes) override {
    pending_.insert(pending_.end(), bytes.begin(), bytes.end());
    while (pending_.size() >= 8) {
      std::uint32_t length = LoadLE32(pending_.data());
      std::uint16_t header = LoadLE16(pending_.data() + 4);
      std::uint8_t flags = pending_[7];
      if (length < 8 || header < 8 || header > length) {
        device_.transcript().Add("job packet refused length=" + std::to_string(length) + " header=" +
                                 std::to_string(header));
        pending_.clear();
        break;
      }
      if (pending_.size() < length) break;
      device_.transcript().Add("job packet length=" + std::to_string(length) + " header=" + std::to_string(header) +
                               " kind=" + std::to_string(pending_[6]) + " flags=" + std::to_string(flags) +
                               " bytes=" + HexText(std::span(pending_.data(), std::min<std::size_t>(length, 64))));
      // The variable header is the list's first six bytes.
      received_.insert(received_.end(), pending_.begin() + 8, pending_.begin() + length);
      pending_.erase(pending_.begin(), pending_.begin() + length);
      if (flags & (kPacketLast | kPacketEndOfJob)) {
        device_.JobListReceived(session, std::move(received_));
        received_.clear();
      }
    }
    return bytes.size();
  }
  std::size_t Room(const Session& session) const override { return session.size; }

 private:
  Device& device_;
  Bytes pending_;
  Bytes received_;
};

}  // namespace

const JobKind* JobKindByStart(const Oid& start) {
  for (const JobKind& k : kKinds)
    if (*ParseOid(k.start_oid) == start) return &k;
  return nullptr;
}

const JobKind* JobKindByChannel(int channel) {
  for (const JobKind& k : kKinds)
    if (k.channel == channel) return &k;
  return nullptr;
}

JobLists::JobLists() {
  lists_[5] = EmptyList(73);   // speed dials
  lists_[6] = EmptyList(kFaxLogEntrySize);   // fax log (fax_log.cpp)
  lists_[9] = EmptyList(51);   // blocked numbers
  lists_[13] = CountersList();
}

const Bytes& JobLists::Get(int block) const {
  static const Bytes kNone = EmptyList(4);
  auto it = lists_.find(block);
  return it == lists_.end() ? kNone : it->second;
}

Bytes JobLists::Packets(const Bytes& list, std::uint8_t kind, std::uint32_t buffer) {
  Bytes out;
  if (list.size() < 6) return out;
  std::size_t entry = std::max<std::size_t>(1, LoadLE16(list.data() + 4));
  std::size_t at = 6;
  bool first = true;
  do {
    std::size_t header = first ? 14 : 8;
    std::size_t room = buffer > header ? buffer - header : 0;
    std::size_t take = std::min(list.size() - at, std::max(entry, room / entry * entry));
    bool last = at + take >= list.size();
    std::size_t length = header + take;
    std::size_t start = out.size();
    out.resize(start + length);
    PutHeader(out.data() + start, static_cast<std::uint32_t>(length), static_cast<std::uint16_t>(header), kind,
              static_cast<std::uint8_t>((first ? kPacketFirst : 0) | (last ? kPacketEndOfJob | kPacketLast : 0)));
    if (first) std::memcpy(out.data() + start + 8, list.data(), 6);
    std::memcpy(out.data() + start + header, list.data() + at, take);
    at += take;
    first = false;
  } while (at < list.size());
  return out;
}

std::unique_ptr<ChannelService> MakeJobService(int channel, Device& device) {
  const JobKind* kind = JobKindByChannel(channel);
  if (!kind) return nullptr;
  if (channel == kFaxSendChannel) return MakeFaxSendJob(device);
  if (channel == kCopyPrintChannel) return MakeCopyPrintJob(device);
  if (kind->upload) return std::make_unique<UploadJob>(device);
  return std::make_unique<DownloadJob>(device);
}

}  // namespace lumaro::device::sim
