// The global block: the library's shared data section "devgate.VGBL05", the
// same memory in every process that loads the library. Little-endian, each
// 32-bit field aligned and written whole:
//   0 u32 manager window            the device manager program's window
//   4 u32 manager caller id         nonzero while the manager program runs
//   8 u32 message-box counter       raised while a library message box is open
//  12 u32 manager-start flag        set once the manager program was started
//  16 u32 client list               the shared client list "devgate"
//  20 u32 reserved
//  24 VdiDebugSettings, 76 bytes (frame_debug_settings.h)
// 100 u32 client count              registered clients of all processes
// 104 char[50] library version      the library's "FileVersion"
#pragma once

#include <atomic>
#include <bit>
#include <cstdint>
#include <string>

#include "platform/windows.h"

namespace devgate {

static_assert(std::endian::native == std::endian::little, "shared words are stored little-endian as they stand");

inline constexpr std::size_t kGlobalManagerWindow = 0;
inline constexpr std::size_t kGlobalCallerId = 4;
inline constexpr std::size_t kGlobalMessageBoxCount = 8;
inline constexpr std::size_t kGlobalStartFlag = 12;
inline constexpr std::size_t kGlobalClientList = 16;
inline constexpr std::size_t kGlobalDebugSettings = 24;
inline constexpr std::size_t kGlobalClientCount = 100;
inline constexpr std::size_t kGlobalVersion = 104;
inline constexpr std::size_t kGlobalVersionSize = 50;
inline constexpr std::size_t kGlobalBlockSize = 156;

// A view of the global block; every word is read and written whole, and the
// counters change by atomic steps, so processes never lose a change.
class GlobalBlock {
 public:
  // The block of this process's mapping (null before attach: reads give 0).
  GlobalBlock();
  explicit GlobalBlock(std::uint8_t* bytes) : bytes_(bytes) {}

  DWORD Word(std::size_t offset) const;
  void SetWord(std::size_t offset, DWORD value);
  // Adds `delta` to a counter, never below 0; the value before.
  DWORD AddToCounter(std::size_t offset, int delta);

  HWND ManagerWindow() const { return HWND::FromValue(Word(kGlobalManagerWindow)); }
  void SetManagerWindow(HWND hwnd) { SetWord(kGlobalManagerWindow, hwnd.Value()); }
  DWORD CallerId() const { return Word(kGlobalCallerId); }
  void SetCallerId(DWORD id) { SetWord(kGlobalCallerId, id); }
  bool StartFlag() const { return Word(kGlobalStartFlag) != 0; }
  void SetStartFlag(bool set) { SetWord(kGlobalStartFlag, set ? 1 : 0); }
  // Sets the start flag when it is clear; true for the one caller that set it.
  bool ClaimStart();
  DWORD ClientList() const { return Word(kGlobalClientList); }
  void SetClientList(DWORD list) { SetWord(kGlobalClientList, list); }
  DWORD ClientCount() const { return Word(kGlobalClientCount); }
  DWORD MessageBoxCount() const { return Word(kGlobalMessageBoxCount); }
  // Clears the caller id, the window and the start flag: no manager runs.
  void ClearManager();

  std::string Version() const;
  void SetVersion(const std::string& text);
  std::uint8_t* bytes() const { return bytes_; }

 private:
  std::uint8_t* bytes_;
};

}  // namespace devgate
