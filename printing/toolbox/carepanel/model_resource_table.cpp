// The model resource records A to E. Records B and E repeat A and C.
#include "printing/toolbox/carepanel/model_resource_table.h"

namespace carepanel {

namespace {

using P = Procedure;

constexpr std::array<Procedure, 6> kPatternProcedures = {P::kCleaning,         P::kCableTest, P::kPatternAlignment,
                                                         P::kNone,             P::kNone,      P::kAutomaticAlignment};
constexpr std::array<Procedure, 6> kDeviceProcedures = {P::kCleaningWithLevels, P::kCableTest, P::kDeviceAlignment,
                                                        P::kNone,               P::kNone,      P::kAutomaticAlignment};

constexpr ModelResourceRecord Record(char group, std::uint32_t appIcon, std::uint32_t alertIcon,
                                     std::uint32_t alignPage, std::uint32_t alignPage2, std::uint32_t alignResult,
                                     std::uint32_t cleaningFollowUp, std::uint32_t busyPicture,
                                     std::uint32_t statusPicture, std::uint32_t aboutBitmap,
                                     std::uint32_t serviceAlert, std::uint32_t testPage,
                                     const std::array<Procedure, 6>& procedures) {
  return ModelResourceRecord{group,
                             {appIcon, alertIcon, 214, alignPage, alignPage2, 720, alignResult, 2177, 724,
                              cleaningFollowUp, 2179, 2181, busyPicture, statusPicture, aboutBitmap, 212,
                              0x16041C21, serviceAlert, 0x26041A20, testPage, 0, 0},
                             1,
                             procedures};
}

constexpr ModelResourceRecord kRecordA =
    Record('A', 202, 203, 2175, 2176, 721, 725, 2165, 2164, 102, 0x16041C21, 2112, kPatternProcedures);
constexpr ModelResourceRecord kRecordC =
    Record('C', 202, 203, 2175, 2176, 721, 726, 2166, 2162, 115, 0x16041C21, 2112, kPatternProcedures);
constexpr ModelResourceRecord kRecordD =
    Record('D', 208, 209, 2102, 2103, 723, 729, 2169, 2163, 926, 0x26041A20, 2104, kDeviceProcedures);

constexpr ModelResourceRecord WithGroup(ModelResourceRecord record, char group) {
  record.group = group;
  return record;
}

constexpr ModelResourceRecord kRecordB = WithGroup(kRecordA, 'B');
constexpr ModelResourceRecord kRecordE = WithGroup(kRecordC, 'E');

}  // namespace

const ModelResourceRecord* SelectModelRecord(std::uint32_t model) {
  switch (model) {
    case 30: case 31: return &kRecordA;
    case 32: case 33: return &kRecordB;
    case 34: return &kRecordE;
    case 35: case 36: return &kRecordC;
    case 37: case 38: return &kRecordD;
    default: return nullptr;
  }
}

}  // namespace carepanel
