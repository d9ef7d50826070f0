// The graphics engine's interface to printer drivers: what a driver module
// exports (DrvEnableDriver, DrvQueryDriverInfo and the entries of its function
// table), the engine objects the entries are handed (SURFOBJ, CLIPOBJ,
// BRUSHOBJ, PATHOBJ, STROBJ, FONTOBJ, XLATEOBJ, XFORMOBJ) and the engine's
// services (Eng*, CLIPOBJ_*, PATHOBJ_*, ...).
//
// How this engine works:
// - Only user-mode drivers are loaded; they run in the process and on the
//   thread of the application that draws, and nothing is played back by
//   another process.
// - Between StartPage and EndPage the engine keeps the page as a journal of
//   engine-level calls and plays it once per band the driver asks for, each
//   time with fresh objects offset by the band's origin and clipped to the
//   band. A driver without a banding surface gets each call at once.
// - Every object holds native pointers and never leaves the process. A
//   DHPDEV is the driver's own pointer; HSURF, HDEV and palette handles are
//   the engine's, 32 bits wide.
// - An object handed to a driver is valid only during the call it is handed
//   in, unless said otherwise (a FONTOBJ lives as long as its font in the DC).
#pragma once

#include "platform/base/export.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/printing.h"

// ---- Base types ----
using FLONG = ULONG;
using FIX = LONG;  // 28.4 fixed point
using FLOATL = FLOAT;
using LDECI4 = LONG;
using FWORD = SHORT;
using PTRDIFF = LONG;  // a byte offset from the start of the record that holds it
using ROP4 = ULONG;
using MIX = ULONG;
using HGLYPH = ULONG;
using PVOID = void*;
using PDWORD = DWORD*;
using PULONG = ULONG*;
// A table entry of any signature (the type compilers cast to and from freely).
using PFN = void (*)();

struct HSURF_tag;
struct HDEV_tag;
using HSURF = Handle32<HSURF_tag>;
using HDEV = Handle32<HDEV_tag>;
using DHPDEV = void*;  // the driver's device record
using DHSURF = void*;

struct POINTL {
  LONG x;
  LONG y;
};
using PPOINTL = POINTL*;
struct RECTL {
  LONG left;
  LONG top;
  LONG right;
  LONG bottom;
};
using PRECTL = RECTL*;
using SIZEL = SIZE;
struct POINTFIX {
  FIX x;
  FIX y;
};
struct RECTFX {
  FIX xLeft;
  FIX yTop;
  FIX xRight;
  FIX yBottom;
};
union FLOAT_LONG {
  FLOATL e;
  LONG l;
};
struct XFORML {
  FLOATL eM11;
  FLOATL eM12;
  FLOATL eM21;
  FLOATL eM22;
  FLOATL eDx;
  FLOATL eDy;
};
struct COLORADJUSTMENT {
  WORD caSize;
  WORD caFlags;
  WORD caIlluminantIndex;
  WORD caRedGamma;
  WORD caGreenGamma;
  WORD caBlueGamma;
  WORD caReferenceBlack;
  WORD caReferenceWhite;
  SHORT caContrast;
  SHORT caBrightness;
  SHORT caColorfulness;
  SHORT caRedGreenTint;
};
static_assert(sizeof(XFORML) == 24 && sizeof(COLORADJUSTMENT) == 24 && sizeof(POINTFIX) == 8 && sizeof(RECTL) == 16);

constexpr FIX LTOFX(LONG v) { return static_cast<FIX>(static_cast<uint32_t>(v) << 4); }

// ---- Driver registration ----
inline constexpr ULONG DDI_DRIVER_VERSION_NT5 = 0x00020000;
inline constexpr ULONG ENGINE_VERSION = DDI_DRIVER_VERSION_NT5;
inline constexpr DWORD DRVQUERY_USERMODE = 1;
inline constexpr ULONG HS_DDI_MAX = 6;  // pattern handles DrvEnablePDEV fills

struct DRVFN {
  ULONG iFunc;
  PFN pfn;
};
struct DRVENABLEDATA {
  ULONG iDriverVersion;
  ULONG c;
  DRVFN* pdrvfn;
};

// Function indices of the DRVFN table.
inline constexpr ULONG INDEX_DrvEnablePDEV = 0;
inline constexpr ULONG INDEX_DrvCompletePDEV = 1;
inline constexpr ULONG INDEX_DrvDisablePDEV = 2;
inline constexpr ULONG INDEX_DrvEnableSurface = 3;
inline constexpr ULONG INDEX_DrvDisableSurface = 4;
inline constexpr ULONG INDEX_DrvResetPDEV = 7;
inline constexpr ULONG INDEX_DrvRealizeBrush = 12;
inline constexpr ULONG INDEX_DrvStrokePath = 14;
inline constexpr ULONG INDEX_DrvFillPath = 15;
inline constexpr ULONG INDEX_DrvStrokeAndFillPath = 16;
inline constexpr ULONG INDEX_DrvPaint = 17;
inline constexpr ULONG INDEX_DrvBitBlt = 18;
inline constexpr ULONG INDEX_DrvCopyBits = 19;
inline constexpr ULONG INDEX_DrvStretchBlt = 20;
inline constexpr ULONG INDEX_DrvTextOut = 23;
inline constexpr ULONG INDEX_DrvEscape = 24;
inline constexpr ULONG INDEX_DrvLineTo = 31;
inline constexpr ULONG INDEX_DrvSendPage = 32;
inline constexpr ULONG INDEX_DrvStartPage = 33;
inline constexpr ULONG INDEX_DrvEndDoc = 34;
inline constexpr ULONG INDEX_DrvStartDoc = 35;
inline constexpr ULONG INDEX_DrvStartBanding = 57;
inline constexpr ULONG INDEX_DrvNextBand = 58;
inline constexpr ULONG INDEX_LAST = 89;

// ---- Device description ----
struct CIECHROMA {
  LDECI4 x;
  LDECI4 y;
  LDECI4 Y;
};
struct COLORINFO {
  CIECHROMA Red;
  CIECHROMA Green;
  CIECHROMA Blue;
  CIECHROMA Cyan;
  CIECHROMA Magenta;
  CIECHROMA Yellow;
  CIECHROMA AlignmentWhite;
  LDECI4 RedGamma;
  LDECI4 GreenGamma;
  LDECI4 BlueGamma;
  LDECI4 MagentaInCyanDye;
  LDECI4 YellowInCyanDye;
  LDECI4 CyanInMagentaDye;
  LDECI4 YellowInMagentaDye;
  LDECI4 CyanInYellowDye;
  LDECI4 MagentaInYellowDye;
};

// 304 bytes on 32-bit Windows; larger here (it holds three pointers). The
// engine hands a zero-filled record and its native size.
struct GDIINFO {
  ULONG ulVersion;
  ULONG ulTechnology;
  ULONG ulHorzSize;  // millimetres
  ULONG ulVertSize;
  ULONG ulHorzRes;  // pixels
  ULONG ulVertRes;
  ULONG cBitsPixel;
  ULONG cPlanes;
  ULONG ulNumColors;
  ULONG flRaster;
  ULONG ulLogPixelsX;
  ULONG ulLogPixelsY;
  ULONG flTextCaps;
  ULONG ulDACRed;
  ULONG ulDACGreen;
  ULONG ulDACBlue;
  ULONG ulAspectX;
  ULONG ulAspectY;
  ULONG ulAspectXY;
  LONG xStyleStep;
  LONG yStyleStep;
  LONG denStyleStep;
  POINTL ptlPhysOffset;
  SIZEL szlPhysSize;
  ULONG ulNumPalReg;
  COLORINFO ciDevice;
  ULONG ulDevicePelsDPI;
  ULONG ulPrimaryOrder;
  ULONG ulHTPatternSize;
  ULONG ulHTOutputFormat;
  ULONG flHTFlags;
  ULONG ulVRefresh;
  ULONG ulBltAlignment;
  ULONG ulPanningHorzRes;
  ULONG ulPanningVertRes;
  ULONG xPanningAlignment;
  ULONG yPanningAlignment;
  ULONG cxHTPat;
  ULONG cyHTPat;
  BYTE* pHTPatA;
  BYTE* pHTPatB;
  BYTE* pHTPatC;
  ULONG flShadeBlend;
  ULONG ulPhysicalPixelCharacteristics;
  ULONG ulPhysicalPixelGamma;
};

// 300 bytes on 32-bit Windows.
struct DEVINFO {
  FLONG flGraphicsCaps;
  LOGFONTW lfDefaultFont;
  LOGFONTW lfAnsiVarFont;
  LOGFONTW lfAnsiFixFont;
  ULONG cFonts;
  ULONG iDitherFormat;
  USHORT cxDither;
  USHORT cyDither;
  HPALETTE hpalDefault;  // from EngCreatePalette: the colour format of the device
  FLONG flGraphicsCaps2;
};

inline constexpr ULONG GCAPS_BEZIERS = 0x00000001;
inline constexpr ULONG GCAPS_GEOMETRICWIDE = 0x00000002;
inline constexpr ULONG GCAPS_ALTERNATEFILL = 0x00000004;
inline constexpr ULONG GCAPS_WINDINGFILL = 0x00000008;
inline constexpr ULONG GCAPS_HALFTONE = 0x00000010;
inline constexpr ULONG GCAPS_COLOR_DITHER = 0x00000020;
inline constexpr ULONG GCAPS_OPAQUERECT = 0x00000100;
inline constexpr ULONG GCAPS_MONO_DITHER = 0x00000400;

// ---- Surfaces ----
inline constexpr ULONG BMF_1BPP = 1;
inline constexpr ULONG BMF_4BPP = 2;
inline constexpr ULONG BMF_8BPP = 3;
inline constexpr ULONG BMF_16BPP = 4;
inline constexpr ULONG BMF_24BPP = 5;
inline constexpr ULONG BMF_32BPP = 6;
inline constexpr ULONG BMF_4RLE = 7;
inline constexpr ULONG BMF_8RLE = 8;
inline constexpr FLONG BMF_TOPDOWN = 0x0001;
inline constexpr FLONG BMF_NOZEROINIT = 0x0002;

inline constexpr USHORT STYPE_BITMAP = 0;
inline constexpr USHORT STYPE_DEVICE = 1;

inline constexpr FLONG HOOK_BITBLT = 0x00000001;
inline constexpr FLONG HOOK_STRETCHBLT = 0x00000002;
inline constexpr FLONG HOOK_PLGBLT = 0x00000004;
inline constexpr FLONG HOOK_TEXTOUT = 0x00000008;
inline constexpr FLONG HOOK_PAINT = 0x00000010;
inline constexpr FLONG HOOK_STROKEPATH = 0x00000020;
inline constexpr FLONG HOOK_FILLPATH = 0x00000040;
inline constexpr FLONG HOOK_STROKEANDFILLPATH = 0x00000080;
inline constexpr FLONG HOOK_LINETO = 0x00000100;
inline constexpr FLONG HOOK_COPYBITS = 0x00000400;

struct SURFOBJ {
  DHSURF dhsurf;
  HSURF hsurf;
  DHPDEV dhpdev;
  HDEV hdev;
  SIZEL sizlBitmap;
  ULONG cjBits;
  PVOID pvBits;
  PVOID pvScan0;  // the top row
  LONG lDelta;    // bytes from one row to the next one down; negative bottom-up
  ULONG iUniq;
  ULONG iBitmapFormat;
  USHORT iType;
  USHORT fjBitmap;
};

// ---- Palettes and colour translation ----
inline constexpr ULONG PAL_INDEXED = 0x00000001;
inline constexpr ULONG PAL_BITFIELDS = 0x00000002;
inline constexpr ULONG PAL_RGB = 0x00000004;  // 0x00BBGGRR
inline constexpr ULONG PAL_BGR = 0x00000008;  // 0x00RRGGBB

inline constexpr FLONG XO_TRIVIAL = 0x00000001;
inline constexpr FLONG XO_TABLE = 0x00000002;
inline constexpr FLONG XO_TO_MONO = 0x00000004;
inline constexpr ULONG XO_SRCPALETTE = 1;
inline constexpr ULONG XO_DESTPALETTE = 2;
inline constexpr ULONG XO_SRCBITFIELDS = 4;
inline constexpr ULONG XO_DESTBITFIELDS = 5;

struct XLATEOBJ {
  ULONG iUniq;
  FLONG flXlate;
  USHORT iSrcType;
  USHORT iDstType;
  ULONG cEntries;
  ULONG* pulXlate;  // cEntries device colours for an indexed source
};

// ---- Clip regions ----
inline constexpr BYTE DC_TRIVIAL = 0;
inline constexpr BYTE DC_RECT = 1;
inline constexpr BYTE DC_COMPLEX = 3;
inline constexpr BYTE FC_RECT = 1;
inline constexpr BYTE FC_COMPLEX = 3;
inline constexpr BYTE TC_RECTANGLES = 0;
inline constexpr BYTE OC_BANK_CLIP = 1;
inline constexpr ULONG CT_RECTANGLES = 0;
inline constexpr ULONG CD_RIGHTDOWN = 0;
inline constexpr ULONG CD_LEFTDOWN = 1;
inline constexpr ULONG CD_RIGHTUP = 2;
inline constexpr ULONG CD_LEFTUP = 3;
inline constexpr ULONG CD_ANY = 4;

// DC_TRIVIAL only when nothing of the call is clipped; then rclBounds is
// the call's extent (for DrvPaint always the area to paint).
struct CLIPOBJ {
  ULONG iUniq;
  RECTL rclBounds;
  BYTE iDComplexity;
  BYTE iFComplexity;
  BYTE iMode;
  BYTE fjOptions;
};
struct ENUMRECTS {
  ULONG c;
  RECTL arcl[1];
};

// ---- Brushes ----
inline constexpr ULONG kNotSolidColor = 0xFFFFFFFF;  // iSolidColor of hatches and patterns
inline constexpr ULONG HS_PATTERN = 6;               // DrvRealizeBrush's hatch index of a pattern brush

struct BRUSHOBJ {
  ULONG iSolidColor;  // in the device's colour format
  PVOID pvRbrush;
  FLONG flColorType;
};

// ---- Paths and lines ----
inline constexpr FLONG PO_BEZIERS = 0x00000001;
inline constexpr FLONG PO_ELLIPSE = 0x00000002;
inline constexpr FLONG PO_ALL_INTEGERS = 0x00000004;
inline constexpr FLONG PD_BEGINSUBPATH = 0x00000001;
inline constexpr FLONG PD_ENDSUBPATH = 0x00000002;
inline constexpr FLONG PD_RESETSTYLE = 0x00000004;
inline constexpr FLONG PD_CLOSEFIGURE = 0x00000008;
inline constexpr FLONG PD_BEZIERS = 0x00000010;

struct PATHOBJ {
  FLONG fl;
  ULONG cCurves;  // lines and Bézier curves of all figures, closing lines included
};
struct PATHDATA {
  FLONG flags;
  ULONG count;
  POINTFIX* pptfx;
};

inline constexpr FLONG LA_GEOMETRIC = 0x00000001;
inline constexpr FLONG LA_ALTERNATE = 0x00000002;
inline constexpr FLONG LA_STARTGAP = 0x00000004;
inline constexpr FLONG LA_STYLED = 0x00000008;
inline constexpr ULONG JOIN_ROUND = 0;
inline constexpr ULONG JOIN_BEVEL = 1;
inline constexpr ULONG JOIN_MITER = 2;
inline constexpr ULONG ENDCAP_ROUND = 0;
inline constexpr ULONG ENDCAP_SQUARE = 1;
inline constexpr ULONG ENDCAP_BUTT = 2;

// A cosmetic style entry counts style steps: a pixel advances the style by
// xStyleStep (or yStyleStep on a line steeper in style units), and one entry
// unit is denStyleStep of them (GDIINFO). elStyleState and lStyleState hold
// whole units in the high word and the rest (in 1/denStyleStep) in the low.
struct LINEATTRS {
  FLONG fl;
  ULONG iJoin;
  ULONG iEndCap;
  FLOAT_LONG elWidth;
  FLOATL eMiterLimit;
  ULONG cstyle;
  FLOAT_LONG* pstyle;
  FLOAT_LONG elStyleState;
};

struct RUN {
  LONG iStart;  // pixel 0 is the line's first pixel, clipped or not
  LONG iStop;   // inclusive
};
struct CLIPLINE {
  POINTFIX ptfxA;
  POINTFIX ptfxB;
  LONG lStyleState;
  ULONG c;
  RUN arun[1];
};

inline constexpr FLONG FP_ALTERNATEMODE = 1;
inline constexpr FLONG FP_WINDINGMODE = 2;

// MIX: the foreground R2_ code in the low byte, the background one in the
// next; a background R2_NOP leaves the gaps of hatches untouched.
constexpr MIX MakeMix(int foreground, int background) {
  return static_cast<MIX>(foreground & 0xFF) | (static_cast<MIX>(background & 0xFF) << 8);
}

// ---- Text ----
inline constexpr FLONG SO_FLAG_DEFAULT_PLACEMENT = 0x00000001;
inline constexpr FLONG SO_HORIZONTAL = 0x00000002;
inline constexpr FLONG SO_REVERSED = 0x00000008;
inline constexpr FLONG SO_GLYPHINDEX_TEXTOUT = 0x00000100;
inline constexpr FLONG SO_ESC_NOT_ORIENT = 0x00000200;

struct GLYPHBITS {
  POINTL ptlOrigin;  // the bitmap's top-left corner from the glyph's origin
  SIZEL sizlBitmap;
  BYTE aj[1];  // rows of whole bytes, high bit leftmost, 1 = ink
};
struct PATHOBJ;
union GLYPHDEF {
  GLYPHBITS* pgb;
  PATHOBJ* ppo;
};
struct GLYPHPOS {
  HGLYPH hg;
  GLYPHDEF* pgdf;
  POINTL ptl;  // the glyph's origin on the baseline, device coordinates
};
struct STROBJ {
  ULONG cGlyphs;
  FLONG flAccel;
  ULONG ulCharInc;
  RECTL rclBkGround;
  GLYPHPOS* pgp;  // null: enumerate with STROBJ_bEnum
  LPWSTR pwszOrg;
};

inline constexpr FLONG FO_TYPE_RASTER = RASTER_FONTTYPE;
inline constexpr FLONG FO_TYPE_DEVICE = DEVICE_FONTTYPE;
inline constexpr FLONG FO_TYPE_TRUETYPE = TRUETYPE_FONTTYPE;
inline constexpr FLONG FO_SIM_BOLD = 0x00002000;
inline constexpr FLONG FO_SIM_ITALIC = 0x00004000;

struct FONTOBJ {
  ULONG iUniq;
  ULONG iFace;
  ULONG cxMax;
  FLONG flFontType;
  ULONG_PTR iTTUniq;
  ULONG_PTR iFile;
  SIZE sizLogResPpi;
  ULONG ulStyleSize;
  PVOID pvConsumer;  // the driver's: zero when the font is first realised
  PVOID pvProducer;
};

struct PANOSE {
  BYTE bFamilyType;
  BYTE bSerifStyle;
  BYTE bWeight;
  BYTE bProportion;
  BYTE bContrast;
  BYTE bStrokeVariation;
  BYTE bArmStyle;
  BYTE bLetterform;
  BYTE bMidline;
  BYTE bXHeight;
};
inline constexpr ULONG FM_INFO_TECH_TRUETYPE = 0x00000001;
inline constexpr USHORT FM_SEL_ITALIC = 0x0001;
inline constexpr USHORT FM_SEL_BOLD = 0x0020;
inline constexpr USHORT FM_SEL_REGULAR = 0x0040;

// The face's metrics in its design units; the dpwsz fields are byte offsets
// from the record's start to zero-terminated UTF-16 names that follow it.
struct IFIMETRICS {
  ULONG cjThis;
  ULONG cjIfiExtra;
  PTRDIFF dpwszFamilyName;
  PTRDIFF dpwszStyleName;
  PTRDIFF dpwszFaceName;
  PTRDIFF dpwszUniqueName;
  PTRDIFF dpFontSim;
  LONG lEmbedId;
  LONG lItalicAngle;
  LONG lCharBias;
  PTRDIFF dpCharSets;
  BYTE jWinCharSet;
  BYTE jWinPitchAndFamily;
  USHORT usWinWeight;
  ULONG flInfo;
  USHORT fsSelection;
  USHORT fsType;
  FWORD fwdUnitsPerEm;
  FWORD fwdLowestPPEm;
  FWORD fwdWinAscender;
  FWORD fwdWinDescender;
  FWORD fwdMacAscender;
  FWORD fwdMacDescender;
  FWORD fwdMacLineGap;
  FWORD fwdTypoAscender;
  FWORD fwdTypoDescender;
  FWORD fwdTypoLineGap;
  FWORD fwdAveCharWidth;
  FWORD fwdMaxCharInc;
  FWORD fwdCapHeight;
  FWORD fwdXHeight;
  FWORD fwdSubscriptXSize;
  FWORD fwdSubscriptYSize;
  FWORD fwdSubscriptXOffset;
  FWORD fwdSubscriptYOffset;
  FWORD fwdSuperscriptXSize;
  FWORD fwdSuperscriptYSize;
  FWORD fwdSuperscriptXOffset;
  FWORD fwdSuperscriptYOffset;
  FWORD fwdUnderscoreSize;
  FWORD fwdUnderscorePosition;
  FWORD fwdStrikeoutSize;
  FWORD fwdStrikeoutPosition;
  BYTE chFirstChar;
  BYTE chLastChar;
  BYTE chDefaultChar;
  BYTE chBreakChar;
  WCHAR wcFirstChar;
  WCHAR wcLastChar;
  WCHAR wcDefaultChar;
  WCHAR wcBreakChar;
  POINTL ptlBaseline;
  POINTL ptlAspect;
  POINTL ptlCaret;
  RECTL rclFontBox;
  BYTE achVendId[4];
  ULONG cKerningPairs;
  ULONG ulPanoseCulture;
  PANOSE panose;
};

struct XFORMOBJ {
  ULONG ulReserved;
};
inline constexpr ULONG GX_IDENTITY = 0;
inline constexpr ULONG GX_OFFSET = 1;
inline constexpr ULONG GX_SCALE = 2;
inline constexpr ULONG GX_GENERAL = 3;
inline constexpr ULONG XF_LTOL = 0;
inline constexpr ULONG XF_INV_LTOL = 1;

// ---- Results and flags of the entries ----
inline constexpr ULONG DDI_ERROR = 0xFFFFFFFF;
inline constexpr DWORD ERROR_WRITE_FAULT = 29;
inline constexpr DWORD ERROR_BAD_DRIVER_LEVEL = 119;
inline constexpr FLONG ED_ABORTDOC = 0x00000001;

// ---- The driver's entries (as its function table names them) ----
using PFN_DrvEnableDriver = BOOL (*)(ULONG engine_version, ULONG size, DRVENABLEDATA* data);
using PFN_DrvQueryDriverInfo = BOOL (*)(DWORD mode, PVOID buffer, DWORD size, PDWORD needed);
using PFN_DrvDisableDriver = void (*)();
using PFN_DrvEnablePDEV = DHPDEV (*)(DEVMODEW* devmode, LPWSTR logical_address, ULONG pattern_count,
                                     HSURF* patterns, ULONG caps_size, ULONG* caps, ULONG devinfo_size,
                                     DEVINFO* devinfo, HDEV hdev, LPWSTR device_name, HANDLE printer);
using PFN_DrvCompletePDEV = void (*)(DHPDEV pdev, HDEV hdev);
using PFN_DrvResetPDEV = BOOL (*)(DHPDEV old_pdev, DHPDEV new_pdev);
using PFN_DrvDisablePDEV = void (*)(DHPDEV pdev);
using PFN_DrvEnableSurface = HSURF (*)(DHPDEV pdev);
using PFN_DrvDisableSurface = void (*)(DHPDEV pdev);
using PFN_DrvStartDoc = BOOL (*)(SURFOBJ* surface, LPWSTR document, DWORD job_id);
using PFN_DrvEndDoc = BOOL (*)(SURFOBJ* surface, FLONG flags);
using PFN_DrvStartPage = BOOL (*)(SURFOBJ* surface);
using PFN_DrvSendPage = BOOL (*)(SURFOBJ* surface);
using PFN_DrvStartBanding = BOOL (*)(SURFOBJ* surface, POINTL* origin);
using PFN_DrvNextBand = BOOL (*)(SURFOBJ* surface, POINTL* origin);
using PFN_DrvEscape = ULONG (*)(SURFOBJ* surface, ULONG escape, ULONG in_size, PVOID in, ULONG out_size, PVOID out);
using PFN_DrvRealizeBrush = BOOL (*)(BRUSHOBJ* brush, SURFOBJ* target, SURFOBJ* pattern, SURFOBJ* mask,
                                     XLATEOBJ* xlate, ULONG hatch);
using PFN_DrvBitBlt = BOOL (*)(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                               RECTL* target_rect, POINTL* source_point, POINTL* mask_point, BRUSHOBJ* brush,
                               POINTL* brush_origin, ROP4 rop4);
using PFN_DrvCopyBits = BOOL (*)(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate,
                                 RECTL* target_rect, POINTL* source_point);
using PFN_DrvStretchBlt = BOOL (*)(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip,
                                   XLATEOBJ* xlate, COLORADJUSTMENT* adjustment, POINTL* halftone_origin,
                                   RECTL* target_rect, RECTL* source_rect, POINTL* mask_point, ULONG mode);
using PFN_DrvPaint = BOOL (*)(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix);
using PFN_DrvLineTo = BOOL (*)(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, LONG x1, LONG y1, LONG x2,
                               LONG y2, RECTL* bounds, MIX mix);
using PFN_DrvStrokePath = BOOL (*)(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform,
                                   BRUSHOBJ* brush, POINTL* brush_origin, LINEATTRS* line, MIX mix);
using PFN_DrvFillPath = BOOL (*)(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush,
                                 POINTL* brush_origin, MIX mix, FLONG options);
using PFN_DrvStrokeAndFillPath = BOOL (*)(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform,
                                          BRUSHOBJ* stroke, LINEATTRS* line, BRUSHOBJ* fill,
                                          POINTL* brush_origin, MIX fill_mix, FLONG options);
using PFN_DrvTextOut = BOOL (*)(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra,
                                RECTL* opaque, BRUSHOBJ* foreground, BRUSHOBJ* opaque_brush, POINTL* origin,
                                MIX mix);

// ---- Engine services ----
// Palettes: PAL_INDEXED takes `count` colours (0x00BBGGRR), PAL_BITFIELDS
// the three masks, PAL_RGB and PAL_BGR nothing.
PLATFORM_API HPALETTE EngCreatePalette(ULONG mode, ULONG count, ULONG* colors, FLONG red, FLONG green, FLONG blue);
PLATFORM_API BOOL EngDeletePalette(HPALETTE palette);

// A bitmap of `size`, rows of `stride` bytes (0: the format's 4-byte-aligned
// width); on `bits` when given (kept by the caller, at least stride x height
// bytes), else on memory of its own, cleared unless BMF_NOZEROINIT.
PLATFORM_API HBITMAP EngCreateBitmap(SIZEL size, LONG stride, ULONG format, FLONG flags, PVOID bits);
// Makes the bitmap a surface of the device: its colours become the device's
// and `hooks` say which drawing entries of the driver it is drawn through.
PLATFORM_API BOOL EngAssociateSurface(HSURF surface, HDEV hdev, FLONG hooks);
// The device asks for bands (DrvStartBanding, DrvNextBand) on this surface.
PLATFORM_API BOOL EngMarkBandingSurface(HSURF surface);
PLATFORM_API BOOL EngDeleteSurface(HSURF surface);
PLATFORM_API SURFOBJ* EngLockSurface(HSURF surface);
PLATFORM_API void EngUnlockSurface(SURFOBJ* surface);

// Drawing onto engine bitmaps, with the pixels a memory DC of that format
// would get.
PLATFORM_API BOOL EngBitBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                            RECTL* target_rect, POINTL* source_point, POINTL* mask_point, BRUSHOBJ* brush,
                            POINTL* brush_origin, ROP4 rop4);
PLATFORM_API BOOL EngCopyBits(SURFOBJ* target, SURFOBJ* source, CLIPOBJ* clip, XLATEOBJ* xlate,
                              RECTL* target_rect, POINTL* source_point);
PLATFORM_API BOOL EngStretchBlt(SURFOBJ* target, SURFOBJ* source, SURFOBJ* mask, CLIPOBJ* clip, XLATEOBJ* xlate,
                                COLORADJUSTMENT* adjustment, POINTL* halftone_origin, RECTL* target_rect,
                                RECTL* source_rect, POINTL* mask_point, ULONG mode);
PLATFORM_API BOOL EngPaint(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, POINTL* brush_origin, MIX mix);
PLATFORM_API BOOL EngLineTo(SURFOBJ* surface, CLIPOBJ* clip, BRUSHOBJ* brush, LONG x1, LONG y1, LONG x2, LONG y2,
                            RECTL* bounds, MIX mix);
PLATFORM_API BOOL EngStrokePath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform, BRUSHOBJ* brush,
                                POINTL* brush_origin, LINEATTRS* line, MIX mix);
PLATFORM_API BOOL EngFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, BRUSHOBJ* brush,
                              POINTL* brush_origin, MIX mix, FLONG options);
PLATFORM_API BOOL EngStrokeAndFillPath(SURFOBJ* surface, PATHOBJ* path, CLIPOBJ* clip, XFORMOBJ* xform,
                                       BRUSHOBJ* stroke, LINEATTRS* line, BRUSHOBJ* fill, POINTL* brush_origin,
                                       MIX fill_mix, FLONG options);
PLATFORM_API BOOL EngTextOut(SURFOBJ* surface, STROBJ* text, FONTOBJ* font, CLIPOBJ* clip, RECTL* extra,
                             RECTL* opaque, BRUSHOBJ* foreground, BRUSHOBJ* opaque_brush, POINTL* origin, MIX mix);

// Clip enumeration: the number of rectangles (0xFFFFFFFF when more than
// `limit`); then batches of as many as fit in `size` bytes of ENUMRECTS,
// TRUE while more remain.
PLATFORM_API ULONG CLIPOBJ_cEnumStart(CLIPOBJ* clip, BOOL all, ULONG type, ULONG direction, ULONG limit);
PLATFORM_API BOOL CLIPOBJ_bEnum(CLIPOBJ* clip, ULONG size, ULONG* rects);

// Path enumeration: the figures as they are (Bézier points with PD_BEZIERS).
PLATFORM_API void PATHOBJ_vEnumStart(PATHOBJ* path);
PLATFORM_API BOOL PATHOBJ_bEnum(PATHOBJ* path, PATHDATA* data);
// Clipped lines: every line of every figure in order (curves flattened,
// closing lines of closed figures included), each with its unclipped end
// points, its style state and the runs of its visible pixels; a line whose
// runs do not fit in `size` bytes continues in the next record.
PLATFORM_API void PATHOBJ_vEnumStartClipLines(PATHOBJ* path, CLIPOBJ* clip, SURFOBJ* surface, LINEATTRS* line);
PLATFORM_API BOOL PATHOBJ_bEnumClipLines(PATHOBJ* path, ULONG size, CLIPLINE* line);

// The brush's realisation, made by DrvRealizeBrush on first use in the
// document; null when the driver does not realise brushes or fails.
PLATFORM_API PVOID BRUSHOBJ_pvGetRbrush(BRUSHOBJ* brush);
// Memory for a realisation, asked for inside DrvRealizeBrush; freed by the
// engine when the document ends.
PLATFORM_API PVOID BRUSHOBJ_pvAllocRbrush(BRUSHOBJ* brush, ULONG size);

PLATFORM_API ULONG XLATEOBJ_cGetPalette(XLATEOBJ* xlate, ULONG which, ULONG count, ULONG* out);
PLATFORM_API ULONG XLATEOBJ_iXlate(XLATEOBJ* xlate, ULONG color);

PLATFORM_API void STROBJ_vEnumStart(STROBJ* text);
PLATFORM_API BOOL STROBJ_bEnum(STROBJ* text, ULONG* count, GLYPHPOS** glyphs);
PLATFORM_API IFIMETRICS* FONTOBJ_pifi(FONTOBJ* font);
// The bytes of the font file the face is drawn from, kept as long as the
// FONTOBJ; null (and *size 0) when the file cannot be read.
PLATFORM_API PVOID FONTOBJ_pvTrueTypeFontFile(FONTOBJ* font, ULONG* size);
// The font's notional (design-unit) to device transform.
PLATFORM_API XFORMOBJ* FONTOBJ_pxoGetXform(FONTOBJ* font);
PLATFORM_API ULONG XFORMOBJ_iGetXform(XFORMOBJ* xform, XFORML* out);
PLATFORM_API BOOL XFORMOBJ_bApplyXform(XFORMOBJ* xform, ULONG mode, ULONG count, PVOID in, PVOID out);
