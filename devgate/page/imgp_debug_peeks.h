// Debug peeks: copies of the data chosen pipeline steps read or write, each
// into a file of its own, as the product INI's section "Monitor IP: <name>"
// of the device asks. Each value: the transform (number or name), the side
// (1 the data it reads, 0 what it writes), and a file name format holding
// one "%d" (the peek number, from 1); any other "%" refuses the peek.
#pragma once

#include <string>

#include "devgate/page/imgp_processor.h"

namespace devgate {

inline constexpr int kMaxDebugPeeks = 10;

struct DebugPeek {
  HANDLE file = INVALID_HANDLE_VALUE;
  std::string name;
  WORD writes = 0;
  int side = 0;  // 1 read peek, 0 write peek
  IpPeek saved = nullptr;
  std::size_t step = 0;
};
struct DebugPeekList {
  IpStepList* steps = nullptr;
  int count = 0;
  DebugPeek peeks[kMaxDebugPeeks];
};

// The transform code of a name (either case) or number; -1 for neither.
int TransformFromText(const std::string& text);
// The file name of peek `number` from `format`; empty when the format is
// not one "%d" in otherwise plain text.
std::string PeekFileName(const std::string& format, int number);
// Installs the peeks the device's product INI asks for into `steps`; null
// when none was set up.
DebugPeekList* AllocDebugPeeks(LONG device, LPCSTR name, IpStepList& steps);
// Closes the files, puts the steps' own peeks back and frees the list.
void FreeDebugPeeks(DebugPeekList* list);

}  // namespace devgate
