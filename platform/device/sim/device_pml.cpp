// The device's side of mgmtio: registrations, reading and setting objects,
// change reports; and the objects whose setting makes the device act.
#include "platform/device/mgmtio.h"
#include "platform/device/sim/device.h"

namespace lumaro::device::sim {
namespace {

// The parameter record of object 161 (numbers most significant first):
//   0 4 bytes 0, 4 u16 value length (2: write, 0: select for reading),
//   6 u16 parameter number, 8 u16 value
constexpr std::size_t kParameterRecordSize = 10;

std::string Who(std::uint32_t registration) { return "registration=" + std::to_string(registration); }

}  // namespace

// Tells a number that is not registered from one whose registration is dead. The pointer is set
// only when the result is 0, and it points into the map, so it must not be kept past an
// unregister.
int Device::FindLive(std::uint32_t number, Registration*& out) {
  auto it = registrations_.find(number);
  if (it == registrations_.end()) return kPmlBadArguments;
  if (it->second.dead) return kPmlLinkDisconnect;
  out = &it->second;
  return 0;
}

void Device::OnRegister(ConnId conn, std::uint32_t id, ByteReader& r) {
  std::uint8_t port = r.U8();
  std::uint32_t window = r.LE32();
  std::uint32_t message = r.LE32();
  if (!r.ok()) return AnswerCode(conn, id, kPmlInternal);
  // The port is checked before the plug, so a wrong port answers kPmlBadPort even when the device
  // is unplugged.
  if (port != identity_.port) return AnswerCode(conn, id, kPmlBadPort);
  if (!identity_.plugged) return AnswerCode(conn, id, kPmlLinkDisconnect);
  Registration reg;
  reg.number = NewRegistration();
  reg.owner = conn;
  reg.window = window;
  reg.message = message;
  transcript_.Add("register port=" + std::to_string(port) + " " + Who(reg.number));
  Bytes payload = ResultOnly(0);
  ByteWriter(payload).LE32(reg.number);
  registrations_[reg.number] = std::move(reg);
  outbox_.Reply(conn, id, std::move(payload));
}

void Device::OnUnregister(ConnId conn, std::uint32_t id, ByteReader& r) {
  std::uint32_t number = r.LE32();
  if (!r.ok()) return AnswerCode(conn, id, kPmlInternal);
  // This bypasses FindLive, so a dead registration can still be removed. Its enabled objects and
  // unread reports go with it.
  if (!registrations_.erase(number)) return AnswerCode(conn, id, kPmlBadArguments);
  transcript_.Add("unregister " + Who(number));
  AnswerCode(conn, id, 0);
}

void Device::OnGet(ConnId conn, std::uint32_t id, ByteReader& r) {
  std::uint32_t number = r.LE32();
  auto oid_bytes = TakeBytes(r);
  if (!r.ok()) return AnswerCode(conn, id, kPmlInternal);
  Oid oid(oid_bytes.begin(), oid_bytes.end());
  Registration* reg = nullptr;
  if (int code = FindLive(number, reg)) return AnswerCode(conn, id, code);
  if (oid.empty()) return AnswerCode(conn, id, kPmlBadIdentifier);
  Object* object = objects_.Find(oid);
  // Scripted faults are asked for only when the object exists; an unknown object answers
  // kPmlNotFound whatever the script says.
  int code = object ? faults_.TakePmlFault("get", oid) : kPmlNotFound;
  transcript_.Add("get " + Who(number) + " oid=" + OidText(oid) + (code ? " result=" + std::to_string(code) : ""));
  if (code) return AnswerSlowly(conn, id, faults_.PmlDelay(oid), ResultOnly(code));
  // The record is rebuilt at each read from the parameter last selected, so the bytes stored by an
  // earlier set are not what comes back.
  if (oid == *ParseOid(kParameterAccessOid)) object->value = ParameterRecord();
  Bytes payload = ResultOnly(0);
  ByteWriter(payload).U8(static_cast<std::uint8_t>(object->type));
  PutBytes(payload, WireValue(*object));
  std::uint32_t delay = faults_.PmlDelay(oid);
  // A device slower than the limit answers a time-out at the limit, in place of the value.
  if (delay >= kPmlLimitMs) return AnswerSlowly(conn, id, kPmlLimitMs, ResultOnly(kPmlTimeout));
  AnswerSlowly(conn, id, delay, std::move(payload));
}

// The steps before the store can each refuse the set, and the first nonzero code skips those after
// it. A refused set leaves the object's value alone, raises no report and runs none of the
// after-set steps.
void Device::OnSet(ConnId conn, std::uint32_t id, ByteReader& r) {
  std::uint32_t number = r.LE32();
  auto oid_bytes = TakeBytes(r);
  std::uint8_t type = r.U8();
  auto wire = TakeBytes(r);
  if (!r.ok()) return AnswerCode(conn, id, kPmlInternal);
  Oid oid(oid_bytes.begin(), oid_bytes.end());
  Registration* reg = nullptr;
  if (int code = FindLive(number, reg)) return AnswerCode(conn, id, code);
  if (oid.empty()) return AnswerCode(conn, id, kPmlBadIdentifier);
  Object* object = objects_.Find(oid);
  Bytes stored;
  int code = object ? faults_.TakePmlFault("set", oid) : kPmlNotFound;
  if (!code) code = StoredFromWire(*object, type, wire, stored);
  if (!code && oid == *ParseOid(kParameterAccessOid)) code = SetParameterRecord(stored);
  if (!code) code = JobBeforeSet(oid, stored);
  transcript_.Add("set " + Who(number) + " oid=" + OidText(oid) + " type=" + std::to_string(type) + " value=" +
                  HexText(wire) + (code ? " result=" + std::to_string(code) : ""));
  if (code) return AnswerSlowly(conn, id, faults_.PmlDelay(oid), ResultOnly(code));
  // The comparison must come before the move. Writing the same value again raises no report, but
  // the after-set steps still run, so repeating a start request still acts.
  bool changed = object->value != stored;
  object->value = std::move(stored);
  if (oid == *ParseOid(kDemoPagesOid) && NumberOf(object->value) == 1) transcript_.Add("demo pages deleted");
  // Changed reads the value from the object, so it has to follow the store. Passing the setter's
  // number keeps the client from getting a report of its own write.
  if (changed) Changed(oid, number);
  SaveState();
  JobAfterSet(oid);
  ServiceAfterSet(oid);
  FaxAfterSet(oid);
  Bytes payload = ResultOnly(0);
  // The value is taken after the after-set steps, so the reply shows what they left in the object.
  // A job start can thus come back as the device's flow event rather than the number sent.
  PutBytes(payload, WireValue(*object));
  std::uint32_t delay = faults_.PmlDelay(oid);
  // By now the set has taken effect, so a client that gets this time-out may still find the new
  // value in place.
  if (delay >= kPmlLimitMs) return AnswerSlowly(conn, id, kPmlLimitMs, ResultOnly(kPmlTimeout));
  AnswerSlowly(conn, id, delay, std::move(payload));
}

// Bytes 4 to 9 holding 0 2, 0 9, 1 44 mean length 2, parameter 9 and value 1 * 256 + 44 = 300,
// which is written if 9 is valid. With length 0 the value is ignored and the parameter is only
// selected.
int Device::SetParameterRecord(std::span<const std::uint8_t> record) {
  if (record.size() != kParameterRecordSize) return kPmlBadSize;
  std::uint16_t length = LoadBE16(record.data() + 4);
  std::uint16_t parameter = LoadBE16(record.data() + 6);
  // Both checks come before the selection changes, so a refused record leaves the earlier
  // selection in force. A write selects its parameter too, and the next read returns it.
  if (!Parameters::Valid(parameter) || (length != 0 && length != 2)) return kPmlBadValue;
  selected_parameter_ = parameter;
  if (length == 2) SetParameter(parameter, LoadBE16(record.data() + 8));
  return 0;
}

// The length field says 2 whether the parameter was selected or written, since a value always
// follows. Without a valid selection the record is all zeros.
Bytes Device::ParameterRecord() const {
  Bytes record(kParameterRecordSize, 0);
  if (!Parameters::Valid(selected_parameter_)) return record;
  StoreBE16(record.data() + 4, 2);
  StoreBE16(record.data() + 6, static_cast<std::uint16_t>(selected_parameter_));
  StoreBE16(record.data() + 8,
            static_cast<std::uint16_t>(parameters_.current[static_cast<std::size_t>(selected_parameter_)]));
  return record;
}

// Queues a report for every live registration that enabled the object, except the one numbered by.
// Each report copies the value of the moment, so two quick changes give two reports with their own
// values.
void Device::Changed(const Oid& oid, std::uint32_t by) {
  const Object* object = objects_.Find(oid);
  if (!object) return;
  for (auto& [number, reg] : registrations_) {
    auto watched = reg.enabled.find(oid);
    if (reg.dead || number == by || watched == reg.enabled.end()) continue;
    // Only the first report in an empty queue sends a notice. Three changes before the client
    // reads give three reports but one notice, so the client must read until the queue is empty.
    bool first = reg.reports.empty();
    reg.reports.push_back({watched->second, static_cast<std::uint8_t>(object->type), WireValue(*object)});
    transcript_.Add("report " + Who(number) + " oid=" + OidText(oid) + " tag=" + std::to_string(watched->second));
    if (first && reg.window)
      outbox_.Notify(reg.owner, {reg.window, reg.message, kPmlReportsPending, Ended::kNothing, number});
  }
}

void Device::OnReadTrap(ConnId conn, std::uint32_t id, ByteReader& r) {
  std::uint32_t number = r.LE32();
  if (!r.ok()) return AnswerCode(conn, id, kPmlInternal);
  Registration* reg = nullptr;
  if (int code = FindLive(number, reg)) return AnswerCode(conn, id, code);
  // A result of 0 means that no report is left, and 1 that one follows, oldest first. The client
  // reads on until 0, because no further notice comes while reports remain.
  if (reg->reports.empty()) return AnswerCode(conn, id, 0);
  Report report = std::move(reg->reports.front());
  reg->reports.pop_front();
  transcript_.Add("readtrap " + Who(number) + " tag=" + std::to_string(report.tag));
  Bytes payload = ResultOnly(1);
  ByteWriter w(payload);
  w.LE16(report.tag);
  w.U8(report.type);
  PutBytes(payload, report.wire);
  outbox_.Reply(conn, id, std::move(payload));
}

void Device::OnNotification(ConnId conn, std::uint32_t id, ByteReader& r, bool enable) {
  std::uint32_t number = r.LE32();
  auto oid_bytes = TakeBytes(r);
  // Only an enabling message carries a tag. Trying to read one from a disabling message would take
  // bytes that are not part of it.
  std::uint16_t tag = enable ? r.LE16() : 0;
  if (!r.ok()) return AnswerCode(conn, id, kPmlInternal);
  Oid oid(oid_bytes.begin(), oid_bytes.end());
  Registration* reg = nullptr;
  if (int code = FindLive(number, reg)) return AnswerCode(conn, id, code);
  if (oid.empty()) return AnswerCode(conn, id, kPmlBadIdentifier);
  if (!objects_.Find(oid)) return AnswerCode(conn, id, kPmlNotFound);
  if (enable) {
    // Enabling again replaces the tag, but reports already queued keep the old one. No report of
    // the current value is made; the first comes with the next change.
    reg->enabled[oid] = tag;
    transcript_.Add("enable " + Who(number) + " oid=" + OidText(oid) + " tag=" + std::to_string(tag));
  } else {
    // Disabling an object that was not enabled also succeeds, and reports already queued for it
    // can still be read.
    reg->enabled.erase(oid);
    transcript_.Add("disable " + Who(number) + " oid=" + OidText(oid));
  }
  AnswerCode(conn, id, 0);
}

}  // namespace lumaro::device::sim
