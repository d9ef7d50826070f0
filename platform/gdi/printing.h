// Printing through the drawing layer: printer device contexts made with
// CreateDCW("WINSPOOL", printer), the document and page calls, escapes, the
// device mode record that carries a printer's settings, and font lists.
//
// A printer DC loads the printer's graphics driver in the calling process and
// hands the driver each page (see platform/ddi/winddi.h); the drawing calls of
// gdi.h work on it as on a memory DC.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/base/export.h"
#include "platform/gdi/gdi_types.h"

// ---- Device mode (the public part; a driver's private bytes follow it) ----
inline constexpr int CCHDEVICENAME = 32;
inline constexpr int CCHFORMNAME = 32;

// The printer form of the record (the display form shares its bytes). A
// devmode is always copied by its own dmSize + dmDriverExtra.
struct DEVMODEW {
  WCHAR dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  SHORT dmOrientation;
  SHORT dmPaperSize;
  SHORT dmPaperLength;
  SHORT dmPaperWidth;
  SHORT dmScale;
  SHORT dmCopies;
  SHORT dmDefaultSource;
  SHORT dmPrintQuality;
  SHORT dmColor;
  SHORT dmDuplex;
  SHORT dmYResolution;
  SHORT dmTTOption;
  SHORT dmCollate;
  WCHAR dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmNup;
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};
using PDEVMODEW = DEVMODEW*;
using LPDEVMODEW = DEVMODEW*;
static_assert(sizeof(DEVMODEW) == 220 && offsetof(DEVMODEW, dmSize) == 68 && offsetof(DEVMODEW, dmFormName) == 102);

// The ANSI form, in its documented layout (156 bytes).
struct DEVMODEA {
  BYTE dmDeviceName[CCHDEVICENAME];
  WORD dmSpecVersion;
  WORD dmDriverVersion;
  WORD dmSize;
  WORD dmDriverExtra;
  DWORD dmFields;
  SHORT dmOrientation;
  SHORT dmPaperSize;
  SHORT dmPaperLength;
  SHORT dmPaperWidth;
  SHORT dmScale;
  SHORT dmCopies;
  SHORT dmDefaultSource;
  SHORT dmPrintQuality;
  SHORT dmColor;
  SHORT dmDuplex;
  SHORT dmYResolution;
  SHORT dmTTOption;
  SHORT dmCollate;
  BYTE dmFormName[CCHFORMNAME];
  WORD dmLogPixels;
  DWORD dmBitsPerPel;
  DWORD dmPelsWidth;
  DWORD dmPelsHeight;
  DWORD dmNup;
  DWORD dmDisplayFrequency;
  DWORD dmICMMethod;
  DWORD dmICMIntent;
  DWORD dmMediaType;
  DWORD dmDitherType;
  DWORD dmReserved1;
  DWORD dmReserved2;
  DWORD dmPanningWidth;
  DWORD dmPanningHeight;
};
using LPDEVMODEA = DEVMODEA*;
static_assert(sizeof(DEVMODEA) == 156 && offsetof(DEVMODEA, dmSize) == 36 && offsetof(DEVMODEA, dmFormName) == 70 &&
              offsetof(DEVMODEA, dmLogPixels) == 102);

inline constexpr WORD DM_SPECVERSION = 0x0401;
inline constexpr DWORD DM_ORIENTATION = 0x00000001;
inline constexpr DWORD DM_PAPERSIZE = 0x00000002;
inline constexpr DWORD DM_COPIES = 0x00000100;
inline constexpr DWORD DM_PRINTQUALITY = 0x00000400;
inline constexpr DWORD DM_COLOR = 0x00000800;
inline constexpr DWORD DM_DUPLEX = 0x00001000;
inline constexpr DWORD DM_YRESOLUTION = 0x00002000;
inline constexpr DWORD DM_COLLATE = 0x00008000;

// The largest devmode (public and private part) the platform copies: a
// record that claims more is refused, not truncated.
inline constexpr size_t kMaxDevmodeBytes = 64 * 1024;

// ---- Documents ----
struct DOCINFOA {
  int cbSize;
  LPCSTR lpszDocName;
  LPCSTR lpszOutput;
  LPCSTR lpszDatatype;
  DWORD fwType;
};
struct DOCINFOW {
  int cbSize;
  LPCWSTR lpszDocName;
  LPCWSTR lpszOutput;
  LPCWSTR lpszDatatype;
  DWORD fwType;
};

inline constexpr int SP_ERROR = -1;
inline constexpr int SP_APPABORT = -2;  // the abort procedure stopped the document

// Paper sizes and orientations of dmPaperSize and dmOrientation.
inline constexpr SHORT DMPAPER_LETTER = 1;
inline constexpr SHORT DMPAPER_A4 = 9;
inline constexpr SHORT DMORIENT_PORTRAIT = 1;
inline constexpr SHORT DMORIENT_LANDSCAPE = 2;

// Asked with (dc, 0) before each page goes to the driver and between its
// bands; FALSE stops the document.
using ABORTPROC = BOOL (*)(HDC dc, int error);
inline constexpr int QUERYESCSUPPORT = 8;

// ---- Device capabilities of printers ----
inline constexpr int DT_RASPRINTER = 2;
inline constexpr int ASPECTX = 40;
inline constexpr int ASPECTY = 42;
inline constexpr int ASPECTXY = 44;
inline constexpr int PHYSICALWIDTH = 110;
inline constexpr int PHYSICALHEIGHT = 111;
inline constexpr int PHYSICALOFFSETX = 112;
inline constexpr int PHYSICALOFFSETY = 113;
inline constexpr int RC_BANDING = 0x0002;

// ---- Font lists ----
inline constexpr DWORD RASTER_FONTTYPE = 0x0001;
inline constexpr DWORD DEVICE_FONTTYPE = 0x0002;
inline constexpr DWORD TRUETYPE_FONTTYPE = 0x0004;
// Called once a font; a zero answer stops the listing.
using FONTENUMPROCW = int (*)(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM data);

// A font family as EnumFontFamilies lists it.
struct ENUMLOGFONT {
  LOGFONTA elfLogFont;
  BYTE elfFullName[64];
  BYTE elfStyle[32];
};
struct NEWTEXTMETRIC {
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
  DWORD ntmFlags;
  UINT ntmSizeEM;
  UINT ntmCellHeight;
  UINT ntmAvgWidth;
};
// Called once a family with its font type (TRUETYPE_FONTTYPE, RASTER_FONTTYPE).
using FONTENUMPROC = int (*)(const ENUMLOGFONT* font, const NEWTEXTMETRIC* metrics, int type, LPARAM data);

// `driver` must be "WINSPOOL"; `port` is not used. The devmode, when given,
// is copied by its own sizes. Null when the printer, its driver or the
// driver's device cannot be set up (last error says why).
PLATFORM_API HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* devmode);
// The 8-bit form, names in the ANSI code page. The devmode (or none) is
// converted field by field, its private bytes after it; one whose sizes run
// past the public part's fields or past the largest devmode fails the call.
PLATFORM_API HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA* devmode);
inline HDC CreateDC(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA* devmode) {
  return CreateDCA(driver, device, port, devmode);
}
// Information contexts: the printer's device capabilities, fonts and text
// measurements as its DC answers them; they draw nothing (drawing calls
// fail) and start no document.
PLATFORM_API HDC CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR port, const DEVMODEW* devmode);
PLATFORM_API HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR port, const DEVMODEA* devmode);
// Sets the printer DC's abort procedure (null: none); 1, or SP_ERROR.
PLATFORM_API int SetAbortProc(HDC hdc, ABORTPROC procedure);
namespace lumaro::gdi {
// A DEVMODEW (with its private bytes) from a DEVMODEA; false for a record
// whose sizes are not sound (nothing read past dmSize + dmDriverExtra).
PLATFORM_API bool WideDevmode(const DEVMODEA* in, std::vector<BYTE>* out);
// A DEVMODEA (with its private bytes) from a DEVMODEW of `size` bytes in
// all; false when its declared sizes do not fit in `size` or are not sane.
PLATFORM_API bool NarrowDevmode(const DEVMODEW* in, std::size_t size, std::vector<BYTE>* out);
}  // namespace lumaro::gdi
// Gives a printer DC a new devmode between pages; the same DC, or null.
PLATFORM_API HDC ResetDCW(HDC hdc, const DEVMODEW* devmode);
// The same from a DEVMODEA (with its private bytes); null for a record whose sizes are not sound.
PLATFORM_API HDC ResetDCA(HDC hdc, const DEVMODEA* devmode);
// The document's job id (above 0), or SP_ERROR.
PLATFORM_API int StartDocW(HDC hdc, const DOCINFOW* info);
PLATFORM_API int StartDocA(HDC hdc, const DOCINFOA* info);
PLATFORM_API int EndDoc(HDC hdc);
PLATFORM_API int AbortDoc(HDC hdc);
PLATFORM_API int StartPage(HDC hdc);
// 1 when the page went to the driver; SP_APPABORT when the abort procedure
// answered FALSE (the document's output is discarded).
PLATFORM_API int EndPage(HDC hdc);
// QUERYESCSUPPORT and the escapes the engine does not answer itself go to
// the printer's driver; 0 when nobody supports the escape.
PLATFORM_API int Escape(HDC hdc, int escape, int in_size, LPCSTR in, LPVOID out);
// Lists the faces the text layer draws with (one call a face when `face` is
// null, else the faces of that name); the last answer of the callback.
PLATFORM_API int EnumFontsW(HDC hdc, LPCWSTR face, FONTENUMPROCW callback, LPARAM data);
// The same faces as families (names in the ANSI code page): "System", "MS
// Sans Serif" and "MS Serif" as raster fonts, as on the system the suite
// was written for, the others TrueType.
PLATFORM_API int EnumFontFamilies(HDC hdc, LPCSTR family, FONTENUMPROC callback, LPARAM data);
