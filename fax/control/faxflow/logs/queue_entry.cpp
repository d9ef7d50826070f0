// The builders of queue_entry.h.
#include "fax/control/faxflow/logs/queue_entry.h"

#include <ctime>

#include "fax/control/faxflow/logs/log_entry.h"
#include "fax/control/pcfaxcore/pcfaxcore.h"
#include "fax/control/pcfaxcore/queue_records.h"
#include "platform/base/byte_order.h"
#include "platform/kernel/clock.h"

namespace faxflow {
namespace {

namespace ch = pcfaxcore::ch;
namespace fr = pcfaxcore::fr;

constexpr std::size_t kImageNameRoom = 12;

DWORD ResolutionOfTransferType(std::uint8_t type) {
  switch (type) {
    case 1: return 1;
    case 2: return 3;
    case 0: case 3: case 4: return 2;
    default: return 0;
  }
}

std::string TextAt(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t size) {
  std::size_t n = 0;
  while (n < size && at + n < bytes.size() && bytes[at + n]) ++n;
  return std::string(reinterpret_cast<const char*>(bytes.data() + at), n);
}

DWORD LocalSeconds(WORD date, WORD time) {
  return LocalSecondsOf(static_cast<int>(pcfaxcore::DateYear(date)), static_cast<int>(pcfaxcore::DateMonth(date)),
                        static_cast<int>(pcfaxcore::DateDay(date)), static_cast<int>(pcfaxcore::TimeHour(time)),
                        static_cast<int>(pcfaxcore::TimeMinute(time)), static_cast<int>(pcfaxcore::TimeSecond(time)));
}

}  // namespace

DWORD LocalSecondsOf(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  t.tm_isdst = -1;
  std::time_t at = lumaro::crt::mktime(&t);
  return at < 0 ? 0 : static_cast<DWORD>(at);
}

LONG LogStatusOfQueueStatus(SHORT status) {
  switch (status) {
    case 0: return 2;
    case 1: return 3;
    case 2: return 4;
    case 3: return 5;
    case 4: return 6;
    case 5: return 1;
    case 130: return 7;
    case 131: return 8;
    case 132: return 9;
    case 133: return 10;
    case 134: return 11;
    case 135: return 12;
    case 136: return 13;
    case 137: return 15;
    case 138: return 17;
    case 139: return 22;
    default: return 0;
  }
}

std::string ImageNameOfPath(const std::string& path) {
  std::size_t slash = path.find_last_of("\\/:");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A cut name might match another job's directory, so a long one is none.
  return name.size() > kImageNameRoom ? std::string() : name;
}

FCLogEntry EntryOfControlFile(std::span<const std::uint8_t> bytes, WORD handle, std::uint8_t event_type) {
  FCLogEntry e{};
  e.record_number = handle;
  e.handle = handle;
  e.device_sequence = -1;
  if (bytes.size() < pcfaxcore::kControlHeaderSize || bytes[ch::kEventType] != event_type) return e;
  const std::uint8_t* h = bytes.data();
  e.flags = kFCLogValid;
  e.job_number = lumaro::LoadLE32(h + ch::kJobNumber);
  e.resolution = ResolutionOfTransferType(h[ch::kTransferType]);
  e.status = LogStatusOfQueueStatus(static_cast<SHORT>(lumaro::LoadLE16(h + ch::kStatus)));
  e.time = LocalSeconds(lumaro::LoadLE16(h + ch::kDate), lumaro::LoadLE16(h + ch::kTime));
  e.connect_seconds = h[ch::kConnectHours] * 3600u + h[ch::kConnectMinutes] * 60u + h[ch::kConnectSeconds];
  SetEntryText(e.station, sizeof e.station, TextAt(bytes, ch::kStation, ch::kStationSize));
  SetEntryText(e.fax_number, sizeof e.fax_number, TextAt(bytes, ch::kFaxNumber, ch::kFaxNumberSize));
  SetEntryText(e.name, sizeof e.name, TextAt(bytes, ch::kDestination, ch::kNameSize));
  e.pages = lumaro::LoadLE32(h + ch::kTotalPages);
  e.adf_after = TextAt(bytes, ch::kTag, ch::kTagSize) == "ADF=AFTER" ? 1 : 0;
  e.colour = h[ch::kColour] == 2 ? 1 : 0;
  std::size_t records = lumaro::LoadLE16(h + ch::kRecordCount);
  std::size_t offset = lumaro::LoadLE16(h + ch::kRecordOffset);
  if (offset < pcfaxcore::kControlHeaderSize || (records && offset + pcfaxcore::kFileRecordSize > bytes.size())) {
    e.flags = 0;  // its records cannot be read
    return e;
  }
  if (std::string name = ImageNameOfControlFile(bytes); !name.empty()) {
    std::uint8_t type = bytes[offset + fr::kFileType];
    e.image_count = 1;
    e.image_type = type == 1 || type == 2 ? 1 : 0;
    SetEntryText(e.image_name, sizeof e.image_name, name);
  }
  return e;
}

std::string ImageNameOfControlFile(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < pcfaxcore::kControlHeaderSize) return "";
  std::size_t records = lumaro::LoadLE16(bytes.data() + ch::kRecordCount);
  std::size_t offset = lumaro::LoadLE16(bytes.data() + ch::kRecordOffset);
  if (!records || offset < pcfaxcore::kControlHeaderSize || offset + pcfaxcore::kFileRecordSize > bytes.size()) return "";
  return ImageNameOfPath(TextAt(bytes, offset + fr::kPath, fr::kPathSize));
}

std::optional<std::vector<std::uint8_t>> ReadQueueControlFile(WORD handle, DWORD queue) {
  DWORD value = 0;
  if (QXCASOpenAFile(handle, 0, queue, &value) != 0) return std::nullopt;
  HANDLE file = HANDLE::FromValue(value);
  DWORD size = GetFileSize(file, nullptr);
  std::optional<std::vector<std::uint8_t>> bytes;
  if (size != INVALID_FILE_SIZE) {
    std::vector<std::uint8_t> data(size);
    DWORD got = 0;
    if (size == 0 || (ReadFile(file, data.data(), size, &got, nullptr) && got == size)) bytes = std::move(data);
  }
  CloseHandle(file);
  return bytes;
}

std::vector<WORD> QueueHandles(DWORD queue, bool oldest_first) {
  std::vector<WORD> handles;
  WORD handle = 0;
  LONG got = QXCASFindFirstEntryInQueue(-1, oldest_first ? 0 : 1, queue, &handle);
  while (got == 0) {
    handles.push_back(handle);
    got = QXCASFindNextEntryInQueue(queue, &handle);
  }
  return handles;
}

}  // namespace faxflow
