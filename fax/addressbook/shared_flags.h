// A suite-wide flag word ("ActiveUI", "ActiveTask") that several programs
// change bit by bit: each change is read, changed and written under the
// object's lock, so that a bit another program sets in between is kept.
#pragma once

#include "foundation/objbus/objbus.h"

namespace dialcard {

class SharedFlags {
 public:
  SharedFlags() = default;
  ~SharedFlags() { Release(); }
  SharedFlags(const SharedFlags&) = delete;
  SharedFlags& operator=(const SharedFlags&) = delete;

  bool Register(LPCSTR name, DWORD device);
  void Release();
  bool registered() const { return handle_ != 0; }
  // Only while the value is an integer. A lock not had within 5000 ms still
  // makes the change: a holder that never lets go stops no one.
  void SetBits(LONG bits, HWND exclude) { Change(bits, 0, exclude); }
  void ClearBits(LONG bits, HWND exclude) { Change(0, bits, exclude); }

 private:
  void Change(LONG set, LONG clear, HWND exclude);
  ObjRegistration handle_ = 0;
};

}  // namespace dialcard
