// The RLE stream is pairs of bytes. A first byte n > 0 repeats the second
// byte n times (RLE8), or its two nibbles in turn for n pixels (RLE4). A
// first byte 0 escapes: 0 ends the line, 1 ends the bitmap, 2 is followed by
// a move right and up (two bytes), and 3 or more is that many pixels given
// literally (bytes, or nibbles high first), padded to an even byte count.
#include "platform/kernel/rle_bitmap.h"

#include <algorithm>
#include <cstdio>

namespace lumaro {
namespace {

class RowWriter {
 public:
  RowWriter(int bits, int width, int height, std::vector<std::uint8_t>& rows)
      : bits_(bits), width_(width), height_(height), stride_(((width * bits + 31) / 32) * 4), rows_(rows) {
    rows_.assign(static_cast<std::size_t>(stride_) * static_cast<std::size_t>(height), 0);
  }
  // A pixel past the row or above the last row is dropped: encoders write
  // the rows' padding too, and Windows clips what lies outside.
  void Put(std::uint8_t index) {
    if (x_ >= width_ || y_ >= height_) return;
    std::size_t at = static_cast<std::size_t>(y_) * static_cast<std::size_t>(stride_);
    if (bits_ == 8) {
      rows_[at + static_cast<std::size_t>(x_)] = index;
    } else {
      std::uint8_t& b = rows_[at + static_cast<std::size_t>(x_ / 2)];
      b = (x_ & 1) ? static_cast<std::uint8_t>((b & 0xF0) | (index & 0x0F))
                   : static_cast<std::uint8_t>((b & 0x0F) | (index << 4));
    }
    ++x_;
  }
  void EndOfLine() {
    x_ = 0;
    y_ = std::min(y_ + 1, height_);
  }
  void Move(int dx, int dy) {
    x_ = std::min(x_ + dx, width_);
    y_ = std::min(y_ + dy, height_);
  }

 private:
  int bits_, width_, height_, stride_;
  int x_ = 0, y_ = 0;
  std::vector<std::uint8_t>& rows_;
};

std::string At(std::size_t offset, const char* what) {
  char text[96];
  std::snprintf(text, sizeof text, "RLE data at byte %zu %s", offset, what);
  return text;
}

}  // namespace

bool ExpandRleBitmap(std::span<const std::uint8_t> data, int bits, int width, int height,
                     std::vector<std::uint8_t>& rows, std::string& error) {
  if ((bits != 8 && bits != 4) || width <= 0 || height <= 0) {
    error = "RLE needs a 4- or 8-bit bitmap of positive width and height";
    return false;
  }
  RowWriter out(bits, width, height, rows);
  std::size_t i = 0;
  while (i + 1 < data.size()) {
    std::size_t code_at = i;
    std::uint8_t count = data[i], value = data[i + 1];
    i += 2;
    if (count > 0) {
      for (int k = 0; k < count; ++k) {
        std::uint8_t index = bits == 8 ? value : static_cast<std::uint8_t>((k & 1) ? value & 0x0F : value >> 4);
        out.Put(index);
      }
      continue;
    }
    if (value == 0) {
      out.EndOfLine();
    } else if (value == 1) {
      return true;
    } else if (value == 2) {
      if (i + 2 > data.size()) return error = At(code_at, "ends inside a move"), false;
      out.Move(data[i], data[i + 1]);
      i += 2;
    } else {
      std::size_t bytes = bits == 8 ? value : (value + 1u) / 2u;
      if (i + bytes > data.size()) return error = At(code_at, "ends inside a literal run"), false;
      for (int k = 0; k < value; ++k) {
        std::uint8_t b = data[i + (bits == 8 ? static_cast<std::size_t>(k) : static_cast<std::size_t>(k / 2))];
        std::uint8_t index = bits == 8 ? b : static_cast<std::uint8_t>((k & 1) ? b & 0x0F : b >> 4);
        out.Put(index);
      }
      i += bytes + (bytes & 1);
    }
  }
  // Data that ends without the end-of-bitmap code leaves the rest at index 0.
  return true;
}

}  // namespace lumaro
