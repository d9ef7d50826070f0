#include "platform/device/sim/objects.h"

#include "platform/device/mgmtio.h"

namespace lumaro::device::sim {

Object* ObjectStore::Find(const Oid& oid) {
  auto it = objects_.find(oid);
  return it == objects_.end() ? nullptr : &it->second;
}

Object* ObjectStore::Find(const char* oid_text) {
  auto oid = ParseOid(oid_text);
  return oid ? Find(*oid) : nullptr;
}

bool ObjectStore::Define(const Oid& oid, Type type, std::uint32_t size) {
  if (objects_.count(oid)) return false;
  Object object{type, size, {}};
  if (IsNumber(type)) object.value = NumberBytes(0);
  objects_[oid] = object;
  return true;
}

std::uint32_t ObjectStore::Number(const char* oid_text) {
  Object* object = Find(oid_text);
  return object && IsNumber(object->type) ? NumberOf(object->value) : 0;
}

void ObjectStore::SetNumber(const char* oid_text, std::uint32_t value) {
  if (Object* object = Find(oid_text); object && IsNumber(object->type)) object->value = NumberBytes(value);
}

const Object* ObjectStore::Factory(const Oid& oid) const {
  auto it = factory_.find(oid);
  return it == factory_.end() ? nullptr : &it->second;
}

Bytes WireValue(const Object& object) {
  if (object.type != Type::kString) return object.value;
  Bytes wire = {0x00, 0x0E};
  wire.insert(wire.end(), object.value.begin(), object.value.end());
  return wire;
}

int StoredFromWire(const Object& object, std::uint8_t type, std::span<const std::uint8_t> wire, Bytes& out) {
  auto given = TypeFromByte(type);
  if (!given || IsNumber(*given) != IsNumber(object.type) || (!IsNumber(*given) && *given != object.type))
    return kPmlBadType;
  if (IsNumber(object.type)) {
    if (wire.size() != 4) return kPmlBadSize;
    out.assign(wire.begin(), wire.end());
    return 0;
  }
  if (object.type == Type::kString && wire.size() >= 2 && wire[0] == 0x00 && wire[1] == 0x0E) wire = wire.subspan(2);
  if (wire.size() > object.size) return kPmlBadSize;
  out.assign(wire.begin(), wire.end());
  return 0;
}

}  // namespace lumaro::device::sim
