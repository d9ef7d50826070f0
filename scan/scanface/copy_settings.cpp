// The copy settings sheet's export.
#include "scan/scanface/scanface.h"

extern "C" {

// The sheet is not built yet: it cannot be made.
SCANFACE_API LONG DisplayCopyUI(HWND, CopySettings*, DWORD) { return -1; }

}  // extern "C"
