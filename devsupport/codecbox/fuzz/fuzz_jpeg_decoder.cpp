// Fuzzes the JPEG decoder through the session, with the decoder's options,
// the output coding and pass-through taken from the first byte; the rest is
// the stream.
#include "devsupport/codecbox/fuzz/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace codecbox::fuzz;
  if (size < 1) return 0;
  static const std::uint8_t kOut[] = {1, 5, 6, 7, 13, 7, 6, 1};
  for (DWORD recordSize : {40u, 2052u}) {
    FuzzPage page = FilePage(7, kOut[(data[0] >> 2) & 7], recordSize, data + 1, size - 1);
    page.alreadySubsampled = data[0] & 1;
    page.alwaysEOB = (data[0] >> 1) & 1;
    page.passThru = data[0] & 0x40;
    page.parsed = data[0] & 0x80;
    RunFuzzPage(page);
  }
  return 0;
}
