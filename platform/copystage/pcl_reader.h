// Reading the colour print stream (the PCL subset of README.md) back into
// pages of R, G, B rows. Anything outside the subset is refused with a
// message naming the byte where it stands; a stream cut short keeps the
// pages and rows read so far.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pclstream {

struct Page {
  long pixels = 0;  // from the raster width
  long dpi = 0;
  long pen = 0;     // from the job start
  std::vector<std::vector<std::uint8_t>> rows;  // pixels x 3 bytes each
};

struct Job {
  bool started = false;  // the job start was read
  bool ended = false;    // the job end was read
  long pen = 0;
  std::vector<Page> pages;
  std::size_t resets = 0;  // printer resets outside the job start and end
  std::string error;       // empty when the whole stream was in the subset
};

Job ReadJob(const std::vector<std::uint8_t>& stream);

// Undoes PackBits; false when the data runs past what it announces.
bool UnpackBits(const std::uint8_t* in, std::size_t count, std::vector<std::uint8_t>& out);

}  // namespace pclstream
