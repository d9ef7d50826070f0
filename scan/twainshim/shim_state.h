// What the redirector keeps for its process: its own module, the product
// INI and indirection directory found at attach, and the real source while
// it is loaded, with its load count.
#pragma once

#include "platform/twain/twain.h"
#include "platform/windows.h"

namespace twainshim {

inline constexpr char kIdentitySection[] = "TWAIN Identity";
inline constexpr WORD kExpandFlags = 0x3C00;  // cut at ';', macros, both trims

struct ShimState {
  HMODULE self;
  char productIni[MAX_PATH];    // empty when none was found
  char indirectionDir[MAX_PATH];  // empty when the module has none
  HMODULE realModule;
  DSENTRYPROC realEntry;
  char realEntryName[80];
  int loadCount;
};

// The one record of the process (attach fills it, detach forgets it).
ShimState& State();

}  // namespace twainshim
