// Whether a subject or a message fits its template field, measured with the
// field's font on a memory DC like the screen.
#include "annotate/markup/cover_template_entry.h"

namespace markup {
namespace {

// A memory DC compatible with the screen with `font` selected, for measuring.
class MeasuringDC {
 public:
  explicit MeasuringDC(HFONT font) : dc_(CreateCompatibleDC(nullptr)), old_(SelectObject(dc_, font)) {}
  ~MeasuringDC() {
    SelectObject(dc_, old_);
    DeleteDC(dc_);
  }
  MeasuringDC(const MeasuringDC&) = delete;
  MeasuringDC& operator=(const MeasuringDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HDC dc_;
  HGDIOBJ old_;
};

int TextWidth(HDC dc, const std::string& text, std::size_t length) {
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(length), &size);
  return size.cx;
}

int WrappedHeight(HDC dc, const std::string& text, std::size_t length, RECT rect) {
  DrawText(dc, text.c_str(), static_cast<int>(length), &rect, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  return rect.bottom - rect.top;
}

// The longest start of a text of `length` bytes that `fits`, given that
// the whole does not: a start never needs less room than a shorter one, so
// halving finds what dropping one byte at a time from the end would, without
// measuring a long paste thousands of times.
template <typename Fits>
std::size_t LongestFitting(std::size_t length, Fits fits) {
  std::size_t low = 0, high = length;  // fits(low) holds (the empty text), fits(high) does not
  while (high - low > 1) {
    const std::size_t middle = low + (high - low) / 2;
    (fits(middle) ? low : high) = middle;
  }
  return low;
}

}  // namespace

bool SubjectFits(const CoverTemplateEntry* entry, const std::string& subject, bool room_for_one_more,
                 std::size_t* fitting) {
  if (entry == nullptr || !entry->has_subject) return true;
  MeasuringDC dc(entry->subject_font);
  int width = TextWidth(dc.get(), subject, subject.size());
  if (room_for_one_more) {
    TEXTMETRIC metrics{};
    GetTextMetrics(dc.get(), &metrics);
    width += metrics.tmMaxCharWidth;
  }
  const int usable = entry->subject_width;
  if (usable <= 0 || width <= usable) return true;
  auto fits = [&](std::size_t n) { return TextWidth(dc.get(), subject, n) <= usable; };
  // With room for one more, the subject itself may still fit.
  if (fitting != nullptr) *fitting = fits(subject.size()) ? subject.size() : LongestFitting(subject.size(), fits);
  return false;
}

bool MessageFits(const CoverTemplateEntry* entry, const std::string& message, std::size_t* fitting) {
  if (entry == nullptr || !entry->has_note) return true;
  MeasuringDC dc(entry->note_font);
  const RECT& rect = entry->note_rect;
  const int usable = rect.bottom - rect.top;
  if (rect.right - rect.left <= 0 || WrappedHeight(dc.get(), message, message.size(), rect) <= usable) return true;
  if (fitting != nullptr)
    *fitting = LongestFitting(message.size(),
                              [&](std::size_t n) { return WrappedHeight(dc.get(), message, n, rect) <= usable; });
  return false;
}

}  // namespace markup
