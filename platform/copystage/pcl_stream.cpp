// The colour print stream's writers (layout in README.md).
#include "platform/copystage/pcl_stream.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace pclstream {
namespace {

long Put(std::uint8_t* out, long space, const std::string& bytes) {
  if (!out || space < 0 || bytes.size() > static_cast<std::size_t>(space)) return -1;
  std::memcpy(out, bytes.data(), bytes.size());
  return static_cast<long>(bytes.size());
}

std::string Esc(const char* text) { return std::string("\x1B") + text; }

std::string Number(const char* format, long value) {
  char text[48];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

}  // namespace

long PutJobStart(std::uint8_t* out, long space, long pen) {
  std::string s = Esc("%-12345X") + "@PJL JOB\r\n" + Number("@PJL SET PEN=%ld\r\n", pen) +
                  "@PJL ENTER LANGUAGE=PCL\r\n" + Esc("E");
  return Put(out, space, s);
}

long PutJobEnd(std::uint8_t* out, long space) {
  return Put(out, space, Esc("E") + Esc("%-12345X") + "@PJL EOJ\r\n" + Esc("%-12345X"));
}

long PutPageStart(std::uint8_t* out, long space, long pixels, long rows, long dpi) {
  if (pixels <= 0) return -1;
  std::string s = Number("\x1B*t%ldR", dpi > 0 ? dpi : 300) + Number("\x1B*r%ldS", pixels);
  if (rows > 0) s += Number("\x1B*r%ldT", rows);
  // Configure image data: RGB, direct by pixel, 8 bits an index and a primary.
  s += Esc("*v6W");
  s += std::string("\x00\x03\x08\x08\x08\x08", 6);
  s += Esc("*r1A");
  return Put(out, space, s);
}

long PutPageEnd(std::uint8_t* out, long space) { return Put(out, space, Esc("*rC") + "\f"); }

long PutRow(std::uint8_t* out, long space, const std::uint8_t* row, std::size_t bytes, bool& method_set) {
  std::vector<std::uint8_t> packed(PackBitsBound(bytes));
  std::size_t n = PackBits(row, bytes, packed.data());
  std::string s = method_set ? std::string() : Esc("*b2M");
  s += Number("\x1B*b%ldW", static_cast<long>(n));
  s.append(reinterpret_cast<const char*>(packed.data()), n);
  long r = Put(out, space, s);
  if (r > 0) method_set = true;
  return r;
}

std::size_t PackBits(const std::uint8_t* in, std::size_t count, std::uint8_t* out) {
  std::size_t i = 0, o = 0;
  while (i < count) {
    std::size_t run = 1;
    while (i + run < count && run < 128 && in[i + run] == in[i]) ++run;
    if (run >= 2) {
      out[o++] = static_cast<std::uint8_t>(257 - run);  // -(run - 1)
      out[o++] = in[i];
      i += run;
      continue;
    }
    // Literals until a run of at least three starts (two equal bytes cost as
    // much either way).
    std::size_t start = i, lit = 0;
    while (i < count && lit < 128) {
      if (i + 2 < count && in[i] == in[i + 1] && in[i] == in[i + 2]) break;
      ++i;
      ++lit;
    }
    out[o++] = static_cast<std::uint8_t>(lit - 1);
    std::memcpy(out + o, in + start, lit);
    o += lit;
  }
  return o;
}

}  // namespace pclstream
