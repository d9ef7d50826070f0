// The command request packet as the manager program reads it: good packets
// split into number, record and extra data; named, unknown and malformed
// ones refused.
#include <gtest/gtest.h>

#include <vector>

#include "apps/devwatch/command_packet.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A packet as vdiCommandRequest builds it: header, zero and number, record, extra.
Bytes Packet(WORD number, std::size_t record_length, const Bytes& extra = {}) {
  Bytes p = {6, 0, 8, 0, static_cast<std::uint8_t>(record_length), static_cast<std::uint8_t>(record_length >> 8), 0,
             static_cast<std::uint8_t>(number)};
  Bytes record(record_length, 0x5A);
  if (record_length >= 14) {
    record[12] = static_cast<std::uint8_t>(extra.size());
    record[13] = static_cast<std::uint8_t>(extra.size() >> 8);
  }
  p.insert(p.end(), record.begin(), record.end());
  p.insert(p.end(), extra.begin(), extra.end());
  return p;
}

TEST(CommandPacketTest, EachCommandsRecordIsTakenWithItsExtraData) {
  struct Case {
    WORD number;
    std::size_t length;
    Bytes extra;
  } cases[] = {{1, 296, {}}, {2, 904, {}}, {3, 24, {}}, {4, 660, {1, 2, 3}}, {5, 660, {}}};
  for (const Case& c : cases) {
    devwatch::CommandRequest got;
    ASSERT_EQ(devwatch::ParseCommandPacket(Packet(c.number, c.length, c.extra), got), 0) << "command " << c.number;
    EXPECT_EQ(got.number, c.number);
    EXPECT_EQ(got.record.size(), c.length);
    EXPECT_EQ(got.extra, c.extra) << "command " << c.number;
  }
}

TEST(CommandPacketTest, NamedUnknownAndMalformedPacketsAreRefused) {
  auto with = [](Bytes p, std::size_t at, std::uint8_t value) {
    p[at] = value;
    return p;
  };
  Bytes scan = Packet(4, 660, {9, 9});
  Bytes lying_extra = scan;
  lying_extra[8 + 12] = 3;  // three bytes of extra data announced, two there
  struct Case {
    const char* what;
    Bytes packet;
    VdiError want;
  } cases[] = {
      {"a named command", with(Packet(2, 904), 6, 'S'), kVdiUnknownCommand},
      {"command 6", Packet(6, 24), kVdiUnknownCommand},
      {"command 0", Packet(0, 24), kVdiUnknownCommand},
      {"a header of 8 bytes", with(Packet(2, 904), 0, 8), devwatch::kMalformedRequest},
      {"the record offset past the packet", with(Packet(3, 24), 2, 40), devwatch::kMalformedRequest},
      {"the record offset inside the name field", with(Packet(3, 24), 2, 7), devwatch::kMalformedRequest},
      {"a record longer than the packet", with(Packet(3, 24), 4, 25), devwatch::kMalformedRequest},
      {"extra data past the packet", lying_extra, devwatch::kMalformedRequest},
      {"a shell start of 903 bytes", Packet(2, 903), devwatch::kMalformedRequest},
      {"a copy record of 296 bytes", Packet(3, 296), devwatch::kMalformedRequest},
      {"a fax scan of 24 bytes", Packet(1, 24), devwatch::kMalformedRequest},
      {"a scan job of 659 bytes", Packet(4, 659), devwatch::kMalformedRequest},
      {"a header cut short", Bytes{6, 0, 8}, devwatch::kMalformedRequest},
      {"nothing", Bytes{}, devwatch::kMalformedRequest},
  };
  for (const Case& c : cases) {
    devwatch::CommandRequest got;
    EXPECT_EQ(devwatch::ParseCommandPacket(c.packet, got), c.want) << c.what;
  }
}

}  // namespace
