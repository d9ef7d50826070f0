// AfxOleInit: the program's thread joins OLE, as the clipboard's data
// sources need.
#include "platform/framework/module_state.h"
#include "platform/ole/ole.h"

BOOL AfxOleInit() { return SUCCEEDED(OleInitialize(nullptr)) ? TRUE : FALSE; }
