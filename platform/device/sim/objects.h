// The device's management objects by identifier, with their values, and
// their forms on the wire: a string travels with the prefix 0x00 0x0E.
#pragma once

#include <map>

#include "platform/device/sim/values.h"

namespace lumaro::device::sim {

// Objects the device itself acts on.
inline constexpr const char* kFirmwareRevisionOid = "1.1.3.6";
inline constexpr const char* kCountersOid = "1.1.1.15";
inline constexpr const char* kConfigStatusOid = "1.1.2.44";
inline constexpr const char* kParameterAccessOid = "1.1.1.23";
inline constexpr const char* kDemoPagesOid = "1.1.5.4";
inline constexpr const char* kFactoryRevision = "A.01.00";
// The printer's supplies and service, as the printer object library's binder
// reads them: four levels in eighths (black, cyan, magenta, yellow), the
// expiry bits (bit k: pen k), the service object and the alignment values.
inline constexpr const char* kServiceOid = "1.4.1.4.3.1.5";
inline constexpr std::uint32_t kServiceDefaultMs = 2000;
// Bits of the configuration status.
inline constexpr std::uint32_t kFactoryMode = 0x10;

struct Object {
  Type type;
  std::uint32_t size;  // the longest value, in bytes (strings: characters)
  Bytes value;
};

class ObjectStore {
 public:
  ObjectStore() { LoadFactoryValues(); }

  void LoadFactoryValues();
  Object* Find(const Oid& oid);
  Object* Find(const char* oid_text);
  // A new object for a script; false when the identifier is taken.
  bool Define(const Oid& oid, Type type, std::uint32_t size);

  std::uint32_t Number(const char* oid_text);
  void SetNumber(const char* oid_text, std::uint32_t value);

  const std::map<Oid, Object>& all() const { return objects_; }
  // The factory's object, or null for one a script defined.
  const Object* Factory(const Oid& oid) const;

 private:
  std::map<Oid, Object> objects_;
  std::map<Oid, Object> factory_;
};

Bytes WireValue(const Object& object);
// The stored form of a value the PC sent for `object` with `type`: 0, or a
// management-object code (-21 type, -22 size).
int StoredFromWire(const Object& object, std::uint8_t type, std::span<const std::uint8_t> wire, Bytes& out);

}  // namespace lumaro::device::sim
