// Field-by-field reading of little-endian records against a plain copy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/base/byte_order.h"

namespace {

// Sums a 4096-byte buffer through ByteReader four bytes at a time, and copies an equal buffer with
// memcpy as the yardstick. Both report bytes processed, so their throughputs compare directly.
void BM_ReadLE32Fields(benchmark::State& state) {
  std::vector<std::uint8_t> buf(4096, 0x5A);
  for (auto _ : state) {
    lumaro::ByteReader r(buf);
    std::uint32_t sum = 0;
    while (r.remaining() >= 4) sum += r.LE32();
    // Without a use of the sum the compiler could drop the reads.
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_ReadLE32Fields);

void BM_PlainCopy(benchmark::State& state) {
  std::vector<std::uint8_t> src(4096, 0x5A), dst(4096);
  for (auto _ : state) {
    std::memcpy(dst.data(), src.data(), src.size());
    // Keeps the copy from being optimised away.
    benchmark::DoNotOptimize(dst.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_PlainCopy);

}  // namespace

BENCHMARK_MAIN();
