// A command request as the manager window takes it: the packet of
// vdiCommandRequest (VdiCmdRequest in devgate.h) checked part by part and
// split into its command number, argument record and extra data.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "devgate/devgate.h"

namespace devwatch {

struct CommandRequest {
  WORD number = 0;
  std::vector<std::uint8_t> record;  // the argument record
  std::vector<std::uint8_t> extra;   // commands 4 and 5: the data after the record
};

// A packet whose parts do not fit in it, or a record of the wrong length
// for its command.
inline constexpr VdiError kMalformedRequest = kVdiBadParameter;

// 0 and the request; -274 for a named command or an unknown number;
// kMalformedRequest for a header size other than 6, an argument record or
// extra data reaching past the packet, or a record length other than its
// command's (296, 904, 24, 660 and 660).
VdiError ParseCommandPacket(std::span<const std::uint8_t> packet, CommandRequest& out);

}  // namespace devwatch
