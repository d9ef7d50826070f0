#include "platform/device/sim/pcl_print.h"

#include <algorithm>
#include <optional>

#include "platform/device/sim/pcl_rows.h"

namespace lumaro::device::sim::pcl {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kFormFeed = 0x0C;
constexpr long long kValueLimit = 1'000'000'000'000LL;  // values saturate here
// The raster width when a job sets none: eight inches.
constexpr int kDefaultWidthInches = 8;

// One component of the raster configuration.
struct Component {
  int x_dpi = 300, y_dpi = 300;
  int bits = 1;  // bit planes a row: the levels' bits
  Colourant colourant = kBlack;
};

// A parsed parameterized escape's one parameter.
struct Command {
  char kind = 0;   // '*', '&', '%', '(' ...
  char group = 0;  // 'b', 'r', ... (none for '%')
  char letter = 0; // the parameter, upper case
  long long value = 0;
  std::size_t offset = 0;  // of the escape
};

struct Failure {
  std::string what;
  std::size_t offset;
};

class Reader {
 public:
  Reader(std::span<const std::uint8_t> job, const PageSink& sink) : in_(job), sink_(sink) {}

  PrintedJob Run() {
    try {
      while (at_ < in_.size()) Step();
      EndPage();
    } catch (const Failure& f) {
      out_.fault = f.what;
      out_.fault_offset = f.offset;
    }
    return std::move(out_);
  }

 private:
  [[noreturn]] void Fail(const std::string& what, std::size_t offset) { throw Failure{what, offset}; }

  void Step() {
    std::uint8_t b = in_[at_];
    if (b == kEsc) return Escape();
    if (b == kFormFeed) {
      ++at_;
      return EndPage();
    }
    if (b == '@' && LineStartsWith("@PJL")) {
      while (at_ < in_.size() && in_[at_] != '\n' && in_[at_] != kEsc) ++at_;
      return;
    }
    ++at_;  // text and control bytes: nothing of the raster
  }

  bool LineStartsWith(const char* word) const {
    for (std::size_t k = 0; word[k]; ++k)
      if (at_ + k >= in_.size() || in_[at_ + k] != static_cast<std::uint8_t>(word[k])) return false;
    return true;
  }

  void Escape() {
    const std::size_t start = at_;
    if (at_ + 1 >= in_.size()) Fail("truncated escape", start);
    std::uint8_t c = in_[at_ + 1];
    if (c >= 33 && c <= 47) return Parameterized(start, static_cast<char>(c));
    if (c >= 48 && c <= 126) {
      at_ += 2;
      if (c == 'E') {
        ++out_.resets;
        Reset();
      }
      return;
    }
    Fail("unknown escape 0x" + Hex(c), start);
  }

  void Parameterized(std::size_t start, char kind) {
    at_ += 2;
    char group = 0;
    if (kind != '%') {
      if (at_ >= in_.size()) Fail("truncated escape", start);
      std::uint8_t g = in_[at_++];
      if (g < 96 || g > 126) Fail("unknown escape group 0x" + Hex(g), start);
      group = static_cast<char>(g);
    }
    for (;;) {
      long long value = Value(start);
      if (at_ >= in_.size()) Fail("truncated escape", start);
      std::uint8_t p = in_[at_++];
      bool combined = p >= 96 && p <= 126;
      if (!combined && (p < 64 || p > 94)) Fail("unknown escape parameter 0x" + Hex(p), start);
      Command command{kind, group, static_cast<char>(combined ? p - 32 : p), value, start};
      Apply(command);
      // A combined parameter that the next escape (or the job's end)
      // follows ends the command, as writers put plane after plane so.
      if (!combined || at_ >= in_.size() || in_[at_] == kEsc) return;
    }
  }

  // A value field: an optional sign, digits, an optional fraction (dropped).
  long long Value(std::size_t start) {
    bool negative = false;
    if (at_ < in_.size() && (in_[at_] == '+' || in_[at_] == '-')) negative = in_[at_++] == '-';
    long long v = 0;
    while (at_ < in_.size() && in_[at_] >= '0' && in_[at_] <= '9') v = std::min(kValueLimit, v * 10 + (in_[at_++] - '0'));
    if (at_ < in_.size() && in_[at_] == '.') {
      ++at_;
      while (at_ < in_.size() && in_[at_] >= '0' && in_[at_] <= '9') ++at_;
    }
    if (at_ >= in_.size()) Fail("truncated escape", start);
    return negative ? -v : v;
  }

  // The data bytes that follow a parameter that carries them.
  std::span<const std::uint8_t> Data(const Command& c) {
    if (c.value < 0 || static_cast<unsigned long long>(c.value) > in_.size() - at_)
      Fail("data count " + std::to_string(c.value) + " past the stream", c.offset);
    auto data = in_.subspan(at_, static_cast<std::size_t>(c.value));
    at_ += data.size();
    return data;
  }

  void Apply(const Command& c) {
    const bool data = c.letter == 'W' || (c.kind == '*' && c.group == 'b' && c.letter == 'V') ||
                      (c.kind == '&' && c.group == 'p' && c.letter == 'X');
    if (c.kind == '%' && c.letter == 'X') return Exit();
    if (c.kind == '*' && c.group == 'b') return RasterData(c, data);
    if (c.kind == '*' && c.group == 'g' && c.letter == 'W') return Configure(c, Data(c));
    if (data) {
      Data(c);
      return;
    }
    if (c.kind == '*' && c.group == 'r') return RasterControl(c);
    if (c.kind == '*' && c.group == 't' && c.letter == 'R') {
      if (c.value < 1 || c.value > kMaxResolution) Fail("raster resolution " + std::to_string(c.value), c.offset);
      if (in_raster_) return;
      simple_dpi_ = static_cast<int>(c.value);
      if (!configured_) SimpleLayout();
      return;
    }
    if (c.kind == '&' && c.group == 'l' && c.letter == 'H' && c.value == 0) return EndPage();
  }

  void RasterData(const Command& c, bool data) {
    switch (c.letter) {
      case 'M':
        if (c.value != 0 && c.value != 1 && c.value != 2 && c.value != 3 && c.value != 9)
          Fail("compression method " + std::to_string(c.value), c.offset);
        method_ = static_cast<int>(c.value);
        return;
      case 'S':
        if (c.value == 0) ClearSeeds();
        return;
      case 'Y':
        if (c.value > 0) {
          if (!in_raster_) StartRaster(c.offset);
          MoveDown(c.value, c.offset);
        }
        return;
      case 'V':
      case 'W': return Plane(c, Data(c), c.letter == 'W');
      default:
        if (data) Data(c);
        return;
    }
  }

  void RasterControl(const Command& c) {
    switch (c.letter) {
      case 'A': return StartRaster(c.offset);
      case 'B':
      case 'C': in_raster_ = false; return;
      case 'S':
        if (c.value < 1 || c.value > kMaxWidthDots)
          Fail("raster width " + std::to_string(c.value) + " past the device's " + std::to_string(kMaxWidthDots),
               c.offset);
        width_ = static_cast<int>(c.value);
        return;
      case 'U': return PlaneCount(c);
      default: return;
    }
  }

  // "ESC*r#U": 1 black, -3 cyan, magenta and yellow, -4 black and those.
  void PlaneCount(const Command& c) {
    if (in_raster_) return;
    static constexpr Colourant kThree[] = {kCyan, kMagenta, kYellow};
    static constexpr Colourant kFour[] = {kBlack, kCyan, kMagenta, kYellow};
    std::span<const Colourant> order;
    if (c.value == 1) order = std::span(kFour, 1);
    else if (c.value == -3) order = kThree;
    else if (c.value == -4) order = kFour;
    else Fail("planes " + std::to_string(c.value), c.offset);
    components_.clear();
    for (Colourant colourant : order) components_.push_back({simple_dpi_, simple_dpi_, 1, colourant});
    configured_ = false;
    ClearSeeds();
  }

  void SimpleLayout() {
    for (Component& k : components_) k.x_dpi = k.y_dpi = simple_dpi_;
  }

  // Configure raster data: u8 format (1 or 2), u8 count, per component its
  // horizontal and vertical resolutions and its levels, big-endian 16 bits.
  void Configure(const Command& c, std::span<const std::uint8_t> d) {
    if (in_raster_) return;  // as with every raster setting: not inside raster graphics
    if (d.size() < 2 || (d[0] != 1 && d[0] != 2)) Fail("raster configuration format", c.offset);
    const std::size_t count = d[1];
    if (d.size() != 2 + 6 * count) Fail("raster configuration of " + std::to_string(d.size()) + " bytes", c.offset);
    std::vector<Colourant> order;
    switch (count) {
      case 1: order = {kBlack}; break;
      case 3: order = {kCyan, kMagenta, kYellow}; break;
      case 4: order = d[0] == 1 ? std::vector{kCyan, kMagenta, kYellow, kBlack} : std::vector{kBlack, kCyan, kMagenta, kYellow}; break;
      case 6: order = {kBlack, kCyan, kMagenta, kYellow, kCyan, kMagenta}; break;  // light inks as their hues
      default: Fail("raster configuration of " + std::to_string(count) + " components", c.offset);
    }
    std::vector<Component> next;
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint8_t* at = d.data() + 2 + 6 * k;
      int x = at[0] << 8 | at[1], y = at[2] << 8 | at[3], levels = at[4] << 8 | at[5];
      if (x < 1 || y < 1 || x > kMaxResolution || y > kMaxResolution)
        Fail("raster resolution " + std::to_string(x) + "x" + std::to_string(y), c.offset);
      if (levels < 2 || levels > 256) Fail("raster levels " + std::to_string(levels), c.offset);
      int bits = 0;
      while ((1 << bits) < levels) ++bits;
      next.push_back({x, y, bits, order[k]});
    }
    components_ = std::move(next);
    configured_ = true;
    ClearSeeds();
  }

  // The planes of the current configuration: per component, its rows
  // within a row of the coarsest, each as its bit planes.
  struct PlaneSlot {
    Component component;  // a copy: the slots live as long as the raster
    int sub_row;
    std::size_t bytes;
  };

  void StartRaster(std::size_t offset) {
    if (components_.empty()) components_.push_back({simple_dpi_, simple_dpi_, 1, kBlack});
    int ref_x = kMaxResolution, ref_y = kMaxResolution, fine_x = 1, fine_y = 1;
    for (const Component& k : components_) {
      ref_x = std::min(ref_x, k.x_dpi), ref_y = std::min(ref_y, k.y_dpi);
      fine_x = std::max(fine_x, k.x_dpi), fine_y = std::max(fine_y, k.y_dpi);
    }
    if (!page_) {
      page_.emplace();
      page_->x_dpi = fine_x, page_->y_dpi = fine_y;
      cursor_ = 0;
    }
    const int width = width_ ? width_ : kDefaultWidthInches * ref_x;
    slots_.clear();
    for (const Component& k : components_) {
      if (page_->x_dpi % k.x_dpi || page_->y_dpi % k.y_dpi || k.y_dpi % ref_y || k.x_dpi % ref_x)
        Fail("raster resolution " + std::to_string(k.x_dpi) + "x" + std::to_string(k.y_dpi) +
                 " off the page's grid", offset);
      const long long dots = static_cast<long long>(width) * (k.x_dpi / ref_x);
      const long long grid = dots * (page_->x_dpi / k.x_dpi);
      if (grid > kMaxWidthDots) Fail("raster width " + std::to_string(grid) + " past the device's " + std::to_string(kMaxWidthDots), offset);
      for (int r = 0; r < k.y_dpi / ref_y; ++r)
        for (int b = 0; b < k.bits; ++b) slots_.push_back({k, r, static_cast<std::size_t>((dots + 7) / 8)});
      if (page_->width == 0 || grid > page_->width) WidenPage(static_cast<int>(grid));
    }
    page_->planes = std::max(page_->planes, static_cast<int>(slots_.size()));
    rows_per_row_ = page_->y_dpi / ref_y;
    seeds_.assign(slots_.size(), {});
    for (std::size_t s = 0; s < slots_.size(); ++s) seeds_[s].assign(slots_[s].bytes, 0);
    next_plane_ = 0;
    in_raster_ = true;
  }

  void WidenPage(int width) {
    PrintedPage wider;
    wider.width = width;
    const std::size_t bytes = wider.RowBytes(), old = page_->RowBytes();
    for (int c = 0; c < kColourants; ++c) {
      wider.ink[c].assign(bytes * static_cast<std::size_t>(page_->rows), 0);
      for (int y = 0; y < page_->rows && old > 0; ++y)
        std::copy_n(page_->ink[c].begin() + static_cast<std::ptrdiff_t>(old * y), old,
                    wider.ink[c].begin() + static_cast<std::ptrdiff_t>(bytes * y));
      page_->ink[c] = std::move(wider.ink[c]);
    }
    page_->width = width;
  }

  void ClearSeeds() {
    for (auto& s : seeds_) std::fill(s.begin(), s.end(), 0);
    next_plane_ = 0;
  }

  void MoveDown(long long rows, std::size_t offset) {
    const long long next = cursor_ + rows * rows_per_row_;
    if (next > kMaxPageRows) Fail("page longer than " + std::to_string(kMaxPageRows) + " rows", offset);
    cursor_ = static_cast<int>(next);
    ClearSeeds();
  }

  void Plane(const Command& c, std::span<const std::uint8_t> data, bool ends_row) {
    if (!in_raster_) StartRaster(c.offset);
    if (next_plane_ < slots_.size()) {
      if (!DecodeRow(method_, data, seeds_[next_plane_]))
        Fail("raster row longer than its width (" + std::to_string(slots_[next_plane_].bytes) + " bytes)", c.offset);
      ++next_plane_;
    }
    if (ends_row) EndRow(c.offset);
  }

  void EndRow(std::size_t offset) {
    // The planes the row left out are blank.
    for (std::size_t s = next_plane_; s < seeds_.size(); ++s) std::fill(seeds_[s].begin(), seeds_[s].end(), 0);
    next_plane_ = 0;
    if (cursor_ + rows_per_row_ > kMaxPageRows) Fail("page longer than " + std::to_string(kMaxPageRows) + " rows", offset);
    Lengthen(cursor_ + rows_per_row_);
    for (std::size_t s = 0; s < slots_.size(); ++s) {
      const Component& k = slots_[s].component;
      const int rows = page_->y_dpi / k.y_dpi;
      const int y = cursor_ + slots_[s].sub_row * rows;
      for (int r = 0; r < rows; ++r) Lay(seeds_[s], k.colourant, page_->x_dpi / k.x_dpi, y + r);
    }
    cursor_ += rows_per_row_;
  }

  void Lengthen(int rows) {
    if (rows <= page_->rows) return;
    for (auto& plane : page_->ink) plane.resize(page_->RowBytes() * static_cast<std::size_t>(rows), 0);
    page_->rows = rows;
  }

  // ORs a plane's dots, each `scale` grid dots wide, into grid row y.
  void Lay(const std::vector<std::uint8_t>& dots, Colourant colourant, int scale, int y) {
    std::uint8_t* row = page_->ink[colourant].data() + page_->RowBytes() * static_cast<std::size_t>(y);
    const std::size_t bytes = page_->RowBytes();
    if (scale == 1) {
      for (std::size_t i = 0; i < dots.size() && i < bytes; ++i) row[i] |= dots[i];
      return;
    }
    const int width = page_->width;
    for (std::size_t i = 0; i < dots.size(); ++i) {
      if (!dots[i]) continue;
      for (int bit = 0; bit < 8; ++bit) {
        if (!(dots[i] & (0x80 >> bit))) continue;
        const int x0 = static_cast<int>(i * 8 + static_cast<std::size_t>(bit)) * scale;
        for (int x = x0; x < x0 + scale && x < width; ++x) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
  }

  void EndPage() {
    in_raster_ = false;
    if (!page_) return;
    ++out_.pages;
    PrintedPage page = std::move(*page_);
    page_.reset();
    sink_(std::move(page));
    cursor_ = 0;
  }

  void Reset() {
    EndPage();
    components_.clear();
    configured_ = false;
    simple_dpi_ = 75;
    width_ = 0;
    method_ = 0;
    seeds_.clear();
    slots_.clear();
  }

  void Exit() {
    ++out_.exits;
    Reset();
  }

  static std::string Hex(std::uint8_t b) {
    const char* digits = "0123456789ABCDEF";
    return {digits[b >> 4], digits[b & 15]};
  }

  std::span<const std::uint8_t> in_;
  const PageSink& sink_;
  std::size_t at_ = 0;
  PrintedJob out_;
  std::optional<PrintedPage> page_;
  std::vector<Component> components_;
  bool configured_ = false;  // by configure raster data, not by "ESC*r#U"
  int simple_dpi_ = 75;
  int width_ = 0;
  int method_ = 0;
  bool in_raster_ = false;
  std::vector<PlaneSlot> slots_;
  std::vector<std::vector<std::uint8_t>> seeds_;
  std::size_t next_plane_ = 0;
  int rows_per_row_ = 1;
  int cursor_ = 0;  // the next grid row of the page
};

}  // namespace

bool PrintedPage::Inked(Colourant c) const {
  return std::any_of(ink[c].begin(), ink[c].end(), [](std::uint8_t b) { return b != 0; });
}

PrintedJob ReadPrintJob(std::span<const std::uint8_t> job, const PageSink& sink) { return Reader(job, sink).Run(); }

}  // namespace lumaro::device::sim::pcl
