// A TIFF file image held in memory, for running libtiff's fax coders on
// bytes that never touch a file.
#pragma once

#include <cstdint>
#include <vector>

#include <tiffio.h>

namespace imageproc {

struct MemoryFile {
  std::vector<std::uint8_t> bytes;
  toff_t at = 0;
};

// Opens the image with libtiff ("r" or "w"); `options` may be null.
TIFF* OpenMemory(MemoryFile* file, const char* mode, TIFFOpenOptions* options = nullptr);

}  // namespace imageproc
