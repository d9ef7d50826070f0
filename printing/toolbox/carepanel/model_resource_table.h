// The resource numbers, alert codes and maintenance procedures of each group
// of toolbox models (30 to 38).
#pragma once

#include <array>
#include <cstdint>

namespace carepanel {

// The procedures a record offers, in the order of its six entries.
enum class Procedure : std::uint8_t {
  kNone,
  kCleaning,
  kCleaningWithLevels,
  kCableTest,
  kPatternAlignment,
  kDeviceAlignment,
  kAutomaticAlignment,
};

struct ModelResourceRecord {
  char group;  // 'A' to 'E'
  std::array<std::uint32_t, 22> fields;
  std::uint8_t testPageRequest;  // 1: request 106, else 114
  // cleaning, cable test, alignment, procedure 4, procedure 5, automatic alignment
  std::array<Procedure, 6> procedures;
};

// Fields named where they are read.
enum ModelField : std::uint8_t {
  kFieldAppIcon = 0,
  kFieldAlertIcon = 1,
  kFieldAlignPage = 3,
  kFieldAlignPage2 = 4,
  kFieldCleaning = 7,
  kFieldAutoAlign = 10,
  kFieldAlertPicture = 12,   // the status picture while the alert code is negative
  kFieldStatusPicture = 13,
  kFieldAboutBitmap = 14,
  kFieldCommFailureAlert = 16,
  kFieldServiceFailureAlert = 17,
  kFieldFilePortAlert = 18,
  kFieldTestPage = 19,
};

// The record of the model, null outside 30 to 38.
const ModelResourceRecord* SelectModelRecord(std::uint32_t model);

}  // namespace carepanel
