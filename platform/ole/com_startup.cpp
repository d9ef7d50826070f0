// OLE and COM start-up, counted per thread as on Windows.
#include "platform/ole/ole.h"

namespace {

thread_local int initialisations = 0;

}  // namespace

HRESULT OleInitialize(LPVOID) { return initialisations++ == 0 ? S_OK : S_FALSE; }

void OleUninitialize() {
  if (initialisations > 0) --initialisations;
}

HRESULT CoInitialize(LPVOID reserved) { return OleInitialize(reserved); }
void CoUninitialize() { OleUninitialize(); }

namespace lumaro {
bool ComInitialisedOnThisThread() { return initialisations > 0; }
}  // namespace lumaro
