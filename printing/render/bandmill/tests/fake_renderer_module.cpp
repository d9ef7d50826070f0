// Stand-ins for an external renderer library, loaded by their Windows names:
// one complete enough for the set-up, one without a brush realisation.
#include <cstdint>

#include "platform/kernel/module_definition.h"
#include "printing/render/bandmill/rp_capabilities.h"

namespace {

#ifndef FAKE_WITHOUT_BRUSH
int g_frees = 0;

std::uint16_t RealizeBrush(void*, const void* logBrush, void* out, std::uint32_t, std::uint8_t, std::uint8_t,
                           std::uint32_t, std::uint32_t) {
  if (out == nullptr && logBrush != nullptr) ++g_frees;
  return 28;
}
#endif

RPCAPABILITIES* GetCapabilities(RPCAPABILITIES* table) {
  *table = RPCAPABILITIES{};
#ifndef FAKE_WITHOUT_BRUSH
  table->RPRealizeBrush = &RealizeBrush;
#endif
  return table;
}

const lumaro::ModuleExport kExports[] = {{"RPGetCapabilities", 0, LUMARO_EXPORT_ADDRESS(GetCapabilities)}};

}  // namespace

#ifdef FAKE_WITHOUT_BRUSH
LUMARO_DEFINE_MODULE(bmfakerp_nobrush, "bmfakerpnb.dll", nullptr, kExports)
#else
LUMARO_DEFINE_MODULE(bmfakerp, "bmfakerp.dll", nullptr, kExports)
#endif
