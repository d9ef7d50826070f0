// The copy dialog's record turned into what the transfers take.
#pragma once

#include "platform/windows.h"
#include "scan/scanface/scanface.h"

namespace homebase {

// The seven settings, in the transfers' order.
struct CopyTransferSettings {
  WORD copies = 1;
  WORD content = 0;   // content code
  WORD contrast = 0;  // contrast level
  WORD scale = 100;
  BOOL collate = FALSE;
  DWORD quality = 0;  // quality code
  DWORD media = 0;    // media code
};

// False, leaving `out` as it was, when an index lies outside its table
// (contrast 0-4, quality and content 0-2, media 0-4) or the copies outside
// 1-99; `why` then names the field.
bool ToTransferSettings(const CopySettings& record, CopyTransferSettings* out, const char** why);

}  // namespace homebase
