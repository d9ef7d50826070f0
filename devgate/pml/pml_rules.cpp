#include "devgate/pml/pml_rules.h"

#include <cstring>

namespace devgate {
namespace {

PmlParameterSetter& Setter() {
  static PmlParameterSetter setter = nullptr;
  return setter;
}

constexpr DWORD kNoValue = 0xFFFF;
constexpr DWORD kRedialBit = 0x02;

}  // namespace

void SetPmlParameterSetter(PmlParameterSetter setter) { Setter() = setter; }

void ApplyBusyRedialRule(VdiClient client, const void* value, DWORD length) {
  if (!value || !Setter()) return;
  DWORD number = 0;
  const auto* bytes = static_cast<const BYTE*>(value);
  if (length == 1) {
    number = bytes[0];
  } else if (length == 2) {
    WORD w;
    std::memcpy(&w, bytes, 2);
    number = w;
  } else if (length == 4) {
    std::memcpy(&number, bytes, 4);
  } else {
    return;
  }
  if (number == kNoValue) return;
  Setter()(client, kBusyRedialParameter, (number & kRedialBit) ? 1 : 0);
}

}  // namespace devgate
