// The typed accessors by table index, the resolution objects and the
// PMLRes rule.
#include <cstring>
#include <utility>

#include "devgate/dev/dev_capabilities.h"
#include "devgate/frame/frame_sections.h"
#include "devgate/pml/pml_access.h"
#include "devgate/pml/pml_table.h"
#include "platform/device/mgmtio.h"
#include "platform/windows.h"

namespace devgate {
namespace {

constexpr UINT kBeepSound = 1;
// What object 65 holds while a resolution unit is set: 196 and 98 in the device's byte order.
constexpr BYTE kRuleResolution[8] = {0x00, 0xC4, 0x00, 0x00, 0x00, 0x62, 0x00, 0x00};

// The entry of an index a typed accessor takes, or null after a beep.
const PmlObjectEntry* CheckedEntry(DWORD index) {
  if (index == 0 || index > kPmlLastIndex) {
    MessageBeep(kBeepSound);
    return nullptr;
  }
  return PmlEntry(index);
}

bool IsNumber(BYTE type) {
  return type == kPmlTypeEnumeration || type == kPmlTypeInteger || type == kPmlTypeCollection;
}

bool IsResolutionObject(DWORD index) {
  return index == kPmlObjectResolution || index == kPmlObjectScanResolution || index == kPmlObjectCopyResolution;
}

VdiError Get(DWORD registration, const PmlObjectEntry& e, void* buffer, DWORD capacity) {
  BYTE type = e.type;
  return PmlGetRaw(registration, e.identifier, PmlIdentifierLength(e), buffer, capacity, &type, nullptr);
}

VdiError Set(DWORD registration, const PmlObjectEntry& e, const void* value, DWORD length, void* reply = nullptr,
             DWORD reply_capacity = 0) {
  return PmlSetRaw(registration, e.identifier, PmlIdentifierLength(e), value, e.type, length, reply,
                   reply_capacity, nullptr);
}

bool DeviceUsesResolutionRule() {
  const std::uint8_t* record = DeviceSection();
  return record && Customization(record, kCustomPMLRes) != 0;
}

}  // namespace

void PMLSwapResolution(BYTE bytes[8]) {
  for (int i = 0; i < 8; i += 2) std::swap(bytes[i], bytes[i + 1]);
}

const BYTE* PmlObjectOID(DWORD index) {
  static const BYTE kEmpty[1] = {0};
  if (index == 0 || index > kPmlLastIndex) return kEmpty;
  return PmlEntry(index)->identifier;
}

PmlResolutionRule::PmlResolutionRule(DWORD registration, DWORD index) : registration_(registration) {
  bool applies = index == kPmlObjectCopyResolutionUnit ||
                 (index == kPmlObjectResolutionUnit && DeviceUsesResolutionRule());
  if (!applies || PmlGetBinary(registration, kPmlObjectResolution, old_) < 0) return;
  saved_ = true;
  PmlSetBinary(registration, kPmlObjectResolution, kRuleResolution);
}

PmlResolutionRule::~PmlResolutionRule() {
  if (saved_) PmlSetBinary(registration_, kPmlObjectResolution, old_);
}

VdiError PmlGetInt(DWORD registration, DWORD index, DWORD* value) {
  const PmlObjectEntry* e = CheckedEntry(index);
  if (!e) return kVdiBadParameter;
  if (!IsNumber(e->type) || !value) return kVdiPmlBadType;
  DWORD number = 0;
  VdiError r = Get(registration, *e, &number, sizeof number);
  if (r >= 0) *value = number;
  return r;
}

VdiError PmlSetInt(DWORD registration, DWORD index, DWORD value) {
  const PmlObjectEntry* e = CheckedEntry(index);
  if (!e) return kVdiBadParameter;
  if (!IsNumber(e->type)) return kVdiPmlBadType;
  PmlResolutionRule rule(registration, index);
  return Set(registration, *e, &value, sizeof value);
}

VdiError PmlGetString(DWORD registration, DWORD index, LPSTR buffer, WORD capacity) {
  const PmlObjectEntry* e = CheckedEntry(index);
  if (!e) return kVdiBadParameter;
  if (e->type != kPmlTypeString || !buffer || capacity <= 2) return kVdiPmlBadType;
  buffer[0] = '\0';
  VdiError r = Get(registration, *e, buffer, capacity);
  buffer[capacity - 1] = '\0';
  return r;
}

VdiError PmlSetString(DWORD registration, DWORD index, LPSTR text) {
  const PmlObjectEntry* e = CheckedEntry(index);
  if (!e) return kVdiBadParameter;
  if (e->type != kPmlTypeString || !text) return kVdiPmlBadType;
  auto length = static_cast<DWORD>(std::strlen(text));
  // The reply takes the text's place: its prefix and at most the text's own length.
  return Set(registration, *e, text, length, text, length + 2);
}

VdiError PmlGetBinary(DWORD registration, DWORD index, void* buffer) {
  const PmlObjectEntry* e = CheckedEntry(index);
  if (!e) return kVdiBadParameter;
  if (e->type != kPmlTypeBinary || !buffer) return kVdiPmlBadType;
  return Get(registration, *e, buffer, e->size);
}

VdiError PmlSetBinary(DWORD registration, DWORD index, const void* data) {
  const PmlObjectEntry* e = CheckedEntry(index);
  if (!e) return kVdiBadParameter;
  if (e->type != kPmlTypeBinary || !data) return kVdiPmlBadType;
  return Set(registration, *e, data, e->size);
}

VdiError PmlEnableNotify(DWORD registration, DWORD index, WORD tag) {
  const PmlObjectEntry* e = CheckedEntry(index);
  if (!e) return kVdiBadParameter;
  return PmlResult(PMLEnableNotification(registration & 0xFFFF, e->identifier, PmlIdentifierLength(*e), tag));
}

VdiError PmlDisableNotify(DWORD registration, DWORD index) {
  const PmlObjectEntry* e = CheckedEntry(index);
  if (!e) return kVdiBadParameter;
  return PmlResult(PMLDisableNotification(registration & 0xFFFF, e->identifier, PmlIdentifierLength(*e)));
}

VdiError PmlGetResolution(DWORD registration, DWORD index, PmlResolution* resolution) {
  if (!IsResolutionObject(index) || !resolution) return kVdiBadParameter;
  BYTE bytes[8] = {};
  VdiError r = PmlGetBinary(registration, index, bytes);
  if (r < 0) return r;
  PMLSwapResolution(bytes);
  // The device sends each word most significant byte first; swapped, they read in host order.
  std::memcpy(resolution, bytes, sizeof bytes);
  return r;
}

VdiError PmlSetResolution(DWORD registration, DWORD index, const PmlResolution* resolution) {
  if (!IsResolutionObject(index) || !resolution) return kVdiBadParameter;
  BYTE bytes[8];
  std::memcpy(bytes, resolution, sizeof bytes);
  PMLSwapResolution(bytes);
  return PmlSetBinary(registration, index, bytes);
}

}  // namespace devgate
