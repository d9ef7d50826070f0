/*
 * Holds pixels in memory laid out as the scaling code takes them, converts them to and from binary
 * PNM, and runs shell commands on that data. A band owns its bits, and its header points into
 * them. The pixel accessors and most of the conversion find their bytes through one row address
 * calculation, so a change of layout starts there. In 1-bit bands a set bit is white, the reverse
 * of PBM, so both conversions invert.
 */
#include "printing/driver/gdibridge/tests/scaling_test_support.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace gdibridge::testing {

TestBand::TestBand(std::uint16_t width, std::uint16_t height, std::uint8_t planes, std::uint8_t bitsPerPixel,
                   std::uint8_t fill) {
  // Rows are padded to a multiple of four bytes: 37 pixels take 5 bytes at 1 bit and become 8, or
  // 37 bytes at 8 bits and become 40.
  const std::uint32_t rowBytes = ((static_cast<std::uint32_t>(width) * bitsPerPixel + 7) / 8 + 3) & ~3u;
  header_.bmWidth = width;
  header_.bmHeight = height;
  header_.bmWidthBytes = static_cast<std::uint16_t>(rowBytes);
  header_.bmPlanes = planes;
  header_.bmBitsPixel = bitsPerPixel;
  header_.bmPlaneSize = rowBytes * height;
  // The extra byte keeps the buffer from being empty when an extent is zero.
  bits_.assign(static_cast<std::size_t>(rowBytes) * height * planes + 1, fill);
  header_.bmBits = bits_.data();
  std::int32_t error = 0;
  object_ = std::make_unique<BITMAP_OBJ>(&header_, &error);
}

// Planes are interleaved by row, not stored one after another: with three planes, row 2 of plane 1
// is the stored row 2 * 3 + 1 = 7.
std::uint8_t* TestBand::Row(std::uint32_t y, std::uint32_t plane) {
  return bits_.data() + (static_cast<std::size_t>(y) * header_.bmPlanes + plane) * header_.bmWidthBytes;
}
const std::uint8_t* TestBand::Row(std::uint32_t y, std::uint32_t plane) const {
  return bits_.data() + (static_cast<std::size_t>(y) * header_.bmPlanes + plane) * header_.bmWidthBytes;
}

std::uint32_t TestBand::Get(std::uint32_t x, std::uint32_t y, std::uint32_t plane) const {
  const std::uint8_t* row = Row(y, plane);
  // The leftmost pixel is the highest bit: x = 10 is byte 1, shifted right by 5.
  if (header_.bmBitsPixel == 1) return (row[x >> 3] >> (7 - (x & 7))) & 1;
  return row[x];
}

void TestBand::Set(std::uint32_t x, std::uint32_t y, std::uint32_t value, std::uint32_t plane) {
  std::uint8_t* row = Row(y, plane);
  if (header_.bmBitsPixel == 1) {
    const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (x & 7));
    if (value != 0) row[x >> 3] |= mask;
    else row[x >> 3] &= static_cast<std::uint8_t>(~mask);
  } else {
    row[x] = static_cast<std::uint8_t>(value);
  }
}

std::string TestBand::ToPnm() const {
  std::ostringstream out;
  const std::uint32_t w = Width(), h = Height();
  if (header_.bmBitsPixel == 1) {
    out << "P4\n" << w << " " << h << "\n";
    // PBM's 1 is black.
    for (std::uint32_t y = 0; y < h; ++y)
      for (std::uint32_t i = 0; i < (w + 7) / 8; ++i) out.put(static_cast<char>(~Row(y)[i]));
  } else if (header_.bmPlanes == 1) {
    out << "P5\n" << w << " " << h << "\n255\n";
    for (std::uint32_t y = 0; y < h; ++y) out.write(reinterpret_cast<const char*>(Row(y)), w);
  } else {
    out << "P6\n" << w << " " << h << "\n255\n";
    // PPM wants the three samples of a pixel side by side, while the band keeps them in separate
    // rows.
    for (std::uint32_t y = 0; y < h; ++y)
      for (std::uint32_t x = 0; x < w; ++x)
        for (std::uint32_t p = 0; p < 3; ++p) out.put(static_cast<char>(Get(x, y, p)));
  }
  return out.str();
}

bool TestBand::FromPnm(const std::string& bytes, std::unique_ptr<TestBand>* band) {
  std::istringstream in(bytes);
  std::string magic;
  std::uint32_t w = 0, h = 0, maxval = 1;
  in >> magic >> w >> h;
  if (magic != "P4") in >> maxval;
  // Exactly one whitespace byte ends the header. Skipping more could swallow pixels whose value
  // happens to look like whitespace.
  in.get();
  if (!in || w == 0 || h == 0 || w > 65535 || h > 65535 || maxval != (magic == "P4" ? 1u : 255u)) return false;
  const std::uint8_t planes = magic == "P6" ? 3 : 1;
  const std::uint8_t bpp = magic == "P4" ? 1 : 8;
  if (magic != "P4" && magic != "P5" && magic != "P6") return false;
  *band = std::make_unique<TestBand>(static_cast<std::uint16_t>(w), static_cast<std::uint16_t>(h), planes, bpp);
  for (std::uint32_t y = 0; y < h; ++y) {
    if (bpp == 1) {
      for (std::uint32_t i = 0; i < (w + 7) / 8; ++i) (*band)->Row(y)[i] = static_cast<std::uint8_t>(~in.get());
    } else {
      for (std::uint32_t x = 0; x < w; ++x)
        for (std::uint32_t p = 0; p < planes; ++p) (*band)->Set(x, y, static_cast<std::uint8_t>(in.get()), p);
    }
  }
  // Reading past the end sets the stream's fail state, so a short raster returns false, though the
  // band has already been assigned by then.
  return static_cast<bool>(in);
}

ScalingContext::ScalingContext(std::uint32_t limit)
    : memory_(limit == 0 ? new CSMemCollection() : new CSMemCollection(limit)) {
  // The context borrows the collection; this object deletes it, so the context must not be used
  // afterwards.
  context_.memory = memory_;
}

ScalingContext::~ScalingContext() { delete memory_; }

// A popen pipe runs one way, so the input goes through a temporary file and just the output is
// piped.
bool RunFilter(const std::string& command, const std::string& input, std::string* output) {
  char inName[] = "/tmp/scaling_in_XXXXXX";
  const int fd = mkstemp(inName);
  if (fd < 0) return false;
  close(fd);
  { std::ofstream(inName, std::ios::binary) << input; }
  // The stream above was a temporary, so the file is flushed and closed before the command reads
  // it.
  const std::string full = command + " < " + inName;
  FILE* pipe = popen(full.c_str(), "r");
  bool ok = pipe != nullptr;
  output->clear();
  if (ok) {
    char buffer[65536];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output->append(buffer, n);
    // A non-zero exit status counts as failure even when output arrived, and a missing tool ends
    // up here too.
    ok = pclose(pipe) == 0;
  }
  unlink(inName);
  return ok;
}

}  // namespace gdibridge::testing
