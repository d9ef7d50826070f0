// Pages for codec tests: generated rows, and short ways to encode them into a
// file coding and to decode a file back into raw rows.
#pragma once

#include <string>

#include "devsupport/codecbox/tests/stream_driver.h"

namespace codecbox::test {

// A page of rows with shapes in it (lines, blocks, gradients), deterministic.
// Bilevel rows are packed 1 = black; 4-bit rows hold one byte per pixel with the
// level in the high nibble when pcxLevels is set, else the value 17 x level.
std::vector<Bytes> MakeRows(std::uint32_t width, std::uint32_t rows, std::uint32_t bpp, bool pcxLevels = false);

// The raw coding that holds rows of the given depth.
std::uint8_t RawCodingFor(std::uint32_t bpp);

// Encodes rows into outCoding with records of recordSize bytes both ways.
PageRun EncodeRows(std::uint8_t outCoding, const std::vector<Bytes>& rows, std::uint32_t width, std::uint32_t bpp,
                   std::uint32_t pageRows, DWORD recordSize = 4096, std::uint32_t dpi = 200);

// Decodes a file of the given coding into raw rows of its depth.
PageRun DecodeFile(std::uint8_t coding, const Bytes& file, DWORD recordSize = 4096, std::uint32_t bpp = 1);

// Temporary directory removed with its content at destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, const Bytes& bytes);
Bytes ReadFile(const std::string& path);
// Runs a shell command; returns its exit status and standard output.
int RunCommand(const std::string& command, std::string* output = nullptr);

// Pixels of a netpbm file (P1..P6 plain or raw) as rows in codecbox layout:
// bilevel packed 1 = black, grey one byte, colour three bytes RGB.
struct Pnm {
  int kind = 0;  // 4 bitmap, 5 grey, 6 colour
  std::uint32_t width = 0, height = 0, maxval = 0;
  std::vector<Bytes> rows;
};
bool ParsePnm(const Bytes& file, Pnm* out);
Bytes MakePnm(int kind, std::uint32_t width, const std::vector<Bytes>& rows);

}  // namespace codecbox::test
