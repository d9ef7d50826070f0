// The fax decoder's code loops: the bit window, EOL search, and the
// one- and two-dimensional codes of a row turned into its changing elements.
#include <algorithm>
#include <bit>
#include <cstring>

#include "devsupport/codecbox/fax/decoder.h"
#include "devsupport/codecbox/fax/row_painter.h"
#include "devsupport/codecbox/fax/tables.h"

namespace codecbox {
namespace {

// Adds a changing element to a row's list and its flips: a change at the
// width or beyond marks nothing inside the row, and one at the last one's
// place cancels it (a run of length 0). Positions never go back (each code
// starts at a0 or after it, and the loops refuse a change left of a0), so
// the list holds at most `width` distinct positions. A lambda, so that the
// list's count stays a local.
auto ChangeAppender(std::int32_t* changes, std::uint64_t* flips, int& count, int width) {
  return [changes, flips, &count, width](int at) {
    if (at >= width) return;
    ToggleFlip(flips, at);
    if (count > 0 && changes[count - 1] == at) {
      --count;
    } else {
      changes[count++] = at;
    }
  };
}

}  // namespace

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

FaxDecoder::Step FaxDecoder::Decode1D() {
  const FaxDecodeTables& t = kFaxDecodeTables;
  // The loop keeps the bits and the row in locals: stores into the change
  // list could otherwise alias the members.
  BitWindow w = window_;
  int pos = pos_, colour = colour_, count = changeCount_;
  bool started = rowStarted_;
  const int width = width_;
  const auto append = ChangeAppender(changes_.data(), flips_.data(), count, width);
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
      append(pos);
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

// b1 is kept as its index on the reference row: the first change right of
// a0 of the colour opposite to a0's. Changes alternate colours starting with
// black, so that index has a0's colour as its parity, and each mode moves it
// by a step or two: no search from the row's start. A row has started once
// a0 is on it (a0 >= 0) or its horizontal mode is under way.
template <bool kMmr>
FaxDecoder::Step FaxDecoder::Decode2DRow() {
  const FaxDecodeTables& t = kFaxDecodeTables;
  BitWindow w = window_;
  int a0 = a0_, colour = colour_, count = changeCount_, b = b1Index_;
  const std::int32_t* const reference = reference_.data();
  const int referenceCount = referenceCount_;
  const int width = width_;
  const auto append = ChangeAppender(changes_.data(), flips_.data(), count, width);
  // Past the reference row's changes every entry reads as the width; b stays
  // on the first or second of them, so that b + 1 is one too.
  const auto clampB = [&] {
    if (b > referenceCount) b = referenceCount + ((referenceCount ^ colour) & 1);
  };
  const auto seekB = [&] {
    while (b < referenceCount && reference[b] <= a0) b += 2;
  };
  Step step = Step::kInvalid;
  // Horizontal mode: the runs a0a1 in a0's colour and a1a2, taken up again
  // where an earlier call ran out of bits. False when the row stops there.
  int horizontal = horizontal_, run = run_, a1 = horizontalA1_;
  const auto horizontalRuns = [&] {
    for (;;) {
      if (w.bits < 16) w.Refill();
      const int c = horizontal == 1 ? colour : colour ^ 1;
      const std::uint16_t e = c == kFaxWhite ? t.white[w.Peek(kFaxWhiteLookupBits)]
                                             : t.black[w.Peek(kFaxBlackLookupBits)];
      const int r = FaxEntryRun(e), length = FaxEntryLength(e);
      if (r >= kFaxRunEol) {
        // An EOL or fill inside a row: MMR rows hold none.
        step = RunCodeEnd(w, r);
        if (kMmr && step != Step::kNeedMore) step = Step::kInvalid;
        return false;
      }
      if (length > w.bits) {
        step = Step::kNeedMore;
        return false;
      }
      w.Skip(length);
      run += r;
      if (run > width) return false;
      if (r >= 64) continue;  // a make-up code: the run goes on
      if (horizontal == 1) {
        a1 = std::max(a0, 0) + run;
        if (a1 > width) return false;
        horizontal = 2;
        run = 0;
        continue;
      }
      const int a2 = a1 + run;
      if (a2 > width) return false;
      append(a1);
      append(a2);
      a0 = a2;
      horizontal = 0;
      run = 0;
      seekB();
      return true;
    }
  };
  if (horizontal == 0 || horizontalRuns()) {
    for (;;) {
      if (kMmr && a0 >= width) {
        step = Step::kComplete;
        break;
      }
      if (w.bits < 16) w.Refill();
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
        if (kMmr && a0 >= 0) break;  // an MMR row never holds an EOL: invalid
        step = code == 1 ? Step::kEndsAtEol : Step::kEndsAtZeros;
        break;
      }
      if (length > w.bits) {
        step = Step::kNeedMore;
        break;
      }
      w.Skip(length);
      if (mode <= 3) {
        // Vertical: a1 within three of b1.
        const int v = reference[b] + mode;
        if (v < std::max(a0, 0) || v > width) break;
        append(v);
        a0 = v;
        colour ^= 1;
        // The next b1 has the other colour: for a1 left of b1 the change
        // before b1 when that lies right of a1, else the one after b1, which
        // lies right of a1 unless a1 went right past it. Chosen without a
        // branch: which it is follows the picture.
        const bool back = (mode < 0) & (b > 0) & (reference[b > 0 ? b - 1 : 0] > a0);
        b += back ? -1 : 1;
        if (b < referenceCount && reference[b] <= a0) seekB();
        clampB();
      } else if (mode == kFaxModePass) {
        // a0 to b2; b1 two on, right of b2.
        a0 = reference[b + 1];
        b += 2;
        clampB();
      } else {
        horizontal = 1;
        run = 0;
        if (!horizontalRuns()) break;
      }
    }
  }
  window_ = w;
  rowStarted_ = rowStarted_ || a0 >= 0 || horizontal != 0;
  a0_ = a0;
  colour_ = colour;
  changeCount_ = count;
  b1Index_ = b;
  horizontal_ = horizontal;
  run_ = run;
  horizontalA1_ = a1;
  return step;
}

FaxDecoder::Step FaxDecoder::Decode2D() {
  return mode_ == FaxMode::kMMR ? Decode2DRow<true>() : Decode2DRow<false>();
}

}  // namespace codecbox
