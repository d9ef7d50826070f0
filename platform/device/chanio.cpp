// chanio over the simulated device's wire (sim_wire.h). The process keeps
// the channels it opened with a window, so that it can post their loss
// itself when the device process goes away.
#include "platform/device/chanio.h"

#include <algorithm>
#include <cstring>

#include "platform/device/sim_link.h"
#include "platform/device/watched_windows.h"
#include "platform/windows.h"

namespace {

using lumaro::ByteReader;
using lumaro::ByteWriter;
using namespace lumaro::device;

// Requests the device answers at once are still given this long.
constexpr std::uint32_t kPromptLimit = 3000;

WatchedWindows& Watched() {
  static auto* watched = new WatchedWindows;  // lives as long as the process
  return *watched;
}

void OnNotify(const NotifyFrame& notify) {
  if (notify.what == Ended::kChannel) Watched().Forget(notify.handle);
}

void OnLoss() { Watched().PostLoss(static_cast<LPARAM>(kMlcClosed)); }

Link& TheLink() {
  static auto* link = new Link(OnNotify, OnLoss);  // lives as long as the process, as its thread does
  return *link;
}

// The result that leads the reply, or the link's failure.
LONG Result(const Reply& reply, ByteReader& reader) {
  if (!reply.answered) return kMlcLinkFailure;
  auto result = static_cast<LONG>(reader.LE32s());
  return reader.ok() ? result : kMlcInternal;
}

}  // namespace

extern "C" {

LONG MLCOpenChannel(DWORD port, DWORD channel, DWORD, DWORD* size, DWORD* handle, HWND window, UINT message, DWORD,
                    DWORD, DWORD) {
  if (!handle) return kMlcBadHandle;
  *handle = 0;
  bool notify = window && message;
  if (notify && !IsWindow(window)) return kMlcBadWindow;
  if (channel > 0xFF) return kMlcBadChannel;
  std::vector<std::uint8_t> request;
  ByteWriter w(request);
  w.U8(static_cast<std::uint8_t>(port));
  w.U8(static_cast<std::uint8_t>(channel));
  w.LE32(size ? *size : 0);
  w.LE32(notify ? window.Value() : 0);
  w.LE32(notify ? message : 0);
  Reply reply = TheLink().Call(Op::kChanOpen, std::move(request), kPromptLimit);
  ByteReader r(reply.payload);
  LONG result = Result(reply, r);
  DWORD opened = r.LE32();
  DWORD granted = r.LE32();
  if (result <= 0) return result;
  if (!r.ok()) return kMlcInternal;
  *handle = opened;
  if (size) *size = granted;
  if (notify) Watched().Watch(opened, window, message);
  return result;
}

LONG MLCWrite(DWORD handle, const void* data, DWORD count, DWORD wait, DWORD limit_ms) {
  if (handle == 0) return kMlcBadPort;  // a handle 0 names no port
  if (count == 0) return 0;
  if (!data) return kMlcBadLength;
  count = std::min(count, kMaxTransfer);
  std::vector<std::uint8_t> request;
  ByteWriter w(request);
  w.LE32(handle);
  w.U8(wait ? 1 : 0);
  w.LE32(limit_ms);
  PutBytes(request, std::span(static_cast<const std::uint8_t*>(data), count));
  Reply reply = TheLink().Call(Op::kChanWrite, std::move(request), wait ? limit_ms : 0);
  ByteReader r(reply.payload);
  LONG result = Result(reply, r);
  return std::min<LONG>(result, static_cast<LONG>(count));
}

LONG MLCRead(DWORD handle, void* buffer, DWORD count, DWORD wait, DWORD limit_ms) {
  if (handle == 0) return kMlcBadPort;
  if (count == 0) return 0;
  if (!buffer) return kMlcBadLength;
  count = std::min(count, kMaxTransfer);
  std::vector<std::uint8_t> request;
  ByteWriter w(request);
  w.LE32(handle);
  w.LE32(count);
  w.U8(wait ? 1 : 0);
  w.LE32(limit_ms);
  Reply reply = TheLink().Call(Op::kChanRead, std::move(request), wait ? limit_ms : 0);
  ByteReader r(reply.payload);
  LONG result = Result(reply, r);
  auto bytes = TakeBytes(r);
  if (result < 0) return result;
  if (!r.ok()) return kMlcInternal;
  std::size_t n = std::min<std::size_t>(bytes.size(), count);
  std::memcpy(buffer, bytes.data(), n);
  return static_cast<LONG>(n);
}

LONG MLCCloseChannel(DWORD handle) {
  if (handle == 0) return kMlcBadPort;
  Watched().Forget(handle);
  std::vector<std::uint8_t> request;
  ByteWriter(request).LE32(handle);
  Reply reply = TheLink().Call(Op::kChanClose, std::move(request), kPromptLimit);
  ByteReader r(reply.payload);
  return Result(reply, r);
}

LONG MLCPollChannels(DWORD) { return 0; }

LONG MLCGetDeviceId(DWORD port, LPSTR buffer, WORD size) {
  if (!buffer || size == 0) return kMlcBadLength;
  buffer[0] = '\0';
  std::vector<std::uint8_t> request;
  ByteWriter w(request);
  w.U8(static_cast<std::uint8_t>(port));
  w.LE16(size);
  Reply reply = TheLink().Call(Op::kDeviceId, std::move(request), kDeviceIdLimitMs);
  ByteReader r(reply.payload);
  LONG result = Result(reply, r);
  std::string text = TakeText(r);
  if (result < 0) return result;
  if (!r.ok()) return kMlcInternal;
  std::size_t n = std::min<std::size_t>(text.size(), size - 1u);
  std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return static_cast<LONG>(n);
}

}  // extern "C"
