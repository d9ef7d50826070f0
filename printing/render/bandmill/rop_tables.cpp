// The byte form of every raster operation, the portable run kernels, and the
// choice between them and the AVX2 kernels.
#define BANDMILL_KERNEL_TARGET
#define BANDMILL_KERNEL_VECTOR 16
#include "printing/render/bandmill/rop_kernels.h"

#include <cstring>

namespace bandmill {

const RopKernelSet& Avx2RopKernels();

namespace {

template <std::uint8_t C>
std::uint8_t RopByte(std::uint8_t d, std::uint8_t s, std::uint8_t p) {
  return Apply<C>(d, s, p);
}

template <std::size_t... C>
constexpr std::array<RopByteFn, 256> MakeByteTable(std::index_sequence<C...>) {
  return {&RopByte<static_cast<std::uint8_t>(C)>...};
}

const RopKernelSet& PortableKernels() {
  static const RopKernelSet kSet = MakeKernelSet(std::make_index_sequence<256>{});
  return kSet;
}

const RopKernelSet* BestKernels() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") ? &Avx2RopKernels() : &PortableKernels();
}

// Chosen on first use, so that no other start-up code can find it unset.
const RopKernelSet*& CurrentKernels() {
  static const RopKernelSet* kernels = BestKernels();
  return kernels;
}

}  // namespace

void RepeatPatternRow(std::uint8_t* out, const std::uint8_t* row, std::uint16_t length, std::uint16_t phase,
                      std::uint16_t width) {
  // Short rows byte by byte: fewer calls than the doubling below.
  if (width <= 128) {
    std::uint16_t at = phase;
    for (std::uint16_t i = 0; i < width; ++i) {
      out[i] = row[at];
      if (++at == length) at = 0;
    }
    return;
  }
  std::memcpy(out, row + phase, length - phase);
  std::memcpy(out + (length - phase), row, phase);
  for (std::uint32_t have = length; have < width; have *= 2) {
    std::memcpy(out + have, out, have * 2 <= width ? have : width - have);
  }
}

const std::array<RopByteFn, 256> RopByteTable = MakeByteTable(std::make_index_sequence<256>{});

const RopKernelSet& RopKernels() { return *CurrentKernels(); }

bool ChooseRopKernels(RopKernelChoice choice) {
  const RopKernelSet* chosen = choice == RopKernelChoice::kPortable ? &PortableKernels() : BestKernels();
  CurrentKernels() = chosen;
  return chosen != &PortableKernels();
}

}  // namespace bandmill
