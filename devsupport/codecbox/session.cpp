// The conversion loop: one call moves the page as far as the current input and
// output records allow and says, in result bits, what the caller must do next.
#include <algorithm>
#include <cstring>

#include "devsupport/codecbox/session.h"

namespace codecbox {
namespace {

enum State : int {
  kPageStart = 0,
  kHeader = 1,
  kFormatOut = 2,
  kHeaderOut = 3,
  kInput = 4,
  kDecode = 5,
  kScale = 6,
  kEncode = 7,
  kOutput = 8,
  kEnd = 9,
};

constexpr std::uint8_t kBilevelWhite = 0x00;
constexpr std::uint8_t kGreyWhite = 0xFF;

bool Usable(const CodecHalf& half) { return half.open != nullptr && half.row != nullptr; }

bool OpenCodecs(CvtSession& s) {
  s.decoder = CodecFor(s.inFormat.coding);
  s.encoder = CodecFor(s.outFormat.coding);
  if (!s.decoder || !s.encoder || !Usable(s.decoder->decoder) || !Usable(s.encoder->encoder)) return false;
  CodecInfo dec;
  if (!s.decoder->decoder.open(&dec)) return false;
  s.decoderState = dec.state;
  s.decoderOpen = true;
  CodecInfo enc;
  if (!s.encoder->encoder.open(&enc)) return false;
  s.encoderState = enc.state;
  s.encoderOpen = true;
  if (dec.wantsGathering || dec.headerSizeHint > s.inCapacity) {
    s.gathering = true;
    s.gather.Reserve(std::max(dec.headerSizeHint, 1u));
  }
  // A header is written before the format record goes out through the same
  // record, so an encoder with a header always writes into a buffer of its own.
  if (enc.wantsStaging || enc.headerSizeHint > s.outCapacity || s.encoder->encoder.header) {
    s.staging = true;
    s.stage.Reserve(std::max(enc.headerSizeHint, 1u));
  }
  return true;
}

std::uint8_t EncoderHeaderColourKind(std::uint32_t bpp) { return bpp == 1 ? 0 : bpp == 8 ? 1 : 2; }

// The header of a coding may be longer than the gather buffer holds: it
// grows up to the longest segment a header can have.
constexpr std::uint32_t kMaxHeaderGather = 0x10000 + 16;

enum class HeaderStep { kDone, kWaiting, kFatal };

// Feeds the decoder's header operation; kDone once the header is read (or the
// coding has none), with the input geometry taken into the format record.
HeaderStep ReadInputHeader(CvtSession& s, DWORD& result) {
  const CodecHalf& dec = s.decoder->decoder;
  if (!dec.header) return HeaderStep::kDone;
  const bool dataEnded = s.in[0] != kRecordPageData;
  if (!dataEnded) {
    const unsigned g = GatherStep(s);
    if (g & kGatherBadRecord) return HeaderStep::kFatal;
    if (g & kGatherUsedUp) result |= kCvtInputUsed;
    if (!(g & kGatherReady)) return HeaderStep::kWaiting;
  } else {
    // The data ended inside the header: the decoder judges what there is.
    s.decIn = s.gathering ? s.gather.data() : nullptr;
    s.decAvail = s.gathering ? s.gatherFill : 0;
  }
  CodecCall call;
  call.in = s.decIn;
  call.inLen = s.decAvail;
  call.xRes = s.inFormat.first.xRes;
  call.yRes = s.inFormat.first.yRes;
  const std::uint32_t f = dec.header(s.decoderState, &call);
  if (f & kCodecHeaderBad) return HeaderStep::kFatal;
  call.consumed = std::min(call.consumed, call.inLen);
  // Passed pages keep the input's own header, so its bytes are kept as they
  // are taken.
  if (s.passThru != PassThru::kOff) s.inputHeader.insert(s.inputHeader.end(), call.in, call.in + call.consumed);
  DropInput(s, call.consumed);
  if (f & kCodecHeaderMore) {
    if (dataEnded) return HeaderStep::kFatal;
    if (call.consumed == 0 && s.gatherFill == s.gather.size()) {
      // A segment longer than the buffer: room for it, within reason.
      if (s.gather.size() >= kMaxHeaderGather) return HeaderStep::kFatal;
      s.gather.Reserve(std::min(2 * s.gather.size(), kMaxHeaderGather));
    }
    return HeaderStep::kWaiting;
  }
  if (f & kCodecWarning) result |= kCvtDataError;
  PageGeometry& g = s.inFormat.first;
  g.width = call.width;
  g.bitsPerPixel = call.bitsPerPixel;
  g.rows = call.rows;
  g.xRes = call.xRes;
  g.yRes = call.yRes;
  return HeaderStep::kDone;
}

// The output's header: the encoder's, or in pass-through the input's own,
// since the data that follows it was coded for that header's tables.
bool WriteOutputHeader(CvtSession& s) {
  if (s.passThru != PassThru::kOff) {
    const std::uint32_t n = static_cast<std::uint32_t>(s.inputHeader.size());
    s.stage.Reserve(s.staged + n);
    std::copy(s.inputHeader.begin(), s.inputHeader.end(), s.stage.data() + s.staged);
    s.staged += n;
    return true;
  }
  const CodecHalf& enc = s.encoder->encoder;
  if (!enc.header) return true;
  CodecCall h;
  h.out = OutputArea(s);
  h.outCap = OutputRoom(s);
  const PageGeometry& g = s.outFormat.first;
  h.colourKind = EncoderHeaderColourKind(g.bitsPerPixel);
  h.rows = g.rows;
  h.width = g.width;
  h.bitsPerPixel = g.bitsPerPixel;
  h.xRes = g.xRes;
  h.yRes = g.yRes;
  if (enc.header(s.encoderState, &h) & kCodecHeaderBad) return false;
  s.staged += std::min(h.produced, h.outCap);
  return true;
}

// Reads the decoder's header and sets the page up. Returns false while more
// input is needed; fatal errors are added to result.
bool ReadHeader(CvtSession& s, DWORD& result) {
  const HeaderStep step = ReadInputHeader(s, result);
  if (step == HeaderStep::kFatal) result |= kCvtFatal;
  if (step != HeaderStep::kDone) return false;
  if (!SetUpPage(s)) {
    result |= kCvtFatal;
    return false;
  }
  if (s.passThru != PassThru::kOff) s.staging = true;
  if (!WriteOutputHeader(s)) {
    result |= kCvtFatal;
    return false;
  }
  GrowForRowSizes(s);
  return true;
}

// Emits the output record once it is full, or at the end of the output. Returns
// true when the call must return.
void FinishRecordIfDue(CvtSession& s, const OutputResult& r, DWORD& result) {
  if (!(r.full || (s.outputPhase == Phase::kFlushing && r.drained))) return;
  if (s.outFilled > 0) {
    const std::uint8_t f = s.recordRowFlag;
    WritePageDataHeader(s.out, static_cast<std::uint8_t>((f != 0) | ((f & 1) << 1)),
                        static_cast<std::uint16_t>(s.outFilled));
    result |= kCvtDataOut;
  }
  s.outFilled = 0;
}

// The rows the end record counts: image rows. A packed row holds two, and
// the last of a page of odd height holds one.
std::uint32_t EncodedImageRows(const CvtSession& s) {
  const std::uint32_t pageRows = s.outFormat.first.rows;
  if (s.imageRowsPerRow > 1 && pageRows != 0) return std::min(s.encodedRows, pageRows);
  return s.encodedRows;
}

}  // namespace

DWORD Convert(CvtSession& s, const BYTE* in, BYTE* out, RowTap* tap) {
  s.in = in;
  s.out = out;
  s.inputUsedThisCall = false;
  DWORD result = 0;
  if (s.pageEnded) return kCvtFatal;  // a session converts one page
  for (;;) {
    switch (s.state) {
      case kPageStart: {
        // A page that failed to start is not started again over its codecs.
        if (s.pageStarted || in[0] != kRecordPageFormat) return result | kCvtFatal;
        const std::uint8_t outCoding = s.outFormat.coding;
        s.inFormat = ReadPageFormatRecord(in);
        s.pageStarted = true;
        if (!OpenCodecs(s)) return result | kCvtFatal;
        result |= kCvtInputUsed;
        s.inputUsedThisCall = true;
        s.outFormat.coding = outCoding;
        s.state = kHeader;
        if (s.decoder->decoder.header) return result;
        break;
      }
      case kHeader:
        if (!ReadHeader(s, result)) return result;
        s.state = kFormatOut;
        break;
      case kFormatOut:
        WritePageFormatRecord(out, s.outFormat);
        s.state = kHeaderOut;
        return result | kCvtFormatOut;
      case kHeaderOut: {
        if (!s.staging || s.staged == 0) {
          s.state = kInput;
          break;
        }
        const OutputResult r = OutputStep(s);
        FinishRecordIfDue(s, r, result);
        if (r.drained) s.state = kInput;
        return result;
      }
      case kInput:
        switch (s.inputPhase) {
          case Phase::kDone:
            if (s.decoderPhase == Phase::kRunning) s.decoderPhase = Phase::kFlushing;
            s.state = kDecode;
            break;
          case Phase::kFlushing:
            if (s.gathering && s.gatherFill > 0) {
              s.decIn = s.gather.data();
              s.decAvail = s.gatherFill;
              s.state = kDecode;
            } else {
              s.inputPhase = Phase::kDone;
            }
            break;
          case Phase::kRunning: {
            if (in[0] != kRecordPageData) {
              s.inputPhase = Phase::kFlushing;
              break;
            }
            if (s.headerRows) {
              s.state = kScale;  // the header rows come before the page's first row
              break;
            }
            const unsigned g = GatherStep(s);
            if (g & kGatherBadRecord) return result | kCvtFatal;
            if (g & kGatherUsedUp) result |= kCvtInputUsed;
            if (!(g & kGatherReady)) return result;
            s.state = kDecode;
            break;
          }
        }
        break;
      case kDecode: {
        if (s.decoderPhase == Phase::kDone) {
          if (s.passThru != PassThru::kOff) {
            if (s.outputPhase == Phase::kRunning) s.outputPhase = Phase::kFlushing;
            s.state = kOutput;
          } else {
            if (s.scalerPhase == Phase::kRunning) s.scalerPhase = Phase::kFlushing;
            s.state = kScale;
          }
          break;
        }
        const bool flushing = s.decoderPhase == Phase::kFlushing;
        CodecCall call;
        if (!flushing) {
          call.in = s.decIn;
          call.inLen = s.decAvail;
        }
        call.out = s.row.data();
        call.outCap = s.row.size();
        std::uint32_t f;
        if (s.passThru == PassThru::kRaw) {
          const std::uint32_t n = std::min(call.inLen, s.inRowBytes);
          call.consumed = call.produced = n;
          f = n == 0 ? kRowFinished : 0;
        } else {
          f = s.decoder->decoder.row(s.decoderState, &call);
        }
        call.consumed = std::min(call.consumed, call.inLen);
        if (f & kRowFatal) {
          if (s.inputPhase != Phase::kRunning || flushing) {
            // At the end of the data a broken last row ends the page, and the
            // page is reported damaged: the data stopped inside a row.
            result |= kCvtDataError;
            s.encoderPhase = Phase::kFlushing;
            s.inputPhase = s.decoderPhase = s.scalerPhase = Phase::kDone;
            s.nextScaled = s.scaledCount = 0;
            if (s.passThru != PassThru::kOff) {
              if (s.outputPhase == Phase::kRunning) s.outputPhase = Phase::kFlushing;
              s.state = kOutput;
            } else {
              s.state = kEncode;
            }
            break;
          }
          return result | kCvtFatal;
        }
        if (f & kRowDone) s.decoderPhase = Phase::kDone;
        if (f & kRowConcealed) result |= kCvtDataError;
        if (f & kRowEndOfPage) result |= kCvtEndFoundInData;
        if (f & kRowProduced) {
          result |= kCvtRowDecoded;
          ++s.decodedRows;
        }
        const bool progress = call.consumed > 0 || (f & (kRowProduced | kRowComplete | kRowDone)) != 0;
        if (!progress) {
          // A decoder that takes nothing would be called for ever: while the
          // data runs the page cannot go on; at its end the rest is dropped and
          // a flush that yields nothing ends the decoding.
          if (flushing) {
            s.decoderPhase = Phase::kDone;
          } else if (s.inputPhase == Phase::kRunning) {
            return result | kCvtFatal;
          } else {
            s.gatherFill = 0;
            s.decAvail = 0;
            result |= kCvtDataError;
          }
          s.state = kInput;
          break;
        }
        if (s.passThru != PassThru::kOff) {
          if (f & kRowComplete) {
            result |= kCvtRowEncoded;
            ++s.encodedRows;
          }
          if (call.consumed == 0) {
            s.state = kInput;
            return result;
          }
          if (s.stage.size() - s.staged < call.consumed) s.stage.Reserve(s.staged + call.consumed);
          std::memcpy(s.stage.data() + s.staged, s.decIn, call.consumed);
          s.staged += call.consumed;
          DropInput(s, call.consumed);
          s.nextScaled = s.scaledCount = 0;
          s.state = kOutput;
          break;
        }
        DropInput(s, call.consumed);
        if (!(f & kRowComplete)) {
          s.state = kInput;
          return result;
        }
        s.rowFlags = (f & kRowBlank) ? 1 : (f & kRowHasBlack) ? 2 : 0;
        // A short row (the last block of a page) goes on at its own length.
        s.rowLength = call.produced > 0 ? std::min(call.produced, s.inRowBytes) : s.inRowBytes;
        s.state = kScale;
        if (tap) {
          tap->row = s.row.data();
          tap->rowBytes = s.inRowBytes;
          tap->width = s.inFormat.first.width;
          tap->colourKind = s.colourKind;
          return result | kCvtTapFilled;
        }
        break;
      }
      case kScale: {
        if (s.scalerPhase == Phase::kDone) {
          if (s.encoderPhase == Phase::kRunning) s.encoderPhase = Phase::kFlushing;
          s.state = kEncode;
          break;
        }
        std::uint32_t n = 0;
        if (s.scalerPhase == Phase::kFlushing) {
          if (!s.scaler || s.flushRows == 0) {
            s.scalerPhase = Phase::kDone;
            break;
          }
          --s.flushRows;
          const std::uint8_t white = s.inFormat.first.bitsPerPixel == 1 ? kBilevelWhite : kGreyWhite;
          std::memset(s.row.data(), white, s.inRowBytes);
          n = s.scaler->Row(s.row.data(), kScaleRowBlank, s.scaledPtrs.data(), s.scaledFlags.data());
        } else if (s.headerRows) {
          if (s.headerRows(s.outRowBytes, s.scaledPtrs[0]) != 0) s.headerRows = nullptr;
          s.rowLength = s.outRowBytes;
          s.scaledFlags[0] = 0;
          n = 1;
        } else if (s.scaler) {
          n = s.scaler->Row(s.row.data(), s.rowFlags, s.scaledPtrs.data(), s.scaledFlags.data());
        } else {
          s.scaledFlags[0] = s.rowFlags;
          n = 1;
        }
        n = std::min<std::uint32_t>(n, static_cast<std::uint32_t>(s.scaledPtrs.size()));
        if (n == 0) {
          s.state = kInput;
          return result;
        }
        s.nextScaled = 0;
        s.scaledCount = n;
        s.state = kEncode;
        break;
      }
      case kEncode: {
        if (s.encoderPhase == Phase::kDone) {
          if (s.outputPhase == Phase::kRunning) s.outputPhase = Phase::kFlushing;
          s.state = kOutput;
          break;
        }
        const bool flushing = s.encoderPhase == Phase::kFlushing;
        if (!flushing && s.nextScaled >= s.scaledCount) {
          s.state = kInput;
          break;
        }
        CodecCall call;
        if (!flushing) {
          call.in = s.scaledPtrs[s.nextScaled];
          call.inLen = s.scaler ? s.outRowBytes : s.rowLength;
        }
        call.out = OutputArea(s);
        call.outCap = OutputRoom(s);
        const std::uint32_t f = s.encoder->encoder.row(s.encoderState, &call);
        if (f & kRowFatal) return result | kCvtFatal;
        call.produced = std::min(call.produced, call.outCap);
        if (f & kRowDone) s.encoderPhase = Phase::kDone;
        if (f & kRowComplete) {
          result |= kCvtRowEncoded;
          s.encodedRows += flushing ? 1 : s.imageRowsPerRow;
          if (!flushing) s.recordRowFlag = s.scaledFlags[s.nextScaled];
        }
        if ((f & kRowProduced) && !flushing) ++s.nextScaled;
        if (!flushing && !(f & (kRowProduced | kRowDone)) && call.produced == 0) {
          return result | kCvtFatal;  // an encoder that neither takes the row nor writes
        }
        if (call.produced > 0) {
          if (s.staging) {
            s.staged += call.produced;
          } else {
            s.lastProduced = call.produced;
          }
          s.state = kOutput;
          break;
        }
        s.state = s.nextScaled >= s.scaledCount ? kInput : kEncode;
        return result;
      }
      case kOutput: {
        if (!s.staging && s.lastProduced == 0 && s.outputPhase != Phase::kFlushing) {
          s.state = s.nextScaled < s.scaledCount ? kEncode : kInput;
          return result;
        }
        const OutputResult r = OutputStep(s);
        FinishRecordIfDue(s, r, result);
        if (s.staging && !r.drained) return result;
        if (s.outputPhase == Phase::kFlushing) {
          s.outputPhase = Phase::kDone;
          s.state = kEnd;
          return result;
        }
        s.state = s.nextScaled < s.scaledCount ? kEncode : kInput;
        return result;
      }
      case kEnd:
        WritePageEndRecord(out, EncodedImageRows(s));
        s.state = kPageStart;
        s.pageEnded = true;
        return result | kCvtEndOut | kCvtInputUsed;
      default:
        return result | kCvtFatal;
    }
  }
}

}  // namespace codecbox
