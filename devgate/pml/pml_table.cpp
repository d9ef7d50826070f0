// The management-object table as constant data, and this process's copy,
// whose flags the configuration load may add to.
#include "devgate/pml/pml_table.h"

#include <array>
#include <cstring>

#include "platform/base/byte_order.h"

namespace devgate {
namespace {

constexpr BYTE kEnum = kPmlTypeEnumeration;
constexpr BYTE kInt = kPmlTypeInteger;
constexpr BYTE kStr = kPmlTypeString;
constexpr BYTE kBin = kPmlTypeBinary;
constexpr BYTE kColl = kPmlTypeCollection;

struct Row {
  WORD index;
  WORD flags;
  WORD size;
  BYTE type;
  BYTE identifier[kPmlIdentifierSize];
};

// Index, flags, value size, type and identifier of every object.
constexpr Row kRows[] = {
    {1, 0x00, 80, kStr, {1, 1, 3, 2}},
    {2, 0x00, 80, kStr, {1, 1, 3, 6}},
    {3, 0x00, 7, kBin, {1, 1, 2, 17}},
    {4, 0x00, 400, kBin, {1, 1, 1, 15}},
    {5, 0x00, 200, kBin, {1, 1, 1, 16}},
    {6, 0x00, 4, kInt, {1, 1, 1, 17}},
    {7, 0x00, 4, kInt, {1, 1, 1, 18}},
    {8, 0x00, 4, kColl, {1, 1, 2, 4}},
    {9, 0x00, 4, kInt, {1, 1, 6, 1, 2}},
    {10, 0x00, 2, kEnum, {1, 1, 5, 2}},
    {11, 0x00, 4, kInt, {1, 1, 11, 1, 2}},
    {12, 0x00, 2, kEnum, {1, 1, 2, 6}},
    {13, 0x00, 4, kInt, {1, 1, 6, 2, 1, 1}},
    {14, 0x00, 4, kInt, {1, 1, 2, 21}},
    {15, 0x00, 2, kEnum, {1, 4, 1, 2, 20}},
    {16, 0x00, 2, kEnum, {1, 1, 2, 11}},
    {17, 0x00, 130, kStr, {1, 1, 2, 20, 2, 1, 1}},
    {18, 0x00, 4, kInt, {1, 1, 2, 20, 3, 1}},
    {19, 0x00, 130, kStr, {1, 1, 2, 20, 2, 2, 1}},
    {20, 0x00, 4, kInt, {1, 1, 2, 20, 3, 2}},
    {21, 0x00, 2, kEnum, {1, 1, 2, 39}},
    {22, 0x00, 2, kEnum, {1, 1, 2, 27}},
    {23, 0x00, 7, kEnum, {1, 1, 2, 28}},
    {24, 0x00, 36, kBin, {1, 1, 2, 41}},
    {25, 0x00, 4, kColl, {1, 2, 3, 2, 1}},
    {26, 0x00, 4, kColl, {1, 4, 2, 2, 1}},
    {27, 0x40, 2, kEnum, {1, 3, 7, 1, 6}},
    {28, 0x00, 4, kInt, {1, 3, 7, 2, 6}},
    {29, 0x40, 2, kEnum, {1, 3, 7, 2, 1}},
    {30, 0x00, 4, kInt, {1, 3, 7, 2, 7}},
    {31, 0x03, 21, kStr, {1, 1, 3, 8}},
    {32, 0x03, 26, kStr, {1, 1, 3, 9}},
    {33, 0x01, 10, kStr, {1, 3, 7, 1, 18}},
    {34, 0x01, 4, kInt, {1, 3, 7, 1, 1}},
    {35, 0x01, 2, kEnum, {1, 3, 7, 1, 19}},
    {36, 0x01, 2, kEnum, {1, 3, 7, 1, 20}},
    {37, 0x00, 36, kStr, {1, 3, 7, 1, 10}},
    {38, 0x03, 2, kEnum, {1, 3, 7, 1, 2}},
    {39, 0x03, 4, kInt, {1, 3, 7, 1, 3}},
    {40, 0x00, 4, kInt, {1, 3, 7, 1, 9}},
    {41, 0x00, 36, kStr, {1, 3, 7, 1, 15}},
    {42, 0x00, 2, kEnum, {1, 3, 7, 1, 11}},
    {43, 0x00, 2, kEnum, {1, 3, 7, 1, 12}},
    {44, 0x01, 2, kEnum, {1, 3, 7, 1, 17}},
    {45, 0x01, 2, kEnum, {1, 3, 7, 1, 16}},
    {46, 0x03, 2, kEnum, {1, 1, 9, 2, 1, 1}},
    {47, 0x01, 2, kEnum, {1, 3, 7, 1, 8}},
    {48, 0x03, 4, kInt, {1, 1, 9, 2, 1, 2}},
    {49, 0x01, 4, kInt, {1, 3, 7, 2, 2}},
    {50, 0x01, 4, kInt, {1, 3, 7, 2, 3}},
    {51, 0x03, 4, kColl, {1, 1, 9, 2, 1, 3}},
    {52, 0x01, 2, kEnum, {1, 3, 7, 1, 4}},
    {53, 0x01, 2, kEnum, {1, 3, 7, 1, 5}},
    {54, 0x03, 2, kEnum, {1, 3, 7, 1, 7}},
    {55, 0x03, 2, kEnum, {1, 1, 9, 1, 1, 1}},
    {56, 0x01, 4, kInt, {1, 3, 7, 2, 5}},
    {57, 0x00, 4, kInt, {1, 3, 7, 1, 13}},
    {58, 0x00, 4, kInt, {1, 3, 7, 1, 14}},
    {59, 0x00, 4, kInt, {1, 3, 7, 2, 4}},
    {60, 0x00, 2, kEnum, {1, 4, 2, 5, 3}},
    {61, 0x03, 4, kColl, {1, 1, 9, 1, 1, 2}},
    {62, 0x00, 2, kEnum, {1, 1, 6, 4, 1, 1}},
    {63, 0x03, 2, kEnum, {1, 1, 6, 4, 1, 2}},
    {64, 0x03, 4, kInt, {1, 4, 2, 1, 2}},
    {65, 0x03, 8, kBin, {1, 4, 2, 1, 1}},
    {66, 0x03, 2, kEnum, {1, 4, 2, 1, 3}},
    {67, 0x01, 7, kBin, {1, 3, 7, 3, 1}},
    {68, 0x01, 7, kBin, {1, 3, 7, 3, 2}},
    {69, 0x01, 51, kStr, {1, 3, 7, 3, 3}},
    {70, 0x00, 2, kEnum, {1, 1, 6, 3, 1, 1}},
    {71, 0x00, 4, kInt, {1, 1, 6, 3, 1, 2}},
    {72, 0x00, 4, kInt, {1, 1, 6, 3, 2, 1}},
    {73, 0x00, 4, kInt, {1, 1, 6, 3, 2, 4}},
    {74, 0x00, 21, kStr, {1, 1, 6, 3, 3, 9, 1}},
    {75, 0x00, 4, kInt, {1, 1, 6, 3, 2, 2}},
    {76, 0x00, 2, kEnum, {1, 1, 6, 3, 3, 1, 1}},
    {77, 0x00, 4, kInt, {1, 1, 6, 3, 3, 2, 1}},
    {78, 0x00, 4, kInt, {1, 1, 6, 3, 3, 6, 1}},
    {79, 0x00, 4, kInt, {1, 1, 6, 3, 3, 7, 1}},
    {80, 0x00, 4, kInt, {1, 1, 6, 3, 2, 3}},
    {81, 0x00, 2, kEnum, {1, 1, 6, 3, 1, 3}},
    {82, 0x00, 2, kEnum, {1, 1, 6, 3, 3, 3, 1}},
    {83, 0x00, 4, kInt, {1, 1, 6, 3, 3, 4, 1}},
    {84, 0x00, 4, kInt, {1, 1, 6, 3, 3, 5, 1}},
    {85, 0x00, 4, kInt, {1, 1, 6, 3, 3, 8, 1}},
    {86, 0x00, 4, kColl, {1, 2, 2, 2, 1}},
    {87, 0x40, 2, kEnum, {1, 2, 2, 1, 12}},
    {88, 0x00, 4, kInt, {1, 2, 2, 1, 6}},
    {89, 0x00, 4, kInt, {1, 2, 2, 1, 1}},
    {90, 0x00, 8, kBin, {1, 2, 2, 1, 2}},
    {91, 0x00, 2, kEnum, {1, 2, 2, 1, 3}},
    {92, 0x00, 2, kEnum, {1, 2, 2, 1, 4}},
    {93, 0x00, 4, kInt, {1, 2, 2, 1, 5}},
    {94, 0x00, 132, kBin, {1, 2, 2, 1, 13}},
    {95, 0x00, 4, kInt, {1, 2, 2, 2, 2}},
    {96, 0x00, 40, kStr, {1, 2, 2, 2, 3}},
    {97, 0x00, 4, kColl, {1, 1, 2, 2}},
    {98, 0x00, 4, kColl, {1, 3, 3, 2, 1}},
    {99, 0x00, 4, kColl, {1, 4, 1, 2, 1}},
    {100, 0x00, 4, kColl, {1, 4, 1, 2, 4}},
    {101, 0x01, 2, kEnum, {1, 3, 3, 1, 2}},
    {102, 0x00, 4, kInt, {1, 3, 3, 1, 11}},
    {103, 0x03, 2, kEnum, {1, 3, 3, 1, 13}},
    {104, 0x00, 2, kEnum, {1, 3, 3, 1, 26}},
    {105, 0x00, 2, kEnum, {1, 3, 3, 1, 27}},
    {106, 0x00, 2, kEnum, {1, 3, 3, 3, 11}},
    {107, 0x00, 2, kEnum, {1, 3, 3, 3, 17}},
    {108, 0x00, 2, kEnum, {1, 3, 3, 3, 18}},
    {109, 0x00, 4, kInt, {1, 4, 1, 2, 14}},
    {110, 0x00, 4, kInt, {1, 4, 1, 2, 13}},
    {111, 0x00, 4, kInt, {1, 4, 1, 2, 15}},
    {112, 0x00, 4, kInt, {1, 4, 1, 2, 5}},
    {113, 0x00, 4, kInt, {1, 4, 1, 2, 11}},
    {114, 0x00, 4, kInt, {1, 4, 1, 4, 3, 1, 5}},
    {115, 0x00, 4, kInt, {1, 4, 1, 4, 3, 1, 6}},
    {116, 0x00, 40, kStr, {1, 4, 1, 5, 3, 1, 1}},
    {117, 0x01, 4, kInt, {1, 4, 1, 5, 3, 1, 7}},
    {118, 0x00, 40, kStr, {1, 4, 1, 5, 3, 2, 1}},
    {119, 0x01, 4, kInt, {1, 4, 1, 5, 3, 2, 6}},
    {120, 0x01, 4, kInt, {1, 4, 1, 5, 3, 2, 5}},
    {121, 0x00, 2, kEnum, {1, 4, 1, 5, 1, 1}},
    {122, 0x00, 4, kColl, {1, 4, 1, 5, 1, 4}},
    {123, 0x00, 4, kColl, {1, 4, 1, 5, 2, 10}},
    {124, 0x00, 4, kColl, {1, 4, 1, 5, 2, 4}},
    {125, 0x00, 4, kColl, {1, 4, 1, 5, 2, 3}},
    {126, 0x00, 4, kColl, {1, 4, 1, 5, 2, 5}},
    {127, 0x00, 2, kEnum, {1, 5, 1, 5}},
    {128, 0x03, 4, kInt, {1, 5, 1, 2}},
    {129, 0x03, 8, kBin, {1, 5, 1, 1}},
    {130, 0x03, 2, kEnum, {1, 5, 1, 3}},
    {131, 0x03, 4, kInt, {1, 5, 1, 4}},
    {132, 0x00, 4, kInt, {1, 5, 1, 6}},
    {133, 0x00, 40, kStr, {1, 5, 2, 1}},
    {134, 0x00, 2, kEnum, {1, 5, 1, 7}},
    {135, 0x00, 4, kColl, {1, 1, 2, 44}},
    {136, 0x40, 2, kEnum, {1, 1, 1, 11}},
    {137, 0x00, 4, kInt, {1, 1, 2, 43}},
    {138, 0x00, 2, kEnum, {1, 1, 1, 12}},
    {139, 0x40, 2, kEnum, {1, 1, 1, 13}},
    {140, 0x00, 4, kInt, {1, 1, 2, 45}},
    {141, 0x00, 2, kEnum, {1, 1, 1, 14}},
    {142, 0x00, 2, kEnum, {1, 1, 5, 4}},
    {143, 0x00, 2, kEnum, {1, 1, 1, 19}},
    {144, 0x00, 4, kInt, {1, 1, 2, 46}},
    {145, 0x00, 4, kInt, {1, 1, 2, 48}},
    {146, 0x00, 4, kInt, {1, 1, 2, 49}},
    {147, 0x00, 2, kEnum, {1, 1, 1, 20}},
    {148, 0x00, 4, kInt, {1, 1, 2, 47}},
    {149, 0x00, 4, kInt, {1, 1, 2, 50}},
    {150, 0x00, 4, kInt, {1, 1, 2, 51}},
    {151, 0x40, 2, kEnum, {1, 3, 3, 14, 10}},
    {152, 0x00, 4, kInt, {1, 3, 3, 14, 11}},
    {153, 0x01, 18, kBin, {1, 2, 2, 1, 7}},
    {154, 0x03, 15, kStr, {1, 1, 2, 8}},
    {155, 0x00, 2, kEnum, {1, 1, 1, 22}},
    {156, 0x00, 4, kInt, {1, 1, 3, 17}},
    {157, 0x00, 2, kEnum, {1, 5, 1, 8}},
    {158, 0x00, 4, kColl, {1, 1, 6, 1, 11}},
    {159, 0x00, 4, kColl, {1, 1, 2, 54}},
    {160, 0x00, 2, kEnum, {1, 1, 2, 55}},
    {161, 0x00, 10, kBin, {1, 1, 1, 23}},
    {162, 0x00, 4, kInt, {1, 2, 2, 1, 15}},
    {163, 0x00, 2, kBin, {1, 2, 2, 1, 14}},
    {164, 0x00, 4, kInt, {1, 1, 3, 18}},
    {165, 0x00, 2, kBin, {1, 2, 2, 1, 31}},
    {166, 0x00, 768, kBin, {1, 2, 2, 1, 32}},
    {167, 0x00, 2, kEnum, {1, 2, 2, 1, 33}},
    {168, 0x00, 4, kInt, {1, 5, 1, 11}},
    {169, 0x00, 4, kInt, {1, 5, 1, 12}},
    {170, 0x00, 9, kStr, {1, 1, 3, 1}},
    {171, 0x00, 2, kEnum, {1, 5, 1, 13}},
    {172, 0x00, 2, kEnum, {1, 5, 1, 14}},
    {173, 0x00, 11, kStr, {1, 1, 3, 3}},
    {174, 0x00, 4, kInt, {1, 4, 2, 1, 14}},
};
static_assert(std::size(kRows) == kPmlLastIndex);

std::array<PmlObjectEntry, kPmlTableEntries> ConstantTable() {
  std::array<PmlObjectEntry, kPmlTableEntries> table{};
  for (const Row& row : kRows) {
    PmlObjectEntry& e = table[row.index];
    e.index = row.index;
    e.flags = row.flags;
    e.size = row.size;
    e.type = row.type;
    std::memcpy(e.identifier, row.identifier, kPmlIdentifierSize);
  }
  table[kPmlTableEntries - 1].index = kPmlTableEntries - 1;
  return table;
}

std::array<PmlObjectEntry, kPmlTableEntries>& ProcessTable() {
  static std::array<PmlObjectEntry, kPmlTableEntries> table = ConstantTable();
  return table;
}

}  // namespace

const PmlObjectEntry* PmlEntry(DWORD index) {
  return index < kPmlTableEntries ? &ProcessTable()[index] : nullptr;
}

DWORD PmlIdentifierLength(const PmlObjectEntry& entry) {
  return static_cast<DWORD>(strnlen(reinterpret_cast<const char*>(entry.identifier), kPmlIdentifierSize));
}

void PmlAddFlags(DWORD index, WORD flags) {
  if (index >= 1 && index <= kPmlLastIndex) ProcessTable()[index].flags |= flags;
}

void PmlResetTable() { ProcessTable() = ConstantTable(); }

void PmlEntryBytes(const PmlObjectEntry& entry, std::uint8_t out[17]) {
  lumaro::StoreLE16(out, entry.index);
  lumaro::StoreLE16(out + 2, entry.flags);
  lumaro::StoreLE16(out + 4, entry.size);
  out[6] = entry.type;
  std::memcpy(out + 7, entry.identifier, kPmlIdentifierSize);
}

}  // namespace devgate
