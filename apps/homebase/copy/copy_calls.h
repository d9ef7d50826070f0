// The calls the copy runs through that a device cannot be made to answer
// at will: the copy dialog and the two transfers. A table, so that tests
// can put stand-ins in (a dialog that cannot be made, an upload that ends
// stopped early).
#pragma once

#include "devgate/devgate.h"
#include "scan/scanface/scanface.h"

namespace homebase {

struct CopyCalls {
  LONG (*display_copy_ui)(HWND owner, CopySettings* record, DWORD device);
  VdiError (*upload_copy)(VdiClient client, HWND window, UINT message, WORD events, WORD copies, WORD content,
                          WORD contrast, WORD scale, BOOL collate, DWORD quality, DWORD media, SHORT max_pages,
                          HWND* transfer);
  VdiError (*download_copy)(VdiClient client, HWND window, UINT message, WORD events, WORD copies, WORD content,
                            WORD contrast, WORD scale, BOOL collate, DWORD quality, DWORD media, HWND* transfer);
  VdiError (*destroy)(HWND transfer);
};

// The scanning dialogs' and the device library's own calls.
CopyCalls LibraryCopyCalls();

}  // namespace homebase
