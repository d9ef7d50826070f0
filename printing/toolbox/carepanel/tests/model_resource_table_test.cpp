// The model resource records and their selection by model number.
#include <gtest/gtest.h>

#include "printing/toolbox/carepanel/model_resource_table.h"

namespace carepanel {
namespace {

// Looks up resource records by model number and compares their group letters, field values,
// procedures and test page request with fixed expectations. The lookups need no set-up, and the
// tests share no state, so they can run in any order. Models 30 to 38 have a record, but the
// groups do not follow the numbers: 34 is E, between the B of 33 and the C of 35. The neighbours
// 29 and 39 give null, so a caller must check the result before using it.
TEST(ModelResourceTable, ModelsSelectTheirGroups) {
  const struct {
    std::uint32_t model;
    char group;
  } cases[] = {{30, 'A'}, {31, 'A'}, {32, 'B'}, {33, 'B'}, {34, 'E'}, {35, 'C'}, {36, 'C'}, {37, 'D'}, {38, 'D'}};
  for (const auto& c : cases) {
    const ModelResourceRecord* record = SelectModelRecord(c.model);
    ASSERT_NE(record, nullptr) << c.model;
    EXPECT_EQ(record->group, c.group) << c.model;
  }
  for (std::uint32_t outside : {0u, 29u, 39u, 254u}) EXPECT_EQ(SelectModelRecord(outside), nullptr) << outside;
}

// Fields are reached by index, through a named constant or a plain number such as 6 or 9, so
// reordering the record's fields breaks these rows.
TEST(ModelResourceTable, RecordValues) {
  const struct {
    const char* what;
    std::uint32_t model;
    std::uint32_t field;
    std::uint32_t value;
  } cases[] = {
      {"A app icon", 30, kFieldAppIcon, 202},        {"D app icon", 37, kFieldAppIcon, 208},
      {"D alert icon", 38, kFieldAlertIcon, 209},    {"A alignment page", 31, kFieldAlignPage, 2175},
      {"D alignment page", 37, kFieldAlignPage, 2102}, {"D second page", 37, kFieldAlignPage2, 2103},
      {"A result bitmap", 30, 6, 721},               {"D result bitmap", 37, 6, 723},
      {"cleaning", 35, kFieldCleaning, 2177},        {"A follow-up", 30, 9, 725},
      {"C follow-up", 35, 9, 726},                   {"E follow-up", 34, 9, 726},
      {"D follow-up", 37, 9, 729},                   {"A busy picture", 30, 12, 2165},
      {"C busy picture", 36, 12, 2166},              {"D busy picture", 37, 12, 2169},
      {"A status picture", 32, 13, 2164},            {"C status picture", 34, 13, 2162},
      {"D status picture", 38, 13, 2163},            {"A about", 33, 14, 102},
      {"C about", 34, 14, 115},                      {"D about", 37, 14, 926},
      {"comm failure", 37, kFieldCommFailureAlert, 0x16041C21},
      {"A service failure", 30, kFieldServiceFailureAlert, 0x16041C21},
      {"D service failure", 37, kFieldServiceFailureAlert, 0x26041A20},
      {"file port", 30, kFieldFilePortAlert, 0x26041A20}, {"A test page", 30, kFieldTestPage, 2112},
      {"D test page", 37, kFieldTestPage, 2104},      {"auto align", 37, kFieldAutoAlign, 2179},
      {"unused 20", 37, 20, 0},
  };
  // Each row's model must lie in 30 to 38, because the record is dereferenced directly here.
  for (const auto& c : cases) EXPECT_EQ(SelectModelRecord(c.model)->fields[c.field], c.value) << c.what;
}

TEST(ModelResourceTable, EqualsItsTwinAndNamesProcedures) {
  // The whole field sets are compared, so a value changed for A alone, and not for B, fails here.
  EXPECT_EQ(SelectModelRecord(32)->fields, SelectModelRecord(30)->fields);
  EXPECT_EQ(SelectModelRecord(34)->fields, SelectModelRecord(35)->fields);
  EXPECT_NE(SelectModelRecord(34)->fields, SelectModelRecord(32)->fields);  // 34 is E (= C), not B
  EXPECT_EQ(SelectModelRecord(37)->procedures[0], Procedure::kCleaningWithLevels);
  EXPECT_EQ(SelectModelRecord(37)->procedures[2], Procedure::kDeviceAlignment);
  EXPECT_EQ(SelectModelRecord(30)->procedures[2], Procedure::kPatternAlignment);
  // A procedure slot without a procedure holds kNone, and later slots can still be filled, as slot
  // 5 is.
  EXPECT_EQ(SelectModelRecord(30)->procedures[3], Procedure::kNone);
  EXPECT_EQ(SelectModelRecord(30)->procedures[5], Procedure::kAutomaticAlignment);
  EXPECT_EQ(SelectModelRecord(36)->testPageRequest, 1);
}

}  // namespace
}  // namespace carepanel
