// The queue entry's stored form, and the helpers of the control records.
#include "fax/control/pcfaxcore/queue_records.h"

namespace pcfaxcore {

static_assert(kQueueFileHeadSize + kQueueEntrySize == 22);
static_assert(ch::kReservedText + ch::kReservedTextSize == kControlHeaderSize);
static_assert(fr::kPath + fr::kPathSize + 33 == kFileRecordSize);
static_assert(sizeof(ControlHeader) == kControlHeaderSize && sizeof(FileRecord) == kFileRecordSize);

void StoreQueueEntry(const QueueEntry& e, std::uint8_t* out) {
  lumaro::StoreLE16(out + 0, e.time);
  lumaro::StoreLE16(out + 2, e.date);
  lumaro::StoreLE16(out + 4, e.arrival_time);
  lumaro::StoreLE16(out + 6, e.arrival_date);
  lumaro::StoreLE16(out + 8, e.reserved);
  lumaro::StoreLE16(out + 10, static_cast<WORD>(e.status));
  lumaro::StoreLE16(out + 12, e.handle);
  lumaro::StoreLE16(out + 14, e.file_count);
  lumaro::StoreLE16(out + 16, e.dial_count);
}

QueueEntry LoadQueueEntry(const std::uint8_t* in) {
  QueueEntry e;
  e.time = lumaro::LoadLE16(in + 0);
  e.date = lumaro::LoadLE16(in + 2);
  e.arrival_time = lumaro::LoadLE16(in + 4);
  e.arrival_date = lumaro::LoadLE16(in + 6);
  e.reserved = lumaro::LoadLE16(in + 8);
  e.status = static_cast<SHORT>(lumaro::LoadLE16(in + 10));
  e.handle = lumaro::LoadLE16(in + 12);
  e.file_count = lumaro::LoadLE16(in + 14);
  e.dial_count = lumaro::LoadLE16(in + 16);
  return e;
}

bool PathTerminated(const FileRecord& record) {
  for (std::size_t i = 0; i < fr::kPathSize; ++i)
    if (!record.bytes[fr::kPath + i]) return true;
  return false;
}

void SetConnectTime(ControlHeader& header, DWORD seconds) {
  constexpr DWORD kMost = 127 * 3600 + 59 * 60 + 59;
  if (seconds > kMost) seconds = kMost;
  header.SetU8(ch::kConnectSeconds, static_cast<std::uint8_t>(seconds % 60));
  header.SetU8(ch::kConnectMinutes, static_cast<std::uint8_t>(seconds / 60 % 60));
  header.SetU8(ch::kConnectHours, static_cast<std::uint8_t>(seconds / 3600));
}

}  // namespace pcfaxcore
