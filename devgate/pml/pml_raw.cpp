// Raw reads and sets of management objects by identifier: the string
// prefix 0x00 0x0E added and taken off, and mgmtio's results shifted into
// the PML block.
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "devgate/devgate_utils.h"
#include "devgate/pml/pml_access.h"
#include "devgate/pml/pml_table.h"
#include "platform/device/mgmtio.h"

namespace devgate {
namespace {

constexpr BYTE kStringPrefix[2] = {0x00, 0x0E};
constexpr std::size_t kIdentifierBuffer = 80;

// The identifier as mgmtio gets it: copied into a buffer of its own.
struct Identifier {
  Identifier(const BYTE* bytes, DWORD length) {
    std::size_t n = std::min<std::size_t>(length, kIdentifierBuffer - 1);
    if (bytes && n) ReplaceDbcsChars(reinterpret_cast<LPCSTR>(bytes), buffer, static_cast<int>(n));
  }
  const BYTE* data() const { return reinterpret_cast<const BYTE*>(buffer); }
  char buffer[kIdentifierBuffer] = {};
};

// Puts a value read or replied into the caller's buffer; answers the
// value's length as the caller sees it.
DWORD CopyOut(BYTE type, const std::vector<BYTE>& from, DWORD length, void* to, DWORD capacity) {
  auto* out = static_cast<BYTE*>(to);
  if (type == kPmlTypeString) {
    length = std::min(length, capacity);
    const BYTE* text = from.data();
    if (length >= 2) {
      length -= 2;
      text += 2;
    }
    if (!out || capacity == 0) return length;
    std::memcpy(out, text, length);
    if (length < capacity) out[length] = 0;
    return length;
  }
  // Other values fill the capacity; bytes the device did not send are zeros.
  if (out) std::memcpy(out, from.data(), capacity);
  return length;
}

}  // namespace

VdiError PmlResult(LONG result) {
  if (result >= 0) return result;
  return static_cast<SHORT>(result - 768);
}

VdiError PmlGetRaw(DWORD registration, const BYTE* identifier, DWORD identifier_length, void* buffer,
                   DWORD capacity, BYTE* type, DWORD* length) {
  if (length) *length = 0;
  std::vector<BYTE> temporary;
  try {
    temporary.assign(static_cast<std::size_t>(capacity) + 3, 0);
  } catch (const std::bad_alloc&) {
    return kVdiNoMemory;
  }
  Identifier id(identifier, identifier_length);
  BYTE got_type = type ? *type : 0;
  DWORD got = 0;
  LONG r = PmlResult(PMLGetObjectValue(registration & 0xFFFF, id.data(), identifier_length, temporary.data(),
                                       capacity, &got_type, &got));
  if (r < 0) return r;
  if (type) *type = got_type;
  DWORD value_length = CopyOut(got_type, temporary, got, buffer, capacity);
  if (length) *length = value_length;
  // A string's answer is its text's length, as callers take the answer for the value's.
  return got_type == kPmlTypeString ? static_cast<VdiError>(value_length) : r;
}

VdiError PmlSetRaw(DWORD registration, const BYTE* identifier, DWORD identifier_length, const void* value,
                   BYTE type, DWORD value_length, void* reply, DWORD reply_capacity, DWORD* reply_length) {
  if (!reply || reply_capacity == 0) reply_capacity = value_length + 2;
  std::vector<BYTE> send, answer;
  try {
    send.reserve(static_cast<std::size_t>(value_length) + 3);
    answer.assign(static_cast<std::size_t>(reply_capacity) + 3, 0);
  } catch (const std::bad_alloc&) {
    return kVdiNoMemory;
  }
  if (type == kPmlTypeString) send.assign(std::begin(kStringPrefix), std::end(kStringPrefix));
  if (value && value_length) {
    const auto* bytes = static_cast<const BYTE*>(value);
    send.insert(send.end(), bytes, bytes + value_length);
  }
  Identifier id(identifier, identifier_length);
  DWORD got = 0;
  LONG r = PmlResult(PMLSetObjectValue(registration & 0xFFFF, id.data(), identifier_length, send.data(), type,
                                       static_cast<DWORD>(send.size()), answer.data(), reply_capacity, &got));
  if (r < 0) return r;
  DWORD shown = CopyOut(type, answer, got, reply, reply ? reply_capacity : 0);
  if (reply_length) *reply_length = shown;
  return r;
}

}  // namespace devgate
