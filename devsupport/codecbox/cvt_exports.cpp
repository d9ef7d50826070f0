// The exported entry points: sessions, options and close.
#include <new>

#include "devsupport/codecbox/session.h"

namespace {

// Records must hold the format record, and a data record's length is 16 bits.
constexpr DWORD kMinRecordSize = kPageFormatRecordSize;
constexpr DWORD kMaxRecordSize = 0xFFFF + kPageDataHeaderSize;

bool ValidRecordSize(DWORD size) { return size >= kMinRecordSize && size <= kMaxRecordSize; }

}  // namespace

extern "C" {

CvtSession* cvtOpen(DWORD inRecordSize, DWORD outRecordSize, BYTE outCoding, WORD outWidth, DWORD outYRes) {
  if (!ValidRecordSize(inRecordSize) || !ValidRecordSize(outRecordSize)) return nullptr;
  auto* s = new (std::nothrow) CvtSession;
  if (!s) return nullptr;
  s->inRecordSize = inRecordSize;
  // Capacities count payload bytes only. The largest record allowed leaves 0xFFFF here, which
  // still fits the 16-bit length of a data record.
  s->inCapacity = inRecordSize - kPageDataHeaderSize;
  s->outCapacity = outRecordSize - kPageDataHeaderSize;
  s->outFormat.coding = outCoding;
  // A 0 for width or resolution, meaning keep the input's value, is stored as it stands and not
  // resolved here.
  s->outFormat.first.width = s->outFormat.second.width = outWidth;
  s->outFormat.first.yRes = s->outFormat.second.yRes = outYRes;
  s->requestedWidth = outWidth;
  s->requestedYRes = outYRes;
  s->qFactor = 50;
  return s;
}

DWORD cvtConvert(CvtSession* session, const BYTE* in, BYTE* out, RowTap* tap) {
  if (!session || !in || !out) return kCvtFatal;
  // An allocation failure becomes a result bit, so that bad_alloc does not cross the C interface.
  // The session still exists afterwards and has to be freed with cvtClose.
  try {
    return codecbox::Convert(*session, in, out, tap);
  } catch (const std::bad_alloc&) {
    return kCvtFatal;
  }
}

int cvtClose(CvtSession* session, BYTE* sizes, DWORD* offsets, DWORD* values) {
  if (!session) return 0;
  int count = 0;
  if (session->pageStarted) {
    if (session->decoderOpen && session->decoder->decoderClose) session->decoder->decoderClose(session->decoderState);
    codecbox::HeaderPatchList patches;
    if (session->encoderOpen && session->encoder->encoderClose) {
      // The encoder is closed even when the caller wants no patches; it then gets a null list. A
      // BMP page of open length with 100 one-bit rows of 216 bytes adds three: file size 21600 +
      // 62 = 21662 at offset 2, height -100 at 22 and image size 21600 at 34.
      session->encoder->encoderClose(session->encoderState, values ? &patches : nullptr);
    }
    if (values && sizes && offsets) {
      // HeaderPatchList::Add stops at 5 entries, so arrays of 5 are enough. Unless all three
      // arrays are given, count stays 0.
      for (; count < patches.count; ++count) {
        sizes[count] = patches.entries[count].size;
        offsets[count] = patches.entries[count].offset;
        values[count] = patches.entries[count].value;
      }
    }
  }
  delete session;
  return count;
}

BYTE cvtStdToFine(CvtSession* session, BYTE enable) {
  if (session) session->stdToFine = enable;
  return enable;
}

HeaderRowCallback cvtTTIGenerator(CvtSession* session, HeaderRowCallback callback) {
  if (session) session->headerRows = callback;
  return callback;
}

DWORD cvtMinRowBits(CvtSession* session, DWORD bits) {
  if (session) session->minRowBits = bits;
  return bits;
}

BYTE cvtQFactor(CvtSession* session, BYTE quality) {
  if (session) session->qFactor = quality;
  return quality;
}

BYTE cvtScaleFast(CvtSession* session, BYTE enable) {
  if (session) session->scaleFast = enable;
  return enable;
}

BYTE cvtAlreadySubsampled(CvtSession* session, BYTE flags) {
  if (session) session->alreadySubsampled = flags;
  return flags;
}

BYTE cvtAlwaysEOB(CvtSession* session, BYTE flags) {
  if (session) session->alwaysEOB = flags;
  return flags;
}

DWORD cvtPassThru(CvtSession* session, BYTE enable, BYTE parsed) {
  // parsed counts only when enable is nonzero: (0, 1) gives kOff, (1, 1) kParsed and (1, 0) kRaw.
  const auto mode = enable == 0   ? codecbox::PassThru::kOff
                    : parsed != 0 ? codecbox::PassThru::kParsed
                                  : codecbox::PassThru::kRaw;
  if (session) session->passThru = mode;
  return static_cast<DWORD>(mode);
}

}  // extern "C"
