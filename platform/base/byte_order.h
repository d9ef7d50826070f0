// Fixed-width fields of stored files, device packets and shared records, read and
// written one byte at a time so that layout never depends on the host or on
// struct packing. Little-endian unless a format says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lumaro {

constexpr std::uint16_t LoadLE16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
constexpr std::uint32_t LoadLE32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
constexpr std::uint64_t LoadLE64(const std::uint8_t* p) {
  return static_cast<std::uint64_t>(LoadLE32(p)) | (static_cast<std::uint64_t>(LoadLE32(p + 4)) << 32);
}
constexpr std::uint16_t LoadBE16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
constexpr std::uint32_t LoadBE32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

constexpr void StoreLE16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
constexpr void StoreLE32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
constexpr void StoreLE64(std::uint8_t* p, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
constexpr void StoreBE16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v >> 8);
  p[1] = static_cast<std::uint8_t>(v);
}
constexpr void StoreBE32(std::uint8_t* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

// Reads fields from a buffer of known length. A read past the end yields zero
// and clears ok(), so a truncated or lying record is detected once, at the end
// of parsing, instead of at every field.
class ByteReader {
 public:
  explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  std::size_t position() const { return pos_; }
  std::size_t remaining() const { return bytes_.size() - pos_; }

  void Seek(std::size_t pos) {
    if (pos > bytes_.size()) {
      ok_ = false;
      pos_ = bytes_.size();
    } else {
      pos_ = pos;
    }
  }
  void Skip(std::size_t n) { Seek(n > remaining() ? bytes_.size() + 1 : pos_ + n); }

  std::uint8_t U8() { return Have(1) ? bytes_[pos_++] : 0; }
  std::uint16_t LE16() { return Take<std::uint16_t>(2, LoadLE16); }
  std::uint32_t LE32() { return Take<std::uint32_t>(4, LoadLE32); }
  std::uint64_t LE64() { return Take<std::uint64_t>(8, LoadLE64); }
  std::uint16_t BE16() { return Take<std::uint16_t>(2, LoadBE16); }
  std::uint32_t BE32() { return Take<std::uint32_t>(4, LoadBE32); }
  std::int16_t LE16s() { return static_cast<std::int16_t>(LE16()); }
  std::int32_t LE32s() { return static_cast<std::int32_t>(LE32()); }

  // The next n bytes, or an empty span (and !ok()) when fewer remain.
  std::span<const std::uint8_t> Bytes(std::size_t n) {
    if (!Have(n)) return {};
    auto s = bytes_.subspan(pos_, n);
    pos_ += n;
    return s;
  }

 private:
  bool Have(std::size_t n) {
    if (n > remaining()) {
      ok_ = false;
      pos_ = bytes_.size();
      return false;
    }
    return true;
  }
  template <class T, class F>
  T Take(std::size_t n, F load) {
    if (!Have(n)) return 0;
    T v = load(bytes_.data() + pos_);
    pos_ += n;
    return v;
  }

  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// Appends fields to a growing byte vector.
class ByteWriter {
 public:
  explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

  void U8(std::uint8_t v) { out_.push_back(v); }
  void LE16(std::uint16_t v) { Put(2, [&](std::uint8_t* p) { StoreLE16(p, v); }); }
  void LE32(std::uint32_t v) { Put(4, [&](std::uint8_t* p) { StoreLE32(p, v); }); }
  void LE64(std::uint64_t v) { Put(8, [&](std::uint8_t* p) { StoreLE64(p, v); }); }
  void BE16(std::uint16_t v) { Put(2, [&](std::uint8_t* p) { StoreBE16(p, v); }); }
  void BE32(std::uint32_t v) { Put(4, [&](std::uint8_t* p) { StoreBE32(p, v); }); }
  void Bytes(std::span<const std::uint8_t> b) { out_.insert(out_.end(), b.begin(), b.end()); }
  void Zeros(std::size_t n) { out_.insert(out_.end(), n, 0); }

 private:
  template <class F>
  void Put(std::size_t n, F store) {
    out_.resize(out_.size() + n);
    store(out_.data() + out_.size() - n);
  }
  std::vector<std::uint8_t>& out_;
};

}  // namespace lumaro
