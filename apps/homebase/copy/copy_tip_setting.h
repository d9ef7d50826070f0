// The device INI's section "Copy" value "CopyNoQualDYK" (whether the
// quality tip of the copy dialog is switched off), kept over a copy.
#pragma once

#include "devgate/devgate.h"

namespace homebase {

// The value as a number: 0 when it is missing, -1, not a number, or the
// device INI cannot be had.
LONG ReadCopyTipSetting(VdiClient client);
// Writes `value` back as decimal text; nothing when the device INI cannot be had.
void WriteCopyTipSetting(VdiClient client, LONG value);

}  // namespace homebase
