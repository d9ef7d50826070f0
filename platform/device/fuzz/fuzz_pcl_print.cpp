// The device's PCL reader on any bytes: it ends every job cleanly, every
// page it ejects holds what its size says, and a fault names a byte of the
// job.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/device/sim/pcl_print.h"

using namespace lumaro::device::sim::pcl;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  int pages = 0;
  PrintedJob job = ReadPrintJob({data, size}, [&](PrintedPage&& page) {
    ++pages;
    if (page.width < 0 || page.width > kMaxWidthDots || page.rows < 0 || page.rows > kMaxPageRows) std::abort();
    for (const auto& plane : page.ink)
      if (plane.size() != page.RowBytes() * static_cast<std::size_t>(page.rows)) std::abort();
  });
  if (job.pages != pages) std::abort();
  if (!job.fault.empty() && job.fault_offset >= size) std::abort();
  return 0;
}
