// The print dialog's two global blocks, read with every size and offset
// checked against the block and made afresh for the answer (internal).
#pragma once

#include <string>
#include <vector>

#include "platform/base/wintypes.h"

namespace lumaro::dialog {

// A printer as the dialog hands it out: its names and its devmode in the
// wide form (public part and private bytes).
struct PrinterChoice {
  std::string driver = "winspool";
  std::string device;
  std::string port;
  std::vector<BYTE> devmode;
};

// The names of a device-names block (8-bit, or wide with offsets in
// characters); false when the block is too small for its header or a name
// starts or runs past its end.
bool ReadDevNames(HGLOBAL block, bool wide, PrinterChoice* names);
// A devmode block's record in the wide form; false when its declared sizes
// run past the block or are not sound.
bool ReadDevModeBlock(HGLOBAL block, bool wide, std::vector<BYTE>* devmode);

// New movable blocks of the answer; null when memory runs out.
HGLOBAL MakeDevNames(const PrinterChoice& choice, bool wide, bool is_default);
HGLOBAL MakeDevModeBlock(const std::vector<BYTE>& devmode, bool wide);

}  // namespace lumaro::dialog
