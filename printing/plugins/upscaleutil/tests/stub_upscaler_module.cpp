// Stand-ins for upscaler.dll, which a test copies over the real one: one whose
// DoResSyn doubles by replication (every inner source pixel a 2 x 2 block, as
// the real doubling does for flat pictures), one whose DoResSyn fails, and
// one without the entry.
#include <cstdint>

#include "platform/kernel/module_definition.h"
#include "printing/plugins/upscaler/upscaler.h"

namespace {

constexpr int kMargin = 2;

[[maybe_unused]] std::int32_t DoubleByReplication(const RESSYNIMAGE* input, RESSYNIMAGE* output) {
  const int rows = input->rows, columns = input->columns;
  if (rows <= 2 * kMargin || columns <= 2 * kMargin) return 0;
  for (int p = 0; p < 3; ++p) {
    for (int r = kMargin; r < rows - kMargin; ++r) {
      for (int c = kMargin; c < columns - kMargin; ++c) {
        const std::uint8_t v = input->planes[p][r][c];
        for (int dy = 0; dy < 2; ++dy) {
          std::uint8_t* out = output->planes[p][2 * (r - kMargin) + dy];
          out[2 * (c - kMargin)] = v;
          out[2 * (c - kMargin) + 1] = v;
        }
      }
    }
  }
  return 0;
}

[[maybe_unused]] std::int32_t FailToDouble(const RESSYNIMAGE*, RESSYNIMAGE*) { return 7; }
[[maybe_unused]] std::int32_t SomethingElse() { return 0; }

#if defined(STUB_FAILING)
const lumaro::ModuleExport kExports[] = {{"DoResSyn", 1, LUMARO_EXPORT_ADDRESS(FailToDouble)}};
#elif defined(STUB_WITHOUT_ENTRY)
const lumaro::ModuleExport kExports[] = {{"DoResSynth", 1, LUMARO_EXPORT_ADDRESS(SomethingElse)}};
#else
const lumaro::ModuleExport kExports[] = {{"DoResSyn", 1, LUMARO_EXPORT_ADDRESS(DoubleByReplication)}};
#endif

}  // namespace

LUMARO_DEFINE_MODULE(stub_upscaler, "upscaler.dll", nullptr, kExports)
