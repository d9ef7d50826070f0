// Fuzzes a file decoder (PCX or BMP, chosen at build time) through the session.
#include "devsupport/codecbox/fuzz/fuzz_session.h"

#ifndef FUZZ_CODING
#error "FUZZ_CODING names the coding to fuzz"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace codecbox::fuzz;
  // Two record sizes: one that cuts headers and rows, one that holds much.
  for (DWORD recordSize : {40u, 2052u}) {
    for (std::uint8_t outCoding : {0, 1, 5, 13}) {
      RunFuzzPage(FilePage(FUZZ_CODING, outCoding, recordSize, data, size));
    }
  }
  return 0;
}
