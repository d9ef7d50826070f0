// Pipelines of any steps, traits, chunking and room for output on any
// bytes (truncated and lying PCX and JPEG files among them): no crash, no use past a buffer, and the answers stay within what
// the caller gave.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/imageproc/pipeline.h"

namespace {

struct Reader {
  const std::uint8_t* p;
  std::size_t n;
  std::uint8_t Byte() {
    if (!n) return 0;
    --n;
    return *p++;
  }
  std::uint16_t Half() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
};

constexpr DWORD kCodes[] = {X_PCX_DECODE, X_JPG_DECODE, X_FAX_ENCODE, X_PCX_ENCODE, X_JPG_ENCODE, X_GRAY_2_BI, X_CNV_COLOR_SPACE, X_Y_EXTRACT, X_SCALE, X_THUMB};
constexpr LONG kBits[] = {1, 4, 8, 24, 0, 32};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader r{data, size};
  std::vector<IpStep> steps(1 + r.Byte() % 3);
  for (IpStep& s : steps) {
    s = IpStep{};
    s.code = kCodes[r.Byte() % std::size(kCodes)];
    for (DWORD& p : s.params) p = r.Byte() % 5 == 0 ? 0xFFFFFFFFu : r.Byte();
  }
  IpTraits traits{static_cast<LONG>(r.Half() % 3000), kBits[r.Byte() % std::size(kBits)], 3, 200 << 16, 200 << 16,
                  -1, -1, 1};
  std::size_t chunk = 1 + r.Byte() % 64;
  DWORD space = r.Byte() % 100;
  bool null_output = r.Byte() % 4 == 0;
  auto pipeline = imageproc::Pipeline::Make(1, steps.data(), static_cast<WORD>(steps.size()));
  if (!pipeline) return 0;
  pipeline->SetInputTraits(traits);
  std::vector<BYTE> out(space + 1);
  std::size_t at = 0;
  for (int guard = 0; guard < 100000; ++guard) {
    bool end = at >= r.n;
    DWORD available = end ? 0 : static_cast<DWORD>(std::min(chunk, r.n - at));
    DWORD used = 0, next = 0, produced = 0, position = 0;
    WORD events = pipeline->Convert(available, end ? nullptr : r.p + at, &used, &next, space,
                                    null_output ? nullptr : out.data(), &produced, &position);
    if (used > available || produced > space || (null_output && produced)) std::abort();
    at += used;
    if (events & (kIpEventDone | kIpEventFatal | kIpEventDataError)) break;
  }
  return 0;
}
