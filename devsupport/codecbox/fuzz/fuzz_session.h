// Runs one page through a session the way a careful caller does, with records
// of exactly their stated size so that the sanitizers see any read past them.
// A session that stops making progress is a failure.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "devsupport/codecbox/codecbox.h"

namespace codecbox::fuzz {

struct FuzzPage {
  DWORD inRecordSize = 64;
  DWORD outRecordSize = 64;
  BYTE outCoding = 0;
  WORD outWidth = 0;
  DWORD outYRes = 0;
  BYTE stdToFine = 0, scaleFast = 0, passThru = 0, parsed = 0;
  BYTE alreadySubsampled = 0, alwaysEOB = 0;
  BYTE headerRows = 0;  // rows the header-row callback writes before the page
  bool tap = true;      // a row tap on every call (one row a call), or none (runs of rows)
  std::vector<std::vector<std::uint8_t>> records;  // each inRecordSize bytes
};

// The header-row callback: grey stripes, the last after `headerRowsLeft` rows.
inline BYTE headerRowsLeft = 0;
inline BYTE StripedHeaderRow(DWORD rowBytes, BYTE* row) {
  for (DWORD i = 0; i < rowBytes; ++i) row[i] = static_cast<BYTE>(i & 0x0F ? 0x00 : 0xFF);
  return headerRowsLeft == 0 || --headerRowsLeft == 0;
}

inline void RunFuzzPage(const FuzzPage& page) {
  CvtSession* s = cvtOpen(page.inRecordSize, page.outRecordSize, page.outCoding, page.outWidth, page.outYRes);
  if (!s) return;
  cvtStdToFine(s, page.stdToFine);
  cvtScaleFast(s, page.scaleFast);
  cvtPassThru(s, page.passThru, page.parsed);
  cvtAlreadySubsampled(s, page.alreadySubsampled);
  cvtAlwaysEOB(s, page.alwaysEOB);
  headerRowsLeft = page.headerRows;
  if (page.headerRows) cvtTTIGenerator(s, StripedHeaderRow);
  std::vector<std::uint8_t> out(page.outRecordSize);
  RowTap tap{};
  std::size_t index = 0;
  int idle = 0;
  for (long calls = 0; calls < 2'000'000 && index < page.records.size(); ++calls) {
    const DWORD r = cvtConvert(s, page.records[index].data(), out.data(), page.tap ? &tap : nullptr);
    if (r & (kCvtFatal | kCvtEndOut)) break;
    if (r & kCvtTapFilled) {
      volatile std::uint8_t touch = tap.row[tap.rowBytes ? tap.rowBytes - 1 : 0];
      (void)touch;
    }
    if (r & kCvtInputUsed) ++index;
    idle = (r & 0x3FF) ? 0 : idle + 1;
    // A decoder may take a stored row per call without a result bit (a bottom-up
    // file is held until its top row); a long run of such calls is a spin.
    if (idle > 200000) std::abort();
  }
  BYTE sizes[5];
  DWORD offsets[5], values[5];
  cvtClose(s, sizes, offsets, values);
}

// A format record for coding, then the file cut into data records of the
// record size, then an end record.
inline FuzzPage FilePage(std::uint8_t coding, std::uint8_t outCoding, DWORD recordSize, const std::uint8_t* data,
                         std::size_t size) {
  FuzzPage p;
  p.inRecordSize = recordSize;
  p.outRecordSize = 4096;
  p.outCoding = outCoding;
  std::vector<std::uint8_t> rec(recordSize, 0);
  rec[1] = coding;
  p.records.push_back(rec);
  const std::size_t cap = recordSize - 4;
  for (std::size_t i = 0; i < size; i += cap) {
    const std::size_t n = size - i < cap ? size - i : cap;
    std::vector<std::uint8_t> d(recordSize, 0);
    d[0] = 1;
    d[2] = static_cast<std::uint8_t>(n);
    d[3] = static_cast<std::uint8_t>(n >> 8);
    std::memcpy(d.data() + 4, data + i, n);
    p.records.push_back(d);
  }
  std::vector<std::uint8_t> end(recordSize, 0);
  end[0] = 2;
  p.records.push_back(end);
  return p;
}

}  // namespace codecbox::fuzz
