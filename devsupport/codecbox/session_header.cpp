// The start of a page: the codecs of its codings, the input's header, page
// set-up, and the output's format record and header.
#include <algorithm>

#include "devsupport/codecbox/session_steps.h"

namespace codecbox {
namespace {

// The header of a coding may be longer than the gather buffer holds: it
// grows up to the longest segment a header can have.
constexpr std::uint32_t kMaxHeaderGather = 0x10000 + 16;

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
  s.decoderTakesRuns = dec.takesRowRuns;
  s.encoderTakesRuns = enc.takesRowRuns;
  if (dec.wantsGathering || dec.headerSizeHint > s.inCapacity) {
    s.gathering = true;
    WantGathered(s, dec.headerSizeHint);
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

enum class HeaderRead { kDone, kWaiting, kFatal };

// Feeds the decoder's header operation; kDone once the header is read (or the
// coding has none), with the input geometry taken into the format record.
HeaderRead ReadInputHeader(CvtSession& s, DWORD& result) {
  const CodecHalf& dec = s.decoder->decoder;
  if (!dec.header) return HeaderRead::kDone;
  const bool dataEnded = s.in[0] != kRecordPageData;
  if (!dataEnded) {
    const unsigned g = GatherStep(s);
    if (g & kGatherBadRecord) return HeaderRead::kFatal;
    if (g & kGatherUsedUp) result |= kCvtInputUsed;
    if (!(g & kGatherReady)) return HeaderRead::kWaiting;
  } else {
    // The data ended inside the header: the decoder judges what there is.
    s.decIn = nullptr;
    s.decAvail = 0;
    if (s.gathering) UseGathered(s);
  }
  CodecCall call;
  call.in = s.decIn;
  call.inLen = s.decAvail;
  call.xRes = s.inFormat.first.xRes;
  call.yRes = s.inFormat.first.yRes;
  const std::uint32_t f = dec.header(s.decoderState, &call);
  if (f & kCodecHeaderBad) return HeaderRead::kFatal;
  call.consumed = std::min(call.consumed, call.inLen);
  // Passed pages keep the input's own header, so its bytes are kept as they
  // are taken.
  if (s.passThru != PassThru::kOff) s.inputHeader.insert(s.inputHeader.end(), call.in, call.in + call.consumed);
  DropInput(s, call.consumed);
  if (f & kCodecHeaderMore) {
    if (dataEnded) return HeaderRead::kFatal;
    if (call.consumed == 0 && s.gatherFill - s.gatherStart == s.gatherWant) {
      // A segment longer than the window: room for it, within reason.
      if (s.gatherWant >= kMaxHeaderGather) return HeaderRead::kFatal;
      WantGathered(s, std::min(2 * s.gatherWant, kMaxHeaderGather));
    }
    return HeaderRead::kWaiting;
  }
  if (f & kCodecWarning) result |= kCvtDataError;
  PageGeometry& g = s.inFormat.first;
  g.width = call.width;
  g.bitsPerPixel = call.bitsPerPixel;
  g.rows = call.rows;
  g.xRes = call.xRes;
  g.yRes = call.yRes;
  return HeaderRead::kDone;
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

}  // namespace

Flow StartPage(CvtSession& s, ConvertCall& c) {
  // A page that failed to start is not started again over its codecs.
  if (s.pageStarted || s.in[0] != kRecordPageFormat) return c.Fatal();
  s.inFormat = ReadPageFormatRecord(s.in);
  s.pageStarted = true;
  if (!OpenCodecs(s)) return c.Fatal();
  c.result |= kCvtInputUsed;
  s.inputUsedThisCall = true;
  s.state = SessionState::kHeader;
  // A header comes in the next records; without one the page is set up at once.
  return s.decoder->decoder.header ? Flow::kReturn : Flow::kGoOn;
}

Flow ReadPageHeader(CvtSession& s, ConvertCall& c) {
  const HeaderRead read = ReadInputHeader(s, c.result);
  if (read == HeaderRead::kFatal) return c.Fatal();
  if (read == HeaderRead::kWaiting) return Flow::kReturn;
  if (!SetUpPage(s)) return c.Fatal();
  if (s.passThru != PassThru::kOff) s.staging = true;
  if (!WriteOutputHeader(s)) return c.Fatal();
  GrowForRowSizes(s);
  s.state = SessionState::kFormatOut;
  return Flow::kGoOn;
}

Flow PutFormatRecord(CvtSession& s, ConvertCall& c) {
  WritePageFormatRecord(s.out, s.outFormat);
  s.state = SessionState::kHeaderOut;
  return c.Return(kCvtFormatOut);
}

Flow PutHeaderBytes(CvtSession& s, ConvertCall& c) {
  if (!s.staging || s.staged == 0) {
    s.state = SessionState::kInput;
    return Flow::kGoOn;
  }
  const OutputResult r = CopyStaged(s);
  if (r.full) EmitRecord(s, c);
  if (r.drained) s.state = SessionState::kInput;
  return r.full || !r.drained ? Flow::kReturn : Flow::kGoOn;
}

}  // namespace codecbox
