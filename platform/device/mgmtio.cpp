// mgmtio over the simulated device's wire (sim_wire.h). Numbers cross the
// wire in the device's encoding (4 bytes, most significant first) and reach
// callers in host order. The process keeps the registrations it made with a
// window, so that it can post their loss itself when the device process
// goes away.
#include "platform/device/mgmtio.h"

#include <algorithm>
#include <cstring>

#include "platform/device/sim_link.h"
#include "platform/device/watched_windows.h"
#include "platform/windows.h"

namespace {

using lumaro::ByteReader;
using lumaro::ByteWriter;
using namespace lumaro::device;

// The object is reached through a pointer that is never deleted, so static destruction at exit
// cannot take it away while OnNotify or OnLoss still runs on the transport's thread.
WatchedWindows& Watched() {
  static auto* watched = new WatchedWindows;  // lives as long as the process
  return *watched;
}

// Only the end of a registration needs bookkeeping here. Once it is forgotten, a later loss of the
// link posts nothing for that number.
void OnNotify(const NotifyFrame& notify) {
  if (notify.what == Ended::kRegistration) Watched().Forget(notify.handle);
}

// The code travels as lParam, so its low word is 1 (kPmlLinkLost) for whatever message number the
// window registered.
void OnLoss() { Watched().PostLoss(static_cast<LPARAM>(kPmlLinkLost)); }

Link& TheLink() {
  static auto* link = new Link(OnNotify, OnLoss);  // lives as long as the process, as its thread does
  return *link;
}

bool IsNumber(BYTE type) { return type == kPmlEnumeration || type == kPmlInteger || type == kPmlCollection; }

// Takes the leading four bytes of a reply, so it must run before any other field is read from the
// same reader. A call without an answer counts as a lost link, and a reply too short for the code
// gives kPmlInternal.
LONG Result(const Reply& reply, ByteReader& reader) {
  if (!reply.answered) return kPmlLinkDisconnect;
  auto result = static_cast<LONG>(reader.LE32s());
  return reader.ok() ? result : kPmlInternal;
}

// A request's head: the registration and the identifier; false for an
// identifier that cannot be one.
bool PutHead(std::vector<std::uint8_t>& out, DWORD registration, const BYTE* identifier, DWORD length) {
  // A null identifier passes only with length 0, which sends an empty identifier.
  if (length > kPmlMaxIdentifier || (!identifier && length > 0)) return false;
  ByteWriter(out).LE32(registration);
  PutBytes(out, std::span(identifier, length));
  return true;
}

// A value as the device sent it, turned to the caller's form and copied
// (at most `capacity` bytes); the bytes copied.
DWORD CopyOut(BYTE type, std::span<const std::uint8_t> wire, BYTE* out, DWORD capacity) {
  std::uint8_t number[4];
  // For example, the wire bytes 00 00 01 02 are 258 and become 02 01 00 00, so a caller with a
  // capacity of 2 still gets the low half, 02 01. A number that is not four bytes long is copied
  // as it came.
  if (IsNumber(type) && wire.size() == 4) {
    lumaro::StoreLE32(number, lumaro::LoadBE32(wire.data()));
    wire = std::span<const std::uint8_t>(number, 4);
  }
  // A null buffer copies nothing and gives 0, whatever the value's size, so this count does not
  // tell how much room a value needs.
  DWORD n = out ? std::min<DWORD>(static_cast<DWORD>(wire.size()), capacity) : 0;
  if (n) std::memcpy(out, wire.data(), n);
  return n;
}

}  // namespace

extern "C" {

LONG PMLRegister(DWORD port, HWND window, UINT message, DWORD, DWORD* registration) {
  if (!registration) return kPmlBadArguments;
  *registration = 0;
  // With only one of the two given, the registration is still made, but without notification: both
  // go out as 0 and nothing is watched.
  bool notify = window && message;
  std::vector<std::uint8_t> request;
  ByteWriter w(request);
  // The cast keeps the low 8 bits: port 0x102 registers on port 2.
  w.U8(static_cast<std::uint8_t>(port));
  w.LE32(notify ? window.Value() : 0);
  w.LE32(notify ? message : 0);
  Reply reply = TheLink().Call(Op::kPmlRegister, std::move(request), kPmlLimitMs);
  ByteReader r(reply.payload);
  LONG result = Result(reply, r);
  DWORD made = r.LE32();
  // The device's own code is checked before the reader's state, because a refusal may end after
  // the code and would otherwise turn into kPmlInternal.
  if (result < 0) return result;
  // 0 is what the caller's variable holds after a failure, so it cannot pass as a registration.
  if (!r.ok() || made == 0) return kPmlInternal;
  *registration = made;
  if (notify) Watched().Watch(made, window, message);
  return 0;
}

LONG PMLUnRegister(DWORD registration) {
  // Forgotten before the call and whatever the answer, so a link that breaks during the call posts
  // no loss for a registration the caller has given up.
  Watched().Forget(registration);
  std::vector<std::uint8_t> request;
  ByteWriter(request).LE32(registration);
  Reply reply = TheLink().Call(Op::kPmlUnregister, std::move(request), kPmlLimitMs);
  ByteReader r(reply.payload);
  return Result(reply, r);
}

LONG PMLGetObjectValue(DWORD registration, const BYTE* identifier, DWORD identifier_length, BYTE* value,
                       DWORD capacity, BYTE* type, DWORD* length) {
  if (length) *length = 0;
  std::vector<std::uint8_t> request;
  if (!PutHead(request, registration, identifier, identifier_length)) return kPmlBadIdentifier;
  Reply reply = TheLink().Call(Op::kPmlGet, std::move(request), kPmlLimitMs);
  ByteReader r(reply.payload);
  LONG result = Result(reply, r);
  BYTE got_type = r.U8();
  auto wire = TakeBytes(r);
  if (result < 0) return result;
  if (!r.ok()) return kPmlInternal;
  // n counts the bytes copied, not the value's length: a 10-byte string read with a capacity of 4
  // answers 4.
  DWORD n = CopyOut(got_type, wire, value, capacity);
  if (type) *type = got_type;
  if (length) *length = n;
  return static_cast<LONG>(n);
}

LONG PMLSetObjectValue(DWORD registration, const BYTE* identifier, DWORD identifier_length, const BYTE* value,
                       BYTE type, DWORD value_length, BYTE* reply_buffer, DWORD reply_capacity,
                       DWORD* reply_length) {
  if (reply_length) *reply_length = 0;
  if (!value && value_length > 0) return kPmlBadArguments;
  std::vector<std::uint8_t> request;
  if (!PutHead(request, registration, identifier, identifier_length)) return kPmlBadIdentifier;
  ByteWriter(request).U8(type);
  if (IsNumber(type)) {
    // Host order in 1, 2 or 4 bytes; the device's encoding on the wire.
    if (value_length != 1 && value_length != 2 && value_length != 4) return kPmlBadSize;
    std::uint32_t number = 0;
    // Puts the bytes together with the lowest first and fills the rest with zeros: 34 12 becomes
    // 0x1234 and crosses the wire as 00 00 12 34. A single FF becomes 255, not -1.
    for (DWORD i = 0; i < value_length; ++i) number |= static_cast<std::uint32_t>(value[i]) << (8 * i);
    std::uint8_t wire[4];
    lumaro::StoreBE32(wire, number);
    PutBytes(request, wire);
  } else {
    if (value_length > kMaxTransfer) return kPmlBadSize;
    PutBytes(request, std::span(value, value_length));
  }
  Reply reply = TheLink().Call(Op::kPmlSet, std::move(request), kPmlLimitMs);
  ByteReader r(reply.payload);
  LONG result = Result(reply, r);
  auto wire = TakeBytes(r);
  if (result < 0) return result;
  if (!r.ok()) return kPmlInternal;
  // The reply carries no type of its own, so the type the caller set decides whether the value is
  // turned to host order.
  DWORD n = CopyOut(type, wire, reply_buffer, reply_capacity);
  if (reply_length) *reply_length = n;
  // The answer is the full length while *reply_length is the part copied: a 10-byte value with a
  // reply capacity of 4 answers 10 and reports 4.
  return static_cast<LONG>(wire.size());
}

LONG PMLReadTrap(DWORD registration, WORD* tag, BYTE* value, DWORD capacity, DWORD* length, BYTE* type) {
  if (length) *length = 0;
  std::vector<std::uint8_t> request;
  ByteWriter(request).LE32(registration);
  Reply reply = TheLink().Call(Op::kPmlReadTrap, std::move(request), kPmlLimitMs);
  ByteReader r(reply.payload);
  LONG result = Result(reply, r);
  WORD got_tag = r.LE16();
  BYTE got_type = r.U8();
  auto wire = TakeBytes(r);
  // 0 leaves here too, before the reader is checked, so an answer of "none pending" need not carry
  // the other fields. *tag and *type then stay as they were, and *length is 0.
  if (result <= 0) return result;
  if (!r.ok()) return kPmlInternal;
  DWORD n = CopyOut(got_type, wire, value, capacity);
  if (tag) *tag = got_tag;
  if (type) *type = got_type;
  if (length) *length = n;
  return 1;
}

LONG PMLEnableNotification(DWORD registration, const BYTE* identifier, DWORD identifier_length, WORD tag) {
  std::vector<std::uint8_t> request;
  if (!PutHead(request, registration, identifier, identifier_length)) return kPmlBadIdentifier;
  // The tag follows the head on the wire. It comes back through PMLReadTrap with each report,
  // which lets the caller tell its objects apart.
  ByteWriter(request).LE16(tag);
  Reply reply = TheLink().Call(Op::kPmlEnable, std::move(request), kPmlLimitMs);
  ByteReader r(reply.payload);
  return Result(reply, r);
}

LONG PMLDisableNotification(DWORD registration, const BYTE* identifier, DWORD identifier_length) {
  std::vector<std::uint8_t> request;
  if (!PutHead(request, registration, identifier, identifier_length)) return kPmlBadIdentifier;
  Reply reply = TheLink().Call(Op::kPmlDisable, std::move(request), kPmlLimitMs);
  ByteReader r(reply.payload);
  return Result(reply, r);
}

}  // extern "C"
