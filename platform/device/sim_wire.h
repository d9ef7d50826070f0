// The wire between the transports (and the control client) and the
// simulated device process: frames on the Unix-domain stream socket
// "<root>/device/sim.sock". Every field little-endian:
//   u32 length of the rest (kFrameHead + payload, at most kMaxFrame)
//   u8 op, u8 0, u16 0, u32 request id, payload
// The device answers each request with one kReply frame carrying the
// request's id, and sends kNotify frames (id 0) of its own. Texts and byte
// runs are a u32 count and the bytes. Numbers of management objects travel
// as 4 bytes, most significant first (the device's encoding); strings with
// their 0x00 0x0E prefix.
//
// Payloads (request -> reply, r the i32 result):
//   kDeviceId   u8 port, u16 capacity             -> r, text
//   kChanOpen   u8 port, u8 channel, u32 size, u32 window, u32 message
//                                                  -> r, u32 handle, u32 size
//   kChanWrite  u32 handle, u8 wait, u32 limit, bytes -> r
//   kChanRead   u32 handle, u32 count, u8 wait, u32 limit -> r, bytes
//   kChanClose  u32 handle                         -> r
//   kPmlRegister u8 port, u32 window, u32 message  -> r, u32 registration
//   kPmlUnregister u32 registration                -> r
//   kPmlGet     u32 registration, bytes identifier -> r, u8 type, bytes value
//   kPmlSet     u32 registration, bytes identifier, u8 type, bytes value
//                                                  -> r, bytes value as set
//   kPmlReadTrap u32 registration                  -> r, u16 tag, u8 type, bytes value
//   kPmlEnable  u32 registration, bytes identifier, u16 tag -> r
//   kPmlDisable u32 registration, bytes identifier -> r
//   kControl    text command                       -> r, text reply
//   kNotify     (device -> process) u32 window, u32 message, u32 lParam,
//               u8 what, u32 handle: post the message; `what` says whether
//               the channel or registration `handle` ended with it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/base/byte_order.h"

namespace lumaro::device {

enum class Op : std::uint8_t {
  kDeviceId = 1,
  kChanOpen = 2,
  kChanWrite = 3,
  kChanRead = 4,
  kChanClose = 5,
  kPmlRegister = 16,
  kPmlUnregister = 17,
  kPmlGet = 18,
  kPmlSet = 19,
  kPmlReadTrap = 20,
  kPmlEnable = 21,
  kPmlDisable = 22,
  kControl = 32,
  kReply = 128,
  kNotify = 129,
};

// What a notification ended (NotifyFrame::what).
enum class Ended : std::uint8_t { kNothing = 0, kChannel = 1, kRegistration = 2 };

inline constexpr std::size_t kFrameHead = 8;  // op, two zero fields, request id
inline constexpr std::uint32_t kMaxFrame = 4u * 1024u * 1024u;
// How long the device may take, on the root clock: a device ID read (a slow
// device answers a time-out instead), and a management-object request.
inline constexpr std::uint32_t kDeviceIdLimitMs = 2000;
inline constexpr std::uint32_t kPmlLimitMs = 3000;
// The most a read or a write moves in one request.
inline constexpr std::uint32_t kMaxTransfer = 1024u * 1024u;

struct Frame {
  Op op = Op::kReply;
  std::uint32_t id = 0;
  std::vector<std::uint8_t> payload;
};

struct NotifyFrame {
  std::uint32_t window = 0;
  std::uint32_t message = 0;
  std::uint32_t lparam = 0;
  Ended what = Ended::kNothing;
  std::uint32_t handle = 0;
};

std::vector<std::uint8_t> EncodeFrame(const Frame& frame);
std::vector<std::uint8_t> EncodeNotify(const NotifyFrame& notify);
// False for a payload that is not a notification.
bool DecodeNotify(std::span<const std::uint8_t> payload, NotifyFrame& out);

// Cuts a byte stream into frames. A length outside [kFrameHead, kMaxFrame]
// breaks the stream for good: the peer is not one of ours.
class FrameReader {
 public:
  void Feed(std::span<const std::uint8_t> bytes);
  // The next complete frame, if there is one.
  bool Next(Frame& out);
  bool broken() const { return broken_; }

 private:
  std::vector<std::uint8_t> buffer_;
  std::size_t start_ = 0;
  bool broken_ = false;
};

// Counted texts and byte runs on top of the byte order helpers.
void PutBytes(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> bytes);
void PutText(std::vector<std::uint8_t>& out, const std::string& text);
// The counted run at the reader's position; empty (and the reader not ok)
// when the count goes past the end.
std::span<const std::uint8_t> TakeBytes(ByteReader& reader);
std::string TakeText(ByteReader& reader);

}  // namespace lumaro::device
