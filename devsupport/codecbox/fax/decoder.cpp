// The fax decoder's calls: rows found between EOLs, delivered or concealed,
// until the end of the page or of the room for rows.
#include "devsupport/codecbox/fax/decoder.h"

#include <algorithm>

#include "devsupport/codecbox/codec_ops.h"
#include "devsupport/codecbox/fax/row_painter.h"
#include "devsupport/codecbox/fax/tables.h"

namespace codecbox {
namespace {

// Entries past the last change of a list that read as the row's end.
constexpr int kChangeSentinels = 3;

}  // namespace

void FaxDecoder::Configure(int width, FaxMode mode) {
  width_ = width;
  rowBytes_ = FaxRowBytes(width);
  mode_ = mode;
  const std::uint32_t blank = width > 0 ? FaxWhiteRowCode(width) : 0;
  blankCode_ = blank >> 5;
  blankCodeLength_ = static_cast<int>(blank & 31);
  whiteRowBitCount_[0] = whiteRowBitCount_[1] = 0;
  window_ = BitWindow{};
  seeking_ = mode != FaxMode::kMMR;
  next2d_ = mode == FaxMode::kMMR;
  zerosSeen_ = 0;
  untrusted_ = stopped_ = pageEnded_ = false;
  eolCount_ = 0;
  changes_.assign(static_cast<std::size_t>(width) + 1 + kChangeSentinels, width);
  reference_.assign(static_cast<std::size_t>(width) + 1 + kChangeSentinels, width);
  flips_.assign(static_cast<std::size_t>(FlipWords(width)) + 1, 0);
  referenceCount_ = 0;
  changeCount_ = 0;
  ResetRow();
}

void FaxDecoder::ResetRow() {
  // Flips of a row given up (concealed, or cut by an EOL) go with it.
  if (changeCount_ > 0) std::fill(flips_.begin(), flips_.end(), 0);
  rowStarted_ = false;
  pos_ = 0;
  colour_ = kFaxWhite;
  a0_ = -1;
  b1Index_ = 0;
  horizontal_ = 0;
  run_ = 0;
  changeCount_ = 0;
}

void FaxDecoder::DiscardInput() {
  window_.in = window_.end;
  window_.acc = 0;
  window_.bits = 0;
}

bool FaxDecoder::RowCompletable() const {
  if (!rowStarted_) return false;
  if (next2d_) return !untrusted_ && a0_ == width_ && horizontal_ == 0;
  return pos_ == width_;
}

void FaxDecoder::SetReference(int count) {
  referenceCount_ = count;
  for (int i = 0; i < kChangeSentinels; ++i) reference_[count + i] = width_;
}

void FaxDecoder::DeliverRow(std::uint32_t& flags) {
  std::uint8_t* out = sink_.next;
  if (changeCount_ <= kFewChanges) {
    PaintChanges(out, width_, changes_.data(), changeCount_);
    for (int i = 0; i < changeCount_; ++i) ToggleFlip(flips_.data(), changes_[i]);  // back to none
  } else {
    PaintFlips(out, width_, flips_.data());
  }
  std::swap(changes_, reference_);
  SetReference(changeCount_);
  changeCount_ = 0;
  sink_.lastKind = referenceCount_ > 0 ? kRowHasBlack : kRowBlank;
  sink_.next += rowBytes_;
  --sink_.left;
  ++sink_.delivered;
  flags |= kRowProduced | kRowComplete;
  eolCount_ = 0;
  ResetRow();
}

void FaxDecoder::ConcealRow(std::uint32_t& flags) {
  // The last row delivered, painted again from its changing elements.
  PaintChanges(sink_.next, width_, reference_.data(), referenceCount_);
  sink_.lastKind = referenceCount_ > 0 ? kRowHasBlack : kRowBlank;
  sink_.next += rowBytes_;
  --sink_.left;
  ++sink_.delivered;
  flags |= kRowProduced | kRowComplete | kRowConcealed;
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
  std::size_t rows = 0;
  return DecodeRows(in, inLen, out, outCap, 1, consumed, produced, &rows);
}

std::uint32_t FaxDecoder::DecodeRows(const std::uint8_t* in, std::size_t inLen, std::uint8_t* out,
                                     std::size_t outCap, std::size_t maxRows, std::size_t* consumed,
                                     std::size_t* produced, std::size_t* rows) {
  *consumed = 0;
  *produced = 0;
  *rows = 0;
  if (width_ <= 0 || !out || outCap < static_cast<std::size_t>(rowBytes_) || maxRows == 0) return kRowFatal;
  window_.begin = window_.in = in;
  window_.end = in + inLen;
  // Rows that fit, without a division where the rows asked for all fit.
  const auto rowBytes = static_cast<std::size_t>(rowBytes_);
  const bool allFit = maxRows <= outCap && maxRows * rowBytes <= outCap;
  sink_ = RowSink{out, allFit ? maxRows : outCap / rowBytes, 0, 0};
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
    if (!rowStarted_ && TakeBlankRows()) {
      flags |= kRowProduced | kRowComplete;
      if (sink_.left == 0) break;
      continue;
    }
    const Step step = next2d_ ? Decode2D() : Decode1D();
    if (step == Step::kNeedMore) break;
    if (step == Step::kComplete) {
      DeliverRow(flags);
      if (sink_.left == 0) break;
      continue;
    }
    if (step == Step::kInvalid) {
      if (mode_ == FaxMode::kMMR) {
        DiscardInput();
        stopped_ = true;
        flags |= kRowConcealed;
        break;
      }
      ConcealRow(flags);
      seeking_ = true;
      zerosSeen_ = 0;
      eolCount_ = 0;
      if (sink_.left == 0) break;
      continue;
    }
    // The row ends at an EOL or at zero bits of fill.
    const bool hadRow = rowStarted_;
    if (hadRow) {
      if (RowCompletable()) {
        if (!next2d_) untrusted_ = false;
        DeliverRow(flags);
      } else {
        ConcealRow(flags);
      }
    }
    if (step == Step::kEndsAtZeros) {
      ResetRow();
      seeking_ = true;
      zerosSeen_ = 12;
    } else {
      HandleEol(flags);
    }
    if (flags & kRowEndOfPage) break;
    if (hadRow && sink_.left == 0) break;
  }
  if (inLen == 0 && flags == 0) {
    // The data has ended: the codes left are all decoded. A row whose codes
    // are all there is delivered even when no EOL follows it.
    if (!RowCompletable()) return kRowFinished;
    if (!next2d_) untrusted_ = false;
    DeliverRow(flags);
  }
  *consumed = static_cast<std::size_t>(window_.in - in);
  *rows = sink_.delivered;
  *produced = sink_.delivered * static_cast<std::size_t>(rowBytes_);
  if (sink_.delivered > 0) flags |= sink_.lastKind;
  return flags & 0x1FF;
}

}  // namespace codecbox
