// The row road of a page: input gathered for the decoder, a row decoded (or
// coded bytes passed), scaled, encoded, and the output records filled, until
// the end record.
#include <algorithm>
#include <cstring>

#include "devsupport/codecbox/session_steps.h"

namespace codecbox {
namespace {

constexpr std::uint8_t kBilevelWhite = 0x00;
constexpr std::uint8_t kGreyWhite = 0xFF;

void Flush(Phase& phase) {
  if (phase == Phase::kRunning) phase = Phase::kFlushing;
}

// Rows wait for the next input, or the next scaled row for the encoder.
SessionState AfterOutput(const CvtSession& s) {
  return s.nextScaled < s.scaledCount ? SessionState::kEncode : SessionState::kInput;
}

Flow FinishDecoding(CvtSession& s) {
  if (s.passThru != PassThru::kOff) {
    Flush(s.outputPhase);
    s.state = SessionState::kOutput;
  } else {
    Flush(s.scalerPhase);
    s.state = SessionState::kScale;
  }
  return Flow::kGoOn;
}

std::uint32_t CallDecoder(CvtSession& s, CodecCall& call) {
  std::uint32_t f;
  if (s.passThru == PassThru::kRaw) {
    // Raw pass-through never parses: the bytes go on a row's worth at a time.
    const std::uint32_t n = std::min(call.inLen, s.inRowBytes);
    call.consumed = call.produced = n;
    f = n == 0 ? kRowFinished : 0;
  } else if (s.rowsInPlace) {
    // A raw row is whatever the record holds, up to a row, taken where it
    // lies; a short one is copied, as whoever reads it reads a whole row.
    const std::uint32_t n = std::min(call.inLen, s.inRowBytes);
    call.consumed = call.produced = n;
    s.rowData = call.in;
    if (n > 0 && n < s.inRowBytes) {
      std::memcpy(s.row.data(), call.in, n);
      s.rowData = s.row.data();
    }
    f = n == 0 ? kRowFinished : kRowProduced | kRowComplete;
  } else {
    f = s.decoder->decoder.row(s.decoderState, &call);
  }
  call.consumed = std::min(call.consumed, call.inLen);
  return f;
}

// A fatal decoder error while the data runs stops the page. At the end of the
// data a broken last row ends the page instead, and the page is reported
// damaged: the data stopped inside a row.
Flow OnDecoderFatal(CvtSession& s, ConvertCall& c, bool flushing) {
  if (s.inputPhase == Phase::kRunning && !flushing) return c.Fatal();
  c.result |= kCvtDataError;
  s.encoderPhase = Phase::kFlushing;
  s.inputPhase = s.decoderPhase = s.scalerPhase = Phase::kDone;
  s.nextScaled = s.scaledCount = 0;
  if (s.passThru != PassThru::kOff) {
    Flush(s.outputPhase);
    s.state = SessionState::kOutput;
  } else {
    s.state = SessionState::kEncode;
  }
  return Flow::kGoOn;
}

void NoteDecoderFlags(CvtSession& s, ConvertCall& c, std::uint32_t f, std::uint32_t rows) {
  if (f & kRowDone) s.decoderPhase = Phase::kDone;
  if (f & kRowConcealed) c.result |= kCvtDataError;
  if (f & kRowEndOfPage) c.result |= kCvtEndFoundInData;
  if (f & kRowProduced) {
    c.result |= kCvtRowDecoded;
    s.decodedRows += rows;
  }
}

// A decoder that takes nothing would be called for ever: while the data runs
// the page cannot go on; at its end the rest is dropped and a flush that
// yields nothing ends the decoding.
Flow OnNoProgress(CvtSession& s, ConvertCall& c, bool flushing) {
  if (flushing) {
    s.decoderPhase = Phase::kDone;
  } else if (s.inputPhase == Phase::kRunning) {
    return c.Fatal();
  } else {
    s.gatherStart = s.gatherFill = 0;
    s.decAvail = 0;
    c.result |= kCvtDataError;
  }
  s.state = SessionState::kInput;
  return Flow::kGoOn;
}

// Pass-through: the bytes the decoder took go out as they came.
Flow PassDecodedBytes(CvtSession& s, ConvertCall& c, const CodecCall& call, std::uint32_t f) {
  if (f & kRowComplete) {
    c.result |= kCvtRowEncoded;
    ++s.encodedRows;
  }
  if (call.consumed == 0) {
    s.state = SessionState::kInput;
    return Flow::kReturn;
  }
  s.stage.Reserve(s.staged + call.consumed);
  std::memcpy(s.stage.data() + s.staged, s.decIn, call.consumed);
  s.staged += call.consumed;
  DropInput(s, call.consumed);
  s.nextScaled = s.scaledCount = 0;
  s.state = SessionState::kOutput;
  return Flow::kGoOn;
}

// The output record takes no further row: the caller takes it first.
bool RecordTakesNoRow(const CvtSession& s, std::uint32_t need) { return s.outCapacity - s.outFilled < need; }

// A decoded row goes on to the scaler, shown first to the caller's tap.
Flow TakeDecodedRow(CvtSession& s, ConvertCall& c, const CodecCall& call, std::uint32_t f) {
  DropInput(s, call.consumed);
  if (!(f & kRowComplete)) {
    s.state = SessionState::kInput;
    return Flow::kReturn;
  }
  s.rowFlags = (f & kRowBlank) ? kScaleRowBlank : (f & kRowHasBlack) ? 2 : 0;
  // A short row (the last block of a page) goes on at its own length.
  s.rowLength = call.produced > 0 ? std::min(call.produced, s.inRowBytes) : s.inRowBytes;
  s.state = SessionState::kScale;
  if (s.directRows) {
    // Already in the output record, where they are the output as it stands;
    // a run of rows (never shown to a tap) is whole rows.
    const std::uint32_t rows = std::max(call.rowRun, 1u);
    if (rows > 1) s.rowLength = s.inRowBytes;
    s.rowData = call.out;
    s.outFilled += rows * s.rowLength;
    s.recordRowFlag = s.rowFlags;
    c.result |= kCvtRowEncoded;
    s.encodedRows += rows * s.imageRowsPerRow;
    s.state = SessionState::kInput;
    if (!c.tap && RecordTakesNoRow(s, s.inRowBytes)) {
      // Full: it goes to the caller now, not after another look at the input.
      EmitRecord(s, c);
      return Flow::kReturn;
    }
  } else if (!s.rowsInPlace) {
    s.rowData = s.row.data();
  }
  if (!c.tap) return Flow::kGoOn;
  c.tap->row = const_cast<std::uint8_t*>(s.rowData);
  c.tap->rowBytes = s.inRowBytes;
  c.tap->width = s.inFormat.first.width;
  c.tap->colourKind = s.colourKind;
  return c.Return(kCvtTapFilled);
}

// One white row through the scaler, to empty it at the end of the page; false
// when no flush rows are left.
bool FlushScaler(CvtSession& s, std::uint32_t* rows) {
  if (!s.scaler || s.flushRows == 0) return false;
  --s.flushRows;
  const std::uint8_t white = s.inFormat.first.bitsPerPixel == 1 ? kBilevelWhite : kGreyWhite;
  std::memset(s.row.data(), white, s.inRowBytes);
  *rows = s.scaler->Row(s.row.data(), kScaleRowBlank, s.scaledPtrs.data(), s.scaledFlags.data());
  return true;
}

// The rows the decoded row becomes: a header row of the caller's before the
// page, the scaler's rows, or the row itself.
std::uint32_t RowsToEncode(CvtSession& s) {
  if (s.headerRows) {
    if (!s.scaler) s.scaledPtrs[0] = s.row.data();
    if (s.headerRows(s.outRowBytes, s.scaledPtrs[0]) != 0) s.headerRows = nullptr;
    s.rowLength = s.outRowBytes;
    s.scaledFlags[0] = 0;
    return 1;
  }
  if (s.scaler) return s.scaler->Row(s.rowData, s.rowFlags, s.scaledPtrs.data(), s.scaledFlags.data());
  s.scaledPtrs[0] = const_cast<std::uint8_t*>(s.rowData);
  s.scaledFlags[0] = s.rowFlags;
  return 1;
}

// Raw rows lying whole in the input record go to an encoder that takes runs
// of rows, as many as it takes in one call, with no row step between.
Flow EncodeRawRowRun(CvtSession& s, ConvertCall& c) {
  if (!s.staging && RecordTakesNoRow(s, s.encoderNeed)) {
    EmitRecord(s, c);
    return Flow::kReturn;
  }
  CodecCall call;
  const std::uint32_t rows = s.decAvail / s.inRowBytes;
  call.in = s.decIn;
  call.inLen = rows * s.inRowBytes;
  call.rowRun = rows;
  call.out = OutputArea(s);
  call.outCap = OutputRoom(s);
  const std::uint32_t f = s.encoder->encoder.row(s.encoderState, &call);
  if ((f & kRowFatal) || !(f & kRowProduced) || call.rowRun == 0 || call.rowRun > rows) return c.Fatal();
  call.produced = std::min(call.produced, call.outCap);
  c.result |= kCvtRowDecoded | kCvtRowEncoded;
  s.decodedRows += call.rowRun;
  s.encodedRows += call.rowRun;
  s.recordRowFlag = 0;  // raw rows carry no decoder row flags
  DropInput(s, call.rowRun * s.inRowBytes);
  if (s.staging) {
    s.staged += call.produced;
    s.state = call.produced > 0 ? SessionState::kOutput : SessionState::kInput;
  } else {
    s.outFilled += call.produced;
    s.state = SessionState::kInput;
  }
  return Flow::kGoOn;
}

}  // namespace

Flow TakeInput(CvtSession& s, ConvertCall& c) {
  switch (s.inputPhase) {
    case Phase::kDone:
      Flush(s.decoderPhase);
      s.state = SessionState::kDecode;
      return Flow::kGoOn;
    case Phase::kFlushing:
      if (s.gathering && s.gatherFill > s.gatherStart) {
        UseGathered(s);
        s.state = SessionState::kDecode;
      } else {
        s.inputPhase = Phase::kDone;
      }
      return Flow::kGoOn;
    case Phase::kRunning:
      break;
  }
  if (s.in[0] != kRecordPageData) {
    s.inputPhase = Phase::kFlushing;
    return Flow::kGoOn;
  }
  if (s.headerRows) {
    s.state = SessionState::kScale;  // the header rows come before the page's first row
    return Flow::kGoOn;
  }
  const unsigned g = GatherStep(s);
  if (g & kGatherBadRecord) return c.Fatal();
  if (g & kGatherUsedUp) c.result |= kCvtInputUsed;
  if (!(g & kGatherReady)) return Flow::kReturn;
  s.state = SessionState::kDecode;
  return Flow::kGoOn;
}

Flow DecodeRow(CvtSession& s, ConvertCall& c) {
  if (s.decoderPhase == Phase::kDone) return FinishDecoding(s);
  const bool flushing = s.decoderPhase == Phase::kFlushing;
  if (s.rawRowRuns && !flushing && !c.tap && s.decAvail >= s.inRowBytes) return EncodeRawRowRun(s, c);
  if (s.directRows && RecordTakesNoRow(s, s.inRowBytes)) {
    EmitRecord(s, c);
    return Flow::kReturn;
  }
  CodecCall call;
  if (!flushing) {
    call.in = s.decIn;
    call.inLen = s.decAvail;
  }
  if (s.directRows && s.decodedRowRuns && !c.tap) {
    call.out = OutputArea(s);
    call.outCap = OutputRoom(s);
    call.rowRun = s.outFilled == 0 ? s.recordRows : call.outCap / s.inRowBytes;
  } else if (s.directRows) {
    call.out = OutputArea(s);
    call.outCap = std::min(OutputRoom(s), s.row.size());  // one row's room, as the row buffer's
  } else {
    call.out = s.row.data();
    call.outCap = s.row.size();
  }
  const std::uint32_t f = CallDecoder(s, call);
  if (f & kRowFatal) return OnDecoderFatal(s, c, flushing);
  // A decoder that says it gave no rows, or more than the room held (one row
  // always counts as held), cannot be followed. Multiplied out: a division
  // costs more than the rest of the check.
  const std::uint64_t runBytes = std::uint64_t{call.rowRun} * s.inRowBytes;
  if ((f & kRowProduced) && (call.rowRun == 0 || runBytes > std::max(call.outCap, s.inRowBytes))) {
    return c.Fatal();
  }
  NoteDecoderFlags(s, c, f, call.rowRun);
  const bool progress = call.consumed > 0 || (f & (kRowProduced | kRowComplete | kRowDone)) != 0;
  if (!progress) return OnNoProgress(s, c, flushing);
  if (s.passThru != PassThru::kOff) return PassDecodedBytes(s, c, call, f);
  return TakeDecodedRow(s, c, call, f);
}

Flow ScaleRow(CvtSession& s, ConvertCall&) {
  if (s.scalerPhase == Phase::kDone) {
    Flush(s.encoderPhase);
    s.state = SessionState::kEncode;
    return Flow::kGoOn;
  }
  std::uint32_t n = 0;
  if (s.scalerPhase == Phase::kFlushing) {
    if (!FlushScaler(s, &n)) {
      s.scalerPhase = Phase::kDone;
      return Flow::kGoOn;
    }
  } else {
    n = RowsToEncode(s);
  }
  n = std::min<std::uint32_t>(n, static_cast<std::uint32_t>(s.scaledPtrs.size()));
  if (n == 0) {
    s.state = SessionState::kInput;
    return Flow::kReturn;
  }
  s.nextScaled = 0;
  s.scaledCount = n;
  s.state = SessionState::kEncode;
  return Flow::kGoOn;
}

Flow EncodeRow(CvtSession& s, ConvertCall& c) {
  if (s.encoderPhase == Phase::kDone) {
    Flush(s.outputPhase);
    s.state = SessionState::kOutput;
    return Flow::kGoOn;
  }
  const bool flushing = s.encoderPhase == Phase::kFlushing;
  if (!flushing && s.nextScaled >= s.scaledCount) {
    s.state = SessionState::kInput;
    return Flow::kGoOn;
  }
  if (!s.staging && RecordTakesNoRow(s, s.encoderNeed)) {
    EmitRecord(s, c);
    return Flow::kReturn;
  }
  CodecCall call;
  if (!flushing) {
    call.in = s.scaledPtrs[s.nextScaled];
    call.inLen = s.scaler ? s.outRowBytes : s.rowLength;
  }
  call.out = OutputArea(s);
  call.outCap = OutputRoom(s);
  const std::uint32_t f = s.encoder->encoder.row(s.encoderState, &call);
  if (f & kRowFatal) return c.Fatal();
  call.produced = std::min(call.produced, call.outCap);
  if (f & kRowDone) s.encoderPhase = Phase::kDone;
  if (f & kRowComplete) {
    c.result |= kCvtRowEncoded;
    s.encodedRows += flushing ? 1 : s.imageRowsPerRow;
    if (!flushing) s.recordRowFlag = s.scaledFlags[s.nextScaled];
  }
  if ((f & kRowProduced) && !flushing) ++s.nextScaled;
  // An encoder that neither takes the row nor writes would be called for ever.
  if (!flushing && !(f & (kRowProduced | kRowDone)) && call.produced == 0) return c.Fatal();
  if (s.staging) {
    s.staged += call.produced;
    s.state = call.produced > 0 ? SessionState::kOutput : AfterOutput(s);
  } else {
    s.outFilled += call.produced;  // written into the record itself
    s.state = AfterOutput(s);
  }
  return Flow::kGoOn;
}

// Staged bytes into the output record; the record goes to the caller when it
// is full, and at the end of the page.
Flow PutOutput(CvtSession& s, ConvertCall& c) {
  if (s.staging) {
    const OutputResult r = CopyStaged(s);
    if (r.full) EmitRecord(s, c);
    if (!r.drained) return Flow::kReturn;  // the rest once the caller took the record
  }
  const bool emitted = (c.result & kCvtDataOut) != 0;
  if (s.outputPhase == Phase::kFlushing) {
    // The last record first; the end record follows in the next call.
    if (!emitted) EmitRecord(s, c);
    s.outputPhase = Phase::kDone;
    s.state = SessionState::kEnd;
    return (c.result & kCvtDataOut) ? Flow::kReturn : Flow::kGoOn;
  }
  s.state = AfterOutput(s);
  return emitted ? Flow::kReturn : Flow::kGoOn;
}

Flow EndPage(CvtSession& s, ConvertCall& c) {
  // The end record counts image rows: a packed row holds two, and the last of
  // a page of odd height holds one.
  const std::uint32_t pageRows = s.outFormat.first.rows;
  const std::uint32_t rows =
      s.imageRowsPerRow > 1 && pageRows != 0 ? std::min(s.encodedRows, pageRows) : s.encodedRows;
  WritePageEndRecord(s.out, rows);
  s.state = SessionState::kPageStart;
  s.pageEnded = true;
  return c.Return(kCvtEndOut | kCvtInputUsed);
}

}  // namespace codecbox
