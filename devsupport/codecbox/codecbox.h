// codecbox: converts one page of image stream records from one coding into
// another, row by row. The device interface library is its caller.
#pragma once

#include "devsupport/codecbox/image_stream_record.h"
#include "platform/base/export.h"
#include "platform/base/wintypes.h"

#ifdef CODECBOX_EXPORTS
#define CODECBOX_API LUMARO_EXPORT
#else
#define CODECBOX_API
#endif

// A conversion session: opaque to callers.
struct CvtSession;

// Fills one output row of rowBytes bytes; a nonzero result marks it as the last
// header row.
typedef BYTE (*HeaderRowCallback)(DWORD rowBytes, BYTE* row);

// A decoded row, before scaling, as the session shows it to the caller.
struct RowTap {
  BYTE* row;
  DWORD rowBytes;
  DWORD width;       // pixels
  DWORD colourKind;  // ColourKind
};

// Result bits of cvtConvert.
constexpr DWORD kCvtInputUsed = 0x001;      // pass the next input record
constexpr DWORD kCvtDataError = 0x002;      // a data error was met; the page goes on
constexpr DWORD kCvtFatal = 0x004;          // the page cannot go on
constexpr DWORD kCvtFormatOut = 0x008;      // out holds the output PageFormatRecord
constexpr DWORD kCvtDataOut = 0x010;        // out holds a full PageDataRecord
constexpr DWORD kCvtEndOut = 0x020;         // out holds the PageEndRecord
constexpr DWORD kCvtRowDecoded = 0x040;
constexpr DWORD kCvtRowEncoded = 0x080;
constexpr DWORD kCvtTapFilled = 0x100;
constexpr DWORD kCvtEndFoundInData = 0x200;

extern "C" {

// Opens a session. outWidth 0 keeps the input width; outYRes (16.16 dpi) 0 keeps
// the input vertical resolution. Returns null when the session cannot be made.
CODECBOX_API CvtSession* cvtOpen(DWORD inRecordSize, DWORD outRecordSize, BYTE outCoding,
                                 WORD outWidth, DWORD outYRes);

// Moves the page on as far as the current records allow; returns result bits.
CODECBOX_API DWORD cvtConvert(CvtSession* session, const BYTE* in, BYTE* out, RowTap* tap);

// Frees the session. When values is given (with sizes and offsets, 5 entries
// each), the encoder's header patches are reported there; returns their count.
CODECBOX_API int cvtClose(CvtSession* session, BYTE* sizes, DWORD* offsets, DWORD* values);

// Options: each stores its argument and returns it; they take effect at the next
// page set-up.
CODECBOX_API BYTE cvtStdToFine(CvtSession* session, BYTE enable);
CODECBOX_API HeaderRowCallback cvtTTIGenerator(CvtSession* session, HeaderRowCallback callback);
CODECBOX_API DWORD cvtMinRowBits(CvtSession* session, DWORD bits);
CODECBOX_API BYTE cvtQFactor(CvtSession* session, BYTE quality);
CODECBOX_API BYTE cvtScaleFast(CvtSession* session, BYTE enable);
CODECBOX_API BYTE cvtAlreadySubsampled(CvtSession* session, BYTE flags);
CODECBOX_API BYTE cvtAlwaysEOB(CvtSession* session, BYTE flags);
// Returns the pass-through mode: 0 off, 1 parsed, 2 raw.
CODECBOX_API DWORD cvtPassThru(CvtSession* session, BYTE enable, BYTE parsed);

}  // extern "C"
