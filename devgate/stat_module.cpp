// The Stat module's messages.
#include "devgate/frame_modules.h"

namespace devgate {

LONG StatModuleHandler(WORD, ULONG_PTR) { return 0; }

}  // namespace devgate

extern "C" {
void vdiStatDisplayStatus(VdiClient) {}
int vdiStatUpdateStatus(DWORD, DWORD, DWORD) { return 0; }
}
