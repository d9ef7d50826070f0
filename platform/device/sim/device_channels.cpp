// The device's side of chanio: the device ID, and opening, writing,
// reading and closing channels.
#include <algorithm>

#include "platform/device/chanio.h"
#include "platform/device/sim/device.h"

namespace lumaro::device::sim {
namespace {

// These bounds apply only to a nonzero request in OnOpen: asking for 10 gives 64 and asking for
// 100000 gives 65536. A request of 0 bypasses them and takes kMlcDefaultBufferSize.
constexpr std::uint32_t kMinBufferSize = 64;
constexpr std::uint32_t kMaxBufferSize = 65536;

std::string Where(const Session& s) {
  return "handle=" + std::to_string(s.handle) + " channel=" + std::to_string(s.channel);
}

}  // namespace

void Device::OnDeviceId(ConnId conn, std::uint32_t id, ByteReader& r) {
  std::uint8_t port = r.U8();
  std::uint16_t capacity = r.LE16();
  if (!r.ok()) return AnswerCode(conn, id, kMlcInternal);
  transcript_.Add("deviceid port=" + std::to_string(port));
  if (port > 3) return AnswerCode(conn, id, kMlcBadPort);
  // An unplugged device, or a valid port other than its own, is not an error here: the caller gets
  // a result of 0 and an empty text.
  std::string text = identity_.plugged && port == identity_.port ? identity_.Text() : "";
  if (capacity == 0) text.clear();
  // The text kept is always shorter than the capacity: a capacity of 5 cuts a text of 10
  // characters to 4. The test for capacity above 0 matters because 0 - 1u wraps to a huge unsigned
  // size.
  if (text.size() >= capacity && capacity > 0) text.resize(capacity - 1u);
  // A device slower than the read's bound answers a time-out at the bound.
  if (faults_.id_delay_ms >= kDeviceIdLimitMs)
    return AnswerSlowly(conn, id, kDeviceIdLimitMs, ResultOnly(kMlcTimeout));
  Bytes payload = ResultOnly(static_cast<int>(text.size()));
  PutText(payload, text);
  AnswerSlowly(conn, id, faults_.id_delay_ms, std::move(payload));
}

void Device::OnOpen(ConnId conn, std::uint32_t id, ByteReader& r) {
  std::uint8_t port = r.U8();
  std::uint8_t channel = r.U8();
  std::uint32_t size = r.LE32();
  std::uint32_t window = r.LE32();
  std::uint32_t message = r.LE32();
  if (!r.ok()) return AnswerCode(conn, id, kMlcInternal);
  // The first test that matches decides the code, so port 5 with channel 0 answers kMlcBadPort.
  // Nothing has been created yet, so a refusal leaves no session behind.
  int refused = 0;
  if (port > 3) refused = kMlcBadPort;
  else if (channel == 0) refused = kMlcBadChannel;
  else if (!identity_.plugged || port != identity_.port) refused = kMlcLinkFailure;
  if (refused) {
    transcript_.Add("open port=" + std::to_string(port) + " channel=" + std::to_string(channel) +
                    " result=" + std::to_string(refused));
    return AnswerCode(conn, id, refused);
  }
  Session s;
  s.handle = NewHandle();
  s.port = port;
  s.channel = channel;
  s.owner = conn;
  s.window = window;
  s.message = message;
  s.size = size == 0 ? kMlcDefaultBufferSize : std::clamp(size, kMinBufferSize, kMaxBufferSize);
  s.service = MakeChannelService(channel, *this);
  transcript_.Add("open port=" + std::to_string(port) + " channel=" + std::to_string(channel) +
                  " handle=" + std::to_string(s.handle) + " size=" + std::to_string(s.size));
  // The size sent back is the one the session really uses, after the default or the clamp, not the
  // one asked for.
  Bytes payload = ResultOnly(1);
  ByteWriter w(payload);
  w.LE32(s.handle);
  w.LE32(s.size);
  std::uint32_t handle = s.handle;
  sessions_.emplace(handle, std::move(s));
  // The reply is handed to the outbox before the service hears of the opening, so whatever the
  // service does in Opened comes behind it. The service gets the session stored in the map,
  // because the local one has been moved from.
  outbox_.Reply(conn, id, std::move(payload));
  Session& opened = sessions_.at(handle);
  opened.service->Opened(opened);
}

// Returns true once the request has been answered. False means that nothing was taken or answered,
// and the caller must answer or park the request. The offer is the smallest of the data, the
// service's room and the scripted chunk: 500 bytes with room for 300 and a chunk of 100 offers
// 100.
bool Device::TryWrite(Session& s, ConnId conn, std::uint32_t id, std::span<const std::uint8_t> data) {
  std::size_t n = std::min(data.size(), s.service->Room(s));
  if (const ChannelFaults* f = faults_.FindChannel(s.channel); f && f->chunk) n = std::min<std::size_t>(n, f->chunk);
  if (n == 0) return false;
  // The service may take less than it is offered. The session's total, the transcript and the
  // answer all use the count taken, which is how the writer learns what is left to send.
  std::size_t taken = s.service->Take(s, data.first(n));
  s.taken += taken;
  transcript_.Add("write " + Where(s) + " bytes=" + std::to_string(taken) + " \"" +
                  Printable(data.first(taken), 256) + "\"");
  AnswerCode(conn, id, static_cast<int>(taken));
  return true;
}

// Follows the same contract as TryWrite: false means no answer has been given. What is readable
// depends on the time, since a service can queue bytes that become due later.
bool Device::TryRead(Session& s, ConnId conn, std::uint32_t id, std::uint32_t count) {
  std::uint64_t now = Now();
  if (s.Readable(now) == 0) return false;
  Bytes bytes = s.Read(count, now);
  transcript_.Add("read " + Where(s) + " bytes=" + std::to_string(bytes.size()));
  Bytes payload = ResultOnly(static_cast<int>(bytes.size()));
  PutBytes(payload, bytes);
  outbox_.Reply(conn, id, std::move(payload));
  s.service->AfterRead(s);
  return true;
}

void Device::OnWrite(ConnId conn, std::uint32_t id, ByteReader& r) {
  std::uint32_t handle = r.LE32();
  bool wait = r.U8() != 0;
  std::uint32_t limit = r.LE32();
  auto data = TakeBytes(r);
  if (!r.ok()) return AnswerCode(conn, id, kMlcInternal);
  auto it = sessions_.find(handle);
  if (it == sessions_.end()) return AnswerCode(conn, id, kMlcBadHandle);
  Session& s = it->second;
  // A session closed by the device stays in the map until the PC closes it, so its handle gives a
  // link failure rather than a bad handle.
  if (s.closed_by_device) return AnswerCode(conn, id, kMlcLinkFailure);
  if (int code = faults_.TakeWriteFault(s.channel)) {
    transcript_.Add("write " + Where(s) + " result=" + std::to_string(code));
    return AnswerCode(conn, id, code);
  }
  const ChannelFaults* f = faults_.FindChannel(s.channel);
  // With the zero fault set, the service is not even asked, so the write behaves as if the channel
  // had no room.
  if (!(f && f->zero) && TryWrite(s, conn, id, data)) return;
  if (!wait) return AnswerCode(conn, id, 0);
  // The entry owns a copy of the data, to be offered again by Serve. The relative limit becomes an
  // absolute deadline here, so later attempts do not extend the wait.
  parked_.push_back({true, conn, id, handle, 0, Bytes(data.begin(), data.end()), Now() + limit});
}

void Device::OnRead(ConnId conn, std::uint32_t id, ByteReader& r) {
  std::uint32_t handle = r.LE32();
  std::uint32_t count = r.LE32();
  bool wait = r.U8() != 0;
  std::uint32_t limit = r.LE32();
  if (!r.ok()) return AnswerCode(conn, id, kMlcInternal);
  auto it = sessions_.find(handle);
  if (it == sessions_.end()) return AnswerCode(conn, id, kMlcBadHandle);
  Session& s = it->second;
  if (s.closed_by_device) return AnswerCode(conn, id, kMlcLinkFailure);
  // The service gets its turn before readability is tested, so bytes it queues now as already due
  // can satisfy this same read.
  s.service->BeforeRead(s);
  const ChannelFaults* f = faults_.FindChannel(s.channel);
  if (!(f && f->zero) && TryRead(s, conn, id, count)) return;
  if (!wait) {
    // An empty read still carries a byte block after the result, the same layout as a read with
    // data.
    Bytes payload = ResultOnly(0);
    PutBytes(payload, {});
    return outbox_.Reply(conn, id, std::move(payload));
  }
  parked_.push_back({false, conn, id, handle, count, {}, Now() + limit});
}

// Tries a parked request again and returns true when it has been answered and can be dropped. The
// session is looked up by handle each time because it may have been closed since the request was
// parked.
bool Device::Serve(Parked& p, std::uint64_t now) {
  auto it = sessions_.find(p.handle);
  if (it == sessions_.end()) {
    AnswerCode(p.conn, p.id, kMlcBadHandle);
    return true;
  }
  Session& s = it->second;
  if (s.closed_by_device) {
    AnswerCode(p.conn, p.id, kMlcLinkFailure);
    return true;
  }
  const ChannelFaults* f = faults_.FindChannel(s.channel);
  bool zero = f && f->zero;
  // The attempt comes before the deadline test, so data that arrives just in time is delivered
  // rather than timed out.
  if (!zero && (p.write ? TryWrite(s, p.conn, p.id, p.data) : TryRead(s, p.conn, p.id, p.count))) return true;
  if (now < p.deadline) return false;
  // At the deadline the zero fault gives a successful result of 0 bytes, whereas an ordinary wait
  // ends in kMlcTimeout.
  if (!zero) {
    transcript_.Add(std::string(p.write ? "write " : "read ") + Where(s) + " result=" + std::to_string(kMlcTimeout));
    AnswerCode(p.conn, p.id, kMlcTimeout);
  } else if (p.write) {
    AnswerCode(p.conn, p.id, 0);
  } else {
    Bytes payload = ResultOnly(0);
    PutBytes(payload, {});
    outbox_.Reply(p.conn, p.id, std::move(payload));
  }
  return true;
}

// Notices mark a change from nothing to something, not a state. If successive calls see 0, 40, 20,
// 0 and 10 readable bytes, the owner gets two data notices, at 40 and at 10. Sessions opened
// without a window get none.
void Device::NotifyChannels() {
  std::uint64_t now = Now();
  for (auto& [handle, s] : sessions_) {
    if (!s.window || s.closed_by_device) continue;
    bool data = s.Readable(now) > 0;
    if (data && !s.had_data) outbox_.Notify(s.owner, {s.window, s.message, kMlcDataReady, Ended::kNothing, handle});
    s.had_data = data;
    bool room = s.service->Room(s) > 0;
    if (room && !s.had_room) outbox_.Notify(s.owner, {s.window, s.message, kMlcWriteReady, Ended::kNothing, handle});
    s.had_room = room;
  }
}

// The erase destroys the session that s refers to, so it must come last, and the caller must not
// use s or its iterator afterwards.
void Device::EndSession(Session& s, const char* why) {
  s.service->Closing(s);
  transcript_.Add("close " + Where(s) + why);
  sessions_.erase(s.handle);
}

void Device::OnClose(ConnId conn, std::uint32_t id, ByteReader& r) {
  std::uint32_t handle = r.LE32();
  if (!r.ok()) return AnswerCode(conn, id, kMlcInternal);
  auto it = sessions_.find(handle);
  if (it == sessions_.end()) return AnswerCode(conn, id, kMlcBadHandle);
  // Requests still parked on this handle are not answered here; Serve finds the session gone and
  // answers them with kMlcBadHandle.
  EndSession(it->second, "");
  AnswerCode(conn, id, 0);
}

}  // namespace lumaro::device::sim
