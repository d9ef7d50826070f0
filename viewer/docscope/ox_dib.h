// COXDIB: a device-independent bitmap held as a packed DIB (header, colour
// table, pixels), as a bitmap resource stores it. It is copied by value,
// gives its size and its palette (from the colour table), and makes a
// device bitmap for a DC.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/framework/afxwin.h"

class COXDIB {
 public:
  COXDIB() = default;
  // The bitmap resource `name` of the module (the resource chain's first that has it when none).
  BOOL Read(LPCSTR name, HINSTANCE module = HINSTANCE());
  // A packed DIB in memory; FALSE (and empty) when the bytes are no drawable DIB.
  BOOL SetPackedDib(const BYTE* bytes, std::size_t size);

  BOOL IsEmpty() const { return dib_.empty(); }
  void Empty() { dib_.clear(); }
  CSize GetSize() const;
  // A palette of the colour table's entries, or null without a table. The caller owns it.
  CPalette* GetPalette() const;
  // A bitmap of the DC's device with the picture's pixels, or null.
  HBITMAP MakeBitmap(CDC* dc) const;

 private:
  std::vector<BYTE> dib_;
};
