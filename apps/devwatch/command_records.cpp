#include "apps/devwatch/command_records.h"

#include <algorithm>
#include <cstring>

#include "platform/base/byte_order.h"

namespace devwatch {
namespace {

constexpr std::size_t kNotifyWindowAt = 0, kNotifyMessageAt = 4;
constexpr std::size_t kModuleAt = 14, kModuleSize = 280;
constexpr std::size_t kEntryAt = 294, kEntrySize = 50;
constexpr std::size_t kFileAt = 344, kFileSize = 280;
constexpr std::size_t kMostPagesAt = 624, kOutputFormatAt = 628;
constexpr std::size_t kScanParmsAt = 634;
constexpr WORD kFaxOutputFormat = 10;
constexpr WORD kFaxScanFifthValue = 200;
constexpr WORD kFaxScanResolution = 200;

void PutText(std::uint8_t* field, std::size_t size, const std::string& text) {
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

}  // namespace

std::string FixedText(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t size) {
  if (offset >= bytes.size()) return {};
  size = std::min(size, bytes.size() - offset);
  const char* text = reinterpret_cast<const char*>(bytes.data() + offset);
  return std::string(text, strnlen(text, size));
}

HWND ScanJob::NotifyWindow() const { return HWND::FromValue(lumaro::LoadLE32(&record[kNotifyWindowAt])); }
UINT ScanJob::NotifyMessage() const { return lumaro::LoadLE32(&record[kNotifyMessageAt]); }
DWORD ScanJob::ExtraField() const { return lumaro::LoadLE32(&record[kVdiScanJobExtraAddressAt]); }
std::string ScanJob::Module() const { return FixedText(record, kModuleAt, kModuleSize); }
std::string ScanJob::Entry() const { return FixedText(record, kEntryAt, kEntrySize); }
std::string ScanJob::File() const { return FixedText(record, kFileAt, kFileSize); }
std::span<const std::uint8_t> ScanJob::ScanParms() const {
  return std::span<const std::uint8_t>(record).subspan(kScanParmsAt, kScanParmsSize);
}

UpDnUploadParms ScanJob::UploadParms() const {
  UpDnUploadParms parms{};
  std::string file = File();
  std::memcpy(parms.path, file.data(), std::min(file.size(), sizeof parms.path - 1));
  parms.maxPages = static_cast<SHORT>(lumaro::LoadLE16(&record[kMostPagesAt]));
  parms.outputFormat = lumaro::LoadLE16(&record[kOutputFormatAt]);
  return parms;
}

ScanJob MakeFaxScanJob(const std::string& file, const std::string& module, const std::string& entry,
                       WORD colour_code, WORD value, WORD brightness) {
  ScanJob job;
  std::uint8_t* r = job.record.data();
  PutText(r + kModuleAt, kModuleSize, module);
  PutText(r + kEntryAt, kEntrySize, entry);
  PutText(r + kFileAt, kFileSize, file);
  lumaro::StoreLE16(r + kOutputFormatAt, colour_code == 24 ? 7 : kFaxOutputFormat);
  std::uint8_t* p = r + kScanParmsAt;
  lumaro::StoreLE16(p + 0, kScanParmsSize);
  lumaro::StoreLE16(p + 2, colour_code);
  lumaro::StoreLE16(p + 4, kFaxScanResolution);
  lumaro::StoreLE16(p + 6, kFaxScanResolution);
  lumaro::StoreLE16(p + 8, kFaxScanFifthValue);
  lumaro::StoreLE16(p + 10, value);
  lumaro::StoreLE16(p + 12, brightness);
  lumaro::StoreLE32(p + 14, 0);
  lumaro::StoreLE32(p + 18, 0);
  lumaro::StoreLE32(p + 22, 1);
  return job;
}

LaunchRequest ReadLaunchRequest(std::span<const std::uint8_t> record) {
  LaunchRequest r;
  r.verb = FixedText(record, 0, 50);
  r.file = FixedText(record, 50, 280);
  r.parameters = FixedText(record, 330, 280);
  r.directory = FixedText(record, 610, 280);
  r.show = lumaro::LoadLE16(&record[890]);
  r.no_parameters = lumaro::LoadLE16(&record[892]) != 0;
  r.attempts = lumaro::LoadLE16(&record[894]);
  r.notify_window = HWND::FromValue(lumaro::LoadLE32(&record[896]));
  r.notify_message = lumaro::LoadLE32(&record[900]);
  return r;
}

FaxScanRequest ReadFaxScanRequest(std::span<const std::uint8_t> record) {
  FaxScanRequest r;
  r.tag = lumaro::LoadLE32(&record[0]);
  r.colour_mode = lumaro::LoadLE32(&record[8]);
  r.value = lumaro::LoadLE16(&record[12]);
  r.page_directory = FixedText(record, 16, record.size() - 16);
  return r;
}

DeviceCopyRequest ReadDeviceCopyRequest(std::span<const std::uint8_t> record) {
  DeviceCopyRequest r;
  r.copies = lumaro::LoadLE16(&record[0]);
  r.scale = lumaro::LoadLE16(&record[2]);
  r.quality = lumaro::LoadLE32(&record[4]);
  r.media = lumaro::LoadLE32(&record[8]);
  r.content = lumaro::LoadLE16(&record[12]);
  r.contrast = lumaro::LoadLE16(&record[14]);
  r.collate = lumaro::LoadLE32(&record[16]);
  r.flag = lumaro::LoadLE32(&record[20]);
  return r;
}

}  // namespace devwatch
