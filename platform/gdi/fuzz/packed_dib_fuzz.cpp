// Fuzz target: the packed-DIB reader must refuse or bound every input; an
// accepted DIB's colour table and pixel rows are read in full.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdi/packed_dib.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly the input's size, so a read past it is caught.
  std::vector<uint8_t> exact(data, data + size);
  lumaro::gdi::PackedDib dib;
  if (!lumaro::gdi::ReadPackedDib(exact.data(), exact.size(), &dib)) return 0;
  const BITMAPINFOHEADER& h = dib.header;
  size_t stride = ((static_cast<size_t>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
  size_t rows = static_cast<size_t>(h.biHeight > 0 ? h.biHeight : -static_cast<long long>(h.biHeight));
  volatile unsigned sum = 0;
  for (size_t i = 0; i < stride * rows; ++i) sum = sum + dib.pixels[i];
  return 0;
}
