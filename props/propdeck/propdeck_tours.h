// How a program without a window of its own runs one of propdeck's tours:
// the library is loaded by its file name from the program directory and the
// entry found by name in its export table, as every caller of propdeck
// reaches it.
#pragma once

#include "platform/windows.h"

namespace propdeck {

inline constexpr const char kTourEntry[] = "PROP_ProductTour";
inline constexpr const char kMediaTourEntry[] = "PROP_StartMediaTour";

// Calls the tour entry `name` with (0, 0); its answer, 0 when propdeck or
// the entry is missing.
inline int RunTourEntry(const char* name) {
  HMODULE library = LoadLibrary("propdeck.dll");
  if (!library) return 0;
  using TourEntry = int(WINAPI*)(WPARAM, LPARAM);
  auto entry = reinterpret_cast<TourEntry>(GetProcAddress(library, name));
  const int answer = entry ? entry(0, 0) : 0;
  FreeLibrary(library);
  return answer;
}

}  // namespace propdeck
