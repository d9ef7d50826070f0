// The scanning and copying user interface's exports: the scan dialog of the
// suite and its TWAIN variant (modeless or modal), the choice they leave in
// the twelve-field record, the OCR output-format dialog, the word-processor
// warning, the copy settings sheet and the "Did You Know" information dialog.
#pragma once

#include "platform/windows.h"

#ifdef SCANFACE_EXPORTS
#define SCANFACE_API LUMARO_EXPORT
#else
#define SCANFACE_API
#endif

// The record scanport fills before a scan dialog opens and reads after it
// closes. It never leaves the process: plain 32-bit fields.
struct ScanUIParameters {
  LONG ocr;               // 0 OCR wanted (text only)
  LONG brightness;        // 1 index 0-4, 2 normal
  LONG imageType;         // 2 index: 0 black and white, 1 greyscale, 2 colour
  LONG resolution;        // 3 index: 75, 100, 150, 200, 300, 600, 1200 dpi
  LONG documentType;      // 4 0 photo, 1 text, 2 mixed, 3 custom
  LONG compression;       // 5 index: 0 high, 1 medium, 2 low
  LONG noEnlargementTip;  // 6 the tips switched off (1)
  LONG noOcrTip;          // 7
  LONG no300Tip;          // 8
  LONG no600Tip;          // 9
  LONG no1200Tip;         // 10
  LONG crop;              // 11 index: 0 photo, 1 mixed document, 2 neither crop nor straighten
};
static_assert(sizeof(ScanUIParameters) == 48);

// The copy settings record, in and out (see DisplayCopyUI).
struct CopySettings {
  LONG brightness;  // 0-4
  LONG percent;     // reduce or enlarge
  LONG copies;      // in: the largest allowed; out: the number chosen
  LONG quality;     // 0 best, 1 normal, 2 fast
  LONG copyType;    // 0 photo, 1 mixed document, 2 black and white
  LONG paperType;   // index in the paper list
  LONG collate;     // in: 0 hides the option
};
static_assert(sizeof(CopySettings) == 28);

// What the close message of a modeless scan dialog carries as lParam: the
// dialog object, valid while its window lives.
using ScanDialogObject = void*;

extern "C" {

// The suite's modeless scan dialog: its window, or null. The close message
// is posted to `notify` as (message, 1, object) for start, (message, 2, 0)
// for Cancel; the dialog stays open until its window is destroyed.
SCANFACE_API HWND DisplayModelessScanUI(HWND parent, HWND notify, UINT message, const ScanUIParameters* in,
                                        BOOL ocr_available, BOOL has_600_dpi, DWORD device);
// The choice of a live modeless scan dialog: 0, or -1 for null or for any
// pointer that is not such a dialog.
SCANFACE_API LONG GetScanParams(ScanDialogObject dialog, ScanUIParameters* out);
SCANFACE_API HWND DisplayModelessTwainUI(HWND parent, HWND notify, UINT message, const ScanUIParameters* in,
                                         BOOL has_600_dpi, DWORD device);
// 1 start (the record then holds the choice), 2 Cancel, -1 not made.
SCANFACE_API LONG DisplayModalTwainUI(HWND parent, ScanUIParameters* in_out, BOOL has_600_dpi, DWORD device);
SCANFACE_API LONG GetTwainUIParams(ScanDialogObject dialog, ScanUIParameters* out);
// The chosen OCR output format index 0-4 on OK, else -1.
SCANFACE_API LONG DisplayWpOptions(HWND parent, DWORD device);
// The "Do not show this warning again" box on OK, else -1.
SCANFACE_API LONG DisplayMSWarning();
// 1 OK, 2 Cancel, -1 the sheet could not be made.
SCANFACE_API LONG DisplayCopyUI(HWND parent, CopySettings* settings, DWORD device);
// The option as the dialog left it on OK, else -1 (at once for bitmap 0).
// Exported also as "_InfoDotModalDialog@20".
SCANFACE_API LONG InfoDotModalDialog(HMODULE module, UINT bitmap, LONG option, DWORD help_link, HWND parent);

}  // extern "C"
