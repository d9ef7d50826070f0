// Drives one page through a conversion session, the way the device interface
// library does: the format record, one data record per chunk, the end record.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "devsupport/codecbox/codecbox.h"
#include "platform/base/byte_order.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Converts the page's rows (raw) to outCoding, or a coded page back; returns output bytes.
inline std::size_t Convert(const std::vector<Bytes>& chunks, std::uint8_t inCoding, std::uint8_t outCoding,
                           std::uint32_t width, std::uint32_t bpp, std::uint32_t rows, Bytes* collect = nullptr,
                           DWORD recordSize = 8192) {
  CvtSession* s = cvtOpen(recordSize, recordSize, outCoding, 0, 0);
  Bytes in(recordSize), out(recordSize);
  PageFormatRecord f;
  f.coding = inCoding;
  f.first = {static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(bpp), rows, 300u << 16, 300u << 16};
  f.second = f.first;
  WritePageFormatRecord(in.data(), f);
  std::size_t index = 0, total = 0;
  for (;;) {
    const DWORD r = cvtConvert(s, in.data(), out.data(), nullptr);
    if (r & kCvtFatal) std::abort();
    if (r & kCvtDataOut) {
      const std::uint16_t n = lumaro::LoadLE16(out.data() + 2);
      total += n;
      if (collect) collect->insert(collect->end(), out.begin() + 4, out.begin() + 4 + n);
    }
    if (r & kCvtEndOut) break;
    if (r & kCvtInputUsed) {
      if (index < chunks.size()) {
        WritePageDataHeader(in.data(), 0, static_cast<std::uint16_t>(chunks[index].size()));
        std::memcpy(in.data() + 4, chunks[index].data(), chunks[index].size());
        ++index;
      } else {
        WritePageEndRecord(in.data(), 0);
      }
    }
  }
  cvtClose(s, nullptr, nullptr, nullptr);
  return total;
}

// Coded data cut into the data of full records of recordSize bytes.
inline std::vector<Bytes> RecordsOf(const Bytes& data, DWORD recordSize) {
  std::vector<Bytes> chunks;
  const std::size_t n = recordSize - 4;
  for (std::size_t i = 0; i < data.size(); i += n)
    chunks.emplace_back(data.begin() + i, data.begin() + std::min(data.size(), i + n));
  return chunks;
}

// Raw rows packed into records of recordSize bytes, as many whole rows as fit.
inline std::vector<Bytes> RowRecordsOf(const std::vector<Bytes>& rows, DWORD recordSize) {
  std::vector<Bytes> chunks;
  for (const Bytes& r : rows) {
    if (chunks.empty() || chunks.back().size() + r.size() > recordSize - 4) chunks.emplace_back();
    chunks.back().insert(chunks.back().end(), r.begin(), r.end());
  }
  return chunks;
}

}  // namespace
