// The device's management objects: identifier, type and size of each, and
// the value each holds when the device leaves the factory.
#include "platform/device/sim/objects.h"

namespace lumaro::device::sim {
namespace {

struct Row {
  const char* oid;
  Type type;
  std::uint32_t size;
};

// Every object the device knows.
constexpr Row kObjects[] = {
    {"1.1.3.2", Type::kString, 80},
    {"1.1.3.6", Type::kString, 80},
    {"1.1.2.17", Type::kBinary, 7},
    {"1.1.1.15", Type::kBinary, 400},
    {"1.1.1.16", Type::kBinary, 200},
    {"1.1.1.17", Type::kInteger, 4},
    {"1.1.1.18", Type::kInteger, 4},
    {"1.1.2.4", Type::kCollection, 4},
    {"1.1.6.1.2", Type::kInteger, 4},
    {"1.1.5.2", Type::kEnumeration, 2},
    {"1.1.11.1.2", Type::kInteger, 4},
    {"1.1.2.6", Type::kEnumeration, 2},
    {"1.1.6.2.1.1", Type::kInteger, 4},
    {"1.1.2.21", Type::kInteger, 4},
    {"1.4.1.2.20", Type::kEnumeration, 2},
    {"1.1.2.11", Type::kEnumeration, 2},
    {"1.1.2.20.2.1.1", Type::kString, 130},
    {"1.1.2.20.3.1", Type::kInteger, 4},
    {"1.1.2.20.2.2.1", Type::kString, 130},
    {"1.1.2.20.3.2", Type::kInteger, 4},
    {"1.1.2.39", Type::kEnumeration, 2},
    {"1.1.2.27", Type::kEnumeration, 2},
    {"1.1.2.28", Type::kEnumeration, 7},
    {"1.1.2.41", Type::kBinary, 36},
    {"1.2.3.2.1", Type::kCollection, 4},
    {"1.4.2.2.1", Type::kCollection, 4},
    {"1.3.7.1.6", Type::kEnumeration, 2},
    {"1.3.7.2.6", Type::kInteger, 4},
    {"1.3.7.2.1", Type::kEnumeration, 2},
    {"1.3.7.2.7", Type::kInteger, 4},
    {"1.1.3.8", Type::kString, 21},
    {"1.1.3.9", Type::kString, 26},
    {"1.3.7.1.18", Type::kString, 10},
    {"1.3.7.1.1", Type::kInteger, 4},
    {"1.3.7.1.19", Type::kEnumeration, 2},
    {"1.3.7.1.20", Type::kEnumeration, 2},
    {"1.3.7.1.10", Type::kString, 36},
    {"1.3.7.1.2", Type::kEnumeration, 2},
    {"1.3.7.1.3", Type::kInteger, 4},
    {"1.3.7.1.9", Type::kInteger, 4},
    {"1.3.7.1.15", Type::kString, 36},
    {"1.3.7.1.11", Type::kEnumeration, 2},
    {"1.3.7.1.12", Type::kEnumeration, 2},
    {"1.3.7.1.17", Type::kEnumeration, 2},
    {"1.3.7.1.16", Type::kEnumeration, 2},
    {"1.1.9.2.1.1", Type::kEnumeration, 2},
    {"1.3.7.1.8", Type::kEnumeration, 2},
    {"1.1.9.2.1.2", Type::kInteger, 4},
    {"1.3.7.2.2", Type::kInteger, 4},
    {"1.3.7.2.3", Type::kInteger, 4},
    {"1.1.9.2.1.3", Type::kCollection, 4},
    {"1.3.7.1.4", Type::kEnumeration, 2},
    {"1.3.7.1.5", Type::kEnumeration, 2},
    {"1.3.7.1.7", Type::kEnumeration, 2},
    {"1.1.9.1.1.1", Type::kEnumeration, 2},
    {"1.3.7.2.5", Type::kInteger, 4},
    {"1.3.7.1.13", Type::kInteger, 4},
    {"1.3.7.1.14", Type::kInteger, 4},
    {"1.3.7.2.4", Type::kInteger, 4},
    {"1.4.2.5.3", Type::kEnumeration, 2},
    {"1.1.9.1.1.2", Type::kCollection, 4},
    {"1.1.6.4.1.1", Type::kEnumeration, 2},
    {"1.1.6.4.1.2", Type::kEnumeration, 2},
    {"1.4.2.1.2", Type::kInteger, 4},
    {"1.4.2.1.1", Type::kBinary, 8},
    {"1.4.2.1.3", Type::kEnumeration, 2},
    {"1.3.7.3.1", Type::kBinary, 7},
    {"1.3.7.3.2", Type::kBinary, 7},
    {"1.3.7.3.3", Type::kString, 51},
    {"1.1.6.3.1.1", Type::kEnumeration, 2},
    {"1.1.6.3.1.2", Type::kInteger, 4},
    {"1.1.6.3.2.1", Type::kInteger, 4},
    {"1.1.6.3.2.4", Type::kInteger, 4},
    {"1.1.6.3.3.9.1", Type::kString, 21},
    {"1.1.6.3.2.2", Type::kInteger, 4},
    {"1.1.6.3.3.1.1", Type::kEnumeration, 2},
    {"1.1.6.3.3.2.1", Type::kInteger, 4},
    {"1.1.6.3.3.6.1", Type::kInteger, 4},
    {"1.1.6.3.3.7.1", Type::kInteger, 4},
    {"1.1.6.3.2.3", Type::kInteger, 4},
    {"1.1.6.3.1.3", Type::kEnumeration, 2},
    {"1.1.6.3.3.3.1", Type::kEnumeration, 2},
    {"1.1.6.3.3.4.1", Type::kInteger, 4},
    {"1.1.6.3.3.5.1", Type::kInteger, 4},
    {"1.1.6.3.3.8.1", Type::kInteger, 4},
    {"1.2.2.2.1", Type::kCollection, 4},
    {"1.2.2.1.12", Type::kEnumeration, 2},
    {"1.2.2.1.6", Type::kInteger, 4},
    {"1.2.2.1.1", Type::kInteger, 4},
    {"1.2.2.1.2", Type::kBinary, 8},
    {"1.2.2.1.3", Type::kEnumeration, 2},
    {"1.2.2.1.4", Type::kEnumeration, 2},
    {"1.2.2.1.5", Type::kInteger, 4},
    {"1.2.2.1.13", Type::kBinary, 132},
    {"1.2.2.2.2", Type::kInteger, 4},
    {"1.2.2.2.3", Type::kString, 40},
    {"1.1.2.2", Type::kCollection, 4},
    {"1.3.3.2.1", Type::kCollection, 4},
    {"1.4.1.2.1", Type::kCollection, 4},
    {"1.4.1.2.4", Type::kCollection, 4},
    {"1.3.3.1.2", Type::kEnumeration, 2},
    {"1.3.3.1.11", Type::kInteger, 4},
    {"1.3.3.1.13", Type::kEnumeration, 2},
    {"1.3.3.1.26", Type::kEnumeration, 2},
    {"1.3.3.1.27", Type::kEnumeration, 2},
    {"1.3.3.3.11", Type::kEnumeration, 2},
    {"1.3.3.3.17", Type::kEnumeration, 2},
    {"1.3.3.3.18", Type::kEnumeration, 2},
    {"1.4.1.2.14", Type::kInteger, 4},
    {"1.4.1.2.13", Type::kInteger, 4},
    {"1.4.1.2.15", Type::kInteger, 4},
    {"1.4.1.2.5", Type::kInteger, 4},
    {"1.4.1.2.11", Type::kInteger, 4},
    {"1.4.1.4.3.1.5", Type::kInteger, 4},
    {"1.4.1.4.3.1.6", Type::kInteger, 4},
    {"1.4.1.5.3.1.1", Type::kString, 40},
    {"1.4.1.5.3.1.7", Type::kInteger, 4},
    {"1.4.1.5.3.2.1", Type::kString, 40},
    {"1.4.1.5.3.2.6", Type::kInteger, 4},
    {"1.4.1.5.3.2.5", Type::kInteger, 4},
    {"1.4.1.5.1.1", Type::kEnumeration, 2},
    {"1.4.1.5.1.4", Type::kCollection, 4},
    {"1.4.1.5.2.10", Type::kCollection, 4},
    {"1.4.1.5.2.4", Type::kCollection, 4},
    {"1.4.1.5.2.3", Type::kCollection, 4},
    {"1.4.1.5.2.5", Type::kCollection, 4},
    {"1.5.1.5", Type::kEnumeration, 2},
    {"1.5.1.2", Type::kInteger, 4},
    {"1.5.1.1", Type::kBinary, 8},
    {"1.5.1.3", Type::kEnumeration, 2},
    {"1.5.1.4", Type::kInteger, 4},
    {"1.5.1.6", Type::kInteger, 4},
    {"1.5.2.1", Type::kString, 40},
    {"1.5.1.7", Type::kEnumeration, 2},
    {"1.1.2.44", Type::kCollection, 4},
    {"1.1.1.11", Type::kEnumeration, 2},
    {"1.1.2.43", Type::kInteger, 4},
    {"1.1.1.12", Type::kEnumeration, 2},
    {"1.1.1.13", Type::kEnumeration, 2},
    {"1.1.2.45", Type::kInteger, 4},
    {"1.1.1.14", Type::kEnumeration, 2},
    {"1.1.5.4", Type::kEnumeration, 2},
    {"1.1.1.19", Type::kEnumeration, 2},
    {"1.1.2.46", Type::kInteger, 4},
    {"1.1.2.48", Type::kInteger, 4},
    {"1.1.2.49", Type::kInteger, 4},
    {"1.1.1.20", Type::kEnumeration, 2},
    {"1.1.2.47", Type::kInteger, 4},
    {"1.1.2.50", Type::kInteger, 4},
    {"1.1.2.51", Type::kInteger, 4},
    {"1.3.3.14.10", Type::kEnumeration, 2},
    {"1.3.3.14.11", Type::kInteger, 4},
    {"1.2.2.1.7", Type::kBinary, 18},
    {"1.1.2.8", Type::kString, 15},
    {"1.1.1.22", Type::kEnumeration, 2},
    {"1.1.3.17", Type::kInteger, 4},
    {"1.5.1.8", Type::kEnumeration, 2},
    {"1.1.6.1.11", Type::kCollection, 4},
    {"1.1.2.54", Type::kCollection, 4},
    {"1.1.2.55", Type::kEnumeration, 2},
    {"1.1.1.23", Type::kBinary, 10},
    {"1.2.2.1.15", Type::kInteger, 4},
    {"1.2.2.1.14", Type::kBinary, 2},
    {"1.1.3.18", Type::kInteger, 4},
    {"1.2.2.1.31", Type::kBinary, 2},
    {"1.2.2.1.32", Type::kBinary, 768},
    {"1.2.2.1.33", Type::kEnumeration, 2},
    {"1.5.1.11", Type::kInteger, 4},
    {"1.5.1.12", Type::kInteger, 4},
    {"1.1.3.1", Type::kString, 9},
    {"1.5.1.13", Type::kEnumeration, 2},
    {"1.5.1.14", Type::kEnumeration, 2},
    {"1.1.3.3", Type::kString, 11},
    {"1.4.2.1.14", Type::kInteger, 4},
};

struct FactoryValue {
  const char* oid;
  const char* value;  // as ParseValue reads it
};

// Values other than zero, the empty text and zero bytes of the full size.
constexpr FactoryValue kFactoryValues[] = {
    {kFirmwareRevisionOid, kFactoryRevision},
    {"1.1.3.1", "C6780A"},       // product code
    {"1.1.3.3", "LU00000001"},   // serial number
    {"1.1.3.17", "3"},           // board revision
    {"1.1.2.28", "1"},           // clock format: 12 hours
    {"1.3.7.1.9", "15"},         // country code
    {kConfigStatusOid, "0x6E"},  // configured, strings and defaults in place, front panel answered
    {"1.1.2.17", "hex:63010106000000"},   // date and time: Friday, 1999-01-01
    {"1.4.2.1.1", "hex:00C8000000C80000"},  // resolution 200 x 200
    {"1.2.2.1.2", "hex:012C0000012C0000"},  // scan resolution 300 x 300
    {"1.5.1.1", "hex:012C0000012C0000"},    // copy resolution 300 x 300
    {"1.2.2.1.3", "24"},         // scan bits per pixel
    {"1.2.2.1.4", "6"},          // scan compression: JPEG
    {"1.2.2.1.5", "50"},         // scan quality
    // The printer's supplies: every pen full (eighths), the black and the
    // colour pen of the pen type strings.
    {"1.4.1.2.14", "8"},         // black level
    {"1.4.1.2.13", "8"},         // cyan level
    {"1.4.1.2.15", "8"},         // magenta level
    {"1.4.1.2.5", "8"},          // yellow level
    {"1.4.1.5.3.1.1", "CANDOR_PEN_ID"},  // first pen identifier
    {"1.4.1.5.3.2.1", "RUNNEL_PEN_ID"},  // second pen identifier
};

}  // namespace

void ObjectStore::LoadFactoryValues() {
  objects_.clear();
  for (const Row& row : kObjects) {
    Object object{row.type, row.size, {}};
    if (IsNumber(row.type)) object.value = NumberBytes(0);
    if (row.type == Type::kBinary) object.value.assign(row.size, 0);
    objects_[*ParseOid(row.oid)] = object;
  }
  for (const FactoryValue& v : kFactoryValues) {
    Object& object = objects_[*ParseOid(v.oid)];
    object.value = *ParseValue(object.type, v.value);
  }
  factory_ = objects_;
}

}  // namespace lumaro::device::sim
