#include "apps/devwatch/command_packet.h"

#include "platform/base/byte_order.h"

namespace devwatch {
namespace {

// The record length of each numbered command; 0 for no such command.
WORD RecordLengthOf(WORD number) {
  switch (number) {
    case kVdiCmdFaxScan: return kVdiFaxScanRecordSize;
    case kVdiCmdShellStart: return kVdiShellStartRecordSize;
    case kVdiCmdDeviceCopy: return kVdiCopySettingsSize;
    case kVdiCmdScan:
    case kVdiCmdFaxPrint: return kVdiScanJobRecordSize;
    default: return 0;
  }
}

// A scan for a caller and a fax print job have their extra data packed
// after the record.
bool CarriesExtraData(WORD number) { return number == kVdiCmdScan || number == kVdiCmdFaxPrint; }

}  // namespace

VdiError ParseCommandPacket(std::span<const std::uint8_t> packet, CommandRequest& out) {
  lumaro::ByteReader header(packet);
  WORD header_size = header.LE16();
  WORD argument_offset = header.LE16();
  WORD argument_length = header.LE16();
  if (!header.ok() || header_size != VdiCmdRequest::kHeaderSize) return kMalformedRequest;
  // The name field: at least two bytes between the header and the record.
  if (argument_offset < header_size + 2u || argument_offset > packet.size()) return kMalformedRequest;
  if (packet[header_size] != 0) return kVdiUnknownCommand;  // a named command
  WORD number = packet[header_size + 1u];
  WORD expected = RecordLengthOf(number);
  if (expected == 0) return kVdiUnknownCommand;
  std::size_t record_end = std::size_t{argument_offset} + argument_length;
  if (argument_length != expected || record_end > packet.size()) return kMalformedRequest;
  auto record = packet.subspan(argument_offset, argument_length);
  std::size_t extra_length = CarriesExtraData(number) ? lumaro::LoadLE16(&record[kVdiScanJobExtraLengthAt]) : 0;
  if (record_end + extra_length > packet.size()) return kMalformedRequest;
  out.number = number;
  out.record.assign(record.begin(), record.end());
  auto extra = packet.subspan(record_end, extra_length);
  out.extra.assign(extra.begin(), extra.end());
  return 0;
}

}  // namespace devwatch
