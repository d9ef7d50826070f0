/*
 * Runs the simulated device from outside events: requests come in through Handle, time passes
 * through Tick, and a lost connection comes in through Drop. Handle picks a handler by the frame's
 * op, and an answer that must wait goes into parked_ or delayed_ until a Tick finds it due;
 * NextDue tells the caller when that will be. Sessions and registrations are kept by number with
 * the connection that owns them, which is how Drop finds what to clear away. Start has to come
 * first, since it puts in the factory values that a script then changes.
 */
#include "platform/device/sim/device.h"

#include <algorithm>

#include "platform/device/chanio.h"
#include "platform/device/mgmtio.h"
#include "platform/kernel/clock.h"

namespace lumaro::device::sim {

// The code goes out as its 32-bit two's complement pattern, so -1 becomes the four bytes FF FF FF
// FF.
Bytes ResultOnly(int code) {
  Bytes out;
  ByteWriter(out).LE32(static_cast<std::uint32_t>(code));
  return out;
}

Identity::Identity() {
  fields = {{"MFG", "Corvatek"},
            {"MDL", "Lumaro 5300"},
            {"CMD", "MLC,PCL,PML"},
            {"CLASS", "PRINTER"},
            {"DESCRIPTION", "Lumaro 5300 All-in-One"},
            {"REV", kFactoryRevision},
            {"STATUS", "0"}};
}

// While raw is set it hides the fields completely, so edits made by SetField or RemoveField don't
// show. Otherwise each field ends in a semicolon, the last one too: "MFG:Corvatek;MDL:Lumaro
// 5300;" and so on.
std::string Identity::Text() const {
  if (raw) return *raw;
  std::string text;
  for (const auto& [key, value] : fields) text += key + ":" + value + ";";
  return text;
}

// A known key keeps its place in the sent order; a new one goes to the end.
void Identity::SetField(const std::string& key, const std::string& value) {
  for (auto& field : fields) {
    if (field.first == key) {
      field.second = value;
      return;
    }
  }
  fields.emplace_back(key, value);
}

void Identity::RemoveField(const std::string& key) {
  std::erase_if(fields, [&](const auto& field) { return field.first == key; });
}

Device::Device(Outbox& outbox, const std::string& folder)
    : outbox_(outbox), folder_(folder), transcript_(folder + "/transcript.log") {}

std::uint64_t Device::Now() const { return RootClockMilliseconds(); }

void Device::FactoryReset() {
  // Replacing the whole identity also plugs the device in, sets the port back to 0 and drops any
  // raw text. Open sessions and registrations are left alone.
  identity_ = Identity();
  objects_.LoadFactoryValues();
  parameters_ = Parameters();
  faults_.Clear();
  selected_parameter_ = -1;
  ink_ = {100, 100, 100, 100};
  paper_out_ = false;
  service_ms_ = kServiceDefaultMs;
  service_due_.reset();
}

void Device::Start() {
  FactoryReset();
  // The configuration is run only when there is no saved state; the two are never combined.
  if (!RunScriptFile(folder_ + "/state.txt")) RunScriptFile(folder_ + "/config.txt");
  transcript_.Add("start port=" + std::to_string(identity_.port) + (identity_.plugged ? "" : " unplugged"));
}

void Device::Handle(ConnId conn, const Frame& frame) {
  ByteReader r(frame.payload);
  switch (frame.op) {
    case Op::kDeviceId: return OnDeviceId(conn, frame.id, r);
    case Op::kChanOpen: return OnOpen(conn, frame.id, r);
    case Op::kChanWrite: return OnWrite(conn, frame.id, r);
    case Op::kChanRead: return OnRead(conn, frame.id, r);
    case Op::kChanClose: return OnClose(conn, frame.id, r);
    case Op::kPmlRegister: return OnRegister(conn, frame.id, r);
    case Op::kPmlUnregister: return OnUnregister(conn, frame.id, r);
    case Op::kPmlGet: return OnGet(conn, frame.id, r);
    case Op::kPmlSet: return OnSet(conn, frame.id, r);
    case Op::kPmlReadTrap: return OnReadTrap(conn, frame.id, r);
    case Op::kPmlEnable: return OnNotification(conn, frame.id, r, true);
    case Op::kPmlDisable: return OnNotification(conn, frame.id, r, false);
    case Op::kControl: return OnControl(conn, frame.id, r);
    // An unknown op still gets an answer under its id, so the requester isn't left waiting.
    default: return AnswerCode(conn, frame.id, kMlcInternal);
  }
}

void Device::AnswerCode(ConnId conn, std::uint32_t id, int code) { outbox_.Reply(conn, id, ResultOnly(code)); }

// With a delay of 250 at time 1000 the answer falls due at 1250 and leaves with the first Tick at
// or after that.
void Device::AnswerSlowly(ConnId conn, std::uint32_t id, std::uint32_t delay_ms, Bytes payload) {
  if (delay_ms == 0) {
    outbox_.Reply(conn, id, std::move(payload));
    return;
  }
  delayed_.push_back({Now() + delay_ms, conn, id, std::move(payload)});
}

void Device::Tick() {
  std::uint64_t now = Now();
  // Serve returns true once it has answered, and that removes the request; the others stay for a
  // later Tick.
  std::erase_if(parked_, [&](Parked& p) { return Serve(p, now); });
  // Due answers are taken out of delayed_ before any is sent, so nothing a reply sets off can
  // upset the loop. They leave in the order they were queued, not by due time.
  std::vector<Delayed> due;
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = delayed_.erase(it);
    } else {
      ++it;
    }
  }
  for (Delayed& d : due) outbox_.Reply(d.conn, d.id, std::move(d.payload));
  NotifyChannels();
  PrintPending();
  ServiceTick(now);
}

std::optional<std::uint64_t> Device::NextDue() const {
  std::optional<std::uint64_t> next;
  auto consider = [&](std::uint64_t t) { next = next ? std::min(*next, t) : t; };
  for (const Parked& p : parked_) consider(p.deadline);
  for (const Delayed& d : delayed_) consider(d.due);
  // Time 0 has always passed, so waiting print data asks for a Tick at once.
  if (!print_queue_.empty()) consider(0);
  if (service_due_) consider(*service_due_);
  for (const auto& [handle, s] : sessions_)
    for (const Chunk& c : s.to_pc) consider(c.ready_at);
  return next;
}

void Device::Drop(ConnId conn) {
  for (auto it = sessions_.begin(); it != sessions_.end();) {
    if (it->second.owner == conn) {
      // The job whose channel this was has no one to take its data: the
      // device gives it up and is idle again, so that the next start
      // begins a job of its own rather than a page of this one.
      if (active_job_.kind && active_job_.handle == it->first) {
        // The kind is copied out because the next line clears active_job_, and SetJobEvent still
        // needs it.
        const JobKind* kind = active_job_.kind;
        active_job_ = {};
        transcript_.Add("job abandoned: its channel closed with its process");
        SetJobEvent(*kind, kJobIdle);
      }
      // The service hears of the closing while its session still exists; the erase below ends both
      // references to it.
      if (it->second.service) it->second.service->Closing(it->second);
      transcript_.Add("close handle=" + std::to_string(it->first) + " channel=" +
                      std::to_string(it->second.channel) + " (its process ended)");
      it = sessions_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = registrations_.begin(); it != registrations_.end();) {
    if (it->second.owner == conn) {
      transcript_.Add("unregister registration=" + std::to_string(it->first) + " (its process ended)");
      it = registrations_.erase(it);
    } else {
      ++it;
    }
  }
  // Waiting requests and slow answers of this connection go without a reply, as nobody is left to
  // receive one.
  std::erase_if(parked_, [&](const Parked& p) { return p.conn == conn; });
  std::erase_if(delayed_, [&](const Delayed& d) { return d.conn == conn; });
}

std::uint32_t Device::NewHandle() {
  // Numbers run from 1 to 65535 and then start again at 1, passing over those in use: 65535 %
  // 65535 + 1 is 1. Zero is never given out.
  do last_handle_ = last_handle_ % 0xFFFF + 1;
  while (sessions_.count(last_handle_));
  return last_handle_;
}

std::uint32_t Device::NewRegistration() {
  do last_registration_ = last_registration_ % 0xFFFF + 1;
  while (registrations_.count(last_registration_));
  return last_registration_;
}

void Device::SetParameter(int number, std::int32_t value) {
  // This check must precede the cast, which would turn a negative number into a huge index.
  if (!Parameters::Valid(number)) return;
  parameters_.current[static_cast<std::size_t>(number)] = value;
  if (loading_) return;  // a saved value, not a request
  transcript_.Add("parameter " + std::to_string(number) + "=" + std::to_string(value));
  if (number == kFactoryParameter && value == kLeaveFactoryValue) LeaveFactoryMode();
}

void Device::LeaveFactoryMode() {
  std::uint32_t status = objects_.Number(kConfigStatusOid);
  if (faults_.factory_stuck || !(status & kFactoryMode)) return;
  // Only the factory bit is cleared; the other status bits keep their values.
  objects_.SetNumber(kConfigStatusOid, status & ~kFactoryMode);
  transcript_.Add("factory mode left");
  // Registration numbers start at 1, so 0 names none of them and no registration is passed over as
  // the one that made the change.
  Changed(*ParseOid(kConfigStatusOid), 0);
}

// Sessions and registrations are marked, not erased, so their owners can still refer to them by
// number. Plug doesn't revive them. The marks also keep a second unplug from notifying the same
// owner again, and an entry with window 0 gets no notice.
void Device::Unplug() {
  if (!identity_.plugged) return;
  identity_.plugged = false;
  transcript_.Add("unplug");
  for (auto& [handle, s] : sessions_) {
    if (s.closed_by_device) continue;
    s.closed_by_device = true;
    if (s.window)
      outbox_.Notify(s.owner, {s.window, s.message, kMlcClosed, Ended::kChannel, handle});
  }
  for (auto& [number, reg] : registrations_) {
    if (reg.dead) continue;
    reg.dead = true;
    reg.reports.clear();
    if (reg.window)
      outbox_.Notify(reg.owner, {reg.window, reg.message, kPmlLinkLost, Ended::kRegistration, number});
  }
}

void Device::Plug() {
  if (identity_.plugged) return;
  identity_.plugged = true;
  transcript_.Add("plug");
}

}  // namespace lumaro::device::sim
