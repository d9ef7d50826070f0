#include "printing/printcore/vp_capabilities.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "platform/base/byte_order.h"
#include "printing/printcore/capability_file_format.h"

using lumaro::LoadLE16;
using lumaro::LoadLE32;

VPCapabilities::VPCapabilities(const char16_t* capabilityFile, std::int32_t* error) : file_(capabilityFile) {
  if (error != nullptr) *error = file_.IsValid() ? 0 : kCapFileInvalid;
}

VPCapabilities::VPCapabilities(const std::uint8_t* bytes, std::uint32_t size, std::int32_t* error)
    : file_(bytes, size) {
  if (error != nullptr) *error = file_.IsValid() ? 0 : kCapFileInvalid;
}

VPCapabilities::~VPCapabilities() = default;

std::int32_t VPCapabilities::ReadWhole(std::uint16_t record, std::uint8_t* buffer, std::uint32_t size) const {
  if (!file_.IsValid()) return kCapFileInvalid;
  return file_.ReadRecord(record, 0, buffer, size) == size ? 0 : kCapRecordMissing;
}

std::int32_t VPCapabilities::ReadWide(std::uint16_t record, std::uint32_t offset, char16_t* buffer,
                                      std::uint32_t units) const {
  if (buffer == nullptr) return kCapBadArgument;
  buffer[0] = 0;
  std::vector<std::uint8_t> raw(2 * units);
  if (!file_.IsValid()) return kCapFileInvalid;
  if (file_.ReadRecord(record, offset, raw.data(), 2 * units) != 2 * units) return kCapRecordMissing;
  for (std::uint32_t i = 0; i < units; ++i) buffer[i] = LoadLE16(&raw[2 * i]);
  buffer[units - 1] = 0;  // always terminated
  return 0;
}

std::int32_t VPCapabilities::FillEscapeTable(EscapeStruct* table) {
  if (table == nullptr) return kCapBadArgument;
  std::uint8_t raw[qxc::kEscapeTableSize];
  std::int32_t result = ReadWhole(qxc::kEscapeTable, raw, sizeof raw);
  if (result != 0) return result;
  table->head = LoadLE32(raw);
  for (int k = 0; k < qxc::kEscapeEntries; ++k) {
    const std::uint8_t* e = raw + 4 + qxc::kEscapeEntryStride * k;
    std::uint16_t length = LoadLE16(e);
    // A lying length never reaches past the entry.
    table->entries[k].length = length > qxc::kEscapeEntryMax ? qxc::kEscapeEntryMax : length;
    std::memcpy(table->entries[k].bytes, e + 2, qxc::kEscapeEntryMax);
  }
  table->tail = LoadLE32(raw + 2204);
  return 0;
}

std::int32_t VPCapabilities::GetBasicInfo(BASICINFO* info) {
  if (info == nullptr) return kCapBadArgument;
  std::uint8_t raw[qxc::kBasicInfoSize];
  std::int32_t result = ReadWhole(qxc::kBasicInfo, raw, sizeof raw);
  if (result != 0) return result;
  info->noDuplex = LoadLE16(raw);
  info->pens = LoadLE16(raw + 2);
  info->penCheckKind = LoadLE32(raw + 4);
  for (int i = 0; i < 4; ++i) info->customRange[i] = LoadLE16(raw + 8 + 2 * i);
  info->flags = LoadLE16(raw + 16);
  return 0;
}

std::int32_t VPCapabilities::GetCustomPaperRange(PAPERRANGE* range, std::uint16_t xResolution,
                                                 std::uint16_t yResolution) {
  if (range == nullptr) return kCapBadArgument;
  BASICINFO info{};
  std::int32_t result = GetBasicInfo(&info);
  if (result != 0) return result;
  auto scale = [](std::uint16_t v, std::uint16_t res) { return static_cast<std::uint16_t>(std::uint32_t{v} * res / 300); };
  range->minWidth = scale(info.customRange[0], xResolution);
  range->maxWidth = scale(info.customRange[1], xResolution);
  range->minLength = scale(info.customRange[2], yResolution);
  range->maxLength = scale(info.customRange[3], yResolution);
  return 0;
}

void VPCapabilities::HoldCustomPaperSize(const PaperSizeDescriptor& custom, std::uint16_t* width,
                                         std::uint16_t* length) {
  PAPERRANGE range{};
  if (GetCustomPaperRange(&range, 300, 300) >= 0 && range.minWidth != 0 && range.minWidth <= range.maxWidth &&
      range.minLength != 0 && range.minLength <= range.maxLength) {
    *width = std::clamp(*width, range.minWidth, range.maxWidth);
    *length = std::clamp(*length, range.minLength, range.maxLength);
  } else {
    *width = static_cast<std::uint16_t>(custom.width);
    *length = static_cast<std::uint16_t>(custom.length);
  }
}

std::int32_t VPCapabilities::GetGDIRes(Res_2d* resolution, std::int16_t mediaType, std::int16_t qualityType) {
  if (resolution == nullptr || qualityType < 0 || qualityType > 2) return kCapBadArgument;
  SupportedMedia media;
  std::int32_t result = GetSupportedMedia(media);
  if (result != 0) return result;
  const MediaDescriptor* d = media[static_cast<std::uint16_t>(mediaType)];
  if (d == media.end()) d = media.begin();  // an unknown media prints as the first
  if (d == media.end()) return kCapRecordMissing;
  resolution->x = d->resolutions[qualityType][0];
  resolution->y = d->resolutions[qualityType][1];
  return 0;
}

std::int32_t VPCapabilities::GetModelName(char16_t* buffer) { return ReadWide(qxc::kIdentity, qxc::kIdModelName, buffer, 40); }

std::int32_t VPCapabilities::GetDeviceID(char16_t* buffer) { return ReadWide(qxc::kIdentity, qxc::kIdDeviceId, buffer, 40); }

std::int32_t VPCapabilities::GetHelpFileName(char16_t* buffer) {
  return ReadWide(qxc::kIdentity, qxc::kIdHelpFile, buffer, 22);
}

std::int32_t VPCapabilities::GetPrinterIndex(std::uint32_t* index) {
  if (index == nullptr) return kCapBadArgument;
  std::uint8_t raw[4];
  if (!file_.IsValid()) return kCapFileInvalid;
  if (file_.ReadRecord(qxc::kIdentity, qxc::kIdPrinterIndex, raw, 4) != 4) return kCapRecordMissing;
  *index = LoadLE32(raw);
  return 0;
}

std::int32_t VPCapabilities::GetPrintMode(PrintMode* mode, const GetPrintModeParams& query) {
  if (mode == nullptr) return kCapBadArgument;
  if (!file_.IsValid()) return kCapFileInvalid;
  std::uint32_t size = file_.RecordSize(qxc::kPrintModes);
  std::vector<std::uint8_t> raw(size);
  if (size == 0 || file_.ReadRecord(qxc::kPrintModes, 0, raw.data(), size) != size) return kCapRecordMissing;
  const std::int16_t wanted[4] = {query.mediaType, query.outputQuality, query.availablePens, query.pageColorMetric};
  // The first entry whose every key is the query's or "any" (0xFFFF) answers.
  for (std::uint32_t at = 0; at + qxc::kPrintModeEntrySize <= size; at += qxc::kPrintModeEntrySize) {
    bool match = true;
    for (int i = 0; i < 4 && match; ++i) {
      std::uint16_t key = LoadLE16(&raw[at + 2 * i]);
      match = key == 0xFFFF || key == static_cast<std::uint16_t>(wanted[i]);
    }
    if (match) {
      ReadPrintMode(&raw[at + 8], mode);
      return 0;
    }
  }
  return kCapNoPrintMode;
}

std::int32_t VPCapabilities::GetQXCPrinterDataStats(GPDPARAMS* params) {
  if (params == nullptr) return kCapBadArgument;
  if (!file_.IsValid()) return kCapFileInvalid;
  std::uint32_t size = file_.RecordSize(params->section);
  params->present = size != 0 ? 1 : 0;
  if (size != 0) params->size = size;
  return 0;
}

namespace {

// Reads a list record of fixed-size elements into an array of descriptors.
template <typename Descriptor, typename List, typename Decode>
std::int32_t LoadList(const BFDQXCFile& file, std::uint16_t record, std::uint32_t elementSize, List& list,
                      Decode decode, bool optional) {
  list.Adopt(nullptr, 0);
  if (!file.IsValid()) return kCapFileInvalid;
  std::uint32_t size = file.RecordSize(record);
  if (size == 0) return optional ? 0 : kCapRecordMissing;
  if (size % elementSize != 0 || size / elementSize > 0xFFFF) return kCapRecordMissing;
  std::vector<std::uint8_t> raw(size);
  if (file.ReadRecord(record, 0, raw.data(), size) != size) return kCapRecordMissing;
  std::uint16_t count = static_cast<std::uint16_t>(size / elementSize);
  auto* items = new (std::nothrow) Descriptor[count]{};
  if (items == nullptr) return -3;
  for (std::uint16_t i = 0; i < count; ++i) decode(&raw[i * elementSize], items[i]);
  list.Adopt(items, count);
  return 0;
}

std::uint16_t ClampedLength(std::uint16_t length, std::uint32_t max) {
  return length > max ? static_cast<std::uint16_t>(max) : length;
}

}  // namespace

std::int32_t VPCapabilities::GetSupportedPaperSizes(SupportedPaperSizes& list) {
  return LoadList<PaperSizeDescriptor>(file_, qxc::kPaperSizes, qxc::kPaperSizeRecord, list,
      [](const std::uint8_t* r, PaperSizeDescriptor& d) {
        d.flags = LoadLE16(r + qxc::kPsFlags);
        d.paperId = LoadLE16(r + qxc::kPsPaperId);
        d.nameId = LoadLE16(r + qxc::kPsNameId);
        d.uiFlags = LoadLE16(r + qxc::kPsUiFlags);
        d.width = static_cast<std::int16_t>(LoadLE16(r + qxc::kPsWidth));
        d.length = static_cast<std::int16_t>(LoadLE16(r + qxc::kPsWidth + 2));
        for (int i = 0; i < 4; ++i) {
          d.offsets[i] = static_cast<std::int16_t>(LoadLE16(r + qxc::kPsOffsets + 2 * i));
          d.margins[i] = static_cast<std::int16_t>(LoadLE16(r + qxc::kPsMargins + 2 * i));
        }
        d.portraitAngle = static_cast<std::int16_t>(LoadLE16(r + qxc::kPsAngles));
        d.landscapeAngle = static_cast<std::int16_t>(LoadLE16(r + qxc::kPsAngles + 2));
        d.escapeLength = ClampedLength(LoadLE16(r + qxc::kPsEscapeLength), qxc::kPsEscapeMax);
        std::memcpy(d.escape, r + qxc::kPsEscape, qxc::kPsEscapeMax);
      }, false);
}

std::int32_t VPCapabilities::GetSupportedMedia(SupportedMedia& list) {
  return LoadList<MediaDescriptor>(file_, qxc::kMedia, qxc::kMediaRecord, list,
      [](const std::uint8_t* r, MediaDescriptor& d) {
        d.kind = LoadLE16(r + qxc::kMdId);
        d.flags = LoadLE16(r + qxc::kMdFlags);
        d.uiFlags = r[qxc::kMdUiFlags];
        d.defaultQuality = LoadLE16(r + qxc::kMdDefaultQuality);
        d.nameId = LoadLE16(r + qxc::kMdNameId);
        for (int q = 0; q < 3; ++q) {
          d.resolutions[q][0] = LoadLE16(r + qxc::kMdResolutions + 4 * q);
          d.resolutions[q][1] = LoadLE16(r + qxc::kMdResolutions + 4 * q + 2);
        }
        d.escapeLength = ClampedLength(LoadLE16(r + qxc::kMdEscapeLength), qxc::kMdEscapeMax);
        std::memcpy(d.escape, r + qxc::kMdEscape, qxc::kMdEscapeMax);
      }, false);
}

std::int32_t VPCapabilities::GetSupportedPaperSrc(SupportedPaperSrc& list) {
  return LoadList<PaperSourceDescriptor>(file_, qxc::kPaperSources, qxc::kSourceRecord, list,
      [](const std::uint8_t* r, PaperSourceDescriptor& d) {
        d.id = LoadLE16(r + qxc::kSrcId);
        d.nameId = LoadLE16(r + qxc::kSrcNameId);
        d.escapeLength = ClampedLength(LoadLE16(r + qxc::kSrcEscapeLength), qxc::kSrcEscapeMax);
        std::memcpy(d.escape, r + qxc::kSrcEscape, qxc::kSrcEscapeMax);
      }, true);
}

std::int32_t VPCapabilities::GetEncapsulatorData(EncapsulatorData* data) {
  if (data == nullptr) return kCapBadArgument;
  std::uint8_t raw[qxc::kEncapsulatorSize];
  std::int32_t result = ReadWhole(qxc::kEncapsulator, raw, sizeof raw);
  if (result != 0) return result;
  // The seventh value is left as the caller had it.
  std::uint32_t* fields[10] = {&data->flagsA, &data->flagsB, &data->compressionMethods, &data->rasterFlags,
                               &data->pageFlags, &data->value5, nullptr, &data->encapsulatorType,
                               &data->value8, &data->value9};
  for (int i = 0; i < 10; ++i)
    if (fields[i] != nullptr) *fields[i] = LoadLE32(raw + 4 * i);
  return 0;
}
