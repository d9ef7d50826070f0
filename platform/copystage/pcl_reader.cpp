// The colour print stream's reader: job-language lines, escapes and raster
// rows (layout in README.md).
#include "platform/copystage/pcl_reader.h"

#include <cstring>

namespace pclstream {

// Turns a colour print stream back into a Job with its pages and rows of pixels. ReadJob runs a
// Reader over the bytes: Step looks at the current position and hands job-language lines to
// JobLine and escapes to Parameterized, whose Command changes the raster state or passes row data
// to Row. Width, resolution and pen must arrive before the command that opens a page, which copies
// them. UnpackBits expands compressed rows. The first error ends the reading, and the Job then
// holds what was read up to there.
bool UnpackBits(const std::uint8_t* in, std::size_t count, std::vector<std::uint8_t>& out) {
  std::size_t i = 0;
  while (i < count) {
    std::uint8_t n = in[i++];
    if (n < 128) {
      // A control byte n below 128 announces n + 1 literal bytes: 2 is followed by three.
      std::size_t lit = n + 1u;
      if (i + lit > count) return false;
      out.insert(out.end(), in + i, in + i + lit);
      i += lit;
    } else if (n > 128) {
      if (i >= count) return false;
      // Above 128 the next byte is repeated 257 - n times: 254 gives three copies, 129 gives 128.
      out.insert(out.end(), 257u - n, in[i++]);
    }  // 128 is no operation
  }
  return true;
}

namespace {

constexpr std::uint8_t kEsc = 0x1B;

class Reader {
 public:
  // Keeps a reference, so the stream must outlive the Reader.
  explicit Reader(const std::vector<std::uint8_t>& s) : s_(s) {}

  // Good for one call, since the job is moved out. Step must either advance at_ or fail, or this
  // loop would not end.
  Job Run() {
    while (at_ < s_.size() && job_.error.empty()) Step();
    if (page_open_) Fail("the stream ends inside a page");
    return std::move(job_);
  }

 private:
  void Fail(const std::string& why) {
    // Keeps the first error, so a later one cannot hide the cause. The offset is where the reader
    // stands, which can be past the command at fault.
    if (job_.error.empty()) job_.error = why + " at byte " + std::to_string(at_);
  }

  bool Starts(const char* text) const {
    std::size_t n = std::strlen(text);
    return at_ + n <= s_.size() && std::memcmp(s_.data() + at_, text, n) == 0;
  }

  // "@PJL ..." up to its line end.
  void JobLine() {
    std::size_t end = at_;
    while (end < s_.size() && s_[end] != '\n') ++end;
    std::string line(s_.begin() + static_cast<std::ptrdiff_t>(at_), s_.begin() + static_cast<std::ptrdiff_t>(end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A last line without a line end stops at the stream's end.
    at_ = end < s_.size() ? end + 1 : end;
    if (line == "@PJL JOB") job_.started = true;
    else if (line == "@PJL EOJ") job_.ended = true;
    else if (line.rfind("@PJL SET PEN=", 0) == 0) job_.pen = std::strtol(line.c_str() + 13, nullptr, 10);
    else if (line != "@PJL ENTER LANGUAGE=PCL") Fail("a job-language line outside the subset");
  }

  void Step() {
    if (Starts("@PJL")) return JobLine();
    if (s_[at_] == '\f') {
      ++at_;
      if (page_open_) Fail("a form feed inside raster graphics");
      return;
    }
    // Also refuses an escape as the very last byte, which makes the look at at_ + 1 below valid.
    if (s_[at_] != kEsc || at_ + 1 >= s_.size()) return Fail("a byte outside any command");
    // Must be tested before Parameterized, which would take it for a command with value 12345 and
    // refuse it.
    if (Starts("\x1B%-12345X")) {
      at_ += 9;
      return;
    }
    if (s_[at_ + 1] == 'E') {
      at_ += 2;
      ++job_.resets;
      return;
    }
    Parameterized();
  }

  // ESC, a group character pair, a signed number, a letter.
  void Parameterized() {
    std::size_t p = at_ + 1;
    if (p + 1 >= s_.size()) return Fail("a command cut short");
    char kind = static_cast<char>(s_[p]), group = static_cast<char>(s_[p + 1]);
    p += 2;
    std::size_t digits = p;
    if (p < s_.size() && (s_[p] == '-' || s_[p] == '+')) ++p;
    while (p < s_.size() && s_[p] >= '0' && s_[p] <= '9') ++p;
    // A command without digits has the value 0 (ESC *rC).
    if (p >= s_.size()) return Fail("a command cut short");
    long value = p == digits ? 0 : std::strtol(std::string(s_.begin() + static_cast<std::ptrdiff_t>(digits),
                                         s_.begin() + static_cast<std::ptrdiff_t>(p)).c_str(),
                             nullptr, 10);
    char letter = static_cast<char>(s_[p]);
    // Set before Command runs, because *vW and *bW read the data that follows the letter. ESC
    // *b12W gives key "*bW" and value 12, with at_ on the first of twelve data bytes.
    at_ = p + 1;
    Command(kind, group, value, letter);
  }

  void Command(char kind, char group, long value, char letter) {
    std::string key{kind, group, letter};
    if (key == "*tR") {
      dpi_ = value;
    } else if (key == "*rS") {
      width_ = value;
    } else if (key == "*rT") {
      // the page length: informative
    } else if (key == "*vW") {
      // Compared with an explicit length because the configuration begins with a zero byte.
      if (value != 6 || at_ + 6 > s_.size() || std::memcmp(s_.data() + at_, "\x00\x03\x08\x08\x08\x08", 6) != 0)
        return Fail("an image configuration outside the subset");
      at_ += 6;
    } else if (key == "*rA") {
      // The upper limit keeps a row at no more than 60000 bytes.
      if (width_ <= 0 || width_ > 20000) return Fail("raster graphics without a width");
      page_open_ = true;
      method_ = 0;
      job_.pages.push_back(Page{width_, dpi_, job_.pen, {}});
    } else if (key == "*rC") {
      page_open_ = false;
    } else if (key == "*bM") {
      if (value != 0 && value != 2) return Fail("a compression method outside the subset");
      method_ = static_cast<int>(value);
    } else if (key == "*bW") {
      Row(value);
    } else {
      Fail("a command outside the subset");
    }
  }

  void Row(long count) {
    if (!page_open_) return Fail("a raster row outside raster graphics");
    // The sign is checked first, as a negative count would turn into a huge one in the cast. at_
    // never exceeds the size, so the subtraction cannot wrap.
    if (count < 0 || static_cast<std::size_t>(count) > s_.size() - at_) return Fail("a raster row cut short");
    std::vector<std::uint8_t> row;
    const std::uint8_t* data = s_.data() + at_;
    at_ += static_cast<std::size_t>(count);
    if (method_ == 2) {
      if (!UnpackBits(data, static_cast<std::size_t>(count), row)) return Fail("a damaged method 2 row");
    } else {
      row.assign(data, data + count);
    }
    // Shorter rows are completed with white, longer ones cut at the width.
    row.resize(static_cast<std::size_t>(width_) * 3, 0xFF);
    job_.pages.back().rows.push_back(std::move(row));
  }

  const std::vector<std::uint8_t>& s_;
  std::size_t at_ = 0;
  Job job_;
  // 300 applies when the stream sets no resolution; width 0 makes *rA fail until *rS has come.
  long dpi_ = 300, width_ = 0;
  int method_ = 0;
  bool page_open_ = false;
};

}  // namespace

Job ReadJob(const std::vector<std::uint8_t>& stream) { return Reader(stream).Run(); }

}  // namespace pclstream
