#include "printing/render/bandmill/rle_decoder.h"

#include <atomic>
#include <cstring>

namespace bandmill {
namespace {
std::atomic<std::uint64_t> g_rowsDecoded{0};
}  // namespace

std::uint64_t RleRowsDecodedInProcess() { return g_rowsDecoded.load(std::memory_order_relaxed); }

RleRowDecoder::RleRowDecoder(const std::uint8_t* data, std::uint32_t size, int bits, std::uint16_t width,
                             std::uint16_t height)
    : data_(data), size_(data ? size : 0), bits_(bits), width_(width), height_(height) {
  rowBytes_ = bits == 4 ? (width + 1u) / 2 : width;
}

void RleRowDecoder::Restart() {
  position_ = 0;
  nextRow_ = 0;
  startColumn_ = 0;
  blankRows_ = 0;
  ended_ = false;
}

bool RleRowDecoder::Byte(std::uint8_t* v) {
  if (position_ >= size_) {
    ended_ = true;
    return false;
  }
  *v = data_[position_++];
  return true;
}

void RleRowDecoder::Put(std::uint8_t* out, std::uint32_t column, std::uint8_t value) const {
  if (column >= width_) return;
  if (bits_ == 8) {
    out[column] = value;
  } else {
    std::uint8_t& b = out[column / 2];
    b = (column & 1) ? static_cast<std::uint8_t>((b & 0xF0) | (value & 0x0F))
                     : static_cast<std::uint8_t>((b & 0x0F) | (value << 4));
  }
}

void RleRowDecoder::Row(std::uint16_t row, std::uint8_t* out) {
  if (row == nextRow_ - 1) return;  // `out` still holds it
  if (row < nextRow_) Restart();
  while (nextRow_ <= row) DecodeNext(out);
}

// Fills row nextRow_: codes up to its end of line, a delta that leaves it,
// the end of the bitmap or of the data.
void RleRowDecoder::DecodeNext(std::uint8_t* out) {
  std::memset(out, 0, rowBytes_);
  ++nextRow_;
  ++rowsDecoded_;
  g_rowsDecoded.fetch_add(1, std::memory_order_relaxed);
  if (nextRow_ > height_ || ended_) return;
  if (blankRows_ > 0) {
    --blankRows_;
    return;
  }
  std::uint32_t column = startColumn_;
  startColumn_ = 0;
  while (!ended_) {
    std::uint8_t count = 0, value = 0;
    if (!Byte(&count) || !Byte(&value)) return;
    if (count > 0) {
      // A run: RLE8 repeats the byte, RLE4 alternates its two nibbles.
      for (std::uint32_t i = 0; i < count && column < width_; ++i, ++column) {
        Put(out, column, bits_ == 8 ? value : static_cast<std::uint8_t>((i & 1) ? value & 0x0F : value >> 4));
      }
      continue;
    }
    switch (value) {
      case 0: return;  // end of line
      case 1: ended_ = true; return;
      case 2: {
        std::uint8_t dx = 0, dy = 0;
        if (!Byte(&dx) || !Byte(&dy)) return;
        column += dx;
        if (dy == 0) break;
        // The rest of this row and dy - 1 rows are left zero; the row after
        // them starts at the column reached.
        blankRows_ = dy - 1u;
        startColumn_ = column;
        return;
      }
      default: {
        // n literal pixels, padded to a 16-bit boundary in the data.
        const std::uint32_t n = value;
        const std::uint32_t bytes = bits_ == 8 ? n : (n + 1) / 2;
        for (std::uint32_t i = 0; i < n; ++i, ++column) {
          if (bits_ == 8) {
            if (position_ + i >= size_) break;
            Put(out, column, data_[position_ + i]);
          } else {
            if (position_ + i / 2 >= size_) break;
            const std::uint8_t b = data_[position_ + i / 2];
            Put(out, column, static_cast<std::uint8_t>((i & 1) ? b & 0x0F : b >> 4));
          }
        }
        const std::uint32_t padded = (bytes + 1) / 2 * 2;
        if (size_ - position_ < padded) {
          position_ = size_;
          ended_ = true;
          return;
        }
        position_ += padded;
        break;
      }
    }
  }
}

}  // namespace bandmill
