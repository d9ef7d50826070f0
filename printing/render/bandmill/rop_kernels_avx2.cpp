// The run kernels built for processors with AVX2; chosen at run time.
#define BANDMILL_KERNEL_TARGET __attribute__((target("avx2")))
#define BANDMILL_KERNEL_VECTOR 32
#include "printing/render/bandmill/rop_kernels.h"

namespace bandmill {

const RopKernelSet& Avx2RopKernels() {
  static const RopKernelSet kSet = MakeKernelSet(std::make_index_sequence<256>{});
  return kSet;
}

}  // namespace bandmill
