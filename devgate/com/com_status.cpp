#include "devgate/com/com_status.h"

#include <cstring>

#include "devgate/com/com_services.h"
#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr std::size_t kCode = 0, kValue = 4, kTime = 8, kText = 12, kTextSize = 80;

}  // namespace

LPCSTR VdiSetStatus(std::uint8_t* record, VdiError code, LONG value) {
  LPCSTR text = VdiErrorText(code, nullptr, 0);
  if (!record) return text;
  lumaro::StoreLE32(record + kCode, static_cast<std::uint32_t>(code));
  lumaro::StoreLE32(record + kValue, static_cast<std::uint32_t>(value));
  lumaro::StoreLE32(record + kTime, static_cast<std::uint32_t>(lumaro::crt::time(nullptr)));
  char field[kTextSize] = {};
  std::strncpy(field, text, kTextSize - 1);
  std::memcpy(record + kText, field, kTextSize);
  return text;
}

VdiStatusRecord ReadStatusRecord(const std::uint8_t* record) {
  VdiStatusRecord out{};
  out.code = static_cast<LONG>(lumaro::LoadLE32(record + kCode));
  out.value = static_cast<LONG>(lumaro::LoadLE32(record + kValue));
  out.time = static_cast<LONG>(lumaro::LoadLE32(record + kTime));
  std::memcpy(out.text, record + kText, kTextSize);
  out.text[kTextSize - 1] = '\0';
  return out;
}

}  // namespace devgate
