// The model numbers that have a section of links.
#include "printing/toolbox/linkexec/link_sections.h"

namespace {

// Maps a model number to the name of its link section by a linear search of a fixed table, giving
// null when no row matches.
struct ModelSection {
  std::int32_t model;
  const char* section;
};

// Models 20 and 28 share one section. Numbers such as 18, 31, 33 and 36 have no row, so they
// launch nothing.
constexpr ModelSection kSections[] = {
    {14, "HeronSmartLinks"},   {15, "OspreySmartLinks"}, {16, "PloverSmartLinks"}, {17, "TernSmartLinks"},
    {19, "WrenSmartLinks"},    {20, "LarkSmartLinks"},   {28, "LarkSmartLinks"},   {21, "FinchSmartLinks"},
    {22, "EgretSmartLinks"},   {23, "GannetSmartLinks"}, {24, "PuffinSmartLinks"}, {25, "RobinSmartLinks"},
    {26, "StiltSmartLinks"},   {27, "TealSmartLinks"},   {29, "CurlewSmartLinks"}, {30, "DunlinSmartLinks"},
    {32, "GrebeSmartLinks"},   {34, "IbisSmartLinks"},   {35, "JaySmartLinks"},    {37, "AvocetSmartLinks"},
};

}  // namespace

const char* SectionOfModel(std::int32_t model) {
  for (const ModelSection& row : kSections)
    if (row.model == model) return row.section;
  return nullptr;
}
