// The portable kernels and the choice of a kernel set.
#include "devsupport/codecbox/jpeg/kernels.h"

#include "devsupport/codecbox/jpeg/dct.h"

namespace codecbox {
namespace {

void PortableUpsample420(const std::uint8_t* y, const std::uint8_t* cb, const std::uint8_t* cr, std::uint8_t* out,
                         std::size_t pixels) {
  std::size_t x = 0;
  for (; x + 2 <= pixels; x += 2, out += 6) {
    const std::uint8_t b = cb[x >> 1], r = cr[x >> 1];
    out[0] = y[x];
    out[1] = b;
    out[2] = r;
    out[3] = y[x + 1];
    out[4] = b;
    out[5] = r;
  }
  // An odd width leaves one pixel with a chroma sample of its own, so the chroma rows must hold
  // (pixels + 1) / 2 samples.
  if (x < pixels) {
    out[0] = y[x];
    out[1] = cb[x >> 1];
    out[2] = cr[x >> 1];
  }
}

struct KernelChoice {
  JpegKernelSet set;
  JpegKernels kernels;
};

KernelChoice Choose(JpegKernelSet wanted) {
  JpegKernels k;
  if (wanted != JpegKernelSet::kPortable && JpegX86Kernels(wanted, &k)) return {wanted, k};
  // A refused set falls straight to the portable one, without trying a lesser x86 set: kAvx2 on a
  // processor lacking it gives kPortable, not kSse2.
  return {JpegKernelSet::kPortable, kJpegPortableKernels};
}

// Chosen once for the process; a test or benchmark may choose again.
KernelChoice& Active() {
  static KernelChoice choice = Choose(JpegBestKernelSet());
  return choice;
}

}  // namespace

const JpegKernels kJpegPortableKernels = {JpegInverseDct, PortableUpsample420};

// Probes from the widest set down, so the order of the tests is the preference; the kernels filled
// in are discarded.
JpegKernelSet JpegBestKernelSet() {
  JpegKernels unused;
  if (JpegX86Kernels(JpegKernelSet::kAvx2, &unused)) return JpegKernelSet::kAvx2;
  if (JpegX86Kernels(JpegKernelSet::kSse2, &unused)) return JpegKernelSet::kSse2;
  return JpegKernelSet::kPortable;
}

const JpegKernels& JpegActiveKernels() { return Active().kernels; }

JpegKernelSet JpegUseKernelSet(JpegKernelSet set) {
  // Overwrites the shared choice in place, so a reference from JpegActiveKernels sees the new
  // kernels, while a copy keeps the old.
  Active() = Choose(set);
  return Active().set;
}

}  // namespace codecbox
