/*
 * Walks a PCL job from front to back and sorts it into counted plain bytes, recorded escapes and
 * decoded raster rows. Parse passes each plane to TransferPlane, which decodes it over that
 * plane's seed and keeps the result as the next seed; the transfer that ends a row goes on to
 * EndRow, which stores all planes and has PlaceRow note the position. Method, width, resolution
 * and layout are members that escapes change for the data after them, so the order of the job
 * matters. Results accumulate in the reader, and rows read before an error remain.
 */
#include "printing/testsupport/pcl_raster_reader.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace testsupport::pcl {
namespace {

// Offset and count extensions: bytes of 255 continue, the first other byte ends.
std::size_t ReadExtension(const std::vector<std::uint8_t>& d, std::size_t& i) {
  std::size_t v = 0;
  while (i < d.size()) {
    std::uint8_t b = d[i++];
    v += b;
    // Since 255 continues, a sum that is a multiple of 255 needs a closing 0: 255, 0 reads as 255,
    // and 255, 255, 3 as 513. Data that runs out also ends the sum.
    if (b != 255) break;
  }
  return v;
}

// Bytes past the row are dropped while the caller's position still advances, so an overlong plane
// is cut and is no error.
void Put(std::vector<std::uint8_t>& row, std::size_t pos, std::uint8_t b) {
  if (pos < row.size()) row[pos] = b;
}

}  // namespace

void DecodeMethod0(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& row) {
  // TransferPlane passes the row in holding the seed; clearing it makes a short plane end in
  // blanks instead of old dots.
  std::fill(row.begin(), row.end(), 0);
  for (std::size_t i = 0; i < data.size() && i < row.size(); ++i) row[i] = data[i];
}

void DecodeMethod2(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& row) {
  std::fill(row.begin(), row.end(), 0);
  std::size_t pos = 0;
  std::size_t i = 0;
  while (i < data.size()) {
    // Read as signed, 0 to 127 announces that many plus one literal bytes, and -1 to -127 repeats
    // the next byte 1 - control times. 0xFE is -2, so FE AA yields three AA bytes; -128 does
    // nothing.
    int control = static_cast<std::int8_t>(data[i++]);
    if (control >= 0) {
      for (int k = 0; k <= control && i < data.size(); ++k) Put(row, pos++, data[i++]);
    } else if (control != -128) {
      if (i >= data.size()) break;
      std::uint8_t b = data[i++];
      for (int k = 0; k < 1 - control; ++k) Put(row, pos++, b);
    }
  }
}

// The row must hold the seed on entry, because the bytes an offset skips keep their old value.
// Offsets count from the end of the previous replacement. Command 0x41 has count 2 + 1 = 3 and
// offset 1: skip one byte, then replace three.
void DecodeMethod3(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& row) {
  std::size_t pos = 0;
  std::size_t i = 0;
  while (i < data.size()) {
    std::uint8_t cmd = data[i++];
    std::size_t count = (cmd >> 5) + 1;
    std::size_t offset = cmd & 31;
    // 31 fills the field and means an extension follows, even for an offset of exactly 31: 31, 0
    // is 31, and 31, 255, 4 is 290.
    if (offset == 31) offset += ReadExtension(data, i);
    pos += offset;
    for (std::size_t k = 0; k < count && i < data.size(); ++k) Put(row, pos++, data[i++]);
  }
}

void DecodeMethod9(const std::vector<std::uint8_t>& data, std::vector<std::uint8_t>& row) {
  std::size_t pos = 0;
  std::size_t i = 0;
  while (i < data.size()) {
    std::uint8_t cmd = data[i++];
    // The top bit selects a repeated byte over literals, and the field widths differ. 0xA1 is
    // offset 1 and one byte repeated 1 + 2 = 3 times; 0x0A is offset 1 and 2 + 1 = 3 literal
    // bytes.
    if (cmd & 0x80) {
      std::size_t offset = (cmd >> 5) & 3;
      std::size_t count = (cmd & 31) + 2;
      // The offset's extension bytes precede the count's, and both precede the data byte, so these
      // reads cannot be reordered.
      if (offset == 3) offset += ReadExtension(data, i);
      if ((cmd & 31) == 31) count += ReadExtension(data, i);
      if (i >= data.size()) break;
      std::uint8_t b = data[i++];
      pos += offset;
      for (std::size_t k = 0; k < count; ++k) Put(row, pos++, b);
    } else {
      std::size_t offset = (cmd >> 3) & 15;
      std::size_t count = (cmd & 7) + 1;
      if (offset == 15) offset += ReadExtension(data, i);
      if ((cmd & 7) == 7) count += ReadExtension(data, i);
      pos += offset;
      for (std::size_t k = 0; k < count && i < data.size(); ++k) Put(row, pos++, data[i++]);
    }
  }
}

void PclRasterReader::EndRow() {
  // Planes not sent in a row: printers differ. Under the seed-row methods
  // this reader repeats the plane's seed, the stricter reading, so that a
  // writer that leaves a plane with a non-blank seed unsent shows it (the
  // other reading, a blank row, hides it); otherwise they are blank.
  for (std::size_t p = next_plane_; p < current_.size(); ++p) {
    if (method_ == 3 || method_ == 9) {
      current_[p] = seeds_[p];
    } else {
      std::fill(current_[p].begin(), current_[p].end(), 0);
      // The blank plane becomes the seed too, so a later switch to method 3 or 9 starts from what
      // this row shows.
      seeds_[p] = current_[p];
    }
  }
  // Each push to rows_ is paired with a PlaceRow call, which keeps row_tops_ and row_resolutions_
  // on the same index.
  rows_.push_back(current_);
  PlaceRow();
  next_plane_ = 0;
}

void PclRasterReader::PlaceRow() {
  row_tops_.push_back(next_top_);
  row_resolutions_.push_back(row_resolution_);
  // At 300 a row advances 24 units, at 600 it advances 12. Tops are summed row by row, so a change
  // of resolution affects later rows only. A resolution of 0 or less adds nothing.
  next_top_ += row_resolution_ > 0 ? 7200 / row_resolution_ : 0;
}

// Switching layout discards the seeds and any planes of an unfinished row. Parse also calls this
// with plane_bytes_ itself, to allocate the buffers for the constructor's layout.
void PclRasterReader::UseLayout(const std::vector<std::size_t>& plane_bytes) {
  plane_bytes_ = plane_bytes;
  seeds_.clear();
  current_.clear();
  for (std::size_t n : plane_bytes_) {
    seeds_.emplace_back(n, 0);
    current_.emplace_back(n, 0);
  }
  next_plane_ = 0;
}

// Format byte, component count, then 6 bytes per component: resolution
// across, resolution down and levels, each big-endian. Format 2 puts black
// first, format 1 last; the row resolution is a colour's down when there are
// three or more components.
void PclRasterReader::ConfigureRaster(const std::vector<std::uint8_t>& data) {
  if (data.size() < 2) return;
  const int components = data[1];
  // Data too short for its component count leaves the resolution alone, though the layout is still
  // looked up below. With four components in format 2 the colour index is 3, so the resolution
  // down sits at 2 + 18 + 2 = 22; bytes 01 2C there give 300.
  if (components >= 1 && data.size() >= 2 + 6 * static_cast<std::size_t>(components)) {
    const int colour = components >= 3 ? (data[0] == 1 ? 0 : components - 1) : 0;
    const std::size_t at = 2 + 6 * static_cast<std::size_t>(colour) + 2;
    row_resolution_ = data[at] << 8 | data[at + 1];
  }
  // A component count without a layout keeps the current planes and their seeds. If a count was
  // registered twice, the later entry wins.
  for (const auto& layout : layouts_) {
    if (layout.first == data[1]) UseLayout(layout.second);
  }
}

void PclRasterReader::ResetSeeds() {
  for (auto& s : seeds_) std::fill(s.begin(), s.end(), 0);
}

void PclRasterReader::MoveDown(long rows) {
  // The seeds are cleared first because they are then stored as the blank rows. A move of 0 or
  // fewer rows adds none but still clears them.
  ResetSeeds();
  for (long r = 0; r < rows; ++r) {
    rows_.push_back(seeds_);
    PlaceRow();
  }
}

void PclRasterReader::TransferPlane(const std::vector<std::uint8_t>& data, bool ends_row) {
  if (next_plane_ >= plane_bytes_.size()) {
    error_ = "more planes than configured";
    return;
  }
  std::vector<std::uint8_t>& row = current_[next_plane_];
  // Methods 3 and 9 edit this copy of the seed; methods 0 and 2 blank it first.
  row = seeds_[next_plane_];
  switch (method_) {
    case 2: DecodeMethod2(data, row); break;
    case 3: DecodeMethod3(data, row); break;
    case 9: DecodeMethod9(data, row); break;
    default: DecodeMethod0(data, row); break;
  }
  if (raster_width_ != 0) {
    std::size_t coarsest = plane_bytes_[0];
    for (std::size_t n : plane_bytes_) coarsest = std::min(coarsest, n);
    // Width in bytes of the coarsest plane, scaled to this plane. With width 640, a coarsest plane
    // of 100 bytes and this one of 200, 80 * 200 / 100 = 160 bytes are kept.
    const std::size_t keep = (raster_width_ + 7) / 8 * row.size() / coarsest;
    if (keep < row.size()) std::fill(row.begin() + static_cast<std::ptrdiff_t>(keep), row.end(), 0);
  }
  // Stored after the cut, so the next delta row builds on the row as kept, without the dots past
  // the width.
  seeds_[next_plane_] = row;
  ++next_plane_;
  if (ends_row) EndRow();
}

bool PclRasterReader::Parse(const std::vector<std::uint8_t>& job) {
  UseLayout(plane_bytes_);
  std::size_t i = 0;
  while (i < job.size()) {
    if (job[i] != 0x1B) {
      ++plain_bytes_;
      ++i;
      continue;
    }
    if (i + 1 >= job.size()) {
      error_ = "escape at the end of the job";
      return false;
    }
    std::uint8_t c = job[i + 1];
    if (c < 0x21 || c > 0x2F) {  // two-character escape such as ESC E
      escapes_.push_back({0, static_cast<char>(c), "", 0});
      i += 2;
      continue;
    }
    if (i + 2 >= job.size()) {
      error_ = "truncated escape";
      return false;
    }
    const char parameterized = static_cast<char>(c);
    const char group = static_cast<char>(job[i + 2]);
    i += 3;
    // The two prefix characters hold for the whole chain: "\033*b3m5W" sets method 3, then
    // transfers the five bytes that follow.
    for (;;) {  // value fields, combined while the letter is lower case
      std::string value;
      while (i < job.size() && (std::isdigit(job[i]) || job[i] == '+' || job[i] == '-' || job[i] == '.')) {
        value += static_cast<char>(job[i++]);
      }
      if (i >= job.size()) {
        error_ = "escape without its parameter letter";
        return false;
      }
      const char letter = static_cast<char>(job[i++]);
      const bool last = std::isupper(static_cast<unsigned char>(letter));
      const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
      PclEscape esc{parameterized, group, value, upper};
      if (parameterized == '*' && group == 'b' && (upper == 'V' || upper == 'W')) {
        std::size_t n = std::strtoul(value.c_str(), nullptr, 10);
        // Compared with what is left, since i never exceeds the size here, whereas i + n could
        // wrap for a huge count.
        if (n > job.size() - i) {
          error_ = "raster data past the end";
          return false;
        }
        // 'V' leaves the row open for its next plane; 'W' also ends it.
        TransferPlane(std::vector<std::uint8_t>(job.begin() + i, job.begin() + i + n), upper == 'W');
        i += n;
      } else if (parameterized == '*' && group == 'b' && upper == 'Y') {
        MoveDown(std::strtol(value.c_str(), nullptr, 10));
        escapes_.push_back(esc);
      } else {
        if (parameterized == '*' && group == 'b' && upper == 'M') method_ = std::atoi(value.c_str());
        if (parameterized == '*' && group == 'r' && upper == 'A') ResetSeeds();  // start raster graphics
        if (parameterized == '*' && group == 'r' && upper == 'S') raster_width_ = std::strtoul(value.c_str(), nullptr, 10);
        if (parameterized == '*' && group == 't' && upper == 'R') row_resolution_ = std::atoi(value.c_str());
        std::size_t data_bytes = 0;
        // Payloads are stepped over by their count, because a 0x1B inside binary data would
        // otherwise be taken for an escape.
        if (upper == 'W') data_bytes = std::strtoul(value.c_str(), nullptr, 10);  // binary payloads
        if (data_bytes > job.size() - i) {
          error_ = "escape data past the end";
          return false;
        }
        if (parameterized == '*' && group == 'g' && upper == 'W') {
          ConfigureRaster(std::vector<std::uint8_t>(job.begin() + i, job.begin() + i + data_bytes));
        }
        i += data_bytes;
        escapes_.push_back(esc);
      }
      // TransferPlane reports through error_ alone, so it is checked after each field.
      if (!error_.empty()) return false;
      if (last) break;
    }
  }
  return error_.empty();
}

}  // namespace testsupport::pcl
