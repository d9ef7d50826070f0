// The call log, the work area and the plane a filter works on.
#include "platform/imagekit/edit_support.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <mutex>
#include <unordered_map>

namespace lumaro::kit {
namespace {

// Keeps a process-wide log of operation calls with a one-shot forced failure, and carries pixels
// between a bitmap record and the 8-bit plane that filters change. An operation first passes
// EnterCall, which logs it and may answer the armed failure. It then gets its rectangle from
// WorkArea, reads it with ReadArea and hands the changed plane to WriteArea, which maps colours
// back to the record's depth and palette. The log, its switch and the armed failure are shared by
// all threads, so they are touched only under log_lock.
std::mutex log_lock;
bool recording = false;
std::vector<std::string> calls;
// Empty means no failure is armed; the first call that matches the name uses it up.
std::string fail_name;
int fail_code = 0;

// Squared distance over the three channels. On a tie the lower index stays, since only a smaller
// distance replaces it; with no entries the answer is 0.
int Nearest(const RGBQUAD* pal, int colors, int b, int g, int r) {
  int best = 0, best_d = INT_MAX;
  for (int i = 0; i < colors; ++i) {
    int db = pal[i].rgbBlue - b, dg = pal[i].rgbGreen - g, dr = pal[i].rgbRed - r;
    int d = db * db + dg * dg + dr * dr;
    if (d < best_d) {
      best_d = d;
      best = i;
      if (d == 0) break;
    }
  }
  return best;
}

}  // namespace

// Clips the region to the image without reordering it: on a 100-wide image a region from 120 to
// 150 gives left 120 and right 100, which RunOnArea takes as empty.
RECT WorkArea(const KitBitmap* b) {
  RECT whole{0, 0, b->width, b->height};
  const Region* r = RegionOf(b);
  if (!r) return whole;
  return RECT{std::max<LONG>(r->rect.left, 0), std::max<LONG>(r->rect.top, 0), std::min<LONG>(r->rect.right, b->width),
              std::min<LONG>(r->rect.bottom, b->height)};
}

int EnterCall(const char* name, std::initializer_list<int> parameters) {
  std::lock_guard<std::mutex> guard(log_lock);
  if (recording) {
    std::string line = name;
    for (int v : parameters) line += " " + std::to_string(v);
    calls.push_back(line);
  }
  // Tested after logging, so a forced failure still shows in the log. The name is cleared first,
  // so the next call of that name runs.
  if (!fail_name.empty() && fail_name == name) {
    fail_name.clear();
    return fail_code;
  }
  return kKitSuccess;
}

int ForcedFailure(const char* name) {
  std::lock_guard<std::mutex> guard(log_lock);
  if (!fail_name.empty() && fail_name == name) {
    fail_name.clear();
    return fail_code;
  }
  return kKitSuccess;
}

Plane ReadArea(const KitBitmap* b, const RECT& area) {
  Plane p;
  p.width = area.right - area.left;
  p.height = area.bottom - area.top;
  // In a grey ramp the index is the level itself, so rows can be copied as they are in one
  // channel.
  const bool grey = b->bits_per_pixel == 8 && IsGreyRamp(b->palette, b->colors);
  p.channels = grey ? 1 : 3;
  p.px.resize(static_cast<size_t>(p.width) * p.height * p.channels);
  // Holds a full record row, because RowToBgr converts from column 0 and the area is cut out
  // afterwards.
  std::vector<std::uint8_t> bgr(static_cast<size_t>(b->width) * 3);
  for (int y = 0; y < p.height; ++y) {
    const std::uint8_t* row = RowOf(b, area.top + y);
    std::uint8_t* out = p.At(0, y);
    if (grey) {
      std::memcpy(out, row + area.left, static_cast<size_t>(p.width));
      continue;
    }
    if (b->bits_per_pixel == 24) {
      std::memcpy(out, row + static_cast<size_t>(area.left) * 3, static_cast<size_t>(p.width) * 3);
      continue;
    }
    RowToBgr(b, row, bgr.data(), b->width);
    std::memcpy(out, bgr.data() + static_cast<size_t>(area.left) * 3, static_cast<size_t>(p.width) * 3);
  }
  return p;
}

void WriteArea(KitBitmap* b, const RECT& area, const Plane& plane, int rows) {
  // At has no const form; nothing is written through this reference.
  Plane& p = const_cast<Plane&>(plane);
  const int bpp = b->bits_per_pixel;
  // The default -1 means the whole plane, while 0 writes nothing. A filter stopped at row 32
  // passes 32, and rows 0 to 31 are written.
  if (rows < 0 || rows > p.height) rows = p.height;
  // Nearest entries are looked up once for each colour met.
  std::unordered_map<std::uint32_t, int> cache;
  for (int y = 0; y < rows; ++y) {
    std::uint8_t* row = RowOf(b, area.top + y);
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* v = p.At(x, y);
      const int bl = v[0], g = p.channels == 3 ? v[1] : v[0], r = p.channels == 3 ? v[2] : v[0];
      const int dx = area.left + x;
      switch (bpp) {
        // The fourth byte of the pixel keeps its old value.
        case 32: row[dx * 4] = static_cast<std::uint8_t>(bl); row[dx * 4 + 1] = static_cast<std::uint8_t>(g);
                 row[dx * 4 + 2] = static_cast<std::uint8_t>(r); break;
        case 24: row[dx * 3] = static_cast<std::uint8_t>(bl); row[dx * 3 + 1] = static_cast<std::uint8_t>(g);
                 row[dx * 3 + 2] = static_cast<std::uint8_t>(r); break;
        // Five bits a channel, low byte first: red 255, green 128, blue 0 gives 31, 16, 0, the
        // word 0x7E00, stored as 00 7E.
        case 16: {
          unsigned w = ((r >> 3) << 10) | ((g >> 3) << 5) | (bl >> 3);
          row[dx * 2] = static_cast<std::uint8_t>(w);
          row[dx * 2 + 1] = static_cast<std::uint8_t>(w >> 8);
          break;
        }
        case 8:
          // A one-channel plane comes from a grey-ramp record, so the level is already the index
          // and needs no search.
          if (p.channels == 1) {
            row[dx] = static_cast<std::uint8_t>(bl);
            break;
          }
          [[fallthrough]];
        default: {
          int index;
          if (bpp == 1) {
            // The 50 % threshold, then the palette entry of that shade.
            const bool light = r * 299 + g * 587 + bl * 114 >= 128000;
            // Works with either palette order: entry 0 is taken if its shade matches, else entry
            // 1. Grey 128 weighs 128000 and is light, 127 is dark.
            index = IsLight(b->palette[0]) == light ? 0 : 1;
          } else {
            const std::uint32_t key = (static_cast<std::uint32_t>(r) << 16) | (g << 8) | bl;
            auto found = cache.find(key);
            if (found == cache.end()) found = cache.emplace(key, Nearest(b->palette, b->colors, bl, g, r)).first;
            index = found->second;
          }
          SetIndex(row, dx, bpp, static_cast<std::uint8_t>(index));
        }
      }
    }
  }
}

}  // namespace lumaro::kit

extern "C" {

// Clears the log when switching off as well as on, so it must be read before recording is stopped.
void KitRecordCalls(int on) {
  std::lock_guard<std::mutex> guard(lumaro::kit::log_lock);
  lumaro::kit::recording = on != 0;
  lumaro::kit::calls.clear();
}

int KitCallCount() {
  std::lock_guard<std::mutex> guard(lumaro::kit::log_lock);
  return static_cast<int>(lumaro::kit::calls.size());
}

// An index out of range gives an empty text. Otherwise the pointer is into the log's own string,
// so copy it before the log is cleared or grows.
const char* KitCallAt(int index) {
  std::lock_guard<std::mutex> guard(lumaro::kit::log_lock);
  if (index < 0 || index >= static_cast<int>(lumaro::kit::calls.size())) return "";
  return lumaro::kit::calls[static_cast<size_t>(index)].c_str();
}

// Replaces a failure armed earlier; a null or empty name disarms it.
void KitFailNext(const char* operation, int code) {
  std::lock_guard<std::mutex> guard(lumaro::kit::log_lock);
  lumaro::kit::fail_name = operation ? operation : "";
  lumaro::kit::fail_code = code;
}

}  // extern "C"
