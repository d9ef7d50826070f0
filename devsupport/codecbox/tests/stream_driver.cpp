/*
 * Plays a whole page through one conversion session and gathers the results in a PageRun. RunPage
 * builds all input records up front, then calls cvtConvert in a loop, where the result bits decide
 * what is read from the output record and when the next input record is offered. An opened session
 * is closed after the loop whichever way the loop ended, and PageRun::Patched can then apply the
 * patches that the close reported.
 */
#include "devsupport/codecbox/tests/stream_driver.h"

#include <algorithm>
#include <cstring>

namespace codecbox::test {

// Resolutions become 16.16 fixed point, so 300 dpi is stored as 0x012C0000.
PageFormatRecord MakeFormat(std::uint8_t coding, std::uint16_t width, std::uint16_t bpp, std::uint32_t rows,
                            std::uint32_t xDpi, std::uint32_t yDpi) {
  PageFormatRecord f;
  f.coding = coding;
  f.first = {width, bpp, rows, xDpi << 16, yDpi << 16};
  f.second = f.first;
  return f;
}

std::vector<Bytes> CutInto(const Bytes& bytes, std::size_t n) {
  std::vector<Bytes> out;
  for (std::size_t i = 0; i < bytes.size(); i += n) {
    out.emplace_back(bytes.begin() + i, bytes.begin() + std::min(bytes.size(), i + n));
  }
  return out;
}

Bytes JoinRows(const std::vector<Bytes>& rows) {
  Bytes out;
  for (const auto& r : rows) out.insert(out.end(), r.begin(), r.end());
  return out;
}

// Patch values go in low byte first, at offsets counted from the start of the joined payloads;
// bytes past the end are dropped.
Bytes PageRun::Patched() const {
  Bytes out = data;
  for (int i = 0; i < patchCount; ++i) {
    for (int b = 0; b < patchSizes[i]; ++b) {
      const std::size_t at = patchOffsets[i] + b;
      if (at < out.size()) out[at] = static_cast<std::uint8_t>(patchValues[i] >> (8 * b));
    }
  }
  return out;
}

PageRun RunPage(const SessionSetup& setup, const PageFormatRecord& format, const std::vector<Bytes>& chunks) {
  PageRun run;
  std::vector<Bytes> records;
  Bytes first(std::max<DWORD>(setup.inRecordSize, kPageFormatRecordSize), 0);
  WritePageFormatRecord(first.data(), format);
  records.push_back(first);
  for (const auto& c : chunks) {
    // A chunk too big for the input record size gets a longer record of its own. The length field
    // has 16 bits, so a chunk must stay below 65536 bytes.
    Bytes r(std::max<std::size_t>(setup.inRecordSize, c.size() + 4), 0);
    WritePageDataHeader(r.data(), 0, static_cast<std::uint16_t>(c.size()));
    std::copy(c.begin(), c.end(), r.begin() + 4);
    records.push_back(r);
  }
  Bytes end(std::max<DWORD>(setup.inRecordSize, kPageEndRecordSize), 0);
  WritePageEndRecord(end.data(), 0);
  records.push_back(end);

  CvtSession* s = cvtOpen(setup.inRecordSize, setup.outRecordSize, setup.outCoding, setup.outWidth, setup.outYRes);
  if (!s) {
    run.fatal = true;
    return run;
  }
  if (setup.options) setup.options(s);
  Bytes out(setup.outRecordSize, 0xEE);
  RowTap tap{};
  std::size_t index = 0;
  bool firstCall = true;
  long idle = 0;
  for (long calls = 0;; ++calls) {
    if (calls > 50'000'000 || idle > 1000) {
      run.stalled = true;
      break;
    }
    const DWORD r = cvtConvert(s, records[index].data(), out.data(), setup.tap ? &tap : nullptr);
    if (firstCall) run.firstResult = r;
    firstCall = false;
    run.allResults |= r;
    // A call that sets none of the low six bits counts as idle; 1001 of them in a row end the run
    // as stalled.
    idle = (r & 0x3F) ? 0 : idle + 1;
    // Tested before the output bits, so no output of a fatal call is collected.
    if (r & kCvtFatal) {
      run.fatal = true;
      break;
    }
    if (r & kCvtTapFilled) run.tapRows.emplace_back(tap.row, tap.row + tap.rowBytes);
    if (r & kCvtFormatOut) {
      run.gotFormat = true;
      run.format = ReadPageFormatRecord(out.data());
    }
    if (r & kCvtDataOut) {
      const std::uint16_t n = lumaro::LoadLE16(out.data() + 2);
      run.recordLengths.push_back(n);
      run.recordFlags.push_back(out[1]);
      run.data.insert(run.data.end(), out.begin() + 4, out.begin() + 4 + n);
    }
    if (r & kCvtEndOut) {
      run.gotEnd = true;
      run.endRows = lumaro::LoadLE32(out.data() + 4);
      run.endRowsSecond = lumaro::LoadLE32(out.data() + 8);
      break;
    }
    if (setup.scribbleOut && !(r & (kCvtFormatOut | kCvtDataOut | kCvtEndOut))) {
      std::fill(out.begin(), out.end(), 0xEE);
    }
    // Until this bit comes back, the same record is offered again.
    if (r & kCvtInputUsed) {
      if (index + 1 < records.size()) {
        ++index;
      } else {
        run.stalled = true;  // wants input past the end record
        break;
      }
    }
  }
  run.patchCount = cvtClose(s, run.patchSizes, run.patchOffsets, run.patchValues);
  return run;
}

// Four bytes of each record go to the data header, so 4096-byte records carry 4092. The input
// record size must exceed 4.
PageRun RunPageBytes(const SessionSetup& setup, const PageFormatRecord& format, const Bytes& data) {
  return RunPage(setup, format, CutInto(data, setup.inRecordSize - 4));
}

}  // namespace codecbox::test
