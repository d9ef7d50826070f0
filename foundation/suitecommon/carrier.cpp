#include "foundation/suitecommon/shared_block.h"
#include "foundation/suitecommon/suitecommon.h"

namespace {

// The carrying library's own: each carrier has its copy of this file.
HMODULE carrier_module;
DWORD carrier_area = 0;

}  // namespace

void SetCommonCarrier(HMODULE module, DWORD shared_area) {
  carrier_module = module;
  carrier_area = shared_area;
}

void ReleaseCommonCarrier() {
  suitecommon::CloseMutexOfCarrier();
  carrier_module = nullptr;
  carrier_area = 0;
}

HMODULE CommonCarrierModule() { return carrier_module; }
DWORD CommonCarrierArea() { return carrier_area; }
