// Fuzzes the record parser and the conversion loop: the input is a session
// set-up followed by records of any type, coding, geometry and stated length.
#include "devsupport/codecbox/fuzz/fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace codecbox::fuzz;
  if (size < 12) return 0;
  FuzzPage p;
  p.inRecordSize = 36 + data[0] % 96;
  p.outRecordSize = 36 + data[1] % 96;
  p.outCoding = data[2] % 16;
  p.outWidth = static_cast<WORD>(data[3] % 4 == 0 ? 0 : data[4] * 3);
  p.outYRes = data[5] % 3 == 0 ? 0 : static_cast<DWORD>(data[6]) << 15;
  p.stdToFine = data[7] & 1;
  p.scaleFast = data[7] & 2;
  p.passThru = data[7] & 4;
  p.parsed = data[7] & 8;
  p.headerRows = (data[7] >> 4) & 3;
  p.alreadySubsampled = (data[7] >> 6) & 3;
  p.alwaysEOB = data[3] >> 6;
  // The rest is cut into records of the input record size; the first is the
  // format record, whose width is kept small so that pages stay quick.
  std::size_t at = 8;
  while (at < size) {
    std::vector<std::uint8_t> rec(p.inRecordSize, 0);
    const std::size_t n = std::min<std::size_t>(p.inRecordSize, size - at);
    std::memcpy(rec.data(), data + at, n);
    at += n;
    if (p.records.empty()) {
      rec[0] = 0;
      rec[5] &= 0x03;  // width below 1024
    }
    p.records.push_back(rec);
  }
  std::vector<std::uint8_t> end(p.inRecordSize, 0);
  end[0] = 2;
  p.records.push_back(end);
  // With a tap rows come one a call; without, in runs.
  RunFuzzPage(p);
  p.tap = false;
  RunFuzzPage(p);
  return 0;
}
