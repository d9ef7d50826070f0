// Fuzzes the fax decoder (and, on the way out, the fax encoder) through the
// session, with a row tap and without: the first bytes pick the coding, the
// page width and the output coding; the rest is the coded data.
#include "devsupport/codecbox/fuzz/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace codecbox::fuzz;
  if (size < 3) return 0;
  const std::uint8_t coding = static_cast<std::uint8_t>(2 + data[0] % 3);
  static const std::uint8_t kOut[] = {0, 2, 3, 4};
  const std::uint8_t out = kOut[(data[0] >> 2) & 3];
  const WORD width = static_cast<WORD>(1 + ((data[1] << 8 | data[2]) % 2600));
  for (DWORD recordSize : {24u, 1028u}) {
    FuzzPage page = FilePage(coding, out, recordSize, data + 3, size - 3);
    std::vector<std::uint8_t>& format = page.records.front();
    format[4] = static_cast<std::uint8_t>(width);
    format[5] = static_cast<std::uint8_t>(width >> 8);
    format[6] = 1;   // bits per pixel
    format[18] = 0xC4;  // 196 dpi vertically: MR with K = 4
    page.stdToFine = data[0] & 0x10;
    // With a tap rows come one a call; without, in runs.
    for (bool tap : {true, false}) {
      page.tap = tap;
      RunFuzzPage(page);
    }
  }
  return 0;
}
