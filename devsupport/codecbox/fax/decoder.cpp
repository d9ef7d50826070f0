#include "devsupport/codecbox/fax/decoder.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "devsupport/codecbox/fax/tables.h"
#include "devsupport/codecbox/codec_ops.h"

namespace codecbox {
namespace {

constexpr int kChangeSentinels = 3;

// Sets pixels [from, to) of a bilevel row to black.
void PaintBlack(std::uint8_t* row, int from, int to) {
  if (from >= to) return;
  int first = from >> 3;
  const int last = (to - 1) >> 3;
  const std::uint8_t head = static_cast<std::uint8_t>(0xFF >> (from & 7));
  const std::uint8_t tail = static_cast<std::uint8_t>(0xFF << (7 - ((to - 1) & 7)));
  if (first == last) {
    row[first] |= head & tail;
    return;
  }
  row[first++] |= head;
  if (last > first) std::memset(row + first, 0xFF, static_cast<std::size_t>(last - first));
  row[last] |= tail;
}

// Rows with at most this many changes are painted run by run.
constexpr int kFewChanges = 8;

// The running parity of a word's bits, most significant first: each bit of
// the result is the XOR of that bit and all bits before it.
inline std::uint64_t PrefixParity(std::uint64_t x) {
  x ^= x >> 1;
  x ^= x >> 2;
  x ^= x >> 4;
  x ^= x >> 8;
  x ^= x >> 16;
  x ^= x >> 32;
  return x;
}

}  // namespace

void FaxDecoder::Configure(int width, FaxMode mode) {
  width_ = width;
  rowBytes_ = FaxRowBytes(width);
  mode_ = mode;
  window_ = BitWindow{};
  seeking_ = mode != FaxMode::kMMR;
  next2d_ = mode == FaxMode::kMMR;
  zerosSeen_ = 0;
  untrusted_ = stopped_ = pageEnded_ = false;
  eolCount_ = 0;
  changes_.assign(static_cast<std::size_t>(width) + 1 + kChangeSentinels, width);
  reference_.assign(static_cast<std::size_t>(width) + 1 + kChangeSentinels, width);
  flips_.assign(static_cast<std::size_t>(width + 63) / 64 + 1, 0);
  referenceCount_ = 0;
  ResetRow();
}

void FaxDecoder::ResetRow() {
  rowStarted_ = false;
  pos_ = 0;
  colour_ = kFaxWhite;
  a0_ = -1;
  horizontal_ = 0;
  run_ = 0;
  refBase_ = 0;
  changeCount_ = 0;
}

void FaxDecoder::BitWindow::Refill() {
  if (bits <= 56 && end - in >= 8) {
    // Whole bytes up to the accumulator's top; the bits of the next byte that
    // come along are its own, so loading it again later changes nothing.
    std::uint64_t word;
    std::memcpy(&word, in, sizeof word);
    acc |= __builtin_bswap64(word) >> bits;
    const int take = (64 - bits) >> 3;
    in += take;
    bits += 8 * take;
    return;
  }
  while (bits <= 56 && in < end) {
    acc |= static_cast<std::uint64_t>(*in++) << (56 - bits);
    bits += 8;
  }
}

void FaxDecoder::DiscardInput() {
  window_.in = window_.end;
  window_.acc = 0;
  window_.bits = 0;
}

// A row painted from its changing elements: each change flips the colour from
// its pixel on, so a word of 64 pixels is the running parity of its changes'
// bits, carried on from the words before. One pass over the changes (they
// ascend), the words formed in the flip buffer and copied out whole.
void FaxDecoder::PaintRow(std::uint8_t* out, const std::int32_t* changes, int count) {
  if (count <= kFewChanges) {
    // Few runs (a blank row has none): cheaper painted one by one.
    std::memset(out, 0, static_cast<std::size_t>(rowBytes_));
    for (int i = 0; i < count; i += 2) PaintBlack(out, changes[i], i + 1 < count ? changes[i + 1] : width_);
    return;
  }
  std::uint64_t* words = flips_.data();
  const int wordCount = (width_ + 63) / 64;
  std::uint64_t carry = 0;  // all ones while the colour is black
  std::uint64_t flips = 0;
  int w = 0;
  auto emit = [&] {
    const std::uint64_t parity = PrefixParity(flips) ^ carry;
    carry = 0 - (parity & 1);  // the colour of the word's last pixel
    words[w++] = __builtin_bswap64(parity);
    flips = 0;
  };
  for (int i = 0; i < count; ++i) {
    const int c = changes[i];  // below the width
    while (w < (c >> 6)) emit();
    flips ^= std::uint64_t{1} << (63 - (c & 63));
  }
  while (w < wordCount) emit();
  std::memcpy(out, words, static_cast<std::size_t>(rowBytes_));
  if (width_ % 8) out[rowBytes_ - 1] &= static_cast<std::uint8_t>(0xFF00 >> (width_ % 8));
}

bool FaxDecoder::SeekEol() {
  BitWindow& w = window_;
  for (;;) {
    w.Refill();
    if (w.bits == 0) return false;
    const int lz = std::min(std::countl_zero(w.acc), 64);
    if (lz >= w.bits) {
      zerosSeen_ = std::min(zerosSeen_ + w.bits, 64);
      w.Skip(w.bits);
      continue;
    }
    if (zerosSeen_ + lz >= 11) {
      // The tag bit of an MR EOL must be there as well.
      if (mode_ == FaxMode::kMR && w.bits < lz + 2) {
        zerosSeen_ = std::min(zerosSeen_ + lz, 64);
        w.Skip(lz);
        if (w.in == w.end) return false;
        continue;
      }
      w.Skip(lz + 1);
      zerosSeen_ = 0;
      return true;
    }
    w.Skip(lz + 1);
    zerosSeen_ = 0;
  }
}

// What a lookup that found no run code means: an EOL or twelve 0 bits (taken
// from the input), too few bits yet, or an invalid code.
FaxDecoder::Step FaxDecoder::RunCodeEnd(BitWindow& w, int run) const {
  // Too few bits may only look invalid: wait for the rest.
  if (run == kFaxRunInvalid) return w.bits < kFaxBlackLookupBits ? Step::kNeedMore : Step::kInvalid;
  const int need = run == kFaxRunEol && mode_ == FaxMode::kMR ? 13 : 12;
  if (need > w.bits) return Step::kNeedMore;
  w.Skip(12);
  return run == kFaxRunEol ? Step::kEndsAtEol : Step::kEndsAtZeros;
}

// Adds a changing element to a row's list: a change at the width or beyond
// marks nothing inside the row, and one at the last one's place cancels it (a
// run of length 0). False when the list is full (positions ascend, so a sound
// row never fills it). A lambda, so that the list's count stays a local.
auto ChangeAppender(std::int32_t* changes, int& count, int width) {
  return [changes, &count, width](int at) {
    if (at >= width) return true;
    if (count > 0 && changes[count - 1] == at) {
      --count;
      return true;
    }
    if (count >= width) return false;
    changes[count++] = at;
    return true;
  };
}

FaxDecoder::Step FaxDecoder::Decode1D() {
  const FaxDecodeTables& t = kFaxDecodeTables;
  // The loop keeps the bits and the row in locals: stores into the change
  // list could otherwise alias the members.
  BitWindow w = window_;
  int pos = pos_, colour = colour_, count = changeCount_;
  bool started = rowStarted_;
  const int width = width_;
  const auto append = ChangeAppender(changes_.data(), count, width);
  Step step;
  for (;;) {
    if (w.bits < 16) w.Refill();
    const std::uint16_t e = colour == kFaxWhite ? t.white[w.Peek(kFaxWhiteLookupBits)]
                                                : t.black[w.Peek(kFaxBlackLookupBits)];
    const int run = FaxEntryRun(e), length = FaxEntryLength(e);
    if (run >= kFaxRunEol) {
      step = RunCodeEnd(w, run);
      break;
    }
    if (length > w.bits) {
      step = Step::kNeedMore;
      break;
    }
    w.Skip(length);
    pos += run;
    started = true;
    if (pos > width) {
      step = Step::kInvalid;
      break;
    }
    if (run < 64) {  // a terminating code ends the colour's run
      if (!append(pos)) {
        step = Step::kInvalid;
        break;
      }
      colour ^= 1;
    }
  }
  window_ = w;
  pos_ = pos;
  colour_ = colour;
  changeCount_ = count;
  rowStarted_ = started;
  return step;
}

template <bool kMmr>
FaxDecoder::Step FaxDecoder::Decode2DRow() {
  const FaxDecodeTables& t = kFaxDecodeTables;
  BitWindow w = window_;
  int a0 = a0_, colour = colour_, count = changeCount_, refBase = refBase_;
  int horizontal = horizontal_, run = run_, a1 = horizontalA1_;
  bool started = rowStarted_;
  const std::int32_t* const reference = reference_.data();
  const int referenceCount = referenceCount_;
  const int width = width_;
  const auto append = ChangeAppender(changes_.data(), count, width);
  Step step = Step::kInvalid;
  for (;;) {
    if (w.bits < 16) w.Refill();
    if (horizontal) {
      // The two runs of horizontal mode, a0a1 in a0's colour, then a1a2.
      const int c = horizontal == 1 ? colour : colour ^ 1;
      const std::uint16_t e = c == kFaxWhite ? t.white[w.Peek(kFaxWhiteLookupBits)]
                                             : t.black[w.Peek(kFaxBlackLookupBits)];
      const int r = FaxEntryRun(e), length = FaxEntryLength(e);
      if (r >= kFaxRunEol) {
        // An EOL or fill inside a row: MMR rows hold none.
        step = RunCodeEnd(w, r);
        if (kMmr && step != Step::kNeedMore) step = Step::kInvalid;
        break;
      }
      if (length > w.bits) {
        step = Step::kNeedMore;
        break;
      }
      w.Skip(length);
      run += r;
      if (run > width) break;
      if (r >= 64) continue;  // a make-up code: the run goes on
      if (horizontal == 1) {
        a1 = std::max(a0, 0) + run;
        if (a1 > width) break;
        horizontal = 2;
        run = 0;
        continue;
      }
      const int a2 = a1 + run;
      if (a2 > width || !append(a1) || !append(a2)) break;
      a0 = a2;
      horizontal = 0;
      run = 0;
    } else {
      const std::int16_t entry = t.modes[w.Peek(7)];
      const int mode = FaxModeOf(entry);
      const int length = FaxModeLength(entry);
      if (mode == kFaxModeNone) {
        if (w.bits < (kMmr ? 12 : 13)) {
          step = Step::kNeedMore;
          break;
        }
        const std::uint32_t code = w.Peek(12);
        if (code > 1) break;  // an extension or a broken code: invalid
        w.Skip(12);
        if (kMmr && started) break;  // an MMR row never holds an EOL: invalid
        step = code == 1 ? Step::kEndsAtEol : Step::kEndsAtZeros;
        break;
      }
      if (length > w.bits) {
        step = Step::kNeedMore;
        break;
      }
      w.Skip(length);
      started = true;
      while (reference[refBase] <= a0 && refBase < referenceCount) ++refBase;
      // b1: the first change on the reference row right of a0 of the colour
      // opposite to a0's; changes alternate colours starting with black.
      const int bi = refBase + ((refBase & 1) != colour);
      if (mode == kFaxModePass) {
        a0 = reference[bi + 1];
      } else if (mode == kFaxModeHorizontal) {
        horizontal = 1;
        run = 0;
        continue;
      } else {
        const int v = reference[bi] + mode;
        if (v < 0 || v < a0 || v > width || !append(v)) break;
        a0 = v;
        colour ^= 1;
      }
    }
    if (kMmr && a0 >= width) {
      step = Step::kComplete;
      break;
    }
  }
  window_ = w;
  a0_ = a0;
  colour_ = colour;
  changeCount_ = count;
  refBase_ = refBase;
  horizontal_ = horizontal;
  run_ = run;
  horizontalA1_ = a1;
  rowStarted_ = started;
  return step;
}

FaxDecoder::Step FaxDecoder::Decode2D() {
  return mode_ == FaxMode::kMMR ? Decode2DRow<true>() : Decode2DRow<false>();
}

bool FaxDecoder::RowCompletable() const {
  if (!rowStarted_) return false;
  if (next2d_) return !untrusted_ && a0_ == width_ && horizontal_ == 0;
  return pos_ == width_;
}

void FaxDecoder::DeliverRow(std::uint8_t* out, std::uint32_t& flags) {
  PaintRow(out, changes_.data(), changeCount_);
  std::swap(changes_, reference_);
  referenceCount_ = changeCount_;
  for (int i = 0; i < kChangeSentinels; ++i) reference_[referenceCount_ + i] = width_;
  flags |= kRowProduced | kRowComplete | (referenceCount_ > 0 ? kRowHasBlack : kRowBlank);
  eolCount_ = 0;
  ResetRow();
}

void FaxDecoder::ConcealRow(std::uint8_t* out, std::uint32_t& flags) {
  // The last row delivered, painted again from its changing elements.
  PaintRow(out, reference_.data(), referenceCount_);
  flags |= kRowProduced | kRowComplete | kRowConcealed | (referenceCount_ > 0 ? kRowHasBlack : kRowBlank);
  untrusted_ = true;
  eolCount_ = 0;
  ResetRow();
}

void FaxDecoder::HandleEol(std::uint32_t& flags) {
  if (mode_ == FaxMode::kMR) {
    next2d_ = Peek(1) == 0;
    Skip(1);
  }
  ResetRow();
  seeking_ = false;
  ++eolCount_;
  if (eolCount_ >= (mode_ == FaxMode::kMMR ? 1 : 3)) {
    // The end of the page: what follows in the data is no part of it.
    DiscardInput();
    eolCount_ = 0;
    pageEnded_ = true;
    flags |= kRowEndOfPage;
  }
}

std::uint32_t FaxDecoder::DecodeRow(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out,
                                    std::size_t outCap, std::size_t* consumed, std::size_t* produced) {
  *consumed = 0;
  *produced = 0;
  if (width_ <= 0 || !out || outCap < static_cast<std::size_t>(rowBytes_)) return kRowFatal;
  window_.in = in;
  window_.end = in + inLen;
  std::uint32_t flags = 0;
  if (stopped_ || pageEnded_) {
    if (inLen == 0) return kRowFinished;
    DiscardInput();
    *consumed = inLen;
    return 0;
  }
  for (;;) {
    if (seeking_) {
      if (!SeekEol()) break;
      HandleEol(flags);
      if (flags & kRowEndOfPage) break;
      continue;
    }
    const Step step = next2d_ ? Decode2D() : Decode1D();
    if (step == Step::kNeedMore) break;
    if (step == Step::kComplete) {
      DeliverRow(out, flags);
      break;
    }
    if (step == Step::kInvalid) {
      if (mode_ == FaxMode::kMMR) {
        DiscardInput();
        stopped_ = true;
        flags |= kRowConcealed;
        break;
      }
      ConcealRow(out, flags);
      seeking_ = true;
      zerosSeen_ = 0;
      eolCount_ = 0;
      break;
    }
    // The row ends at an EOL or at zero bits of fill.
    const bool hadRow = rowStarted_;
    if (hadRow) {
      if (RowCompletable()) {
        if (!next2d_) untrusted_ = false;
        DeliverRow(out, flags);
      } else {
        ConcealRow(out, flags);
      }
    }
    if (step == Step::kEndsAtZeros) {
      ResetRow();
      seeking_ = true;
      zerosSeen_ = 12;
    } else {
      HandleEol(flags);
    }
    if (hadRow || (flags & kRowEndOfPage)) break;
  }
  if (inLen == 0 && flags == 0) {
    // The data has ended: the codes left are all decoded. A row whose codes
    // are all there is delivered even when no EOL follows it.
    if (!RowCompletable()) return kRowFinished;
    if (!next2d_) untrusted_ = false;
    DeliverRow(out, flags);
  }
  *consumed = static_cast<std::size_t>(window_.in - in);
  if (flags & kRowProduced) *produced = static_cast<std::size_t>(rowBytes_);
  return flags & 0x1FF;
}

}  // namespace codecbox
