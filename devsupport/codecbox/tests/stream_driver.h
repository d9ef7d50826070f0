// Drives one page through a conversion session the way the device interface
// library does, and collects what comes out.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "devsupport/codecbox/codecbox.h"

namespace codecbox::test {

using Bytes = std::vector<std::uint8_t>;

struct SessionSetup {
  DWORD inRecordSize = 4096;
  DWORD outRecordSize = 4096;
  BYTE outCoding = 0;
  WORD outWidth = 0;
  DWORD outYRes = 0;
  std::function<void(CvtSession*)> options;
  bool tap = false;
  // Overwrites the output record after every call that handed the caller
  // nothing in it: what the converter keeps there across calls is lost.
  bool scribbleOut = false;
};

struct PageRun {
  DWORD firstResult = 0;
  DWORD allResults = 0;
  bool fatal = false;
  bool gotFormat = false;
  PageFormatRecord format;
  Bytes data;                 // the data records' payloads, in order
  std::vector<std::uint16_t> recordLengths;
  std::vector<std::uint8_t> recordFlags;
  bool gotEnd = false;
  std::uint32_t endRows = 0;
  std::uint32_t endRowsSecond = 0;
  std::vector<Bytes> tapRows;
  int patchCount = 0;
  BYTE patchSizes[5] = {};
  DWORD patchOffsets[5] = {};
  DWORD patchValues[5] = {};
  bool stalled = false;       // the loop did not finish within its bound

  // The output with the reported patches applied.
  Bytes Patched() const;
};

PageFormatRecord MakeFormat(std::uint8_t coding, std::uint16_t width, std::uint16_t bpp, std::uint32_t rows,
                            std::uint32_t xDpi, std::uint32_t yDpi);

// Cuts bytes into pieces of at most n bytes (n > 0).
std::vector<Bytes> CutInto(const Bytes& bytes, std::size_t n);

// Runs a page: the format record, one data record per chunk, then the end record.
PageRun RunPage(const SessionSetup& setup, const PageFormatRecord& format, const std::vector<Bytes>& chunks);

// The same, with the data cut into records as full as the input record size allows.
PageRun RunPageBytes(const SessionSetup& setup, const PageFormatRecord& format, const Bytes& data);

// Rows of a page as one block of bytes, and back.
Bytes JoinRows(const std::vector<Bytes>& rows);

}  // namespace codecbox::test
