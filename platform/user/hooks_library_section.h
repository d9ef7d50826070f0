// A hook library's data section: bytes of a named shared area of the root
// that every process loading the library sees (the hook procedures run in
// the hooked processes and read it there). It starts zero when first mapped
// after every mapper has ended. A process maps it on its first use, and
// again for another root. Fields are the library's own, little-endian; two
// of them follow the system's attach rule: on a process's first use, a clear
// attached flag is set and the library's module id recorded; the detach of
// the process whose id is recorded clears both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "platform/base/export.h"
#include "platform/base/wintypes.h"

namespace lumaro::user {

class PLATFORM_API HookLibrarySection {
 public:
  // `anchor` is an address inside the library, whose module id is recorded.
  HookLibrarySection(const char* name, std::size_t size, std::size_t module_at, std::size_t attached_at,
                     const void* anchor);
  HookLibrarySection(const HookLibrarySection&) = delete;
  HookLibrarySection& operator=(const HookLibrarySection&) = delete;

  // The bytes for the current root; null when the area cannot be had. Read
  // without the lock by the hook procedures (32-bit fields, written whole).
  std::uint8_t* Bytes();
  // The library's detach: the attach rule's fields cleared when this
  // process's id is the one recorded.
  void Detach();

  // What the libraries do with the hook handle stored at `at` of the held
  // bytes. StoredLiveHook: the handle while its hook is set (a handle whose
  // process has ended names none). SetHook: a hook of the library's own
  // module for all threads. RemoveStoredHook: FALSE when none is stored;
  // else removes it, clears the handle and answers the removal's result.
  static HHOOK StoredLiveHook(const std::uint8_t* bytes, std::size_t at);
  HHOOK SetHook(int id, LRESULT(CALLBACK* proc)(int, WPARAM, LPARAM));
  static BOOL RemoveStoredHook(std::uint8_t* bytes, std::size_t at);

  // The section held against the other processes' installs and removals.
  class Lock {
   public:
    explicit Lock(HookLibrarySection& section);
    ~Lock();
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;
    std::uint8_t* bytes() const { return bytes_; }  // null: not held
   private:
    HANDLE mutex_;
    std::uint8_t* bytes_ = nullptr;
  };

 private:
  DWORD ModuleId();

  std::string name_;
  std::size_t size_;
  std::size_t module_at_;
  std::size_t attached_at_;
  const void* anchor_;
  std::mutex mu_;
  std::string root_;
  HANDLE mapping_;
  std::uint8_t* view_ = nullptr;
};

}  // namespace lumaro::user
