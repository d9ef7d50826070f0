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

void PaintChanges(std::uint8_t* row, int rowBytes, int width, const std::int32_t* changes, int count) {
  std::memset(row, 0, static_cast<std::size_t>(rowBytes));
  for (int i = 0; i < count; i += 2) PaintBlack(row, changes[i], i + 1 < count ? changes[i + 1] : width);
}

}  // namespace

void FaxDecoder::Configure(int width, FaxMode mode) {
  width_ = width;
  rowBytes_ = FaxRowBytes(width);
  mode_ = mode;
  acc_ = 0;
  bits_ = 0;
  seeking_ = mode != FaxMode::kMMR;
  next2d_ = mode == FaxMode::kMMR;
  zerosSeen_ = 0;
  untrusted_ = stopped_ = pageEnded_ = false;
  eolCount_ = 0;
  changes_.assign(static_cast<std::size_t>(width) + 1 + kChangeSentinels, width);
  reference_.assign(static_cast<std::size_t>(width) + 1 + kChangeSentinels, width);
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

void FaxDecoder::Refill() {
  if (bits_ <= 56 && end_ - in_ >= 8) {
    // Whole bytes up to the accumulator's top; the bits of the next byte that
    // come along are its own, so loading it again later changes nothing.
    std::uint64_t w;
    std::memcpy(&w, in_, sizeof w);
    acc_ |= __builtin_bswap64(w) >> bits_;
    const int take = (64 - bits_) >> 3;
    in_ += take;
    bits_ += 8 * take;
    return;
  }
  while (bits_ <= 56 && in_ < end_) {
    acc_ |= static_cast<std::uint64_t>(*in_++) << (56 - bits_);
    bits_ += 8;
  }
}

void FaxDecoder::DiscardInput() {
  in_ = end_;
  acc_ = 0;
  bits_ = 0;
}

// A change at the width or beyond marks nothing inside the row; a change at
// the last one's place cancels it (a run of length 0).
bool FaxDecoder::AppendChange(int pos) {
  if (pos >= width_) return true;
  if (changeCount_ > 0 && changes_[changeCount_ - 1] == pos) {
    --changeCount_;
    return true;
  }
  if (changeCount_ >= width_) return false;
  changes_[changeCount_++] = pos;
  return true;
}

bool FaxDecoder::SeekEol() {
  for (;;) {
    Refill();
    if (bits_ == 0) return false;
    const int lz = std::min(std::countl_zero(acc_), 64);
    if (lz >= bits_) {
      zerosSeen_ = std::min(zerosSeen_ + bits_, 64);
      Skip(bits_);
      continue;
    }
    if (zerosSeen_ + lz >= 11) {
      // The tag bit of an MR EOL must be there as well.
      if (mode_ == FaxMode::kMR && bits_ < lz + 2) {
        zerosSeen_ = std::min(zerosSeen_ + lz, 64);
        Skip(lz);
        if (in_ == end_) return false;
        continue;
      }
      Skip(lz + 1);
      zerosSeen_ = 0;
      return true;
    }
    Skip(lz + 1);
    zerosSeen_ = 0;
  }
}

FaxDecoder::Step FaxDecoder::Decode1D() {
  const FaxDecodeTables& t = FaxTables();
  for (;;) {
    if (bits_ < 16) Refill();
    const FaxRunEntry& e = colour_ == kFaxWhite ? t.entries[t.whiteNumbers[Peek(kFaxWhiteLookupBits)]]
                                                : t.entries[t.blackNumbers[Peek(kFaxBlackLookupBits)]];
    // Too few bits may only look invalid: wait for the rest.
    if (e.kind == kFaxInvalidCode) return bits_ < kFaxBlackLookupBits ? Step::kNeedMore : Step::kInvalid;
    const int need = e.kind == kFaxEolCode && mode_ == FaxMode::kMR ? 13 : e.length;
    if (need > bits_) return Step::kNeedMore;
    Skip(e.length);
    switch (e.kind) {
      case kFaxTerminating:
        pos_ += e.run;
        rowStarted_ = true;
        if (pos_ > width_ || !AppendChange(pos_)) return Step::kInvalid;
        colour_ ^= 1;
        break;
      case kFaxMakeUp:
        pos_ += e.run;
        rowStarted_ = true;
        if (pos_ > width_) return Step::kInvalid;
        break;
      case kFaxEolCode:
        return Step::kEndsAtEol;
      default:
        return Step::kEndsAtZeros;
    }
  }
}

FaxDecoder::Step FaxDecoder::Decode2D() {
  const FaxDecodeTables& t = FaxTables();
  const bool mmr = mode_ == FaxMode::kMMR;
  for (;;) {
    if (bits_ < 16) Refill();
    if (horizontal_) {
      const int colour = horizontal_ == 1 ? colour_ : colour_ ^ 1;
      const FaxRunEntry& e = colour == kFaxWhite ? t.entries[t.whiteNumbers[Peek(kFaxWhiteLookupBits)]]
                                                 : t.entries[t.blackNumbers[Peek(kFaxBlackLookupBits)]];
      if (e.kind == kFaxInvalidCode) return bits_ < kFaxBlackLookupBits ? Step::kNeedMore : Step::kInvalid;
      const int need = e.kind == kFaxEolCode && mode_ == FaxMode::kMR ? 13 : e.length;
      if (need > bits_) return Step::kNeedMore;
      if (e.kind == kFaxEolCode || e.kind == kFaxZeroBits) {
        if (mmr) return Step::kInvalid;
        Skip(e.length);
        return e.kind == kFaxEolCode ? Step::kEndsAtEol : Step::kEndsAtZeros;
      }
      Skip(e.length);
      run_ += e.run;
      if (run_ > width_) return Step::kInvalid;
      if (e.kind == kFaxMakeUp) continue;
      if (horizontal_ == 1) {
        horizontalA1_ = std::max(a0_, 0) + run_;
        if (horizontalA1_ > width_) return Step::kInvalid;
        horizontal_ = 2;
        run_ = 0;
        continue;
      }
      const int a2 = horizontalA1_ + run_;
      if (a2 > width_ || !AppendChange(horizontalA1_) || !AppendChange(a2)) return Step::kInvalid;
      a0_ = a2;
      horizontal_ = 0;
      run_ = 0;
    } else {
      const int index = static_cast<int>(Peek(7));
      const int mode = t.mode[index];
      if (mode == kFaxModeNone) {
        const int need = mode_ == FaxMode::kMR ? 13 : 12;
        if (bits_ < need) return Step::kNeedMore;
        const std::uint32_t code = Peek(12);
        if (code > 1) return Step::kInvalid;  // an extension or a broken code
        Skip(12);
        if (mmr && rowStarted_) return Step::kInvalid;  // an MMR row never holds an EOL
        return code == 1 ? Step::kEndsAtEol : Step::kEndsAtZeros;
      }
      const int length = t.modeLength[index];
      if (length > bits_) return Step::kNeedMore;
      Skip(length);
      rowStarted_ = true;
      while (reference_[refBase_] <= a0_ && refBase_ < referenceCount_) ++refBase_;
      const int bi = refBase_ + ((refBase_ & 1) != colour_);
      const int b1 = reference_[bi];
      if (mode == kFaxModePass) {
        a0_ = reference_[bi + 1];
      } else if (mode == kFaxModeHorizontal) {
        horizontal_ = 1;
        run_ = 0;
        continue;
      } else {
        const int a1 = b1 + mode;
        if (a1 < 0 || a1 < a0_ || a1 > width_ || !AppendChange(a1)) return Step::kInvalid;
        a0_ = a1;
        colour_ ^= 1;
      }
    }
    if (mmr && a0_ >= width_) return Step::kComplete;
  }
}

bool FaxDecoder::RowCompletable() const {
  if (!rowStarted_) return false;
  if (next2d_) return !untrusted_ && a0_ == width_ && horizontal_ == 0;
  return pos_ == width_;
}

void FaxDecoder::DeliverRow(std::uint8_t* out, std::uint32_t& flags) {
  PaintChanges(out, rowBytes_, width_, changes_.data(), changeCount_);
  std::swap(changes_, reference_);
  referenceCount_ = changeCount_;
  for (int i = 0; i < kChangeSentinels; ++i) reference_[referenceCount_ + i] = width_;
  flags |= kRowProduced | kRowComplete | (referenceCount_ > 0 ? kRowHasBlack : kRowBlank);
  eolCount_ = 0;
  ResetRow();
}

void FaxDecoder::ConcealRow(std::uint8_t* out, std::uint32_t& flags) {
  // The last row delivered, painted again from its changing elements.
  PaintChanges(out, rowBytes_, width_, reference_.data(), referenceCount_);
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
  in_ = in;
  end_ = in + inLen;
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
  *consumed = static_cast<std::size_t>(in_ - in);
  if (flags & kRowProduced) *produced = static_cast<std::size_t>(rowBytes_);
  return flags & 0x1FF;
}

}  // namespace codecbox
