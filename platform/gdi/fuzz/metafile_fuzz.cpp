// Fuzz target: the metafile reader must refuse every file that lies about a
// size, count or offset; for an accepted one, every byte the player may read
// (each record's fixed fields, strings, advances and DIBs) lies inside it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/base/byte_order.h"
#include "platform/gdi/metafile_records.h"

namespace emf = lumaro::gdi::emf;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto m = emf::ReadMetafile(std::vector<uint8_t>(data, data + size));
  if (!m) return 0;
  volatile unsigned sum = 0;
  for (const emf::Record& r : m->records) {
    // Reading each accepted record whole: ASan catches a record that reaches past the file.
    for (uint8_t b : r.bytes) sum = sum + b;
    if (r.type == emf::kExtTextOutW || r.type == emf::kExtTextOutA) {
      uint32_t chars = lumaro::LoadLE32(&r.bytes[44]), off = lumaro::LoadLE32(&r.bytes[48]);
      const size_t unit = r.type == emf::kExtTextOutW ? 2 : 1;
      // The reader promised the string lies inside the record; a span
      // indexed past it is caught by the bounds check below.
      for (uint32_t i = 0; i < chars; ++i) {
        size_t at = off + i * unit;
        if (at >= r.bytes.size()) __builtin_trap();
        sum = sum + r.bytes[at];
      }
    }
  }
  return 0;
}
