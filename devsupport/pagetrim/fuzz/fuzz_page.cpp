// libFuzzer target: pages drawn from the input (leaning dark blocks on a
// white page, at a small resolution so that each run is quick), fed row by
// row and post-processed in a buffer of exactly the page's size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "devsupport/pagetrim/pagetrim.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const WORD resolution = static_cast<WORD>(20 + data[0] % 50);
  const WORD bpp = (data[1] & 1) ? 24 : 8;
  const DWORD crop = data[2] % 3;
  const DWORD dirt = (data[3] & 1) ? kIcdRepairDirt : 0;
  const WORD level = data[4];
  const int rows = 1 + (data[5] | data[6] << 8) % 900;
  const int slant = static_cast<std::int8_t>(data[7]);
  ICDPARAMS params{kIcdParamsSize, resolution, 0, level, bpp, 0, crop, dirt};
  HGLOBAL ctx = icdInit(&params);
  if (!ctx) return 0;

  const int width = static_cast<int>(resolution * 8.64);
  const int B = bpp / 8;
  const std::size_t stride = (static_cast<std::size_t>(width) * B + 3) / 4 * 4;
  std::vector<std::uint8_t> page(stride * rows, 250);
  for (std::size_t i = 8; i + 5 <= size; i += 5) {
    const int x0 = data[i] * width / 256, y0 = data[i + 1] * rows / 256;
    const int w = 1 + data[i + 2] * width / 256, h = 1 + data[i + 3] * rows / 256;
    for (int y = y0; y < y0 + h && y < rows; ++y) {
      const int shift = (y - y0) * slant / 64;
      for (int x = x0 + shift; x < x0 + shift + w; ++x) {
        if (x < 0 || x >= width) continue;
        for (int k = 0; k < B; ++k) page[y * stride + x * B + k] = data[i + 4];
      }
    }
  }
  for (int y = 0; y < rows; ++y) {
    ICDYROW row{page.data() + y * stride, static_cast<DWORD>(width * B), static_cast<DWORD>(width)};
    icdSendYRow(ctx, &row);
  }
  std::vector<std::uint8_t> headers(14 + 40 + 1024);
  const LONG result = icdPostProcess(ctx, page.data(), headers.data(), nullptr, 0);
  icdCleanUp(ctx);
  if (result != 0 && result != 1 && result != -12 && result != -13) __builtin_trap();
  return 0;
}
