// Moving bytes between the caller's records and the codecs: gathering input
// that a decoder needs contiguous, and staging output that an encoder writes in
// pieces larger than a record.
#include <algorithm>
#include <cstring>

#include "devsupport/codecbox/codings.h"
#include "devsupport/codecbox/session_steps.h"

namespace codecbox {

unsigned GatherStep(CvtSession& s) {
  // Once a record has been reported used up, the caller has not yet replaced
  // it: reading it again would take its bytes twice.
  if (s.inputUsedThisCall) return 0;
  std::uint32_t length = 0;
  if (s.in[0] == kRecordPageData) {
    length = lumaro::LoadLE16(s.in + 2);
    if (length > s.inCapacity) return kGatherBadRecord;
  }
  if (s.inOffset > length) s.inOffset = length;
  const std::uint8_t* data = s.in + kPageDataHeaderSize;
  if (!s.gathering) {
    if (s.inOffset < length) {
      s.decIn = data + s.inOffset;
      s.decAvail = length - s.inOffset;
      return kGatherReady;
    }
    s.inOffset = 0;
    s.inputUsedThisCall = true;
    return kGatherUsedUp;
  }
  if (s.gatherStart >= s.gatherWant) {
    // The window starts past the first: what is held moves to the front.
    std::memmove(s.gather.data(), s.gather.data() + s.gatherStart, s.gatherFill - s.gatherStart);
    s.gatherFill -= s.gatherStart;
    s.gatherStart = 0;
  }
  const std::uint32_t n = std::min(length - s.inOffset, s.gatherStart + s.gatherWant - s.gatherFill);
  std::memcpy(s.gather.data() + s.gatherFill, data + s.inOffset, n);
  s.inOffset += n;
  s.gatherFill += n;
  unsigned result = 0;
  if (s.inOffset == length) {
    s.inOffset = 0;
    s.inputUsedThisCall = true;
    result |= kGatherUsedUp;
  }
  if (s.gatherFill - s.gatherStart == s.gatherWant) {
    UseGathered(s);
    result |= kGatherReady;
  }
  return result;
}

void DropInput(CvtSession& s, std::uint32_t n) {
  n = std::min(n, s.decAvail);
  if (!s.gathering) {
    s.inOffset += n;
  } else {
    s.gatherStart += n;
  }
  s.decIn += n;
  s.decAvail -= n;
}

void WantGathered(CvtSession& s, std::uint32_t n) {
  s.gatherWant = std::max({s.gatherWant, n, 1u});
  s.gather.Reserve(2 * s.gatherWant);
}

void UseGathered(CvtSession& s) {
  s.decIn = s.gather.data() + s.gatherStart;
  s.decAvail = s.gatherFill - s.gatherStart;
}

std::uint8_t* OutputArea(CvtSession& s) {
  return s.staging ? s.stage.data() + s.staged : s.out + kPageDataHeaderSize + s.outFilled;
}

std::uint32_t OutputRoom(CvtSession& s) {
  return s.staging ? s.stage.size() - s.staged : s.outCapacity - s.outFilled;
}

OutputResult CopyStaged(CvtSession& s) {
  OutputResult r;
  const std::uint32_t n = std::min(s.staged - s.stagedCopied, s.outCapacity - s.outFilled);
  std::memcpy(s.out + kPageDataHeaderSize + s.outFilled, s.stage.data() + s.stagedCopied, n);
  s.stagedCopied += n;
  s.outFilled += n;
  r.full = s.outFilled == s.outCapacity;
  r.drained = s.stagedCopied == s.staged;
  if (r.drained) s.staged = s.stagedCopied = 0;
  return r;
}

void EmitRecord(CvtSession& s, ConvertCall& c) {
  if (s.outFilled == 0) return;
  // Row flags of the record: the last row completed carried decoder row
  // flags (bit 0), and that row was blank (bit 1).
  const std::uint8_t f = s.recordRowFlag;
  WritePageDataHeader(s.out, static_cast<std::uint8_t>((f != 0) | ((f & 1) << 1)),
                      static_cast<std::uint16_t>(s.outFilled));
  c.result |= kCvtDataOut;
  s.outFilled = 0;
}

bool GrowForRowSizes(CvtSession& s) {
  RowSizes need;
  if (s.decoder->decoder.rowSizes) s.decoder->decoder.rowSizes(s.decoderState, &need);
  if (need.decoderOutput != 0) UseDecodedRowLayout(s, need.decoderOutput, need.imageRowsPerRow);
  RowSizes encNeed;
  if (s.encoder->encoder.rowSizes) {
    s.encoder->encoder.rowSizes(s.encoderState, &encNeed);
  } else {
    encNeed.encoderOutput = s.outRowBytes;  // a copying encoder needs room for one row
  }
  need.encoderOutput = encNeed.encoderOutput;
  // A need larger than a record can only be met contiguously by a buffer of our
  // own, whatever the codec asked for at open.
  if (need.decoderInput > s.inCapacity) s.gathering = true;
  if (need.encoderOutput > s.outCapacity) s.staging = true;
  if (s.passThru != PassThru::kOff) {
    // Passed bytes are copied out in pieces as large as the decoder's input.
    s.staging = true;
    need.encoderOutput = std::max({need.encoderOutput, need.decoderInput, s.inCapacity,
                                   s.inRowBytes, s.gatherWant});
  }
  if (s.gathering) WantGathered(s, need.decoderInput);
  if (s.staging) s.stage.Reserve(std::max(need.encoderOutput, s.outRowBytes));
  s.encoderNeed = need.encoderOutput;
  // Raw rows as they are need no encoder: decoded into the output record,
  // they are the output. Raw input rows go on to the encoder from where they
  // lie (the encoders copy a row before reading past it; the scalers might
  // not, so they get the row buffer).
  const bool plain = s.passThru == PassThru::kOff && !s.scaler && s.headerRows == nullptr;
  s.directRows = plain && s.encoder == &kRawRowsCodec && !s.staging && s.inRowBytes <= s.outCapacity;
  s.rowsInPlace = plain && s.decoder == &kRawRowsCodec && !s.directRows && !s.gathering;
  s.decodedRowRuns = s.directRows && s.decoderTakesRuns;
  if (s.decodedRowRuns) s.recordRows = s.outCapacity / s.inRowBytes;
  s.rawRowRuns = s.rowsInPlace && s.encoderTakesRuns && s.imageRowsPerRow == 1;
  // A run is cut where the encoder's room ends: room for a record's worth.
  if (s.rawRowRuns && s.staging) s.stage.Reserve(s.outCapacity + need.encoderOutput);
  return true;
}

}  // namespace codecbox
