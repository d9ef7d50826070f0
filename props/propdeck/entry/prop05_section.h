// The open-sheet record every process of the root shares (".PROP05"): four
// little-endian 32-bit cells, the owners as 32-bit window ids.
//   0 send sheet open   4 receive sheet open   8 send owner   12 receive owner
// Read and written only under the library's named mutex.
#pragma once

#include <cstdint>

#include "platform/windows.h"

namespace propdeck {

enum class SheetKind { kSend = 0, kReceive = 1 };

// The record locked for the object's life. ok() is false when the shared
// area cannot be had; the sheet then runs without the single-instance check.
class Prop05Lock {
 public:
  Prop05Lock();
  ~Prop05Lock();
  Prop05Lock(const Prop05Lock&) = delete;
  Prop05Lock& operator=(const Prop05Lock&) = delete;

  bool ok() const { return bytes_ != nullptr; }
  bool IsOpen(SheetKind kind) const;
  HWND Owner(SheetKind kind) const;
  void MarkOpen(SheetKind kind, HWND owner);
  void Clear(SheetKind kind);

 private:
  std::uint8_t* bytes_ = nullptr;
  HANDLE mutex_ = nullptr;
};

}  // namespace propdeck
